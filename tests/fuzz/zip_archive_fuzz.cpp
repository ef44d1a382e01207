// Feeds any bytes, as a file, to the zip reader (libzip through
// platform/host/zip_archive.h) and to the search for an HFCC season in it.
// Checks that every entry read holds no more than the limit, that one
// refused leaves nothing read, and that the season's main file and side
// tables found are entries of the zip: the main file by its name, the side
// tables in its folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "exchange/hfcc_archive.h"
#include "exchange/hfcc_folder.h"
#include "platform/host/zip_archive.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A small limit, so that an entry inflating past it is found quickly.
constexpr std::uint64_t kLimit = 256 * 1024;

std::size_t FolderEnd(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == name.npos ? 0 : slash + 1;
}

// The file the input is written to, one for the process, removed at its end.
struct InputFile {
  InputFile() {
    char name[] = "/tmp/kestrel-zip-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
  }
  ~InputFile() { unlink(path.c_str()); }
  std::string path;
};

const std::string& InputPath() {
  static const InputFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = InputPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return 0;

  std::unique_ptr<platform::Archive> archive;
  std::string why;
  const platform::ArchiveStatus opened = platform::OpenZipArchive(path, archive, why);
  Check((opened == platform::ArchiveStatus::kOk) == (archive != nullptr));
  if (archive == nullptr) {
    Check(!why.empty());
    return 0;
  }
  const auto& entries = archive->Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string contents = "left over";
    const platform::ArchiveStatus read = archive->Read(i, contents, why, kLimit);
    if (read == platform::ArchiveStatus::kOk) {
      Check(contents.size() <= kLimit);
      Check(!entries[i].encrypted && entries[i].size <= kLimit);
    } else {
      Check(contents.empty() && !why.empty());
      if (entries[i].encrypted) Check(read == platform::ArchiveStatus::kEncrypted);
    }
  }
  std::size_t main = entries.size();
  if (exchange::FindHfccMainEntry(entries, main, why)) {
    Check(main < entries.size() && !entries[main].IsFolder());
    const std::string& name = entries[main].name;
    const std::size_t folder = FolderEnd(name);
    Check(exchange::IsHfccMainFileName(name.substr(folder)));
    const std::size_t beside = exchange::EntryBeside(entries, main, "site.txt");
    Check(beside <= entries.size());
    if (beside < entries.size()) {
      Check(!entries[beside].IsFolder() && FolderEnd(entries[beside].name) == folder);
    }
  } else {
    Check(!why.empty());
  }
  return 0;
}
