#include "tools/kestrel_stm/skipped_lines.h"

#include "exchange/plural.h"
#include "tools/kestrel_stm/messages.h"

namespace kestrel_stm {

void SaySkippedLines(const std::string& path, const exchange::EibiSchedule& schedule) {
  const auto skipped = static_cast<int>(schedule.bad_lines.size());
  for (int i = 0; i < skipped && i < kSkippedLinesShown; ++i) {
    const exchange::EibiBadLine& bad = schedule.bad_lines[i];
    Problem(path, "line " + std::to_string(bad.line) + " skipped: " + bad.why);
  }
  if (skipped > kSkippedLinesShown) {
    Problem(path, exchange::Plural(skipped - kSkippedLinesShown, "more line", "more lines") +
                      " skipped, " + std::to_string(skipped) + " in all");
  }
}

}  // namespace kestrel_stm
