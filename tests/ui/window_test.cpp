/*
 * Checks ui::Window against the virtual screen: what Draw puts there, what Erase, destruction and
 * Reshape put back, how writes are clipped, and which places and failures Create refuses. The
 * tests share a small window whose shadow falls on known characters, and they compare whole-screen
 * snapshots taken before Draw and after the window is gone. Positions passed to a window count
 * from 1 inside its interior, while those passed to Video count from 1 on the screen. The last
 * tests cover the toolkit's window being written and its fill character, which are state outside
 * any one window.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"

namespace {

using kestrel_test::ScreenAttrs;
using kestrel_test::ScreenText;
using kestrel_test::UiTest;

// Interior columns 5 to 7, rows 3 to 4: the frame takes columns 4 and 8,
// rows 2 and 5; the shadow columns 9 and 10 of rows 3 to 6 and row 6 from
// column 6 to 10.
constexpr ui::Rect kSmall{5, 3, 7, 4};

// Gives null if creation failed; the failed expectation is then already recorded.
std::unique_ptr<ui::Window> MakeWindow(const ui::Rect& interior, std::uint16_t options) {
  std::unique_ptr<ui::Window> window;
  EXPECT_EQ(ui::Window::Create(window, interior, options, ui::ProgramColors), ui::kStatusOk);
  return window;
}

// Copies characters and attributes of the 25 by 80 screen row by row, so two snapshots are equal
// only if no cell differs in either.
std::vector<platform::Cell> Snapshot() {
  std::vector<platform::Cell> cells;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) cells.push_back(platform::Video().at(row, column));
  }
  return cells;
}

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    // The base goes first: it installs the virtual PC and fills the screen, which would wipe out
    // the characters written below.
    UiTest::SetUp();
    // Characters under the shadow, which must stay.
    platform::TheConsole().GotoRowColumn(6, 5);
    // The digits take columns 5 to 10 of row 6. The shadow begins at column 6, so the "1" stays
    // outside it and shows where it starts.
    platform::TheConsole().Write("123456");
    platform::TheConsole().GotoRowColumn(4, 9);
    platform::TheConsole().Write("ab");
  }

  // Returned undrawn, so that a test can first set the cursor, add a scroll bar or take a
  // snapshot.
  std::unique_ptr<ui::Window> SmallWindow() {
    auto window = MakeWindow(kSmall, ui::kFramedClearedWindow);
    window->SetShadow(true);
    window->SetHeader(ui::HeaderPlace::kTopCentre, "Hi");
    window->SetHeader(ui::HeaderPlace::kBottomLeft, "F");
    return window;
  }
};

// Reads rows 1 to 7 and columns 3 to 11, one cell more than window and shadow on all sides, so
// that drawing too far would show. "Hi" over three columns cannot be centred evenly, and the spare
// frame character goes to its right. The shadow changes attributes to 0x08 and leaves the
// characters.
TEST_F(WindowTest, DrawsFrameHeadersShadowAndClearedInterior) {
  auto window = SmallWindow();
  window->Draw();
  const kestrel_test::AttrLegend legend{
      {'.', 0x07}, {'F', 0x13}, {'T', 0x30}, {'f', 0x1F}, {'S', 0x08}};
  const char* const kText[] = {
      "#########",  // row 1
      "#{Hi=}###",  // row 2: the header centred between the corners
      "#|   |###",  // row 3
      "#|   |ab#",  // row 4: the shadow keeps "ab"
      "#[F==]###",  // row 5
      "##123456#",  // row 6: shadow from column 6 keeps the digits
      "#########",  // row 7
  };
  const char* const kAttrs[] = {
      ".........", ".FTTFF...", ".FfffFSS.", ".FfffFSS.", ".FTFFFSS.", "...SSSSS.", ".........",
  };
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(ScreenText(row, 3, 11), kText[row - 1]) << "row " << row;
    EXPECT_EQ(ScreenAttrs(row, legend, 3, 11), kAttrs[row - 1]) << "row " << row;
  }
}

// The frame has the same 0x07 as the background and cannot be told from it here, and interior and
// shadow share 0x0F: in row 3 the first three t are interior, the last two shadow.
TEST_F(WindowTest, MonochromeTakesTheMonoAttributes) {
  UseMonochrome();
  auto window = SmallWindow();
  window->Draw();
  const kestrel_test::AttrLegend legend{{'.', 0x07}, {'T', 0x70}, {'t', 0x0F}};
  // Frame 07, header 70, interior 0F, shadow 0F.
  EXPECT_EQ(ScreenAttrs(2, legend, 3, 11), "..TT.....");
  EXPECT_EQ(ScreenAttrs(3, legend, 3, 11), "..ttt.tt.");
  EXPECT_EQ(ScreenAttrs(6, legend, 3, 11), "...ttttt.");
}

TEST_F(WindowTest, EraseRestoresEveryCellTheTextWindowAndTheCursor) {
  const std::vector<platform::Cell> before = Snapshot();
  // A position and a hidden cursor that Draw changes, so that finding them again after Erase
  // proves they were saved.
  platform::Video().cursor_row = 20;
  platform::Video().cursor_column = 30;
  platform::Video().cursor_visible = false;
  auto window = SmallWindow();
  window->AddScrollBar();
  window->Draw();
  const platform::TextWindow& drawn = platform::TheConsole().Window();
  // Draw makes the interior the console's text window.
  EXPECT_EQ((ui::Rect{drawn.left, drawn.top, drawn.right, drawn.bottom}), kSmall);
  EXPECT_TRUE(platform::Video().cursor_visible);  // 0x10B shows the text cursor

  // Changes the interior after drawing; Erase must put back the cells saved from under the window,
  // not what was last in it.
  window->Write(1, 1, "xyz");
  window->Erase();
  EXPECT_TRUE(Snapshot() == before);
  const platform::TextWindow& after = platform::TheConsole().Window();
  EXPECT_EQ((ui::Rect{after.left, after.top, after.right, after.bottom}), ui::Rect{});
  EXPECT_EQ(platform::Video().cursor_row, 20);
  EXPECT_EQ(platform::Video().cursor_column, 30);
  EXPECT_FALSE(platform::Video().cursor_visible);
}

// Windows are erased in the reverse order of drawing. Erasing the inner one must bring back the
// outer window's bounds and its visible cursor, not the whole screen.
TEST_F(WindowTest, NestedWindowsGiveBackTheTextWindowCurrentBeforeThem) {
  auto outer = MakeWindow(ui::Rect{10, 5, 40, 15}, ui::kFramedClearedWindow);
  auto inner = MakeWindow(kSmall, ui::kFramedPickListWindow);
  outer->Draw();
  inner->Draw();
  EXPECT_FALSE(platform::Video().cursor_visible);  // pick-list windows hide the cursor
  inner->Erase();
  EXPECT_EQ(platform::TheConsole().Window().left, 10);
  EXPECT_EQ(platform::TheConsole().Window().bottom, 15);
  EXPECT_TRUE(platform::Video().cursor_visible);
}

TEST_F(WindowTest, DestroyingAShownWindowErasesIt) {
  const std::vector<platform::Cell> before = Snapshot();
  // The temporary pointer dies at the end of this statement, so the window is drawn and destroyed
  // without a call to Erase.
  SmallWindow()->Draw();
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(WindowTest, AWindowFromAnEarlierStartOfTheToolkitLeavesTheScreenAlone) {
  auto window = SmallWindow();
  window->Draw();
  // A new start makes the window's saved screen stale. Its destructor must not write those cells
  // over the 'n' filled in next.
  ui::InitToolkit();
  platform::Video().Fill(platform::Cell{'n', 0x07});
  const std::vector<platform::Cell> fresh = Snapshot();
  window.reset();
  EXPECT_TRUE(Snapshot() == fresh);
}

TEST_F(WindowTest, WritesAreClippedToTheInterior) {
  auto window = SmallWindow();
  window->Draw();
  window->WriteAt(1, 2, "abcd", 0x4E);
  window->WriteAt(2, 0, "xyz", 0x4E);
  window->WriteAt(0, 1, "top", 0x4E);
  window->WriteAt(3, 1, "low", 0x4E);
  EXPECT_EQ(ScreenText(2, 4, 8), "{Hi=}");
  EXPECT_EQ(ScreenText(3, 4, 8), "| ab|");
  EXPECT_EQ(ScreenText(4, 4, 8), "|yz |");
  EXPECT_EQ(ScreenText(5, 4, 8), "[F==]");
  EXPECT_EQ(platform::Video().at(3, 6).attr, 0x4E);
  EXPECT_EQ(platform::Video().at(3, 5).attr, 0x1F);
}

TEST_F(WindowTest, WriteCharsKeepsTheAttributes) {
  auto window = SmallWindow();
  window->Draw();
  window->SetAttrs(1, 1, 3, 0x4E);
  window->WriteChars(1, 1, "abc");
  EXPECT_EQ(ScreenText(3, 5, 7), "abc");
  EXPECT_EQ(platform::Video().at(3, 7).attr, 0x4E);
}

TEST_F(WindowTest, OtherFrameCharactersAndHeaderPlaces) {
  auto window = MakeWindow(ui::Rect{11, 11, 20, 12}, ui::kFramedClearedWindow);
  window->SetFrame(ui::DoubleFrame);
  window->SetHeader(ui::HeaderPlace::kTopLeft, "L");
  window->SetHeader(ui::HeaderPlace::kTopRight, "R", ui::ColorPair{0x4E, 0x70});
  // The bottom line has ten columns between its corners, so the text is cut to "Too long f".
  window->SetHeader(ui::HeaderPlace::kBottomCentre, "Too long for the line");
  window->SetHeader(ui::HeaderPlace::kBottomRight, "ignored");
  // Setting a place again replaces its text, and an empty one leaves nothing to draw there.
  window->SetHeader(ui::HeaderPlace::kBottomRight, "");
  window->Draw();
  platform::VideoMemory& video = platform::Video();
  EXPECT_EQ(video.at(10, 10).ch, 0xC9);
  EXPECT_EQ(video.at(13, 10).ch, 0xC8);
  EXPECT_EQ(video.at(10, 21).ch, 0xBB);
  EXPECT_EQ(video.at(13, 21).ch, 0xBC);
  EXPECT_EQ(video.at(11, 10).ch, 0xBA);
  EXPECT_EQ(ScreenText(10, 10, 21), "?L========R?");
  EXPECT_EQ(video.at(10, 11).attr, 0x30);
  EXPECT_EQ(video.at(10, 20).attr, 0x4E);
  EXPECT_EQ(ScreenText(13, 10, 21), "?Too long f?");
}

// The slider row is 4 + value * 3 / max, rounded down, over the four rows of the track: 5 of 10
// gives 4 + 1 = 5 and 9 of 10 gives 4 + 2 = 6, so the last row is kept for the end. A value above
// max counts as max, and a max of 0 puts the slider at the top.
TEST_F(WindowTest, ScrollBarPutsTheSliderByValueOfMax) {
  struct Case {
    int value, max, slider_row;
  };
  const Case cases[] = {{0, 10, 4}, {10, 10, 7}, {5, 10, 5}, {9, 10, 6}, {3, 0, 4}, {20, 10, 7}};
  // Interior rows 3 to 8: arrows on rows 3 and 8, the track on rows 4 to 7.
  auto window = MakeWindow(ui::Rect{5, 3, 20, 8}, ui::kFramedClearedWindow);
  window->AddScrollBar();
  window->Draw();
  for (const Case& c : cases) {
    // The window stays the same for all cases, so the old slider must turn back into track when
    // the new one is drawn.
    window->SetScrollPosition(c.value, c.max);
    std::string bar;
    for (int row = 3; row <= 8; ++row) bar += static_cast<char>(platform::Video().at(row, 21).ch);
    std::string expected = "\x18\xB0\xB0\xB0\xB0\x19";
    // The string starts at row 3, hence the offset.
    expected[c.slider_row - 3] = static_cast<char>(0xB2);
    EXPECT_EQ(bar, expected) << c.value << " of " << c.max;
    EXPECT_EQ(platform::Video().at(c.slider_row, 21).attr, 0x13);
  }
  EXPECT_EQ(platform::Video().at(2, 21).ch, 0xB8);
  EXPECT_EQ(platform::Video().at(9, 21).ch, 0xBE);
}

// A frame takes one cell on each side, so 2 to 79 by 2 to 24 is the largest framed interior and 1
// to 80 by 1 to 25 the largest without a frame. A right edge before the left one is refused as
// well.
TEST_F(WindowTest, CreationFailuresYieldNoWindow) {
  struct Case {
    ui::Rect interior;
    std::uint16_t options;
    std::uint16_t status;
  };
  const Case cases[] = {
      {ui::Rect{1, 2, 10, 5}, ui::kFramed, ui::kStatusWindowDoesNotFit},   // frame left of column 1
      {ui::Rect{2, 2, 79, 25}, ui::kFramed, ui::kStatusWindowDoesNotFit},  // frame below row 25
      {ui::Rect{2, 1, 79, 3}, ui::kFramed, ui::kStatusWindowDoesNotFit},   // frame above row 1
      {ui::Rect{5, 5, 4, 6}, 0, ui::kStatusWindowDoesNotFit},              // no interior
      {ui::Rect{1, 1, 80, 25}, 0, ui::kStatusOk},                          // unframed, whole screen
      {ui::Rect{2, 2, 79, 24}, ui::kFramed, ui::kStatusOk},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ui::Window> window = MakeWindow(kSmall, 0);  // must be replaced or emptied
    EXPECT_EQ(ui::Window::Create(window, c.interior, c.options, ui::ProgramColors), c.status);
    EXPECT_EQ(window != nullptr, c.status == ui::kStatusOk);
  }
}

TEST_F(UiTest, ForcedCreationFailuresComeAfterTheStepsAskedFor) {
  std::unique_ptr<ui::Window> window;
  // Two failures after one creation that succeeds: the four calls below give ok, failure, failure,
  // ok. Without the third argument the next creation fails at once.
  ui::testing_hooks::FailNextCreations(2, ui::kStatusOutOfMemory, 1);
  EXPECT_EQ(ui::Window::Create(window, kSmall, 0, ui::ProgramColors), ui::kStatusOk);
  EXPECT_EQ(ui::Window::Create(window, kSmall, 0, ui::ProgramColors), ui::kStatusOutOfMemory);
  // The pointer held the window of the first call; a failed creation has to empty it.
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(ui::Window::Create(window, kSmall, 0, ui::ProgramColors), ui::kStatusOutOfMemory);
  EXPECT_EQ(ui::Window::Create(window, kSmall, 0, ui::ProgramColors), ui::kStatusOk);
  ui::testing_hooks::FailNextCreations(1, ui::kStatusWindowDoesNotFit);
  EXPECT_EQ(ui::Window::Create(window, kSmall, 0, ui::ProgramColors), ui::kStatusWindowDoesNotFit);
}

// The frame moves with the interior, so its corner is at row 9, column 29. The last snapshot shows
// that the cells under the new place were saved before it was drawn there.
TEST_F(WindowTest, ReshapeMovesAShownWindowAndRefusesAPlaceOffTheScreen) {
  const std::vector<platform::Cell> before = Snapshot();
  auto window = SmallWindow();
  window->Draw();
  EXPECT_EQ(window->Reshape(ui::Rect{30, 10, 35, 12}), ui::kStatusOk);
  EXPECT_EQ(platform::Video().at(9, 29).ch, 0xD5);
  EXPECT_EQ(platform::Video().at(2, 4).ch, 0xB1);  // the old place is restored
  // The right frame edge would need column 81. A refused place must leave the window where it was.
  EXPECT_EQ(window->Reshape(ui::Rect{30, 10, 80, 12}), ui::kStatusWindowDoesNotFit);
  EXPECT_EQ(window->Interior(), (ui::Rect{30, 10, 35, 12}));
  window->Erase();
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(WindowTest, TheWindowBeingWrittenIsSettableAndRestorable) {
  auto window = SmallWindow();
  window->Draw();
  // WriteText takes no attribute and uses this one, whereas WriteAt brings its own.
  window->SetTextAttr(0x4E);
  ui::Window* before = ui::SetWindowBeingWritten(window.get());
  EXPECT_EQ(before, nullptr);
  ui::WriteText(2, 1, "q");
  ui::WriteAt(1, 3, "r", 0x70);
  EXPECT_EQ(platform::Video().at(4, 5).ch, 'q');
  EXPECT_EQ(platform::Video().at(4, 5).attr, 0x4E);
  EXPECT_EQ(platform::Video().at(3, 7).attr, 0x70);
  // The setter returns the window it replaces, so a caller can put the earlier one back, even if
  // it was null.
  EXPECT_EQ(ui::SetWindowBeingWritten(before), window.get());
  ui::WriteAt(25, 80, "s", 0x70);  // no window: screen positions
  EXPECT_EQ(platform::Video().at(25, 80).ch, 's');

  ui::SetWindowBeingWritten(window.get());
  // Destroying the window being written must reset the pointer, or later writes would go to a
  // window that no longer exists.
  window.reset();
  EXPECT_EQ(ui::WindowBeingWritten(), nullptr);
}

// The first clear covers the whole screen, as no window is shown, and uses up the fill character.
// The second is limited to the drawn window's interior and fills with blanks. In both cases the
// attribute is the console's current one, which is set just before.
TEST_F(WindowTest, TheFillCharacterServesOneClearOfTheTextWindow) {
  platform::TheConsole().text_attribute = 0x07;
  ui::SetFillChar(0xB0);
  ui::ClearTextWindow();
  EXPECT_EQ(platform::Video().at(1, 1), (platform::Cell{0xB0, 0x07}));
  EXPECT_EQ(platform::Video().at(25, 80), (platform::Cell{0xB0, 0x07}));

  auto window = SmallWindow();
  window->Draw();
  platform::TheConsole().text_attribute = 0x4E;
  ui::ClearTextWindow();  // the window's interior, with a blank now
  EXPECT_EQ(platform::Video().at(3, 5), (platform::Cell{' ', 0x4E}));
  EXPECT_EQ(platform::Video().at(4, 7), (platform::Cell{' ', 0x4E}));
  // The right frame edge must survive the clear.
  EXPECT_EQ(platform::Video().at(3, 8).ch, 0xB3);
}

}  // namespace
