// Feeds any bytes to the reception log's reader as a log file, and checks
// what the log and its exports make of every reception read: its line reads
// back as the same line, one line with one line end; its ADIF is printable
// ASCII whose every field holds as many bytes as its tag says, up to the
// record's end; and its ADX is well-formed UTF-8 without a control
// character but the line ends, one RECORD a reception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/reception_exports.h"
#include "exchange/reception_log.h"
#include "platform/utf8.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads the .adi text after its header by the lengths of its tags: each
// record's fields, then <EOR>; true when that reads to the end, with
// `records` counted.
bool ReadsByLengths(std::string_view adi, std::size_t& records) {
  const std::size_t header_end = adi.find("<EOH>\n");
  if (header_end == adi.npos) return false;
  std::size_t at = header_end + 6;
  records = 0;
  while (at < adi.size()) {
    if (adi[at] == '\n' || adi[at] == ' ') {
      ++at;
      continue;
    }
    if (adi.substr(at, 5) == "<EOR>") {
      ++records;
      at += 5;
      continue;
    }
    if (adi[at] != '<') return false;
    const std::size_t colon = adi.find(':', at);
    const std::size_t close = adi.find('>', at);
    if (colon == adi.npos || close == adi.npos || colon > close) return false;
    std::size_t length = 0;
    for (std::size_t i = colon + 1; i < close; ++i) {
      if (adi[i] < '0' || adi[i] > '9') return false;
      length = length * 10 + static_cast<std::size_t>(adi[i] - '0');
    }
    at = close + 1 + length;
    // A value ends where the next field, the record's end or a blank begins.
    if (at > adi.size() || (at < adi.size() && adi[at] != ' ')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const exchange::ReceptionLog log = exchange::ReadReceptionLog(text);
  for (const exchange::Reception& r : log.receptions) {
    const std::string line = exchange::ReceptionLogLine(r);
    Check(!line.empty() && line.find('\n') == line.size() - 1);
    exchange::Reception back;
    std::string why;
    Check(exchange::ReadReceptionLogLine(std::string_view(line).substr(0, line.size() - 1), back,
                                         why));
    Check(exchange::ReceptionLogLine(back) == line);
  }
  const std::string adi = exchange::AdifText(log.receptions, "1");
  for (char c : adi) {
    const auto byte = static_cast<std::uint8_t>(c);
    Check(c == '\n' || (byte >= 0x20 && byte < 0x7F));
  }
  std::size_t records = 0;
  Check(ReadsByLengths(adi, records));
  Check(records == log.receptions.size());
  const std::string adx = exchange::AdxText(log.receptions, "1");
  std::size_t at = 0;
  while (at < adx.size()) {
    char32_t c = static_cast<std::uint8_t>(adx[at]);
    int length = 1;
    if (c >= 0x80) Check(platform::DecodeUtf8(adx, at, c, length));
    Check(c == '\n' || !platform::IsControlCharacter(c));
    at += length;
  }
  std::size_t record_count = 0;
  for (std::size_t found = adx.find("<RECORD>"); found != adx.npos;
       found = adx.find("<RECORD>", found + 1)) {
    ++record_count;
  }
  Check(record_count == log.receptions.size());
  return 0;
}
