// A zip archive read in place: the names and sizes of its entries, and one
// entry read whole into memory. Nothing is ever unpacked to disk, so the name
// of an entry ("../x", "/etc/x", "a26/A26all00.TXT") is only a name, never a
// path. An entry is read only up to a limit, both by the size the archive
// declares and by what it really inflates to, and an encrypted entry is
// never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ArchiveStatus {
  kOk,
  kCannotOpen,    // the file cannot be opened or read
  kNotAnArchive,  // the file is no zip archive, or a damaged one
  kEncrypted,     // the entry is encrypted
  kTooLarge,      // the entry declares or inflates to more than the limit
  kDamaged,       // the entry's data cannot be inflated or fails its check
};

struct ArchiveEntry {
  std::string name;        // as stored: folders separated by "/", a folder's own ending in "/"
  std::uint64_t size = 0;  // the size of its contents, as the archive declares it
  bool encrypted = false;
  bool IsFolder() const { return name.ends_with('/'); }
};

// The most an entry may hold to be read: a season's main file is a few MiB.
inline constexpr std::uint64_t kArchiveEntryLimit = 64 * 1024 * 1024;

class Archive {
 public:
  virtual ~Archive() = default;
  // The entries in the archive's order, folders included.
  virtual const std::vector<ArchiveEntry>& Entries() const = 0;
  // Reads the entry at `index` of Entries() whole into `contents`. One that
  // is encrypted, or that declares more than `limit` bytes, is refused
  // before anything of it is read; one that inflates to more is refused
  // when the limit is passed. `why` says a failure in words.
  virtual ArchiveStatus Read(std::size_t index, std::string& contents, std::string& why,
                             std::uint64_t limit = kArchiveEntryLimit) = 0;
};

// The first bytes of a zip archive's first entry: "PK\3\4".
inline bool StartsAsZipArchive(std::string_view start) {
  return start.starts_with(std::string_view("PK\x03\x04", 4));
}

}  // namespace platform
