#include "tools/kestrel_stm/reception_log_file.h"

#include "exchange/reception_log.h"
#include "platform/file_words.h"
#include "stations/station_file.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {

std::string ReceptionLogPath(const Invocation& invocation, bool make) {
  for (const OptionValue& given : invocation.options) {
    if (given.option->id == OptionId::kLog) return given.value;
  }
  const std::string directory = tools::KestrelDataDirectory();
  if (directory.empty()) {
    Problem("the reception log",
            "no place for it: neither XDG_DATA_HOME nor HOME is set to a directory; give --log");
    return "";
  }
  if (make && !tools::MakePrivateDirectory(directory)) {
    Problem(directory, "the directory for the reception log cannot be made");
    return "";
  }
  return directory + "/receptions.csv";
}

bool AppendToReceptionLog(const std::string& path, const std::string& line) {
  const auto log = tools::AppendFileAt(path);
  bool empty = false;
  platform::FileStatus status = log->Open(empty);
  if (status == platform::file_status::kOk) {
    // The header goes in the same write as the first line, so that a second
    // listener's line never comes between them; a line cut short is ended
    // by the file before the line.
    status = log->Append(empty ? std::string(exchange::kReceptionLogHeader) + line : line);
  }
  if (status == platform::file_status::kOk) return true;
  Problem(path, std::string("the reception log could not be ") +
                    (log->IsOpen() ? "written" : "opened") + ": " +
                    platform::DescribeFileStatus(status));
  return false;
}

}  // namespace kestrel_stm
