/*
 * Paints framed windows straight into video memory and puts back what lay beneath when they are
 * erased. The Draw that turns a hidden window into a shown one records the cells, the console's
 * text window and the cursor; further Draws only repaint, and Erase restores the record.
 * Overlapping windows therefore need erasing in the reverse order of drawing. Writes take interior
 * positions counted from 1, are clipped to the interior, and paint whether or not the window is
 * shown. One shared pointer names the window that the free write functions send to.
 */
#include "ui/window.h"

#include <algorithm>
#include <new>

#include "platform/pc.h"
#include "ui/creation_status.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

// Not owned; a window that is destroyed while it stands here takes itself out.
Window* window_being_written = nullptr;

int HeaderIndex(HeaderPlace place) {
  // Place values start at 2 and slots at 0; DrawHeaders adds the 2 back.
  return static_cast<int>(place) - 2;
}

void PutCell(int row, int column, std::uint8_t ch, std::uint8_t attr) {
  // Cells off the screen are dropped, which lets a shadow run past the edge.
  if (platform::VideoMemory::Contains(row, column)) {
    platform::Video().at(row, column) = platform::Cell{ch, attr};
  }
}

void PutAttr(int row, int column, std::uint8_t attr) {
  if (platform::VideoMemory::Contains(row, column)) platform::Video().at(row, column).attr = attr;
}

}  // namespace

std::uint16_t Window::Create(std::unique_ptr<Window>& window, const Rect& interior,
                             std::uint16_t options, const ColorSet& colors) {
  // The caller's pointer is emptied first, so every failure below leaves it null; a window it held
  // is destroyed, and erased if shown.
  window.reset();
  const Rect outline = (options & kFramed) ? interior.Grown() : interior;
  // A framed window needs its frame on the screen as well as its interior. The shadow is not
  // counted, since it is clipped when drawn.
  if (interior.Empty() || !outline.WithinScreen()) return kStatusWindowDoesNotFit;
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return status;
  Window* made = new (std::nothrow) Window(interior, options, colors);
  if (made == nullptr) return kStatusOutOfMemory;
  window.reset(made);
  return kStatusOk;
}

Window::Window(const Rect& interior, std::uint16_t options, const ColorSet& colors)
    : interior_(interior), options_(options), colors_(colors) {}

Window::~Window() {
  if (shown_) Erase();
  if (window_being_written == this) window_being_written = nullptr;
}

Rect Window::Outline() const {
  return HasOption(kFramed) ? interior_.Grown() : interior_;
}

void Window::SetHeader(HeaderPlace place, std::string_view text) {
  HeaderText& header = headers_[HeaderIndex(place)];
  header.text = text;
  // Drops colours given by an earlier call, so the header follows the window's colour set again.
  // The text is only stored here and appears when the frame is next drawn.
  header.own_colors = false;
}

void Window::SetHeader(HeaderPlace place, std::string_view text, ColorPair colors) {
  HeaderText& header = headers_[HeaderIndex(place)];
  header.text = text;
  header.colors = colors;
  header.own_colors = true;
}

std::string_view Window::Header(HeaderPlace place) const {
  return headers_[HeaderIndex(place)].text;
}

void Window::AddScrollBar(const ScrollBarChars& chars) {
  scroll_bar_ = true;
  scroll_chars_ = chars;
}

void Window::SetScrollPosition(int value, int max) {
  // The maximum is settled first, because clamp needs an upper bound that is not below 0.
  scroll_max_ = std::max(max, 0);
  scroll_value_ = std::clamp(value, 0, scroll_max_);
  if (shown_) DrawScrollBar();
}

std::uint16_t Window::Reshape(const Rect& interior) {
  const Rect outline = HasOption(kFramed) ? interior.Grown() : interior;
  if (interior.Empty() || !outline.WithinScreen()) return kStatusWindowDoesNotFit;
  const bool was_shown = shown_;
  // The old shape must go before interior_ changes, so that Draw records what lies beneath the new
  // one. Text in the interior is not carried over; the owner writes it again. A shape that does
  // not fit has returned by now with nothing changed.
  if (was_shown) Erase();
  interior_ = interior;
  if (was_shown) Draw();
  return kStatusOk;
}

