#include "receiver/control_settings.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "receiver/receiver_facts.h"
#include "receiver/send_settings.h"
#include "receiver/settings.h"
#include "ui/creation_status.h"
#include "ui/dialog_box.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace receiver {

// Dialog text, push button, default button, push-button hot key, selected
// push button, disabled control, push-button shadow, radio button, selected
// radio button, cluster hot key, selected cluster prompt.
const ui::DialogColorSet DialogColors{{{
    {0x1F, 0x0F},
    {0x20, 0x07},
    {0x2B, 0x07},
    {0x2E, 0x0F},
    {0x2F, 0x0F},
    {0x70, 0x70},
    {0x10, 0x70},
    {0x30, 0x07},
    {0x70, 0x07},
    {0x3E, 0x0F},
    {0x3F, 0x07},
}}};

namespace {

const ui::Rect kDialogInterior{15, 8, 64, 17};

// The five choices, loaded from the settings and stored back on O&K.
struct Choices {
  std::uint8_t mode, bandwidth, gain, attenuator, remote_on;
};

template <std::size_t N, std::size_t... I>
void AddButtons(ui::DialogBox& dialog, std::string_view prompt, int prompt_row, int prompt_column,
                int row, int column, int width, std::uint8_t& choice,
                const SettingValue (&values)[N], std::index_sequence<I...>) {
  dialog.AddCluster(prompt, prompt_row, prompt_column, row, column, width, N, width, choice,
                    {values[I].label...});
}

// A cluster of one radio button a row for each value of a setting, labelled
// as the receiver's record names the values.
template <std::size_t N>
void AddSettingCluster(ui::DialogBox& dialog, std::string_view prompt, int prompt_row,
                       int prompt_column, int row, int column, int width, std::uint8_t& choice,
                       const SettingValue (&values)[N]) {
  AddButtons(dialog, prompt, prompt_row, prompt_column, row, column, width, choice, values,
             std::make_index_sequence<N>());
}

// Builds the dialog over `choices` and runs it; gives the command it ended
// with, or quit when it could not be built. The dialog is gone on return.
ui::Command RunDialog(Choices& choices) {
  std::unique_ptr<ui::DialogBox> dialog;
  if (ui::DialogBox::Create(dialog, kDialogInterior, ui::kFramedClearedWindow, ui::ProgramColors,
                            DialogColors) != ui::kStatusOk) {
    return ui::Command::kQuit;
  }
  ui::ApplyWindowStyle(dialog->window(), {.shadow = true, .header = " Control Settings "});
  AddSettingCluster(*dialog, "&Mode", 2, 6, 3, 3, 10, choices.mode, kFacts.modes);
  AddSettingCluster(*dialog, "&Bandwidth", 2, 16, 3, 15, 11, choices.bandwidth, kFacts.bandwidths);
  AddSettingCluster(*dialog, "&Gain", 2, 31, 3, 28, 10, choices.gain, kFacts.gains);
  AddSettingCluster(*dialog, "&Attenuate", 2, 40, 3, 40, 9, choices.attenuator, kFacts.attenuators);
  dialog->AddCluster("&Transmit", 7, 41, 8, 40, 9, 2, 9, choices.remote_on, {"No", "Yes"});
  dialog->AddPushButton("O&K", 8, 16, 8, ui::Command::kSelect, true);
  dialog->AddPushButton("Cance&l", 8, 28, 8, ui::Command::kQuit, false);
  if (dialog->Status() != ui::kStatusOk) return ui::Command::kQuit;
  dialog->Draw();
  dialog->Process();
  const ui::Command ending = dialog->LastCommand();
  dialog->Erase();
  return ending;
}

}  // namespace

void EditControlSettings() {
  Choices choices{ReceiverSettings.mode, ReceiverSettings.bandwidth, ReceiverSettings.gain,
                  ReceiverSettings.attenuator,
                  static_cast<std::uint8_t>(ReceiverSettings.RemoteOn ? 1 : 0)};
  if (RunDialog(choices) != ui::Command::kSelect) return;
  // With SentSettings equal to the settings before the dialog, only the
  // choices the user changed go out.
  SentSettings = ReceiverSettings;
  ReceiverSettings.mode = choices.mode;
  ReceiverSettings.bandwidth = choices.bandwidth;
  ReceiverSettings.gain = choices.gain;
  ReceiverSettings.attenuator = choices.attenuator;
  ReceiverSettings.RemoteOn = choices.remote_on == 1;
  SendSettings({TuningSource::kParameters});
}

}  // namespace receiver
