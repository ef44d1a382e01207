// Where the files of an HFCC season lie: the main file ("A26all00.TXT",
// the season's letter and year, "all00", any case) in the folder the season
// was unpacked into, and its side tables beside it.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

// `name` is the name of a season's main file: a letter A or B, two digits,
// "all00.txt", in any case.
bool IsHfccMainFileName(std::string_view name);

// The main file in `folder`; false, with `why` in words, when it holds none
// or more than one.
bool FindHfccMainFile(const std::string& folder, std::string& path, std::string& why);

// The path of the file named `name` (any case) in `folder`, "" when none is.
std::string FileBeside(const std::string& folder, std::string_view name);

// The folder of the file at `path` ("." when the path names no folder).
std::string FolderOf(const std::string& path);

}  // namespace exchange
