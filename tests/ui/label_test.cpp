/*
 * Checks how a label with an ampersand is split into shown text and hot key, and how it is drawn
 * in two colours.
 */
#include "ui/label.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/ui_fixture.h"
#include "ui/program_colors.h"
#include "ui/window.h"

namespace {

// hot_index counts in the shown text, and -1 means no hot key. In "&a&b" the first mark wins and
// both ampersands go.
TEST(Label, TheCharacterAfterTheAmpersandIsTheHotKey) {
  struct Case {
    const char* label;
    const char* shown;
    int hot_index;
    char hot_key;
  } const cases[] = {
      {"O&K", "OK", 1, 'K'},   {"Cance&l", "Cancel", 5, 'L'},    {"&Mode", "Mode", 0, 'M'},
      {"None", "None", -1, 0}, {"Trailing&", "Trailing", -1, 0}, {"&a&b", "ab", 0, 'A'},
  };
  for (const Case& c : cases) {
    const ui::ParsedLabel parsed = ui::ParseLabel(c.label);
    EXPECT_EQ(parsed.text, c.shown) << c.label;
    EXPECT_EQ(parsed.hot_index, c.hot_index) << c.label;
    EXPECT_EQ(ui::LabelHotKey(c.label), c.hot_key) << c.label;
  }
  EXPECT_TRUE(ui::IsHotKey('K', 'k'));
  EXPECT_TRUE(ui::IsHotKey('k', 'K'));
  EXPECT_FALSE(ui::IsHotKey('K', 'j'));
  // 0 stands for "no hot key", so it must not match even itself.
  EXPECT_FALSE(ui::IsHotKey(0, 0));
}

using kestrel_test::UiTest;

TEST_F(UiTest, DrawLabelShowsTheHotKeyInItsColourWithoutTheAmpersand) {
  std::unique_ptr<ui::Window> window;
  ui::Window::Create(window, ui::Rect{10, 5, 30, 6}, ui::kFramedClearedWindow, ui::ProgramColors);
  window->Draw();
  ui::DrawLabel(*window, 2, 3, "Cance&l", 0x1F, 0x1E);
  EXPECT_EQ(kestrel_test::ScreenText(6, 12, 18), "Cancel ");
  const kestrel_test::AttrLegend legend{{'t', 0x1F}, {'h', 0x1E}};
  // The hot "l" has index 5, so it is at screen column 12 + 5 = 17.
  EXPECT_EQ(kestrel_test::ScreenAttrs(6, legend, 12, 18), "tttttht");
}

}  // namespace
