// Reading the other public schedules at the size published each season: a
// generated HFCC main file of 35 000 lines (with its four side tables) and
// a generated Aoki list of 10 000 lines, some names in Latin-1 and some in
// UTF-8, beside a generated EiBi schedule of 11 000 lines. Parsing alone,
// the importers run as processes on them (read, parse, build, write the
// station file), `now` asked of each (the season also from its zip), and of
// all three at once (where the same broadcaster's names in two sources are
// merged into one line), beside `cat FILE > /dev/null`.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "built_tool.h"
#include "exchange/aoki_list.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "generated_eibi.h"

namespace {

constexpr int kHfccLines = 35000;
constexpr int kAokiLines = 10000;
constexpr int kEibiLines = 11000;
constexpr int kBroadcasters = 600;
constexpr int kSites = 300;

// `text` put at column `first` (1-indexed) of `line`, widened with blanks.
void Put(std::string& line, std::size_t first, const std::string& text) {
  if (line.size() < first - 1 + text.size()) line.resize(first - 1 + text.size(), ' ');
  line.replace(first - 1, text.size(), text);
}

std::string Code(const char* prefix, int n) {
  char code[8];
  std::snprintf(code, sizeof code, "%s%02d", prefix, n % 100);
  return code;
}

std::string HhMm(int minutes) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", minutes / 60, minutes % 60);
  return text;
}

struct Season {
  std::string main, broadcasters, sites, languages, admins;
};

Season GeneratedSeason() {
  static const char* const kDays[] = {"1234567", "1234567", " 23456 ", "1     7", "  3 5  "};
  static const char* const kLanguages[] = {"E", "F", "S", "A", "Chi", "R", "G", "Por"};
  static const char* const kAdmins[] = {"USA", "G", "D", "F", "CHN", "J", "RUS", "IND", "B", "BUL"};
  std::mt19937 random(35000);
  Season season;
  season.main = ";HFCC A26 generated season\n;FREQ STRT STOP CIRAF ZONES\n";
  for (int i = 0; i < kHfccLines; ++i) {
    std::string line;
    const int start = static_cast<int>(random() % 48) * 30;
    const int end = (start + 30 * (1 + static_cast<int>(random() % 8))) % 1440;
    const int broadcaster = static_cast<int>(random() % kBroadcasters);
    Put(line, 1, std::to_string(2300 + 5 * static_cast<int>(random() % 4760)));
    line.insert(0, 5 - line.size(), ' ');
    Put(line, 7, HhMm(start));
    Put(line, 12, HhMm(end == 0 ? 1440 : end));
    Put(line, 17, "27,28,29");
    Put(line, 48, Code("S", static_cast<int>(random() % kSites)));
    Put(line, 52, "  250");
    Put(line, 57, random() % 10 == 0 ? "ND" : std::to_string(random() % 360));
    Put(line, 65, "  0 400");
    Put(line, 73, kDays[random() % 5]);
    Put(line, 81, "290326 251026 D");
    Put(line, 103, kLanguages[random() % 8]);
    Put(line, 114, kAdmins[broadcaster % 10]);
    Put(line, 118,
        Code("B", broadcaster) + std::string(1, static_cast<char>('A' + broadcaster / 100)));
    Put(line, 122, "FMO  1022");
    season.main += line + "\n";
  }
  for (int b = 0; b < kBroadcasters; ++b) {
    const std::string code = Code("B", b) + std::string(1, static_cast<char>('A' + b / 100));
    season.broadcasters += code.substr(0, 3) +
                           (b % 7 == 0 ? "R\xE1"
                                         "dio Na\xE7\xE3o "
                                       : "Radio International ") +
                           std::to_string(b) + "\n";
  }
  for (int s = 0; s < 100; ++s) {
    std::string line;
    Put(line, 1, Code("S", s));
    Put(line, 4,
        s % 5 == 0 ? "S\xC3\xA3o Gabriel " + std::to_string(s) : "Site " + std::to_string(s));
    Put(line, 36, kAdmins[s % 10]);
    Put(line, 40, "51N45 006E15");
    season.sites += line + "\n";
  }
  season.languages = "E  English\nF  French\nS  Spanish\nA  Arabic\nChiChinese\nR  Russian\n";
  season.admins = "USAUnited States\nG  United Kingdom\nD  Germany\nF  France\n";
  return season;
}

