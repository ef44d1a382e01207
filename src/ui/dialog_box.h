// Dialog boxes: a framed window of radio-button clusters and push buttons,
// drawn with the window's colour set and a dialog colour set for the
// controls. A run (ui/component.h, on DialogCommands) ends when a push
// button is pressed (with its command) or with quit (4) on Esc; the caller
// reads the ending command afterwards.
//
// Keys: Tab and Shift-Tab go to the next and previous control, in the order
// the controls were added, wrapping; Left and Right do the same, and so do
// Up and Down on a push button. In a cluster Up and Down move the choice
// (which sets its byte at once), wrapping, and Home and End choose its first
// and last button. Space chooses the cluster's marked button or presses the
// selected push button. Enter presses the selected push button, elsewhere
// the default button, and so does Ctrl-Enter. A hot-key letter, typed plain
// or with Alt, goes to its cluster or presses its button. The left mouse
// button on a radio button chooses it, on a prompt selects the cluster, on
// a push button presses it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/component.h"
#include "ui/push_button.h"
#include "ui/radio_cluster.h"
#include "ui/window.h"

namespace ui {

class DialogBox : public Component {
 public:
  // Status 0 and the dialog, or the window's creation status (8100, 8) and no dialog.
  static std::uint16_t Create(std::unique_ptr<DialogBox>& dialog, const Rect& interior,
                              std::uint16_t window_options, const ColorSet& colors,
                              const DialogColorSet& dialog_colors);
  ~DialogBox() override;

  // The dialog's window, for its frame, shadow and header.
  Window& window() { return *window_; }

  // Building; each step returns 0, or 8 when memory runs out (kept as the
  // dialog's status). A cluster's buttons take the values 0, 1, ... in order.
  std::uint16_t AddCluster(std::string_view prompt, int prompt_row, int prompt_column, int row,
                           int column, int width, int height, int button_width,
                           std::uint8_t& choice, std::initializer_list<std::string_view> buttons);
  std::uint16_t AddPushButton(std::string_view title, int row, int column, int width,
                              Command command, bool is_default);
  std::uint16_t Status() const { return status_; }
  int ControlCount() const { return static_cast<int>(order_.size()); }

  void Draw();
  void Erase() { window_->Erase(); }
  bool IsShown() const { return window_->IsShown(); }

  // The selected control, by the order the controls were added; a run goes
  // on from it (the first, at the first run).
  int CurrentControl() const { return current_; }

 private:
  struct ControlRef {
    bool is_button;
    int index;  // into clusters_ or buttons_
  };

  DialogBox(std::unique_ptr<Window> window, const DialogColorSet& dialog_colors);
  void BeginRun() override;
  void BeforeCommand() override { PlaceCursor(); }
  Outcome Handle(Command command, platform::KeyCode key) override;
  std::uint16_t Fail(std::uint16_t status);
  RadioCluster* ClusterOf(int control);
  PushButton* ButtonOf(int control);

  void DrawControl(int control);
  void PlaceCursor();
  void Select(int control);
  // A dialog without a default button ends with `fallback` instead.
  Outcome PressDefault(Command fallback);
  // The control with this hot key (a letter in either case); -1 for none.
  int ControlWithHotKey(std::uint8_t letter) const;
  Outcome ActOnHotKey(std::uint8_t letter);
  Outcome HandleMouse();

  std::unique_ptr<Window> window_;
  DialogColorSet dialog_colors_;
  std::vector<std::unique_ptr<RadioCluster>> clusters_;
  std::vector<std::unique_ptr<PushButton>> buttons_;
  std::vector<ControlRef> order_;
  std::uint16_t status_ = 0;
  int current_ = 0;
};

}  // namespace ui
