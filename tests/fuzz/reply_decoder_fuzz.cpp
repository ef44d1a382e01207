// Feeds any reply to ShowReceiverStatus through the whole receive path: a
// scripted receiver sends the fuzzer's bytes at 1200 baud with the fuzzer's
// pauses between them, the UART model and the com_ driver's interrupt
// routine put them into the receive ring, and the reply decoder reads the
// ring. In the input, 0xFE followed by n is a pause of n times 4 ms (n = 0 is
// the byte 0xFE itself); every other byte is sent as it is.
//
// Checks that the decoder ends within a bounded virtual time, that the
// settings stay in their ranges, that the status bar's separators stand where
// they belong, and that SentSettings is the decoded ReceiverSettings. For a
// reply too short to overrun the ring, the bytes the decoder took (all but
// those left in the ring or still on the line) must give the settings and the
// channel and frequency fields that a plain decoding of the grammar gives,
// the missing bytes of a payload cut short read as 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/pc.h"
#include "platform/virtual/virtual_pc.h"
#include "receiver/reply_decoder.h"
#include "receiver/settings.h"
#include "receiver/status_line.h"
#include "serial/com.h"
#include "shell/main_windows.h"
#include "tests/support/scripted_line.h"
#include "ui/window.h"

namespace {

using platform::kMillisecond;
using platform::Ticks;

constexpr std::uint8_t kPauseByte = 0xFE;
constexpr Ticks kPauseUnit = 4 * kMillisecond;
constexpr Ticks kCharacterTime = 10 * platform::kSecond / 1200;
constexpr Ticks kReplyWait = 500 * kMillisecond;
constexpr Ticks kLateByteWait = 85 * kMillisecond;
constexpr std::size_t kRingSlots = 128;
constexpr int kStatusRow = 24;
// The status bar's interior starts in screen column 2.
constexpr int kBarLeft = 1;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Arrival {
  std::string bytes;
  Ticks first = platform::kNever;  // when the first byte is on the line
  Ticks last = 0;                  // when the last byte is on the line
};

// The bytes and when the scripted receiver sends them, as the input says.
Arrival Schedule(const std::uint8_t* data, std::size_t size, Ticks from,
                 kestrel_test::ScriptedLine& line) {
  Arrival arrival;
  Ticks at = from;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint8_t byte = data[i];
    if (byte == kPauseByte && i + 1 < size) {
      const std::uint8_t n = data[++i];
      if (n != 0) {
        at += n * kPauseUnit;
        continue;
      }
    }
    line.Inject(std::string(1, static_cast<char>(byte)), at);
    arrival.bytes.push_back(static_cast<char>(byte));
    if (arrival.first == platform::kNever) arrival.first = at;
    arrival.last = at;
    at += kCharacterTime;
  }
  return arrival;
}

// The grammar decoded from a whole reply, missing payload bytes read as 0.
struct Reference {
  receiver::Settings settings;
  std::optional<std::string> channel_text;
  std::optional<std::string> frequency_text;
};

std::int32_t ReferenceNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return 0;
  std::int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

Reference Decode(const std::string& reply, const receiver::Settings& start) {
  Reference r{start, std::nullopt, std::nullopt};
  std::size_t i = 0;
  auto payload = [&](std::size_t n) {
    std::string p;
    for (std::size_t k = 0; k < n; ++k) p.push_back(i < reply.size() ? reply[i++] : '\0');
    return p;
  };
  auto digit = [](char c) { return static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c - '0' : 0); };
  while (i < reply.size()) {
    const char letter = reply[i++];
    if (letter == 'A') r.settings.attenuator = digit(payload(1)[0]);
    if (letter == 'B') r.settings.bandwidth = digit(payload(1)[0]);
    if (letter == 'D') r.settings.mode = digit(payload(1)[0]);
    if (letter == 'G') r.settings.gain = digit(payload(1)[0]);
    if (letter == 'C') {
      r.channel_text = payload(3);
      const std::int32_t channel = ReferenceNumber(*r.channel_text);
      if (channel >= 0 && channel <= 199) r.settings.channel = static_cast<std::uint8_t>(channel);
    }
    if (letter == 'F') {
      std::string text = payload(8);
      text.erase(0, text.find_first_not_of('0'));
      r.settings.frequency = ReferenceNumber(text) / 100.0;
      r.frequency_text = text;
    }
  }
  return r;
}