std::uint8_t Window::TextAttr() const {
  // A negative text_attr_ means that none was set.
  return text_attr_ >= 0 ? static_cast<std::uint8_t>(text_attr_) : colors_.Attr(kTextColor);
}

// The frame and the shadow's two columns to the right and row below.
Rect Window::SavedArea() const {
  Rect area = Outline();
  if (shadow_) {
    area.right += 2;
    area.bottom += 1;
  }
  // Cut to the screen because Draw and Erase go through this area without a bounds test of their
  // own.
  return area.OnScreen();
}

void Window::Draw() {
  platform::VideoMemory& video = platform::Video();
  platform::Console& console = platform::TheConsole();
  // Recorded only on the way from hidden to shown: a repaint would otherwise save the window's own
  // cells and lose what was beneath.
  if (!shown_) {
    // Kept for Erase, so that it walks the same rectangle even if the outline or shadow has
    // changed since.
    saved_area_ = SavedArea();
    saved_cells_.clear();
    if (HasOption(kSaveBeneath)) {
      saved_cells_.reserve(static_cast<std::size_t>(saved_area_.Width() * saved_area_.Height()));
      for (int row = saved_area_.top; row <= saved_area_.bottom; ++row) {
        for (int column = saved_area_.left; column <= saved_area_.right; ++column) {
          saved_cells_.push_back(video.at(row, column));
        }
      }
    }
    text_window_before_ = console.Window();
    cursor_row_before_ = video.cursor_row;
    cursor_column_before_ = video.cursor_column;
    cursor_visible_before_ = video.cursor_visible;
    shown_ = true;
    drawn_in_start_ = ToolkitStarts();
  }
  if (shadow_) DrawShadow();
  DrawFrame();
  if (HasOption(kClearOnDraw)) Clear();
  // Console output is confined to the interior from here until Erase gives the earlier text window
  // back.
  console.SetWindow(
      platform::TextWindow{interior_.left, interior_.top, interior_.right, interior_.bottom});
  // With neither option the cursor's visibility stays as it was; with both, hidden wins.
  if (HasOption(kTextCursorShown)) video.cursor_visible = true;
  if (HasOption(kTextCursorHidden)) video.cursor_visible = false;
}

void Window::Erase() {
  if (!shown_) return;
  shown_ = false;
  // Returning here also leaves the text window and cursor alone, since the recorded ones belong to
  // the earlier run.
  if (drawn_in_start_ != ToolkitStarts()) {
    saved_cells_.clear();
    return;
  }
  platform::VideoMemory& video = platform::Video();
  // Empty when the window was drawn without kSaveBeneath: its cells then stay on the screen, but
  // the text window and cursor are still restored.
  if (!saved_cells_.empty()) {
    auto cell = saved_cells_.begin();
    for (int row = saved_area_.top; row <= saved_area_.bottom; ++row) {
      for (int column = saved_area_.left; column <= saved_area_.right; ++column) {
        // Relies on the same row-by-row order in which Draw saved the cells.
        video.at(row, column) = *cell++;
      }
    }
  }
  saved_cells_.clear();
  // Asks for the memory back, since clear alone keeps the capacity while the window is hidden.
  saved_cells_.shrink_to_fit();
  platform::TheConsole().SetWindow(text_window_before_);
  video.cursor_row = cursor_row_before_;
  video.cursor_column = cursor_column_before_;
  video.cursor_visible = cursor_visible_before_;
}

