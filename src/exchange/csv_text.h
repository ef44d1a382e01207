// The fields of the station CSV: a line of fields separated by commas, a text
// field in double quotes. Inside the quotes a quote is doubled (""), a
// backslash is written "\\", and every byte below 0x20, 0x7F and every byte
// from 0x80 up is written "\xHH" (two capital hexadecimal digits), so any
// byte of a code page 437 name survives and the file is plain ASCII with one
// record a line. Reading accepts the same escapes in unquoted fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);
// `byte` as two capital hexadecimal digits.
void AppendHexByte(std::uint8_t byte, std::string& out);

// `text` in quotes with the escapes above.
std::string QuotedCsvText(std::string_view text);

// The fields of `line`, each unquoted and unescaped; false with `why` in
// words when a quote is not closed, text follows a closing quote, or an
// escape is not one of the above.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields, std::string& why);

}  // namespace exchange
