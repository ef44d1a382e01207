// Feeds any bytes a client might send through the remote clients' line
// framing and the rigctl protocol: the bytes are cut into request lines as
// the port cuts them, each line is read into commands and every command is
// answered for settings taken from the input's first three bytes (mode,
// bandwidth, gain and attenuator may lie outside their tables, as a
// receiver may report), and for an S-meter taken from them too (none, not
// read, or a reading).
//
// Checks that every line is at most a line's limit and holds no line end;
// that a line with a control or non-ASCII byte is one bad line answered
// "RPRT -1"; that every answer ends with a line end, is bounded, and in the
// default form holds only printable text, tabs and line ends; that a set is
// answered by its code alone in the default form; and that a set that can
// be carried out asks for a frequency of 90 kHz to 456 MHz in 10 Hz steps,
// one of the seven modes and one of the four bandwidths (or the kept one),
// one of the three gains or two attenuator settings, or a channel 0 to 199.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote_clients.h"
#include "receiver/rigctl_protocol.h"

namespace {

namespace rigctl = receiver::rigctl;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The longest answer: the capabilities with their extended header, which
// echoes at most a line's arguments.
constexpr std::size_t kLongestAnswer = 8192 + platform::RemoteClients::kLineLimit;

bool PlainLine(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != ' ' && c != '\t' && c != '\r' && (byte < 0x20 || byte > 0x7E)) return false;
  }
  return true;
}

void CheckLine(const std::string& line, const receiver::Settings& believed,
               const rigctl::SignalMeter& meter) {
  Check(line.size() <= platform::RemoteClients::kLineLimit);
  Check(line.find('\n') == std::string::npos);
  const std::vector<rigctl::Command> commands = rigctl::ParseRequestLine(line);
  // One command a token at most.
  Check(commands.size() <= line.size() / 2 + 1);
  if (!PlainLine(line)) {
    Check(commands.size() == 1 && commands[0].op == rigctl::Op::kBadLine);
    Check(rigctl::Answer(commands[0], believed, meter) == "RPRT -1\n");
    return;
  }
  for (const rigctl::Command& command : commands) {
    Check(command.op != rigctl::Op::kBadLine);
    const std::string answer = rigctl::Answer(command, believed, meter);
    Check(!answer.empty() && answer.back() == '\n');
    Check(answer.size() <= kLongestAnswer);
    if (command.separator == 0) {
      for (const char c : answer) {
        const auto byte = static_cast<unsigned char>(c);
        Check(c == '\n' || c == '\t' || (byte >= 0x20 && byte <= 0x7E));
      }
    }
    const bool set = command.op == rigctl::Op::kSetFreq || command.op == rigctl::Op::kSetMode ||
                     command.op == rigctl::Op::kSetVfo || command.op == rigctl::Op::kSetPtt ||
                     command.op == rigctl::Op::kSetLevel || command.op == rigctl::Op::kSetMem;
    if (set && command.separator == 0) {
      Check(answer == rigctl::ReportLine(command.status));
    }
    if (command.status != rigctl::kOk) continue;
    if (command.op == rigctl::Op::kSetFreq) {
      Check(command.frequency_khz >= 90.0 && command.frequency_khz <= 456000.0);
      const double tens = command.frequency_khz * 100.0;
      Check(std::fabs(tens - std::round(tens)) < 1e-6);
    }
    if (command.op == rigctl::Op::kSetMode) {
      Check(command.mode < receiver::kModeCount);
      Check(command.bandwidth >= rigctl::Command::kKeepBandwidth &&
            command.bandwidth < static_cast<int>(receiver::kBandwidthCount));
    }
    if (command.op == rigctl::Op::kSetLevel) {
      Check(command.level == rigctl::Level::kGain
                ? command.gain < receiver::kGainCount
                : command.attenuator < receiver::kAttenuatorCount);
    }
    if (command.op == rigctl::Op::kSetMem) Check(command.channel < 200);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  receiver::Settings believed{};
  believed.frequency = 7120.0;
  rigctl::SignalMeter meter;
  std::size_t start = 0;
  if (size >= 3) {
    believed.mode = data[0] % 10;
    believed.bandwidth = data[1] % 10;
    believed.gain = data[0] / 10 % 10;
    believed.attenuator = data[1] / 10 % 10;
    believed.channel = data[2];
    believed.frequency = data[2] < 16 ? receiver::EmptyReal : data[2] * 1000.01;
    meter.state = static_cast<rigctl::SignalMeter::State>(data[2] % 3);
    meter.db = data[1] - 128;
    start = 3;
  }
  platform::RequestLineFramer framer;
  for (std::size_t i = start; i < size; ++i) {
    switch (framer.Feed(data[i])) {
      case platform::RequestLineFramer::Result::kLine:
        CheckLine(framer.line(), believed, meter);
        break;
      case platform::RequestLineFramer::Result::kTooLong:
      case platform::RequestLineFramer::Result::kMore:
        break;
    }
  }
  return 0;
}
