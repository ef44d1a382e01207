// How a screen's window looks, as one record: its frame characters, a
// shadow, a header centred in the top frame line (in the colour set's header
// colours, or in colours of its own), a footer centred in the bottom frame
// line and a scroll bar on the right edge. A screen fills one in and applies
// it to the window it has just created, before the window is drawn.
#pragma once

#include <optional>
#include <string_view>

#include "ui/colors.h"
#include "ui/frame_chars.h"
#include "ui/window.h"

namespace ui {

struct WindowStyle {
  FrameChars frame = kDefaultFrame;
  bool shadow = false;
  std::string_view header{};                 // empty: none
  std::optional<ColorPair> header_colors{};  // none: the colour set's header colours
  std::string_view footer{};                 // empty: none
  bool scroll_bar = false;                   // the default arrows, track and slider
};

// Sets the style's frame, shadow and scroll bar on `window`, and its header
// and footer where they are given; a header or footer the style leaves empty
// stays as the window has it (a directory list writes its own header).
void ApplyWindowStyle(Window& window, const WindowStyle& style);

}  // namespace ui
