/*
 * Builds entry fields that tie a program value to the text a user edits. Each Make function gives
 * EntryField a picture and two closures: one formats the value as text, the other parses the
 * edited text and stores it. A storer returns an empty message on success; otherwise it returns
 * the reason and leaves the value as it was. Editable, Accepts and BlankText read the picture
 * position by position, so they judge single characters, while the storer judges the whole text.
 */
#include "ui/entry_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/calendar.h"
#include "platform/letters.h"
#include "ui/pictures.h"

namespace ui {
namespace {

bool IsDigit(std::uint8_t ch) {
  return ch >= '0' && ch <= '9';
}

bool IsDateLetter(char ch) {
  return kDatePictureLetters.find(platform::LowerLetter(ch)) != std::string_view::npos;
}

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string Fitted(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// A number right-aligned in `width`; too wide a number fills the field with "*".
std::string RightAligned(const char* digits, int width) {
  const std::string text(digits);
  // 1234.5 at two decimals needs 7 columns, so a field of 6 shows "******". The number storers
  // refuse that text, so storing it unedited does not alter the value.
  if (static_cast<int>(text.size()) > width)
    return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Counts what follows the first point: "###.##" gives 2, a picture without a point 0.
int DecimalsOf(std::string_view picture) {
  const std::size_t point = picture.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(picture.size() - point - 1);
}

// A date by the picture; no date (month 0) leaves the date letters blank.
// A year of fewer than four letters shows the year of the century, which is
// how the field reads it back.
std::string FormatDate(std::string_view picture, const DateValue& date) {
  const std::vector<PictureRun> runs = PictureRuns(picture, kDatePictureLetters);
  if (date.month != 0) {
    const bool century_year = std::any_of(runs.begin(), runs.end(), [](const PictureRun& run) {
      return run.letter == 'y' && run.length < 4;
    });
    platform::DateTime when;
    when.year = century_year ? date.year % 100 : date.year;
    when.month = date.month;
    when.day = date.day;
    return FormatDatePicture(when, picture);
  }
  std::string text(picture);
  // Each run is replaced by as many blanks, so later run positions stay right and the literals
  // remain: "mm/dd/yy" becomes "  /  /  ".
  for (const PictureRun& run : runs) text.replace(run.start, run.length, run.length, ' ');
  return text;
}

// The digits of one run as a number; -1 when they are not all digits.
int RunNumber(std::string_view digits) {
  // Blanks around the digits are allowed, so " 5" is 5, but "1 2" stops the parse early and gives
  // -1. A minus sign is parsed, and StoreDate refuses the negative result.
  digits = Trimmed(digits);
  int value = 0;
  if (digits.empty()) return -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  return value;
}

// `text` must be laid out like the picture, because the runs' positions are used to cut it up;
// substr throws if a run starts past its end.
std::string_view StoreDate(std::string_view picture, std::string_view text, DateValue& date) {
  const std::vector<PictureRun> runs = PictureRuns(picture, kDatePictureLetters);
  bool all_blank = true;
  for (const PictureRun& run : runs) {
    if (!Trimmed(text.substr(run.start, run.length)).empty()) all_blank = false;
  }
  // Only a wholly blank date counts as no date. With one part filled in, the blank parts give -1
  // below and the date is refused.
  if (all_blank) {
    date = DateValue{};
    return {};
  }
  DateValue parsed;
  for (const PictureRun& run : runs) {
    const int value = RunNumber(text.substr(run.start, run.length));
    if (value < 0) return kInvalidDateMessage;
    if (run.letter == 'm') parsed.month = value;
    if (run.letter == 'd') parsed.day = value;
    // The counterpart of the % 100 in FormatDate: 1987 is shown as 87 and read back as 1900 + 87.
    if (run.letter == 'y') parsed.year = run.length < 4 ? 1900 + value : value;
  }
  // The month is tested first, so DaysInMonth is not called with a month outside 1 to 12. February
  // 30 passes the month test and fails on the day.
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 ||
      parsed.day > platform::DaysInMonth(parsed.year, parsed.month)) {
    return kInvalidDateMessage;
  }
  date = parsed;
  return {};
}

}  // namespace

EntryField::EntryField(FieldKind kind, std::string_view picture, Formatter format, Storer store)
    : kind_(kind), picture_(picture), format_(std::move(format)), store_(std::move(store)) {}

bool EntryField::Editable(int index) const {
  if (index < 0 || index >= Width()) return false;
  const char p = picture_[static_cast<std::size_t>(index)];
  // A point is a typing position in number fields, as a right-aligned number need not have its
  // point under the picture's; in other kinds it is a literal.
  if (IsNumber() && p == '.') return true;
  // Date letters are editable in a picture of any kind, and Accepts then takes only digits there.
  return p == '9' || p == '#' || p == 'x' || p == 'X' || IsDateLetter(p) ||
         kind_ == FieldKind::kYesNo;
}

bool EntryField::HasLiterals() const {
  for (int i = 0; i < Width(); ++i) {
    if (!Editable(i)) return true;
  }
  return false;
}

bool EntryField::Accepts(int index, std::uint8_t ch) const {
  if (!Editable(index)) return false;
  // Tested before the picture, whose "Y" would otherwise pass for a date letter and take digits.
  if (kind_ == FieldKind::kYesNo) return ch == 'Y' || ch == 'y' || ch == 'N' || ch == 'n';
  const char p = picture_[static_cast<std::size_t>(index)];
  if (p == '9' || IsDateLetter(p)) return IsDigit(ch);
  // Sign, point and blank are taken at any such position, so a text like "1-2" can be typed and is
  // refused only when stored.
  if (p == '#' || p == '.') return IsDigit(ch) || ch == ' ' || ch == '-' || ch == '.';
  return ch >= 0x20;
}

std::string EntryField::BlankText() const {
  std::string text = picture_;
  for (int i = 0; i < Width(); ++i) {
    // Literals stay: a text picture "(999) 999" gives "(   )    ". A number's point is editable
    // and is blanked too.
    if (Editable(i)) text[static_cast<std::size_t>(i)] = ' ';
  }
  return text;
}

EntryField MakeTextField(std::string_view picture, std::function<std::string()> get,
                         std::function<void(std::string_view)> set) {
  const int width = static_cast<int>(picture.size());
  // Formatting pads with blanks or cuts to the picture's width, and storing strips the trailing
  // blanks again, so "AB" in a field of five comes back as "AB". Leading blanks are kept.
  return EntryField(
      FieldKind::kText, picture, [get, width] { return Fitted(get(), width); },
      [set](std::string_view text) -> std::string_view {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        set(text);
        return {};
      });
}

// The closures hold a reference, so the variable must outlive the field; the same goes for the
// other overloads that take a variable.
EntryField MakeTextField(std::string_view picture, std::string& value) {
  return MakeTextField(
      picture, [&value] { return value; }, [&value](std::string_view text) { value = text; });
}

EntryField MakeByteField(std::string_view picture, std::uint8_t min, std::uint8_t max,
                         std::uint8_t& value) {
  const int width = static_cast<int>(picture.size());
  return EntryField(
      FieldKind::kByte, picture,
      [&value, width] { return RightAligned(std::to_string(value).c_str(), width); },
      [&value, min, max](std::string_view text) -> std::string_view {
        text = Trimmed(text);
        unsigned long number = 0;
        // Parsed wider than a byte, so that 300 is seen as out of range rather than wrapping to
        // 44. "-5" does not parse as unsigned and counts as an invalid number.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || end != text.data() + text.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range)) {
          return kInvalidNumberMessage;
        }
        // Digits too many even for unsigned long passed the test above on purpose and get the
        // range message here.
        if (error == std::errc::result_out_of_range || number < min || number > max) {
          return kNotInRangeMessage;
        }
        value = static_cast<std::uint8_t>(number);
        return {};
      });
}

EntryField MakeRealField(std::string_view picture, double min, double max,
                         std::function<double()> get, std::function<void(double)> set) {
  const int width = static_cast<int>(picture.size());
  const int decimals = DecimalsOf(picture);
  return EntryField(
      FieldKind::kReal, picture,
      [get, width, decimals] {
        const double value = get();
        // An exact comparison is enough, because the storer sets this very constant for an emptied
        // text. It does so without testing min and max.
        if (value == EmptyReal) return std::string(static_cast<std::size_t>(width), ' ');
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*f", decimals, value + 0.0);  // no "-0.00"
        return RightAligned(digits, width);
      },
      [set, min, max](std::string_view text) -> std::string_view {
        text = Trimmed(text);
        if (text.empty()) {
          set(EmptyReal);
          return {};
        }
        double number = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars also reads "inf" and "nan". A NaN would slip through the range test below,
        // since both comparisons are false for it.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
          return kInvalidNumberMessage;
        }
        // Both bounds are allowed values. The number is not rounded to the picture's decimals:
        // 1.234 is stored whole and shown as 1.23 with two.
        if (number < min || number > max) return kNotInRangeMessage;
        set(number + 0.0);  // "-0" is 0, not a negative zero shown as "-0.00"
        return {};
      });
}

