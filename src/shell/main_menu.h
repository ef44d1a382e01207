// The main menu: the bar across the top of the screen with the Load and
// Select pull-downs. It lives from start-up to shutdown.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/menu_bar.h"

namespace shell {

// The code of each main-menu item; the menu reports it in the low half of
// its 32-bit item code.
using MenuItemCode = std::uint16_t;
inline constexpr MenuItemCode kLoadItem = 1;  // opens the Load pull-down
inline constexpr MenuItemCode kEditItem = 2;
inline constexpr MenuItemCode kSelectItem = 3;  // opens the Select pull-down
inline constexpr MenuItemCode kParametersItem = 4;
inline constexpr MenuItemCode kMemoryItem = 5;
inline constexpr MenuItemCode kFreqItem = 6;
inline constexpr MenuItemCode kUpItem = 7;
inline constexpr MenuItemCode kChannelItem = 8;
inline constexpr MenuItemCode kDownItem = 9;
inline constexpr MenuItemCode kLoadDataItem = 11;
inline constexpr MenuItemCode kAboutItem = 13;
inline constexpr MenuItemCode kExitItem = 14;
inline constexpr MenuItemCode kByTimeItem = 31;
inline constexpr MenuItemCode kByNameItem = 32;

extern std::unique_ptr<ui::MenuBar> MainMenu;

// Builds the main menu into `menu`. Returns 0, or the status of the first
// step that failed: the bar's creation status (8100 when it does not fit the
// screen), 8 when memory for an item or a pull-down runs out.
std::uint16_t BuildMainMenu(std::unique_ptr<ui::MenuBar>& menu);

}  // namespace shell
