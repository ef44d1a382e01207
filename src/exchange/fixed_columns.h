// A line of a schedule written in fixed columns (the HFCC season file and
// its tables, the Aoki list), taken apart by character columns. The line is
// read as UTF-8 when it is well-formed UTF-8, else as Latin-1, and its
// columns count characters, so a name with an accented letter written in
// UTF-8 moves no column after it. Fields come out in UTF-8 without the
// blanks around them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cp437_text.h"

namespace exchange {

class FixedColumnLine {
 public:
  explicit FixedColumnLine(std::string_view line);

  SourceEncoding Encoding() const { return encoding_; }
  // How many characters the line has.
  std::size_t Width() const { return starts_.empty() ? line_.size() : starts_.size() - 1; }
  // The characters from column `begin` up to `end` (0-indexed, `end` not
  // included, cut at the line's end), trimmed; empty past the end.
  std::string Span(std::size_t begin, std::size_t end) const;
  // The columns `first` to `last`, 1-indexed and both included.
  std::string Columns(std::size_t first, std::size_t last) const { return Span(first - 1, last); }

 private:
  std::string_view line_;
  SourceEncoding encoding_;
  // The byte at which each character starts, then the size; empty when each
  // character is one byte.
  std::vector<std::size_t> starts_;
  std::size_t Start(std::size_t column) const { return starts_.empty() ? column : starts_[column]; }
};

// The text is digits only, and not empty.
bool AllDigits(std::string_view text);
// The value of `digits`, which are all digits.
int DigitsValue(std::string_view digits);

// "HHMM" as minutes after midnight; "2400" only as an end.
bool ParseHhmm(std::string_view text, bool end, int& minutes);

// A number of the schedule ("250", "0.5") that is not negative; false when
// `text` is no such number.
bool ParseAmount(std::string_view text, double& value);

// `text` in double quotes, for a reason.
std::string QuotedField(std::string_view text);

}  // namespace exchange
