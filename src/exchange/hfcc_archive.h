// Where the files of an HFCC season lie in the season's zip as published:
// the main file ("A26all00.TXT", any case) at the top of the zip or in a
// folder of it, and its side tables in the same folder, in any case. The
// entries' names are only names: nothing is unpacked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"

namespace exchange {

// The index of the season's main file among `entries`; false, with `why`
// in words naming what the zip holds instead, when it holds none or more
// than one.
bool FindHfccMainEntry(const std::vector<platform::ArchiveEntry>& entries, std::size_t& index,
                       std::string& why);

// The index of the entry named `name` (any case) in the folder of the entry
// at `beside`; entries.size() when none is.
std::size_t EntryBeside(const std::vector<platform::ArchiveEntry>& entries, std::size_t beside,
                        std::string_view name);

}  // namespace exchange
