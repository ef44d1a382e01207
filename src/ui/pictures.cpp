#include "ui/pictures.h"

#include "platform/letters.h"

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
    if (platform::IsCapitalLetter(letters[i])) digits[i] = ' ';
  }
  return digits;
}

// Formats a picture: each run of one of `letters` is replaced by the value
// `value_of` gives for its letter; every other character stands as it is.
template <typename ValueOf>
std::string FormatPicture(std::string_view picture, std::string_view letters, ValueOf value_of) {
  std::string text;
  std::size_t done = 0;
  for (const PictureRun& run : PictureRuns(picture, letters)) {
    text += picture.substr(done, run.start - done);
    text += PictureNumber(value_of(run.letter), picture.substr(run.start, run.length));
    done = run.start + run.length;
  }
  text += picture.substr(done);
  return text;
}

}  // namespace

std::vector<PictureRun> PictureRuns(std::string_view picture, std::string_view letters) {
  std::vector<PictureRun> runs;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char letter = platform::LowerLetter(picture[i]);
    if (letters.find(letter) == std::string_view::npos) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < picture.size() && platform::LowerLetter(picture[end]) == letter) ++end;
    runs.push_back(PictureRun{letter, i, end - i});
    i = end;
  }
  return runs;
}

std::string FormatDatePicture(const platform::DateTime& when, std::string_view picture) {
  return FormatPicture(picture, kDatePictureLetters, [&](char letter) {
    switch (letter) {
      case 'm':
        return when.month;
      case 'd':
        return when.day;
      default:
        return when.year;
    }
  });
}

std::string FormatTimePicture(const platform::DateTime& when, std::string_view picture) {
  const bool twelve_hour = picture.find_first_of("tT") != std::string_view::npos;
  const int hour = twelve_hour ? (when.hour % 12 == 0 ? 12 : when.hour % 12) : when.hour;
  std::string text = FormatPicture(picture, kTimePictureLetters, [&](char letter) {
    switch (letter) {
      case 'h':
        return hour;
      case 'm':
        return when.minute;
      default:
        return when.second;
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
