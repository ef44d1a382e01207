// Programs controlling the receiver through this one, served by the whole
// program headless: what their requests send on the line, what the status
// bar shows, what they are answered, when they are served (only while the
// program waits for a key) and how their tunings coalesce.
#include "receiver/remote_control.h"

#include <gtest/gtest.h>

#include <string>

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

// The About window waits for a key without reading it: nobody is served
// until a screen reads keys again.
TEST_F(RemoteControlTest, NothingIsServedWhileTheAboutWindowIsShown) {
  const auto client = clients().Connect();
  std::string line_while_about = "unread";
  harness.pc.Keys({AltKey('l'), KeyOfChar('a')});
  Send(client, "F 9410000\n");
  harness.pc.Wait(2000);
  harness.pc.Check([&] { line_while_about = harness.Line().sent; });
  harness.pc.Key(key::kEsc);
  const ProgramRun run = Run();
  EXPECT_EQ(line_while_about, "");
  EXPECT_EQ(run.line_at_stop, "H0F00941000");
  EXPECT_EQ(clients().Replies(client), "RPRT 0\n");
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
  EXPECT_EQ(clients().Replies(ending), "9410000\n");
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
  EXPECT_EQ(clients().Replies(logger), "0\n9420000\n");
  EXPECT_EQ(clients().Replies(tracker), "RPRT 0\nRPRT 0\n9420000\n");
}

}  // namespace
