// Entry screens: a framed window of fields with prompts, each bound to a
// program variable, edited one visit at a time. A run (ui/component.h, on
// EntryCommands) ends with quit (4, Esc), done (47, Ctrl-Enter, Ctrl-K D,
// Ctrl-K Q) or a user command bound to a key; the caller reads the ending
// command afterwards.
//
// The fields are the cells of a BlockLayout (a single block, in the order
// they were added), and the keys that go from field to field follow its one
// rule: Tab, Enter and Shift-Tab on and back (wrapping when set), Up and
// Down by position, PgUp and PgDn a page of the view and the cursor
// together, Ctrl-PgUp and Ctrl-PgDn the first and last field. Left, Right,
// Home, End and the other editing keys work inside the field.
//
// A visit left with any key but Esc stores the field's text into its
// variable when the text changed, after validating it; a bad value is handed
// to the error routine and keeps the cursor in the field, and so does a
// typed character the field refuses (the default routine sounds the error
// tone). Esc puts back the text the visit began with and ends the screen.
// Done stores the current field first and does not end the screen when
// that fails.
//
// A left click on a field puts the cursor under the click, in the field
// being edited or (when its visit ends well) in the one clicked; like Left
// and Home it spends the visit's first key.
//
// The fields lie in a content area that may be larger than the window
// (content line l, column c is shown at interior row l - top + 1, column c);
// the view scrolls to keep the field holding the cursor in sight, and a
// window with a scroll bar shows where the view stands. Drawing touches only
// the lines in view: a field whose line is out of view is not formatted, so
// a scroll costs the fields shown, however many the screen holds.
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
#include "ui/entry_field.h"
#include "ui/field_editor.h"
#include "ui/scrolling_view.h"
#include "ui/window.h"

namespace ui {

// How the screen's fields behave, one bit each.
enum EntryOption : std::uint16_t {
  // A visit's first key, when it is a printable character the field takes,
  // replaces the field's whole text.
  kFirstCharReplaces = 0x0001,
  // Entering a field switches the keyboard to overtype; leaving it puts the
  // insert state back as it was.
  kOvertypeInFields = 0x0002,
  // Typing into a field's last position ends the visit and moves on, as
  // Enter does.
  kAdvanceWhenFull = 0x0004,
};

inline constexpr std::uint16_t kDefaultEntryOptions = kAdvanceWhenFull;

class EntryScreen : public Component {
 public:
  // Called each time a visit ends with the field's value kept (every ending
  // but Esc): CurrentField() is the field just left, FieldChanged() whether
  // that visit stored a new value. It may set a pending command.
  using AfterFieldHook = std::function<void(EntryScreen& screen)>;

  // Status 0 and the screen, or the window's creation status (8100, 8) and
  // no screen. The content area starts as large as the interior.
  static std::uint16_t Create(std::unique_ptr<EntryScreen>& screen, const Rect& interior,
                              std::uint16_t window_options, const ColorSet& colors);
  ~EntryScreen() override;

  // The screen's window, for its frame, shadow, headers and scroll bar.
  Window& window() { return *window_; }

  void SetOptions(std::uint16_t options) { options_ = options; }
  std::uint16_t Options() const { return options_; }
  // Moving on from the last field goes to the first, and back from the first to the last.
  void SetWrap(bool on) { wrap_ = on; }
  void SetContentSize(int lines, int columns);
  void SetAfterFieldHook(AfterFieldHook hook) { after_field_ = std::move(hook); }

  // Building. Each step returns 0, or 8 when memory runs out; a failure is
  // also kept as the screen's status.
  // A fixed text in the window's text colour at a content position.
  std::uint16_t AddText(int line, int column, std::string_view text);
  // A field at (line, column) with its prompt at (prompt_line,
  // prompt_column); an empty prompt shows nothing. Fields are numbered from
  // 0 in the order they are added, which is the order the cursor visits them.
  std::uint16_t AddField(std::string_view prompt, int prompt_line, int prompt_column, int line,
                         int column, EntryField field);
  std::uint16_t Status() const { return status_; }
  int FieldCount() const { return static_cast<int>(cells_.size()); }

