/*
 * Copies a style record into a window's settings and draws nothing itself.
 */
#include "ui/window_style.h"

namespace ui {

void ApplyWindowStyle(Window& window, const WindowStyle& style) {
  window.SetFrame(style.frame);
  window.SetShadow(style.shadow);
  // Passing an empty text on would remove the header the window already has.
  if (!style.header.empty()) {
    if (style.header_colors) {
      window.SetHeader(HeaderPlace::kTopCentre, style.header, *style.header_colors);
    } else {
      window.SetHeader(HeaderPlace::kTopCentre, style.header);
    }
  }
  if (!style.footer.empty()) window.SetHeader(HeaderPlace::kBottomCentre, style.footer);
  // False leaves a scroll bar added earlier in place.
  if (style.scroll_bar) window.AddScrollBar();
}

}  // namespace ui
