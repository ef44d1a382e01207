// What a failed system call of the host's files means as the program's file
// status: errno read as the DOS-style codes of platform/files.h. Pure.
#pragma once

#include "platform/files.h"

namespace platform {

// The status of `error` (an errno value); `otherwise` for one with no code
// of its own.
FileStatus FileStatusOfErrno(int error, FileStatus otherwise);

}  // namespace platform
