#include "stations/station_stream.h"

#include <cstring>

#include "platform/pc.h"

namespace stations {

using platform::FileStatus;
namespace file_status = platform::file_status;

StationStream::~StationStream() {
  if (mode_ == Mode::kReading) platform::Files().Close(handle_);
  if (mode_ == Mode::kWriting) platform::Files().DiscardReplacement(handle_);
}

bool StationStream::OpenForReading(const std::string& path) {
  const FileStatus result = platform::Files().Open(path, platform::OpenMode::kRead, handle_);
  if (result != file_status::kOk) {
    Fail(StreamStatus::kOpenError, result);
    return false;
  }
  mode_ = Mode::kReading;
  return true;
}

bool StationStream::OpenForWriting(const std::string& path, bool private_new) {
  const FileStatus result = private_new ? platform::Files().CreatePrivateFile(path, handle_)
                                        : platform::Files().CreateReplacement(path, handle_);
  if (result != file_status::kOk) {
    Fail(StreamStatus::kOpenError, result);
    return false;
  }
  mode_ = Mode::kWriting;
  return true;
}

void StationStream::Fail(StreamStatus status, FileStatus file_error) {
  if (status_ != StreamStatus::kOk) return;
  status_ = status;
  file_error_ = file_error;
}

StreamStatus StationStream::TakeStatus() {
  const StreamStatus status = status_;
  status_ = StreamStatus::kOk;
  file_error_ = file_status::kOk;
  return status;
}

void StationStream::Refill() {
  buffered_ = 0;
  taken_ = 0;
  std::size_t got = 0;
  const FileStatus result = platform::Files().Read(handle_, buffer_.data(), kBufferSize, got);
  if (result != file_status::kOk) {
    Fail(StreamStatus::kReadError, result);
    return;
  }
  if (got == 0) {
    // The end of the file counts as a failure only when more bytes are wanted; a read that stops
    // exactly at the end leaves the status kOk.
    Fail(StreamStatus::kPastEnd);
    return;
  }
  buffered_ = got;
  print_.Add(buffer_.data(), got);
}

void StationStream::Read(void* destination, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(destination);
  while (count > 0) {
    // Tested on every pass, so a failure in Refill midway zeroes just the part not yet copied, and
    // ReadWord never combines uninitialised bytes. Fail changes nothing here when a failure is
    // already recorded.
    if (status_ != StreamStatus::kOk || mode_ != Mode::kReading) {
      Fail(StreamStatus::kReadError);
      std::memset(out, 0, count);
      return;
    }
    if (taken_ == buffered_) {
      // Refill either supplies at least one byte or records a failure, so the loop cannot spin.
      Refill();
      continue;
    }
    const std::size_t n = count < buffered_ - taken_ ? count : buffered_ - taken_;
    std::memcpy(out, buffer_.data() + taken_, n);
    taken_ += n;
    position_ += n;
    out += n;
    count -= n;
  }
}

std::uint8_t StationStream::ReadByte() {
  std::uint8_t value = 0;
  Read(&value, 1);
  return value;
}

std::uint16_t StationStream::ReadWord() {
  std::uint8_t bytes[2];
  Read(bytes, 2);
  // The low byte comes first: 0x34 0x12 in the file gives 0x1234.
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void StationStream::Flush() {
  if (buffered_ == 0) return;
  print_.Add(buffer_.data(), buffered_);
  std::size_t written = 0;
  const FileStatus result = platform::Files().Write(handle_, buffer_.data(), buffered_, written);
  if (result != file_status::kOk) {
    Fail(StreamStatus::kWriteError, result);
  } else if (written < buffered_) {
    // A write that takes fewer bytes without reporting an error is recorded as a full disk.
    Fail(StreamStatus::kWriteError, file_status::kDiskFull);
  }
  // Emptied after a failure as well, so Write always starts with room in the buffer.
  buffered_ = 0;
}

void StationStream::Write(const void* source, std::size_t count) {
  if (mode_ != Mode::kWriting) Fail(StreamStatus::kWriteError);
  const auto* in = static_cast<const std::uint8_t*>(source);
  while (count > 0 && status_ == StreamStatus::kOk) {
    const std::size_t n = count < kBufferSize - buffered_ ? count : kBufferSize - buffered_;
    std::memcpy(buffer_.data() + buffered_, in, n);
    buffered_ += n;
    position_ += n;
    in += n;
    count -= n;
    if (buffered_ == kBufferSize) Flush();
  }
}

void StationStream::WriteByte(std::uint8_t value) {
  Write(&value, 1);
}

void StationStream::WriteWord(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
  Write(bytes, 2);
}

void StationStream::Close() {
  if (mode_ == Mode::kReading) {
    platform::Files().Close(handle_);
  } else if (mode_ == Mode::kWriting) {
    if (status_ == StreamStatus::kOk) Flush();
    // Tested again because Flush may just have failed, in which case the new file is discarded
    // instead of committed.
    if (status_ == StreamStatus::kOk) {
      const FileStatus result = platform::Files().CommitReplacement(handle_);
      if (result != file_status::kOk) Fail(StreamStatus::kWriteError, result);
    } else {
      platform::Files().DiscardReplacement(handle_);
    }
  }
  mode_ = Mode::kClosed;
  handle_ = -1;
  buffered_ = 0;
  taken_ = 0;
}

}  // namespace stations
