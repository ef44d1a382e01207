#include "ui/scrolling_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/ui_fixture.h"
#include "ui/program_colors.h"
#include "ui/window.h"

namespace {

class ScrollingViewTest : public kestrel_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // 15 rows shown of a content area of 28 lines, as the station editor has.
    ui::Window::Create(window, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow, ui::ProgramColors);
    window->AddScrollBar();
    window->Draw();
  }
  std::unique_ptr<ui::Window> window;
};

TEST_F(ScrollingViewTest, ScrollsTheLeastThatBringsALineIntoView) {
  ui::ScrollingView view(*window, 28, 64);
  struct Step {
    int line;
    bool moves;
    int top;
  } const steps[] = {{1, false, 1},   {15, false, 1}, {16, true, 2}, {28, true, 14},
                     {14, false, 14}, {13, true, 13}, {1, true, 1}};
  for (const Step& s : steps) {
    EXPECT_EQ(view.ScrollToShow(s.line), s.moves) << "line " << s.line;
    EXPECT_EQ(view.TopLine(), s.top) << "line " << s.line;
    EXPECT_TRUE(view.LineShown(s.line));
  }
  EXPECT_TRUE(view.ScrollTo(99));
  EXPECT_EQ(view.TopLine(), 14);  // clamped: line 28 on the last row
  EXPECT_TRUE(view.ScrollTo(0));
  EXPECT_EQ(view.TopLine(), 1);
}

TEST_F(ScrollingViewTest, WritesOnlyLinesInViewAtTheirRows) {
  ui::ScrollingView view(*window, 28, 64);
  view.ScrollTo(4);
  view.Write(3, 1, "hidden", 0x1F);
  view.Write(4, 2, "00", 0x1F);       // first row of the interior
  view.Write(18, 2, "14", 0x1F);      // last row
  view.Write(19, 2, "15", 0x1F);      // below the view
  view.Write(5, 62, "abcdef", 0x1F);  // clipped at content column 64
  EXPECT_EQ(kestrel_test::ScreenText(7, 7, 10), " 00 ");
  EXPECT_EQ(kestrel_test::ScreenText(21, 7, 10), " 14 ");
  EXPECT_EQ(kestrel_test::ScreenText(8, 68, 72), "abc  ");
  for (int row = 7; row <= 21; ++row) {
    EXPECT_NE(kestrel_test::ScreenText(row, 7, 12), "hidden") << "row " << row;
    EXPECT_NE(kestrel_test::ScreenText(row, 8, 9), "15") << "row " << row;
  }
  int line = 0, column = 0;
  EXPECT_TRUE(view.ContentPositionOf(21, 9, line, column));
  EXPECT_EQ(line, 18);
  EXPECT_EQ(column, 3);
}

TEST_F(ScrollingViewTest, TheScrollBarFollowsTheView) {
  ui::ScrollingView view(*window, 28, 64);
  view.ScrollTo(14);  // the last top line: 28 - 15 + 1
  view.UpdateScrollBar();
  // Arrows on rows 7 and 21, the track on rows 8 to 20: the slider at its end.
  EXPECT_EQ(platform::Video().at(20, 73).ch, 0xB2);
  view.ScrollTo(1);
  view.UpdateScrollBar();
  EXPECT_EQ(platform::Video().at(8, 73).ch, 0xB2);
  EXPECT_EQ(platform::Video().at(20, 73).ch, 0xB0);
}

}  // namespace
