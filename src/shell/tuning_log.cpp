#include "shell/tuning_log.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/exit_notes.h"
#include "platform/file_words.h"
#include "platform/pc.h"
#include "receiver/receiver_facts.h"
#include "receiver/settings.h"
#include "shell/utc_clock.h"
#include "stations/station_file.h"

namespace shell {

namespace {

// The receiver's label of `value`, or "?" for a value it has no label for.
template <std::size_t N>
std::string_view Label(const receiver::SettingValue (&values)[N], std::uint8_t value) {
  return value < N ? values[value].label : std::string_view("?");
}

// An empty name gives an empty field without quotes. A name such as =A"B becomes "'=A""B": opening
// quote, apostrophe, the text with its inner quote doubled, closing quote.
std::string StationField(std::string_view name) {
  if (name.empty()) return {};
  const std::string text = platform::Cp437TextToUtf8(name);
  std::string field = "\"";
  const char first = text.front();
  if (first == '=' || first == '+' || first == '-' || first == '@') field += '\'';
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

void LogTuning(const receiver::SentTuning& tuning) {
  namespace fs = platform::file_status;
  platform::AppendFile* log = platform::ThePc().tuning_log;
  // A tuning that sent the receiver nothing (an empty cell, a frequency
  // below what it is sent, the settings it has) changed nothing to log.
  if (log == nullptr || !tuning.sent_any) return;
  const platform::DateTime utc = UtcDateTime(platform::LocalNow(), UtcOffsetHours);
  platform::FileStatus status = fs::kOk;
  if (!log->IsOpen()) {
    bool empty = false;
    status = log->Open(empty);
    if (status == fs::kOk && empty) status = log->Append(kTuningLogHeader);
  }
  if (status == fs::kOk) status = log->Append(TuningLogLine(tuning, utc));
  if (status == fs::kOk) return;
  platform::NoteForExit(log->Path() + ": the tuning log could not be " +
                        (log->IsOpen() ? "written" : "opened") + ": " +
                        platform::DescribeFileStatus(status) + "; the tunings from " +
                        IsoUtcText(utc) + " on are not in it");
  receiver::TuningSent = nullptr;
}

}  // namespace

std::string IsoUtcText(const platform::DateTime& utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return text;
}

std::string TuningLogLine(const receiver::SentTuning& tuning, const platform::DateTime& utc) {
  const receiver::Settings& s = tuning.settings;
  std::string line = IsoUtcText(utc);
  line += ',';
  if (s.frequency >= receiver::kCapabilities.lowest_sent_khz) {
    char khz[32];
    std::snprintf(khz, sizeof khz, "%.2f", s.frequency);
    line += khz;
  }
  line += ',';
  line += Label(receiver::kFacts.modes, s.mode);
  line += ',';
  line += Label(receiver::kFacts.bandwidths, s.bandwidth);
  line += ',';
  line += Label(receiver::kFacts.gains, s.gain);
  line += ',';
  line += Label(receiver::kFacts.attenuators, s.attenuator);
  line += ',';
  if (tuning.channel) line += std::to_string(*tuning.channel);
  line += ',';
  line += receiver::TuningSourceName(tuning.origin.source);
  line += ',';
  line += StationField(tuning.origin.station);
  line += '\n';
  return line;
}

void StartTuningLog() {
  if (platform::ThePc().tuning_log != nullptr) receiver::TuningSent = LogTuning;
}

}  // namespace shell
