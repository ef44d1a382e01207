// Framed windows: an interior of screen cells with a frame one cell outside
// it, headers and footers in the frame, a drop shadow and a vertical scroll
// bar on the right frame edge. Every screen of the program is drawn in one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/video.h"
#include "ui/colors.h"
#include "ui/creation_status.h"
#include "ui/frame_chars.h"
#include "ui/geometry.h"

namespace ui {

// Window options, one bit each.
enum WindowOption : std::uint16_t {
  kClearOnDraw = 0x0001,       // the interior is cleared in the text colour when drawn
  kSaveBeneath = 0x0002,       // drawing keeps what lies beneath; erasing puts it back
  kResizable = 0x0004,         // the component may fit the window to its contents
  kTextCursorShown = 0x0008,   // drawing shows the text cursor
  kFramed = 0x0100,            // the window has a frame
  kTextCursorHidden = 0x0400,  // drawing hides the text cursor
};

// Framed, interior cleared when drawn (and the text cursor shown): entry
// screens and selectors.
inline constexpr std::uint16_t kFramedClearedWindow =
    kFramed | kTextCursorShown | kSaveBeneath | kClearOnDraw;
// What a pick list's window has unless told otherwise.
inline constexpr std::uint16_t kPickListWindowOptions =
    kTextCursorHidden | kResizable | kSaveBeneath | kClearOnDraw;
// The default pick-list options with framed added.
inline constexpr std::uint16_t kFramedPickListWindow = kPickListWindowOptions | kFramed;
static_assert(kFramedClearedWindow == 0x010B);
static_assert(kFramedPickListWindow == 0x0507);

// Where a header or footer stands in the frame.
enum class HeaderPlace {
  kTopLeft = 2,
  kTopCentre = 3,
  kTopRight = 4,
  kBottomLeft = 5,
  kBottomCentre = 6,
  kBottomRight = 7
};

struct ScrollBarChars {
  std::uint8_t up = 0x18;
  std::uint8_t down = 0x19;
  std::uint8_t track = 0xB0;
  std::uint8_t slider = 0xB2;
};

class Window {
 public:
  // Creates a window with the given interior. Status 0 and the window, or
  // 8100 when the interior with its frame does not lie within the screen, or
  // 8 when memory runs out; a failed creation leaves `window` empty.
  static std::uint16_t Create(std::unique_ptr<Window>& window, const Rect& interior,
                              std::uint16_t options, const ColorSet& colors);
  // A window still shown is erased first.
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const Rect& Interior() const { return interior_; }
  // The interior and its frame (the interior alone when unframed).
  Rect Outline() const;
  std::uint16_t Options() const { return options_; }
  bool HasOption(WindowOption option) const { return (options_ & option) != 0; }
  const ColorSet& Colors() const { return colors_; }

  // Settings; a shown window shows them when it is next drawn.
  void SetFrame(const FrameChars& frame) { frame_ = frame; }
  const FrameChars& Frame() const { return frame_; }
  void SetShadow(bool on) { shadow_ = on; }
  bool HasShadow() const { return shadow_; }
  // An empty text removes the header at that place. Without a pair the
  // header takes the set's header colours.
  void SetHeader(HeaderPlace place, std::string_view text);
  void SetHeader(HeaderPlace place, std::string_view text, ColorPair colors);
  std::string_view Header(HeaderPlace place) const;
  void AddScrollBar(const ScrollBarChars& chars = {});
  bool HasScrollBar() const { return scroll_bar_; }
  // Puts the slider at `value` of 0 to `max`; redraws the bar when shown.
  void SetScrollPosition(int value, int max);
  // Moves or resizes the window (a shown one is erased and drawn again);
  // 8100 when the new place does not fit the screen, which changes nothing.
  std::uint16_t Reshape(const Rect& interior);

  // The attribute of plain text in the interior; the set's text colour until set.
  std::uint8_t TextAttr() const;
  void SetTextAttr(std::uint8_t attr) { text_attr_ = attr; }

  // Draws frame, headers, shadow and scroll bar, clears the interior when
  // the options say so, and makes the interior the console's text window.
  // Drawing a shown window draws it again over itself.
  void Draw();
  // Puts back what lay beneath and the text window that was current before.
  // A window left shown by an earlier run of the program is only forgotten.
  void Erase();
  bool IsShown() const { return shown_; }
  // The frame with its headers and scroll bar again, after a change of them.
  void DrawFrame();
  // Fills the interior with blanks in the text attribute.
  void Clear();

  // Writing at (row, column) of the interior, from 1; clipped to the interior.
  void WriteAt(int row, int column, std::string_view text, std::uint8_t attr);
  void Write(int row, int column, std::string_view text) { WriteAt(row, column, text, TextAttr()); }
  // Characters only: the cells keep their attributes.
  void WriteChars(int row, int column, std::string_view text);
  // Sets the attribute of `count` cells from (row, column), keeping the characters.
  void SetAttrs(int row, int column, int count, std::uint8_t attr);
  // Puts the text cursor at (row, column) of the interior.
  void PlaceCursor(int row, int column);
  // The interior position of a screen cell; false when the cell is outside it.
  bool InteriorPositionOf(int screen_row, int screen_column, int& row, int& column) const;

 private:
  Window(const Rect& interior, std::uint16_t options, const ColorSet& colors);
  struct HeaderText {
    std::string text;
    ColorPair colors{};
    bool own_colors = false;
  };
  Rect SavedArea() const;
  void DrawShadow();
  void DrawHeaders();
  void DrawScrollBar();

  Rect interior_;
  std::uint16_t options_;
  ColorSet colors_;
  FrameChars frame_ = kDefaultFrame;
  bool shadow_ = false;
  std::array<HeaderText, 6> headers_;
  bool scroll_bar_ = false;
  ScrollBarChars scroll_chars_;
  int scroll_value_ = 0, scroll_max_ = 0;
  int text_attr_ = -1;  // -1: the set's text colour

  bool shown_ = false;
  unsigned drawn_in_start_ = 0;  // the toolkit start the window was drawn in
  Rect saved_area_;
  std::vector<platform::Cell> saved_cells_;
  platform::TextWindow text_window_before_;
  int cursor_row_before_ = 1, cursor_column_before_ = 1;
  bool cursor_visible_before_ = true;
};

// The creation of a component that owns its window: the window first (its
// creation status, 8100 or 8, when that fails), then the component that
// `make` builds round it with new (std::nothrow) (8 when it gives none). A
// failed creation leaves `component` empty.
template <typename Component, typename Make>
std::uint16_t CreateWithWindow(std::unique_ptr<Component>& component, const Rect& interior,
                               std::uint16_t window_options, const ColorSet& colors, Make make) {
  component.reset();
  std::unique_ptr<Window> window;
  if (const std::uint16_t status = Window::Create(window, interior, window_options, colors);
      status != kStatusOk) {
    return status;
  }
  Component* made = make(std::move(window));
  if (made == nullptr) return kStatusOutOfMemory;
  component.reset(made);
  return kStatusOk;
}

// The window that the write routines below write to: settable, and
// restorable with the value Set returns. None (the start) means the whole
// screen in screen positions.
Window* WindowBeingWritten();
Window* SetWindowBeingWritten(Window* window);
void WriteAt(int row, int column, std::string_view text, std::uint8_t attr);
// In the window's text attribute (the console's text attribute for the screen).
void WriteText(int row, int column, std::string_view text);

}  // namespace ui
