#include "tools/kestrel_stm/on_air_question.h"

#include <charconv>

#include "exchange/cp437_text.h"
#include "exchange/eibi_csv.h"
#include "exchange/iso_date.h"
#include "exchange/metre_bands.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/name_filters.h"

namespace kestrel_stm {
namespace {

// A whole number of at most `digits` digits from `low` to `high`.
bool ReadNumber(std::string_view text, std::size_t digits, int low, int high, int& value) {
  if (text.empty() || text.size() > digits) return false;
  // The number must use up the whole text, so "7x" fails. The value is stored before its range is
  // tested, so it counts only when true comes back.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

// --at's parts: the day and the hour; the minutes are checked and not kept,
// as the schedules hold whole hours.
bool ReadUtcTime(std::string_view text, exchange::HourSlot& slot) {
  if (text.ends_with('Z')) text.remove_suffix(1);
  int minute = 0;
  // The length is tested first, so the fixed positions exist: in 2026-12-24T14:30 the T is at 10,
  // the hour at 11, the colon at 13 and the minutes at 14. A closing Z is already off by then.
  if (text.size() != 16 || text[10] != 'T' || text[13] != ':') return false;
  slot.day = exchange::ParseIsoDate(text.substr(0, 10));
  // from_chars accepts a minus, so "-0" would read as 0 and pass the range; the tests for '-' keep
  // it out of the hour and the minutes.
  return slot.day != stations::kNoDate && text[11] != '-' && text[14] != '-' &&
         ReadNumber(text.substr(11, 2), 2, 0, 23, slot.hour) &&
         ReadNumber(text.substr(14, 2), 2, 0, 59, minute);
}

// The broadcast band `text` names in metres; null when it names none.
const exchange::MetreBand* ReadBand(std::string_view text) {
  int metres = 0;
  return ReadNumber(text, 3, 1, 999, metres) ? exchange::FindMetreBand(metres) : nullptr;
}

bool ReadRange(std::string_view text, double& low, double& high) {
  const std::size_t dash = text.find('-');
  std::string what;
  // Split at the first dash, so 5900-6200 gives 5900 and 6200; equal ends pass. The reason
  // ParseKhz gives is dropped, as NotAKhzRange words its own.
  return dash != text.npos && exchange::ParseKhz(text.substr(0, dash), low, what) &&
         exchange::ParseKhz(text.substr(dash + 1), high, what) && low <= high;
}

bool ReadTolerance(std::string_view text, double& khz) {
  std::string what;
  if (exchange::ParseKhz(text, khz, what)) return true;
  khz = 0;
  // Text that ParseKhz refuses still counts as a tolerance of zero when it has only zeros and at
  // most one point, with at least one zero: "0" and "0.00" pass, "." and "0.0.0" do not.
  return !text.empty() && text.find_first_not_of("0.") == text.npos &&
         text.find_first_of('0') != text.npos && text.find('.') == text.rfind('.');
}

// A distance in km, 0 or more: digits with at most one point.
bool ReadDistance(std::string_view text, double& km) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789.") != text.npos ||
      text.find('.') != text.rfind('.') || text == ".") {
    return false;
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), km);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Both of two options that exclude each other were given: said, and true.
bool BothGiven(const Invocation& invocation, OptionId one, OptionId other) {
  const OptionValue* first = nullptr;
  for (const OptionValue& given : invocation.options) {
    if (given.option->id != one && given.option->id != other) continue;
    // Only two different options clash here; the same one given twice goes through, and the loop
    // in ReadOnAirQuestion then keeps the later value.
    if (first != nullptr && first->option->id != given.option->id) {
      Problem(std::string(given.option->name),
              "cannot be given with " + std::string(first->option->name));
      return true;
    }
    first = &given;
  }
  return false;
}

}  // namespace

std::string NotAnHour(std::string_view text) {
  int hour = 0;
  return ReadNumber(text, 2, 0, 23, hour) ? "" : Quoted(text) + " is not a UTC hour 0 to 23";
}

std::string NotAUtcTime(std::string_view text) {
  exchange::HourSlot slot;
  return ReadUtcTime(text, slot) ? "" : Quoted(text) + " is not a UTC time YYYY-MM-DDTHH:MM";
}

std::string NotAnHourCount(std::string_view text) {
  int hours = 0;
  return ReadNumber(text, 2, 0, 23, hours) ? ""
                                           : Quoted(text) + " is not a number of hours 0 to 23";
}

std::string NotABand(std::string_view text) {
  if (ReadBand(text) != nullptr) return "";
  // The bands are taken from MetreBands() when the message is made, so it follows a change to that
  // table.
  std::string why = Quoted(text) + " is not a broadcast band; the bands are";
  for (const exchange::MetreBand& band : exchange::MetreBands()) {
    why += ' ';
    why += std::to_string(band.metres);
  }
  return why + " (metres)";
}

std::string NotAKhzRange(std::string_view text) {
  double low = 0, high = 0;
  return ReadRange(text, low, high) ? "" : Quoted(text) + " is not a range LOW-HIGH of kHz";
}

std::string NotATolerance(std::string_view text) {
  double khz = 0;
  return ReadTolerance(text, khz) ? "" : Quoted(text) + " is not a number of kHz";
}

std::string NotAQth(std::string_view text) {
  exchange::GeoPoint point;
  return exchange::ParseQth(text, point)
             ? ""
             : Quoted(text) + " is not a Maidenhead locator (JO62) or LAT,LON in degrees";
}

std::string NotADistance(std::string_view text) {
  double km = 0;
  return ReadDistance(text, km) ? "" : Quoted(text) + " is not a distance in km";
}

bool ReadOnAirQuestion(const Invocation& invocation, const platform::DateTime& utc_now,
                       OnAirQuestion& question) {
  if (BothGiven(invocation, OptionId::kHour, OptionId::kAt) ||
      BothGiven(invocation, OptionId::kBand, OptionId::kKhzRange)) {
    return false;
  }
  question = OnAirQuestion{};
  question.slot.day = stations::DayNumberOf(utc_now.day, utc_now.month, utc_now.year);
  question.slot.hour = utc_now.hour;
  exchange::OnAirFilter& filter = question.filter;
  for (const OptionValue& given : invocation.options) {
    if (AddNameFilter(given, filter)) {
      if (given.option->id != OptionId::kStation) question.by_language = true;
      continue;
    }
    const std::string& value = given.value;
    switch (given.option->id) {
      case OptionId::kHour:
        ReadNumber(value, 2, 0, 23, question.slot.hour);
        break;
      case OptionId::kAt:
        ReadUtcTime(value, question.slot);
        break;
      case OptionId::kNext:
        ReadNumber(value, 2, 0, 23, question.next_hours);
        break;
      case OptionId::kCountry:
        filter.countries.push_back(exchange::ToUtf8(value, exchange::DetectEncoding(value)));
        break;
      case OptionId::kBand: {
        const exchange::MetreBand* band = ReadBand(value);
        filter.low_khz = band->low_khz;
        filter.high_khz = band->high_khz;
        break;
      }
      case OptionId::kKhzRange:
        ReadRange(value, filter.low_khz, filter.high_khz);
        break;
      case OptionId::kTolerance:
        ReadTolerance(value, question.tolerance_khz);
        break;
      case OptionId::kCsv:
        question.csv = true;
        break;
      case OptionId::kQth: {
        exchange::GeoPoint point;
        exchange::ParseQth(value, point);
        question.qth = point;
        break;
      }
      case OptionId::kWithin:
        ReadDistance(value, filter.within_km);
        break;
      case OptionId::kMaybe:
        filter.maybe_only = true;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace kestrel_stm
