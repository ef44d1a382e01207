// The text of one field while the cursor is in it: a buffer exactly as wide
// as the field's picture and the editing position. Typing is checked against
// the picture; the cursor stops only on positions that take characters.
#pragma once

#include <cstdint>
#include <string>

#include "ui/entry_field.h"

namespace ui {

class FieldEditor {
 public:
  // Starts editing `field` with `text` (as wide as the picture), the cursor
  // on the first position that takes characters.
  void Begin(const EntryField& field, std::string text);

  const std::string& Text() const { return text_; }
  // The editing position: where the next character goes in. After the last
  // position of a full field it is the field's width.
  int Cursor() const { return cursor_; }
  // The cell of the field the text cursor stands on: the editing position,
  // but the field's last cell while the position is after it, so the cursor
  // never leaves the field.
  int CursorCell() const;

  // Types `ch` at the cursor, inserting or overtyping, and moves on; false
  // when the picture refuses it there (or, inserting, there is no room: a
  // text needs a blank at its end, a number, right-aligned, one in front of
  // the cursor). `filled` tells whether it went into the field's last
  // editable position.
  bool Type(std::uint8_t ch, bool insert, bool& filled);
  // Blanks the whole field and types `ch` at its start; nothing changes
  // when the picture refuses the character there.
  bool TypeOverAll(std::uint8_t ch, bool& filled);

  void Backspace();  // deletes left of the cursor
  void DeleteAtCursor();
  void DeleteToEnd();
  void Clear();                    // blanks the field, cursor to its start
  void SetText(std::string text);  // cursor to its start

  void Left();
  void Right();
  void Home();
  void End();  // after the last typed character that is not blank
  // Words are runs of typed characters, parted by blanks and by the
  // picture's literals (a date's slashes), which hold no typed character.
  void WordLeft();
  void WordRight();
  // Puts the cursor on `index` or the nearest editable position after it.
  void MoveTo(int index);

 private:
  int FirstEditable() const;
  int NextEditable(int from) const;      // -1 when none
  int PreviousEditable(int from) const;  // -1 when none
  // Whether position `index` takes characters and holds one that is not blank.
  bool HoldsCharacter(int index) const;
  // Inserting into a number whose last position is taken: room from the
  // blanks in front of it.
  bool InsertInFront(std::uint8_t ch, bool& filled);
  // Closes the gap at `index`: the characters after it move one place left
  // (a picture with literals only blanks the position).
  void RemoveAt(int index);

  const EntryField* field_ = nullptr;
  std::string text_;
  int cursor_ = 0;
};

}  // namespace ui
