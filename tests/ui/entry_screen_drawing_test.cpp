// What an entry screen draws: the colours of its fields and prompts, and
// only the lines in view when it is drawn or scrolled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/entry_screen.h"
#include "ui/program_colors.h"

namespace {

namespace key = platform::key;
using platform::KeyCode;
using ui::ColorPair;

// Four text fields, one a line: prompt at content column 2, field at column
// 10, five wide. Field 1 is protected, field 2 has colours of its own, and
// the screen's own default colours are set after the fields were added.
// The interior starts at screen column 10, row 5: content (l, c) is shown
// at row 4 + l, column 9 + c.
class FieldColoursTest : public kestrel_test::UiTest {
 protected:
  static constexpr ColorPair kDefaultPrompt{0x1E, 0x01}, kDefaultText{0x1F, 0x09};
  static constexpr ColorPair kOwnPrompt{0x4E, 0x0A}, kOwnText{0x4F, 0x0B};

  void Build() {
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{10, 5, 60, 10}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    for (int field = 0; field < 4; ++field) {
      screen->AddField(kPrompts[field], field + 1, 2, field + 1, 10,
                       ui::MakeTextField("xxxxx", texts[field]));
    }
    screen->SetProtected(1, true);
    screen->SetFieldColors(2, kOwnPrompt, kOwnText);
    screen->SetDefaultFieldColors(kDefaultPrompt, kDefaultText);
    screen->Draw();
  }
  // The attribute of every cell of field `field`'s prompt and of its value,
  // or 0 when they are not all alike.
  static std::pair<int, int> AttrsOf(int field) {
    const int row = 5 + field;
    const auto uniform = [row](int first, int last) {
      const std::uint8_t attr = platform::Video().at(row, first).attr;
      for (int column = first; column <= last; ++column) {
        if (platform::Video().at(row, column).attr != attr) return 0;
      }
      return static_cast<int>(attr);
    };
    const int prompt_length = static_cast<int>(std::string(kPrompts[field]).size());
    return {uniform(11, 10 + prompt_length), uniform(19, 23)};
  }

  static constexpr const char* kPrompts[4] = {"One", "Two", "Three", "Four"};
  std::string texts[4] = {"a", "b", "c", "d"};
  std::unique_ptr<ui::EntryScreen> screen;
};

TEST_F(FieldColoursTest, ScreenDefaultsColourEveryFieldOwnColoursAndTheCursorWin) {
  const struct {
    platform::DisplayKind display;
    std::uint8_t selected_prompt, selected_field;
    std::uint8_t default_prompt, default_text, own_prompt, own_text;
  } cases[] = {
      {platform::DisplayKind::kColour, 0x30, 0x30, 0x1E, 0x1F, 0x4E, 0x4F},
      {platform::DisplayKind::kMonochrome, 0x70, 0x0F, 0x01, 0x09, 0x0A, 0x0B},
  };
  for (const auto& c : cases) {
    pc.display.kind = c.display;
    Build();
    std::vector<std::pair<int, int>> during;
    pc.Check([&] {
      for (int field = 0; field < 4; ++field) during.push_back(AttrsOf(field));
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    ASSERT_EQ(during.size(), 4u);
    const std::pair<int, int> selected{c.selected_prompt, c.selected_field};
    const std::pair<int, int> defaults{c.default_prompt, c.default_text};
    const std::pair<int, int> own{c.own_prompt, c.own_text};
    EXPECT_EQ(during[0], selected) << "the field holding the cursor";
    EXPECT_EQ(during[1], defaults) << "protected";
    EXPECT_EQ(during[2], own);
    EXPECT_EQ(during[3], defaults);
    EXPECT_EQ(AttrsOf(0), defaults) << "left with Esc";
  }
}

// Sixty real fields, one a line at content column 10, shown 15 lines at a
// time; each field's formatter counts its calls.
class DrawnLinesTest : public kestrel_test::UiTest {
 protected:
  static constexpr int kFields = 60, kShown = 15;

  void SetUp() override {
    UiTest::SetUp();
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{7, 7, 72, 7 + kShown - 1},
                                      ui::kFramedClearedWindow, ui::ProgramColors),
              ui::kStatusOk);
    screen->window().AddScrollBar();
    screen->SetContentSize(kFields, 64);
    for (int field = 0; field < kFields; ++field) {
      screen->AddText(field + 1, 2, std::to_string(field));
      screen->AddField("kHz", field + 1, 5, field + 1, 10,
                       ui::MakeRealField(
                           "######.##", 0.0, 456000.0,
                           [this, field] {
                             ++formats[field];
                             return values[field];
                           },
                           [this, field](double v) { values[field] = v; }));
      values[field] = 1000.0 + field;
    }
  }
  void ResetCounts() { std::fill(std::begin(formats), std::end(formats), 0); }
  // Every field formatted lies on a line in view; every field in view but
  // the one being edited was formatted, and none more than twice.
  void ExpectOnlyTheLinesShownFormatted(int top, const std::string& what) {
    int total = 0;
    for (int field = 0; field < kFields; ++field) {
      const int line = field + 1;
      const bool shown = line >= top && line < top + kShown;
      total += formats[field];
      if (!shown) {
        EXPECT_EQ(formats[field], 0) << what << ": field " << field;
      } else if (field != screen->CurrentField()) {
        EXPECT_GE(formats[field], 1) << what << ": field " << field;
      }
    }
    EXPECT_LE(total, kShown + 2) << what;
  }

  std::unique_ptr<ui::EntryScreen> screen;
  double values[kFields] = {};
  int formats[kFields] = {};
};

TEST_F(DrawnLinesTest, DrawingFormatsOnlyTheFieldsInView) {
  screen->Draw();
  ExpectOnlyTheLinesShownFormatted(1, "first drawing");
  EXPECT_EQ(kestrel_test::ScreenText(7 + kShown - 1, 8, 24), "14 kHz    1014.00");
}

TEST_F(DrawnLinesTest, AScrollFormatsOnlyTheFieldsOnTheLinesShown) {
  // From the last field a page up, and up to the view's first line.
  std::vector<KeyCode> to_the_top_of_a_page_up = {key::kCtrlPgDn, key::kPgUp};
  to_the_top_of_a_page_up.insert(to_the_top_of_a_page_up.end(), kShown - 1, key::kUp);
  const struct {
    const char* what;
    std::vector<KeyCode> before, scroll;
    int top;
  } cases[] = {
      {"one line down", std::vector<KeyCode>(kShown - 1, key::kDown), {key::kDown}, 2},
      // The view and the cursor a page each: from field 15 to 30.
      {"a page down", {key::kPgDn}, {key::kPgDn}, 2 * kShown + 1},
      {"to the last field", {}, {key::kCtrlPgDn}, kFields - kShown + 1},
      {"one line up from a page up", to_the_top_of_a_page_up, {key::kUp}, kFields - 2 * kShown},
      {"back to the first", {key::kCtrlPgDn}, {key::kCtrlPgUp}, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    screen->Draw();
    for (KeyCode k : c.before) pc.Key(k);
    pc.Check([this] { ResetCounts(); });
    for (KeyCode k : c.scroll) pc.Key(k);
    int top = 0;
    pc.Check([&] {
      top = screen->TopLine();
      ExpectOnlyTheLinesShownFormatted(top, c.what);
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    EXPECT_EQ(top, c.top) << c.what;
  }
}

}  // namespace
