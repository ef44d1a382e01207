#include "platform/host/zip_archive.h"

#include <zip.h>

#include <array>

namespace platform {
namespace {

// What libzip's error code `code` says.
std::string LibzipMessage(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string message = zip_error_strerror(&error);
  zip_error_fini(&error);
  return message;
}

// A size as a reader counts it: "64 MiB", "4096 bytes".
std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  if (bytes != 0 && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

class ZipArchive : public Archive {
 public:
  explicit ZipArchive(zip_t* zip) : zip_(zip) {}
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  ~ZipArchive() override { zip_discard(zip_); }

  // Reads the list of entries; false, with libzip's message, when an entry
  // cannot be told.
  bool ReadEntries(std::string& why) {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
        why = zip_strerror(zip_);
        return false;
      }
      ArchiveEntry entry;
      if (stat.valid & ZIP_STAT_NAME) entry.name = stat.name;
      if (stat.valid & ZIP_STAT_SIZE) entry.size = stat.size;
      entry.encrypted =
          (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
      entries_.push_back(std::move(entry));
    }
    return true;
  }

  const std::vector<ArchiveEntry>& Entries() const override { return entries_; }

  ArchiveStatus Read(std::size_t index, std::string& contents, std::string& why,
                     std::uint64_t limit) override {
    contents.clear();
    const ArchiveEntry& entry = entries_.at(index);
    if (entry.encrypted) {
      why = "is encrypted, and an encrypted entry is not read";
      return ArchiveStatus::kEncrypted;
    }
    if (entry.size > limit) {
      why = "holds " + SizeText(entry.size) + ", more than the " + SizeText(limit) +
            " an entry may hold to be read";
      return ArchiveStatus::kTooLarge;
    }
    zip_file_t* file = zip_fopen_index(zip_, index, 0);
    if (file == nullptr) {
      why = std::string("cannot be read: ") + zip_strerror(zip_);
      return ArchiveStatus::kDamaged;
    }
    contents.reserve(static_cast<std::size_t>(entry.size));
    // The data is inflated a block at a time and counted as it comes, so
    // an entry that declares little and inflates to much stops at the limit.
    std::array<char, 64 * 1024> block;
    ArchiveStatus status = ArchiveStatus::kOk;
    for (;;) {
      const zip_int64_t got = zip_fread(file, block.data(), block.size());
      if (got < 0) {
        why = std::string("cannot be read: ") + zip_file_strerror(file);
        status = ArchiveStatus::kDamaged;
        break;
      }
      if (got == 0) break;
      if (static_cast<std::uint64_t>(got) > limit - contents.size()) {
        why = "inflates to more than " + SizeText(limit) + ", the most an entry may hold to be " +
              "read, though it declares " + SizeText(entry.size);
        status = ArchiveStatus::kTooLarge;
        break;
      }
      contents.append(block.data(), static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    if (status != ArchiveStatus::kOk) contents.clear();
    return status;
  }

 private:
  zip_t* zip_;
  std::vector<ArchiveEntry> entries_;
};

}  // namespace

ArchiveStatus OpenZipArchive(const std::string& path, std::unique_ptr<Archive>& archive,
                             std::string& why) {
  archive.reset();
  int error = ZIP_ER_OK;
  // The consistency checks compare the central directory with each entry's
  // own header, which a damaged or a crafted archive may not match.
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    why = LibzipMessage(error);
    return error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS ? ArchiveStatus::kNotAnArchive
                                                           : ArchiveStatus::kCannotOpen;
  }
  auto opened = std::make_unique<ZipArchive>(zip);
  if (!opened->ReadEntries(why)) return ArchiveStatus::kNotAnArchive;
  archive = std::move(opened);
  return ArchiveStatus::kOk;
}

}  // namespace platform
