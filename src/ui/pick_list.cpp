/*
 * Keeps a highlight and a scrolled view over numbered items whose texts are fetched through a
 * callback when needed. Keys and clicks arrive in Handle; moves go through Place, which clamps the
 * item, lets TopShowing settle the view and draws only if the list is shown. Choices from Enter
 * and the mouse meet in Choose, which decides whether the run ends. The view's height is read from
 * the window each time, so the top is worked out again before a full draw.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <new>

#include "platform/keys.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/mouse_input.h"

namespace ui {

std::uint16_t PickList::Create(std::unique_ptr<PickList>& list, const Rect& interior,
                               std::uint16_t window_options, const ColorSet& colors) {
  return CreateWithWindow(list, interior, window_options, colors,
                          [](std::unique_ptr<Window> window) {
                            // The constructor is private, so the object is made here, inside a
                            // member. The nothrow form gives a null pointer instead of an
                            // exception when memory runs out.
                            return new (std::nothrow) PickList(std::move(window));
                          });
}

// The width is read through window_, not the parameter, which has been moved from by then. This
// relies on window_ being declared before item_width_.
PickList::PickList(std::unique_ptr<Window> window)
    : Component(PickCommands),
      window_(std::move(window)),
      item_width_(window_->Interior().Width()) {}

void PickList::SetItemCount(int count, int current) {
  count_ = std::max(count, 0);
  current_ = count_ == 0 ? kNoIndex : std::clamp(current, 0, count_ - 1);
  top_ = TopShowing(current_, 0);
  if (IsShown()) DrawItems();
}

void PickList::SetItemWidth(int width) {
  item_width_ = std::max(width, 1);
}

void PickList::SetColumns(int columns) {
  columns_ = std::max(columns, 1);
  top_ = TopShowing(current_, top_);
}

void PickList::SetCurrent(int item) {
  if (count_ == 0) return;
  MoveTo(item);
}

int PickList::ScrollStep() const {
  return columns_ > 1 ? Rows() : 1;
}

int PickList::StepsShown() const {
  return columns_ > 1 ? columns_ : Rows();
}

// Works in scroll steps, then turns the result back into an item number. With 10 items, 4 rows and
// 2 columns a step is 4 items, the list has 3 steps and the view shows 2, so the last top step is
// 1. Asking for item 9 from top 0 gives item step 2, which lies past the view, so the top step
// becomes 2 - 2 + 1 = 1 and the top item 4. A negative item only gets the top clamped.
int PickList::TopShowing(int item, int top) const {
  const int step = ScrollStep();
  const int steps_in_list = (count_ + step - 1) / step;
  const int last_top_step = std::max(0, steps_in_list - StepsShown());
  int top_step = std::clamp(top / step, 0, last_top_step);
  if (item >= 0) {
    const int item_step = item / step;
    if (item_step < top_step) top_step = item_step;
    if (item_step >= top_step + StepsShown()) top_step = item_step - StepsShown() + 1;
  }
  return top_step * step;
}

// Callers may pass an item or top outside the list, such as current_ - 1 at the first item; both
// are clamped here. A hidden list only updates its numbers and shows them at the next Draw.
void PickList::Place(int item, int top) {
  if (count_ == 0) return;
  const int item_before = current_;
  const int top_before = top_;
  current_ = std::clamp(item, 0, count_ - 1);
  top_ = TopShowing(current_, top);
  if (!IsShown()) return;
  if (top_ != top_before) {
    DrawItems();
  } else if (current_ != item_before) {
    DrawItem(item_before);
    DrawItem(current_);
    UpdateScrollBar();
  }
}

// With 20 items, 5 rows and one column, PgDn from item 7 with top 5 gives item 12 with top 10,
// still the third row. From item 17 with top 15 the top cannot move, so the highlight goes to item
// 19.
void PickList::MoveByPage(int direction) {
  const int page = direction * Rows() * columns_;
  Place(current_ + page, top_ + page);
}

void PickList::Draw() {
  window_->Draw();
  DrawItems();
}

// Clears the last run's result, so that an ending other than select leaves no item chosen. The
// highlight is kept.
void PickList::BeginRun() {
  chosen_item_ = kNoIndex;
  chosen_text_.clear();
  if (type_ahead_) type_ahead_->Clear();
  if (!IsShown()) Draw();
}

Outcome PickList::Handle(Command command, platform::KeyCode key) {
  // Any key but a typed character or Backspace starts the next search afresh.
  if (type_ahead_ && command != Command::kChar && command != Command::kBackspace) {
    type_ahead_->Clear();
  }
  switch (command) {
    case Command::kUp:
      MoveTo(current_ - 1);
      break;
    case Command::kDown:
      MoveTo(current_ + 1);
      break;
    case Command::kLeft:
      if (columns_ > 1) MoveTo(current_ - Rows());
      break;
    case Command::kRight:
      if (columns_ > 1) MoveTo(current_ + Rows());
      break;
    case Command::kPageUp:
      MoveByPage(-1);
      break;
    case Command::kPageDown:
      MoveByPage(1);
      break;
    case Command::kHome:
    case Command::kFirst:
      MoveTo(0);
      break;
    case Command::kEnd:
    case Command::kLast:
      MoveTo(count_ - 1);
      break;
    case Command::kChar:
      if (type_ahead_) {
        MoveTo(type_ahead_->Typed(platform::key::Char(key), current_, count_,
                                  [this](int item) { return SearchTextOf(item); }));
      }
      break;
    case Command::kBackspace:
      if (type_ahead_) type_ahead_->Backspace();
      break;
    case Command::kSelect:
      return Choose(current_);
    case Command::kMouseChoice:
      return HandleMouse();
    case Command::kQuit:
      return Outcome::EndWith(Command::kQuit);
    default:
      break;  // help and keys that mean nothing here
  }
  return Outcome::GoOn();
}

// The item is out of range when Enter is pressed in an empty list, where current_ is -1. The
// result is recorded only if the outcome ends the run with select, so a choice routine that goes
// on or ends with another command leaves it empty.
Outcome PickList::Choose(int item) {
  if (item < 0 || item >= count_) {
    ReportError("");
    return Outcome::GoOn();
  }
  const Outcome outcome = choice_ ? choice_(*this, item) : Outcome::EndWith(Command::kSelect);
  if (outcome.Ends() && outcome.Ending() == Command::kSelect) {
    chosen_item_ = item;
    chosen_text_ = item_text_ ? item_text_(item) : std::string();
  }
  return outcome;
}

Outcome PickList::HandleMouse() {
  const ScreenCell cell = LastMouseCell();
  int row = 0, column = 0;
  if (window_->InteriorPositionOf(cell.row, cell.column, row, column)) {
    const int slot = (column - 1) / item_width_;
    if (slot >= columns_) return Outcome::GoOn();
    // With 4 rows, item width 10 and top 4, a click at row 2, column 13 falls in slot 12 / 10 = 1
    // and gives item 4 + 4 + 2 - 1 = 9.
    const int item = top_ + slot * Rows() + row - 1;
    if (item >= count_) return Outcome::GoOn();
    MoveTo(item);
    return Choose(item);
  }
  const Rect& interior = window_->Interior();
  // The bar stands in the right frame column, just outside the interior. With a height of 1 both
  // arrows would share a row and one click would move up and down again, hence the minimum of 2.
  if (window_->HasScrollBar() && window_->HasOption(kFramed) && cell.column == interior.right + 1 &&
      interior.Height() >= 2) {
    if (cell.row == interior.top) MoveTo(current_ - 1);
    if (cell.row == interior.bottom) MoveTo(current_ + 1);
  }
  return Outcome::GoOn();
}

void PickList::DrawItems() {
  // The top is put right again here: the window may have been reshaped.
  top_ = TopShowing(current_, top_);
  const int rows = Rows();
  const std::string blank(static_cast<std::size_t>(item_width_), ' ');
  for (int slot = 0; slot < columns_; ++slot) {
    for (int row = 1; row <= rows; ++row) {
      const int item = top_ + slot * rows + row - 1;
      if (item < count_) {
        DrawItem(item);
      } else {
        window_->WriteAt(row, 1 + slot * item_width_, blank, window_->TextAttr());
      }
    }
  }
  const int covered = columns_ * item_width_;
  const int width = window_->Interior().Width();
  // Columns narrower than the interior leave a strip at the right, which is blanked so that
  // nothing older shows there.
  if (covered < width) {
    const std::string rest(static_cast<std::size_t>(width - covered), ' ');
    for (int row = 1; row <= rows; ++row) {
      window_->WriteAt(row, covered + 1, rest, window_->TextAttr());
    }
  }
  UpdateScrollBar();
}

void PickList::DrawItem(int item) {
  const int rows = Rows();
  const int offset = item - top_;
  // An item outside the view has no cell; without this test its offset would give a position
  // outside the list's columns.
  if (item < 0 || item >= count_ || offset < 0 || offset >= rows * columns_) return;
  std::string text = item_text_ ? item_text_(item) : std::string();
  text.resize(static_cast<std::size_t>(item_width_), ' ');
  const std::uint8_t attr =
      item == current_ ? window_->Colors().Attr(kHighlightColor) : window_->TextAttr();
  // With 4 rows and item width 10, offset 5 lands on row 2, column 11.
  window_->WriteAt(offset % rows + 1, 1 + (offset / rows) * item_width_, text, attr);
}

void PickList::UpdateScrollBar() {
  // An empty list has current -1 and count - 1 = -1; both become 0, so the bar is given place 0 of
  // 0.
  window_->SetScrollPosition(std::max(current_, 0), std::max(count_ - 1, 0));
}

std::string PickList::SearchTextOf(int item) const {
  if (search_text_) return search_text_(item);
  return item_text_ ? item_text_(item) : std::string();
}

}  // namespace ui
