#include "receiver/reply_decoder.h"

#include <cstdint>

#include "platform/runtime.h"
#include "receiver/capabilities.h"

namespace receiver {
namespace {

// Reads payloads from the source. When the source runs empty inside a
// payload the rest of the entry may still be on the line, so it waits once
// for it; after a wait in vain the missing bytes read as 0 without further
// waiting.
class PayloadReader {
 public:
  explicit PayloadReader(ReplySource& source) : source_(source) {}

  std::string Read(int length) {
    std::string payload;
    for (int i = 0; i < length; ++i) payload.push_back(static_cast<char>(Next()));
    return payload;
  }

 private:
  std::uint8_t Next() {
    if (line_quiet_) return 0;
    if (source_.Empty() && !source_.WaitForByte()) {
      line_quiet_ = true;
      return 0;
    }
    return source_.Take();
  }

  ReplySource& source_;
  bool line_quiet_ = false;
};

std::uint8_t DigitValue(char byte) {
  return byte >= '0' && byte <= '9' ? static_cast<std::uint8_t>(byte - '0') : 0;
}

}  // namespace

std::int32_t PayloadNumber(std::string_view text) {
  // The runtime's conversion, but the receiver sends no hexadecimal.
  std::int32_t value = 0;
  if (text.find('$') != std::string_view::npos || !platform::ParseWholeNumber(text, value)) {
    return 0;
  }
  return value;
}

DecodedReply DecodeReply(ReplySource& source, Settings& settings) {
  DecodedReply reply;
  PayloadReader payload(source);
  do {
    const std::uint8_t letter = source.Take();
    switch (letter) {
      case 'A':
        settings.attenuator = DigitValue(payload.Read(1)[0]);
        break;
      case 'B':
        settings.bandwidth = DigitValue(payload.Read(1)[0]);
        break;
      case 'D':
        settings.mode = DigitValue(payload.Read(1)[0]);
        break;
      case 'G':
        settings.gain = DigitValue(payload.Read(1)[0]);
        break;
      case 'C': {
        reply.channel_text = payload.Read(3);
        reply.had_channel = true;
        const std::int32_t channel = PayloadNumber(reply.channel_text);
        if (channel >= 0 && channel <= kCapabilities.HighestChannel()) {
          settings.channel = static_cast<std::uint8_t>(channel);
        }
        break;
      }
      case 'F': {
        std::string text = payload.Read(8);
        text.erase(0, text.find_first_not_of('0'));
        settings.frequency = PayloadNumber(text) / 100.0;
        reply.frequency_text = std::move(text);
        reply.had_frequency = true;
        break;
      }
      default:
        break;  // line ends, stray letters and digits start nothing
    }
  } while (!source.Empty());
  return reply;
}

std::string FormatFrequencyText(std::string digits) {
  const std::size_t point = digits.size() < 2 ? 0 : digits.size() - 2;
  digits.insert(point, 1, '.');
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), ' ');
  return digits;
}

std::string FormatChannelText(std::string text) {
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

}  // namespace receiver
