// Dates and times written by a picture, as the directory list shows a file's
// date and time and a date field shows its date. A run of one picture letter
// (in either case) stands for a number; a capital letter shows a leading
// zero as a blank, a small one as "0"; other characters stand as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace ui {

// The letters of a date picture and of a time picture.
inline constexpr std::string_view kDatePictureLetters = "mdy";
inline constexpr std::string_view kTimePictureLetters = "hms";

// A run of one picture letter, in either case as the picture is written.
struct PictureRun {
  char letter;  // in lower case
  std::size_t start, length;
};

// The runs in `picture` of the letters in `letters` (given in lower case),
// from left to right.
std::vector<PictureRun> PictureRuns(std::string_view picture, std::string_view letters);

// m the month, d the day, y the year (as many of its last digits as there
// are letters).
std::string FormatDatePicture(const platform::DateTime& when, std::string_view picture);
// h the hour, m the minute, s the second; t is "a" or "p" (T "A" or "P"),
// and with a t in the picture the hour is on the 12-hour clock (12 for noon
// and midnight).
std::string FormatTimePicture(const platform::DateTime& when, std::string_view picture);

}  // namespace ui
