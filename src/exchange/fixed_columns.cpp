#include "exchange/fixed_columns.h"

#include <algorithm>
#include <charconv>

#include "platform/utf8.h"

namespace exchange {

FixedColumnLine::FixedColumnLine(std::string_view line)
    : line_(line), encoding_(DetectEncoding(line)) {
  // Plain ASCII and Latin-1 lines have a character a byte.
  const bool multibyte =
      encoding_ == SourceEncoding::kUtf8 &&
      std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
  if (!multibyte) return;
  starts_.reserve(line.size() + 1);
  std::size_t at = 0;
  while (at < line.size()) {
    starts_.push_back(at);
    char32_t c = 0;
    int length = 1;
    if (static_cast<unsigned char>(line[at]) >= 0x80) platform::DecodeUtf8(line, at, c, length);
    at += static_cast<std::size_t>(length);
  }
  starts_.push_back(line.size());
}

std::string FixedColumnLine::Span(std::size_t begin, std::size_t end) const {
  const std::size_t width = Width();
  if (begin >= width || end <= begin) return "";
  if (end > width) end = width;
  std::string_view text = line_.substr(Start(begin), Start(end) - Start(begin));
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return ToUtf8(text, encoding_);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool ParseHhmm(std::string_view text, bool end, int& minutes) {
  if (text.size() != 4 || !AllDigits(text)) return false;
  const int hours = DigitsValue(text.substr(0, 2));
  const int mins = DigitsValue(text.substr(2, 2));
  minutes = hours * 60 + mins;
  return mins <= 59 && (hours <= 23 || (end && minutes == 24 * 60));
}

bool ParseAmount(std::string_view text, double& value) {
  if (text.empty() || text.find_first_not_of("0123456789.") != text.npos) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string QuotedField(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

}  // namespace exchange
