// Small runtime-library services of the PC's language system.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Converts a text to a whole number as the runtime library does: leading
// blanks are skipped, then an optional "+" or "-", then decimal digits or "$"
// and hexadecimal digits in either case; the whole text must be used and the
// value must fit in 32 signed bits. False on any other text.
bool ParseWholeNumber(std::string_view text, std::int32_t& value);

}  // namespace platform