EntryField MakeRealField(std::string_view picture, double min, double max, double& value) {
  return MakeRealField(
      picture, min, max, [&value] { return value; }, [&value](double v) { value = v; });
}

EntryField MakeYesNoField(std::function<bool()> get, std::function<void(bool)> set) {
  return EntryField(
      FieldKind::kYesNo, "Y", [get] { return std::string(get() ? "Y" : "N"); },
      [set](std::string_view text) -> std::string_view {
        if (text == "Y" || text == "y") {
          set(true);
        } else if (text == "N" || text == "n") {
          set(false);
        } else {
          return kInvalidNumberMessage;  // editing never leaves another text here
        }
        return {};
      });
}

EntryField MakeYesNoField(bool& value) {
  return MakeYesNoField([&value] { return value; }, [&value](bool v) { value = v; });
}

EntryField MakeDateField(std::string_view picture, std::function<DateValue()> get,
                         std::function<void(DateValue)> set) {
  // A copy, because the closures may be called after the characters behind `picture` are gone.
  const std::string shape(picture);
  return EntryField(
      FieldKind::kDate, picture, [get, shape] { return FormatDate(shape, get()); },
      [set, shape](std::string_view text) -> std::string_view {
        DateValue date;
        const std::string_view message = StoreDate(shape, text, date);
        // StoreDate fills a local date, so `set` runs only for a valid or a wholly blank one.
        if (message.empty()) set(date);
        return message;
      });
}

}  // namespace ui
