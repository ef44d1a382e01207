// Selectors: a framed window over a content area of cells, one of which
// holds the highlight. The cells come from a BlockLayout (a function of the
// cell's index, so a table of any length costs nothing to build); a
// cell-text routine gives a cell's text each time it is drawn, and only
// cells in view are ever drawn. Protected cells are shown but never
// highlighted. Fixed texts (labels) stand in the window's text colour.
//
// A run (ui/component.h, on SelectorCommands) ends with quit (4: Esc,
// Ctrl-Break, right button), done (47: Ctrl-Enter, Ctrl-K D, Ctrl-K Q) or a
// user command (200 to 203); the caller reads LastCommand() and may run the
// selector again, which goes on from the same highlight. Enter or a left
// click on an enterable cell runs the choice routine on it; the routine may
// set a pending command, handled at once, before the next key, as that
// command's key would be (next-field moves the highlight on as Tab does),
// and may end the run.
//
// Keys: the one rule of moves over cells (BlockLayout::MoveFor): Tab and
// Shift-Tab the next and previous cell in index order (with wrap when set);
// Left and Right the nearest cell on the same line; Up and Down the nearest
// cell by column on the closest line above or below that has one; PgUp and
// PgDn a page of lines, the view and the highlight together; Home and End
// the first and last cell of the line; Ctrl-PgUp and Ctrl-PgDn the first
// and last cell of the table, with the view at the table's start or end.
// The view scrolls to keep the highlight in sight, and a window with a
// scroll bar shows where the view stands.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/block_layout.h"
#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/component.h"
#include "ui/geometry.h"
#include "ui/scrolling_view.h"
#include "ui/window.h"

namespace ui {

class Selector : public Component {
 public:
  // A cell's text, written from the cell's first column; the rest of the
  // cell is blank, and a longer text is cut to the cell's width.
  using CellText = std::function<std::string(int cell)>;
  // Runs on Enter or a left click; CurrentCell() is the cell chosen. With
  // none, a choice does nothing.
  using Choice = ChoiceRoutine<Selector>;

  // Status 0 and the selector, or the window's creation status (8100, 8)
  // and no selector. The content area starts as large as the interior and
  // holds no cells.
  static std::uint16_t Create(std::unique_ptr<Selector>& selector, const Rect& interior,
                              std::uint16_t window_options, const ColorSet& colors);
  ~Selector() override;

  // The selector's window, for its frame, shadow, headers and scroll bar.
  Window& window() { return *window_; }

  // The content area is at least as long as the layout's blocks.
  void SetContentSize(int lines, int columns);
  // The cells; the highlight goes back to the first enterable cell.
  void SetLayout(BlockLayout layout);
  const BlockLayout& Layout() const { return layout_; }
  // A fixed text in the window's text colour at a content position: 0, or
  // 8 when memory runs out (also kept as the selector's status).
  std::uint16_t AddText(int line, int column, std::string_view text);
  std::uint16_t Status() const { return status_; }
  // Moving on from the last enterable cell goes to the first, and back from
  // the first to the last.
  void SetWrap(bool on) { wrap_ = on; }
  void SetCellText(CellText text) { cell_text_ = std::move(text); }
  void SetChoice(Choice choice) { choice_ = std::move(choice); }

  // Draws the window and the content in view; Erase takes the window off the screen.
  void Draw();
  void Erase() { window_->Erase(); }
  bool IsShown() const { return window_->IsShown(); }

  // The highlighted cell; -1 when no cell may hold the highlight. A run goes
  // on from it (the first enterable one at the first run, unless one was set).
  int CurrentCell() const { return current_; }
  // Moves the highlight (shown at once when the selector is); a protected
  // or missing cell is refused.
  void SetCurrentCell(int cell);
  // The content line on the interior's first row.
  int TopLine() const { return view_->TopLine(); }

 private:
  struct FixedText {
    int line, column;
    std::string text;
  };

  explicit Selector(std::unique_ptr<Window> window);
  void BeginRun() override;
  void BeforeCommand() override { PlaceCursor(); }
  Outcome Handle(Command command, platform::KeyCode key) override;
  void ApplyContentSize();
  void DrawContent();
  void DrawCell(int cell);
  std::uint8_t CellAttr(int cell) const;
  void PlaceCursor();
  // Moves the highlight to `cell`, scrolling to keep it in view; the whole
  // content is drawn again when the view moved or `redraw` asks for it.
  void MoveTo(int cell, bool redraw = false);
  Outcome Choose(int cell);
  // A left button press on an enterable cell chooses it.
  Outcome HandleMouse();

  std::unique_ptr<Window> window_;
  std::optional<ScrollingView> view_;
  int content_lines_, content_columns_;
  BlockLayout layout_;
  std::vector<FixedText> texts_;  // by line
  bool wrap_ = false;
  CellText cell_text_;
  Choice choice_;
  std::uint16_t status_ = 0;

  int current_ = kNoIndex;
};

}  // namespace ui
