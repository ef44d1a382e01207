#include "ui/entry_screen.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "platform/pc.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/mouse_input.h"

namespace ui {

std::uint16_t EntryScreen::Create(std::unique_ptr<EntryScreen>& screen, const Rect& interior,
                                  std::uint16_t window_options, const ColorSet& colors) {
  return CreateWithWindow(screen, interior, window_options, colors,
                          [](std::unique_ptr<Window> window) {
                            // The nothrow form gives null instead of throwing when there is no
                            // memory for the screen object.
                            return new (std::nothrow) EntryScreen(std::move(window));
                          });
}

EntryScreen::EntryScreen(std::unique_ptr<Window> window)
    : Component(EntryCommands), window_(std::move(window)) {
  view_.emplace(*window_, window_->Interior().Height(), window_->Interior().Width());
}

EntryScreen::~EntryScreen() {
  Erase();
}

std::uint16_t EntryScreen::Fail(std::uint16_t status) {
  // The first failure stays in status_ while the caller still gets its own: after an 8 is kept, a
  // later failure cannot replace it.
  if (status_ == kStatusOk) status_ = status;
  return status;
}

const BlockLayout& EntryScreen::Layout() {
  // Rebuilding waits for the next use, so adding or protecting ten fields in a row costs one
  // rebuild. Read the layout through this method, since layout_ itself may be out of date.
  if (layout_stale_) {
    layout_ = BlockLayout::SingleBlock(cells_);
    layout_stale_ = false;
  }
  return layout_;
}

void EntryScreen::SetContentSize(int lines, int columns) {
  // The old view is destroyed and a new one built on the same window, so a scroll position reached
  // earlier is not carried over.
  view_.emplace(*window_, lines, columns);
}

std::uint16_t EntryScreen::AddText(int line, int column, std::string_view text) {
  // The status is checked before anything is added, so a step refused here leaves the lists as
  // they were.
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return Fail(status);
  texts_.push_back(FixedText{line, column, std::string(text)});
  AddLineItem(LineItem{line, Part::kText, static_cast<int>(texts_.size()) - 1});
  return kStatusOk;
}

std::uint16_t EntryScreen::AddField(std::string_view prompt, int prompt_line, int prompt_column,
                                    int line, int column, EntryField field) {
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return Fail(status);
  // cells_ and fields_ must grow together, because a field's number indexes both. The width is
  // read here, before the field is moved into its entry below.
  cells_.push_back(BlockCell{static_cast<std::int16_t>(line), static_cast<std::int16_t>(column),
                             static_cast<std::int16_t>(field.Width()), ColorPair{}, false});
  layout_stale_ = true;
  fields_.push_back(
      FieldEntry{std::move(field), std::string(prompt), prompt_line, prompt_column, {}, {}});
  const int index = FieldCount() - 1;
  if (!prompt.empty()) AddLineItem(LineItem{prompt_line, Part::kPrompt, index});
  AddLineItem(LineItem{line, Part::kValue, index});
  return kStatusOk;
}

void EntryScreen::AddLineItem(LineItem item) {
  // By line; then fixed texts before fields, by number; a prompt before its value.
  const auto key = [](const LineItem& i) {
    return std::make_tuple(i.line, i.part != Part::kText, i.index, i.part);
  };
  by_line_.insert(
      std::upper_bound(by_line_.begin(), by_line_.end(), item,
                       [&key](const LineItem& a, const LineItem& b) { return key(a) < key(b); }),
      item);
}

void EntryScreen::SetProtected(int field, bool on) {
  if (field < 0 || field >= FieldCount()) return;
  cells_[field].is_protected = on;
  // current_ is left alone even if it names this field; BeginRun chooses again when it finds the
  // current field protected.
  layout_stale_ = true;
}

void EntryScreen::SetFieldColors(int field, ColorPair prompt, ColorPair text) {
  if (field < 0 || field >= FieldCount()) return;
  fields_[field].prompt_colors = prompt;
  fields_[field].text_colors = text;
}

void EntryScreen::SetDefaultFieldColors(ColorPair prompt, ColorPair text) {
  default_prompt_colors_ = prompt;
  default_text_colors_ = text;
}

void EntryScreen::SetCurrentField(int field) {
  // Refused during a visit, because editor_ and visit_text_ belong to current_. In the after-field
  // hook visiting_ is already false, so the call is accepted there, but a move in progress then
  // sets its own target over it.
  if (visiting_ || field < 0 || field >= FieldCount() || cells_[field].is_protected) return;
  current_ = field;
}

std::string EntryScreen::FieldText(int field) const {
  if (visiting_ && field == current_) return editor_.Text();
  // Outside a visit the bound value is read afresh at each call, so a change the program makes to
  // its variable appears at the next draw. The field number is not checked here.
  return fields_[field].field.ValueText();
}

std::uint8_t EntryScreen::PromptAttr(int index) const {
  const FieldEntry& entry = fields_[index];
  const ColorSet& colors = window_->Colors();
  // The order of these tests is the precedence: selected, the field's own colours, the screen's
  // default, then the colour set's protected or normal entry. TextAttr must keep the same order.
  if (visiting_ && index == current_) return colors.Attr(kSelectedPromptColor);
  if (entry.prompt_colors) return PickAttr(*entry.prompt_colors);
  if (default_prompt_colors_) return PickAttr(*default_prompt_colors_);
  return colors.Attr(cells_[index].is_protected ? kProtectedPromptColor : kPromptColor);
}

std::uint8_t EntryScreen::TextAttr(int index) const {
  const FieldEntry& entry = fields_[index];
  const ColorSet& colors = window_->Colors();
  if (visiting_ && index == current_) return colors.Attr(kSelectedFieldColor);
  if (entry.text_colors) return PickAttr(*entry.text_colors);
  if (default_text_colors_) return PickAttr(*default_text_colors_);
  return colors.Attr(cells_[index].is_protected ? kProtectedFieldColor : kFieldColor);
}

void EntryScreen::Draw() {
  window_->Draw();
  DrawContent();
}

void EntryScreen::DrawContent() {
  if (!IsShown()) return;
  window_->Clear();
  const int top = view_->TopLine();
  auto item = std::lower_bound(by_line_.begin(), by_line_.end(), top,
                               [](const LineItem& i, int line) { return i.line < line; });
  for (; item != by_line_.end() && view_->LineShown(item->line); ++item) DrawItem(*item);
  view_->UpdateScrollBar();
  PlaceCursor();
}

void EntryScreen::DrawItem(const LineItem& item) {
  switch (item.part) {
    case Part::kText: {
      const FixedText& text = texts_[item.index];
      view_->Write(text.line, text.column, text.text, window_->TextAttr());
      break;
    }
    case Part::kPrompt: {
      const FieldEntry& entry = fields_[item.index];
      view_->Write(entry.prompt_line, entry.prompt_column, entry.prompt, PromptAttr(item.index));
      break;
    }
    case Part::kValue: {
      const BlockCell& place = cells_[item.index];
      view_->Write(place.line, place.column, FieldText(item.index), TextAttr(item.index));
      break;
    }
  }
}

void EntryScreen::DrawField(int index) {
  if (!IsShown()) return;
  const FieldEntry& entry = fields_[index];
  // The prompt may stand on another line than its value, so each is tested by itself. It is drawn
  // again with the value because its colour also changes when a visit begins or ends.
  if (!entry.prompt.empty() && view_->LineShown(entry.prompt_line)) {
    DrawItem(LineItem{entry.prompt_line, Part::kPrompt, index});
  }
  if (view_->LineShown(cells_[index].line)) {
    DrawItem(LineItem{cells_[index].line, Part::kValue, index});
  }
}

void EntryScreen::PlaceCursor() {
  if (!visiting_) return;
  const BlockCell& place = cells_[current_];
  view_->PlaceCursor(place.line, place.column + editor_.CursorCell());
}

// current_ must already name a field. The editor keeps a pointer to that element of fields_, so
// fields_ must not grow while the visit lasts.
void EntryScreen::BeginVisit(bool redraw_all) {
  const FieldEntry& entry = fields_[current_];
  visit_text_ = entry.field.ValueText();
  editor_.Begin(entry.field, visit_text_);
  visiting_ = true;
  first_key_ = true;
  visit_changed_ = false;
  if (options_ & kOvertypeInFields) {
    platform::Keyboard& keyboard = platform::TheKeyboard();
    insert_before_ = keyboard.InsertState();
    keyboard.SetInsertState(false);
  }
  // ScrollToShow stands first so that it runs even when redraw_all is set; the other way round, ||
  // would skip it and the field could stay out of view.
  if (view_->ScrollToShow(cells_[current_].line) || redraw_all) {
    DrawContent();
  } else {
    DrawField(current_);
  }
}

bool EntryScreen::EndVisit(bool keep, bool redraw) {
  // An unchanged text is neither validated nor stored, so a variable that was out of range when
  // the visit began can be left as it is.
  if (keep && editor_.Text() != visit_text_) {
    const std::string_view message = fields_[current_].field.Store(editor_.Text());
    if (!message.empty()) {
      ReportError(message);
      // Returning here leaves visiting_, the insert state and the editor's text untouched, so the
      // user goes on correcting the same text.
      return false;
    }
    visit_changed_ = true;
  }
  if (options_ & kOvertypeInFields) platform::TheKeyboard().SetInsertState(insert_before_);
  visiting_ = false;
  if (redraw) DrawField(current_);  // the stored value in its own format, or the old one after Esc
  // The hook runs last, when the value is stored and visiting_ is false, so FieldText gives it the
  // bound value of the field just left.
  if (keep && after_field_) after_field_(*this);
  return true;
}

bool EntryScreen::MoveToField(const CellMove& move) {
  // Remembered before EndVisit, whose hook may change current_ through SetCurrentField.
  const int left = current_;
  // A negative cell means there is nowhere to go: the visit goes on and nothing is stored.
  if (move.cell < 0 || !EndVisit(true, false)) return false;
  // A move that scrolls draws the whole view afresh, the field left included
  // when it is still in view; otherwise only the two fields change.
  const bool scrolled = move.moves_view && view_->ScrollTo(move.top_line);
  // When the target is out of view the field left is not drawn here, as the scroll in BeginVisit
  // draws the whole content anyway.
  if (!scrolled && view_->LineShown(cells_[move.cell].line)) DrawField(left);
  current_ = move.cell;
  BeginVisit(scrolled);
  return true;
}

void EntryScreen::HandleChar(std::uint8_t ch) {
  const FieldEntry& entry = fields_[current_];
  if (entry.field.Kind() == FieldKind::kYesNo) {
    // An accepted letter ends the visit at once, as Enter does.
    if (!entry.field.Accepts(0, ch)) {
      ReportError("");
      return;
    }
    editor_.SetText(std::string(1, ch == 'y' ? 'Y' : ch == 'n' ? 'N' : static_cast<char>(ch)));
    first_key_ = false;
    MoveToField(Layout().Next(current_, wrap_));
    return;
  }
  bool filled = false;
  // TypeOverAll clears the field before typing: in a five-wide byte field, "  120" becomes "7    "
  // after a 7, with the cursor at position 1. It changes nothing if the first editable position
  // refuses the character.
  const bool typed = first_key_ && (options_ & kFirstCharReplaces)
                         ? editor_.TypeOverAll(ch, filled)
                         : editor_.Type(ch, platform::TheKeyboard().InsertState(), filled);
  if (!typed) {
    // Wrong input: a character the picture does not take there, or no room
    // left for it. It changes nothing and does not spend the first key.
    ReportError("");
    return;
  }
  first_key_ = false;
  // Drawn before the move, so that the last character is visible if the store fails and the visit
  // goes on.
  DrawField(current_);
  if (filled && (options_ & kAdvanceWhenFull)) MoveToField(Layout().Next(current_, wrap_));
}

bool EntryScreen::HandleMouse() {
  const ScreenCell cell = LastMouseCell();
  int line = 0, column = 0;
  if (!view_->ContentPositionOf(cell.row, cell.column, line, column)) return false;
  const int field = Layout().At(line, column);
  if (field < 0 || cells_[field].is_protected) return false;
  // If the edited text is refused, the click is dropped and the cursor stays in the old field.
  if (field != current_ && !MoveToField(field)) return false;
  // A click is a cursor move, as Left and Home are: the cursor goes under
  // it, and a character typed next no longer replaces the text.
  editor_.MoveTo(column - cells_[field].column);
  // Set after MoveToField, because BeginVisit turns first_key_ on again.
  first_key_ = false;
  return true;
}

// The keys that move and edit within the field; they spend the visit's
// first key, so that a character typed after them no longer replaces the text.
void EntryScreen::EditInField(Command command) {
  first_key_ = false;
  switch (command) {
    case Command::kLeft:
      editor_.Left();
      break;
    case Command::kRight:
      editor_.Right();
      break;
    case Command::kHome:
      editor_.Home();
      break;
    case Command::kEnd:
      editor_.End();
      break;
    case Command::kWordLeft:
      editor_.WordLeft();
      break;
    case Command::kWordRight:
      editor_.WordRight();
      break;
    case Command::kInsertToggle:
      break;  // the caller has switched the insert state
    case Command::kBackspace:
      editor_.Backspace();
      break;
    case Command::kDeleteChar:
      editor_.DeleteAtCursor();
      break;
    case Command::kDeleteToEnd:
      editor_.DeleteToEnd();
      break;
    case Command::kDeleteLine:
      editor_.Clear();
      break;
    case Command::kRestore:
      // With the starting text back, EndVisit finds no difference and stores nothing.
      editor_.SetText(visit_text_);
      break;
    default:
      return;
  }
  DrawField(current_);
}

void EntryScreen::BeginRun() {
  // Drawing comes first because DrawContent and DrawField do nothing while the window is not
  // shown.
  if (!IsShown()) Draw();
  const BlockLayout& layout = Layout();
  // A field kept from an earlier run or set by the caller is used again unless it has since been
  // protected.
  if (current_ < 0 || cells_[current_].is_protected) current_ = layout.First();
  if (current_ >= 0) BeginVisit();
}

Outcome EntryScreen::Handle(Command command, platform::KeyCode key) {
  if (current_ < 0) {
    // Nothing to edit: only the endings mean anything.
    if (command == Command::kQuit || command == Command::kDone || command >= Command::kUser0) {
      return Outcome::EndWith(command);
    }
    return Outcome::GoOn();
  }
  switch (command) {
    case Command::kChar:
      HandleChar(platform::key::Char(key));
      break;
    case Command::kQuit:
      // With keep false nothing is validated and the hook is not called, so this cannot fail and
      // its result is not needed.
      EndVisit(false, true);
      return Outcome::EndWith(Command::kQuit);
    case Command::kDone:
    case Command::kUser0:
    case Command::kUser1:
    case Command::kUser2:
    case Command::kUser3:
      // A refused text falls through to GoOn, and the run continues in the same field.
      if (EndVisit(true, true)) return Outcome::EndWith(command);
      break;
    case Command::kSelect:
      // Enter moves on, as Tab does.
      return Handle(Command::kNextField, key);
    case Command::kMouseChoice:
      HandleMouse();
      break;
    case Command::kLeft:
    case Command::kRight:
    case Command::kHome:
    case Command::kEnd:
    case Command::kWordLeft:
    case Command::kWordRight:
      EditInField(command);
      break;
    case Command::kInsertToggle:
      // The keyboard flips its insert state itself on Ins, as the BIOS
      // does; the other keys bound to the toggle flip it here.
      if (key != platform::key::kIns) {
        platform::Keyboard& keyboard = platform::TheKeyboard();
        keyboard.SetInsertState(!keyboard.InsertState());
      }
      EditInField(command);
      break;
    case Command::kBackspace:
    case Command::kDeleteChar:
    case Command::kDeleteToEnd:
    case Command::kDeleteLine:
    case Command::kRestore:
      // A yes/no field always holds one of its two letters.
      if (fields_[current_].field.Kind() != FieldKind::kYesNo) EditInField(command);
      break;
    default: {
      // Tab, Shift-Tab, Up, Down, the page keys: the one rule of moves
      // over cells. Help, Alt-letters and unbound keys do nothing here.
      CellMove move;
      if (Layout().MoveFor(command, current_, wrap_, *view_, move)) MoveToField(move);
      break;
    }
  }
  return Outcome::GoOn();
}

}  // namespace ui
