// A fingerprint of a file's contents: its length and a 64-bit hash of its
// bytes, built as the bytes pass, however they are split into pieces. Two
// files with the same print hold the same bytes, but for a chance of one
// in 2^64. Used to tell whether a station file still holds contents this
// run has had in hand.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

namespace stations {

struct FilePrintValue {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  auto operator<=>(const FilePrintValue&) const = default;
};

class FilePrint {
 public:
  void Add(const void* bytes, std::size_t count);
  // The print of every byte added so far.
  FilePrintValue Value() const;

 private:
  void Mix(std::uint64_t word);

  std::uint64_t state_ = 0x243F6A8885A308D3;
  std::uint64_t word_ = 0;  // bytes not yet mixed, first in the lowest bits
  unsigned filled_ = 0;     // how many
  std::uint64_t size_ = 0;
};

// The print of the whole file at `path`, read through the platform's files;
// false when it cannot be read.
bool PrintOfFile(const std::string& path, FilePrintValue& print);

}  // namespace stations
