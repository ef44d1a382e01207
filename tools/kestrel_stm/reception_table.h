// The reception log as the listener reads it: a table in aligned columns
// (the UTC date and time, kHz, mode, S-meter where any reception has one,
// code, station, language, target area and note), the texts as logged.
#pragma once

#include <string>
#include <vector>

#include "exchange/reception_log.h"

namespace kestrel_stm {

std::string ReceptionTable(const std::vector<exchange::Reception>& receptions);

}  // namespace kestrel_stm
