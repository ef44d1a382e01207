// Stations saved in the editor and not yet in the station file, run through
// the whole program: the program ends with the list window still open, or
// is left after a save that failed, or Load Data discards the list; the
// Stations are written (to the station file, or to a recovery file) and
// the lines for after the end say where. Also the reproduction of a save
// that fell back to the default path and found a file there.
#include "stations/unsaved_stations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/keys.h"
#include "platform/virtual/faulty_files.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/platform/host_file_faults.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/program_harness.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_directory.h"

namespace stations {
namespace {

namespace key = platform::key;
using kestrel_test::Bytes;
using kestrel_test::EntryNamesIn;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowText;
using kestrel_test::StationNamesIn;
using platform::AltKey;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

// A station file of Stations with these names, each with one frequency.
Bytes FileOfNames(const Strings& names) {
  std::vector<Station> stations(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    stations[i].Name.SetText(names[i]);
    stations[i].Grid.At(0, 1) = Real6::FromDouble(9580);
  }
  return kestrel_test::FileOfStations(stations);
}

class UnsavedStationsTest : public ::testing::Test {
 public:
  void SetUp() override {
    harness = std::make_unique<ProgramHarness>();
    auto faulty = std::make_unique<platform::FaultyFileSystem>(host);
    files = faulty.get();
    harness->pc.files = std::move(faulty);
  }
  std::string FilePath() const { return harness->PathOf("STATIONS.STM"); }
  void Keys(std::initializer_list<platform::KeyCode> keys) { harness->pc.Keys(keys); }
  void Type(const std::string& text) { harness->pc.Type(text); }
  void Check(std::function<void()> check,
             platform::CallPlace where = platform::CallPlace::Here()) {
    harness->pc.Check(std::move(check), where);
  }
  // Edit, Add Station, a name, Ctrl-Enter: the list window is open again.
  void AddAndSave(const std::string& name) {
    Keys({KeyOfChar('e'), key::kEnter});
    Type(name);
    Keys({key::kCtrlEnter});
  }
  void Exit() { Keys({AltKey('l'), KeyOfChar('e')}); }
  ProgramRun Run() { return harness->Run({"2", "0"}); }

