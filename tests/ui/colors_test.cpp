/*
 * Checks the program's colour table as data, without drawing: each role's attribute pair must be
 * readable, must suit its display, and must differ from what it is shown beside. The helpers split
 * an attribute byte into letters and background, and the tests walk lists of roles or the whole
 * table. The last test goes through PickAttr and the table's Attr, which choose between the two
 * bytes of a pair by the current display.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/ui/ui_fixture.h"
#include "ui/program_colors.h"

namespace {

using kestrel_test::UiTest;

using ui::ColorRole;
using ui::ProgramColors;

// The roles the program draws with (the reserved pairs are never shown).
constexpr ColorRole kShownRoles[] = {
    ui::kTextColor,
    ui::kEmphasisColor,
    ui::kFrameColor,
    ui::kHeaderColor,
    ui::kShadowColor,
    ui::kAlertColor,
    ui::kProtectedPromptColor,
    ui::kFieldColor,
    ui::kPromptColor,
    ui::kSelectedFieldColor,
    ui::kProtectedFieldColor,
    ui::kScrollTrackColor,
    ui::kSliderColor,
    ui::kSelectedPromptColor,
    ui::kSelectedHotKeyColor,
    ui::kMarkedItemColor,
    ui::kPickHotKeyColor,
    ui::kSelectedMarkedItemColor,
    ui::kHighlightColor,
    ui::kProtectedItemColor,
    ui::kHotKeyColor,
    ui::kMouseCursorColor,
};

// The low four bits are the letters' colour, intensity bit included: 0x4F gives 15.
int Foreground(std::uint8_t attr) {
  return attr & 0x0F;
}
int Background(std::uint8_t attr) {
  // Three bits only, since bit 7 is the blink bit and not part of the colour: 0x4F gives 4, and so
  // does 0xCF.
  return (attr >> 4) & 0x07;
}

// What a monochrome adapter can show: invisible, underlined, normal, bright
// underlined, bright and reverse text, each also blinking.
bool IsMonochromeAttribute(std::uint8_t attr) {
  // Blink is masked off first, so 0x87 is judged as 0x07.
  switch (attr & 0x7F) {
    case 0x00:
    case 0x01:
    case 0x07:
    case 0x09:
    case 0x0F:
    case 0x70:
      return true;
    default:
      return false;
  }
}

TEST(ProgramColors, EveryShownTextIsReadableOnItsBackground) {
  for (const ColorRole role : kShownRoles) {
    const ui::ColorPair pair = ProgramColors[role];
    // Letters run from 0 to 15 and backgrounds from 0 to 7, so a bright letter passes on the plain
    // shade of its own colour: the shadow's 0x08 is 8 on 0.
    EXPECT_NE(Foreground(pair.colour), Background(pair.colour))
        << "role " << role << ": the letters take the colour of their background";
    // The mask drops blink and intensity, so 0x08 and 0x88 count as invisible just as 0x00 does.
    EXPECT_NE(pair.mono & 0x77, 0x00) << "role " << role << ": invisible in monochrome";
    EXPECT_NE(pair.mono & 0x77, 0x77) << "role " << role << ": invisible in monochrome";
  }
}

TEST(ProgramColors, MonochromeUsesOnlyWhatTheMonochromeAdapterShows) {
  // This goes over the whole table, reserved pairs included, so a new pair needs a valid
  // monochrome byte even before a role shows it.
  for (int pair = 0; pair < ui::kColorSetPairs; ++pair) {
    EXPECT_TRUE(IsMonochromeAttribute(ProgramColors.pairs[pair].mono))
        << "pair " << pair << ": " << int{ProgramColors.pairs[pair].mono};
  }
}

// What stands next to something else and must look different from it: on
// both displays, or only on a colour display (a monochrome adapter has too
// few attributes, and there the cursor never stopping on it tells it).
TEST(ProgramColors, WhatStandsOutFromWhatIsAroundIt) {
  struct Case {
    const char* what;
    ColorRole one;
    ColorRole other;
    bool on_monochrome_too;
  };
  const Case cases[] = {
      {"the highlighted menu or list item", ui::kHighlightColor, ui::kTextColor, true},
      {"the field holding the cursor", ui::kSelectedFieldColor, ui::kFieldColor, true},
      {"the field holding the cursor, beside a protected one", ui::kSelectedFieldColor,
       ui::kProtectedFieldColor, true},
      {"the prompt of the field holding the cursor", ui::kSelectedPromptColor, ui::kPromptColor,
       true},
      {"the header in the frame", ui::kHeaderColor, ui::kFrameColor, true},
      {"the mouse cursor on window text", ui::kMouseCursorColor, ui::kTextColor, true},
      {"an alert among window text", ui::kAlertColor, ui::kTextColor, true},
      {"a protected prompt and an editable one", ui::kProtectedPromptColor, ui::kPromptColor,
       false},
      {"a protected menu item and an active one", ui::kProtectedItemColor, ui::kTextColor, false},
      {"a menu item's hot-key letter and the item", ui::kHotKeyColor, ui::kTextColor, false},
      {"a pick-list hot-key letter and the item", ui::kPickHotKeyColor, ui::kTextColor, false},
      {"the hot-key letter of the highlighted item and the item", ui::kSelectedHotKeyColor,
       ui::kHighlightColor, false},
  };
  // The colour bytes must differ in every case. Whole bytes are compared, so a change of letters
  // alone is enough, as with a hot-key letter on its item's background.
  for (const Case& c : cases) {
    EXPECT_NE(ProgramColors[c.one].colour, ProgramColors[c.other].colour) << c.what;
    if (c.on_monochrome_too) {
      EXPECT_NE(ProgramColors[c.one].mono, ProgramColors[c.other].mono) << c.what;
    }
  }
}

// The letter is drawn inside its item, so another background would break the item's bar with a
// patch of its own. Only the colour bytes are held to this.
TEST(ProgramColors, AHotKeyLetterSharesTheBackgroundOfItsItem) {
  const std::pair<ColorRole, ColorRole> letters_and_items[] = {
      {ui::kHotKeyColor, ui::kTextColor},
      {ui::kPickHotKeyColor, ui::kTextColor},
      {ui::kSelectedHotKeyColor, ui::kHighlightColor},
  };
  for (const auto& [letter, item] : letters_and_items) {
    EXPECT_EQ(Background(ProgramColors[letter].colour), Background(ProgramColors[item].colour))
        << "role " << letter;
  }
}

// No screen test shows the mouse cursor's attribute: red with white letters,
// reverse on a monochrome display.
TEST(ProgramColors, TheMouseCursorIsWhiteOnRedOrReverse) {
  EXPECT_EQ(ProgramColors[ui::kMouseCursorColor], (ui::ColorPair{0x4F, 0x70}));
}

TEST(FrameChars, BarFrameIsTheDefaultAndDoubleFrameHasDoubleLines) {
  // The two frames share 0xCD for the horizontal lines; the corners and the vertical lines are
  // what differ.
  EXPECT_EQ(ui::BarFrame, (ui::FrameChars{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3}));
  EXPECT_EQ(ui::BarFrame, ui::kDefaultFrame);
  EXPECT_EQ(ui::DoubleFrame, (ui::FrameChars{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA}));
}

// The same pair is asked for before and after the switch, so the choice has to be made at each
// call: an attribute kept from before UseMonochrome would still be the colour one.
TEST_F(UiTest, PickAttrTakesTheMonochromeAttributeOnlyOnAMonochromeDisplay) {
  EXPECT_EQ(ui::PickAttr({0x4F, 0x70}), 0x4F);
  EXPECT_EQ(ui::ProgramColors.Attr(ui::kShadowColor), 0x08);
  UseMonochrome();
  EXPECT_EQ(ui::PickAttr({0x4F, 0x70}), 0x70);
  EXPECT_EQ(ui::ProgramColors.Attr(ui::kShadowColor), 0x0F);
}

}  // namespace
