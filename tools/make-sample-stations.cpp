// make-sample-stations: turns a text description of stations into a Kestrel
// station file.
//
//   make-sample-stations IN.txt OUT.STM
//
// The text, one item per line ("#" starts a comment line, blank lines are
// skipped):
//   station NAME        begins a station (at most 17 characters)
//   country NAME        its country (at most 18 characters)
//   date YYYY-MM-DD     the date it was last saved (default: today)
//   dst yes|no          observing daylight-saving time (default: no)
//   HH: KHZ ...         up to six frequencies for the UTC hour HH (00 to 23)
//   --: KHZ ...         up to six primary frequencies
// Frequencies are kHz from 0 to 456000 with at most two decimals.
//
// Exit codes: 0 written, 1 a bad description or a failed write, 2 wrong usage.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "stations/day_number.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tools/tool_platform.h"
#include "tools/tool_text.h"

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Digits, optionally a point and at most two more digits.
bool ParseKhz(const std::string& text, double& khz) {
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
  if (whole.empty() || whole.size() > 6 || decimals.size() > 2) return false;
  for (char c : whole + decimals) {
    if (c < '0' || c > '9') return false;
  }
  const std::string digits = whole + "." + (decimals.empty() ? "0" : decimals);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), khz);
  return error == std::errc() && end == digits.data() + digits.size() &&
         khz <= stations::kHighestCellKhz;
}

bool ParseDate(const std::string& text, stations::DayNumber& day) {
  int year = 0, month = 0, date = 0;
  char dash1 = 0, dash2 = 0;
  std::istringstream in(text);
  if (!(in >> year >> dash1 >> month >> dash2 >> date) || dash1 != '-' || dash2 != '-') {
    return false;
  }
  if (year < 1600) return false;  // no two-digit years here
  day = stations::DayNumberOf(date, month, year);
  return day != stations::kNoDate;
}

class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  bool Line(const std::string& raw) {
    ++line_number_;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    const std::size_t space = line.find_first_of(" \t");
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));

    if (word == "station") {
      if (rest.empty() || rest.size() > stations::Station::kNameCapacity) {
        return Fail("a station name of 1 to 17 characters");
      }
      Finish();
      station_ = new stations::Station;
      station_->SetNewStationDefaults();
      station_->Name.SetText(rest);
      return true;
    }
    if (station_ == nullptr) return Fail("\"station NAME\" first");
    if (word == "country") {
      if (rest.size() > stations::Station::kCountryCapacity) return Fail("at most 18 characters");
      station_->Country.SetText(rest);
      return true;
    }
    if (word == "date") {
      if (!ParseDate(rest, station_->Date)) return Fail("a date as YYYY-MM-DD from 1600 on");
      return true;
    }
    if (word == "dst") {
      if (rest != "yes" && rest != "no") return Fail("dst yes or dst no");
      station_->DaylightSaving = rest == "yes";
      return true;
    }
    if (word.size() == 3 && word[2] == ':') return Frequencies(word, rest);
    return Fail("station, country, date, dst, HH: or --:");
  }

  // Hands over every station read, in name order.
  void Finish() {
    if (station_ != nullptr) stations::StationList.AddSorted(station_);
    station_ = nullptr;
  }

  const std::string& error() const { return error_; }

 private:
  bool Frequencies(const std::string& word, const std::string& rest) {
    int row = 0;
    if (word == "--:") {
      row = stations::PrimariesRow;
    } else if (word[0] >= '0' && word[0] <= '2' && word[1] >= '0' && word[1] <= '9') {
      row = (word[0] - '0') * 10 + (word[1] - '0');
      if (row > 23) return Fail("an hour from 00 to 23");
    } else {
      return Fail("an hour from 00 to 23, or --");
    }
    std::istringstream in(rest);
    std::string item;
    int slot = 0;
    while (in >> item) {
      double khz = 0;
      if (!ParseKhz(item, khz)) {
        return Fail("kHz from 0 to " + std::to_string(static_cast<int>(stations::kHighestCellKhz)) +
                    " with at most two decimals");
      }
      if (++slot > stations::kFrequencySlots) return Fail("at most six frequencies in a row");
      station_->Grid.At(row, slot) = stations::Real6::FromDouble(khz);
    }
    return true;
  }

  bool Fail(const std::string& expected) {
    error_ = source_ + ":" + std::to_string(line_number_) + ": expected " + expected;
    return false;
  }

  std::string source_;
  int line_number_ = 0;
  stations::Station* station_ = nullptr;
  std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make-sample-stations IN.txt OUT.STM\n", stderr);
    return kUsage;
  }
  tools::InstallToolPc();
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "make-sample-stations: %s: cannot be read\n",
                 tools::MessageText(argv[1]).c_str());
    return kFailed;
  }
  Reader reader(argv[1]);
  std::string line;
  while (std::getline(in, line)) {
    if (!reader.Line(line)) {
      std::fprintf(stderr, "make-sample-stations: %s\n",
                   tools::MessageText(reader.error()).c_str());
      return kFailed;
    }
  }
  reader.Finish();

  stations::StationFileProblem problem;
  if (!stations::WriteStations(argv[2], stations::StationList, problem)) {
    std::fprintf(stderr, "make-sample-stations: %s: %s\n", tools::MessageText(argv[2]).c_str(),
                 tools::MessageText(problem.what).c_str());
    return kFailed;
  }
  std::printf("%s: %d stations\n", tools::MessageText(argv[2]).c_str(),
              stations::StationList.Count());
  return kWritten;
}
