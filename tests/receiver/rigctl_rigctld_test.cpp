// The extended replies beside those of Hamlib's own rigctld, run by the test
// on its dummy rig (`rigctld -m 1`): each line is sent to both, and the
// replies must open alike, with the command's long name and the arguments as
// the client wrote them. Where neither rig's values come into it (the sets,
// the fixed gets, the quit), the whole replies must be the same.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "receiver/rigctl_protocol.h"
#include "tests/platform/far_end/rigctl_peers.h"

namespace {

namespace rigctl = receiver::rigctl;

// Whether `text` holds a whole reply: the last line holds the report
// ("RPRT 0", after the records when they share the line) or is chk_vfo's.
bool WholeReply(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  const std::size_t start = text.rfind('\n', text.size() - 2);
  const std::string last = text.substr(start == std::string::npos ? 0 : start + 1);
  return last.find("RPRT ") != std::string::npos || last == "ChkVFO: 0\n";
}

// A connection to rigctld, kept for line after line and ended by a quit,
// after which rigctld closes it. rigctld 4.5 closes a finished connection's
// descriptor more than once, which can end the next connection it accepted
// (even the one after the start-up's probe): a line whose connection ended
// unanswered is asked again on a new one.
class RigctldConnection {
 public:
  explicit RigctldConnection(int port) : port_(port) {}
  ~RigctldConnection() {
    if (fd_ >= 0) Ask("q");
  }
  RigctldConnection(const RigctldConnection&) = delete;
  RigctldConnection& operator=(const RigctldConnection&) = delete;

  // rigctld's reply to `line`; after a quit, all it sent until it closed.
  std::string Ask(const std::string& line) {
    const std::vector<rigctl::Command> commands = rigctl::ParseRequestLine(line);
    const bool quit = std::any_of(commands.begin(), commands.end(), [](const rigctl::Command& c) {
      return c.op == rigctl::Op::kQuit;
    });
    std::string reply;
    for (int attempt = 0; attempt < 5 && reply.empty(); ++attempt) {
      if (fd_ < 0 && !Open()) break;
      const std::string request = line + "\n";
      bool ended = send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
                   static_cast<ssize_t>(request.size());
      while (!ended && (quit || !WholeReply(reply))) {
        pollfd entry{fd_, POLLIN, 0};
        if (poll(&entry, 1, 30000) != 1) break;  // rigctld is stuck: the reply as it is
        char chunk[4096];
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        ended = got <= 0;
        if (!ended) reply.append(chunk, static_cast<std::size_t>(got));
      }
      if (ended) {
        close(fd_);
        fd_ = -1;
      }
    }
    return reply;
  }

 private:
  bool Open() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    close(fd_);
    fd_ = -1;
    return false;
  }

  int port_;
  int fd_ = -1;
};

// Kestrel's reply to `line`, on the receiver at 7120.00 kHz in USB.
std::string Ours(const std::string& line) {
  receiver::Settings believed{};
  believed.frequency = 7120.0;
  believed.mode = 2;
  believed.bandwidth = 1;
  std::string text;
  for (const rigctl::Command& command : rigctl::ParseRequestLine(line)) {
    text += rigctl::Answer(command, believed);
  }
  return text;
}

// The first record of an extended reply, its separator included.
std::string FirstRecord(const std::string& reply, char separator) {
  const std::size_t end = reply.find(separator);
  return end == std::string::npos ? reply : reply.substr(0, end + 1);
}

TEST(RigctlRigctldTest, ExtendedRepliesOpenAsRigctldsDo) {
  if (!kestrel_test::HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
  kestrel_test::Rigctld rigctld;
  ASSERT_TRUE(rigctld.running());
  const struct {
    const char* line;
    bool whole;  // the whole replies are the same, not only their first records
  } cases[] = {
      // The lists: "M ?" and "V ?" answer under the name of the set they are written as.
      {"+M ?", false},
      {"+\\set_mode ?", false},
      {";M ?", false},
      {"+V ?", false},
      {"+\\set_vfo ?", false},
      {";V ?", false},
      // The gets, by letter and by long name: each rig's own values.
      {"+f", false},
      {"+\\get_freq", false},
      {";f", false},
      {"+ f", false},
      {"+m", false},
      {"+\\get_mode", false},
      {"|m", false},
      {"+v", false},
      {"+\\get_vfo", false},
      {"+t", false},
      {"+\\get_ptt", false},
      {"+l AGC", false},
      {"+\\get_level ATT", false},
      {"+e", false},
      {"+\\get_mem", false},
      {"+\\dump_state", false},
      {"+1", false},
      {"+\\dump_caps", false},
      {"+T 0", false},
      {"+\\set_ptt 0", false},
      // The sets, the fixed gets and the quit: alike to the last byte.
      {"+F 7100000", true},
      {"+\\set_freq 7100000", true},
      {"+M USB 2400", true},
      {";M USB 2400", true},
      {"+\\set_mode AM 6000", true},
      {"+V VFOA", true},
      {"+\\set_vfo VFOA", true},
      {"+L AGC 3", true},
      {"+\\set_level ATT 20", true},
      {"+E 5", true},
      {"+\\set_mem 5", true},
      {"+s", true},
      {"+\\get_split_vfo", true},
      {"+\\get_powerstat", true},
      {"+\\get_lock_mode", true},
      {"+\\chk_vfo", true},
      {"+q", true},
      {"+Q", true},
  };
  RigctldConnection connection(rigctld.port());
  for (const auto& c : cases) {
    const std::string theirs = connection.Ask(c.line);
    const std::string ours = Ours(c.line);
    ASSERT_FALSE(theirs.empty()) << "rigctld gave no reply to " << c.line;
    if (c.whole) {
      EXPECT_EQ(ours, theirs) << "line: " << c.line;
    } else {
      const char mark = c.line[0] == '+' ? '\n' : c.line[0];
      EXPECT_EQ(FirstRecord(ours, mark), FirstRecord(theirs, mark)) << "line: " << c.line;
    }
  }
}

}  // namespace
