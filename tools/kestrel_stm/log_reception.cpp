// log: one reception appended to the reception log, with the time, what the
// radio was tuned to, the listener's code and note, and the station heard:
// the one given, or the one the schedules have on the air there and then.
// What the radio was tuned to is read from the rig (--rig), its frequency,
// mode and S-meter, unless --khz gives the frequency: then no rig is asked.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/cp437_text.h"
#include "exchange/eibi_csv.h"
#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "exchange/reception_log.h"
#include "exchange/reception_station.h"
#include "exchange/unicode_case.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/on_air_question.h"
#include "tools/kestrel_stm/reception_log_file.h"
#include "tools/kestrel_stm/rig_connection.h"
#include "tools/kestrel_stm/rig_reading.h"
#include "tools/kestrel_stm/schedule_file.h"
#include "tools/kestrel_stm/signal_level.h"
#include "tools/kestrel_stm/tool_rig_reading.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {
namespace {

// Within half a broadcast channel of the frequency tuned.
constexpr double kStationToleranceKhz = 2;

// What the command line says; its frequency and mode stand for what the rig
// would be read for. Without a frequency the rig is read, and a mode given
// is the one logged.
struct LogQuestion {
  exchange::Reception reception;
  std::optional<double> khz;
  std::optional<std::string> mode;
  std::vector<std::string> schedules;
  double tolerance_khz = kStationToleranceKhz;
  bool station_given = false;
};

// Reads the options; 0, or the exit code of wrong usage (said).
int ReadLogQuestion(const Invocation& invocation, LogQuestion& question) {
  exchange::Reception& r = question.reception;
  r.utc = tools::UtcNow();
  r.utc.hundredths = 0;
  std::string_view code_option;
  for (const OptionValue& given : invocation.options) {
    switch (given.option->id) {
      case OptionId::kSinpo:
      case OptionId::kSio:
        if (!code_option.empty() && code_option != given.option->name) {
          return WrongUsage(invocation, std::string(given.option->name),
                            "cannot be given with " + std::string(code_option));
        }
        code_option = given.option->name;
        r.code = given.value;
        break;
      case OptionId::kKhz: {
        std::string what;
        question.khz = 0;
        exchange::ParseKhz(given.value, *question.khz, what);
        break;
      }
      case OptionId::kMode:
        question.mode = exchange::ReceptionModeOf(given.value);
        break;
      case OptionId::kAt:
        exchange::ParseIsoUtcTime(given.value, r.utc);
        break;
      case OptionId::kStation:
        r.station = exchange::ToUtf8(given.value, exchange::DetectEncoding(given.value));
        question.station_given = true;
        break;
      case OptionId::kSchedule:
        question.schedules.push_back(given.value);
        break;
      case OptionId::kTolerance: {
        std::string what;
        if (!exchange::ParseKhz(given.value, question.tolerance_khz, what)) {
          question.tolerance_khz = 0;
        }
        break;
      }
      case OptionId::kNote:
        r.note = exchange::ToUtf8(given.value, exchange::DetectEncoding(given.value));
        break;
      default:
        break;
    }
  }
  if (code_option.empty())
    return WrongUsage(invocation, "log", "no code: give --sinpo CODE or --sio CODE");
  return kDone;
}

std::string LineText(const exchange::OnAirLine& line) {
  std::string text = KhzText(line.khz) + " kHz  " + std::string(line.station);
  if (!line.language.empty() || !line.target.empty()) {
    text += " (" + std::string(line.language);
    if (!line.language.empty() && !line.target.empty()) text += ", ";
    text += std::string(line.target) + ")";
  }
  return text;
}

// The station of the reception from the schedules: the one on the air, or
// the first of several (said, with the others); its language and target,
// all in UTF-8 as the schedules asked as one give them. False when a
// schedule cannot be read.
bool FindStation(LogQuestion& question) {
  exchange::Reception& r = question.reception;
  if (question.schedules.empty()) return true;
  std::vector<ScheduleFile> files(question.schedules.size());
  exchange::SchedulesOnAir schedules;
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto cells = exchange::StationCellsOnAir::ForWhatsOn(r.khz, question.tolerance_khz, {});
    if (!ReadSchedule(question.schedules[i], std::move(cells), files[i])) return false;
    schedules.Add(*files[i].schedule);
  }
  const exchange::HourSlot slot{stations::DayNumberOf(r.utc.day, r.utc.month, r.utc.year),
                                r.utc.hour};
  std::vector<exchange::OnAirLine> lines =
      exchange::StationsOnAirAt(schedules, r.khz, question.tolerance_khz, slot);
  const std::string where = KhzText(r.khz) + " kHz at " + HourText(r.utc.hour) + " UTC on " +
                            exchange::IsoDateText(slot.day);
  if (question.station_given) {
    // The language and target of the station named, where a schedule has it.
    for (const exchange::OnAirLine& line : lines) {
      if (exchange::ContainsFoldingCase(std::string(line.station), r.station)) {
        r.language = std::string(line.language);
        r.target = std::string(line.target);
        break;
      }
    }
    return true;
  }
  if (lines.empty()) {
    Problem(where, "no station on the air within " + KhzText(question.tolerance_khz) +
                       " kHz in the schedules; logged without a station");
    return true;
  }
  const exchange::OnAirLine& first = lines.front();
  r.station = std::string(first.station);
  r.language = std::string(first.language);
  r.target = std::string(first.target);
  if (lines.size() > 1) {
    Problem(where, std::to_string(lines.size()) + " stations on the air; logged the first, " +
                       r.station + " (--station names another):");
    for (const exchange::OnAirLine& line : lines) {
      std::fprintf(stderr, "  %s\n", HostText(LineText(line)).c_str());
    }
  }
  return true;
}

