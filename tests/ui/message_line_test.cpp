// The message line over a shaded screen with a one-row window drawn last, as
// the main menu bar is while the program waits in it.
#include "ui/message_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/window.h"

namespace {

using kestrel_test::ScreenText;
using Strings = std::vector<std::string>;

class MessageLineTest : public kestrel_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The bar's interior is the single row 2, columns 2 to 79, so its frame takes rows 1 and 3 and
    // columns 1 and 80. Write and PlaceCursor count from the interior's corner: (1, 2) is screen
    // row 2, column 3.
    ASSERT_EQ(
        ui::Window::Create(bar, ui::Rect{2, 2, 79, 2},
                           ui::kFramed | ui::kSaveBeneath | ui::kClearOnDraw, ui::ProgramColors),
        ui::kStatusOk);
    bar->Draw();
    bar->Write(1, 2, "Load    Edit");
    bar->PlaceCursor(1, 1);
    // Hidden beforehand, so that the first test can tell whether writing a message turns the
    // cursor back on.
    platform::Video().cursor_visible = false;
    ui::SetMessageRow(22);
  }
  std::unique_ptr<ui::Window> bar;
};

TEST_F(MessageLineTest, AMessageGoesOnItsRowAndTheWindowDrawnLastIsLeftAlone) {
  ui::WriteMessageLine("Error Storing Stream");
  EXPECT_EQ(ScreenText(22), "Error Storing Stream" + std::string(60, ' '));
  EXPECT_EQ(ScreenText(2, 1, 15), "| Load    Edit ") << "not scrolled away";
  EXPECT_EQ(ScreenText(21), std::string(80, '#'));
  EXPECT_EQ(ScreenText(23), std::string(80, '#'));
  // The console's window must still be the bar's, and the cursor at (2, 2), where PlaceCursor(1,
  // 1) left it.
  const platform::TextWindow window = platform::TheConsole().Window();
  EXPECT_EQ(window.top, 2);
  EXPECT_EQ(window.bottom, 2);
  EXPECT_EQ(window.left, 2);
  EXPECT_EQ(window.right, 79);
  EXPECT_EQ(platform::Video().cursor_row, 2);
  EXPECT_EQ(platform::Video().cursor_column, 2);
  EXPECT_FALSE(platform::Video().cursor_visible);
  EXPECT_EQ(platform::TheConsole().Log(), Strings{"Error Storing Stream"});
}

TEST_F(MessageLineTest, ALaterMessageReplacesTheEarlierOneWhole) {
  // This message has 47 characters and the next one 20, so 27 old characters would remain if the
  // row were not blanked.
  ui::WriteMessageLine("Kept the unreadable file as C:\\STATIONS.STM.BAK");
  ui::WriteMessageLine("Error Storing Stream");
  EXPECT_EQ(ScreenText(22), "Error Storing Stream" + std::string(60, ' '));
  EXPECT_EQ(platform::TheConsole().Log(),
            (Strings{"Kept the unreadable file as C:\\STATIONS.STM.BAK", "Error Storing Stream"}));
}

TEST_F(MessageLineTest, ALongMessageBeginsHigherAndEndsOnTheRow) {
  // 29 + 100 + 10 makes 139 characters: the first 80 fill row 21, the other 59 start row 22 and 21
  // blanks complete it. The log still gets one entry.
  const std::string text = "Kept the unreadable file as /" + std::string(100, 'd') + "/A.STM.bak";
  ui::WriteMessageLine(text);
  EXPECT_EQ(ScreenText(20), std::string(80, '#'));
  EXPECT_EQ(ScreenText(21), text.substr(0, 80));
  EXPECT_EQ(ScreenText(22), text.substr(80) + std::string(160 - text.size(), ' '));
  EXPECT_EQ(ScreenText(23), std::string(80, '#'));
  EXPECT_EQ(platform::TheConsole().Log(), Strings{text});
}

TEST_F(MessageLineTest, AFullLastRowNeverScrollsTheScreen) {
  // Row 25 is clamped to the limit. The 80 letters then fill row 23 exactly, and row 24 keeps its
  // shading.
  ui::SetMessageRow(25);
  EXPECT_EQ(ui::MessageRow(), ui::kLowestMessageRow);
  ui::WriteMessageLine(std::string(80, 'x'));
  EXPECT_EQ(ScreenText(23), std::string(80, 'x'));
  EXPECT_EQ(ScreenText(24), std::string(80, '#'));
  // The top left corner of the bar's frame, which a scroll would have pushed off the screen.
  EXPECT_EQ(ScreenText(1, 1, 1), "{") << "the screen did not move";
  ui::InitToolkit();
  EXPECT_EQ(ui::MessageRow(), ui::kLowestMessageRow) << "the toolkit's start";
}

}  // namespace
