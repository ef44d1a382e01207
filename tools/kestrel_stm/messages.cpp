#include "tools/kestrel_stm/messages.h"

#include <cstdio>

#include "platform/cp437.h"
#include "tools/tool_text.h"

namespace kestrel_stm {

void Problem(std::string_view where, std::string_view what) {
  if (where.empty()) {
    std::fprintf(stderr, "kestrel-stm: %s\n", HostText(what).c_str());
    return;
  }
  std::fprintf(stderr, "kestrel-stm: %s: %s\n", HostText(where).c_str(), HostText(what).c_str());
}

std::string StationText(std::string_view cp437) {
  return platform::Cp437TextToUtf8(cp437);
}

std::string HostText(std::string_view text) {
  return tools::MessageText(text);
}

}  // namespace kestrel_stm
