#include "platform/utf8.h"

#include <cstdint>

namespace platform {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 when `lead`
// cannot start one.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& c, int& length) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  length = SequenceLength(lead);
  if (length == 0 || at + length > text.size()) return false;
  if (length == 1) {
    c = lead;
    return true;
  }
  // The mask keeps the lead byte's value bits, 0x0F for three bytes: E2 82 AC gives 2, then 0x82,
  // then 0x20AC.
  c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    c = c << 6 | (next & 0x3F);
  }
  // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

char32_t NextUtf8OrReplacement(std::string_view text, std::size_t& at) {
  char32_t c = 0;
  int length = 1;
  if (!DecodeUtf8(text, at, c, length)) {
    c = kReplacementCharacter;
    length = 1;
  }
  at += static_cast<std::size_t>(length);
  return c;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  constexpr std::uint8_t kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLead[length] | c >> (6 * (length - 1)));
  for (int i = length - 2; i >= 0; --i) out += static_cast<char>(0x80 | (c >> (6 * i) & 0x3F));
}

}  // namespace platform
