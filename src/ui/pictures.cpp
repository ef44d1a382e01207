#include "ui/pictures.h"

#include "ui/letters.h"

namespace ui {
namespace {

// A number in a picture field of `letters`: as many of its last digits as
// the field has letters; a leading zero under a capital letter is a blank.
std::string PictureNumber(int value, std::string_view letters) {
  const std::size_t width = letters.size();
  std::string digits(width, '0');
  int rest = value < 0 ? -value : value;
  for (std::size_t i = width; i-- > 0;) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  for (std::size_t i = 0; i + 1 < width && digits[i] == '0'; ++i) {
    if (IsCapitalLetter(letters[i])) digits[i] = ' ';
  }
  return digits;
}

// Formats a picture: each run of one letter (in either case) that `value_of`
// knows is replaced by its value; every other character stands as it is.
template <typename ValueOf>
std::string FormatPicture(std::string_view picture, ValueOf value_of) {
  std::string text;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char letter = LowerLetter(picture[i]);
    int value = 0;
    if (!value_of(letter, value)) {
      text += picture[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < picture.size() && LowerLetter(picture[end]) == letter) ++end;
    text += PictureNumber(value, picture.substr(i, end - i));
    i = end;
  }
  return text;
}

}  // namespace

std::string FormatDatePicture(const platform::DateTime& when, std::string_view picture) {
  return FormatPicture(picture, [&](char letter, int& value) {
    switch (letter) {
      case 'm':
        value = when.month;
        return true;
      case 'd':
        value = when.day;
        return true;
      case 'y':
        value = when.year;
        return true;
      default:
        return false;
    }
  });
}

std::string FormatTimePicture(const platform::DateTime& when, std::string_view picture) {
  const bool twelve_hour = picture.find_first_of("tT") != std::string_view::npos;
  const int hour = twelve_hour ? (when.hour % 12 == 0 ? 12 : when.hour % 12) : when.hour;
  std::string text = FormatPicture(picture, [&](char letter, int& value) {
    switch (letter) {
      case 'h':
        value = hour;
        return true;
      case 'm':
        value = when.minute;
        return true;
      case 's':
        value = when.second;
        return true;
      default:
        return false;
    }
  });
  // "t" stood as it was: it becomes the half of the day.
  for (char& c : text) {
    if (c == 't') c = when.hour < 12 ? 'a' : 'p';
    if (c == 'T') c = when.hour < 12 ? 'A' : 'P';
  }
  return text;
}

}  // namespace ui
