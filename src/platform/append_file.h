// A file that only grows, a line at a time (the tuning log). It is opened
// once, created when missing, and every line goes to its end in one write,
// so a crash loses at most the line being written and two programs
// appending to the same file never mix their lines. A line the file takes
// only part of, or none of, is a failure; nothing is written twice. A file
// whose last line has no line end when it is opened (a line torn by a full
// disk or a crash) gets one with the first line appended, in the same
// write, so that line starts a line of its own. The caller reads the status
// of each call and decides whether to go on.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

class AppendFile {
 public:
  virtual ~AppendFile() = default;

  // The path the user gave, for what the program says about the file.
  virtual const std::string& Path() const = 0;
  // Opens the file for appending, creating it when missing, and says
  // whether it holds nothing yet. A directory at the path is refused with
  // kIsDirectory, anything else but a regular file with kNotRegularFile.
  virtual FileStatus Open(bool& empty) = 0;
  virtual bool IsOpen() const = 0;
  // Appends `line` (its line end included) in one write, after the line
  // end a torn last line lacks: kDiskFull when the file took only part.
  virtual FileStatus Append(std::string_view line) = 0;
};

}  // namespace platform
