// Text the companion tools write to a terminal: host file names and
// messages, with no byte that a terminal would take as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host/cp437.h"

namespace tools {

// The length of the well-formed UTF-8 sequence of a printable character at
// the start of `text`, or 0: a control byte, a C1 control or a malformed
// sequence.
inline std::size_t PrintableUtf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0xA0, 0x800, 0x10000};  // below: a C1 control or overlong
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// A host file name or a message for stderr: printable UTF-8 as it is, every
// other byte as its code page 437 glyph, so no control byte reaches the
// terminal.
inline std::string MessageText(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t length = PrintableUtf8Length(text);
    if (length > 0) {
      out += text.substr(0, length);
    } else {
      length = 1;
      out += platform::Cp437TextToUtf8(text.substr(0, 1));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace tools
