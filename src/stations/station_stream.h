// The buffered stream through which a station file is read from start to end
// or written anew. It keeps the first failure: after it every read gives zero
// bytes and every write is dropped, so a reader or writer tests the status
// once per record instead of after every field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "stations/file_print.h"

namespace stations {

enum class StreamStatus {
  kOk,
  kOpenError,    // the file could not be opened or created
  kReadError,    // the file system reported a read error
  kPastEnd,      // a read went past the end of the file
  kWriteError,   // the file system reported a write error, or a short write
  kUnknownType,  // a record of a type the stream does not know
  kNoMemory,     // no memory for a record
};

class StationStream {
 public:
  static constexpr std::size_t kBufferSize = 1024;

  StationStream() = default;
  StationStream(const StationStream&) = delete;
  StationStream& operator=(const StationStream&) = delete;
  // Closes the file; a file being written that was not closed is thrown away.
  ~StationStream();

  // Opens an existing file for reading only.
  bool OpenForReading(const std::string& path);
  // Starts a new file that takes the place of `path` (or becomes it) only
  // when Close finds no failure; until then the old file stays as it was.
  // With `private_new`, a new file of the user's alone that Close puts only
  // where nothing is (platform::FileSystem::CreatePrivateFile).
  bool OpenForWriting(const std::string& path, bool private_new = false);

  void Read(void* destination, std::size_t count);
  std::uint16_t ReadWord();
  std::uint8_t ReadByte();
  void Write(const void* source, std::size_t count);
  void WriteWord(std::uint16_t value);
  void WriteByte(std::uint8_t value);

  StreamStatus Status() const { return status_; }
  // The file system's code for the failure, when it came from the file system.
  platform::FileStatus FileError() const { return file_error_; }
  // Returns the status and clears it.
  StreamStatus TakeStatus();
  // Records a failure found by the code using the stream; the first one stays.
  void Fail(StreamStatus status, platform::FileStatus file_error = platform::file_status::kOk);

  // The bytes read or written through the stream so far.
  std::uint64_t Position() const { return position_; }
  // The print of the bytes taken from the file so far (a whole buffer at a
  // time, so perhaps more than were read), or of those handed on to the
  // file (after Close: all that were written).
  FilePrintValue Print() const { return print_.Value(); }

  // Reading: closes the file. Writing: writes out the buffer and, when no
  // failure was met, puts the new file in place; otherwise throws it away and
  // leaves the old file untouched. A failure on the way sets the status.
  void Close();

 private:
  enum class Mode { kClosed, kReading, kWriting };
  void Refill();
  void Flush();

  Mode mode_ = Mode::kClosed;
  platform::FileHandle handle_ = -1;
  StreamStatus status_ = StreamStatus::kOk;
  platform::FileStatus file_error_ = platform::file_status::kOk;
  std::uint64_t position_ = 0;
  FilePrint print_;
  std::array<std::uint8_t, kBufferSize> buffer_{};
  std::size_t buffered_ = 0;  // bytes in the buffer
  std::size_t taken_ = 0;     // bytes of them already read
};

}  // namespace stations
