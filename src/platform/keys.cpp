#include "platform/keys.h"

namespace platform {

char AltLetter(KeyCode k) {
  if (key::Char(k) != 0) return 0;
  const std::uint8_t scan = key::Scan(k);
  for (char c = 'a'; c <= 'z'; ++c) {
    if (ScanCodeOfChar(static_cast<std::uint8_t>(c)) == scan)
      return static_cast<char>(c - 'a' + 'A');
  }
  return 0;
}

}  // namespace platform
