#include "stations/file_print.h"

#include <algorithm>
#include <cstring>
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

void FilePrint::MixBlock(const std::uint8_t* block) {
  // The round of xxHash64 in each lane.
  for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
    std::uint64_t word;
    std::memcpy(&word, block + 8 * lane, 8);
    std::uint64_t& acc = lanes_[lane];
    acc += word * 0xC2B2AE3D27D4EB4F;
    acc = acc << 31 | acc >> 33;
    acc *= 0x9E3779B185EBCA87;
  }
}

void FilePrint::Add(const void* bytes, std::size_t count) {
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  size_ += count;
  if (filled_ > 0) {
    const std::size_t take = std::min(kBlock - filled_, count);
    std::memcpy(pending_.data() + filled_, in, take);
    filled_ += take;
    in += take;
    count -= take;
    if (filled_ < kBlock) return;
    MixBlock(pending_.data());
    filled_ = 0;
  }
  for (; count >= kBlock; in += kBlock, count -= kBlock) MixBlock(in);
  std::memcpy(pending_.data(), in, count);
  filled_ = count;
}

FilePrintValue FilePrint::Value() const {
  std::uint64_t hash = 0;
  for (std::uint64_t lane : lanes_) hash = Scramble(hash ^ lane);
  // The bytes still held and the length go in last, so that a file and the
  // same file with zero bytes appended differ.
  for (std::size_t i = 0; i < filled_; ++i) hash = Scramble(hash ^ pending_[i] ^ (i + 1) << 8);
  return {size_, Scramble(hash ^ size_)};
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
