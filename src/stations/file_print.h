// A fingerprint of a file's contents: its length and a 64-bit hash of its
// bytes, built as the bytes pass, however they are split into pieces. Two
// files with the same print hold the same bytes, but for a chance of one
// in 2^64. Used to tell whether a station file still holds contents this
// run has had in hand; prints are compared on the machine that made them.
// The bytes go through four independent lanes of 8 bytes each, so that a
// print costs a small part of what reading the file costs.
#pragma once

#include <array>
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
  static constexpr std::size_t kBlock = 32;  // one word for each lane
  void MixBlock(const std::uint8_t* block);

  std::array<std::uint64_t, 4> lanes_ = {0x243F6A8885A308D3, 0x13198A2E03707344,
                                         0xA4093822299F31D0, 0x082EFA98EC4E6C89};
  std::array<std::uint8_t, kBlock> pending_{};  // bytes of a block not yet mixed
  std::size_t filled_ = 0;                      // how many
  std::uint64_t size_ = 0;
};

// The print of the whole file at `path`, read through the platform's files;
// false when it cannot be read.
bool PrintOfFile(const std::string& path, FilePrintValue& print);

}  // namespace stations
