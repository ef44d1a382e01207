// Paths as the host spells them, "/" between the parts.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `name` in `directory` ("/" between them unless the directory ends with one).
std::string JoinPath(std::string_view directory, std::string_view name);
// The directory that holds `directory`; the root is its own parent.
std::string ParentDirectory(std::string_view directory);
// The last part of a path ("" for the root).
std::string LastPathPart(std::string_view path);

// Whether `name` matches `mask`, letters in either case: "*" stands for any
// run of characters, "?" for any one.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace platform
