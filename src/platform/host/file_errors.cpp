/*
 * Folds groups of errno values into single file statuses with one stateless switch, leaving the
 * rest to the caller's fallback.
 */
#include "platform/host/file_errors.h"

#include <cerrno>

namespace platform {

FileStatus FileStatusOfErrno(int error, FileStatus otherwise) {
  switch (error) {
    // A missing directory on the way also gives ENOENT, so callers that must tell the two apart
    // check first.
    case ENOENT:
      return file_status::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return file_status::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return file_status::kAccessDenied;
    case EMFILE:
    case ENFILE:
      return file_status::kTooManyOpen;
    case EBADF:
      return file_status::kInvalidHandle;
    case EEXIST:
      return file_status::kExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return file_status::kDiskFull;
    // EIO lands here, for example: ReadFully gets back its kReadFault, WriteFully its kWriteFault.
    default:
      return otherwise;
  }
}

}  // namespace platform