// Two columns down the right of the frame from its second row to one row
// below it, and one row under the frame from its third column to two columns
// beyond it. The characters stay; only their attribute changes.
void Window::DrawShadow() {
  const Rect outline = Outline();
  const std::uint8_t attr = colors_.Attr(kShadowColor);
  // For an outline of rows 5 to 10 and columns 10 to 30, this darkens columns 31 and 32 on rows 6
  // to 11, and the next loop columns 12 to 32 on row 11.
  for (int row = outline.top + 1; row <= outline.bottom + 1; ++row) {
    PutAttr(row, outline.right + 1, attr);
    PutAttr(row, outline.right + 2, attr);
  }
  for (int column = outline.left + 2; column <= outline.right + 2; ++column) {
    PutAttr(outline.bottom + 1, column, attr);
  }
}

void Window::DrawFrame() {
  if (!shown_ || !HasOption(kFramed)) return;
  const Rect outline = Outline();
  const std::uint8_t attr = colors_.Attr(kFrameColor);
  PutCell(outline.top, outline.left, frame_.upper_left, attr);
  PutCell(outline.bottom, outline.left, frame_.lower_left, attr);
  PutCell(outline.top, outline.right, frame_.upper_right, attr);
  PutCell(outline.bottom, outline.right, frame_.lower_right, attr);
  for (int column = interior_.left; column <= interior_.right; ++column) {
    PutCell(outline.top, column, frame_.top, attr);
    PutCell(outline.bottom, column, frame_.bottom, attr);
  }
  for (int row = interior_.top; row <= interior_.bottom; ++row) {
    PutCell(row, outline.left, frame_.left, attr);
    PutCell(row, outline.right, frame_.right, attr);
  }
  // Headers and scroll bar come after the frame lines because they overwrite parts of them.
  DrawHeaders();
  if (scroll_bar_) DrawScrollBar();
}

// Headers stand on the frame line between the corners, clipped to it.
void Window::DrawHeaders() {
  const Rect outline = Outline();
  const int width = interior_.Width();
  for (int index = 0; index < static_cast<int>(headers_.size()); ++index) {
    const HeaderText& header = headers_[index];
    if (header.text.empty()) continue;
    const auto place = static_cast<HeaderPlace>(index + 2);
    const int length = static_cast<int>(header.text.size());
    int start = interior_.left;
    switch (place) {
      case HeaderPlace::kTopCentre:
      case HeaderPlace::kBottomCentre:
        // A header of 7 in a width of 20 starts 6 columns in. One longer than the width starts at
        // the left and loses its end in the loop below.
        start += std::max(0, (width - length) / 2);
        break;
      case HeaderPlace::kTopRight:
      case HeaderPlace::kBottomRight:
        start += std::max(0, width - length);
        break;
      default:
        break;
    }
    const bool top = place == HeaderPlace::kTopLeft || place == HeaderPlace::kTopCentre ||
                     place == HeaderPlace::kTopRight;
    const int row = top ? outline.top : outline.bottom;
    const std::uint8_t attr =
        header.own_colors ? PickAttr(header.colors) : colors_.Attr(kHeaderColor);
    for (int i = 0; i < length && start + i <= interior_.right; ++i) {
      PutCell(row, start + i, static_cast<std::uint8_t>(header.text[i]), attr);
    }
  }
}

// Up arrow on the first interior row, down arrow on the last, the track
// between them with the slider placed by value of max.
void Window::DrawScrollBar() {
  // The bar takes the place of the frame's right side, so it needs a frame, and two rows for its
  // arrows. At exactly two rows there are arrows but no track.
  if (!shown_ || !scroll_bar_ || !HasOption(kFramed) || interior_.Height() < 2) return;
  const int column = interior_.right + 1;
  const std::uint8_t track = colors_.Attr(kScrollTrackColor);
  PutCell(interior_.top, column, scroll_chars_.up, track);
  PutCell(interior_.bottom, column, scroll_chars_.down, track);
  const int track_length = interior_.Height() - 2;
  if (track_length <= 0) return;
  // Multiplying first keeps the fraction: with 10 track cells, value 5 of 20 gives 5 * 9 / 20 = 2,
  // the third cell, and 20 of 20 gives 9, the last. A maximum of 0 would divide by zero, so the
  // slider then stays at the top.
  const int slider = scroll_max_ == 0 ? 0 : scroll_value_ * (track_length - 1) / scroll_max_;
  for (int i = 0; i < track_length; ++i) {
    if (i == slider) {
      PutCell(interior_.top + 1 + i, column, scroll_chars_.slider, colors_.Attr(kSliderColor));
    } else {
      PutCell(interior_.top + 1 + i, column, scroll_chars_.track, track);
    }
  }
}

