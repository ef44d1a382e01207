/*
 * Runs a highlight over a table of cells in a scrolling window and calls a choice routine on the
 * chosen one. Handle takes each command and ends the run, makes a choice or asks the layout for a
 * move. Key moves and mouse choices go through MoveTo, which scrolls and then repaints either all
 * the content in view or just the two cells that changed. The layout says where a cell stands, the
 * view turns that into a window row, and the window paints it.
 */
#include "ui/selector.h"

#include <algorithm>
#include <new>

#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/mouse_input.h"

namespace ui {

std::uint16_t Selector::Create(std::unique_ptr<Selector>& selector, const Rect& interior,
                               std::uint16_t window_options, const ColorSet& colors) {
  return CreateWithWindow(selector, interior, window_options, colors,
                          [](std::unique_ptr<Window> window) {
                            // The constructor is private, so the object is made here inside a
                            // member; nothrow new gives null when memory runs out.
                            return new (std::nothrow) Selector(std::move(window));
                          });
}

// window_ is declared before the content sizes, so they can read the interior from it once the
// parameter has been moved from.
Selector::Selector(std::unique_ptr<Window> window)
    : Component(SelectorCommands),
      window_(std::move(window)),
      content_lines_(window_->Interior().Height()),
      content_columns_(window_->Interior().Width()) {
  ApplyContentSize();
}

Selector::~Selector() {
  Erase();
}

void Selector::ApplyContentSize() {
  view_.emplace(*window_, std::max(content_lines_, layout_.Lines()), content_columns_);
}

void Selector::SetContentSize(int lines, int columns) {
  content_lines_ = lines;
  content_columns_ = columns;
  ApplyContentSize();
  if (IsShown()) MoveTo(current_, true);
}

void Selector::SetLayout(BlockLayout layout) {
  layout_ = std::move(layout);
  // Must follow the assignment, as the view's length comes from the new layout's lines.
  ApplyContentSize();
  MoveTo(layout_.First(), true);
}

std::uint16_t Selector::AddText(int line, int column, std::string_view text) {
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) {
    // The first failure is the one kept; later ones are only returned.
    if (status_ == kStatusOk) status_ = status;
    return status;
  }
  // Inserting after texts on the same line keeps the order of adding, and keeps the list sorted
  // for the binary search in DrawContent.
  const auto after = std::upper_bound(texts_.begin(), texts_.end(), line,
                                      [](int l, const FixedText& t) { return l < t.line; });
  texts_.insert(after, FixedText{line, column, std::string(text)});
  return kStatusOk;
}

void Selector::SetCurrentCell(int cell) {
  if (cell < 0 || cell >= layout_.Count() || !layout_.Enterable(cell)) return;
  MoveTo(cell);
}

std::uint8_t Selector::CellAttr(int cell) const {
  if (cell == current_) return window_->Colors().Attr(kSelectedFieldColor);
  return PickAttr(layout_.Colors(cell));
}

void Selector::Draw() {
  if (current_ >= 0) view_->ScrollToShow(layout_.Place(current_).line);
  window_->Draw();
  DrawContent();
}

// Only what is in view: the fixed texts on its lines and its cells.
void Selector::DrawContent() {
  if (!IsShown()) return;
  window_->Clear();
  const int top = view_->TopLine();
  const int end = top + view_->ShownLines();
  auto text = std::lower_bound(texts_.begin(), texts_.end(), top,
                               [](const FixedText& t, int l) { return t.line < l; });
  for (; text != texts_.end() && text->line < end; ++text) {
    view_->Write(text->line, text->column, text->text, window_->TextAttr());
  }
  for (int line = top; line < end; ++line) {
    // Cells are drawn after the fixed texts, so a cell covers a text it overlaps.
    layout_.ForEachOnLine(line, [this](int cell) { DrawCell(cell); });
  }
  view_->UpdateScrollBar();
}

void Selector::DrawCell(int cell) {
  const CellPlace place = layout_.Place(cell);
  if (!IsShown() || !view_->LineShown(place.line)) return;
  std::string text = cell_text_ ? cell_text_(cell) : std::string();
  // Blanks out to the full width give the highlight its whole length and wipe a longer text drawn
  // before.
  text.resize(static_cast<std::size_t>(std::max(place.width, 0)), ' ');
  view_->Write(place.line, place.column, text, CellAttr(cell));
}

void Selector::PlaceCursor() {
  if (current_ < 0 || !IsShown()) return;
  const CellPlace place = layout_.Place(current_);
  view_->PlaceCursor(place.line, place.column);
}

void Selector::MoveTo(int cell, bool redraw) {
  const int before = current_;
  current_ = cell;
  // While hidden only the index is recorded; Draw scrolls to it later.
  if (!IsShown()) return;
  // A scroll shifts every row, so repainting two cells would not be enough.
  if (current_ >= 0 && view_->ScrollToShow(layout_.Place(current_).line)) redraw = true;
  if (redraw) {
    DrawContent();
    return;
  }
  if (before == current_) return;
  // current_ has already changed, so CellAttr now gives the old cell its plain colours.
  if (before >= 0) DrawCell(before);
  if (current_ >= 0) DrawCell(current_);
}

Outcome Selector::Choose(int cell) {
  return choice_ ? choice_(*this, cell) : Outcome::GoOn();
}

Outcome Selector::HandleMouse() {
  const ScreenCell pressed = LastMouseCell();
  int line = 0, column = 0;
  if (!view_->ContentPositionOf(pressed.row, pressed.column, line, column)) return Outcome::GoOn();
  const int cell = layout_.At(line, column);
  if (cell < 0 || !layout_.Enterable(cell)) return Outcome::GoOn();
  MoveTo(cell);
  return Choose(cell);
}

void Selector::BeginRun() {
  // A highlight set earlier or left by the last run is kept as long as it is enterable.
  if (current_ < 0 || current_ >= layout_.Count() || !layout_.Enterable(current_)) {
    current_ = layout_.First();
  }
  if (!IsShown()) Draw();
}

Outcome Selector::Handle(Command command, platform::KeyCode) {
  if (command == Command::kQuit || command == Command::kDone || command >= Command::kUser0) {
    return Outcome::EndWith(command);
  }
  if (current_ < 0) return Outcome::GoOn();  // nothing to highlight: only the endings mean anything
  switch (command) {
    case Command::kSelect:
      return Choose(current_);
    case Command::kMouseChoice:
      return HandleMouse();
    default: {
      // The one rule of moves over cells; typed characters, help and
      // unbound keys do nothing here.
      CellMove move;
      if (!layout_.MoveFor(command, current_, wrap_, *view_, move)) break;
      // A move that sets the view scrolls it first; a scrolled view is drawn afresh.
      MoveTo(move.cell, move.moves_view && view_->ScrollTo(move.top_line));
      break;
    }
  }
  return Outcome::GoOn();
}

}  // namespace ui
