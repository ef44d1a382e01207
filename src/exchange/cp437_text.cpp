#include "exchange/cp437_text.h"

#include <array>
#include <cstdint>

#include "exchange/utf8.h"

namespace exchange {
namespace {

// U+00A0 to U+00FF: the code page 437 byte, or the nearest plain text.
constexpr std::array<std::string_view, 96> kLatin1Upper = {
    // A0 to AF: no-break space, punctuation, currency, marks
    " ", "\xAD", "\x9B", "\x9C", "?", "\x9D", "|", "S", "\"", "(C)", "\xA6", "\xAE", "\xAA", "-",
    "(R)", "-",
    // B0 to BF: degree, plus-minus, superscripts, fractions
    "\xF8", "\xF1", "\xFD", "3", "'", "\xE6", "P", "\xFA", ",", "1", "\xA7", "\xAF", "\xAC", "\xAB",
    "3/4", "\xA8",
    // C0 to CF
    "A", "A", "A", "A", "\x8E", "\x8F", "\x92", "\x80", "E", "\x90", "E", "E", "I", "I", "I", "I",
    // D0 to DF
    "D", "\xA5", "O", "O", "O", "O", "\x99", "x", "O", "U", "U", "U", "\x9A", "Y", "Th", "\xE1",
    // E0 to EF
    "\x85", "\xA0", "\x83", "a", "\x84", "\x86", "\x91", "\x87", "\x8A", "\x82", "\x88", "\x89",
    "\x8D", "\xA1", "\x8C", "\x8B",
    // F0 to FF
    "d", "\xA4", "\x95", "\xA2", "\x93", "o", "\x94", "\xF6", "o", "\x97", "\xA3", "\x96", "\x81",
    "y", "th", "\x98"};

// U+0100 to U+017F (Latin Extended-A): the base letter of each; the four
// ligatures are handled apart.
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

struct Other {
  char32_t code;
  std::string_view text;
};
// Punctuation and letters outside the two blocks above that schedules use.
constexpr Other kOthers[] = {
    {0x0132, "IJ"}, {0x0133, "ij"},   {0x0152, "OE"},  {0x0153, "oe"}, {0x0192, "\x9F"},
    {0x0218, "S"},  {0x0219, "s"},    {0x021A, "T"},   {0x021B, "t"},  {0x02C6, "^"},
    {0x02DC, "~"},  {0x2013, "-"},    {0x2014, "-"},   {0x2018, "'"},  {0x2019, "'"},
    {0x201A, ","},  {0x201C, "\""},   {0x201D, "\""},  {0x201E, "\""}, {0x2020, "+"},
    {0x2021, "+"},  {0x2022, "\xF9"}, {0x2026, "..."}, {0x2030, "%"},  {0x2039, "<"},
    {0x203A, ">"},  {0x20A7, "\x9E"}, {0x20AC, "EUR"}, {0x2122, "TM"},
};

bool IsCombiningMark(char32_t c) {
  return c >= 0x0300 && c <= 0x036F;
}

// The character of `byte` read as Windows-1252; 0 where the byte means nothing.
char32_t Windows1252Character(std::uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : char32_t{byte};
}

void AppendCp437(char32_t c, std::string& out) {
  if (IsControlCharacter(c)) {
    out += '?';
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x100) {
    out += kLatin1Upper[c - 0xA0];
  } else if (IsCombiningMark(c)) {
    // the accent of the letter before it
  } else {
    for (const Other& other : kOthers) {
      if (other.code == c) {
        out += other.text;
        return;
      }
    }
    if (c >= 0x100 && c < 0x180) {
      out += kLatinExtendedA[c - 0x100];
    } else {
      out += '?';
    }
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
      if (c == 0) c = kReplacementCharacter;
    } else if (byte >= 0x80 && !DecodeUtf8(text, at, c, length)) {
      c = kReplacementCharacter;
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
    if (!DecodeUtf8(text, at, c, length)) return SourceEncoding::kLatin1;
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
  ForEachCharacter(text, encoding, [&out](char32_t c) { AppendUtf8(c, out); });
  return out;
}

char32_t CharacterOfCp437(std::uint8_t byte) {
  static const std::array<char32_t, 128> characters = [] {
    std::array<char32_t, 128> found{};
    auto take = [&found](char32_t c, std::string_view text) {
      const auto b = text.size() == 1 ? static_cast<std::uint8_t>(text[0]) : 0;
      if (b >= 0x80 && found[b - 0x80] == 0) found[b - 0x80] = c;
    };
    for (std::size_t i = 0; i < kLatin1Upper.size(); ++i) {
      take(static_cast<char32_t>(0xA0 + i), kLatin1Upper[i]);
    }
    for (const Other& other : kOthers) take(other.code, other.text);
    return found;
  }();
  return byte < 0x80 ? 0 : characters[byte - 0x80];
}

}  // namespace exchange
