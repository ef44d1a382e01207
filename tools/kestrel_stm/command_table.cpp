#include "tools/kestrel_stm/command_table.h"

#include "exchange/iso_date.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/on_air_question.h"
#include "tools/kestrel_stm/plan_options.h"
#include "tools/kestrel_stm/reception_options.h"
#include "tools/kestrel_stm/rig_options.h"
#include "tools/kestrel_stm/scan_options.h"

namespace kestrel_stm {
namespace {

// Relies on ParseIsoDate giving kNoDate for text it cannot read; the value is then quoted back in
// the reason.
std::string NotADate(std::string_view value) {
  if (exchange::ParseIsoDate(value) != stations::kNoDate) return "";
  std::string why = "\"";
  why += value;
  return why + "\" is not a date YYYY-MM-DD";
}

// The command line is matched against these before the command's own options, so a command option
// of the same name would never be reached.
constexpr OptionSpec kToolOptions[] = {
    {OptionId::kHelp, "--help", "", "show this text"},
    {OptionId::kVersion, "--version", "", "show the version"},
};

// Only --on has its value checked while the line is read; the others leave wrong_value null.
constexpr OptionSpec kEibiFilters[] = {
    {OptionId::kLanguage, "--lang", "CODE", "keep the entries in that language"},
    {OptionId::kTarget, "--target", "AREA", "keep the entries for that target area"},
    {OptionId::kItu, "--itu", "CODE", "keep the entries from that ITU country"},
    {OptionId::kStation, "--station", "TEXT", "keep the entries whose station name contains TEXT"},
    {OptionId::kActive, "--active", "", "skip the entries marked inactive"},
    {OptionId::kOn, "--on", "YYYY-MM-DD", "keep the entries on the air that day", NotADate},
};

// now and whatson.
constexpr OptionSpec kHour{OptionId::kHour, "--hour", "HH",
                           "that UTC hour of today (default: the hour now)", NotAnHour};
constexpr OptionSpec kAt{OptionId::kAt, "--at", "YYYY-MM-DDTHH:MM", "that UTC hour of that day",
                         NotAUtcTime};
constexpr OptionSpec kStationPart{OptionId::kStation, "--station", "TEXT",
                                  "only the stations whose name contains TEXT"};
constexpr OptionSpec kCountryPart{OptionId::kCountry, "--country", "TEXT",
                                  "only the stations whose country contains TEXT"};
constexpr OptionSpec kLanguageCode{OptionId::kLanguage, "--lang", "CODE",
                                   "only in that language (EiBi schedule)"};
constexpr OptionSpec kTargetArea{OptionId::kTarget, "--target", "AREA",
                                 "only for that target area (EiBi schedule)"};
constexpr OptionSpec kCsv{OptionId::kCsv, "--csv", "", "the answer as CSV"};
constexpr OptionSpec kMaybe{OptionId::kMaybe, "--maybe", "",
                            "only the stations maybe on the air, not certainly"};
constexpr OptionSpec kQth{OptionId::kQth, "--qth", "LOCATOR|LAT,LON",
                          "where the listener is, for the sites' distance and bearing "
                          "(default: $KESTREL_QTH)",
                          NotAQth};
constexpr OptionSpec kWithin{OptionId::kWithin, "--within", "KM",
                             "only the stations whose site is within KM of the listener",
                             NotADistance};

constexpr OptionSpec kNowOptions[] = {
    kHour,
    kAt,
    {OptionId::kNext, "--next", "N", "and the N hours after it", NotAnHourCount},
    kStationPart,
    kCountryPart,
    {OptionId::kBand, "--band", "METRES", "only in that broadcast band (49, 31, ...)", NotABand},
    {OptionId::kKhzRange, "--khz", "LOW-HIGH", "only from LOW to HIGH kHz", NotAKhzRange},
    kLanguageCode,
    kTargetArea,
    kMaybe,
    kQth,
    kWithin,
    kCsv,
};

constexpr OptionSpec kWhatsOnOptions[] = {
    {OptionId::kTolerance, "--tolerance", "KHZ", "how far from KHZ (default 5, a channel)",
     NotATolerance},
    kHour,
    kAt,
    kStationPart,
    kCountryPart,
    kLanguageCode,
    kTargetArea,
    kMaybe,
    kQth,
    kWithin,
    kCsv,
};

// The radio, of the radio commands and log.
constexpr OptionSpec kRig{OptionId::kRig, "--rig", "BINDING",
                          "the radio: rigctld:HOST[:PORT] or hamlib:MODEL:DEVICE[:SPEED] "
                          "(default: $KESTREL_RIG, else rigctld:localhost:4532)",
                          NotARigBinding};

// log and receptions.
constexpr OptionSpec kLogFile{OptionId::kLog, "--log", "FILE",
                              "the reception log (default: $XDG_DATA_HOME/kestrel/receptions.csv)"};

constexpr OptionSpec kLogOptions[] = {
    {OptionId::kSinpo, "--sinpo", "CODE", "the SINPO code, five figures 1 to 5", NotASinpoCode},
    {OptionId::kSio, "--sio", "CODE", "or the SIO code, three figures 1 to 5", NotASioCode},
    {OptionId::kKhz, "--khz", "KHZ", "the frequency listened to (default: the radio's, read now)",
     NotAKhz},
    {OptionId::kMode, "--mode", "MODE",
     "AM, USB, LSB, CW, FM, RTTY or FAX (default: the radio's, or AM with --khz)", NotAMode},
    {OptionId::kAt, "--at", "YYYY-MM-DDTHH:MM", "the UTC time of the reception (default: now)",
     NotAReceptionTime},
    {OptionId::kStation, "--station", "NAME",
     "the station heard (default: the one on the air then in the --schedule files)"},
    {OptionId::kSchedule, "--schedule", "FILE",
     "a station file or schedule (EiBi, HFCC, Aoki) to find the station in; may be given more "
     "than once"},
    {OptionId::kTolerance, "--tolerance", "KHZ",
     "how far from KHZ a station is looked for (default 2)", NotATolerance},
    {OptionId::kNote, "--note", "TEXT", "the listener's note"},
    kLogFile,
    kRig,
};

constexpr OptionSpec kReceptionsOptions[] = {
    {OptionId::kSince, "--since", "YYYY-MM-DD", "only the receptions from that UTC day on",
     NotADate},
    {OptionId::kStation, "--station", "TEXT", "only the stations whose name contains TEXT"},
    {OptionId::kAdif, "--adif", "", "write them as ADIF 3.1 (.adi) for a logbook"},
    {OptionId::kAdx, "--adx", "", "write them as ADIF's XML (ADX), names as they are"},
    kLogFile,
};

constexpr OptionSpec kTuneOptions[] = {
    {OptionId::kMode, "--mode", "MODE", "AM, USB, LSB, CW, FM, RTTY or FAX", NotARigMode},
    {OptionId::kBandwidth, "--bandwidth", "WIDTH",
     "wide, inter or narr: the radio's passband of that kind (default: the mode's normal one)",
     NotABandwidth},
    kRig,
};

// plan.
constexpr OptionSpec kPlanOptions[] = {
    {OptionId::kStation, "--station", "NAME",
     "the broadcasts of every station whose name contains NAME; may be given more than once"},
    {OptionId::kDays, "--days", "N", "the broadcasts of the N days from now (default 7)",
     NotAPlanDayCount},
    {OptionId::kAt, "--at", "YYYY-MM-DDTHH:MM", "from that UTC time (default: now)", NotAUtcTime},
    {OptionId::kBand, "--band", "METRES", "only in that broadcast band (49, 31, ...)", NotABand},
    {OptionId::kKhzRange, "--khz", "LOW-HIGH", "only from LOW to HIGH kHz", NotAKhzRange},
    {OptionId::kBefore, "--before", "MIN", "tune MIN minutes before each start (default 0)",
     NotAPlanLead},
    {OptionId::kCron, "--cron", "", "crontab lines that tune the radio at each start"},
    {OptionId::kMaybe, "--maybe", "",
     "only the broadcasts maybe on the air (the lines and timers are otherwise for the certain "
     "ones)"},
    {OptionId::kSystemd, "--systemd", "DIR",
     "a systemd timer and service for each start, written into DIR (\"-\": printed)"},
    {OptionId::kMode, "--mode", "MODE", "the tune command's mode (default AM)", NotARigMode},
    {OptionId::kBandwidth, "--bandwidth", "WIDTH", "the tune command's wide, inter or narr",
     NotABandwidth},
};

constexpr OptionSpec kFollowOptions[] = {
    {OptionId::kEvery, "--every", "MS", "read the radio every MS milliseconds (default 500)",
     NotAPollInterval},
    {OptionId::kTolerance, "--tolerance", "KHZ", "how far from the radio's frequency (default 5)",
     NotATolerance},
    {OptionId::kCsv, "--csv", "", "a CSV row a station on the air, for scripts"},
    kRig,
};

constexpr OptionSpec kScanOptions[] = {
    kRig,
    kHour,
    kAt,
    {OptionId::kBand, "--band", "METRES", "only in that broadcast band (49, 31, ...)", NotABand},
    {OptionId::kKhzRange, "--khz", "LOW-HIGH", "only from LOW to HIGH kHz", NotAKhzRange},
    kStationPart,
    kLanguageCode,
    {OptionId::kSettle, "--settle", "MS", "wait MS after tuning (default 300)", NotMilliseconds},
    {OptionId::kDwell, "--dwell", "MS",
     "read the S-meter over MS and keep the median (default 2000)", NotMilliseconds},
    {OptionId::kStopAbove, "--stop-above", "LEVEL",
     "stop at the first frequency at or above LEVEL (S7, S9+10) and stay there", NotAnSLevel},
    {OptionId::kCsv, "--csv", "", "the readings as CSV"},
};

constexpr std::string_view kFile[] = {"FILE"};
constexpr std::string_view kFiles[] = {"FILE..."};
constexpr std::string_view kFromCsv[] = {"CSV", "OUT.STM"};
constexpr std::string_view kFromHfcc[] = {"FILE|DIR|ZIP", "OUT.STM"};
constexpr std::string_view kFromList[] = {"FILE", "OUT.STM"};
constexpr std::string_view kTwoFiles[] = {"A.STM", "B.STM", "OUT.STM"};
constexpr std::string_view kFrequencyAndFiles[] = {"KHZ", "FILE..."};
constexpr std::string_view kFrequency[] = {"KHZ"};

const CommandSpec kCommands[] = {
    {"dump", kFile, "print every station as text", {}, "option", RunDump},
    {"check", kFile, "check that the file can be read", {}, "option", RunCheck},
    {"import-eibi", kFromCsv,
     "make a station file from an EiBi schedule; each filter may be given more than once",
     kEibiFilters, "filter", RunImportEibi},
    {"import-hfcc",
     kFromHfcc,
     "make a station file from an HFCC season, its zip, its main file (A26all00.TXT) or the "
     "folder holding it and its side tables",
     {},
     "option",
     RunImportHfcc},
    {"import-aoki",
     kFromList,
     "make a station file from an Aoki / NDXC shortwave list",
     {},
     "option",
     RunImportAoki},
    {"export-csv", kFile, "print the stations as CSV", {}, "option", RunExportCsv},
    {"import-csv", kFromCsv, "make a station file from that CSV", {}, "option", RunImportCsv},
    {"merge",
     kTwoFiles,
     "A's stations and B's in name order, B's replacing A's of the same name",
     {},
     "option",
     RunMerge},
    {"now", kFiles,
     "the stations on the air in a UTC hour, by frequency; each FILE is a station file or a "
     "schedule: EiBi's, an HFCC season (or its folder or zip) or an Aoki list",
     kNowOptions, "option", RunNow},
    {"whatson", kFrequencyAndFiles,
     "the stations scheduled near KHZ in a UTC hour, nearest first, or else in the nearest hours "
     "around it",
     kWhatsOnOptions, "option", RunWhatsOn},
    {"log", {}, "log a reception with its SINPO or SIO code", kLogOptions, "option", RunLog},
    {"receptions",
     {},
     "list the reception log, or write it for a logbook",
     kReceptionsOptions,
     "option",
     RunReceptions},
    {"tune", kFrequency,
     "tune the radio to KHZ and say what it reads back; done when it reads back KHZ", kTuneOptions,
     "option", RunTune},
    {"plan", kFiles,
     "a station's broadcasts of the coming days in station files or schedules (EiBi, HFCC, "
     "Aoki), or the crontab lines or systemd timers that tune the radio to them",
     kPlanOptions, "option", RunPlan},
    {"follow", kFiles,
     "show what the FILEs (station files, schedules: EiBi, HFCC, Aoki) have on the air where "
     "the radio is tuned, as it is tuned",
     kFollowOptions, "option", RunFollow},
    {"scan", kFiles,
     "tune the radio to each frequency on the air in the files in turn and read its S-meter; "
     "the radio is put back where it was",
     kScanOptions, "option", RunScan},
};

}  // namespace

std::span<const CommandSpec> Commands() {
  return kCommands;
}

std::span<const OptionSpec> ToolOptions() {
  return kToolOptions;
}

// The whole name must match, case included: "Dump" or "dum" gives null.
const CommandSpec* FindCommand(std::string_view name) {
  for (const CommandSpec& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// The result points into the caller's array, which must outlive it. If two rows had the same name,
// the first would win.
const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace kestrel_stm