// Blanks the interior only; the frame and the cursor stay as they are.
void Window::Clear() {
  const std::uint8_t attr = TextAttr();
  for (int row = interior_.top; row <= interior_.bottom; ++row) {
    for (int column = interior_.left; column <= interior_.right; ++column) {
      PutCell(row, column, ' ', attr);
    }
  }
}

void Window::WriteAt(int row, int column, std::string_view text, std::uint8_t attr) {
  if (row < 1 || row > interior_.Height()) return;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const int c = column + i;
    // Characters left of the interior are skipped, not shifted: a text at column -1 loses two, and
    // its third lands in column 1.
    if (c < 1) continue;
    if (c > interior_.Width()) break;
    PutCell(interior_.top + row - 1, interior_.left + c - 1, static_cast<std::uint8_t>(text[i]),
            attr);
  }
}

void Window::WriteChars(int row, int column, std::string_view text) {
  if (row < 1 || row > interior_.Height()) return;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const int c = column + i;
    if (c < 1) continue;
    if (c > interior_.Width()) break;
    // Changes the character and keeps the cell's attribute. No screen test is needed, as Create
    // and Reshape accept only interiors on the screen.
    platform::Video().at(interior_.top + row - 1, interior_.left + c - 1).ch =
        static_cast<std::uint8_t>(text[i]);
  }
}

void Window::SetAttrs(int row, int column, int count, std::uint8_t attr) {
  if (row < 1 || row > interior_.Height()) return;
  // The end still counts from the column asked for: column -1 with a count of 4 colours columns 1
  // and 2 only.
  for (int c = std::max(column, 1); c < column + count && c <= interior_.Width(); ++c) {
    PutAttr(interior_.top + row - 1, interior_.left + c - 1, attr);
  }
}

void Window::PlaceCursor(int row, int column) {
  platform::VideoMemory& video = platform::Video();
  // Clamped, so a position outside the interior puts the cursor on its nearest edge.
  video.cursor_row = interior_.top + std::clamp(row, 1, interior_.Height()) - 1;
  video.cursor_column = interior_.left + std::clamp(column, 1, interior_.Width()) - 1;
}

bool Window::InteriorPositionOf(int screen_row, int screen_column, int& row, int& column) const {
  // A miss leaves row and column untouched.
  if (!interior_.Contains(screen_row, screen_column)) return false;
  row = screen_row - interior_.top + 1;
  column = screen_column - interior_.left + 1;
  return true;
}

Window* WindowBeingWritten() {
  return window_being_written;
}

Window* SetWindowBeingWritten(Window* window) {
  // The previous window is handed back so that a caller can restore it afterwards.
  Window* before = window_being_written;
  window_being_written = window;
  return before;
}

void WriteAt(int row, int column, std::string_view text, std::uint8_t attr) {
  // Positions count within the interior when a window is set, and are screen positions otherwise,
  // clipped only by the screen's edges.
  if (window_being_written != nullptr) {
    window_being_written->WriteAt(row, column, text, attr);
    return;
  }
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    PutCell(row, column + i, static_cast<std::uint8_t>(text[i]), attr);
  }
}

void WriteText(int row, int column, std::string_view text) {
  // Chosen by the same test that WriteAt makes, so the colour belongs to the place written to.
  const std::uint8_t attr = window_being_written != nullptr ? window_being_written->TextAttr()
                                                            : platform::TheConsole().text_attribute;
  WriteAt(row, column, text, attr);
}

}  // namespace ui
