#include <gtest/gtest.h>

#include <array>

#include "ui/program_colors.h"
#include "ui_fixture.h"

namespace {

using ui_test::UiTest;

TEST(ProgramColors, AreTheSixtyTwoBytesInOrder) {
  constexpr std::array<std::uint8_t, 62> kBytes{
      0x1F, 0x0F, 0x1E, 0x0F, 0x13, 0x07, 0x30, 0x70, 0x08, 0x0F, 0x4F, 0x70, 0x17,
      0x07, 0x17, 0x07, 0x17, 0x07, 0x1E, 0x07, 0x30, 0x0F, 0x17, 0x07, 0x13, 0x07,
      0x13, 0x0F, 0x30, 0x70, 0x3E, 0x0F, 0x3F, 0x70, 0x1E, 0x0F, 0x31, 0x0F, 0x1E,
      0x0F, 0x3F, 0x70, 0x17, 0x07, 0x1E, 0x0F, 0x1F, 0x0F, 0x3F, 0x70, 0x1F, 0x0F,
      0x1F, 0x0F, 0x1B, 0x70, 0x1E, 0x09, 0x3F, 0x70, 0x4F, 0x70};
  for (int pair = 0; pair < ui::kColorSetPairs; ++pair) {
    EXPECT_EQ(ui::ProgramColors.pairs[pair].colour, kBytes[2 * pair]) << "pair " << pair;
    EXPECT_EQ(ui::ProgramColors.pairs[pair].mono, kBytes[2 * pair + 1]) << "pair " << pair;
  }
}

TEST(ProgramColors, RolesNameTheirPairs) {
  struct Case {
    ui::ColorRole role;
    ui::ColorPair pair;
  };
  const Case cases[] = {
      {ui::kTextColor, {0x1F, 0x0F}},
      {ui::kFrameColor, {0x13, 0x07}},
      {ui::kHeaderColor, {0x30, 0x70}},
      {ui::kShadowColor, {0x08, 0x0F}},
      {ui::kProtectedPromptColor, {0x17, 0x07}},
      {ui::kPromptColor, {0x1E, 0x07}},
      {ui::kSelectedFieldColor, {0x30, 0x0F}},
      {ui::kProtectedFieldColor, {0x17, 0x07}},
      {ui::kScrollTrackColor, {0x13, 0x07}},
      {ui::kSliderColor, {0x13, 0x0F}},
      {ui::kSelectedPromptColor, {0x30, 0x70}},
      {ui::kHighlightColor, {0x3F, 0x70}},
      {ui::kProtectedItemColor, {0x17, 0x07}},
      {ui::kHotKeyColor, {0x1E, 0x0F}},
      {ui::kMouseCursorColor, {0x4F, 0x70}},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::ProgramColors[c.role], c.pair) << "role " << c.role;
}

TEST(FrameChars, BarFrameIsTheDefaultAndDoubleFrameHasDoubleLines) {
  EXPECT_EQ(ui::BarFrame, (ui::FrameChars{0xD5, 0xD4, 0xB8, 0xBE, 0xCD, 0xCD, 0xB3, 0xB3}));
  EXPECT_EQ(ui::BarFrame, ui::kDefaultFrame);
  EXPECT_EQ(ui::DoubleFrame, (ui::FrameChars{0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA}));
}

TEST_F(UiTest, PickAttrTakesTheMonochromeAttributeOnlyOnAMonochromeDisplay) {
  EXPECT_EQ(ui::PickAttr({0x4F, 0x70}), 0x4F);
  EXPECT_EQ(ui::ProgramColors.Attr(ui::kShadowColor), 0x08);
  UseMonochrome();
  EXPECT_EQ(ui::PickAttr({0x4F, 0x70}), 0x70);
  EXPECT_EQ(ui::ProgramColors.Attr(ui::kShadowColor), 0x0F);
}

}  // namespace
