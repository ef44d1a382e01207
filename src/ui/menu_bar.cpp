/*
 * Builds a bar with pull-downs and runs it: each command moves within a pane, opens or closes a
 * pull-down, or ends the run with the chosen item's code. Commands act on the open pull-down if
 * there is one, else on the bar. The bar's items own the pull-down panes; building_ and open_
 * merely point at them, building_ while items are being added and open_ while a pull-down is in
 * use.
 */
#include "ui/menu_bar.h"

#include <new>

#include "platform/keys.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/mouse_input.h"

namespace ui {

std::uint16_t MenuBar::Create(std::unique_ptr<MenuBar>& menu, const Rect& interior,
                              MenuOrientation orientation, const ColorSet& colors,
                              std::uint16_t window_options) {
  return CreateWithWindow(menu, interior, window_options, colors,
                          [&orientation](std::unique_ptr<Window> window) {
                            return new (std::nothrow) MenuBar(std::move(window), orientation);
                          });
}

MenuBar::MenuBar(std::unique_ptr<Window> window, MenuOrientation orientation)
    : Component(MenuCommands), bar_(std::move(window), orientation) {}

MenuBar::~MenuBar() {
  // The windows are members' property and still exist in this body, so this is the last point at
  // which the menu can take them off itself.
  Erase();
}

std::uint16_t MenuBar::Fail(std::uint16_t status) {
  if (status_ == kStatusOk) status_ = status;
  ReportError("");
  return status;
}

std::uint16_t MenuBar::AddItem(std::string_view label, int position, int hot_place,
                               std::uint32_t code) {
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return Fail(status);
  MenuPane& pane = building_ ? *building_ : bar_;
  MenuItem item;
  item.label = label;
  item.position = position;
  item.hot_place = hot_place;
  item.code = code;
  pane.items().push_back(std::move(item));
  return kStatusOk;
}

std::uint16_t MenuBar::BeginPullDown(const Rect& interior) {
  // Cleared before the first step that can fail, so that after a failure PullDownWindow gives
  // nullptr and not the previous pull-down.
  building_ = nullptr;
  if (bar_.items().empty()) return Fail(kStatusOutOfMemory);
  std::unique_ptr<Window> window;
  if (const std::uint16_t status =
          Window::Create(window, interior, bar_.window().Options(), bar_.window().Colors());
      status != kStatusOk) {
    return Fail(status);
  }
  auto* pane = new (std::nothrow) MenuPane(std::move(window), MenuOrientation::kVertical);
  if (pane == nullptr) return Fail(kStatusOutOfMemory);
  bar_.items().back().pull_down.reset(pane);
  building_ = pane;
  return kStatusOk;
}

Window* MenuBar::PullDownWindow() {
  return building_ ? &building_->window() : nullptr;
}

void MenuBar::Draw() {
  bar_.Draw();
  if (open_) open_->Draw();
}

void MenuBar::Erase() {
  // The pull-down is drawn after the bar, so it comes off first; windows that save what lies
  // beneath them rely on that reverse order. open_ stays set, and the next Draw shows the
  // pull-down again.
  if (open_) open_->Erase();
  bar_.Erase();
}

bool MenuBar::OpenPullDown() {
  if (bar_.items().empty()) return false;
  MenuPane* pull_down = bar_.items()[bar_.current()].pull_down.get();
  // A pull-down without items counts as none, so Choose ends the run with the bar item's own code.
  if (pull_down == nullptr || pull_down->items().empty()) return false;
  open_ = pull_down;
  open_on_arrival_ = false;
  open_->Draw();
  return true;
}

void MenuBar::ClosePullDown() {
  if (open_ == nullptr) return;
  open_->Erase();
  open_ = nullptr;
}

// From a pull-down (or from a bar item reached from one): close it and move
// to the neighbouring bar item; with the option, that item's pull-down
// opens, and an item without one stays current on the bar until Left or
// Right reach one that has.
void MenuBar::MoveAlongBar(int delta) {
  ClosePullDown();
  bar_.Step(delta);
  // With pull-downs on items 0 and 2 only, Right from 0 finds none on item 1 and sets the flag.
  // The next Right comes here again because of the flag, opens the one on item 2 and clears it.
  if (options_ & kArrowsOpenPullDowns) open_on_arrival_ = !OpenPullDown();
}

Outcome MenuBar::Choose(MenuPane& pane) {
  // Only a bar item can open something; a choice inside a pull-down always ends the run.
  if (&pane == &bar_ && OpenPullDown()) return Outcome::GoOn();
  chosen_code_ = pane.CurrentItem().code;
  if (&pane != &bar_ && (options_ & kCloseOnChoice)) ClosePullDown();
  return Outcome::EndWith(Command::kSelect);
}

// A left click on an item moves to it and chooses it (a bar item with a
// pull-down opens it); a click anywhere else does nothing.
Outcome MenuBar::HandleMouse() {
  const ScreenCell cell = LastMouseCell();
  if (open_) {
    const int index = open_->ItemAt(cell.row, cell.column);
    if (index >= 0) {
      open_->MoveTo(index);
      return Choose(*open_);
    }
  }
  const int index = bar_.ItemAt(cell.row, cell.column);
  // A click on the bar item whose pull-down is already open leaves it open; any other bar item
  // closes it first.
  if (index < 0 || (open_ && index == bar_.current())) return Outcome::GoOn();
  ClosePullDown();
  bar_.MoveTo(index);
  return Choose(bar_);
}

Outcome MenuBar::HandleAltLetter(platform::KeyCode key) {
  if (open_ && !(options_ & kAltFromAnywhere)) return Outcome::GoOn();
  const int index = bar_.FindHotKey(static_cast<std::uint8_t>(platform::AltLetter(key)));
  if (index < 0) return Outcome::GoOn();
  // The search can also return the current bar item; its pull-down is then closed here and opened
  // again by Choose.
  ClosePullDown();
  bar_.MoveTo(index);
  return Choose(bar_);
}

void MenuBar::BeginRun() {
  // A pull-down left open by the last run stays open, and the current items stand. Only the code
  // and the flag are reset, so a run that quits reports code 0.
  if (!IsShown()) Draw();
  chosen_code_ = 0;
  open_on_arrival_ = false;
}

Outcome MenuBar::Handle(Command command, platform::KeyCode key) {
  const bool horizontal = bar_.orientation() == MenuOrientation::kHorizontal;
  switch (command) {
    case Command::kLeft:
    case Command::kRight: {
      const int delta = command == Command::kLeft ? -1 : 1;
      // The flag counts like an open pull-down. Without this test a vertical bar would try to open
      // the current item's pull-down instead of moving on.
      if (open_ || open_on_arrival_) {
        MoveAlongBar(delta);
      } else if (horizontal) {
        bar_.Step(delta);
      } else {
        OpenPullDown();
      }
      break;
    }
    case Command::kUp:
    case Command::kDown: {
      const int delta = command == Command::kUp ? -1 : 1;
      if (open_) {
        open_->Step(delta);
      } else if (horizontal) {
        OpenPullDown();
      } else {
        bar_.Step(delta);
      }
      break;
    }
    case Command::kHome:
      Active().MoveTo(0);
      break;
    case Command::kEnd:
      // An empty pane gives -1 here, which MoveTo ignores.
      Active().MoveTo(static_cast<int>(Active().items().size()) - 1);
      break;
    case Command::kSelect:
      return Choose(Active());
    case Command::kQuit:
      // Each Esc undoes one stage: the open pull-down, then the pending opening, then the run
      // itself.
      if (open_) {
        ClosePullDown();
      } else if (open_on_arrival_) {
        open_on_arrival_ = false;  // the pull-downs stay closed from here on
      } else {
        return Outcome::EndWith(Command::kQuit);
      }
      break;
    case Command::kMouseChoice:
      return HandleMouse();
    case Command::kChar: {
      MenuPane& pane = Active();
      const int index = pane.FindHotKey(platform::key::Char(key));
      if (index < 0) break;
      pane.MoveTo(index);
      if (options_ & kHotKeyChooses) return Choose(pane);
      break;
    }
    case Command::kAltLetter:
      return HandleAltLetter(key);
    default:
      break;  // help and other keys: nothing is attached to them
  }
  return Outcome::GoOn();
}

}  // namespace ui
