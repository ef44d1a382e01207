#include "tools/kestrel_stm/kilohertz_text.h"

#include <cstdio>
#include <cstdlib>

namespace kestrel_stm {

std::string KilohertzText(std::int64_t hertz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld kHz", static_cast<long long>(hertz / 1000),
                static_cast<long long>(std::llabs(hertz % 1000)));
  return text;
}

}  // namespace kestrel_stm
