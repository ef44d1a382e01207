/*
 * Holds a fixed table of bands and looks them up by their metre number.
 */
#include "exchange/metre_bands.h"

namespace exchange {
namespace {

constexpr MetreBand kBands[] = {
    {120, 2300, 2495},  {90, 3200, 3400},   {75, 3900, 4000},   {60, 4750, 5060},
    {49, 5900, 6200},   {41, 7200, 7450},   {31, 9400, 9900},   {25, 11600, 12100},
    {22, 13570, 13870}, {19, 15100, 15800}, {16, 17480, 17900}, {15, 18900, 19020},
    {13, 21450, 21850}, {11, 25670, 26100},
};

}  // namespace

std::span<const MetreBand> MetreBands() {
  return kBands;
}

const MetreBand* FindMetreBand(int metres) {
  for (const MetreBand& band : kBands) {
    // The pointer leads into the static table, so it stays valid for the whole run and the caller
    // must not free it.
    if (band.metres == metres) return &band;
  }
  return nullptr;
}

}  // namespace exchange
