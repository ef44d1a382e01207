/*
 * Tries to save pending Stations when the program ends or a caller asks. KeepUnsavedStations first
 * puts a named Station still outside the list back into it, then tries the station file, then a
 * recovery file in one or two directories, and leaves exit notes on how it went.
 * KeepUnsavedStationsAtExit sets this in front of the exit routine already there, and KeepAtExit
 * restores that routine afterwards so the chain can go on.
 */
#include "stations/unsaved_stations.h"

#include <vector>

#include "platform/exit_notes.h"
#include "platform/letters.h"
#include "platform/pc.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "ui/paths.h"

namespace stations {

namespace {

constexpr const char* kStationExtension = ".STM";
constexpr int kMostRecoveryFiles = 1000;

platform::ExitRoutine earlier_exit_routine = nullptr;

bool InList(const Station* station) {
  for (const Station* s = StationList.First(); s != nullptr; s = StationList.Next(s)) {
    if (s == station) return true;
  }
  return false;
}

// The directory of `path`: "." for a bare name.
std::string DirectoryPart(const std::string& path) {
  return path.find('/') == std::string::npos ? "." : ui::ParentDirectory(path);
}

// Writes the list to a recovery file in `directory` where nothing is yet.
bool WriteRecoveryFile(const std::string& directory, const std::string& name,
                       std::string& written_to) {
  const std::string recovery = RecoveryName(name);
  // The place of the extension, so that a number goes in front of it: STATIONS-RECOVERED.STM has
  // its dot at 18, and n = 1 gives STATIONS-RECOVERED-1.STM.
  const std::size_t dot = recovery.size() - std::string(kStationExtension).size();
  for (int n = 0; n < kMostRecoveryFiles; ++n) {
    std::string candidate = recovery;
    if (n > 0) candidate.insert(dot, std::string(1, '-').append(std::to_string(n)));
    const std::string path = ui::JoinPath(directory, candidate);
    platform::FileInfo info;
    if (platform::Files().GetAttributes(path, info)) continue;
    StationFileProblem problem;
    if (WriteStations(path, StationList, problem)) {
      written_to = path;
      return true;
    }
    // Only a taken name leads to the next number; a failed write gives up this directory, and the
    // caller goes on to the next one.
    platform::NoteForExit(path + ": could not be saved: " + problem.what);
    return false;
  }
  return false;
}

void KeepAtExit() {
  KeepUnsavedStations();
  platform::SetExitRoutine(earlier_exit_routine);
}

}  // namespace

std::string RecoveryName(const std::string& station_file_name) {
  std::string name = station_file_name;
  const std::string extension = kStationExtension;
  if (name.size() > extension.size() &&
      platform::SameIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
    name.resize(name.size() - extension.size());
  }
  return name + "-RECOVERED" + extension;
}

bool StationsUnsaved() {
  return StationsSaveFailed || (StationListOpen && StationsChanged);
}

void KeepUnsavedStations() {
  if (!StationsUnsaved()) return;
  // CurrentStation may still point to a Station that went back into the list after its edit;
  // linking it a second time would break the chain.
  if (CurrentStation != nullptr && !CurrentStation->Name.Empty() && !InList(CurrentStation)) {
    StationList.AddSorted(CurrentStation);
  }
  const std::string path = StationFilePath;
  std::string why;
  if (SaveStationList(path, why)) {
    platform::NoteForExit("the stations saved in the editor were written to " + path);
  } else {
    platform::NoteForExit(path + ": could not be saved: " + why);
    const std::string name = path.empty() ? kDefaultStationFileName : ui::LastPathPart(path);
    std::vector<std::string> directories = {DirectoryPart(path)};
    const std::string state = platform::Files().StateDirectory("kestrel");
    if (!state.empty()) directories.push_back(state);
    std::string kept_in;
    for (const std::string& directory : directories) {
      if (WriteRecoveryFile(directory, name, kept_in)) break;
    }
    if (kept_in.empty()) {
      platform::NoteForExit("the stations saved in the editor could not be written anywhere");
      // StationsSaveFailed and StationsChanged stay as they are, so the Stations still count as
      // unsaved.
      return;
    }
    platform::NoteForExit("the stations saved in the editor are in " + kept_in);
  }
  StationsSaveFailed = false;
  StationsChanged = false;
}

void KeepUnsavedStationsAtExit() {
  // A second call would store KeepAtExit as its own predecessor and lose the real one.
  earlier_exit_routine = platform::GetExitRoutine();
  platform::SetExitRoutine(KeepAtExit);
}

}  // namespace stations
