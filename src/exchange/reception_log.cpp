#include "exchange/reception_log.h"

#include <charconv>
#include <cstdio>

#include "exchange/eibi_csv.h"
#include "exchange/iso_date.h"
#include "exchange/text_file.h"
#include "platform/letters.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

constexpr std::size_t kFieldCount = 9;

bool StartsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  return first == '=' || first == '+' || first == '-' || first == '@' || first == '\'';
}

// `text` as a field: in quotes, a quote doubled, a control character a
// space, and a ' in front of a formula.
void AppendTextField(std::string_view text, std::string& out) {
  if (text.empty()) return;
  out += '"';
  if (StartsAsFormula(text)) out += '\'';
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t c = platform::NextUtf8OrReplacement(text, at);
    if (platform::IsControlCharacter(c)) {
      out += ' ';
    } else if (c == '"') {
      out += "\"\"";
    } else {
      platform::AppendUtf8(c, out);
    }
  }
  out += '"';
}

// The fields of `line`, each taken out of its quotes.
bool SplitLine(std::string_view line, std::vector<std::string>& fields, std::string& why) {
  fields.assign(1, "");
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at++];
    if (c == ',') {
      fields.emplace_back();
    } else if (c != '"' || !fields.back().empty()) {
      fields.back() += c;
    } else {
      // A quoted text, up to the quote that is not doubled.
      for (;;) {
        if (at >= line.size()) {
          why = "a quote is not closed";
          return false;
        }
        const char q = line[at++];
        if (q != '"') {
          fields.back() += q;
        } else if (at < line.size() && line[at] == '"') {
          fields.back() += '"';
          ++at;
        } else {
          break;
        }
      }
      if (at < line.size() && line[at] != ',') {
        why = "text follows a closing quote";
        return false;
      }
    }
  }
  return true;
}

// A text field read back: the ' in front of a formula taken away.
std::string TextOfField(std::string field) {
  if (field.size() > 1 && field.front() == '\'' && StartsAsFormula(field.substr(1))) {
    field.erase(0, 1);
  }
  return field;
}

bool ReadDecibels(std::string_view text, std::optional<int>& db) {
  if (text.empty()) {
    db.reset();
    return true;
  }
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  db = value;
  return true;
}

}  // namespace

const std::vector<std::string_view>& ReceptionModes() {
  static const std::vector<std::string_view> modes = {"AM", "USB",  "LSB", "CW",
                                                      "FM", "RTTY", "FAX"};
  return modes;
}

std::string_view ReceptionModeOf(std::string_view text) {
  for (std::string_view mode : ReceptionModes()) {
    if (platform::SameIgnoringCase(mode, text)) return mode;
  }
  return "";
}

std::string ReceptionLogLine(const Reception& reception) {
  std::string line = IsoUtcTimeText(reception.utc);
  char khz[32];
  std::snprintf(khz, sizeof khz, ",%.2f,", reception.khz);
  line += khz;
  line += reception.mode;
  line += ',';
  if (reception.s_meter_db) line += std::to_string(*reception.s_meter_db);
  line += ',';
  line += reception.code;
  for (const std::string* text :
       {&reception.station, &reception.language, &reception.target, &reception.note}) {
    line += ',';
    AppendTextField(*text, line);
  }
  line += '\n';
  return line;
}

bool ReadReceptionLogLine(std::string_view line, Reception& reception, std::string& why) {
  std::vector<std::string> fields;
  if (!SplitLine(line, fields, why)) return false;
  if (fields.size() != kFieldCount) {
    why = "it has " + std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
          ", not " + std::to_string(kFieldCount);
    return false;
  }
  Reception read;
  if (!ParseIsoUtcTime(fields[0], read.utc)) {
    why = "\"" + fields[0] + "\" is not a UTC time";
    return false;
  }
  std::string what;
  if (!ParseKhz(fields[1], read.khz, what)) {
    why = "\"" + fields[1] + "\" is not a frequency in kHz";
    return false;
  }
  read.mode = ReceptionModeOf(fields[2]);
  if (read.mode.empty()) {
    why = "\"" + fields[2] + "\" is not a mode";
    return false;
  }
  if (!ReadDecibels(fields[3], read.s_meter_db)) {
    why = "\"" + fields[3] + "\" is not an S-meter reading in dB";
    return false;
  }
  const ReceptionCodeKind kind =
      fields[4].size() == 3 ? ReceptionCodeKind::kSio : ReceptionCodeKind::kSinpo;
  why = WhyNotReceptionCode(fields[4], kind);
  if (!why.empty()) return false;
  read.code = fields[4];
  read.station = TextOfField(fields[5]);
  read.language = TextOfField(fields[6]);
  read.target = TextOfField(fields[7]);
  read.note = TextOfField(fields[8]);
  reception = std::move(read);
  return true;
}

ReceptionLog ReadReceptionLog(std::string_view text) {
  ReceptionLog log;
  SkipByteOrderMark(text);
  std::string_view line;
  int number = 0;
  while (TakeLine(text, line)) {
    ++number;
    // A header further down is that of a log appended to this one, or of
    // two listeners who made the file at once.
    if (line.empty() || line == kReceptionLogHeader.substr(0, kReceptionLogHeader.size() - 1)) {
      continue;
    }
    Reception reception;
    std::string why;
    if (ReadReceptionLogLine(line, reception, why)) {
      log.receptions.push_back(std::move(reception));
    } else {
      log.skipped.push_back({number, why});
    }
  }
  return log;
}

}  // namespace exchange
