// Programs controlling the receiver through this one, served by the whole
// program headless: what their requests send on the line, what the status
// bar shows, what they are answered, when they are served (only while the
// program waits for a key), how their tunings coalesce, and the S-meter of
// a radio at the far end of the line.
#include "receiver/remote_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "tests/support/echoing_receiver.h"
#include "tests/support/program_harness.h"

namespace {

namespace key = platform::key;
using kestrel_test::EchoingReceiver;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::AltKey;
using platform::KeyOfChar;
using platform::RemoteClients;

// Whether the text stands anywhere on the screen now.
bool ScreenShows(const std::string& text, const platform::VideoMemory& screen = platform::Video()) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (RowText(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

class RemoteControlTest : public ::testing::Test {
 protected:
  RemoteControlTest() { harness.Line().responder = EchoingReceiver(); }

  platform::VirtualRemoteClients& clients() { return harness.pc.remote_clients; }
  // The client's bytes arrive while the program waits for a key.
  void Send(RemoteClients::ClientId client, const std::string& bytes) {
    harness.pc.Check([this, client, bytes] { clients().Send(client, bytes); });
    harness.pc.Wait(10);
  }
  ProgramRun Run() { return harness.Run({"2", "0"}); }
  std::string StatusBar(const ProgramRun& run) { return RowText(run.screen, 24, 2, 68); }
  // Memory accepted with `channel`: memory-store mode is on, nothing is sent.
  void StartMemoryStore(const char* channel) {
    harness.pc.Key(KeyOfChar('m'));
    harness.pc.Type(channel);
    harness.pc.Key(key::kCtrlEnter);
  }

  ProgramHarness harness;
};

TEST_F(RemoteControlTest, SetFrequencyTunesTheReceiverAndTheStatusBarFollows) {
  const auto client = clients().Connect();
  Send(client, "F 9410000\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00941000");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\n");
  EXPECT_EQ(StatusBar(run), "|Freq   9410.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off");
  EXPECT_EQ(receiver::ReceiverSettings.frequency, 9410.0);
  EXPECT_FALSE(clients().HungUp(client));
}

TEST_F(RemoteControlTest, GetsAnswerWhatTheProgramBelievesTheReceiverIsOn) {
  const auto client = clients().Connect();
  Send(client, "f\nm\n");  // nothing tuned yet: no frequency
  Send(client, "F 9410000\n");
  Send(client, "f m v\n");
  Send(client, "M USB 2400\n");
  Send(client, "+m\n");
  const ProgramRun run = Run();
  EXPECT_EQ(clients().Replies(client),
            "0\nAM\n6000\n"
            "RPRT 0\n"
            "9410000\nAM\n6000\nVFOA\n"
            "RPRT 0\n"
            "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n");
  EXPECT_EQ(run.line_at_stop, "H0F00941000H0D2B1");
  EXPECT_EQ(StatusBar(run), "|Freq   9410.00|Chl 000|    |Mode USB |Band Inter|Gain Fast|Att Off");
}

TEST_F(RemoteControlTest, SetModeKeepsOrPicksTheBandwidth) {
  const auto client = clients().Connect();
  Send(client, "M CW 500\n");   // Narr
  Send(client, "M LSB -1\n");   // the bandwidth kept
  Send(client, "M AM 0\n");     // the normal one of every mode: Inter
  Send(client, "M AM 2400\n");  // nothing changes: nothing is sent
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0D1B2H0D3H0D4B1");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
}

// "L AGC", "L ATT" and "E" set the gain, the attenuator and the channel as
// Parameters and -Channel- do; "l" and "e" read them back.
TEST_F(RemoteControlTest, GainAttenuatorAndChannelTuneThroughTheProgramsOwnPath) {
  const auto client = clients().Connect();
  Send(client, "l AGC l ATT e\n");
  Send(client, "L AGC 3\n");
  Send(client, "L ATT 20\n");
  Send(client, "E 5\n");
  Send(client, "+l AGC l ATT e\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0G0H0A1H0C005");
  EXPECT_EQ(clients().Replies(client),
            "2\n0\n0\n"
            "RPRT 0\nRPRT 0\nRPRT 0\n"
            "get_level: AGC\n3\nRPRT 0\n20\n5\n");
  EXPECT_EQ(StatusBar(run), "|Freq  10000.00|Chl 005|    |Mode AM  |Band Wide |Gain Slow|Att On ");
  EXPECT_EQ(RowAttributes(run.screen, 24, 22, 24), "1F1F1F") << "the channel changed";
}

// The sets of one serving: the channel first, alone, then one tuning with
// every other setting.
TEST_F(RemoteControlTest, AChannelOfTheSameServingGoesFirstAndTheOtherSetsInOneTuning) {
  const auto client = clients().Connect();
  Send(client, "F 9410000\nL AGC 0\nE 5\nM USB 2400\nL ATT 20\nf e m\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0C005H0F00941000D2B1G2A1");
  EXPECT_EQ(clients().Replies(client),
            "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n9410000\n5\nUSB\n2400\n");
  EXPECT_EQ(StatusBar(run), "|Freq   9410.00|Chl 005|    |Mode USB |Band Inter|Gain Off |Att On ");
}

// In memory-store mode the channel belongs to the stores: -Channel- does
// nothing, and a client's channel is refused.
TEST_F(RemoteControlTest, AChannelIsRefusedInMemoryStoreMode) {
  const auto client = clients().Connect();
  StartMemoryStore("12");
  Send(client, "E 5\n+E 6\ne\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(clients().Replies(client), "RPRT -9\nset_mem: 6\nRPRT -9\n12\n");
  EXPECT_EQ(receiver::NextMemoryChannel, 12);
}

TEST_F(RemoteControlTest, TuningsOfOneServingCoalesceAndAGetAfterThemSeesTheLatest) {
  const auto client = clients().Connect();
  std::string burst;
  for (int i = 0; i < 10; ++i) burst += "F " + std::to_string(9410000 + 10 * i) + "\n";
  Send(client, burst + "f\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00941009");
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "RPRT 0\n";
  EXPECT_EQ(clients().Replies(client), expected + "9410090\n");
}

// A tracker sends F ten times a second; those that come while the receiver
// is being told wait, and only the latest of them is tuned next.
TEST_F(RemoteControlTest, TuningsThatArriveDuringATuningWaitAndCoalesce) {
  const auto client = clients().Connect();
  EchoingReceiver receiver;
  int bursts = 0;
  harness.Line().responder = [&](const std::string& burst) {
    if (++bursts == 1) {
      for (int i = 1; i <= 5; ++i) {
        clients().Send(client, "F " + std::to_string(9410000 + 1000 * i) + "\n");
      }
    }
    return receiver(burst);
  };
  Send(client, "F 9410000\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00941000H0F00941500");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
}

TEST_F(RemoteControlTest, MemoryStoreModeStoresAClientsTuning) {
  const auto client = clients().Connect();
  StartMemoryStore("12");
  Send(client, "F 9410000\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "C012H0F00941000D4B0G1A0E1");
  EXPECT_EQ(receiver::NextMemoryChannel, 13);
  EXPECT_EQ(RowText(run.screen, 24, 26, 29), "Memo");
}

// A request that comes while a screen works (here: the Freq screen's own
// tuning waiting for the receiver's reply) is served once the program waits
// for a key again.
TEST_F(RemoteControlTest, RequestsAreServedOnlyWhileTheProgramWaitsForAKey) {
  const auto client = clients().Connect();
  EchoingReceiver receiver;
  std::string replies_while_tuning = "unread";
  harness.Line().responder = [&](const std::string& burst) {
    if (burst == "H0F00712000") {
      clients().Send(client, "F 9410000\nf\n");
      replies_while_tuning = clients().Replies(client);
    }
    return receiver(burst);
  };
  harness.pc.Key(KeyOfChar('f'));
  harness.pc.Type("7120");
  harness.pc.Key(key::kCtrlEnter);
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00712000H0F00941000");
  EXPECT_EQ(replies_while_tuning, "");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\n9410000\n");
  // The second tuning went out after the first one's 500 ms wait for the reply.
  const auto& times = harness.Line().sent_times;
  ASSERT_GE(times.size(), 22u);
  EXPECT_GE(times[11] - times[0], 500 * platform::kMillisecond);
}

// A client served while Freq or -Channel- waits for keys keeps its tuning
// when the user leaves the screen with Esc: the screen had changed nothing,
// so a later set sends only itself.
TEST_F(RemoteControlTest, AClientsTuningDuringAScreenLeftWithEscStays) {
  const struct {
    const char* what;
    char menu_key;
    const char* set;
    const char* get;
    const char* replies;
    const char* line;
  } cases[] = {
      {"Freq", 'f', "F 9410000\n", "f\n", "RPRT 0\n9410000\nRPRT 0\n", "H0F00941000H0G0"},
      {"-Channel-", 'c', "E 5\n", "e\n", "RPRT 0\n5\nRPRT 0\n", "H0C005H0G0"},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    local.Line().responder = EchoingReceiver();
    auto& remote = local.pc.remote_clients;
    const auto client = remote.Connect();
    local.pc.Key(KeyOfChar(c.menu_key));
    local.pc.Check([&] { remote.Send(client, c.set); });
    local.pc.Wait(10);
    // A step before the Esc keeps the screen waiting for a key, so the
    // client is served while it is open.
    local.pc.Check([&] {
      EXPECT_EQ(remote.Replies(client), "RPRT 0\n") << c.what << ": served in the screen";
    });
    local.pc.Key(key::kEsc);
    local.pc.Check([&] { remote.Send(client, std::string(c.get) + "L AGC 3\n"); });
    local.pc.Wait(10);
    const ProgramRun run = local.Run({"2", "0"});
    EXPECT_EQ(remote.Replies(client), c.replies) << c.what;
    EXPECT_EQ(run.line_at_stop, c.line) << c.what;
  }
}

// The About window waits for a key without reading it; the clients are
// served meanwhile, their tunings included, and the key still closes it.
TEST_F(RemoteControlTest, ClientsAreServedWhileTheAboutWindowIsShown) {
  const auto client = clients().Connect();
  std::string line_while_about = "unread";
  std::string replies_while_about = "unread";
  bool about_shown = false;
  harness.pc.Keys({AltKey('l'), KeyOfChar('a')});
  Send(client, "F 9410000\n");
  Send(client, "f\n");
  harness.pc.Wait(2000);
  harness.pc.Check([&] {
    line_while_about = harness.Line().sent;
    replies_while_about = clients().Replies(client);
    about_shown = ScreenShows("About This Program");
  });
  harness.pc.Key(key::kEsc);
  const ProgramRun run = Run();
  EXPECT_TRUE(about_shown);
  EXPECT_EQ(line_while_about, "H0F00941000");
  EXPECT_EQ(replies_while_about, "RPRT 0\n9410000\n");
  EXPECT_EQ(StatusBar(run), "|Freq   9410.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off");
  EXPECT_EQ(RowText(run.screen, 8, 30, 47), std::string(18, '\xB1')) << "the window was closed";
}

TEST_F(RemoteControlTest, ATuningThatChangesNothingSendsNothing) {
  const auto client = clients().Connect();
  Send(client, "F 9410000\n");
  Send(client, "F 9410000\n");
  Send(client, "E 0\nL AGC 2\nL ATT 0\nM AM 6000\n");
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00941000");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
}

TEST_F(RemoteControlTest, BadInputIsAnsweredAndTheClientStays) {
  const struct {
    const char* what;
    std::string bytes;
    const char* replies;
  } cases[] = {
      {"a line of 1025 bytes", std::string(1025, 'f') + "\nf\n", "RPRT -1\n0\n"},
      {"a line of 1024 bytes", std::string(1, 'f').append(1023, ' ') + "\n", "0\n"},
      {"a NUL", std::string("f\0\n", 3) + "f\n", "RPRT -1\n0\n"},
      {"binary garbage", "\xFF\xFE\x80\x01\x02\nf\n", "RPRT -1\n0\n"},
      {"an unknown command", "\\set_func NB 1\nf\n", "RPRT -11\n0\n"},
      {"a level the receiver lacks", "\\set_level AF 0.5\nf\n", "RPRT -11\n0\n"},
      {"a transmission", "T 1\nt\n", "RPRT -11\n0\n"},
      {"CR LF line ends", "f\r\nv\r\n", "0\nVFOA\n"},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    const auto client = local.pc.remote_clients.Connect();
    local.pc.Check([&] { local.pc.remote_clients.Send(client, c.bytes); });
    local.pc.Wait(10);
    local.Run({"2", "0"});
    EXPECT_EQ(local.pc.remote_clients.Replies(client), c.replies) << c.what;
    EXPECT_FALSE(local.pc.remote_clients.HungUp(client)) << c.what;
  }
}

TEST_F(RemoteControlTest, QuitAndAnEndedClientAreHungUpAfterTheirAnswers) {
  const auto quitting = clients().Connect();
  const auto ending = clients().Connect();
  harness.pc.Check([&] {
    clients().Send(quitting, "F 9410000\nq\nf\n");
    clients().Send(ending, "f\n");
    clients().End(ending);
  });
  harness.pc.Wait(10);
  Run();
  EXPECT_EQ(clients().Replies(quitting), "RPRT 0\nRPRT 0\n");
  EXPECT_TRUE(clients().HungUp(quitting));
  // Asked before the other client's tuning went out: what the program held.
  EXPECT_EQ(clients().Replies(ending), "0\n");
  EXPECT_TRUE(clients().HungUp(ending));
}

TEST_F(RemoteControlTest, SeveralClientsAreAnsweredEachInItsOwnOrder) {
  const auto tracker = clients().Connect();
  const auto logger = clients().Connect();
  harness.pc.Check([&] {
    clients().Send(logger, "f\n");
    clients().Send(tracker, "F 9410000\n");
    clients().Send(logger, "f\n");
    clients().Send(tracker, "F 9420000\nf\n");
  });
  harness.pc.Wait(10);
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00942000");
  // The logger is answered at once from what the program holds; the
  // tracker's read waits for its own tuning.
  EXPECT_EQ(clients().Replies(logger), "0\n0\n");
  EXPECT_EQ(clients().Replies(tracker), "RPRT 0\nRPRT 0\n9420000\n");
}

// A logger polling beside a tracker: whether its "f" came before or after
// the tracker's "F" in the same serving, its answer goes out before the
// tuning, and says what the program held then.
TEST_F(RemoteControlTest, ALoggersAnswerIsSentBeforeAnotherClientsTuning) {
  const struct {
    const char* what;
    bool logger_first;
  } cases[] = {{"the logger first", true}, {"the tracker first", false}};
  for (const auto& c : cases) {
    ProgramHarness local;
    EchoingReceiver receiver;
    auto& remote = local.pc.remote_clients;
    const auto tracker = remote.Connect();
    const auto logger = remote.Connect();
    std::string logger_at_tuning = "unread";
    local.Line().responder = [&](const std::string& burst) {
      if (burst == "H0F00941000") logger_at_tuning = remote.Replies(logger);
      return receiver(burst);
    };
    local.pc.Check([&] {
      if (c.logger_first) remote.Send(logger, "f\n");
      remote.Send(tracker, "F 9410000\n");
      if (!c.logger_first) remote.Send(logger, "f\n");
    });
    local.pc.Wait(10);
    const ProgramRun run = local.Run({"2", "0"});
    EXPECT_EQ(run.line_at_stop, "H0F00941000") << c.what;
    EXPECT_EQ(logger_at_tuning, "0\n") << c.what;
    EXPECT_EQ(remote.Replies(tracker), "RPRT 0\n") << c.what;
  }
}

// While a tuning waits for the receiver's reply (the user's own here, and a
// client's), the clients' reads are answered at once from what the program
// holds; sets are answered at once too, kept, and carried out together once
// the program waits for a key again; the setting client's own read waits
// for its tuning.
TEST_F(RemoteControlTest, ReadsAreAnsweredAndSetsKeptDuringATuningsWait) {
  const auto tracker = clients().Connect();
  const auto logger = clients().Connect();
  EchoingReceiver receiver;
  platform::Ticks asked_at = 0;
  int bursts = 0;
  harness.Line().responder = [&](const std::string& burst) {
    ++bursts;
    if (bursts == 1) {  // the user's tuning to 7120.00 kHz
      asked_at = harness.pc.clock.Monotonic();
      clients().Send(logger, "f\n");
      clients().Send(tracker, "F 9410000\nF 9410010\nF 9410020\nf\n");
    } else if (bursts == 2) {  // the tracker's tuning
      clients().Send(logger, "\\dump_state\nm\n");
    }
    return receiver(burst);
  };
  harness.pc.Key(KeyOfChar('f'));
  harness.pc.Type("7120");
  harness.pc.Key(key::kCtrlEnter);
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "H0F00712000H0F00941002");
  const std::string logger_replies = clients().Replies(logger);
  EXPECT_EQ(logger_replies.substr(0, 8), "7120000\n");
  EXPECT_NE(logger_replies.find("done\nAM\n6000\n"), std::string::npos) << logger_replies;
  EXPECT_EQ(clients().Replies(tracker), "RPRT 0\nRPRT 0\nRPRT 0\n9410020\n");
  // Each answer of the waits went out within a few character times of its
  // request; the tracker's read only after its tuning's wait.
  const auto& logger_times = clients().ReplyTimes(logger);
  ASSERT_EQ(logger_times.size(), 2u);
  EXPECT_LT(logger_times[0] - asked_at, 50 * platform::kMillisecond);
  const auto& tracker_times = clients().ReplyTimes(tracker);
  ASSERT_EQ(tracker_times.size(), 2u);
  EXPECT_LT(tracker_times[0] - asked_at, 50 * platform::kMillisecond);
  const auto& sent = harness.Line().sent_times;
  ASSERT_GE(sent.size(), 22u);
  EXPECT_LT(logger_times[1], sent[21] + 50 * platform::kMillisecond) << "during the second wait";
  EXPECT_GT(tracker_times[1], sent[21] + 300 * platform::kMillisecond) << "after its own tuning";
}

// In memory-store mode a tuning first switches to the store's channel and
// waits for the receiver to get there; a client is answered meanwhile.
TEST_F(RemoteControlTest, ReadsAreAnsweredWhileTheReceiverSwitchesToTheStoresChannel) {
  const auto logger = clients().Connect();
  EchoingReceiver receiver;
  platform::Ticks asked_at = 0;
  harness.Line().responder = [&](const std::string& burst) {
    if (burst == "C012") {
      asked_at = harness.pc.clock.Monotonic();
      clients().Send(logger, "f\n");
    }
    return receiver(burst);
  };
  StartMemoryStore("12");
  harness.pc.Key(KeyOfChar('f'));
  harness.pc.Type("7120");
  harness.pc.Key(key::kCtrlEnter);
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "C012H0F00712000D4B0G1A0E1");
  EXPECT_EQ(clients().Replies(logger), "7120000\n");
  ASSERT_EQ(clients().ReplyTimes(logger).size(), 1u);
  EXPECT_LT(clients().ReplyTimes(logger)[0] - asked_at, 50 * platform::kMillisecond);
}

// A receiver that takes no more bytes holds the line: the next command
// waits for room in the transmit ring, and a client is answered meanwhile.
TEST_F(RemoteControlTest, ReadsAreAnsweredWhileACommandWaitsForRoomOnTheLine) {
  const auto logger = clients().Connect();
  platform::Ticks asked_at = 0;
  harness.pc.Check([&] { harness.Line().refusing = true; });
  // Channel steps of six bytes each: the third does not fit in the UART
  // and the ring.
  harness.pc.Type("uu");
  harness.pc.Check([&] {
    asked_at = harness.pc.clock.Monotonic();
    clients().Send(logger, "e\n");
  });
  harness.pc.Type("u");
  Run();
  EXPECT_EQ(clients().Replies(logger), "3\n");
  ASSERT_EQ(clients().ReplyTimes(logger).size(), 1u);
  EXPECT_LT(clients().ReplyTimes(logger)[0] - asked_at, 50 * platform::kMillisecond);
}

// A client that tunes again and again (a satellite tracker's Doppler steps)
// never keeps a key waiting behind more than the tuning under way: the key
// typed during one tuning opens its screen before the next tuning goes out.
TEST_F(RemoteControlTest, AKeyTypedWhileAClientKeepsTuningIsReadBeforeTheNextTuning) {
  const auto tracker = clients().Connect();
  EchoingReceiver receiver;
  std::vector<bool> freq_shown_at_burst;
  harness.Line().responder = [&](const std::string& burst) {
    freq_shown_at_burst.push_back(ScreenShows("Enter 0 - 456000.00 KHz"));
    const std::size_t bursts = freq_shown_at_burst.size();
    // Each tuning brings two more steps; the key comes during the third.
    if (bursts < 8) {
      for (int step = 0; step < 2; ++step) {
        clients().Send(tracker, "F " + std::to_string(9410000 + 100 * (2 * bursts + step)) + "\n");
      }
    }
    if (bursts == 3) harness.pc.script.push_front(KeyOfChar('f'));
    return receiver(burst);
  };
  Send(tracker, "F 9410000\n");
  const ProgramRun run = Run();
  ASSERT_GE(freq_shown_at_burst.size(), 5u);
  EXPECT_FALSE(freq_shown_at_burst[2]) << "the key came during the third tuning";
  EXPECT_TRUE(freq_shown_at_burst[3]) << "the key was read before the fourth";
  EXPECT_TRUE(ScreenShows("Enter 0 - 456000.00 KHz", run.screen));
}

// Eight clients that hold every place without asking anything lock nobody
// out: a line begun and not ended within ten seconds goes with its
// connection, and a new client takes the place of the one idle longest.
TEST_F(RemoteControlTest, ClientsThatHoldThePlacesGiveWay) {
  std::vector<RemoteClients::ClientId> eight;
  for (std::size_t i = 0; i < RemoteClients::kMostClients; ++i)
    eight.push_back(clients().Connect());
  RemoteClients::ClientId ninth = 0, tenth = 0;
  std::size_t connected_at_9s = 0, connected_at_10s = 0;
  bool slow_gone_at_9s = true;
  harness.pc.Check([&] { clients().Send(eight[0], "f"); });
  // One byte a second, and never the line's end.
  for (int second = 1; second <= 9; ++second) {
    harness.pc.Wait(1000);
    harness.pc.Check([&] { clients().Send(eight[0], " "); });
  }
  harness.pc.Check([&] {
    slow_gone_at_9s = clients().HungUp(eight[0]);
    connected_at_9s = clients().Connected();
  });
  harness.pc.Wait(1000);
  harness.pc.Check([&] {
    connected_at_10s = clients().Connected();
    for (std::size_t i = 1; i + 1 < eight.size(); ++i) clients().Send(eight[i], "v\n");
    ninth = clients().Connect();  // the free place
    tenth = clients().Connect();  // the place of the last of the eight, which never asked
    clients().Send(ninth, "f\n");
    clients().Send(tenth, "f\n");
  });
  harness.pc.Wait(10);
  Run();
  EXPECT_FALSE(slow_gone_at_9s);
  EXPECT_EQ(connected_at_9s, 8u);
  EXPECT_EQ(connected_at_10s, 7u);
  EXPECT_TRUE(clients().HungUp(eight[0]));
  EXPECT_EQ(clients().Replies(eight[0]), "");
  EXPECT_TRUE(clients().HungUp(eight.back()));
  for (std::size_t i = 1; i + 1 < eight.size(); ++i) {
    EXPECT_FALSE(clients().HungUp(eight[i])) << i;
    EXPECT_EQ(clients().Replies(eight[i]), "VFOA\n") << i;
  }
  EXPECT_EQ(clients().Replies(ninth), "0\n");
  EXPECT_EQ(clients().Replies(tenth), "0\n");
  EXPECT_EQ(clients().Connected(), 8u);
}

// A radio at the far end with an S-meter: "l STRENGTH" is its latest
// reading, asked of the line only for the reading, and the levels listed
// and described have it; one not read yet is refused for now.
TEST_F(RemoteControlTest, TheSMeterIsTheRadiosWhereTheFarEndHasOne) {
  kestrel_test::ScriptedLine& line = harness.Line();
  line.has_signal_meter = true;
  line.signal_level = {false, 0};
  const auto client = clients().Connect();
  Send(client, "l STRENGTH\n");
  harness.pc.Check([&line] { line.signal_level = {true, -12}; });
  Send(client, "l STRENGTH\n+l STRENGTH\n");
  harness.pc.Check([&line] { line.signal_level = {true, 20}; });
  Send(client, "l ?\nl STRENGTH\n");
  Send(client, "\\dump_state\n\\dump_caps\n");
  // A read after the client's own tuning is answered once it is carried out.
  Send(client, "F 9410000\n");
  harness.pc.Check([&line] { line.signal_level = {true, 6}; });
  Send(client, "l STRENGTH\n");
  Run();
  const std::string replies = clients().Replies(client);
  const std::string first =
      "RPRT -9\n"
      "-12\nget_level: STRENGTH\n-12\nRPRT 0\n"
      "ATT AGC STRENGTH \n20\n"
      "1\n2\n0\n";
  EXPECT_EQ(replies.substr(0, first.size()), first);
  EXPECT_NE(replies.find("\n0x0\n0x0\n0x40020002\n0x20002\n"), std::string::npos);
  EXPECT_NE(replies.find("\nGet level: ATT(0..0/0) AGC(0..0/0) STRENGTH(0..0/0) \n"),
            std::string::npos);
  EXPECT_EQ(replies.substr(replies.size() - 9), "RPRT 0\n6\n");
  EXPECT_EQ(line.signal_level_asks, 5) << "only the readings ask the line";
}

// The receivers of a line (a test's, the simulated one) have no S-meter:
// "l STRENGTH" is not available, and the description lists no STRENGTH.
TEST_F(RemoteControlTest, AReceiverOnTheLineHasNoSMeter) {
  for (const bool simulated : {false, true}) {
    SCOPED_TRACE(simulated ? "the simulated receiver" : "a test's receiver");
    kestrel_test::ProgramHarness run_harness;
    if (simulated) {
      run_harness.UseSimulatedReceiver();
    } else {
      run_harness.Line().responder = EchoingReceiver();
    }
    auto& remote = run_harness.pc.remote_clients;
    const auto client = remote.Connect();
    run_harness.pc.Check(
        [&remote, client] { remote.Send(client, "l STRENGTH\n+l STRENGTH\nl ?\n\\dump_state\n"); });
    run_harness.pc.Wait(10);
    run_harness.Run({"2", "0"});
    const std::string replies = remote.Replies(client);
    const std::string first = "RPRT -11\nget_level: STRENGTH\nRPRT -11\nATT AGC \n1\n2\n0\n";
    EXPECT_EQ(replies.substr(0, first.size()), first);
    EXPECT_NE(replies.find("\n0x0\n0x0\n0x20002\n0x20002\n"), std::string::npos);
  }
}

}  // namespace