bool SameSettings(const receiver::Settings& a, const receiver::Settings& b) {
  return a.channel == b.channel && a.mode == b.mode && a.bandwidth == b.bandwidth &&
         a.gain == b.gain && a.attenuator == b.attenuator && a.frequency == b.frequency &&
         a.RemoteOn == b.RemoteOn;
}

std::string StatusText(int first_bar_column, int width) {
  std::string text;
  for (int c = 0; c < width; ++c) {
    text.push_back(
        static_cast<char>(platform::Video().at(kStatusRow, kBarLeft + first_bar_column + c).ch));
  }
  return text;
}

// The bytes the decoder left: those in the ring and those still to come
// until `last`, taken out of the ring as they arrive.
std::size_t LeftOver(platform::VirtualClock& clock, Ticks last) {
  std::size_t left = 0;
  while (true) {
    while (!serial::com_rx_empty()) {
      serial::com_rx();
      ++left;
    }
    if (clock.Monotonic() > last + 2 * kCharacterTime) return left;
    clock.Delay(10);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::VirtualPc pc;
  auto owned_line = std::make_unique<kestrel_test::ScriptedLine>();
  kestrel_test::ScriptedLine& line = *owned_line;
  pc.machine->AttachUart(0x2F8, 3, std::move(owned_line));
  pc.Install();
  std::uint16_t result = 0;
  serial::com_install(2, result);
  Check(result == serial::kInstalled);
  serial::com_set_speed(1200);
  serial::com_set_parity(0, 1);
  receiver::SetReceiverStartupValues();
  receiver::ChannelChanged = false;
  receiver::MemoryStoreMode = false;
  Check(shell::CreateStatusBar());
  receiver::StatusBar->Draw();
  const receiver::Settings start = receiver::ReceiverSettings;
  const Ticks began = pc.clock.Monotonic();

  const Arrival arrival = Schedule(data, size, began, line);
  receiver::ShowReceiverStatus();

  // One wait of 500 ms, then at most one wait for each late byte and one in vain.
  const Ticks took = pc.clock.Monotonic() - began;
  Check(took <= kReplyWait + static_cast<Ticks>(arrival.bytes.size() + 1) *
                                 (kLateByteWait + kCharacterTime));
  const receiver::Settings& now = receiver::ReceiverSettings;
  Check(now.channel <= 199);
  Check(now.mode <= 9 && now.bandwidth <= 9 && now.gain <= 9 && now.attenuator <= 9);
  // Eight digits with a sign, in 10 Hz units; or still no frequency at all.
  Check(now.frequency == receiver::EmptyReal ||
        (now.frequency >= -99999.99 && now.frequency <= 999999.99));

  // Whether the ring held a byte when the 500 ms were over (undecided within
  // a millisecond of it).
  const Ticks read_at = began + kReplyWait;
  const bool any = !arrival.bytes.empty();
  const bool read = any && arrival.first + kMillisecond < read_at;
  if (!any || arrival.first > read_at + kMillisecond) Check(SameSettings(now, start));
  if (read) {
    Check(SameSettings(receiver::SentSettings, now));
    for (int column : {1, 16, 24, 29, 39, 50, 60}) Check(StatusText(column, 1) == "|");
  }
  // A reply that cannot overrun the ring: the decoder took a first part of
  // it (what it did not take is still in the ring or on its way), and that
  // part decodes as the grammar says.
  if (read && arrival.bytes.size() <= kRingSlots) {
    const std::size_t left = LeftOver(pc.clock, arrival.last);
    Check(left < arrival.bytes.size());
    const std::string taken = arrival.bytes.substr(0, arrival.bytes.size() - left);
    const Reference expected = Decode(taken, start);
    Check(SameSettings(now, expected.settings));
    if (expected.channel_text) {
      Check(StatusText(21, 3) == receiver::FormatChannelText(*expected.channel_text));
    }
    if (expected.frequency_text) {
      Check(StatusText(7, 9) == receiver::FormatFrequencyText(*expected.frequency_text));
    }
  }
  receiver::StatusBar = nullptr;
  serial::com_deinstall();
  platform::SetExitRoutine(nullptr);
  return 0;
}
