// Files on the host: the current directory, attributes, open, create, read,
// write, close, directory listings, and the safe replacement of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/time.h"

namespace platform {

// DOS-style status codes: 0 is success.
using FileStatus = int;
namespace file_status {
inline constexpr FileStatus kOk = 0;
inline constexpr FileStatus kNotFound = 2;
inline constexpr FileStatus kPathNotFound = 3;
inline constexpr FileStatus kTooManyOpen = 4;
inline constexpr FileStatus kAccessDenied = 5;
inline constexpr FileStatus kInvalidHandle = 6;
inline constexpr FileStatus kExists = 80;
inline constexpr FileStatus kDiskFull = 39;
inline constexpr FileStatus kWriteFault = 29;
inline constexpr FileStatus kReadFault = 30;
// Something other than a regular file is at the path (a device, a FIFO, a
// socket, a directory), and a file is not put in its place.
inline constexpr FileStatus kNotRegularFile = 100;
// A directory is at the path where a file was asked for.
inline constexpr FileStatus kIsDirectory = 101;
}  // namespace file_status

using FileHandle = int;

enum class FileKind { kRegular, kDirectory, kDevice, kFifo, kSocket, kOther };

struct FileInfo {
  FileKind kind = FileKind::kRegular;
  bool IsDirectory() const { return kind == FileKind::kDirectory; }
  bool read_only = false;
  std::uint64_t size = 0;
  DateTime modified;  // local time
  // Which file this is and when its contents last changed, to the
  // nanosecond: two looks at a path that find the same numbers found the
  // same file unchanged. 0 where the file system keeps no such numbers.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified_ns = 0;
};

struct DirectoryEntry {
  std::string name;  // without the directory
  FileInfo info;
};

enum class OpenMode {
  kRead,       // an existing file, for reading only
  kReadWrite,  // an existing file, for reading and writing
  kCreate,     // create the file, or empty an existing one
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The absolute path of the current directory, without a trailing "/"
  // except for the root itself.
  virtual std::string CurrentDirectory() = 0;
  // False when nothing is at the path.
  virtual bool GetAttributes(const std::string& path, FileInfo& info) = 0;

  virtual FileStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) = 0;
  virtual FileStatus Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& got) = 0;
  virtual FileStatus Write(FileHandle handle, const void* buffer, std::size_t count,
                           std::size_t& written) = 0;
  virtual FileStatus Close(FileHandle handle) = 0;

  // Writing a file anew without putting the old contents at risk: the new
  // contents go to a temporary file in the same directory; Commit flushes it
  // to the disk and puts it in the old file's place (keeping the old file's
  // permissions and owner) in one step; Discard removes it and leaves the old
  // file as it was. Both close the handle. A failing Commit leaves the old
  // file as it was, except when only the flush of the directory after the
  // new file took its place failed: the new file is then complete in place,
  // but its name might not outlast a power cut, so the failure is reported.
  // A path where something other than a regular file is (a device, a FIFO,
  // a directory) is refused with kNotRegularFile and left alone. Creating a
  // replacement also removes what replacements of the same file left behind
  // when their program was killed, but never the one another program is
  // still writing.
  virtual FileStatus CreateReplacement(const std::string& path, FileHandle& handle) = 0;
  // A new file written the same way, for a shared directory such as /tmp:
  // only the user may read or write it, and Commit puts it at `path` only
  // where nothing is (not even a symbolic link, which is never followed),
  // failing with kExists otherwise; whatever is at `path` stays as it was.
  virtual FileStatus CreatePrivateFile(const std::string& path, FileHandle& handle) {
    (void)path;
    (void)handle;
    return file_status::kAccessDenied;
  }
  virtual FileStatus CommitReplacement(FileHandle handle) = 0;
  virtual void DiscardReplacement(FileHandle handle) = 0;

  // Copies a file to a path where nothing is yet.
  virtual FileStatus CopyFile(const std::string& from, const std::string& to) = 0;

  // A directory of the user's own where the program called `program` may
  // keep files between runs, made when missing; "" when there is none.
  virtual std::string StateDirectory(const std::string& program) {
    (void)program;
    return "";
  }
  // The directory for temporary files, shared with other users: $TMPDIR,
  // else /tmp; "" when there is none.
  virtual std::string TemporaryDirectory() { return ""; }

  // The entries of a directory, "." excluded, ".." included unless it is the root.
  virtual FileStatus ListDirectory(const std::string& directory,
                                   std::vector<DirectoryEntry>& entries) = 0;
};

}  // namespace platform
