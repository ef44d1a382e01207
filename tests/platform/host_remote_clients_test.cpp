// The remote clients' port on real loopback sockets, waited on by the host's
// event loop: request lines in and replies out, the limits (clients, line
// length, a client that floods, stops reading or sends nothing), bad input
// answered by the rigctl protocol, and Hamlib's own client, rigctl, talking
// to it.
#include "platform/host/host_remote_clients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "receiver/rigctl_protocol.h"
#include "tests/platform/descriptor_reads.h"

extern char** environ;

namespace platform {
namespace {

using Request = RemoteClients::Request;

// The port's clock: the host's, moved on by the tests past the limits that
// are timed, so that no test waits for them.
Ticks clock_ahead = 0;
Ticks TestNow() {
  return HostMonotonic() + clock_ahead;
}

// `first` followed by blanks, `length` bytes in all.
std::string FilledLine(char first, std::size_t length) {
  std::string line(length, ' ');
  line[0] = first;
  return line;
}

// A client program on the loopback.
class TestClient {
 public:
  explicit TestClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~TestClient() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  void Send(const std::string& bytes) const {
    ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }
  void EndSending() const { shutdown(fd_, SHUT_WR); }
  // Reads until `count` bytes came, the connection ended or nothing came for `wait_ms`.
  std::string Read(std::size_t count, int wait_ms = 5000) {
    return kestrel_test::ReadWhatComes(fd_, count, wait_ms, &ended_);
  }
  // Whether the port closed the connection (after what it sent is read).
  bool Closed() {
    Read(1 << 20, 5000);
    return ended_;
  }
  // The same, without waiting.
  bool EndedNow() {
    Read(1 << 20, 0);
    return ended_;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool ended_ = false;
};

class HostRemoteClientsTest : public ::testing::Test {
 protected:
  HostRemoteClientsTest() : clients(TestNow), events(-1, nullptr) {
    clock_ahead = 0;
    std::string reason;
    listening = clients.ListenAt("127.0.0.1", "0", reason);
    EXPECT_TRUE(listening) << reason;
    events.AddSource(&clients);
  }

  // The event loop's waits until `done` or a generous limit.
  template <typename Done>
  bool PumpUntil(Done done) {
    for (int i = 0; i < 3000 && !done(); ++i) events.Pump(10 * kMillisecond);
    return done();
  }
  std::vector<Request> TakeAll() {
    std::vector<Request> taken;
    Request request;
    while (clients.TakeRequest(request)) taken.push_back(request);
    return taken;
  }
  // Takes and answers requests as the program does, for a receiver on
  // 7120.00 kHz in USB, until `done`.
  template <typename Done>
  bool ServeUntil(Done done) {
    receiver::Settings believed{};
    believed.frequency = 7120.0;
    believed.mode = 2;
    believed.bandwidth = 1;
    return PumpUntil([&] {
      Request request;
      while (clients.TakeRequest(request)) {
        if (request.kind == Request::Kind::kEnded) {
          clients.Hangup(request.client);
          continue;
        }
        std::vector<receiver::rigctl::Command> commands;
        if (request.kind == Request::Kind::kTooLong) {
          commands.push_back({});
          commands.back().op = receiver::rigctl::Op::kBadLine;
        } else {
          commands = receiver::rigctl::ParseRequestLine(request.line);
        }
        for (const auto& command : commands) {
          lines_answered.push_back(request.line);
          clients.Reply(request.client, receiver::rigctl::Answer(command, believed));
          if (command.op == receiver::rigctl::Op::kQuit) clients.Hangup(request.client);
        }
      }
      return done();
    });
  }

  // Sends `bytes` from the client (and ends its side, when asked) and serves
  // until `count` bytes of answer came back.
  std::string AskAndServe(TestClient& client, const std::string& bytes, std::size_t count,
                          bool end_sending = false) {
    client.Send(bytes);
    if (end_sending) client.EndSending();
    std::string got;
    ServeUntil([&] {
      got += client.Read(count - got.size(), 0);
      return got.size() >= count;
    });
    return got;
  }

