/*
 * Asks the platform for the display kind on every call.
 */
#include "ui/colors.h"

#include "platform/pc.h"

namespace ui {

std::uint8_t PickAttr(ColorPair pair) {
  return platform::TheDisplayKind() == platform::DisplayKind::kMonochrome ? pair.mono : pair.colour;
}

}  // namespace ui
