/*
 * Sign, base and digits are read in one pass, and the caller's value is written only once the
 * whole text has been accepted.
 */
#include "platform/runtime.h"

namespace platform {

bool ParseWholeNumber(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Blanks, a sign or "$" with no digit after them are refused.
  if (i >= text.size()) return false;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    magnitude = magnitude * base + digit;
    // Hexadecimal gives the 32-bit pattern ($FFFFFFFF is -1); decimal must
    // fit the signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the text
    // is.
    if (magnitude > limit) return false;
  }
  const std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
  // Negating unsigned avoids signed overflow: -2147483648 has magnitude 0x80000000, which negates
  // to the same pattern.
  const std::int32_t result = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  value = result;
  return true;
}

}  // namespace platform
