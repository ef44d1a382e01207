#include "tools/kestrel_stm/plan_options.h"

#include <charconv>

#include "exchange/cp437_text.h"
#include "exchange/iso_date.h"
#include "platform/letters.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_question.h"

namespace kestrel_stm {
namespace {

constexpr std::string_view kModes[] = {"AM", "USB", "LSB", "CW", "FM", "RTTY", "FAX"};
constexpr std::string_view kBandwidths[] = {"wide", "inter", "narr"};

bool ReadNumber(std::string_view text, int low, int high, int& value) {
  if (text.empty() || text.size() > 4) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

// The name in `names` that `text` is, in any case; "" when none. The tune
// command's checks (rig_options.h) passed it.
template <std::size_t N>
std::string_view OneOf(const std::string_view (&names)[N], std::string_view text) {
  for (std::string_view name : names) {
    if (platform::SameIgnoringCase(name, text)) return name;
  }
  return {};
}

// Both of two options that exclude each other were given: said, and true.
bool BothGiven(const Invocation& invocation, OptionId one, OptionId other) {
  const OptionSpec* first = nullptr;
  for (const OptionValue& given : invocation.options) {
    if (given.option->id != one && given.option->id != other) continue;
    if (first != nullptr && first->id != given.option->id) {
      Problem(std::string(given.option->name), "cannot be given with " + std::string(first->name));
      return true;
    }
    first = given.option;
  }
  return false;
}

// --at, as the table's check passed it: YYYY-MM-DDTHH:MM, a Z allowed.
exchange::UtcMinute ReadAt(std::string_view text) {
  exchange::UtcMinute at;
  int hour = 0, minute = 0;
  at.day = exchange::ParseIsoDate(text.substr(0, 10));
  ReadNumber(text.substr(11, 2), 0, 23, hour);
  ReadNumber(text.substr(14, 2), 0, 59, minute);
  at.minute = hour * 60 + minute;
  return at;
}

// --band or --khz, read as now reads them.
void ReadKhzFilter(const OptionValue& given, double& low_khz, double& high_khz) {
  Invocation one;
  one.options.push_back(given);
  OnAirQuestion asked;
  ReadOnAirQuestion(one, platform::DateTime{}, asked);
  low_khz = asked.filter.low_khz;
  high_khz = asked.filter.high_khz;
}

}  // namespace

std::string NotAPlanDayCount(std::string_view text) {
  int days = 0;
  return ReadNumber(text, 1, 366, days) ? "" : Quoted(text) + " is not a number of days 1 to 366";
}

std::string NotAPlanLead(std::string_view text) {
  int minutes = 0;
  return ReadNumber(text, 0, 720, minutes) ? ""
                                           : Quoted(text) + " is not a number of minutes 0 to 720";
}

bool ReadPlanOptions(const Invocation& invocation, const platform::DateTime& utc_now,
                     PlanOptions& options) {
  options = PlanOptions{};
  exchange::PlanQuestion& question = options.question;
  question.from.day = stations::DayNumberOf(utc_now.day, utc_now.month, utc_now.year);
  question.from.minute = utc_now.hour * 60 + utc_now.minute;
  std::string_view mode = "AM", bandwidth;
  for (const OptionValue& given : invocation.options) {
    const std::string& value = given.value;
    switch (given.option->id) {
      case OptionId::kStation:
        question.stations.push_back(exchange::ToUtf8(value, exchange::DetectEncoding(value)));
        options.station_given = true;
        break;
      case OptionId::kDays:
        ReadNumber(value, 1, 366, question.days);
        break;
      case OptionId::kAt:
        question.from = ReadAt(value);
        break;
      case OptionId::kBefore:
        ReadNumber(value, 0, 720, options.before_minutes);
        break;
      case OptionId::kBand:
      case OptionId::kKhzRange:
        ReadKhzFilter(given, question.low_khz, question.high_khz);
        break;
      case OptionId::kMaybe:
        options.maybe_only = true;
        break;
      case OptionId::kCron:
        options.cron = true;
        break;
      case OptionId::kSystemd:
        options.systemd = true;
        options.systemd_directory = value;
        break;
      case OptionId::kMode:
        mode = OneOf(kModes, value);
        break;
      case OptionId::kBandwidth:
        bandwidth = OneOf(kBandwidths, value);
        break;
      default:
        break;
    }
  }
  if (!options.station_given) {
    Problem("plan", "--station NAME is missing: whose broadcasts?");
    return false;
  }
  if (BothGiven(invocation, OptionId::kBand, OptionId::kKhzRange)) return false;
  if (options.cron && options.systemd) {
    Problem("--systemd", "cannot be given with --cron");
    return false;
  }
  options.tune_options = {"--mode", std::string(mode)};
  if (!bandwidth.empty()) {
    options.tune_options.push_back("--bandwidth");
    options.tune_options.push_back(std::string(bandwidth));
  }
  return true;
}

}  // namespace kestrel_stm
