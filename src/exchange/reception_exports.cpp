#include "exchange/reception_exports.h"

#include <cstdio>
#include <utility>

#include "exchange/ascii_text.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

// One field of a record: its ADIF name and value; for an application field
// its name after APP_KESTREL_ (ADX writes it as an APP element).
struct Field {
  std::string name;
  std::string value;
  bool application = false;
};

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// kHz as MHz, with at least three decimals ("9.410", "5.99525").
std::string MegahertzText(double khz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", khz / 1000);
  std::string mhz = text;
  while (mhz.size() > mhz.find('.') + 4 && mhz.back() == '0') mhz.pop_back();
  return mhz;
}

// The fields of `r` in the order written; the texts as logged (UTF-8).
std::vector<Field> FieldsOf(const Reception& r) {
  std::vector<Field> fields;
  auto add = [&fields](std::string name, std::string value, bool application = false) {
    if (!value.empty()) fields.push_back({std::move(name), std::move(value), application});
  };
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", r.utc.year, r.utc.month, r.utc.day);
  add("QSO_DATE", date);
  add("TIME_ON", TwoDigits(r.utc.hour) + TwoDigits(r.utc.minute) + TwoDigits(r.utc.second));
  add("FREQ", MegahertzText(r.khz));
  if (r.mode == "USB" || r.mode == "LSB") {
    add("MODE", "SSB");
    add("SUBMODE", r.mode);
  } else {
    add("MODE", r.mode);
  }
  add("SWL", "Y");
  add("RST_RCVD", r.code);
  add("CALL", r.station);
  add("NAME", r.station);
  add("COMMENT", r.note);
  add("SINPO", r.code, true);
  add("LANGUAGE", r.language, true);
  add("TARGET", r.target, true);
  if (r.s_meter_db) add("S_METER_DB", std::to_string(*r.s_meter_db), true);
  return fields;
}

void AppendAdifField(std::string_view name, std::string_view value, std::string& out) {
  out += '<';
  out += name;
  out += ':';
  out += std::to_string(value.size());
  out += '>';
  out += value;
}

// `text` for XML character data or an attribute: the five special
// characters as entities, and a character XML 1.0 does not allow (a
// control, U+FFFE, U+FFFF) or a byte that is not UTF-8 as a space or U+FFFD.
std::string XmlText(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = platform::NextUtf8OrReplacement(text, at);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (platform::IsControlCharacter(c) || c == 0xFFFE || c == 0xFFFF) c = ' ';
        platform::AppendUtf8(c, out);
    }
  }
  return out;
}

void AppendXmlElement(std::string_view name, std::string_view value, std::string& out) {
  out += "      <";
  out += name;
  out += '>';
  out += XmlText(value);
  out += "</";
  out += name;
  out += ">\n";
}

}  // namespace

std::string AdifText(const std::vector<Reception>& receptions, std::string_view program_version) {
  std::string out = "Receptions logged by Kestrel, exported as ADIF\n";
  AppendAdifField("ADIF_VER", kAdifVersion, out);
  out += '\n';
  AppendAdifField("PROGRAMID", kAdifProgramId, out);
  out += '\n';
  AppendAdifField("PROGRAMVERSION", program_version, out);
  out += "\n<EOH>\n";
  for (const Reception& r : receptions) {
    out += '\n';
    for (const Field& field : FieldsOf(r)) {
      const std::string name = field.application ? "APP_KESTREL_" + field.name : field.name;
      AppendAdifField(name, AsciiSpelling(field.value), out);
      out += ' ';
    }
    out += "<EOR>\n";
  }
  return out;
}

std::string AdxText(const std::vector<Reception>& receptions, std::string_view program_version) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ADX>\n"
      "  <HEADER>\n";
  out += "    <ADIF_VER>" + XmlText(kAdifVersion) + "</ADIF_VER>\n";
  out += "    <PROGRAMID>" + XmlText(kAdifProgramId) + "</PROGRAMID>\n";
  out += "    <PROGRAMVERSION>" + XmlText(program_version) + "</PROGRAMVERSION>\n";
  out += "  </HEADER>\n  <RECORDS>\n";
  for (const Reception& r : receptions) {
    out += "    <RECORD>\n";
    for (const Field& field : FieldsOf(r)) {
      if (field.application) {
        out += "      <APP PROGRAMID=\"" + XmlText(kAdifProgramId) + "\" FIELDNAME=\"" +
               field.name + "\" TYPE=\"S\">" + XmlText(AsciiSpelling(field.value)) + "</APP>\n";
        continue;
      }
      AppendXmlElement(field.name, AsciiSpelling(field.value), out);
      if (field.name == "NAME" || field.name == "COMMENT") {
        AppendXmlElement(field.name + "_INTL", field.value, out);
      }
    }
    out += "    </RECORD>\n";
  }
  return out + "  </RECORDS>\n</ADX>\n";
}

}  // namespace exchange
