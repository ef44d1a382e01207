// The small EiBi schedules of tests/exchange/fixtures, each showing one rule,
// and schedules written inline with the format's header line.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "exchange/eibi_csv.h"

namespace kestrel_test {

inline constexpr const char* kEibiHeader =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\n";

inline std::string FixturePath(const std::string& name) {
  return std::string(KESTREL_SOURCE_DIR) + "/tests/exchange/fixtures/" + name;
}

inline std::string FixtureText(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The schedule of `text`, which must be an EiBi schedule.
inline exchange::EibiSchedule Parsed(const std::string& text) {
  exchange::EibiSchedule schedule;
  std::string why;
  EXPECT_TRUE(exchange::ParseEibiSchedule(text, schedule, why)) << why;
  return schedule;
}

inline exchange::EibiSchedule ParsedFixture(const std::string& name) {
  return Parsed(FixtureText(name));
}

}  // namespace kestrel_test
