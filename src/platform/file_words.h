// File statuses and kinds in the words the program and the tool say them in.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

// A file status in words ("access denied").
std::string DescribeFileStatus(FileStatus status);
// Why nothing is put where a thing of `kind` is: "is a FIFO, not a regular file".
std::string DescribeNotRegularFile(FileKind kind);

}  // namespace platform
