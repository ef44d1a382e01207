// Reads a file of any bytes through the station stream in reads of any
// sizes. The input is a plan and a file: its first byte n says how many
// plan bytes follow (each one read: 0 a byte, 1 a word, any other k a block
// of k * 7 bytes, which crosses the 1024-byte buffer at every alignment);
// the rest is the file. Checks that every read gives the file's next bytes,
// that a read past the end gives zeros for what is missing and sets the
// status "past end" (kept, with zeros from then on), that the position
// counts only the bytes read, and that the file is closed at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stations/station_stream.h"
#include "tests/fuzz/support/memory_files.h"

namespace {

using stations::StreamStatus;

constexpr const char* kPath = "/mem/STREAM.STM";
constexpr std::size_t kBlockUnit = 7;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t plan_size = data[0] < size - 1 ? data[0] : size - 1;
  const std::uint8_t* plan = data + 1;
  const std::vector<std::uint8_t> file(data + 1 + plan_size, data + size);
  kestrel_test::MemoryFileSystem& files = kestrel_test::InstalledMemoryFiles();
  files.files.clear();
  files.files[kPath] = file;

  {
    stations::StationStream stream;
    Check(stream.OpenForReading(kPath));
    std::size_t at = 0;  // where the file's next byte is
    bool past_end = false;
    std::vector<std::uint8_t> got;
    for (std::size_t step = 0; step < plan_size; ++step) {
      const std::size_t count = plan[step] == 0 ? 1 : plan[step] == 1 ? 2 : plan[step] * kBlockUnit;
      got.assign(count, 0xAA);
      if (count == 1) {
        got[0] = stream.ReadByte();
      } else if (count == 2) {
        const std::uint16_t word = stream.ReadWord();
        got[0] = static_cast<std::uint8_t>(word);
        got[1] = static_cast<std::uint8_t>(word >> 8);
      } else {
        stream.Read(got.data(), count);
      }
      for (std::size_t i = 0; i < count; ++i) {
        const bool there = !past_end && at + i < file.size();
        Check(got[i] == (there ? file[at + i] : 0));
      }
      if (!past_end && at + count > file.size()) {
        past_end = true;
        at = file.size();
      } else if (!past_end) {
        at += count;
      }
      Check(stream.Status() == (past_end ? StreamStatus::kPastEnd : StreamStatus::kOk));
      Check(stream.Position() == at);
    }
    stream.Close();
    Check(files.OpenHandles() == 0);
  }
  // A stream left open is closed when it goes.
  {
    stations::StationStream stream;
    Check(stream.OpenForReading(kPath));
    stream.ReadByte();
  }
  Check(files.OpenHandles() == 0);
  return 0;
}
