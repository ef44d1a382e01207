#include "exchange/csv_text.h"

#include <cstdint>

#include "exchange/cp437_text.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

// The escape at `line[at]` (a backslash) into `out`; `at` moves past it.
bool TakeEscape(std::string_view line, std::size_t& at, std::string& out, std::string& why) {
  if (at + 1 < line.size() && line[at + 1] == '\\') {
    out += '\\';
    at += 2;
    return true;
  }
  // All four characters must lie within the line. For \x1B the digits are 1 and 11, giving byte
  // 27. On failure neither `at` nor `out` has changed.
  if (at + 3 < line.size() && line[at + 1] == 'x') {
    const int high = HexDigitValue(line[at + 2]);
    const int low = HexDigitValue(line[at + 3]);
    if (high >= 0 && low >= 0) {
      out += static_cast<char>(high * 16 + low);
      at += 4;
      return true;
    }
  }
  why = "a backslash is not followed by \\ or xHH";
  return false;
}

// One field from `at`; `at` ends on the comma after it or at the end.
bool TakeField(std::string_view line, SourceEncoding encoding, std::size_t& at, std::string& field,
               std::string& why) {
  field.clear();
  // The characters since the last escape, in the line's encoding.
  std::string characters;
  // Characters are converted in runs, since a UTF-8 sequence split into bytes could not be
  // decoded. Flushing before an escape keeps the order and keeps its byte out of the conversion.
  auto flush = [&] {
    field += ToCp437(characters, encoding);
    characters.clear();
  };
  const bool quoted = at < line.size() && line[at] == '"';
  if (quoted) ++at;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '\\') {
      flush();
      if (!TakeEscape(line, at, field, why)) return false;
    } else if (quoted && c == '"') {
      // A doubled quote stands for one quote, so "a""b" yields a"b.
      if (at + 1 < line.size() && line[at + 1] == '"') {
        characters += '"';
        at += 2;
        continue;
      }
      ++at;
      if (at < line.size() && line[at] != ',') {
        why = "text follows a closing quote";
        return false;
      }
      flush();
      return true;
    } else if (!quoted && c == ',') {
      flush();
      return true;
    } else if (!quoted && c == '"') {
      why = "a quote inside an unquoted field";
      return false;
    } else {
      characters += c;
      ++at;
    }
  }
  if (quoted) {
    why = "a quote is not closed";
    return false;
  }
  flush();
  return true;
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendHexByte(std::uint8_t byte, std::string& out) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

void AppendQuotedCsvText(std::string_view text, std::string& out) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (const char32_t character = CharacterOfCp437(byte); character != 0) {
      platform::AppendUtf8(character, out);
    } else if (byte < 0x20 || byte >= 0x7F) {
      // What gets here is control bytes, 0x7F and 0xFF; the last is written as \xFF.
      out += "\\x";
      AppendHexByte(byte, out);
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendQuotedUtf8CsvText(std::string_view utf8, std::string& out) {
  out += '"';
  for (std::size_t at = 0; at < utf8.size();) {
    const char c = utf8[at];
    char32_t character = 0;
    int length = 0;
    const bool decoded = platform::DecodeUtf8(utf8, at, character, length);
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (decoded && !platform::IsControlCharacter(character)) {
      out.append(utf8.substr(at, static_cast<std::size_t>(length)));
    } else {
      // A control character, or a byte that starts no character: each byte.
      for (int i = 0; i < (decoded ? length : 1); ++i) {
        out += "\\x";
        AppendHexByte(static_cast<std::uint8_t>(utf8[at + static_cast<std::size_t>(i)]), out);
      }
    }
    at += decoded ? static_cast<std::size_t>(length) : 1;
  }
  out += '"';
}

std::string QuotedCsvText(std::string_view text) {
  std::string out;
  AppendQuotedCsvText(text, out);
  return out;
}

bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields, std::string& why) {
  fields.clear();
  const SourceEncoding encoding = DetectEncoding(line);
  std::size_t at = 0;
  for (;;) {
    std::string field;
    if (!TakeField(line, encoding, at, field, why)) return false;
    fields.push_back(std::move(field));
    // A comma at the end leaves `at` short of the size, so "a," gives two fields, the second
    // empty; an empty line gives one empty field.
    if (at >= line.size()) return true;
    ++at;  // the comma
  }
}

}  // namespace exchange