std::string GeneratedList() {
  static const char* const kDays[] = {"1234567", "1234567", ".23456.", "1.....7", "..3.5.."};
  std::mt19937 random(10000);
  std::string text =
      "A26 Shortwave Frequecy List (generated)   Day 1 = Sunday\n"
      "FRE   STATION                         UTC       1234567 Language             Pow Azi "
      "Location                ADM L/L             Remarks\n";
  for (int i = 0; i < kAokiLines; ++i) {
    const int start = static_cast<int>(random() % 48) * 30;
    const int end = (start + 30 * (1 + static_cast<int>(random() % 8))) % 1440;
    const int station = static_cast<int>(random() % 2000);
    char line[256];
    std::snprintf(line, sizeof line, "%5d %-31s %s-%s %s %-20s %-3d %-3s %-23s %-3s %s %s\n",
                  2300 + 5 * static_cast<int>(random() % 4760),
                  (station % 7 == 0 ? "R\xE1"
                                      "dio Na\xE7\xE3o " +
                                          std::to_string(station)
                                    : "Radio International " + std::to_string(station))
                      .c_str(),
                  HhMm(start).c_str(), HhMm(end == 0 ? 1440 : end).c_str(), kDays[random() % 5],
                  "English", 250, random() % 10 == 0 ? "ND" : "126", "Kostinbrod(Sofia)", "BUL",
                  "424833N0231113E", "a26");
    text += line;
  }
  return text;
}

// The season's zip as published, its files in a folder of it.
void WriteZip(const std::string& path,
              std::initializer_list<std::pair<const char*, const std::string*>> files) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) return;
  for (const auto& [name, text] : files) {
    zip_source_t* source = zip_source_buffer(zip, text->data(), text->size(), 0);
    if (source != nullptr && zip_file_add(zip, name, source, 0) < 0) zip_source_free(source);
  }
  zip_close(zip);
}

// Names like the Aoki list's, so that some of its broadcasts and these
// fall on one frequency under one name.
std::string GeneratedEibi() {
  static const char* const kItus[] = {"USA", "G", "D", "F", "CHN", "J", "RUS", "IND", "B", "BUL"};
  static const char* const kDays[] = {"", "", "", "Mo-Fr", "SaSu", "1245", "irr", "1.Sa"};
  static const char* const kLanguages[] = {"E", "F", "S", "A", "C", "R", "G", "P"};
  std::mt19937 random(11000);
  std::string text = bench::kEibiHeader;
  for (int i = 0; i < kEibiLines; ++i) {
    const int station = static_cast<int>(random() % 2000);
    const int start = static_cast<int>(random() % 48) * 30;
    const int end = (start + 30 * (1 + static_cast<int>(random() % 8))) % 1440;
    // Drawn in this order, so that every compiler makes the same schedule.
    const char* const language = kLanguages[random() % 8];
    const char* const days = kDays[random() % 8];
    const int khz = 2300 + 5 * static_cast<int>(random() % 4760);
    text += bench::EibiLine(khz, start, end == 0 ? 1440 : end, days, kItus[station % 10],
                            "Radio International " + std::to_string(station), language, 1);
  }
  return text;
}

