#include "exchange/cp437_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

struct PlainForm {
  char32_t code;
  std::string_view text;
};
// Characters that no byte of a name shows, in rising order, with their
// nearest plain text: Latin-1 letters and signs the code page lacks (and
// "§", "¶" and the no-break space, which only a control byte's picture or
// the blank 0xFF shows), and the punctuation and letters beyond Latin-1
// that schedules use. Every other character the code page has is its byte.
constexpr PlainForm kPlainForms[] = {
    {0x00A0, " "},   {0x00A4, "?"},  {0x00A6, "|"},   {0x00A7, "S"},   {0x00A8, "\""},
    {0x00A9, "(C)"}, {0x00AD, "-"},  {0x00AE, "(R)"}, {0x00AF, "-"},   {0x00B3, "3"},
    {0x00B4, "'"},   {0x00B6, "P"},  {0x00B8, ","},   {0x00B9, "1"},   {0x00BE, "3/4"},
    {0x00C0, "A"},   {0x00C1, "A"},  {0x00C2, "A"},   {0x00C3, "A"},   {0x00C8, "E"},
    {0x00CA, "E"},   {0x00CB, "E"},  {0x00CC, "I"},   {0x00CD, "I"},   {0x00CE, "I"},
    {0x00CF, "I"},   {0x00D0, "D"},  {0x00D2, "O"},   {0x00D3, "O"},   {0x00D4, "O"},
    {0x00D5, "O"},   {0x00D7, "x"},  {0x00D8, "O"},   {0x00D9, "U"},   {0x00DA, "U"},
    {0x00DB, "U"},   {0x00DD, "Y"},  {0x00DE, "Th"},  {0x00E3, "a"},   {0x00F0, "d"},
    {0x00F5, "o"},   {0x00F8, "o"},  {0x00FD, "y"},   {0x00FE, "th"},  {0x0132, "IJ"},
    {0x0133, "ij"},  {0x0152, "OE"}, {0x0153, "oe"},  {0x0218, "S"},   {0x0219, "s"},
    {0x021A, "T"},   {0x021B, "t"},  {0x02C6, "^"},   {0x02DC, "~"},   {0x2013, "-"},
    {0x2014, "-"},   {0x2018, "'"},  {0x2019, "'"},   {0x201A, ","},   {0x201C, "\""},
    {0x201D, "\""},  {0x201E, "\""}, {0x2020, "+"},   {0x2021, "+"},   {0x2026, "..."},
    {0x2030, "%"},   {0x2039, "<"},  {0x203A, ">"},   {0x20AC, "EUR"}, {0x2122, "TM"},
};

// The bullet "•" is the picture of the control byte 0x07, which a name never
// holds; it takes the glyph that looks like it, the bullet operator "∙".
constexpr char32_t kBullet = 0x2022;
constexpr char32_t kBulletOperator = 0x2219;

// U+0100 to U+017F (Latin Extended-A): the base letter of each; the four
// ligatures are plain forms above.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "OoOoRrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

// Windows-1252 bytes 0x80 to 0x9F as Unicode; 0 where the byte means nothing.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsCombiningMark(char32_t c) {
  return c >= 0x0300 && c <= 0x036F;
}

// A byte a name is given for a character: printable ASCII and 0x80 to 0xFE;
// never a control byte (whose glyph is a picture) nor the blank 0xFF.
bool IsNameByte(std::uint8_t byte) {
  return (byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && byte < 0xFF);
}

// The character of `byte` read as Windows-1252; 0 where the byte means nothing.
char32_t Windows1252Character(std::uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : char32_t{byte};
}

const PlainForm* FindPlainForm(char32_t c) {
  const auto found =
      std::lower_bound(std::begin(kPlainForms), std::end(kPlainForms), c,
                       [](const PlainForm& form, char32_t wanted) { return form.code < wanted; });
  return found != std::end(kPlainForms) && found->code == c ? found : nullptr;
}

void AppendCp437(char32_t c, std::string& out) {
  if (platform::IsControlCharacter(c)) {
    out += '?';
    return;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  if (IsCombiningMark(c)) return;  // the accent of the letter before it
  if (c == kBullet) c = kBulletOperator;
  const std::optional<std::uint8_t> byte = platform::Cp437ByteOf(c);
  if (byte && IsNameByte(*byte)) {
    out += static_cast<char>(*byte);
  } else if (const PlainForm* form = FindPlainForm(c)) {
    out += form->text;
  } else if (c >= 0x100 && c < 0x180) {
    out += kLatinExtendedA[c - 0x100];
  } else {
    out += '?';
  }
}

// Calls `take` with each character of `text` read in `encoding`, U+FFFD for
// a byte that means nothing in Windows-1252 or starts no well-formed UTF-8.
template <typename Take>
void ForEachCharacter(std::string_view text, SourceEncoding encoding, Take take) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    char32_t c = byte;
    int length = 1;
    if (byte >= 0x80 && encoding == SourceEncoding::kLatin1) {
      c = Windows1252Character(byte);
      if (c == 0) c = platform::kReplacementCharacter;
    } else if (byte >= 0x80 && !platform::DecodeUtf8(text, at, c, length)) {
      c = platform::kReplacementCharacter;
      length = 1;
    }
    take(c);
    at += length;
  }
}

}  // namespace

SourceEncoding DetectEncoding(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t c = 0;
    int length = 0;
    if (!platform::DecodeUtf8(text, at, c, length)) return SourceEncoding::kLatin1;
    at += length;
  }
  return SourceEncoding::kUtf8;
}

std::string ToCp437(std::string_view text, SourceEncoding encoding) {
  std::string out;
  out.reserve(text.size());
  ForEachCharacter(text, encoding, [&out](char32_t c) { AppendCp437(c, out); });
  return out;
}

std::string ToUtf8(std::string_view text, SourceEncoding encoding) {
  std::string out;
  out.reserve(text.size());
  ForEachCharacter(text, encoding, [&out](char32_t c) { platform::AppendUtf8(c, out); });
  return out;
}

char32_t CharacterOfCp437(std::uint8_t byte) {
  return byte >= 0x80 && IsNameByte(byte) ? platform::Cp437ToUnicode(byte) : 0;
}

}  // namespace exchange
