// A count with its noun in the right number, for messages: "1 field",
// "3 fields".
#pragma once

#include <string>
#include <string_view>

namespace exchange {

inline std::string Plural(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace exchange
