#include "stations/unsaved_stations.h"

#include <vector>

#include "platform/exit_notes.h"
#include "platform/letters.h"
#include "platform/pc.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "platform/paths.h"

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
  return path.find('/') == std::string::npos ? "." : platform::ParentDirectory(path);
}

// Writes the list to a recovery file in `directory` where nothing is yet;
// in a directory shared with other users (`shared`), as a new file that
// only the user can read.
bool WriteRecoveryFile(const std::string& directory, const std::string& name, bool shared,
                       std::string& written_to) {
  const std::string recovery = RecoveryName(name);
  const std::size_t dot = recovery.size() - std::string(kStationExtension).size();
  for (int n = 0; n < kMostRecoveryFiles; ++n) {
    std::string candidate = recovery;
    if (n > 0) candidate.insert(dot, std::string(1, '-').append(std::to_string(n)));
    const std::string path = platform::JoinPath(directory, candidate);
    platform::FileInfo info;
    if (platform::Files().GetAttributes(path, info)) continue;
    StationFileProblem problem;
    const bool written = shared ? WriteStationsToPrivateFile(path, StationList, problem)
                                : WriteStations(path, StationList, problem);
    if (written) {
      written_to = path;
      return true;
    }
    // Someone else's name there (a link to nowhere, a file made meanwhile).
    if (problem.status == platform::file_status::kExists) continue;
    platform::NoteForExit(path + ": could not be saved: " + problem.what);
    return false;
  }
  return false;
}

void KeepAtExit() {
  const bool kept = KeepUnsavedStations();
  // A Station the editor held outside the list when the program ended (a new
  // one not yet named, which nothing keeps) goes with the program.
  if (CurrentStation != nullptr && !InList(CurrentStation)) {
    delete CurrentStation;
    CurrentStation = nullptr;
  }
  platform::SetExitRoutine(earlier_exit_routine);
  if (!kept && platform::EndingExitCode() == 0) platform::Halt(kStationsLostExitCode);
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

namespace {

// The Station open in the editor, outside the list, when it has a name: it
// goes back into the list as the editor's Esc would put it back.
const Station* StationInEditor() {
  if (CurrentStation == nullptr || CurrentStation->Name.Empty() || InList(CurrentStation)) {
    return nullptr;
  }
  return CurrentStation;
}

}  // namespace

bool StationsUnsaved() {
  return StationsSaveFailed || (StationListOpen && StationsChanged) ||
         ListHoldsStationsNotInFile(StationInEditor());
}

bool KeepUnsavedStations() {
  if (!StationsUnsaved()) return true;
  if (StationInEditor() != nullptr) StationList.AddSorted(CurrentStation);
  const std::string path = StationFilePath;
  std::string why;
  if (SaveStationList(path, why)) {
    platform::NoteForExit("the stations edited in this run were written to " + path);
  } else {
    platform::NoteForExit(path + ": could not be saved: " + why);
    const std::string name = path.empty() ? kDefaultStationFileName : platform::LastPathPart(path);
    struct Place {
      std::string directory;
      bool shared;
    };
    std::vector<Place> places = {{DirectoryPart(path), false}};
    const std::string state = platform::Files().StateDirectory("kestrel");
    if (!state.empty()) places.push_back({state, false});
    const std::string temporary = platform::Files().TemporaryDirectory();
    if (!temporary.empty()) places.push_back({temporary, true});
    std::string kept_in;
    for (const Place& place : places) {
      if (WriteRecoveryFile(place.directory, name, place.shared, kept_in)) break;
    }
    if (kept_in.empty()) {
      platform::NoteForExit("the stations edited in this run could not be written anywhere");
      return false;
    }
    platform::NoteForExit("the stations edited in this run are in " + kept_in);
  }
  StationsSaveFailed = false;
  StationsChanged = false;
  return true;
}

void KeepUnsavedStationsAtExit() {
  // A second call would store KeepAtExit as its own predecessor and lose the real one.
  earlier_exit_routine = platform::GetExitRoutine();
  platform::SetExitRoutine(KeepAtExit);
}

}  // namespace stations
