// The receiver's status reply, decoded from a byte source into the settings.
//
// A reply is a run of entries, each an upper-case letter with a payload of
// fixed length: A, B, D, G one digit; C three (the channel); F eight (the
// frequency in 10 Hz units). Bytes that start no entry are skipped; a payload
// byte is taken whatever it is; the last of repeated entries wins.
//
// Values the receiver reports beyond the label tables (mode 7 to 9, bandwidth
// 4 to 9, gain 3 to 9, attenuator 2 to 9) are stored as received; the status
// bar draws them through LabelOrUnknown, which shows "?". A channel above 199
// (or a negative one) is not stored: `channel` keeps its value, so it always
// names a real memory channel, while the channel text still shows the three
// bytes the receiver sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "receiver/settings.h"

namespace receiver {

class ReplySource {
 public:
  virtual ~ReplySource() = default;
  virtual bool Empty() = 0;
  virtual std::uint8_t Take() = 0;  // Take on empty gives 0
  // Waits a bounded time (about 10 character times) for another byte; true if one came.
  virtual bool WaitForByte() = 0;
};

struct DecodedReply {
  std::string channel_text;    // the three bytes of the last C entry
  std::string frequency_text;  // the eight bytes of the last F entry, leading "0"s removed
  bool had_channel = false;
  bool had_frequency = false;
};

// Decodes entries until the source is empty after an entry; updates `settings`.
DecodedReply DecodeReply(ReplySource& source, Settings& settings);

// A payload's number: leading spaces, an optional sign, decimal digits and
// nothing else; any other text (or an empty one) gives 0.
std::int32_t PayloadNumber(std::string_view text);

// The frequency digits with "." before the last two, right-aligned in nine
// characters: "712000" gives "  7120.00".
std::string FormatFrequencyText(std::string digits);
// The channel text right-aligned in three characters.
std::string FormatChannelText(std::string text);

}  // namespace receiver