  // A protected field is shown but the cursor never stops on it.
  void SetProtected(int field, bool on);
  // Colours of a field and its prompt in place of the colour set's field
  // and prompt (or protected) colours; the field holding the cursor and its
  // prompt still take the selected colours.
  void SetFieldColors(int field, ColorPair prompt, ColorPair text);
  // The same for every field of the screen, protected ones included, added
  // before or after; a field's own SetFieldColors still wins.
  void SetDefaultFieldColors(ColorPair prompt, ColorPair text);

  // Draws the window and the content; Erase takes the window off the screen.
  void Draw();
  void Erase() { window_->Erase(); }
  bool IsShown() const { return window_->IsShown(); }

  // The field holding the cursor (the one just left, in the hook); -1 when
  // the screen has no field the cursor may stop on. A run goes on from it
  // (unless one was set, the first one that is not protected, at the first run).
  int CurrentField() const { return current_; }
  void SetCurrentField(int field);
  bool FieldChanged() const { return visit_changed_; }
  // What a field shows: the text being edited for the field holding the cursor.
  std::string FieldText(int field) const;
  int TopLine() const { return view_->TopLine(); }

 private:
  struct FieldEntry {
    EntryField field;
    std::string prompt;
    int prompt_line, prompt_column;
    std::optional<ColorPair> prompt_colors, text_colors;
  };
  struct FixedText {
    int line, column;
    std::string text;
  };
  // One thing drawn on a content line: a fixed text, or a field's prompt or
  // value. Kept sorted by line, and within a line in drawing order (fixed
  // texts first, then the fields by number, each prompt before its value),
  // so that drawing the view visits only its own lines.
  enum class Part : std::uint8_t { kText, kPrompt, kValue };
  struct LineItem {
    int line;
    Part part;
    int index;  // into texts_ or fields_
  };

  explicit EntryScreen(std::unique_ptr<Window> window);
  std::uint16_t Fail(std::uint16_t status);
  // The fields' layout, made afresh after fields were added or protected.
  const BlockLayout& Layout();

  void BeginRun() override;
  void BeforeCommand() override { PlaceCursor(); }
  Outcome Handle(Command command, platform::KeyCode key) override;

  void AddLineItem(LineItem item);
  void DrawContent();
  void DrawItem(const LineItem& item);
  // The prompt and the value of a field, each when its line is in view.
  void DrawField(int index);
  void PlaceCursor();
  std::uint8_t PromptAttr(int index) const;
  std::uint8_t TextAttr(int index) const;

  // Begins a visit of the current field, drawing the whole view when it
  // scrolls or `redraw_all` asks for it.
  void BeginVisit(bool redraw_all = false);
  // Ends the visit, storing a changed text when `keep`, and draws the field
  // again when `redraw`; false (the visit goes on) when the text does not validate.
  bool EndVisit(bool keep, bool redraw);
  // Ends the visit and begins one at the move's field, the view moved first
  // when the move takes it along; false when the text did not validate.
  bool MoveToField(const CellMove& move);
  bool MoveToField(int field) { return MoveToField(CellMove{field, false, 1}); }
  void HandleChar(std::uint8_t ch);
  void EditInField(Command command);
  bool HandleMouse();

  std::unique_ptr<Window> window_;
  std::optional<ScrollingView> view_;
  std::vector<BlockCell> cells_;  // where each field stands, by number
  BlockLayout layout_;
  bool layout_stale_ = false;
  bool wrap_ = false;
  std::vector<FieldEntry> fields_;
  std::vector<FixedText> texts_;
  std::vector<LineItem> by_line_;
  std::optional<ColorPair> default_prompt_colors_, default_text_colors_;
  std::uint16_t options_ = kDefaultEntryOptions;
  std::uint16_t status_ = 0;
  AfterFieldHook after_field_;

  int current_ = kNoIndex;
  FieldEditor editor_;
  std::string visit_text_;  // the text the visit began with
  bool visiting_ = false;
  bool first_key_ = true;
  bool visit_changed_ = false;
  bool insert_before_ = true;
};

}  // namespace ui
