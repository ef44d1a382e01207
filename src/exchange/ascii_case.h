// Schedule fields compared as their writers mean them: ASCII letters without
// case ("Mo" is "mo", "EU" is "Eu"); every other byte as it is.
#pragma once

#include <string_view>

namespace exchange {

bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace exchange
