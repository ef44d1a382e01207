// A receiver for the scripted line (tests/support/scripted_line.h) that
// takes the channel, frequency, mode, bandwidth, gain and attenuator of each
// burst and reports its whole state back, as a real one does. It answers
// every burst; `Report` is what it would say now, unasked.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel_test {

struct EchoingReceiver {
  std::string channel = "000";
  std::string frequency = "01000000";
  char mode = '4';
  char bandwidth = '0';
  char gain = '1';
  char attenuator = '0';
  std::string operator()(const std::string& burst) {
    for (std::size_t i = 0; i < burst.size(); ++i) {
      if (burst[i] == 'C' && i + 3 < burst.size()) {
        channel = burst.substr(i + 1, 3);
        i += 3;
      } else if (burst[i] == 'F' && i + 8 < burst.size()) {
        frequency = burst.substr(i + 1, 8);
        i += 8;
      } else if (burst[i] == 'D' && i + 1 < burst.size()) {
        mode = burst[++i];
      } else if (burst[i] == 'B' && i + 1 < burst.size()) {
        bandwidth = burst[++i];
      } else if (burst[i] == 'G' && i + 1 < burst.size()) {
        gain = burst[++i];
      } else if (burst[i] == 'A' && i + 1 < burst.size()) {
        attenuator = burst[++i];
      }
    }
    return Report();
  }
  std::string Report() const {
    return "F" + frequency + "C" + channel + "D" + mode + "B" + bandwidth + "G" + gain + "A" +
           attenuator + "\r\n";
  }
};

}  // namespace kestrel_test
