// receptions: the reception log listed, or written as ADIF or ADX for a
// logbook, all of it or from a day on or of some stations.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/cp437_text.h"
#include "exchange/iso_date.h"
#include "exchange/reception_exports.h"
#include "exchange/reception_log.h"
#include "exchange/text_file.h"
#include "exchange/unicode_case.h"
#include "platform/file_words.h"
#include "stations/station_file.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/reception_log_file.h"
#include "tools/kestrel_stm/reception_table.h"

namespace kestrel_stm {
namespace {

// The lines that are no reception said one each, up to this many.
constexpr std::size_t kSkippedSaid = 5;

enum class Form { kTable, kAdif, kAdx };

struct ListQuestion {
  stations::DayNumber since = stations::kNoDate;
  std::vector<std::string> stations;  // UTF-8
  Form form = Form::kTable;
};

// Reads the options; 0, or the exit code of wrong usage (said) when two
// forms are asked.
int ReadListQuestion(const Invocation& invocation, ListQuestion& question) {
  const OptionValue* form = nullptr;
  for (const OptionValue& given : invocation.options) {
    switch (given.option->id) {
      case OptionId::kSince:
        question.since = exchange::ParseIsoDate(given.value);
        break;
      case OptionId::kStation:
        question.stations.push_back(
            exchange::ToUtf8(given.value, exchange::DetectEncoding(given.value)));
        break;
      case OptionId::kAdif:
      case OptionId::kAdx:
        if (form != nullptr && form->option != given.option) {
          return WrongUsage(invocation, std::string(given.option->name),
                            "cannot be given with " + std::string(form->option->name));
        }
        form = &given;
        question.form = given.option->id == OptionId::kAdif ? Form::kAdif : Form::kAdx;
        break;
      default:
        break;
    }
  }
  return kDone;
}

bool Wanted(const exchange::Reception& r, const ListQuestion& question) {
  if (question.since != stations::kNoDate &&
      stations::DayNumberOf(r.utc.day, r.utc.month, r.utc.year) < question.since) {
    return false;
  }
  if (question.stations.empty()) return true;
  for (const std::string& part : question.stations) {
    if (exchange::ContainsFoldingCase(r.station, part)) return true;
  }
  return false;
}

}  // namespace

int RunReceptions(const Invocation& invocation) {
  ListQuestion question;
  if (const int code = ReadListQuestion(invocation, question); code != kDone) return code;
  const std::string path = ReceptionLogPath(invocation, false);
  if (path.empty()) return kFileProblem;
  std::string text;
  if (const platform::FileStatus status = exchange::ReadTextFile(path, text);
      status != platform::file_status::kOk) {
    Problem(path, "the reception log cannot be read: " + platform::DescribeFileStatus(status));
    return kFileProblem;
  }
  const exchange::ReceptionLog log = exchange::ReadReceptionLog(text);
  for (std::size_t i = 0; i < log.skipped.size() && i < kSkippedSaid; ++i) {
    Problem(path, "line " + std::to_string(log.skipped[i].line) +
                      " is no reception and is passed over: " + log.skipped[i].why);
  }
  if (log.skipped.size() > kSkippedSaid) {
    Problem(path, std::to_string(log.skipped.size() - kSkippedSaid) +
                      " more lines are no reception and are passed over");
  }
  std::vector<exchange::Reception> wanted;
  for (const exchange::Reception& r : log.receptions) {
    if (Wanted(r, question)) wanted.push_back(r);
  }
  if (wanted.empty()) {
    Problem(path, log.receptions.empty() ? "no reception is logged"
                                         : "no reception logged is of those asked");
    return kFileProblem;
  }
  std::string out;
  switch (question.form) {
    case Form::kTable:
      out = ReceptionTable(wanted);
      break;
    case Form::kAdif:
      out = exchange::AdifText(wanted, KESTREL_VERSION);
      break;
    case Form::kAdx:
      out = exchange::AdxText(wanted, KESTREL_VERSION);
      break;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kDone;
}

}  // namespace kestrel_stm
