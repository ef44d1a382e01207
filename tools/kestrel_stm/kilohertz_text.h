// A rig's frequency as the radio commands of kestrel-stm say it, in kHz to
// the hertz: "7120.000 kHz".
#pragma once

#include <cstdint>
#include <string>

namespace kestrel_stm {

std::string KilohertzText(std::int64_t hertz);

}  // namespace kestrel_stm
