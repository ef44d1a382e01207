#include "stations/file_print.h"

#include <vector>

#include "platform/pc.h"

namespace stations {
namespace {

// The finishing steps of splitmix64: every bit of the input reaches every
// bit of the output.
std::uint64_t Scramble(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9;
  x ^= x >> 27;
  x *= 0x94D049BB133111EB;
  x ^= x >> 31;
  return x;
}

}  // namespace

void FilePrint::Mix(std::uint64_t word) {
  state_ = Scramble(state_ ^ word) + 0x9E3779B97F4A7C15;
}

void FilePrint::Add(const void* bytes, std::size_t count) {
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  size_ += count;
  while (count > 0 && filled_ > 0) {
    word_ |= static_cast<std::uint64_t>(*in++) << (8 * filled_);
    --count;
    if (++filled_ == 8) {
      Mix(word_);
      word_ = 0;
      filled_ = 0;
    }
  }
  for (; count >= 8; in += 8, count -= 8) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | in[i];
    Mix(word);
  }
  for (; count > 0; --count) word_ |= static_cast<std::uint64_t>(*in++) << (8 * filled_++);
}

FilePrintValue FilePrint::Value() const {
  // The bytes still held and the length go in last, so that a file and the
  // same file with zero bytes appended differ.
  return {size_, Scramble(Scramble(state_ ^ word_) ^ size_)};
}

bool PrintOfFile(const std::string& path, FilePrintValue& print) {
  platform::FileSystem& files = platform::Files();
  platform::FileHandle handle = -1;
  if (files.Open(path, platform::OpenMode::kRead, handle) != platform::file_status::kOk) {
    return false;
  }
  FilePrint running;
  std::vector<std::uint8_t> block(64 * 1024);
  bool read = true;
  for (;;) {
    std::size_t got = 0;
    if (files.Read(handle, block.data(), block.size(), got) != platform::file_status::kOk) {
      read = false;
      break;
    }
    if (got == 0) break;
    running.Add(block.data(), got);
  }
  files.Close(handle);
  if (read) print = running.Value();
  return read;
}

}  // namespace stations
