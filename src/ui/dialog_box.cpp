#include "ui/dialog_box.h"

#include <new>

#include "platform/pc.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/mouse_input.h"

namespace ui {

std::uint16_t DialogBox::Create(std::unique_ptr<DialogBox>& dialog, const Rect& interior,
                                std::uint16_t window_options, const ColorSet& colors,
                                const DialogColorSet& dialog_colors) {
  return CreateWithWindow(dialog, interior, window_options, colors,
                          [&dialog_colors](std::unique_ptr<Window> window) {
                            // With nothrow new, a failed allocation reaches CreateWithWindow as
                            // null, not as an exception.
                            return new (std::nothrow) DialogBox(std::move(window), dialog_colors);
                          });
}

DialogBox::DialogBox(std::unique_ptr<Window> window, const DialogColorSet& dialog_colors)
    : Component(DialogCommands), window_(std::move(window)), dialog_colors_(dialog_colors) {}

DialogBox::~DialogBox() {
  Erase();
}

std::uint16_t DialogBox::Fail(std::uint16_t status) {
  // status_ keeps the first failure; later ones do not overwrite it, though each caller still gets
  // the status of its own step.
  if (status_ == kStatusOk) status_ = status;
  return status;
}

std::uint16_t DialogBox::AddCluster(std::string_view prompt, int prompt_row, int prompt_column,
                                    int row, int column, int width, int height, int button_width,
                                    std::uint8_t& choice,
                                    std::initializer_list<std::string_view> buttons) {
  // Both failure exits come before the lists are touched, so a failed add leaves no gap in the
  // control numbers.
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return Fail(status);
  auto* cluster = new (std::nothrow) RadioCluster(prompt, prompt_row, prompt_column, row, column,
                                                  width, height, button_width, choice);
  if (cluster == nullptr) return Fail(kStatusOutOfMemory);
  for (std::string_view label : buttons) cluster->AddButton(label);
  clusters_.emplace_back(cluster);
  // Each kind counts its own indices: a cluster, a button and a second cluster become controls 0,
  // 1 and 2 with indices 0, 0 and 1.
  order_.push_back(ControlRef{false, static_cast<int>(clusters_.size()) - 1});
  return kStatusOk;
}

std::uint16_t DialogBox::AddPushButton(std::string_view title, int row, int column, int width,
                                       Command command, bool is_default) {
  if (const std::uint16_t status = CreationStepStatus(); status != kStatusOk) return Fail(status);
  auto* button = new (std::nothrow) PushButton(title, row, column, width, command, is_default);
  if (button == nullptr) return Fail(kStatusOutOfMemory);
  buttons_.emplace_back(button);
  order_.push_back(ControlRef{true, static_cast<int>(buttons_.size()) - 1});
  return kStatusOk;
}

RadioCluster* DialogBox::ClusterOf(int control) {
  if (control < 0 || control >= ControlCount() || order_[control].is_button) return nullptr;
  return clusters_[order_[control].index].get();
}

PushButton* DialogBox::ButtonOf(int control) {
  if (control < 0 || control >= ControlCount() || !order_[control].is_button) return nullptr;
  return buttons_[order_[control].index].get();
}

void DialogBox::Draw() {
  window_->Draw();
  for (int control = 0; control < ControlCount(); ++control) DrawControl(control);
  PlaceCursor();
}

void DialogBox::DrawControl(int control) {
  // Select and Handle call this without checking, so a change made while the box is not shown
  // waits for the next Draw.
  if (!IsShown()) return;
  const bool selected = control == current_;
  if (RadioCluster* cluster = ClusterOf(control)) {
    cluster->Draw(*window_, dialog_colors_, selected);
  } else if (PushButton* button = ButtonOf(control)) {
    button->Draw(*window_, dialog_colors_, selected);
  }
}

void DialogBox::PlaceCursor() {
  int row = 1, column = 1;
  if (RadioCluster* cluster = ClusterOf(current_)) {
    cluster->CursorPosition(row, column);
  } else if (PushButton* button = ButtonOf(current_)) {
    button->CursorPosition(row, column);
  } else {
    // Without a current control the text cursor stays where it was.
    return;
  }
  window_->PlaceCursor(row, column);
}

void DialogBox::Select(int control) {
  if (control < 0 || control >= ControlCount() || control == current_) return;
  const int before = current_;
  // DrawControl takes the highlight from current_, so the change must come before both draws: the
  // old control is then repainted plain and the new one selected.
  current_ = control;
  DrawControl(before);
  DrawControl(current_);
}

Outcome DialogBox::PressDefault(Command fallback) {
  // The first default button in the order added wins; without one the run ends with the command
  // that was passed in.
  for (const auto& button : buttons_) {
    if (button->IsDefault()) return Outcome::EndWith(button->GetCommand());
  }
  return Outcome::EndWith(fallback);
}

int DialogBox::ControlWithHotKey(std::uint8_t letter) const {
  for (int control = 0; control < ControlCount(); ++control) {
    const ControlRef& ref = order_[control];
    const char hot = ref.is_button ? buttons_[ref.index]->HotKey() : clusters_[ref.index]->HotKey();
    // When two controls share a hot key, the one added first gets it.
    if (IsHotKey(hot, letter)) return control;
  }
  return kNoIndex;
}

Outcome DialogBox::ActOnHotKey(std::uint8_t letter) {
  const int control = ControlWithHotKey(letter);
  if (control < 0) return Outcome::GoOn();
  Select(control);
  if (PushButton* button = ButtonOf(control)) return Outcome::EndWith(button->GetCommand());
  // A cluster's hot key only moves the highlight there; its choice stays as it was.
  return Outcome::GoOn();
}

Outcome DialogBox::HandleMouse() {
  const ScreenCell cell = LastMouseCell();
  int row = 0, column = 0;
  if (!window_->InteriorPositionOf(cell.row, cell.column, row, column)) return Outcome::GoOn();
  for (int control = 0; control < ControlCount(); ++control) {
    if (RadioCluster* cluster = ClusterOf(control)) {
      const int button = cluster->ButtonAt(row, column);
      // A click on the prompt selects the cluster and leaves its choice alone; a click on one of
      // its radio buttons also chooses that button.
      if (button >= 0 || cluster->PromptAt(row, column)) {
        Select(control);
        if (button >= 0) cluster->Choose(button);
        // Select draws nothing when the cluster is already current, so a changed choice needs this
        // draw to appear.
        DrawControl(control);
        return Outcome::GoOn();
      }
    } else if (PushButton* button = ButtonOf(control); button && button->Covers(row, column)) {
      Select(control);
      return Outcome::EndWith(button->GetCommand());
    }
  }
  return Outcome::GoOn();
}

void DialogBox::BeginRun() {
  if (!IsShown()) Draw();
}

Outcome DialogBox::Handle(Command command, platform::KeyCode key) {
  // At most one of these two is set, and both are null in a box without controls.
  RadioCluster* cluster = ClusterOf(current_);
  PushButton* button = ButtonOf(current_);
  const int count = ControlCount();
  switch (command) {
    case Command::kQuit:
      return Outcome::EndWith(Command::kQuit);
    case Command::kSelect:
    case Command::kDone:
      return button ? Outcome::EndWith(button->GetCommand()) : PressDefault(command);
    case Command::kNextField:
    case Command::kRight:
      // The count test guards the remainder against division by zero.
      if (count > 0) Select((current_ + 1) % count);
      break;
    case Command::kPreviousField:
    case Command::kLeft:
      // Adding count first keeps the remainder from going negative: from control 0 of 4, (0 + 4 -
      // 1) % 4 gives 3.
      if (count > 0) Select((current_ + count - 1) % count);
      break;
    case Command::kUp:
    case Command::kDown:
      // Inside a cluster Up and Down move the choice, not the highlight, so leaving it by keyboard
      // takes Tab, Left, Right or a hot key.
      if (cluster) {
        cluster->Step(command == Command::kUp ? -1 : 1);
        DrawControl(current_);
      } else if (count > 0) {
        Select((current_ + (command == Command::kUp ? count - 1 : 1)) % count);
      }
      break;
    case Command::kHome:
    case Command::kEnd:
      if (cluster) {
        cluster->Choose(command == Command::kHome ? 0 : cluster->Count() - 1);
        DrawControl(current_);
      }
      break;
    case Command::kChar: {
      const std::uint8_t ch = platform::key::Char(key);
      // Space is kept out of the hot-key search because it presses the current button or confirms
      // the current cluster.
      if (ch != ' ') return ActOnHotKey(ch);
      if (button) return Outcome::EndWith(button->GetCommand());
      if (cluster) {
        // A negative Chosen means no choice yet, and Space then takes the first radio button;
        // otherwise the existing choice is chosen again.
        cluster->Choose(cluster->Chosen() < 0 ? 0 : cluster->Chosen());
        DrawControl(current_);
      }
      break;
    }
    case Command::kAltLetter:
      return ActOnHotKey(static_cast<std::uint8_t>(platform::AltLetter(key)));
    case Command::kMouseChoice:
      return HandleMouse();
    default:
      break;  // help and unbound keys do nothing here
  }
  return Outcome::GoOn();
}

}  // namespace ui
