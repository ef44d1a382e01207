/*
 * Compares two texts by size first, then byte by byte with both sides lowered, so texts of unequal
 * length never match.
 */
#include "exchange/ascii_case.h"

#include <algorithm>

#include "platform/letters.h"

namespace exchange {
namespace {

bool SameLetter(char a, char b) {
  return platform::LowerLetter(a) == platform::LowerLetter(b);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

}  // namespace exchange
