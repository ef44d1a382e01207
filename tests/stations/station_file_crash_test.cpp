// A save killed part-way: a forked child writes a large station file over an
// old one on the real file system and stops before each POSIX step of the
// save, telling the parent through a pipe which step comes next and waiting
// for the word to go on. The parent kills it with SIGKILL at one of those
// moments, a different one each time, and then finds the file either the old
// one byte for byte or the new one complete.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/coverage.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "tests/platform/host_file_faults.h"
#include "tests/stations/station_fixture.h"

namespace stations {
namespace {

using kestrel_test::Bytes;
using kestrel_test::MakeStation;
using kestrel_test::ReadBytes;
using kestrel_test::WriteBytes;

// The child's ends of the two pipes.
int step_out = -1;
int go_in = -1;

// In the child, before each step: say which one, wait for the word. The
// parent may kill the child at any step: what ran so far is counted first.
void AskBeforeStep(kestrel_test::HostStep step) {
  platform::FlushCoverage();
  const char told = static_cast<char>(step);
  if (write(step_out, &told, 1) != 1) _exit(3);
  char go = 0;
  if (read(go_in, &go, 1) != 1) _exit(4);
}

// Waits up to 30 s for the child's next step; false when it has ended.
bool NextStep(int from_child, char& step) {
  pollfd ready{from_child, POLLIN, 0};
  if (poll(&ready, 1, 30'000) != 1) {
    ADD_FAILURE() << "the saving child gave no sign for 30 seconds";
    return false;
  }
  return read(from_child, &step, 1) == 1;
}

struct Outcome {
  int steps = 0;  // the steps the child announced
  bool killed = false;
};

class KilledSaveTest : public kestrel_test::StationsFixture {
 protected:
  // Forks a child that saves the StationList over `path`; kills it when it
  // announces step number `kill_at` (from 1), or lets it finish when 0.
  Outcome SaveInAChild(int kill_at) {
    int to_parent[2], to_child[2];
    EXPECT_EQ(pipe(to_parent), 0);
    EXPECT_EQ(pipe(to_child), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child < 0) return Outcome{};
    if (child == 0) {
      close(to_parent[0]);
      close(to_child[1]);
      step_out = to_parent[1];
      go_in = to_child[0];
      kestrel_test::HostFileFaults calls;
      calls.before = AskBeforeStep;
      WriteStationFile();
      platform::FlushCoverage();
      _exit(platform::TheConsole().Log().empty() ? 0 : 1);
    }
    close(to_parent[1]);
    close(to_child[0]);
    Outcome outcome;
    char step = 0;
    while (NextStep(to_parent[0], step)) {
      ++outcome.steps;
      if (outcome.steps == kill_at) {
        kill(child, SIGKILL);
        outcome.killed = true;
        break;
      }
      const char go = 1;
      EXPECT_EQ(write(to_child[1], &go, 1), 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (outcome.killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save went through";
    }
    close(to_parent[0]);
    close(to_child[1]);
    return outcome;
  }

  // A kill leaves the temporary file behind, as nothing runs after SIGKILL.
  void RemoveTemporaries() {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().filename() != "STATIONS.STM") std::filesystem::remove(entry.path());
    }
  }
};

TEST_F(KilledSaveTest, AtEveryStepTheFileIsTheOldOneOrTheNewOneComplete) {
  for (int i = 0; i < 40; ++i) StationList.Append(MakeStation("Old" + std::to_string(i), 100 + i));
  WriteStationFile();
  const Bytes old = ReadBytes(path);
  StationList.DisposeAll();
  // 300 Stations: 284 104 bytes, written behind in five blocks.
  for (int i = 0; i < 300; ++i)
    StationList.Append(MakeStation("New" + std::to_string(i), 9000 + i));

  const Outcome whole = SaveInAChild(0);
  const Bytes complete = ReadBytes(path);
  ASSERT_EQ(complete.size(), 300u * 947 + 4);
  ASSERT_GT(whole.steps, static_cast<int>(complete.size() / platform::HostFileSystem::kBlockSize))
      << "every write and the steps around them";

  int found_old = 0, found_new = 0;
  for (int kill_at = 1; kill_at <= whole.steps; ++kill_at) {
    WriteBytes(path, old);
    const Outcome outcome = SaveInAChild(kill_at);
    ASSERT_TRUE(outcome.killed) << "step " << kill_at;
    const Bytes after = ReadBytes(path);
    if (after == old) {
      ++found_old;
    } else {
      EXPECT_EQ(after, complete) << "killed before step " << kill_at << ": a mix of old and new";
      ++found_new;
    }
    RemoveTemporaries();
  }
  // Killed before the rename the old file is there; from the directory's fsync on, the new one.
  EXPECT_EQ(found_old, whole.steps - 1);
  EXPECT_EQ(found_new, 1);
}

}  // namespace
}  // namespace stations
