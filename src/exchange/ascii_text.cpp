#include "exchange/ascii_text.h"

#include <array>
#include <cstdint>

#include "exchange/cp437_text.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

// Code page 437's bytes 0x80 to 0xFE in ASCII: its letters, signs, box
// drawing (lines as - | =, the rest +), blocks (#) and Greek letters.
constexpr std::array<std::string_view, 127> kCp437Ascii = {
    // 0x80
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",
    // 0x90
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "c", "GBP", "JPY", "Pts", "f",
    // 0xA0
    "a", "i", "o", "u", "n", "N", "a", "o", "?", "-", "-", "1/2", "1/4", "!", "<<", ">>",
    // 0xB0
    "#", "#", "#", "|", "+", "+", "+", "+", "+", "+", "|", "+", "+", "+", "+", "+",
    // 0xC0
    "+", "+", "+", "+", "-", "+", "+", "+", "+", "+", "+", "+", "+", "=", "+", "+",
    // 0xD0
    "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "+", "#", "#", "#", "#", "#",
    // 0xE0
    "a", "ss", "G", "p", "S", "s", "u", "t", "F", "Th", "O", "d", "oo", "f", "e", "n",
    // 0xF0
    "=", "+/-", ">=", "<=", "(", ")", "/", "~", "o", ".", ".", "v", "n", "2", "#"};

// U+0410 to U+044F, the Russian alphabet's capitals and small letters, by
// the ISO 9 / BGN readings most schedules use.
constexpr std::array<std::string_view, 32> kCyrillicCapitals = {
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya"};
constexpr std::array<std::string_view, 32> kCyrillicSmall = {
    "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
// U+0400 to U+040F and U+0450 to U+045F: Ѐ Ё Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ѝ Ў Џ.
constexpr std::array<std::string_view, 16> kCyrillicOther = {
    "E", "Yo", "Dj", "Gj", "Ye", "Dz", "I", "Yi", "J", "Lj", "Nj", "C", "Kj", "I", "U", "Dzh"};

// U+0386 to U+03CE, the Greek letters with and without their accents.
constexpr std::array<std::string_view, 73> kGreek = {
    "A", ".", "E", "I",  "I",  "",   "O",  "",  "Y", "O", "i", "A", "V", "G", "D",
    "E", "Z", "I", "Th", "I",  "K",  "L",  "M", "N", "X", "O", "P", "R", "",  "S",
    "T", "Y", "F", "Ch", "Ps", "O",  "I",  "Y", "a", "e", "i", "i", "y", "a", "v",
    "g", "d", "e", "z",  "i",  "th", "i",  "k", "l", "m", "n", "x", "o", "p", "r",
    "s", "s", "t", "y",  "f",  "ch", "ps", "o", "i", "y", "o", "y", "o"};

void AppendLowered(std::string_view text, std::string& out) {
  for (char c : text) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The spelling of a character beyond Latin that no code page 437 letter
// stands for; false when it has none here.
bool AppendTransliteration(char32_t c, std::string& out) {
  if (c >= 0x0410 && c < 0x0430) {
    out += kCyrillicCapitals[c - 0x0410];
  } else if (c >= 0x0430 && c < 0x0450) {
    out += kCyrillicSmall[c - 0x0430];
  } else if (c >= 0x0400 && c < 0x0410) {
    out += kCyrillicOther[c - 0x0400];
  } else if (c >= 0x0450 && c < 0x0460) {
    AppendLowered(kCyrillicOther[c - 0x0450], out);
  } else if (c >= 0x0386 && c <= 0x03CE && !kGreek[c - 0x0386].empty()) {
    out += kGreek[c - 0x0386];
  } else {
    return false;
  }
  return true;
}

void AppendAscii(char32_t c, std::string& out) {
  if (platform::IsControlCharacter(c)) {
    out += ' ';
    return;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  if (AppendTransliteration(c, out)) return;
  std::string utf8;
  platform::AppendUtf8(c, utf8);
  for (char byte : ToCp437(utf8, SourceEncoding::kUtf8)) {
    const auto b = static_cast<std::uint8_t>(byte);
    if (b < 0x80) {
      out += byte;
    } else if (b < 0xFF) {
      out += kCp437Ascii[b - 0x80];
    }
  }
}

}  // namespace

std::string AsciiSpelling(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t c = 0;
    int length = 1;
    if (static_cast<std::uint8_t>(utf8[at]) < 0x80) {
      c = static_cast<std::uint8_t>(utf8[at]);
    } else if (!platform::DecodeUtf8(utf8, at, c, length)) {
      c = '?';
      length = 1;
    }
    AppendAscii(c, out);
    at += length;
  }
  return out;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<std::uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace exchange
