// The fields of the station CSV: a line of fields separated by commas, a text
// field in double quotes. The text is UTF-8, so that a spreadsheet shows and
// takes names as they are read: inside the quotes a quote is doubled (""), a
// backslash is written "\\", a code page 437 byte that a character stands for
// (cp437_text.h: every byte from 0x80 to 0xFE, "é", "Ä", "£", "╔", "α") is
// written as that character, and every other byte (below 0x20, 0x7F and the
// blank 0xFF) is written "\xHH" (two capital hexadecimal digits), so any byte
// of a name survives, one record a line. Reading takes a field's characters
// into code page 437 as the EiBi import does (a line that is not well-formed
// UTF-8 read as Windows-1252) and each escape as the byte it names, quoted or
// not.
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
// The same appended to `out`.
void AppendQuotedCsvText(std::string_view text, std::string& out);
// UTF-8 text (a schedule's own) in quotes, each character as it is but the
// quote, the backslash and the control characters, which are escaped as
// above (a control character of two bytes as two escapes), and so is every
// byte that starts no well-formed sequence.
void AppendQuotedUtf8CsvText(std::string_view utf8, std::string& out);

// The fields of `line`, each unquoted and unescaped; false with `why` in
// words when a quote is not closed, text follows a closing quote, or an
// escape is not one of the above.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields, std::string& why);

}  // namespace exchange
