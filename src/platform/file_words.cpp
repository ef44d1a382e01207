#include "platform/file_words.h"

#include <string>

namespace platform {

std::string DescribeFileStatus(FileStatus status) {
  namespace fs = file_status;
  switch (status) {
    case fs::kOk:
      return "no error";
    case fs::kNotFound:
      return "file not found";
    case fs::kPathNotFound:
      return "path not found";
    case fs::kTooManyOpen:
      return "too many open files";
    case fs::kAccessDenied:
      return "access denied";
    case fs::kInvalidHandle:
      return "invalid handle";
    case fs::kExists:
      return "file exists";
    case fs::kDiskFull:
      return "disk full";
    case fs::kWriteFault:
      return "write fault";
    case fs::kReadFault:
      return "read fault";
    case fs::kNotRegularFile:
      return "not a regular file";
    case fs::kIsDirectory:
      return "is a directory";
    default:
      return "error " + std::to_string(status);
  }
}

std::string DescribeNotRegularFile(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      break;
    case FileKind::kDirectory:
      return "is a directory";
    case FileKind::kDevice:
      return "is a device, not a regular file";
    case FileKind::kFifo:
      return "is a FIFO, not a regular file";
    case FileKind::kSocket:
      return "is a socket, not a regular file";
    case FileKind::kOther:
      break;
  }
  return "is not a regular file";
}

}  // namespace platform
