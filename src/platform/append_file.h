// A file that only grows, a line at a time (the tuning log). It is opened
// once, created when missing, and every line goes to its end in one write,
// so a crash loses at most the line being written and two programs
// appending to the same file never mix their lines. A line the file takes
// only part of, or none of, is a failure; nothing is written twice. The
// caller reads the status of each call and decides whether to go on.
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
  // whether it holds nothing yet. Something other than a regular file at
  // the path is refused with kNotRegularFile.
  virtual FileStatus Open(bool& empty) = 0;
  virtual bool IsOpen() const = 0;
  // Whether the file ended inside a line when Open found it: it held
  // something and its last byte was no line end (a line cut short by a
  // full disk or a killed program), so the next line needs a line end
  // before it.
  virtual bool EndedInsideLine() const = 0;
  // Appends `line` (its line end included) in one write: kDiskFull when
  // the file took only part of it.
  virtual FileStatus Append(std::string_view line) = 0;
};

}  // namespace platform
