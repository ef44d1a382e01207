// The host's zip archives, read through libzip. Only kestrel-stm links this
// file (its library, kestrel_zip, is apart from the other host services), so
// the program itself never needs libzip.
#pragma once

#include <memory>
#include <string>

#include "platform/archive.h"

namespace platform {

// Opens the zip archive at `path` and reads its list of entries; `why` is
// libzip's message when it fails.
ArchiveStatus OpenZipArchive(const std::string& path, std::unique_ptr<Archive>& archive,
                             std::string& why);

}  // namespace platform
