#include "ui/field_editor.h"

#include <algorithm>
#include <utility>

namespace ui {

void FieldEditor::Begin(const EntryField& field, std::string text) {
  field_ = &field;
  SetText(std::move(text));
}

void FieldEditor::SetText(std::string text) {
  text.resize(static_cast<std::size_t>(field_->Width()), ' ');
  text_ = std::move(text);
  Home();
}

int FieldEditor::CursorCell() const {
  return std::max(0, std::min(cursor_, field_->Width() - 1));
}

int FieldEditor::FirstEditable() const {
  return NextEditable(-1);
}

int FieldEditor::NextEditable(int from) const {
  for (int i = from + 1; i < field_->Width(); ++i) {
    if (field_->Editable(i)) return i;
  }
  return -1;
}

int FieldEditor::PreviousEditable(int from) const {
  for (int i = from - 1; i >= 0; --i) {
    if (field_->Editable(i)) return i;
  }
  return -1;
}

bool FieldEditor::Type(std::uint8_t ch, bool insert, bool& filled) {
  filled = false;
  // Insert mode shifts the rest of the field right, except in a field with
  // literals (a date's "/"), where a typed character always overtypes.
  const bool shifts = insert && !field_->HasLiterals();
  if (shifts && text_.back() != ' ') {
    // Nothing may fall off the end; a number takes room in front instead.
    return field_->IsNumber() && InsertInFront(ch, filled);
  }
  if (cursor_ >= field_->Width() || !field_->Accepts(cursor_, ch)) return false;
  const std::size_t at = static_cast<std::size_t>(cursor_);
  if (shifts) {
    text_.pop_back();
    text_.insert(at, 1, static_cast<char>(ch));
  } else {
    text_[at] = static_cast<char>(ch);
  }
  const int next = NextEditable(cursor_);
  filled = next < 0;
  cursor_ = filled ? field_->Width() : next;
  return true;
}

// A number stands right-aligned, so the blanks in front of it are where an
// inserted character makes room: the characters before the insertion point
// move one place left into the nearest blank, and the typed one takes the
// place just before it. With the cursor on the blanks in front, the insertion
// point is the number's first character. The cursor stays after the typed
// character.
bool FieldEditor::InsertInFront(std::uint8_t ch, bool& filled) {
  const int width = field_->Width();
  int start = 0;  // the number's first character
  while (start < width && text_[static_cast<std::size_t>(start)] == ' ') ++start;
  const int point = std::max(cursor_, start);
  int room = point - 1;
  while (room >= 0 && text_[static_cast<std::size_t>(room)] != ' ') --room;
  if (room < 0 || !field_->Accepts(point - 1, ch)) return false;
  text_.erase(static_cast<std::size_t>(room), 1);
  text_.insert(static_cast<std::size_t>(point) - 1, 1, static_cast<char>(ch));
  cursor_ = point;
  filled = NextEditable(point - 1) < 0;
  return true;
}

bool FieldEditor::TypeOverAll(std::uint8_t ch, bool& filled) {
  filled = false;
  const int first = FirstEditable();
  if (first < 0 || !field_->Accepts(first, ch)) return false;
  Clear();
  return Type(ch, false, filled);
}

void FieldEditor::RemoveAt(int index) {
  if (field_->HasLiterals()) {
    text_[static_cast<std::size_t>(index)] = ' ';
    return;
  }
  text_.erase(static_cast<std::size_t>(index), 1);
  text_.push_back(' ');
}

void FieldEditor::Backspace() {
  const int previous = PreviousEditable(cursor_);
  if (previous < 0) return;
  RemoveAt(previous);
  cursor_ = previous;
}

void FieldEditor::DeleteAtCursor() {
  if (field_->Editable(cursor_)) RemoveAt(cursor_);
}

void FieldEditor::DeleteToEnd() {
  for (int i = cursor_; i < field_->Width(); ++i) {
    if (field_->Editable(i)) text_[static_cast<std::size_t>(i)] = ' ';
  }
}

void FieldEditor::Clear() {
  text_ = field_->BlankText();
  Home();
}

void FieldEditor::Left() {
  const int previous = PreviousEditable(cursor_);
  if (previous >= 0) cursor_ = previous;
}

void FieldEditor::Right() {
  if (cursor_ >= field_->Width()) return;
  const int next = NextEditable(cursor_);
  cursor_ = next >= 0 ? next : field_->Width();
}

void FieldEditor::Home() {
  const int first = FirstEditable();
  cursor_ = first >= 0 ? first : 0;
}

bool FieldEditor::HoldsCharacter(int index) const {
  return field_->Editable(index) && text_[static_cast<std::size_t>(index)] != ' ';
}

void FieldEditor::End() {
  int end = field_->Width();
  while (end > 0 && !HoldsCharacter(end - 1)) --end;
  MoveTo(end);
}

void FieldEditor::MoveTo(int index) {
  if (index >= field_->Width()) {
    cursor_ = field_->Width();
    return;
  }
  if (field_->Editable(index)) {
    cursor_ = index;
    return;
  }
  const int next = NextEditable(index);
  cursor_ = next >= 0 ? next : field_->Width();
}

void FieldEditor::WordLeft() {
  int i = cursor_;
  while (i > 0 && !HoldsCharacter(i - 1)) --i;
  while (i > 0 && HoldsCharacter(i - 1)) --i;
  MoveTo(i);
}

void FieldEditor::WordRight() {
  const int width = field_->Width();
  int i = cursor_;
  while (i < width && HoldsCharacter(i)) ++i;
  while (i < width && !HoldsCharacter(i)) ++i;
  MoveTo(i);
}

}  // namespace ui
