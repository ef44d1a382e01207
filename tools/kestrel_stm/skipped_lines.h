// The lines of an EiBi schedule that a command passed over, said on standard
// error (messages.h), so that no line is dropped in silence: the first few
// with their numbers and reasons, and how many there were in all when there
// were more.
#pragma once

#include <string>

#include "exchange/eibi_csv.h"
#include "exchange/schedule_entry.h"

namespace kestrel_stm {

// How many skipped lines are said one by one.
inline constexpr int kSkippedLinesShown = 5;

void SaySkippedLines(const std::string& path, const exchange::EibiSchedule& schedule);
// The same for a schedule of any source.
void SaySkippedLines(const std::string& path, const exchange::Schedule& schedule);

}  // namespace kestrel_stm
