// The side tables of an HFCC season, which name the codes of its main file:
// broadcas.txt (the broadcasters: code in columns 1-3, name from 4),
// site.txt (the transmitter sites: code 1-3, name 4-34, administration
// 36-38, latitude 40-44 and longitude 46-51, each as degrees, a hemisphere
// letter and two digits of minutes, "51N45", "006E15"), language.txt (code
// 1-3, name 4-104) and admin.txt (the administrations: code 1-3, name
// 4-54). Columns are 1-indexed; a line starting with ";" is a comment, a
// line without a code or a name is passed over. Each line is read as UTF-8
// when it is well-formed UTF-8, else as Latin-1.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct HfccSite {
  std::string name;
  std::string admin;  // the administration's code
  bool has_coordinates = false;
  double latitude = 0, longitude = 0;  // degrees, north and east positive
};

struct HfccTables {
  std::map<std::string, std::string> broadcasters, languages, admins;  // code to name
  std::map<std::string, std::vector<HfccSite>> sites;  // code to the sites of that code
};

// The names of a table of codes and names (broadcas.txt, language.txt,
// admin.txt): the code in columns 1-3, the name from column 4 up to
// `name_last` (included; 0 = to the end of the line).
std::map<std::string, std::string> ParseHfccNames(std::string_view text, std::size_t name_last);

// The sites of site.txt.
std::map<std::string, std::vector<HfccSite>> ParseHfccSites(std::string_view text);

// A coordinate "51N45" (latitude, `positive` 'N' and `negative` 'S') or
// "006E15" (longitude, 'E' and 'W') in degrees; false when it is none.
bool ParseHfccCoordinate(std::string_view text, char positive, char negative, double& degrees);

// The site of `code`: the one of the entry's administration `admin` when
// several share the code, else the first; null when the table has none.
const HfccSite* FindHfccSite(const HfccTables& tables, const std::string& code,
                             const std::string& admin);

}  // namespace exchange
