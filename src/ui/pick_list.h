// Pick lists: numbered items (from 0) shown in a window, one column or
// several side by side, with a highlight the user moves to an item and
// chooses. A run (ui/component.h, on PickCommands) ends with select (3) on
// Enter or a left click on an item, or with quit (4), Esc, Ctrl-Break or the
// right button; a choice routine, when set, decides instead what a choice
// does (the directory list goes on into a directory). The caller reads the
// last command, the chosen item and its text afterwards; the window stays
// shown until the caller erases it, and the highlight stays where it was for
// the next run.
//
// Layout and scrolling. With R rows (the interior's height, read afresh at
// every draw, so a Reshape of the window is followed), C columns and the
// item width W, the view shows the items top to top + R x C - 1: item i
// stands in column (i - top) div R, row (i - top) mod R, at interior column
// 1 + W x its column, so the items fill the view column by column. With
// several columns the view moves by whole columns (top is always a multiple
// of R, so an item keeps its row as the view moves); with one column
// it moves by single items. When the highlight leaves the view, the view
// moves the least that brings it back. The last view ends with the last
// item. PgDn and PgUp move the view and the highlight by a page (R x C
// items) together, so the highlight keeps its place on the screen while the
// list allows. No move wraps; every move stops at the first or last item.
//
// Keys: Up and Down one item; Left and Right one column of items (R) in a
// list of several columns, nothing in a list of one; PgUp and PgDn a page;
// Home, End, Ctrl-PgUp and Ctrl-PgDn the first and last item. A printable
// character goes to the type-ahead rule (none unless one is set), and so
// does Backspace; every other key clears the rule's search text. A left
// click on an item highlights and chooses it; one on the scroll bar's arrows
// moves the highlight an item.
//
// Drawing: each item's text left-aligned, padded with blanks or cut to the
// item width, in the window's text colour, the highlighted one in the
// highlight colour; every other cell of the interior (an empty column, the
// rows after the last item) is blank in the text colour. A scroll bar shows
// the highlighted item's place: the slider at current of count - 1.
//
// Cost: the item-text routine is asked only for items being drawn: a full
// draw asks for at most R x C texts, a move of the highlight within the view
// two (the item left and the item reached), a move that scrolls at most one
// for each item shown. A type-ahead search asks for the search texts of the
// items it passes until one matches. So a key costs what the window shows,
// whatever the number of items.
//
// The list keeps the window it was given whatever the item count: with no
// item or with 20 000 the window keeps its place and size (the window option
// kResizable is left to components that fit their window themselves, as
// the directory list does).
//
// An empty list (count 0) highlights nothing (Current() is -1); moves do
// nothing, and Enter hands "" to the error routine and the run goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/keys.h"
#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/component.h"
#include "ui/geometry.h"
#include "ui/type_ahead.h"
#include "ui/window.h"

namespace ui {

class PickList : public Component {
 public:
  // The text of an item, numbered from 0.
  using ItemText = std::function<std::string(int item)>;
  // Runs on a choice of an item and says whether the run ends, and with
  // which command (it may have rebuilt the list meanwhile). With none, a
  // choice ends the run with select.
  using Choice = ChoiceRoutine<PickList>;

  // Status 0 and the list, or the window's creation status (8100 does not
  // fit, 8 out of memory) and no list. The list starts with no items, one
  // column, and items as wide as the interior.
  static std::uint16_t Create(std::unique_ptr<PickList>& list, const Rect& interior,
                              std::uint16_t window_options, const ColorSet& colors);

  // The window, for its frame, shadow, headers and scroll bar.
  Window& window() { return *window_; }

  // The number of items and the item highlighted (clamped to them; nothing
  // in an empty list); the view starts again at the first item, scrolled to
  // show the highlight. A shown list is drawn again.
  void SetItemCount(int count, int current = 0);
  int ItemCount() const { return count_; }
  void SetItemWidth(int width);
  // Columns side by side; 1 until set.
  void SetColumns(int columns);
  void SetItemText(ItemText text) { item_text_ = std::move(text); }
  // The text the type-ahead compares; the item text unless set.
  void SetSearchText(ItemText text) { search_text_ = std::move(text); }
  // The type-ahead rule; none (nullptr) ignores typed characters.
  void SetTypeAhead(std::unique_ptr<TypeAhead> rule) { type_ahead_ = std::move(rule); }
  void SetChoice(Choice choice) { choice_ = std::move(choice); }

  // Draws the window and the items; Erase takes the window off the screen.
  void Draw();
  void Erase() { window_->Erase(); }
  bool IsShown() const { return window_->IsShown(); }

  // The item chosen by the run that ended with select and its text; -1 and
  // "" after any other ending.
  int ChosenItem() const { return chosen_item_; }
  const std::string& ChosenText() const { return chosen_text_; }

  // The highlighted item (from 0; -1 in an empty list). Setting it moves the
  // view as a key would and draws a shown list.
  int Current() const { return current_; }
  void SetCurrent(int item);
  // The item in the view's upper left corner.
  int TopItem() const { return top_; }
  // The rows the view has: the interior's height.
  int Rows() const { return window_->Interior().Height(); }

 private:
  explicit PickList(std::unique_ptr<Window> window);
  void BeginRun() override;
  Outcome Handle(Command command, platform::KeyCode key) override;

  // The view moves by this many items: a column's worth with several columns.
  int ScrollStep() const;
  // How many scroll steps the view shows.
  int StepsShown() const;
  // `top` put on a step and within the list, then moved the least that
  // shows `item`.
  int TopShowing(int item, int top) const;

  // Puts the highlight on `item` and the view's top at `top`, then scrolls
  // the least that shows the highlight; draws what changed.
  void Place(int item, int top);
  void MoveTo(int item) { Place(item, top_); }
  void MoveByPage(int direction);
  // Enter or a click on `item`.
  Outcome Choose(int item);
  // A left button press.
  Outcome HandleMouse();

  void DrawItems();
  void DrawItem(int item);
  void UpdateScrollBar();
  std::string SearchTextOf(int item) const;

  std::unique_ptr<Window> window_;
  int count_ = 0;
  int item_width_;
  int columns_ = 1;
  ItemText item_text_;
  ItemText search_text_;
  std::unique_ptr<TypeAhead> type_ahead_;
  Choice choice_;

  int current_ = kNoIndex;
  int top_ = 0;
  int chosen_item_ = kNoIndex;
  std::string chosen_text_;
};

}  // namespace ui
