/*
 * Checks entry fields and the editor that works on their text, without drawing a screen. A field
 * is tied to a variable, or to a getter and a setter for dates; ValueText turns the value into
 * text as wide as the picture, and Store goes the other way. Store returns an empty message when
 * it accepts the text, and otherwise a message while the value stays as it was. FieldEditor holds
 * a text buffer and a cursor, and asks nothing about the value being valid.
 */
#include "ui/entry_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/field_editor.h"

namespace {

using ui::DateValue;
using ui::EntryField;

// The picture fixes both width and decimals: "######.##" gives nine characters, and "####" rounds
// 12.6 to "  13". 123456.0 needs more than the five places of "###.#", so the field fills with
// asterisks instead of showing cut digits. EmptyReal shows as blanks, which sets it apart from
// 0.0.
TEST(EntryFieldTest, RealsShowRightAlignedWithThePicturesDecimals) {
  const struct {
    const char* picture;
    double value;
    const char* shown;
  } cases[] = {
      {"######.##", 0.0, "     0.00"},      {"######.##", 9580.0, "  9580.00"},
      {"######.##", 456000.0, "456000.00"}, {"######.##", ui::EmptyReal, "         "},
      {"######.##", 7120.005, "  7120.01"}, {"####", 12.6, "  13"},
      {"###.#", 123456.0, "*****"},          {"######.##", -0.0, "     0.00"},
  };
  for (const auto& c : cases) {
    // The field is bound to a variable it can write to, so the const case value is copied first.
    double value = c.value;
    EXPECT_EQ(ui::MakeRealField(c.picture, 0, 1e9, value).ValueText(), c.shown) << c.value;
  }
}

TEST(EntryFieldTest, RealTextsAreValidatedBeforeTheyAreStored) {
  const struct {
    const char* text;
    std::string_view message;
    double stored;
  } cases[] = {
      {"456000.00", "", 456000.0},
      {"  7120   ", "", 7120.0},
      {"0", "", 0.0},
      {".5", "", 0.5},
      {"456000.01", ui::kNotInRangeMessage, -7.0},
      {"-1", ui::kNotInRangeMessage, -7.0},
      {"", "", ui::EmptyReal},           // an emptied field is accepted as empty
      {"         ", "", ui::EmptyReal},
      {"-0", "", 0.0},
      {"-0.00", "", 0.0},
      {"12 3", ui::kInvalidNumberMessage, -7.0},
      {"1-2", ui::kInvalidNumberMessage, -7.0},
      {"-", ui::kInvalidNumberMessage, -7.0},
      {"1.2.3", ui::kInvalidNumberMessage, -7.0},
  };
  for (const auto& c : cases) {
    // -7.0 is outside the range and is not the result of any accepted text here, so finding it
    // afterwards shows that a refused text stored nothing.
    double value = -7.0;
    const EntryField field = ui::MakeRealField("######.##", 0.0, 456000.0, value);
    EXPECT_EQ(field.Store(c.text), c.message) << c.text;
    EXPECT_EQ(value, c.stored) << c.text;
    // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; the sign bit can.
    if (c.stored == 0.0) {
      EXPECT_FALSE(std::signbit(value)) << c.text << ": no negative zero";
    }
  }
}

// 200 would fit in the byte but is above the field's limit of 199. The twenty-digit text must be
// reported as out of range too, not wrap round to a small number. Blanks are an error here,
// whereas a real field takes them as empty.
TEST(EntryFieldTest, BytesShowRightAlignedAndStoreOnlyTheirRange) {
  std::uint8_t value = 5;
  const EntryField field = ui::MakeByteField("999", 0, 199, value);
  EXPECT_EQ(field.ValueText(), "  5");
  EXPECT_EQ(field.Store("199"), "");
  EXPECT_EQ(value, 199);
  EXPECT_EQ(field.ValueText(), "199");
  EXPECT_EQ(field.Store("200"), ui::kNotInRangeMessage);
  EXPECT_EQ(field.Store("99999999999999999999"), ui::kNotInRangeMessage);
  EXPECT_EQ(field.Store("   "), ui::kInvalidNumberMessage);
  EXPECT_EQ(value, 199);
  EXPECT_EQ(field.Store(" 7 "), "");
  EXPECT_EQ(value, 7);
}

TEST(EntryFieldTest, PictureCharactersTakeTheirClasses) {
  std::string text;
  double real = 0;
  std::uint8_t byte = 0;
  bool flag = false;
  const struct {
    EntryField field;
    const char* taken;
    const char* refused;
  } cases[] = {
      {ui::MakeByteField("999", 0, 255, byte), "0123456789", " -.aZ+"},
      {ui::MakeRealField("######.##", 0, 1, real), "0123456789 -.", "aZ+,e"},
      {ui::MakeTextField("xxx", text), "aZ 0-~!", ""},
      {ui::MakeYesNoField(flag), "YyNn", "xX1 "},
  };
  for (const auto& c : cases) {
    // Both strings are walked up to their terminator, so the empty refused string of the "x"
    // picture makes no check.
    for (const char* ch = c.taken; *ch; ++ch) {
      EXPECT_TRUE(c.field.Accepts(0, static_cast<std::uint8_t>(*ch))) << c.field.Picture() << *ch;
    }
    for (const char* ch = c.refused; *ch; ++ch) {
      EXPECT_FALSE(c.field.Accepts(0, static_cast<std::uint8_t>(*ch))) << c.field.Picture() << *ch;
    }
  }
}

// The picture has 17 places, so the 24-character name is shown cut to "Radio Exterior de". Storing
// drops trailing blanks but keeps leading ones, and showing pads the text to 17 again.
TEST(EntryFieldTest, TextsArePaddedAndStoredWithoutTrailingBlanks) {
  std::string name = "Radio Exterior de Espana";
  const EntryField field = ui::MakeTextField("xxxxxxxxxxxxxxxxx", name);
  EXPECT_EQ(field.ValueText(), "Radio Exterior de");
  EXPECT_EQ(field.Store("  BBC            "), "");
  EXPECT_EQ(name, "  BBC");
  EXPECT_EQ(field.ValueText(), "  BBC            ");
}

TEST(EntryFieldTest, DatesFollowTheirPicture) {
  DateValue date{1996, 3, 7};
  // Each field reads and writes the same local date, so a Store through one is seen in date at
  // once.
  auto field_of = [&date](const char* picture) {
    return ui::MakeDateField(
        picture, [&date] { return date; }, [&date](DateValue d) { date = d; });
  };
  EXPECT_EQ(field_of("mm/dd/yy").ValueText(), "03/07/96");
  EXPECT_EQ(field_of("MM/DD/YY").ValueText(), " 3/ 7/96");
  EXPECT_EQ(field_of("dd.mm.yyyy").ValueText(), "07.03.1996");
  const EntryField field = field_of("mm/dd/yy");
  // 1996 is a leap year and 1997 is not, so the 29th of February is accepted for the first and
  // refused for the second.
  EXPECT_EQ(field.Store("02/29/96"), "");
  EXPECT_EQ(date, (DateValue{1996, 2, 29}));
  EXPECT_EQ(field.Store("02/29/97"), ui::kInvalidDateMessage);
  EXPECT_EQ(field.Store("13/01/97"), ui::kInvalidDateMessage);
  EXPECT_EQ(field.Store("1 /  /97"), ui::kInvalidDateMessage);
  EXPECT_EQ(date, (DateValue{1996, 2, 29}));
  // A text with nothing but the literals is an empty date, not an invalid one; a partly filled one
  // is refused above.
  EXPECT_EQ(field.Store("  /  /  "), "");
  EXPECT_EQ(date, DateValue{});
  EXPECT_EQ(field.ValueText(), "  /  /  ");
  EXPECT_FALSE(field.Editable(2));
  EXPECT_TRUE(field.HasLiterals());
}

TEST(FieldEditorTest, EditingKeysWorkOnTheBuffer) {
  std::string text;
  const EntryField field = ui::MakeTextField("xxxxxx", text);
  ui::FieldEditor editor;
  bool filled = false;
  editor.Begin(field, "abc   ");
  editor.End();
  EXPECT_EQ(editor.Cursor(), 3);
  editor.Type('d', false, filled);
  EXPECT_EQ(editor.Text(), "abcd  ");
  editor.Home();
  editor.Type('X', true, filled);
  EXPECT_EQ(editor.Text(), "Xabcd ");
  editor.Type('Y', true, filled);
  EXPECT_EQ(editor.Text(), "XYabcd");
  // The last place holds "d", so inserting is refused; overtyping would still have room.
  EXPECT_FALSE(editor.Type('Z', true, filled)) << "nothing may fall off the end";
  editor.Backspace();
  EXPECT_EQ(editor.Text(), "Xabcd ");
  EXPECT_EQ(editor.Cursor(), 1);
  editor.DeleteAtCursor();
  EXPECT_EQ(editor.Text(), "Xbcd  ");
  editor.Right();
  editor.DeleteToEnd();
  EXPECT_EQ(editor.Text(), "Xb    ");
  // Position 5 is the last of six. Typing there sets filled and leaves the cursor at 6, past the
  // text, where the next character is refused.
  editor.MoveTo(5);
  EXPECT_TRUE(editor.Type('!', false, filled));
  EXPECT_TRUE(filled);
  EXPECT_EQ(editor.Cursor(), 6);
  EXPECT_FALSE(editor.Type('?', false, filled));
}

TEST(FieldEditorTest, LiteralsOfADateAreSkippedAndKept) {
  DateValue date;
  const EntryField field = ui::MakeDateField(
      "mm/dd/yy", [&date] { return date; }, [&date](DateValue d) { date = d; });
  ui::FieldEditor editor;
  editor.Begin(field, field.ValueText());
  bool filled = false;
  for (char ch : std::string("120596")) editor.Type(static_cast<std::uint8_t>(ch), true, filled);
  EXPECT_EQ(editor.Text(), "12/05/96");
  EXPECT_TRUE(filled);
  // The backspaces take 6, 9 and then 5: the third steps over the slash at position 5 and leaves
  // the cursor at 4.
  editor.Backspace();
  editor.Backspace();
  editor.Backspace();
  EXPECT_EQ(editor.Text(), "12/0 /  ");
  EXPECT_EQ(editor.Cursor(), 4);
}

}  // namespace
