#include "tools/kestrel_stm/reception_options.h"

#include "exchange/eibi_csv.h"
#include "exchange/iso_date.h"
#include "exchange/reception_code.h"
#include "exchange/reception_log.h"

namespace kestrel_stm {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

}  // namespace

std::string NotASinpoCode(std::string_view text) {
  return exchange::WhyNotReceptionCode(text, exchange::ReceptionCodeKind::kSinpo);
}

std::string NotASioCode(std::string_view text) {
  return exchange::WhyNotReceptionCode(text, exchange::ReceptionCodeKind::kSio);
}

std::string NotAKhz(std::string_view text) {
  double khz = 0;
  std::string what;
  if (exchange::ParseKhz(text, khz, what)) return "";
  return Quoted(text) + " " + what;
}

std::string NotAMode(std::string_view text) {
  if (!exchange::ReceptionModeOf(text).empty()) return "";
  std::string why = Quoted(text) + " is not a mode; the modes are";
  for (std::string_view mode : exchange::ReceptionModes()) {
    why += ' ';
    why += mode;
  }
  return why;
}

std::string NotAReceptionTime(std::string_view text) {
  platform::DateTime utc;
  if (exchange::ParseIsoUtcTime(text, utc)) return "";
  return Quoted(text) + " is not a UTC time YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS";
}

}  // namespace kestrel_stm