std::string SummaryText(const exchange::Reception& r, const std::string& path) {
  std::string text =
      exchange::IsoUtcTimeText(r.utc) + "  " + KhzText(r.khz) + " kHz  " + r.mode + "  ";
  if (r.s_meter_db) text += SUnitsText(*r.s_meter_db) + "  ";
  text += (r.code.size() == 3 ? "SIO " : "SINPO ") + r.code;
  if (!r.station.empty()) text += "  " + r.station;
  if (!r.language.empty() || !r.target.empty()) {
    text +=
        " (" + r.language + (!r.language.empty() && !r.target.empty() ? ", " : "") + r.target + ")";
  }
  return "logged " + text + " in " + path;
}

// What the radio is on: the frequency and mode the listener gives, or the
// rig read now. 0, or the exit code of the problem (said).
int ReadRadio(const Invocation& invocation, const LogQuestion& question, RigReading& reading) {
  if (question.khz) {
    GivenReading given(*question.khz, question.mode.value_or("AM"));
    std::string why;
    given.Read(reading, why);
    return kDone;
  }
  const RigConnection connection = ConnectRig(invocation);
  if (connection.rig == nullptr) return connection.exit_code;
  ToolRigReading from_rig(*connection.rig);
  std::string why;
  if (!from_rig.Read(reading, why)) {
    Problem(connection.binding, "the rig does not say what it is tuned to: " + why);
    return kRigProblem;
  }
  if (question.mode) {
    reading.mode = *question.mode;
  } else if (exchange::ReceptionModeOf(reading.mode).empty()) {
    Problem(connection.binding,
            "the rig is in " + reading.mode + ", which a reception is not logged in; give --mode");
    return kRigProblem;
  }
  return kDone;
}

}  // namespace

int RunLog(const Invocation& invocation) {
  LogQuestion question;
  if (const int code = ReadLogQuestion(invocation, question); code != kDone) return code;
  RigReading reading;
  if (const int code = ReadRadio(invocation, question, reading); code != kDone) return code;
  exchange::Reception& r = question.reception;
  r.khz = reading.khz;
  r.mode = reading.mode;
  r.s_meter_db = reading.s_meter_db;
  if (!FindStation(question)) return kFileProblem;
  const std::string path = ReceptionLogPath(invocation, true);
  if (path.empty() || !AppendToReceptionLog(path, exchange::ReceptionLogLine(r))) {
    return kFileProblem;
  }
  std::printf("%s\n", HostText(SummaryText(r, path)).c_str());
  return kDone;
}

}  // namespace kestrel_stm