  HostRemoteClients clients;
  HostEvents events;
  bool listening = false;
  std::vector<std::string> lines_answered;
};

TEST(HostRemoteClientsSetting, AddressAndPortSplit) {
  const struct {
    const char* setting;
    bool ok;
    const char* host;
    const char* port;
  } cases[] = {
      {"4532", true, "127.0.0.1", "4532"},
      {"127.0.0.1:4532", true, "127.0.0.1", "4532"},
      {"0.0.0.0:4532", true, "0.0.0.0", "4532"},
      {"192.168.1.20:7356", true, "192.168.1.20", "7356"},
      {"localhost:4532", true, "localhost", "4532"},
      {"[::1]:4532", true, "::1", "4532"},
      {"[::]:4532", true, "::", "4532"},
      {"1", true, "127.0.0.1", "1"},
      {"65535", true, "127.0.0.1", "65535"},
      {"0", false, "", ""},
      {"65536", false, "", ""},
      {"4532x", false, "", ""},
      {"-1", false, "", ""},
      {"", false, "", ""},
      {":4532", false, "", ""},
      {"127.0.0.1:", false, "", ""},
      {"[::1]4532", false, "", ""},
      {"[::1", false, "", ""},
      {"shack", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string host, port, reason;
    EXPECT_EQ(HostRemoteClients::ParseSetting(c.setting, host, port, reason), c.ok) << c.setting;
    if (!c.ok) {
      EXPECT_FALSE(reason.empty()) << c.setting;
      continue;
    }
    EXPECT_EQ(host, c.host) << c.setting;
    EXPECT_EQ(port, c.port) << c.setting;
  }
}

TEST(HostRemoteClientsSetting, APortInUseIsRefusedWithTheReason) {
  HostRemoteClients first;
  std::string reason;
  ASSERT_TRUE(first.ListenAt("127.0.0.1", "0", reason)) << reason;
  HostRemoteClients second;
  EXPECT_FALSE(second.Listen(std::to_string(first.port()), reason));
  EXPECT_EQ(reason, "Address already in use");
  EXPECT_FALSE(second.Listen("nosuchhost.invalid:4532", reason));
  EXPECT_NE(reason.find("nosuchhost.invalid"), std::string::npos) << reason;
}

TEST_F(HostRemoteClientsTest, LinesComeInOrderAndRepliesGoBack) {
  ASSERT_TRUE(listening);
  TestClient client(clients.port());
  ASSERT_TRUE(client.connected());
  client.Send("f\nm");
  client.Send("\r\n\\get_freq\n");
  ASSERT_TRUE(PumpUntil([&] { return clients.RequestWaiting(); }));
  std::vector<Request> taken;
  ASSERT_TRUE(PumpUntil([&] {
    for (const Request& r : TakeAll()) taken.push_back(r);
    return taken.size() >= 3;
  }));
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].line, "f");
  EXPECT_EQ(taken[1].line, "m");
  EXPECT_EQ(taken[2].line, "\\get_freq");
  clients.Reply(taken[0].client, "7120000\n");
  clients.Reply(taken[0].client, "USB\n2400\n");
  EXPECT_EQ(client.Read(17), "7120000\nUSB\n2400\n");
  clients.Hangup(taken[0].client);
  EXPECT_TRUE(client.Closed());
  EXPECT_EQ(clients.clients(), 0u);
}

// Bad input of every kind is answered "RPRT -1" (a command not served:
// "RPRT -11") and the client stays connected and is answered afterwards.
TEST_F(HostRemoteClientsTest, BadInputIsAnsweredAndTheConnectionStays) {
  ASSERT_TRUE(listening);
  // Every byte value but the line end, in a scrambled order.
  std::string binary;
  for (int i = 0; i < 300; ++i) {
    const int byte = (i * 97 + 13) % 256;
    binary += static_cast<char>(byte == '\n' ? 0x80 : byte);
  }
  const struct {
    const char* what;
    std::string bytes;
    std::string answer;
  } cases[] = {
      {"a line of 1025 bytes", std::string(1025, 'f') + "\nf\n", "RPRT -1\n7120000\n"},
      {"10 KiB without a line end", std::string(10240, 'x') + "\nf\n", "RPRT -1\n7120000\n"},
      {"a line of 1024 bytes and CR LF", FilledLine('f', 1024) + "\r\nf\n", "7120000\n7120000\n"},
      {"a NUL", std::string("f\0m\n", 4) + "f\n", "RPRT -1\n7120000\n"},
      {"binary garbage", binary + "\nf\n", "RPRT -1\n7120000\n"},
      {"escape sequences", "\x1b[A\x1b[2J\nf\n", "RPRT -1\n7120000\n"},
      {"UTF-8", "f \xC3\xA9\nf\n", "RPRT -1\n7120000\n"},
      {"an unknown command", "\\set_level AF 0.5\nf\n", "RPRT -11\n7120000\n"},
      {"a bad frequency", "F 7,1\nf\n", "RPRT -1\n7120000\n"},
  };
  for (const auto& c : cases) {
    TestClient client(clients.port());
    ASSERT_TRUE(client.connected()) << c.what;
    EXPECT_EQ(AskAndServe(client, c.bytes, c.answer.size()), c.answer) << c.what;
    EXPECT_EQ(clients.clients(), 1u) << c.what;
  }
}

TEST_F(HostRemoteClientsTest, TheNinthClientTakesThePlaceOfTheClientIdleLongest) {
  ASSERT_TRUE(listening);
  std::vector<std::unique_ptr<TestClient>> eight;
  for (std::size_t i = 0; i < RemoteClients::kMostClients; ++i) {
    eight.push_back(std::make_unique<TestClient>(clients.port()));
    ASSERT_TRUE(eight.back()->connected());
    ASSERT_TRUE(PumpUntil([&] { return clients.clients() == i + 1; }));
  }
  // All but the second ask something: the second is idle longest, though
  // the first came before it.
  for (std::size_t i = 0; i < eight.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(AskAndServe(*eight[i], "v\n", 5), "VFOA\n");
    }
  }
  TestClient ninth(clients.port());
  ASSERT_TRUE(ninth.connected());
  EXPECT_EQ(AskAndServe(ninth, "v\n", 5), "VFOA\n");
  EXPECT_TRUE(eight[1]->Closed());
  EXPECT_EQ(clients.clients(), RemoteClients::kMostClients);
  for (std::size_t i = 0; i < eight.size(); ++i) {
    if (i != 1) {
      EXPECT_EQ(AskAndServe(*eight[i], "f\n", 8), "7120000\n") << "client " << i;
    }
  }
}

// Eight clients that begin lines and never end them (one byte a second,
// or nothing more) hold their places for kPartialLineTime, then go; a
// client that ends its lines stays, however slowly it sends them.
TEST_F(HostRemoteClientsTest, ALineNotEndedInTimeIsDroppedWithItsConnection) {
  ASSERT_TRUE(listening);
  TestClient slow(clients.port());
  TestClient silent(clients.port());
  TestClient polite(clients.port());
  ASSERT_TRUE(PumpUntil([&] { return clients.clients() == 3; }));
  silent.Send("f");
  slow.Send("f");
  polite.Send("f");
  ASSERT_TRUE(PumpUntil([&] { return clients.NextDeadline() != kNever; }));
  // The wait ends when the first begun line runs out of time.
  const Ticks left = clients.NextDeadline() - TestNow();
  EXPECT_GT(left, RemoteClients::kPartialLineTime - 5 * kSecond);
  EXPECT_LE(left, RemoteClients::kPartialLineTime);
  for (int second = 1; second < 10; ++second) {
    clock_ahead += kSecond;
    slow.Send(" ");
    polite.Send(second == 5 ? "\nf" : " ");
    events.Pump(0);
    EXPECT_EQ(clients.clients(), 3u) << second << " s";
  }
  clock_ahead += kSecond;
  ASSERT_TRUE(PumpUntil([&] { return clients.clients() == 1; })) << clients.clients();
  EXPECT_TRUE(slow.Closed());
  EXPECT_TRUE(silent.Closed());
  EXPECT_EQ(AskAndServe(polite, "\n", 16), "7120000\n7120000\n");
}

TEST_F(HostRemoteClientsTest, AClientThatStopsReadingIsDisconnectedAndTheOthersGoOn) {
  ASSERT_TRUE(listening);
  TestClient stalled(clients.port());
  TestClient reader(clients.port());
  ASSERT_TRUE(stalled.connected());
  ASSERT_TRUE(reader.connected());
  // The stalled client asks for the capabilities, 2 KB each, and reads nothing.
  std::string requests;
  for (int i = 0; i < 200; ++i) requests += "\\dump_caps\n";
  std::size_t sent = 0;
  ASSERT_TRUE(ServeUntil([&] {
    if (sent < 20 && clients.clients() == 2) {
      stalled.Send(requests);
      ++sent;
    }
    return clients.clients() == 1;
  })) << "never disconnected";
  EXPECT_EQ(AskAndServe(reader, "f\n", 8), "7120000\n");
  EXPECT_TRUE(stalled.Closed());
}

// A client that floods the port while the program takes nothing fills its
// queue to the limit and is then no longer read or waited on.
TEST_F(HostRemoteClientsTest, AFloodingClientWaitsForTheProgram) {
  ASSERT_TRUE(listening);
  TestClient flood(clients.port());
  ASSERT_TRUE(flood.connected());
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "f\n";
  flood.Send(lines);
  ASSERT_TRUE(PumpUntil([&] {
    std::vector<pollfd> waits;
    clients.AddWaits(waits);
    // The listening socket alone is waited on, the flood's queue being full.
    return clients.clients() == 1 && clients.RequestWaiting() && waits.size() == 1;
  }));
  std::size_t waiting = 0;
  Request request;
  while (clients.TakeRequest(request)) ++waiting;
  // The lines read while the queue had room; each taken one lets another in.
  EXPECT_GE(waiting, RemoteClients::kQueuedLinesLimit);
  EXPECT_LE(waiting, 4096 / 2 + RemoteClients::kQueuedLinesLimit);
}

// Clients that connect and send nothing wake nobody: a wait with eight of
// them ends only at its timeout, and nothing arrives.
TEST_F(HostRemoteClientsTest, IdleClientsCostNoWakeUps) {
  ASSERT_TRUE(listening);
  std::vector<std::unique_ptr<TestClient>> idle;
  for (std::size_t i = 0; i < RemoteClients::kMostClients; ++i) {
    idle.push_back(std::make_unique<TestClient>(clients.port()));
  }
  ASSERT_TRUE(PumpUntil([&] { return clients.clients() == RemoteClients::kMostClients; }));
  const unsigned long arrivals = clients.Arrivals();
  const unsigned long waits = events.waits();
  for (int i = 0; i < 5; ++i) events.Pump(20 * kMillisecond);
  EXPECT_EQ(events.waits() - waits, 5u);
  EXPECT_EQ(clients.Arrivals(), arrivals);
  EXPECT_FALSE(clients.RequestWaiting());
}

TEST_F(HostRemoteClientsTest, AClientThatEndsItsSideIsAnsweredThenClosed) {
  ASSERT_TRUE(listening);
  TestClient client(clients.port());
  ASSERT_TRUE(client.connected());
  EXPECT_EQ(AskAndServe(client, "f\nq\n", 15, true), "7120000\nRPRT 0\n");
  EXPECT_TRUE(client.Closed());
  TestClient ending(clients.port());
  EXPECT_EQ(AskAndServe(ending, "m\n", 9, true), "USB\n2400\n");
  EXPECT_TRUE(ending.Closed());
  EXPECT_EQ(clients.clients(), 0u);
}

// The idle call ends when a request comes, long before the minute changes.
TEST_F(HostRemoteClientsTest, ARequestEndsTheIdleCall) {
  ASSERT_TRUE(listening);
  HostClock clock(events, nullptr);
  // Far enough from the next minute that the idle call ending there cannot
  // be mistaken for it ending on the request.
  if (HostClock::UntilNextMinute() < 5 * kSecond) {
    std::this_thread::sleep_for(std::chrono::microseconds(HostClock::UntilNextMinute()));
  }
  const int minute = clock.LocalNow().minute;
  TestClient client(clients.port());
  ASSERT_TRUE(PumpUntil([&] { return clients.clients() == 1; })) << clients.clients();
  client.Send("f\n");
  clock.Idle();
  EXPECT_TRUE(clients.RequestWaiting());
  EXPECT_EQ(clock.LocalNow().minute, minute);
}

// ---- Hamlib's own client ----

// Runs `rigctl -m 2 -r 127.0.0.1:PORT` with the given commands while the
// test serves the port; the client's output, or nothing when it failed.
class RigctlRun {
 public:
  RigctlRun(int port, const std::vector<std::string>& commands) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> words = {"rigctl", "-m", "2", "-r",
                                      "127.0.0.1:" + std::to_string(port)};
    words.insert(words.end(), commands.begin(), commands.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "rigctl", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output_fd_ = out[0];
    fcntl(output_fd_, F_SETFL, O_NONBLOCK);
  }
  ~RigctlRun() {
    if (pid_ > 0 && !finished_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_fd_ >= 0) close(output_fd_);
  }
  bool Started() const { return pid_ > 0; }
  // Whether it has ended; its output is read meanwhile.
  bool Finished() {
    char chunk[256];
    ssize_t n;
    while ((n = read(output_fd_, chunk, sizeof chunk)) > 0) output_.append(chunk, n);
    if (!finished_ && waitpid(pid_, &status_, WNOHANG) == pid_) finished_ = true;
    return finished_;
  }
  int exit_code() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int output_fd_ = -1;
  int status_ = 0;
  bool finished_ = false;
  std::string output_;
};

bool RigctlInstalled() {
  return system("command -v rigctl >/dev/null 2>&1") == 0;
}

TEST_F(HostRemoteClientsTest, HamlibsRigctlOpensAndReadsTheAnswers) {
  if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  ASSERT_TRUE(listening);
  RigctlRun get(clients.port(), {"f", "m", "v", "t", "s"});
  ASSERT_TRUE(get.Started());
  ASSERT_TRUE(ServeUntil([&] { return get.Finished(); }));
  // Opening at all means Hamlib's parser read the \dump_state.
  EXPECT_EQ(get.exit_code(), 0) << get.output();
  EXPECT_EQ(get.output(), "7120000\nUSB\n2400\nVFOA\n0\n0\nVFOA\n");
  EXPECT_EQ(lines_answered.front(), "\\chk_vfo");

  lines_answered.clear();
  RigctlRun set(clients.port(), {"F", "9410000", "M", "AM", "6000"});
  ASSERT_TRUE(set.Started());
  ASSERT_TRUE(ServeUntil([&] { return set.Finished(); }));
  EXPECT_EQ(set.exit_code(), 0) << set.output();
  bool tuned = false, mode_set = false;
  for (const std::string& line : lines_answered) {
    for (const auto& command : receiver::rigctl::ParseRequestLine(line)) {
      if (command.op == receiver::rigctl::Op::kSetFreq) {
        tuned = command.frequency_khz == 9410.0;
      }
      if (command.op == receiver::rigctl::Op::kSetMode) {
        mode_set = command.mode == 4 && command.bandwidth == 0;
      }
    }
  }
  EXPECT_TRUE(tuned);
  EXPECT_TRUE(mode_set);
}

}  // namespace
}  // namespace platform
