// Zip archives made by a test through libzip: entries from memory under any
// names (also those a careful archiver never writes, "../x" and "/etc/x"),
// folders, entries encrypted with a password; and the size an entry declares
// rewritten in both its headers, as a crafted archive declares it.
#pragma once

#include <zip.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kestrel_test {

struct ZipMember {
  std::string name;      // a name ending in "/" is a folder
  std::string contents;  // kept by the zip until it is written
  bool encrypted = false;
};

// Writes the zip at `path` holding `members`, in their order; false when
// libzip failed.
inline bool MakeZip(const std::string& path, const std::vector<ZipMember>& members) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) return false;
  for (const ZipMember& member : members) {
    if (member.name.ends_with('/')) {
      if (zip_dir_add(zip, member.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) break;
      continue;
    }
    zip_source_t* source =
        zip_source_buffer(zip, member.contents.data(), member.contents.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(zip, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      break;
    }
    if (member.encrypted && zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index),
                                                    ZIP_EM_TRAD_PKWARE, "secret") != 0) {
      break;
    }
  }
  if (zip_get_num_entries(zip, 0) != static_cast<zip_int64_t>(members.size())) {
    zip_discard(zip);
    return false;
  }
  return zip_close(zip) == 0;
}

// Rewrites the uncompressed size that the entry at `index` declares, in the
// central directory and in the entry's own header; false when the zip is
// not one of a single disk without a comment.
inline bool DeclareSize(const std::string& path, std::size_t index, std::uint32_t size) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto read = [&](std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  const auto write = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  };
  constexpr std::size_t kEndRecord = 22;
  if (bytes.size() < kEndRecord || read(bytes.size() - kEndRecord, 4) != 0x06054B50) return false;
  std::size_t central = read(bytes.size() - kEndRecord + 16, 4);
  for (std::size_t i = 0;; ++i) {
    if (central + 46 > bytes.size() || read(central, 4) != 0x02014B50) return false;
    if (i == index) break;
    central += 46 + read(central + 28, 2) + read(central + 30, 2) + read(central + 32, 2);
  }
  const std::size_t local = read(central + 42, 4);
  if (local + 30 > bytes.size() || read(local, 4) != 0x04034B50) return false;
  write(central + 24, size);
  write(local + 22, size);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace kestrel_test