struct World {
  World() {
    char name[] = "/tmp/kestrel-schedules-bench-XXXXXX";
    dir = mkdtemp(name);
    season = GeneratedSeason();
    list = GeneratedList();
    std::ofstream(dir + "/A26all00.TXT", std::ios::binary) << season.main;
    std::ofstream(dir + "/broadcas.txt", std::ios::binary) << season.broadcasters;
    std::ofstream(dir + "/site.txt", std::ios::binary) << season.sites;
    std::ofstream(dir + "/language.txt", std::ios::binary) << season.languages;
    std::ofstream(dir + "/admin.txt", std::ios::binary) << season.admins;
    std::ofstream(dir + "/userlist1.txt", std::ios::binary) << list;
    WriteZip(dir + "/A26.zip", {{"A26/A26all00.TXT", &season.main},
                                {"A26/broadcas.txt", &season.broadcasters},
                                {"A26/site.txt", &season.sites},
                                {"A26/language.txt", &season.languages},
                                {"A26/admin.txt", &season.admins}});
    std::ofstream(dir + "/sked-a26.csv", std::ios::binary) << GeneratedEibi();
    tables.broadcasters = exchange::ParseHfccNames(season.broadcasters, 0);
    tables.sites = exchange::ParseHfccSites(season.sites);
    tables.languages = exchange::ParseHfccNames(season.languages, 104);
    tables.admins = exchange::ParseHfccNames(season.admins, 54);
  }
  ~World() { std::filesystem::remove_all(dir); }
  std::string dir, list;
  Season season;
  exchange::HfccTables tables;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_ParseHfccSeason(benchmark::State& state) {
  const World& world = TheWorld();
  std::size_t entries = 0;
  for (auto _ : state) {
    exchange::Schedule schedule;
    exchange::ParseHfccSeason(world.season.main, world.tables, schedule);
    entries = schedule.entries.size();
    benchmark::DoNotOptimize(schedule.entries.data());
  }
  if (entries != kHfccLines) state.SkipWithError("not every line was read");
  state.SetItemsProcessed(state.iterations() * kHfccLines);
}
BENCHMARK(BM_ParseHfccSeason)->Unit(benchmark::kMillisecond);

void BM_ParseAokiList(benchmark::State& state) {
  const World& world = TheWorld();
  std::size_t entries = 0;
  for (auto _ : state) {
    exchange::Schedule schedule;
    std::string why;
    if (!exchange::ParseAokiList(world.list, schedule, why)) state.SkipWithError(why.c_str());
    entries = schedule.entries.size();
    benchmark::DoNotOptimize(schedule.entries.data());
  }
  if (entries != kAokiLines) state.SkipWithError("not every line was read");
  state.SetItemsProcessed(state.iterations() * kAokiLines);
}
BENCHMARK(BM_ParseAokiList)->Unit(benchmark::kMillisecond);

// Wall-clock time: the work is in the child process.
void BM_ImportHfccTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "import-hfcc '" + world.dir + "' '" + world.dir + "/HFCC.STM'");
}
BENCHMARK(BM_ImportHfccTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportAokiTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(
      state, "import-aoki '" + world.dir + "/userlist1.txt' '" + world.dir + "/AOKI.STM'");
}
BENCHMARK(BM_ImportAokiTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// `now` on the whole season and on the whole list, an hour of a day in
// the season, every line on the air in it answered.
void BM_NowHfccTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "now '" + world.dir + "' --at 2026-06-03T12:00");
}
BENCHMARK(BM_NowHfccTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NowHfccZipTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "now '" + world.dir + "/A26.zip' --at 2026-06-03T12:00");
}
BENCHMARK(BM_NowHfccZipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NowAokiTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "now '" + world.dir + "/userlist1.txt' --at 2026-06-03T12:00");
}
BENCHMARK(BM_NowAokiTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NowEibiTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "now '" + world.dir + "/sked-a26.csv' --at 2026-06-03T12:00");
}
BENCHMARK(BM_NowEibiTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three together, asked as one.
void BM_NowAllThreeTool(benchmark::State& state) {
  const World& world = TheWorld();
  bench::TimeKestrelStm(state, "now '" + world.dir + "/sked-a26.csv' '" + world.dir + "' '" +
                                   world.dir + "/userlist1.txt' --at 2026-06-03T12:00");
}
BENCHMARK(BM_NowAllThreeTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatSeason(benchmark::State& state) {
  bench::TimeCat(state, TheWorld().dir + "/A26all00.TXT");
}
BENCHMARK(BM_CatSeason)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
