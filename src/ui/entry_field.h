// One field of an entry screen: its picture, its kind, and the bound value it
// shows and stores. The field turns the bound value into the text it shows,
// checks each typed character against its picture, and validates and
// converts an edited text back into the bound value.
//
// Picture characters (every other character is a literal the cursor skips):
//   "9"  a digit
//   "#"  a digit, a blank, "-" or "."
//   "x"  any character ("X" too)
//   "m", "d", "y" (or "M", "D", "Y")  a digit of a date's month, day or
//        year; a lower-case letter pads its number with "0", a capital with a blank
// A number's picture is free form: a "." in it marks where the decimals
// start and otherwise takes what "#" takes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/empty_real.h"

namespace ui {

// What a failed validation reports to the error routine.
inline constexpr std::string_view kInvalidNumberMessage = "Invalid number";
inline constexpr std::string_view kNotInRangeMessage = "Value not in valid range";
inline constexpr std::string_view kInvalidDateMessage = "Invalid date";

enum class FieldKind { kText, kDate, kYesNo, kByte, kReal };

// A calendar date as a date field shows it; month 0 is no date (shown blank).
struct DateValue {
  int year = 0;  // with the century: 1996
  int month = 0;
  int day = 0;
  friend bool operator==(const DateValue&, const DateValue&) = default;
};

class EntryField {
 public:
  // The text of the bound value, exactly as wide as the picture.
  using Formatter = std::function<std::string()>;
  // Validates a text and stores it into the bound value; gives an empty
  // message on success and leaves the value alone on failure.
  using Storer = std::function<std::string_view(std::string_view text)>;

  EntryField(FieldKind kind, std::string_view picture, Formatter format, Storer store);

  FieldKind Kind() const { return kind_; }
  const std::string& Picture() const { return picture_; }
  int Width() const { return static_cast<int>(picture_.size()); }
  bool IsNumber() const { return kind_ == FieldKind::kByte || kind_ == FieldKind::kReal; }
  // Whether the picture has literal positions the cursor skips ("/" of a date).
  bool HasLiterals() const;

  // Whether position `index` (from 0) takes typed characters.
  bool Editable(int index) const;
  // Whether the character may stand at position `index`.
  bool Accepts(int index, std::uint8_t ch) const;
  // A text with every editable position blank and the literals in place.
  std::string BlankText() const;

  std::string ValueText() const { return format_(); }
  std::string_view Store(std::string_view text) const { return store_(text); }

 private:
  FieldKind kind_;
  std::string picture_;
  Formatter format_;
  Storer store_;
};

// Text fields: the bound text padded with blanks (or cut) to the picture's
// width; stored without its trailing blanks.
EntryField MakeTextField(std::string_view picture, std::function<std::string()> get,
                         std::function<void(std::string_view)> set);
EntryField MakeTextField(std::string_view picture, std::string& value);

// A byte shown right-aligned; the text must be a whole number from `min` to `max`.
EntryField MakeByteField(std::string_view picture, std::uint8_t min, std::uint8_t max,
                         std::uint8_t& value);

// A real shown right-aligned with as many decimals as the picture has
// positions after its "."; EmptyReal shows blank, and a blank text stores
// EmptyReal: an emptied field is accepted as empty. Any other text must be a
// number from `min` to `max`; "-0" is 0.
EntryField MakeRealField(std::string_view picture, double min, double max,
                         std::function<double()> get, std::function<void(double)> set);
EntryField MakeRealField(std::string_view picture, double min, double max, double& value);

// One position showing "Y" or "N"; takes only those letters, in either case.
EntryField MakeYesNoField(std::function<bool()> get, std::function<void(bool)> set);
EntryField MakeYesNoField(bool& value);

// A date by a picture such as "mm/dd/yy"; a two-digit year means 1900 to
// 1999. A text whose digits are all blank stores no date.
EntryField MakeDateField(std::string_view picture, std::function<DateValue()> get,
                         std::function<void(DateValue)> set);

}  // namespace ui
