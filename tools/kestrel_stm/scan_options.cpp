#include "tools/kestrel_stm/scan_options.h"

#include <charconv>

#include "tools/kestrel_stm/signal_level.h"

namespace kestrel_stm {
namespace {

constexpr int kDbAnSUnit = 6;

std::optional<int> NumberOf(std::string_view text, int low, int high) {
  int value = 0;
  if (text.empty() || text.size() > 5) return std::nullopt;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

}  // namespace

std::optional<int> MillisecondsOf(std::string_view text) {
  return NumberOf(text, 0, kMostMilliseconds);
}

std::optional<int> SLevelDbOf(std::string_view text) {
  if (text.size() < 2 || (text[0] != 'S' && text[0] != 's')) return std::nullopt;
  text.remove_prefix(1);
  if (text.starts_with("9+")) return NumberOf(text.substr(2), 1, kMostOverS9Db);
  const std::optional<int> units = NumberOf(text, 0, 9);
  if (!units || text.size() != 1) return std::nullopt;
  return kS0Db + *units * kDbAnSUnit;
}

std::string NotMilliseconds(std::string_view text) {
  return MillisecondsOf(text) ? ""
                              : Quoted(text) + " is not a number of milliseconds 0 to " +
                                    std::to_string(kMostMilliseconds);
}

std::string NotAnSLevel(std::string_view text) {
  return SLevelDbOf(text) ? ""
                          : Quoted(text) + " is not an S-meter level S0 to S9 or S9+1 to S9+60";
}

}  // namespace kestrel_stm
