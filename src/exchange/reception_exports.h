// The reception log for a logbook or eQSL, in ADIF 3.1 (the Amateur Data
// Interchange Format): its tagged text (.adi) and its XML (ADX). Each
// reception is a record of a short-wave listener (SWL Y) with the date and
// time on (QSO_DATE, TIME_ON), the frequency in MHz (FREQ), the mode in
// ADIF's enumeration (MODE; SSB with SUBMODE USB or LSB), the SINPO or SIO
// code as the report received (RST_RCVD) and in an application field
// (APP_KESTREL_SINPO), the station's name as CALL (a broadcaster has no
// callsign, and loggers need the field) and NAME, and the note as COMMENT;
// the language, target area and S-meter reading where known go in
// application fields of their own. The .adi fields hold ASCII only, every
// length counted in bytes: a name or note beyond ASCII is written in its
// nearest ASCII spelling (ascii_text.h). ADX writes the same, and the
// original text besides in NAME_INTL and COMMENT_INTL. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/reception_log.h"

namespace exchange {

inline constexpr std::string_view kAdifVersion = "3.1.4";
inline constexpr std::string_view kAdifProgramId = "Kestrel";

// The records as an .adi file, after a header naming the ADIF version and
// the program of `program_version`.
std::string AdifText(const std::vector<Reception>& receptions, std::string_view program_version);

// The same as an ADX document, UTF-8.
std::string AdxText(const std::vector<Reception>& receptions, std::string_view program_version);

}  // namespace exchange