  platform::HostFileSystem host;
  platform::FaultyFileSystem* files = nullptr;
  std::unique_ptr<ProgramHarness> harness;
};

// Started where a 30-station STATIONS.STM lies; Load Data chooses
// other/X.STM, which is then deleted from elsewhere; Edit shows 0 Stations
// and the path falls back to ./STATIONS.STM; a Station added and saved
// replaces that file, but only after a copy of it is kept.
TEST_F(UnsavedStationsTest, ASaveThatFellBackToTheDefaultFileKeepsACopyOfIt) {
  Strings thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("Station " + std::to_string(100 + i));
  const Bytes old = FileOfNames(thirty);
  kestrel_test::WriteBytes(FilePath(), old);
  std::filesystem::create_directory(harness->PathOf("other"));
  kestrel_test::WriteBytes(harness->PathOf("other/X.STM"), FileOfNames({"Ex"}));

  std::string chosen, header;
  Keys({AltKey('l'), KeyOfChar('l')});
  Type("o");
  Keys({key::kEnter});  // into other/
  Type("x");
  Keys({key::kEnter});
  Check([&] {
    chosen = StationFilePath;
    std::filesystem::remove(harness->PathOf("other/X.STM"));
  });
  Keys({KeyOfChar('e')});
  Check([&] { header = RowText(platform::Video(), 5, 31, 49); });
  Keys({key::kEnter});
  Type("Added");
  Keys({key::kCtrlEnter, key::kEsc});
  Exit();
  const ProgramRun run = Run();

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(chosen, harness->PathOf("other/X.STM"));
  EXPECT_NE(header.find("0 Stations"), std::string::npos) << header;
  EXPECT_EQ(kestrel_test::ReadBytes(FilePath() + ".bak"), old) << "the 30 stations kept";
  EXPECT_EQ(StationNamesIn(FilePath()), Strings{"Added"});
  EXPECT_TRUE(run.console_log.empty()) << "nothing new on the screen";
  EXPECT_EQ(run.exit_notes,
            Strings{FilePath() + " held stations this run had not read; they were kept as " +
                    FilePath() + ".bak before it was saved over"});
}

// The program ends while the list window is open after Ctrl-Enter (as a
// hang-up or a signal ends it: through its exit routines), with or without
// a second Station open in the editor: what was saved is in the file.
TEST_F(UnsavedStationsTest, EndedWithTheListOpenAfterASaveTheStationsAreWritten) {
  struct Case {
    const char* what;
    std::function<void(UnsavedStationsTest&)> last_keys;
    Strings in_file;
  };
  const Case cases[] = {
      {"the list open", [](UnsavedStationsTest&) {}, {"Abc", "Old", "Zed"}},
      {"a new Station open in the editor, named",
       [](UnsavedStationsTest& t) {
         t.Keys({key::kEnter});
         t.Type("Mid");
         t.Keys({key::kTab});
       },
       {"Abc", "Mid", "Old", "Zed"}},
      {"the Station just saved open again",
       [](UnsavedStationsTest& t) { t.Keys({key::kDown, key::kEnter}); },
       {"Abc", "Old", "Zed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    kestrel_test::WriteBytes(FilePath(), FileOfNames({"Old"}));
    AddAndSave("Zed");
    Keys({key::kEnter});
    Type("Abc");
    Keys({key::kCtrlEnter});
    c.last_keys(*this);
    const ProgramRun run = Run();  // the script ends: the program is stopped there
    EXPECT_EQ(StationNamesIn(FilePath()), c.in_file);
    EXPECT_EQ(run.exit_notes,
              Strings{"the stations edited in this run were written to " + FilePath()});
    EXPECT_EQ(EntryNamesIn(harness->directory()), Strings{"STATIONS.STM"});
  }
}

// Exit after "Error Storing Stream": the Stations go to the station file
// when it takes them now, else to a recovery file beside it, else to one in
// the user's state directory; never over another recovery file.
TEST_F(UnsavedStationsTest, ExitAfterAFailedSaveWritesTheStationsWhereItCan) {
  struct Case {
    const char* what;
    bool read_only;              // the station file cannot be saved over
    bool recovery_beside_fails;  // nor can a file be made beside it
    bool earlier_recovery;       // a recovery file of an earlier run is there
  };
  const Case cases[] = {
      {"the station file takes them at the end", false, false, false},
      {"a read-only station file: a recovery file beside it", true, false, false},
      {"beside an earlier recovery file", true, false, true},
      {"nothing can be made beside it: the state directory", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const Bytes old = FileOfNames({"Old"});
    kestrel_test::WriteBytes(FilePath(), old);
    const std::string beside = harness->PathOf("STATIONS-RECOVERED.STM");
    const Bytes earlier = FileOfNames({"Earlier"});
    if (c.earlier_recovery) kestrel_test::WriteBytes(beside, earlier);
    if (c.read_only) {
      ASSERT_EQ(chmod(FilePath().c_str(), 0444), 0);
    }
    files->fail_commit = !c.read_only;
    std::string message;
    std::unique_ptr<kestrel_test::HostFileFaults> host_faults;
    AddAndSave("Zed");
    Keys({key::kEsc});
    Check([&] {
      message = RowText(platform::Video(), 22);
      files->Reset();
      if (c.recovery_beside_fails) {
        host_faults = std::make_unique<kestrel_test::HostFileFaults>();
        host_faults->Fail(kestrel_test::HostStep::kCreateTemporary, 1, EACCES);
      }
    });
    Exit();
    const ProgramRun run = Run();
    host_faults.reset();

    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(message.substr(0, 20), "Error Storing Stream");
    std::string kept;
    if (!c.read_only) {
      kept = FilePath();
    } else if (c.recovery_beside_fails) {
      kept = harness->state_directory() + "/kestrel/STATIONS-RECOVERED.STM";
    } else if (c.earlier_recovery) {
      kept = harness->PathOf("STATIONS-RECOVERED-1.STM");
    } else {
      kept = beside;
    }
    EXPECT_EQ(StationNamesIn(kept), (Strings{"Old", "Zed"}));
    if (c.read_only) {
      EXPECT_EQ(kestrel_test::ReadBytes(FilePath()), old);
    }
    if (c.earlier_recovery) {
      EXPECT_EQ(kestrel_test::ReadBytes(beside), earlier);
    }
    ASSERT_FALSE(run.exit_notes.empty());
    EXPECT_EQ(run.exit_notes.back(), c.read_only
                                         ? "the stations edited in this run are in " + kept
                                         : "the stations edited in this run were written to " +
                                               kept);
    if (c.read_only) {
      EXPECT_EQ(run.exit_notes.front(), FilePath() + ": could not be saved: is read-only")
          << "once, though the save failed twice";
    }
  }
}

// Load Data after a failed save would discard the Stations saved: they are
// kept first, and the new file is read as usual.
TEST_F(UnsavedStationsTest, LoadDataAfterAFailedSaveKeepsTheStationsFirst) {
  kestrel_test::WriteBytes(FilePath(), FileOfNames({"Old"}));
  ASSERT_EQ(chmod(FilePath().c_str(), 0444), 0);
  kestrel_test::WriteBytes(harness->PathOf("OTHER.STM"), FileOfNames({"Other"}));
  AddAndSave("Zed");
  Keys({key::kEsc, AltKey('l'), KeyOfChar('l')});
  Type("o");
  Keys({key::kEnter});
  std::string header;
  Keys({KeyOfChar('e')});
  Check([&] { header = RowText(platform::Video(), 5, 31, 49); });
  Keys({key::kEsc});
  Exit();
  const ProgramRun run = Run();

  EXPECT_NE(header.find("1 Station"), std::string::npos) << header;
  EXPECT_EQ(StationNamesIn(harness->PathOf("STATIONS-RECOVERED.STM")), (Strings{"Old", "Zed"}));
  EXPECT_EQ(StationNamesIn(harness->PathOf("OTHER.STM")), Strings{"Other"});
  EXPECT_EQ(run.exit_notes.back(), "the stations edited in this run are in " +
                                       harness->PathOf("STATIONS-RECOVERED.STM"));
}

// With nothing saved, or everything saved, nothing is written at the end.
TEST_F(UnsavedStationsTest, NothingUnsavedNothingWritten) {
  struct Case {
    const char* what;
    std::function<void(UnsavedStationsTest&)> keys;
  };
  const Case cases[] = {
      {"the list open, nothing saved",
       [](UnsavedStationsTest& t) { t.Keys({KeyOfChar('e')}); }},
      {"a Station's name cleared and left with Esc",
       [](UnsavedStationsTest& t) {
         t.Keys({KeyOfChar('e'), key::kDown, key::kEnter, platform::CtrlKey('y'), key::kTab,
                 key::kEsc, key::kEsc});
         t.Exit();
       }},
      {"saved and written, then Exit",
       [](UnsavedStationsTest& t) {
         t.AddAndSave("Zed");
         t.Keys({key::kEsc});
         t.Exit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const Bytes old = FileOfNames({"Old"});
    kestrel_test::WriteBytes(FilePath(), old);
    c.keys(*this);
    const ProgramRun run = Run();
    EXPECT_EQ(files->commits, std::string(c.what).starts_with("saved") ? 1 : 0);
    EXPECT_TRUE(run.exit_notes.empty());
    EXPECT_EQ(EntryNamesIn(harness->directory()), Strings{"STATIONS.STM"});
  }
}

// A Station added in the editor and left with Esc stays in the list, and
// the file has not got it: it is written however the program ends, by Exit
// after the list was left or by a request to stop (a hang-up, a
// termination) at the main menu or in the list.
TEST_F(UnsavedStationsTest, AStationLeftWithEscIsWrittenHoweverTheProgramEnds) {
  struct Case {
    const char* what;
    bool list_left;  // Esc left the list before the end
    std::function<void(UnsavedStationsTest&)> end;
    int exit_code;
  };
  auto stop = [](int code) {
    return [code](UnsavedStationsTest& t) { t.Check([code] { platform::Halt(code); }); };
  };
  const Case cases[] = {
      {"Exit", true, [](UnsavedStationsTest& t) { t.Exit(); }, 0},
      {"a hang-up at the main menu", true, stop(128 + SIGHUP), 128 + SIGHUP},
      {"a termination at the main menu", true, stop(128 + SIGTERM), 128 + SIGTERM},
      {"a hang-up in the list", false, stop(128 + SIGHUP), 128 + SIGHUP},
      {"the script's end in the list", false, [](UnsavedStationsTest&) {},
       platform::kScriptEnded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    kestrel_test::WriteBytes(FilePath(), FileOfNames({"Old"}));
    Keys({KeyOfChar('e'), key::kEnter});
    Type("Zed");
    Keys({key::kTab, key::kEsc});
    if (c.list_left) Keys({key::kEsc});
    c.end(*this);
    const ProgramRun run = Run();
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(StationNamesIn(FilePath()), (Strings{"Old", "Zed"}));
    EXPECT_EQ(run.exit_notes,
              Strings{"the stations edited in this run were written to " + FilePath()});
    EXPECT_EQ(EntryNamesIn(harness->directory()), Strings{"STATIONS.STM"});
  }
}

// A frequency changed in the editor and left with Esc is in the Station, so
// Exit writes it; so is a Station typed into the editor that is open when
// the program is stopped.
TEST_F(UnsavedStationsTest, ChangesLeftWithEscAndTheStationInTheEditorAreWritten) {
  struct Case {
    const char* what;
    std::function<void(UnsavedStationsTest&)> keys;
    Strings names;
    double old_khz;  // Old's frequency at 00 UTC in the file
  };
  const Case cases[] = {
      {"Old's frequency changed, Esc, Exit",
       [](UnsavedStationsTest& t) {
         t.Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab, key::kTab});
         t.Type("7000");
         t.Keys({key::kTab, key::kEsc, key::kEsc});
         t.Exit();
       },
       {"Old"},
       7000},
      {"a new Station named in the editor when the program is stopped",
       [](UnsavedStationsTest& t) {
         t.Keys({KeyOfChar('e'), key::kEnter});
         t.Type("Mid");
         t.Keys({key::kTab});
       },
       {"Mid", "Old"},
       9580},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    kestrel_test::WriteBytes(FilePath(), FileOfNames({"Old"}));
    c.keys(*this);
    const ProgramRun run = Run();
    EXPECT_EQ(StationNamesIn(FilePath()), c.names);
    StationListType list;
    StationFileProblem problem;
    ASSERT_TRUE(ReadStations(FilePath(), list, problem)) << problem.what;
    EXPECT_EQ(list.FindByName("Old")->Grid.At(0, 1).ToDouble(), c.old_khz);
    list.DisposeAll();
    EXPECT_EQ(run.exit_notes,
              Strings{"the stations edited in this run were written to " + FilePath()});
  }
}

// Neither the station file nor a recovery file beside it can take the
// Stations, and there is no state directory: they go to the directory for
// temporary files, as a new file only the user can read; when even that
// fails, the lines for after the end say so and Exit ends with code 1 (a
// request to stop keeps its own code).
TEST_F(UnsavedStationsTest, WithNowhereElseTheStationsGoToTheTemporaryDirectory) {
  struct Case {
    const char* what;
    bool temporary_fails;
    bool exit;  // Exit, else a hang-up at the main menu
    int exit_code;
  };
  const Case cases[] = {
      {"Exit: in the temporary directory", false, true, 0},
      {"a hang-up: in the temporary directory", false, false, 128 + SIGHUP},
      {"Exit: nowhere", true, true, kStationsLostExitCode},
      {"a hang-up: nowhere", true, false, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const kestrel_test::TemporaryDirectory temporary("kestrel-tmp");
    const kestrel_test::ScopedEnvironment tmpdir("TMPDIR", temporary.path().c_str());
    const Bytes old = FileOfNames({"Old"});
    kestrel_test::WriteBytes(FilePath(), old);
    AddAndSave("Zed");
    Check([&] {
      files->fail_create_replacement = true;
      files->no_state_directory = true;
      files->fail_create_private = c.temporary_fails;
    });
    Keys({key::kEsc});
    if (c.exit) {
      Exit();
    } else {
      Check([] { platform::Halt(128 + SIGHUP); });
    }
    const ProgramRun run = Run();

    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(kestrel_test::ReadBytes(FilePath()), old);
    EXPECT_EQ(EntryNamesIn(harness->directory()), Strings{"STATIONS.STM"});
    const std::string kept = temporary.PathOf("STATIONS-RECOVERED.STM");
    ASSERT_FALSE(run.exit_notes.empty());
    if (c.temporary_fails) {
      EXPECT_TRUE(EntryNamesIn(temporary.path()).empty());
      EXPECT_EQ(run.exit_notes.back(),
                "the stations edited in this run could not be written anywhere");
    } else {
      EXPECT_EQ(StationNamesIn(kept), (Strings{"Old", "Zed"}));
      struct stat st;
      ASSERT_EQ(stat(kept.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      EXPECT_EQ(run.exit_notes.back(), "the stations edited in this run are in " + kept);
    }
  }
}

TEST(RecoveryNameTest, TheExtensionStaysLast) {
  const struct {
    const char* name;
    const char* recovery;
  } cases[] = {
      {"STATIONS.STM", "STATIONS-RECOVERED.STM"},
      {"summer.stm", "summer-RECOVERED.STM"},
      {"LIST", "LIST-RECOVERED.STM"},
      {"A.B.STM", "A.B-RECOVERED.STM"},
      {".STM", ".STM-RECOVERED.STM"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecoveryName(c.name), c.recovery) << c.name;
}

}  // namespace
}  // namespace stations
