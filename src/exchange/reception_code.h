// A listener's report of a reception in figures: SINPO (signal strength,
// interference, noise, propagation disturbance, overall merit) or the
// shorter SIO, each figure 1 (worst) to 5 (best). Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

enum class ReceptionCodeKind { kSinpo, kSio };

// The code's name, "SINPO" or "SIO".
std::string_view ReceptionCodeName(ReceptionCodeKind kind);

// Why `text` is no code of `kind` ("\"45464\" is not a SINPO code: its 4th
// figure, 6, is not 1 to 5"), or "" when it is one.
std::string WhyNotReceptionCode(std::string_view text, ReceptionCodeKind kind);

}  // namespace exchange
