#include "exchange/hfcc_tables.h"

#include "exchange/fixed_columns.h"
#include "exchange/text_file.h"

namespace exchange {
namespace {

// Calls `take` with each line of `text` that is no comment and no blank.
template <typename Take>
void ForEachTableLine(std::string_view text, Take take) {
  SkipByteOrderMark(text);
  std::string_view line;
  while (TakeLine(text, line)) {
    if (line.starts_with(';') || line.find_first_not_of(" \t") == line.npos) continue;
    take(FixedColumnLine(line));
  }
}

}  // namespace

std::map<std::string, std::string> ParseHfccNames(std::string_view text, std::size_t name_last) {
  std::map<std::string, std::string> names;
  ForEachTableLine(text, [&](const FixedColumnLine& line) {
    std::string code = line.Columns(1, 3);
    std::string name = name_last == 0 ? line.Span(3, line.Width()) : line.Columns(4, name_last);
    if (!code.empty() && !name.empty()) names.try_emplace(std::move(code), std::move(name));
  });
  return names;
}

bool ParseHfccCoordinate(std::string_view text, char positive, char negative, double& degrees) {
  const std::size_t letter = text.find_first_of(std::string{positive, negative});
  if (letter == text.npos) return false;
  const std::string_view whole = text.substr(0, letter);
  const std::string_view minutes = text.substr(letter + 1);
  if (!AllDigits(whole) || whole.size() > 3 || minutes.size() != 2 || !AllDigits(minutes)) {
    return false;
  }
  const int mins = DigitsValue(minutes);
  const int limit = positive == 'N' ? 90 : 180;
  degrees = DigitsValue(whole) + mins / 60.0;
  if (mins > 59 || degrees > limit) return false;
  if (text[letter] == negative) degrees = -degrees;
  return true;
}

std::map<std::string, std::vector<HfccSite>> ParseHfccSites(std::string_view text) {
  std::map<std::string, std::vector<HfccSite>> sites;
  ForEachTableLine(text, [&](const FixedColumnLine& line) {
    const std::string code = line.Columns(1, 3);
    HfccSite site;
    site.name = line.Columns(4, 34);
    if (code.empty() || site.name.empty()) return;
    site.admin = line.Columns(36, 38);
    site.has_coordinates = ParseHfccCoordinate(line.Columns(40, 44), 'N', 'S', site.latitude) &&
                           ParseHfccCoordinate(line.Columns(46, 51), 'E', 'W', site.longitude);
    if (!site.has_coordinates) site.latitude = site.longitude = 0;
    sites[code].push_back(std::move(site));
  });
  return sites;
}

const HfccSite* FindHfccSite(const HfccTables& tables, const std::string& code,
                             const std::string& admin) {
  const auto found = tables.sites.find(code);
  if (found == tables.sites.end()) return nullptr;
  for (const HfccSite& site : found->second) {
    if (site.admin == admin) return &site;
  }
  return &found->second.front();
}

}  // namespace exchange
