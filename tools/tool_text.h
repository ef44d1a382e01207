// Text the companion tools write to a terminal: host file names and
// messages, with no byte that a terminal would take as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace tools {

// The length of the well-formed UTF-8 sequence of a printable character at
// the start of `text`, or 0: a control byte, a C1 control or a malformed
// sequence.
inline std::size_t PrintableUtf8Length(std::string_view text) {
  char32_t c = 0;
  int length = 0;
  if (!platform::DecodeUtf8(text, 0, c, length) || platform::IsControlCharacter(c)) return 0;
  return static_cast<std::size_t>(length);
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
