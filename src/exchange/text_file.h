// Reads a whole file through the PC's file system into memory, for the
// importers that parse text files line by line.
#pragma once

#include <string>

#include "platform/files.h"

namespace exchange {

// The contents of the file at `path`; file_status::kOk, or the status of the
// open or read that failed (and `contents` empty).
platform::FileStatus ReadTextFile(const std::string& path, std::string& contents);

}  // namespace exchange
