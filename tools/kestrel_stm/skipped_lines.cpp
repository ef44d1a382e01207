#include "tools/kestrel_stm/skipped_lines.h"

#include "exchange/plural.h"
#include "tools/kestrel_stm/messages.h"

namespace kestrel_stm {
namespace {

template <typename BadLines>
void SayBadLines(const std::string& path, const BadLines& bad_lines) {
  const auto skipped = static_cast<int>(bad_lines.size());
  for (int i = 0; i < skipped && i < kSkippedLinesShown; ++i) {
    const auto& bad = bad_lines[i];
    Problem(path, "line " + std::to_string(bad.line) + " skipped: " + bad.why);
  }
  if (skipped > kSkippedLinesShown) {
    Problem(path, exchange::Plural(skipped - kSkippedLinesShown, "more line", "more lines") +
                      " skipped, " + std::to_string(skipped) + " in all");
  }
}

}  // namespace

void SaySkippedLines(const std::string& path, const exchange::EibiSchedule& schedule) {
  SayBadLines(path, schedule.bad_lines);
}

void SaySkippedLines(const std::string& path, const exchange::Schedule& schedule) {
  SayBadLines(path, schedule.bad_lines);
}

}  // namespace kestrel_stm
