// The broadcast metre bands of the short wave, each a range of kHz: a
// listener's "the 49 metre band" is 5900 to 6200 kHz. The table is the one
// place these edges are written; `kestrel-stm now --band` reads it.
#pragma once

#include <span>

namespace exchange {

struct MetreBand {
  int metres;       // 120, 90, ... 11
  double low_khz;   // the band's lowest frequency
  double high_khz;  // and its highest, both inside the band
};

// Every band, from the longest waves (the lowest frequencies) to the shortest.
std::span<const MetreBand> MetreBands();

// The band of `metres`; null when no broadcast band has that name.
const MetreBand* FindMetreBand(int metres);

}  // namespace exchange
