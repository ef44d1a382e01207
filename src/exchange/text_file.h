// Reads a whole file through the PC's file system into memory, and takes
// the text apart line by line, for the importers of text files; and tells a
// directory, which no command reads, from a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace exchange {

// The contents of the file at `path`, or its first `most` bytes;
// file_status::kOk, or the status of the open or read that failed (and
// `contents` empty).
platform::FileStatus ReadTextFile(const std::string& path, std::string& contents,
                                  std::size_t most = std::string::npos);

// The first line of `text` without its "\n" or "\r\n", and `text` moved past
// it; false when `text` is empty.
bool TakeLine(std::string_view& text, std::string_view& line);

// Moves `text` past the UTF-8 byte order mark that some editors and
// spreadsheets put at its start, when it is there.
void SkipByteOrderMark(std::string_view& text);

// True when `path` names a directory, which is no file to read.
bool IsDirectory(const std::string& path);

}  // namespace exchange
