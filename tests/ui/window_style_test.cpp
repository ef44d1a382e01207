/*
 * Creates a framed window, applies a ui::WindowStyle to it and checks the result, through the
 * window's getters or on the drawn screen. ApplyWindowStyle sets up the window without drawing it,
 * so the test that reads the screen calls Draw afterwards. The last test covers the texts that the
 * window had before the style came.
 */
#include "ui/window_style.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"

namespace {

using kestrel_test::ScreenAttrs;
using kestrel_test::ScreenText;
using kestrel_test::UiTest;

// Interior columns 5 to 10, rows 3 to 6; the frame takes columns 4 and 11,
// rows 2 and 7.
constexpr ui::Rect kInterior{5, 3, 10, 6};

class WindowStyleTest : public UiTest {
 protected:
  std::unique_ptr<ui::Window> MakeWindow() {
    std::unique_ptr<ui::Window> window;
    EXPECT_EQ(ui::Window::Create(window, kInterior, ui::kFramedClearedWindow, ui::ProgramColors),
              ui::kStatusOk);
    return window;
  }
};

TEST_F(WindowStyleTest, EachPartOfTheStyleReachesTheWindow) {
  // Fields left out keep the defaults of WindowStyle. The checks compare with the style itself, so
  // the empty first case tests those defaults too.
  const struct {
    const char* name;
    ui::WindowStyle style;
  } cases[] = {
      {"nothing but the defaults", {}},
      {"double lines, shadow, header, footer and scroll bar",
       {.frame = ui::DoubleFrame,
        .shadow = true,
        .header = "Head",
        .footer = "Foot",
        .scroll_bar = true}},
      {"a footer alone", {.footer = "Esc"}},
      {"a header and a shadow", {.shadow = true, .header = " Control Settings "}},
  };
  for (const auto& c : cases) {
    // A new window for each case, because an empty header or footer in a style would let an
    // earlier text stand.
    auto window = MakeWindow();
    ApplyWindowStyle(*window, c.style);
    EXPECT_EQ(window->Frame(), c.style.frame) << c.name;
    EXPECT_EQ(window->HasShadow(), c.style.shadow) << c.name;
    EXPECT_EQ(window->Header(ui::HeaderPlace::kTopCentre), c.style.header) << c.name;
    EXPECT_EQ(window->Header(ui::HeaderPlace::kBottomCentre), c.style.footer) << c.name;
    EXPECT_EQ(window->HasScrollBar(), c.style.scroll_bar) << c.name;
  }
}

// Six columns lie between the corners, so a text of two letters has two frame characters on either
// side. The header shows 0x4E, the colour half of its own pair; the footer has no colours in the
// style and takes 0x30 from ProgramColors.
TEST_F(WindowStyleTest, AHeaderTakesItsOwnColoursAndTheFooterTheSetsHeaderColours) {
  auto window = MakeWindow();
  ApplyWindowStyle(*window, {.header = "Hi",
                             .header_colors = ui::ColorPair{0x4E, 0x70},
                             .footer = "Lo",
                             .scroll_bar = true});
  window->Draw();
  const kestrel_test::AttrLegend legend{{'F', 0x13}, {'o', 0x4E}, {'h', 0x30}};
  EXPECT_EQ(ScreenText(2, 4, 11), "{==Hi==}");
  EXPECT_EQ(ScreenAttrs(2, legend, 4, 11), "FFFooFFF");
  EXPECT_EQ(ScreenText(7, 4, 11), "[==Lo==]");
  EXPECT_EQ(ScreenAttrs(7, legend, 4, 11), "FFFhhFFF");
  // The scroll bar's arrows on the right frame edge.
  EXPECT_EQ(platform::Video().at(3, 11).ch, 0x18);
  // The arrows take the first and last interior rows, 3 and 6, not the corners.
  EXPECT_EQ(platform::Video().at(6, 11).ch, 0x19);
}

// An empty text in a style means no change, not removal. The shadow and the scroll bar show that
// the rest of the same style was still applied.
TEST_F(WindowStyleTest, AHeaderOrFooterTheStyleLeavesEmptyStaysAsTheWindowHasIt) {
  auto window = MakeWindow();
  window->SetHeader(ui::HeaderPlace::kTopCentre, " /stations/*.STM ");
  window->SetHeader(ui::HeaderPlace::kBottomCentre, "kept");
  ApplyWindowStyle(*window, {.shadow = true, .scroll_bar = true});
  EXPECT_EQ(window->Header(ui::HeaderPlace::kTopCentre), " /stations/*.STM ");
  EXPECT_EQ(window->Header(ui::HeaderPlace::kBottomCentre), "kept");
  EXPECT_TRUE(window->HasShadow());
  EXPECT_TRUE(window->HasScrollBar());
}

}  // namespace
