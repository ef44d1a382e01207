// The eight characters of a window frame (code page 437).
#pragma once

#include <cstdint>

namespace ui {

struct FrameChars {
  std::uint8_t upper_left;
  std::uint8_t lower_left;
  std::uint8_t upper_right;
  std::uint8_t lower_right;
  std::uint8_t top;
  std::uint8_t bottom;
  std::uint8_t left;
  std::uint8_t right;
  friend bool operator==(const FrameChars&, const FrameChars&) = default;
};

// Single vertical lines and double horizontal lines: the frame a window gets
// unless it is given another.
inline constexpr FrameChars kDefaultFrame{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3};

}  // namespace ui
