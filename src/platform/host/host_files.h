// The host's files: POSIX calls on the real file system, with paths as the
// host writes them. A handle is the file descriptor. Like the disk buffers of
// DOS, a file opened for reading is read ahead and a replacement is written
// behind in blocks of kBlockSize, so a program reading or writing a file
// through a small buffer of its own costs one system call a block; what a
// replacement still holds back is written out when it is committed. The calls
// that open, read, write, flush, rename or remove a file go through
// HostFileCalls (file_calls.h), where a test can make any one of them fail.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

class HostFileSystem : public FileSystem {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  HostFileSystem() = default;
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;
  // Throws away every replacement that was neither committed nor discarded.
  ~HostFileSystem() override;

  std::string CurrentDirectory() override;
  // `read_only` is set when the file grants us no write permission by its mode
  // bits (for the superuser: when no write bit is set at all).
  bool GetAttributes(const std::string& path, FileInfo& info) override;

  FileStatus Open(const std::string& path, OpenMode mode, FileHandle& handle) override;
  FileStatus Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& got) override;
  FileStatus Write(FileHandle handle, const void* buffer, std::size_t count,
                   std::size_t& written) override;
  FileStatus Close(FileHandle handle) override;

  // The temporary file is made beside the target (beside the file a symbolic
  // link points to), so that putting it in place is one rename.
  FileStatus CreateReplacement(const std::string& path, FileHandle& handle) override;
  // Written as a replacement is, beside `path`, with the mode 0600; Commit
  // links it to `path` (a link fails where any name is) and removes the
  // temporary name.
  FileStatus CreatePrivateFile(const std::string& path, FileHandle& handle) override;
  FileStatus CommitReplacement(FileHandle handle) override;
  void DiscardReplacement(FileHandle handle) override;

  FileStatus CopyFile(const std::string& from, const std::string& to) override;
  // $XDG_STATE_HOME/program, by default ~/.local/state/program.
  std::string StateDirectory(const std::string& program) override;
  // $TMPDIR when it is an absolute path, else /tmp, if it is a directory.
  std::string TemporaryDirectory() override;
  FileStatus ListDirectory(const std::string& directory,
                           std::vector<DirectoryEntry>& entries) override;

 private:
  struct Replacement {
    std::string target;         // the file to be replaced or created
    std::string temporary;      // where the new contents are written
    unsigned new_file_mode;     // the mode of a file that did not exist before
    int lock;                   // holds the temporary file's lock; -1 for none
    std::vector<char> pending;  // written by the program, not yet to the file
    bool private_new = false;   // a new file of the user's alone, never over another
  };
  FileStatus StartReplacement(const std::string& target, unsigned new_file_mode, bool private_new,
                              FileHandle& handle);
  FileStatus CommitPrivateFile(FileHandle handle, const Replacement& replacement);
  static FileStatus AbandonCommit(FileHandle handle, const Replacement& replacement, int error,
                                  bool closed);
  struct ReadAhead {
    std::vector<char> block;  // read from the file, not yet by the program
    std::size_t taken = 0;
  };
  FileStatus WritePending(FileHandle handle, Replacement& replacement);
  static void Unlock(const Replacement& replacement);

  std::map<FileHandle, Replacement> replacements_;
  std::map<FileHandle, ReadAhead> read_ahead_;
};

}  // namespace platform
