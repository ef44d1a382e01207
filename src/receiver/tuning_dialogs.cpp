#include "receiver/tuning_dialogs.h"

#include <memory>
#include <string_view>
#include <utility>

#include "receiver/capabilities.h"
#include "receiver/capability_text.h"
#include "receiver/send_settings.h"
#include "receiver/settings.h"
#include "receiver/status_line.h"
#include "ui/creation_status.h"
#include "ui/entry_screen.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace receiver {

namespace {

// The three screens share one build: a three-row window in double lines with
// a shadow, a header and the footer, and one number field on the middle row.
struct NumberScreen {
  ui::Rect interior;
  std::string_view header;
  std::string_view prompt;
  int field_column;
};

constexpr NumberScreen kFreqScreen{
    {45, 7, 74, 9}, "Enter 0 - 456000.00 KHz", "Frequency in KHz", 20};
constexpr NumberScreen kChannelScreen{{48, 7, 69, 9}, "Enter 0 - 199", "Channel Number", 18};
constexpr NumberScreen kMemoryScreen{
    {45, 8, 68, 10}, "Store Freqs to Memory", "Channel To Start", 20};

// The headers name the ranges the fields take, the receiver's.
static_assert(
    kFreqScreen.header ==
    CapabilityText().Add("Enter 0 - ").AddKhz(kCapabilities.highest_khz).Add(" KHz").View());
static_assert(kChannelScreen.header ==
              CapabilityText().Add("Enter 0 - ").AddWhole(kCapabilities.HighestChannel()).View());

constexpr int kFieldRow = 2;
constexpr int kPromptColumn = 3;

// Builds the screen round `field`, draws it and runs it to its end; no screen
// when it could not be created. The caller acts on the ending and then erases it.
std::unique_ptr<ui::EntryScreen> RunNumberScreen(const NumberScreen& layout, ui::EntryField field) {
  std::unique_ptr<ui::EntryScreen> screen;
  if (ui::EntryScreen::Create(screen, layout.interior, ui::kFramedClearedWindow,
                              ui::ProgramColors) != ui::kStatusOk) {
    return nullptr;
  }
  ui::ApplyWindowStyle(screen->window(), {.frame = ui::DoubleFrame,
                                          .shadow = true,
                                          .header = layout.header,
                                          .footer = "Esc or Control-Enter"});
  screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
  if (screen->AddField(layout.prompt, kFieldRow, kPromptColumn, kFieldRow, layout.field_column,
                       std::move(field)) != ui::kStatusOk) {
    return nullptr;
  }
  screen->Draw();
  screen->Process();
  return screen;
}

// Esc abandons the screen; Ctrl-Enter (every other ending) accepts it.
bool Accepted(const ui::EntryScreen& screen) {
  return screen.LastCommand() != ui::Command::kQuit;
}

}  // namespace

// Each screen edits a copy of its setting and takes it only when accepted:
// a client of the rigctld server may tune the receiver while Freq or
// -Channel- waits for keys, and leaving with Esc keeps that tuning.
void EnterFrequency() {
  double khz = ReceiverSettings.frequency;
  auto screen = RunNumberScreen(
      kFreqScreen, ui::MakeRealField("######.##", 0.0, kCapabilities.highest_khz, khz));
  if (!screen) return;
  if (Accepted(*screen)) TuneFrequency(khz, {TuningSource::kFreq});
  screen->Erase();
}

void EnterChannel() {
  // While storing, the channel belongs to the memory-store sequence.
  if (MemoryStoreMode) return;
  std::uint8_t channel = ReceiverSettings.channel;
  auto screen = RunNumberScreen(
      kChannelScreen, ui::MakeByteField("999", 0, kCapabilities.HighestChannel(), channel));
  if (!screen) return;
  if (Accepted(*screen)) TuneChannel(channel, {TuningSource::kChannel});
  screen->Erase();
}

void ToggleMemoryStore() {
  if (MemoryStoreMode) {
    ShowMemoMarker(false);
    MemoryStoreMode = false;
    return;
  }
  std::uint8_t channel = NextMemoryChannel;
  auto screen = RunNumberScreen(
      kMemoryScreen, ui::MakeByteField("999", 0, kCapabilities.HighestChannel(), channel));
  if (!screen) return;
  if (Accepted(*screen)) {
    NextMemoryChannel = channel;
    MemoryStoreMode = true;
    ShowMemoMarker(true);
    // Both records on the store channel: the next SendSettings sends the
    // settings and "E1" rather than a channel command. The first store
    // happens at the next tuning.
    ReceiverSettings.channel = channel;
    SentSettings.channel = channel;
  }
  screen->Erase();
}

}  // namespace receiver
