// The reception log: one line of comma-separated values for each reception
// a listener logged, under a header line, for a spreadsheet and for the
// exports of reception_exports.h. A line holds the UTC date and time, kHz,
// the mode, the S-meter in dB over S9 where a rig gave one, the SINPO or SIO
// code, the station, its language and target area where the schedule has
// them, and the listener's note. Text fields are UTF-8 between double
// quotes (an empty one is left empty), a quote in them doubled; a text that
// a spreadsheet would take for a formula (starting with =, +, - or @) gets a
// ' in front, as the tuning log's station does, and so does a text starting
// with ', so that reading the line gives back the text. A text holds no
// line end or other control character: each becomes a space. Pure
// functions; the file itself is appended to by the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/reception_code.h"
#include "platform/time.h"

namespace exchange {

inline constexpr std::string_view kReceptionLogHeader =
    "utc,khz,mode,s_meter_db,code,station,language,target,note\n";

struct Reception {
  platform::DateTime utc;
  double khz = 0;
  std::string mode;  // one of ReceptionModes()
  std::optional<int> s_meter_db;
  std::string code;  // the SINPO or SIO figures, "45444" or "454"
  // UTF-8.
  std::string station, language, target, note;
};

// The modes a reception is logged in, as Hamlib names them: AM, USB, LSB,
// CW, FM, RTTY, FAX.
const std::vector<std::string_view>& ReceptionModes();
// The mode of ReceptionModes() that `text` names in any case ("usb" is
// "USB"); "" when it names none.
std::string_view ReceptionModeOf(std::string_view text);

// The log's line of `reception`, with its line end.
std::string ReceptionLogLine(const Reception& reception);

// The reception of one line of the log (without its line end); false with
// `why` in words when the line is none (a line cut short, a field that
// does not read).
bool ReadReceptionLogLine(std::string_view line, Reception& reception, std::string& why);

struct ReceptionLog {
  std::vector<Reception> receptions;  // in the order of the file
  // Lines that are no reception: the line's number (from 1) and why.
  struct Skipped {
    int line = 0;
    std::string why;
  };
  std::vector<Skipped> skipped;
};

// Every reception of the log's text; header lines (wherever they are) and
// empty lines are passed over.
ReceptionLog ReadReceptionLog(std::string_view text);

}  // namespace exchange
