// The menu bar: a bar of items, some with a vertical pull-down of their own.
// A run (ui/component.h, on MenuCommands) ends with select (3) and the
// chosen item's code, or with quit (4) when Esc is pressed on the bar. The
// menu remembers its current items from one run to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/keys.h"
#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/component.h"
#include "ui/menu_pane.h"
#include "ui/window.h"

namespace ui {

// How the menu behaves, one bit each.
enum MenuOption : std::uint16_t {
  // Typing an item's hot-key letter moves to it and chooses it at once (or
  // opens its pull-down); without it the letter only moves.
  kHotKeyChooses = 0x0001,
  // Left and Right in a pull-down close it, move to the neighbouring bar
  // item and open its pull-down. A bar item without one becomes current on
  // the bar, and the next bar item with a pull-down that Left or Right
  // reach from there opens it, until Esc cancels that. Without the option
  // they only close the pull-down and move along the bar.
  kArrowsOpenPullDowns = 0x0002,
  // Choosing in a pull-down closes it before the run ends.
  kCloseOnChoice = 0x0004,
  // Alt and a bar item's hot-key letter work inside a pull-down too.
  kAltFromAnywhere = 0x0008,
};

// The window options of a menu's bar and pull-downs unless given others.
inline constexpr std::uint16_t kMenuWindowOptions =
    kFramed | kTextCursorHidden | kSaveBeneath | kClearOnDraw;

class MenuBar : public Component {
 public:
  // Creates the bar: status 0 and the menu, or the window's creation status
  // (8100, 8) and no menu.
  static std::uint16_t Create(std::unique_ptr<MenuBar>& menu, const Rect& interior,
                              MenuOrientation orientation, const ColorSet& colors,
                              std::uint16_t window_options = kMenuWindowOptions);
  ~MenuBar() override;

  // The bar's window, for its frame, shadow and title.
  Window& window() { return bar_.window(); }
  // MenuOption bits; none are set at creation.
  void SetOptions(std::uint16_t options) { options_ = options; }
  std::uint16_t Options() const { return options_; }

  // Building. Items go to the bar, or to the pull-down between BeginPullDown
  // and EndPullDown. Each step returns its status (0, or 8 when memory runs
  // out, or a window's creation status); a failure also sounds the error
  // routine and is kept as the menu's status.
  std::uint16_t AddItem(std::string_view label, int position, int hot_place, std::uint32_t code);
  // A pull-down for the bar item added last, with the given interior.
  std::uint16_t BeginPullDown(const Rect& interior);
  // The window of the pull-down being filled (nullptr outside one), for its
  // frame and shadow.
  Window* PullDownWindow();
  void EndPullDown() { building_ = nullptr; }
  // The first failed step's status; 0 when every step succeeded.
  std::uint16_t Status() const { return status_; }

  // Draws the bar (and a pull-down left open); Erase takes both off.
  void Draw();
  void Erase();
  bool IsShown() const { return bar_.window().IsShown(); }

  // The code of the item the last run chose; 0 after quit.
  std::uint32_t ChosenCode() const { return chosen_code_; }

  // Where the menu stands: the current bar item, the open pull-down's owner.
  int CurrentBarItem() const { return bar_.current(); }
  bool PullDownOpen() const { return open_ != nullptr; }
  int CurrentPullDownItem() const { return open_ ? open_->current() : -1; }

 private:
  MenuBar(std::unique_ptr<Window> window, MenuOrientation orientation);
  void BeginRun() override;
  Outcome Handle(Command command, platform::KeyCode key) override;
  std::uint16_t Fail(std::uint16_t status);
  MenuPane& Active() { return open_ ? *open_ : bar_; }
  bool OpenPullDown();
  void ClosePullDown();
  void MoveAlongBar(int delta);
  // A bar item with a pull-down opens it; any other item is chosen.
  Outcome Choose(MenuPane& pane);
  Outcome HandleMouse();
  Outcome HandleAltLetter(platform::KeyCode key);

  MenuPane bar_;
  MenuPane* building_ = nullptr;
  MenuPane* open_ = nullptr;
  // A pull-down was left by Left or Right for a bar item without one: the
  // next bar item with a pull-down that they reach opens it.
  bool open_on_arrival_ = false;
  std::uint16_t options_ = 0;
  std::uint16_t status_ = 0;
  std::uint32_t chosen_code_ = 0;
};

}  // namespace ui
