#include "receiver/status_line.h"

#include <cstdio>
#include <string>

#include "platform/pc.h"
#include "receiver/capabilities.h"
#include "receiver/remote_control.h"
#include "receiver/reply_decoder.h"
#include "receiver/settings.h"
#include "serial/com.h"
#include "ui/window.h"

namespace receiver {

ui::Window* StatusBar = nullptr;

namespace {

// A payload still on its way gets about ten character times at 1200 baud.
constexpr platform::Ticks kLateByteWait = 85 * platform::kMillisecond;

constexpr std::uint8_t kSeparatorAttr = 0x13;
constexpr std::uint8_t kLabelAttr = 0x1E;
constexpr std::uint8_t kValueAttr = 0x1F;
constexpr std::uint8_t kDimValueAttr = 0x17;
constexpr std::uint8_t kMemoAttr = 0x9F;
constexpr std::uint8_t kBlankAttr = 0x11;

// The receive ring as the reply decoder reads it.
class ReceiveRing : public ReplySource {
 public:
  bool Empty() override { return serial::com_rx_empty(); }
  std::uint8_t Take() override { return serial::com_rx(); }
  bool WaitForByte() override {
    platform::Clock& clock = platform::TheClock();
    const platform::Ticks deadline = clock.Monotonic() + kLateByteWait;
    while (serial::com_rx_empty()) {
      const platform::Ticks now = clock.Monotonic();
      if (now >= deadline) return false;
      AnswerRemoteClients();
      clock.WaitForLine(deadline - now);
    }
    return true;
  }
};

// The channel field: the reply's three bytes, or the channel in force when
// the reply said nothing about it.
std::string ChannelText(const DecodedReply& reply) {
  if (reply.had_channel) return FormatChannelText(reply.channel_text);
  char text[8];
  std::snprintf(text, sizeof text, "%03u", ReceiverSettings.channel);
  return text;
}

// The frequency field: the reply's digits, or the frequency in force (blank
// while none is set) when the reply said nothing about it.
std::string FrequencyText(const DecodedReply& reply) {
  if (reply.had_frequency) return FormatFrequencyText(reply.frequency_text);
  // Columns 7 to 15 are free before the next separator: 999999.99 just fills those nine, and a
  // larger number would run over it. A negative value means that no frequency is set.
  if (ReceiverSettings.frequency < 0.0 || ReceiverSettings.frequency > 999999.99) {
    return std::string(9, ' ');
  }
  char text[16];
  std::snprintf(text, sizeof text, "%9.2f", ReceiverSettings.frequency);
  return text;
}

void DrawReceiverFields(const DecodedReply& reply) {
  // ui::WriteAt takes no window and writes to the current one, so StatusBar is made current here
  // and the previous window put back at the end.
  ui::Window* previous = ui::SetWindowBeingWritten(StatusBar);
  StatusBar->SetTextAttr(platform::TheDisplayKind() == platform::DisplayKind::kMonochrome ? 0x0F
                                                                                          : 0x1F);
  const std::string channel = ChannelText(reply);
  const std::string frequency = FrequencyText(reply);
  struct Piece {
    int column;
    std::string text;
    std::uint8_t attr;
  };
  // Each text has to fit between its column and the next separator, as the channel's three digits
  // do in 21 to 23.
  const Piece pieces[] = {
      {1, "|", kSeparatorAttr},
      {2, "Freq", kLabelAttr},
      {7, frequency, kValueAttr},
      {16, "|", kSeparatorAttr},
      {17, "Chl", kLabelAttr},
      {21, channel, ChannelChanged ? kValueAttr : kDimValueAttr},
      {24, "|", kSeparatorAttr},
      {25, MemoryStoreMode ? "Memo" : "    ", MemoryStoreMode ? kMemoAttr : kBlankAttr},
      {29, "|", kSeparatorAttr},
      {30, "Mode", kLabelAttr},
      {35, LabelOrUnknown(ModeLabels, ReceiverSettings.mode), kValueAttr},
      {39, "|", kSeparatorAttr},
      {40, "Band", kLabelAttr},
      {45, LabelOrUnknown(BandwidthLabels, ReceiverSettings.bandwidth), kValueAttr},
      {50, "|", kSeparatorAttr},
      {51, "Gain", kLabelAttr},
      {56, LabelOrUnknown(GainLabels, ReceiverSettings.gain), kValueAttr},
      {60, "|", kSeparatorAttr},
      {61, "Att", kLabelAttr},
      {65, LabelOrUnknown(AttenuatorLabels, ReceiverSettings.attenuator), kValueAttr},
  };
  for (const Piece& piece : pieces) ui::WriteAt(1, piece.column, piece.text, piece.attr);
  ui::SetWindowBeingWritten(previous);
}

}  // namespace

void ShowReceiverStatus() {
  WaitAnsweringRemoteClients(kCapabilities.reply_wait_ms);
  if (serial::com_rx_empty()) return;
  ReceiveRing ring;
  const DecodedReply reply = DecodeReply(ring, ReceiverSettings);
  if (StatusBar) DrawReceiverFields(reply);
  SentSettings = ReceiverSettings;
  ChannelChanged = false;
}

void BlankReceiverFields() {
  if (!StatusBar) return;
  // 34 blanks from column 1 and 34 from column 34 overlap by one and cover 1 to 67.
  const std::string blanks(34, ' ');
  StatusBar->WriteAt(1, 1, blanks, kBlankAttr);
  StatusBar->WriteAt(1, 34, blanks, kBlankAttr);
}

void ShowMemoMarker(bool on) {
  if (!StatusBar) return;
  // Follows the argument, not MemoryStoreMode, so a caller may change that flag before or after
  // the call.
  StatusBar->WriteAt(1, 25, on ? "Memo" : "    ", on ? kMemoAttr : kBlankAttr);
}

}  // namespace receiver
