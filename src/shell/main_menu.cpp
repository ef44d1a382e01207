/*
 * Builds the menu bar and its pull-downs from constant tables, so labels, places and codes are
 * changed in the data. BuildInto creates the bar, sets its options and style, then walks
 * kBarItems, adding each item and, where a rectangle is given, its pull-down. The first status
 * other than kStatusOk stops the walk and goes back through BuildMainMenu, which discards the
 * partly built bar.
 */
#include "shell/main_menu.h"

#include <span>
#include <string_view>

#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace shell {

std::unique_ptr<ui::MenuBar> MainMenu;

namespace {

struct MenuEntry {
  std::string_view label;
  int position;   // bar: interior column; pull-down: interior row
  int hot_place;  // the hot-key letter's place in the label, from 1
  MenuItemCode code;
};

constexpr MenuEntry kLoadItems[] = {
    {"Load Data", 1, 1, kLoadDataItem},
    {"About", 2, 1, kAboutItem},
    {"Exit", 3, 1, kExitItem},
};

// Hot-key places count the space too: the T of "by Time" is character 4.
constexpr MenuEntry kSelectItems[] = {
    {"by Time", 1, 4, kByTimeItem},
    {"by Name", 2, 4, kByNameItem},
};

struct BarEntry {
  MenuEntry item;
  ui::Rect pull_down;  // empty when the item has no pull-down
  std::span<const MenuEntry> pull_down_items;
};

// Right and bottom lie before left and top, so the rectangle encloses no cell and BuildInto skips
// the pull-down.
constexpr ui::Rect kNoPullDown{1, 1, 0, 0};

// A pull-down's rectangle needs an interior row for each of its items: Load's rows 4 to 6 hold
// positions 1 to 3, so a fourth item would need the bottom moved to 7.
const BarEntry kBarItems[] = {
    {{"Load", 2, 1, kLoadItem}, ui::Rect{3, 4, 13, 6}, kLoadItems},
    {{"Edit", 10, 1, kEditItem}, kNoPullDown, {}},
    {{"Select", 18, 1, kSelectItem}, ui::Rect{18, 4, 26, 5}, kSelectItems},
    {{"Parameters", 28, 1, kParametersItem}, kNoPullDown, {}},
    {{"Memory", 42, 1, kMemoryItem}, kNoPullDown, {}},
    {{"Freq", 52, 1, kFreqItem}, kNoPullDown, {}},
    {{"Up", 61, 1, kUpItem}, kNoPullDown, {}},
    {{"-Channel-", 64, 2, kChannelItem}, kNoPullDown, {}},
    {{"Down", 74, 1, kDownItem}, kNoPullDown, {}},
};

std::uint16_t AddItem(ui::MenuBar& menu, const MenuEntry& item) {
  return menu.AddItem(item.label, item.position, item.hot_place, item.code);
}

}  // namespace

namespace {

std::uint16_t BuildInto(std::unique_ptr<ui::MenuBar>& menu) {
  // Interior row 2, columns 2 to 79; the frame takes rows 1 and 3.
  if (const std::uint16_t status = ui::MenuBar::Create(
          menu, ui::Rect{2, 2, 79, 2}, ui::MenuOrientation::kHorizontal, ui::ProgramColors);
      status != ui::kStatusOk) {
    return status;
  }
  menu->SetOptions(ui::kHotKeyChooses | ui::kArrowsOpenPullDowns | ui::kCloseOnChoice |
                   ui::kAltFromAnywhere);
  ui::ApplyWindowStyle(menu->window(), {.frame = ui::BarFrame,
                                        .shadow = true,
                                        .header = " Kestrel ",
                                        .header_colors = ui::ColorPair{0x30, 0x70}});

  for (const BarEntry& bar_entry : kBarItems) {
    if (const std::uint16_t status = AddItem(*menu, bar_entry.item); status != ui::kStatusOk) {
      return status;
    }
    if (bar_entry.pull_down.Empty()) continue;
    // Items added from here until EndPullDown belong to the pull-down, their positions counted as
    // its rows; EndPullDown must come before the bar's next item is added.
    if (const std::uint16_t status = menu->BeginPullDown(bar_entry.pull_down);
        status != ui::kStatusOk) {
      return status;
    }
    ui::ApplyWindowStyle(*menu->PullDownWindow(), {.frame = ui::BarFrame, .shadow = true});
    for (const MenuEntry& item : bar_entry.pull_down_items) {
      if (const std::uint16_t status = AddItem(*menu, item); status != ui::kStatusOk) {
        return status;
      }
    }
    menu->EndPullDown();
  }
  return menu->Status();
}

}  // namespace

std::uint16_t BuildMainMenu(std::unique_ptr<ui::MenuBar>& menu) {
  const std::uint16_t status = BuildInto(menu);
  // A menu that could not be built whole is not kept.
  if (status != ui::kStatusOk) menu.reset();
  return status;
}

}  // namespace shell
