// The remote clients' port on the host: a TCP socket listening on the
// address of KESTREL_RIGCTLD, and the connections of the clients it
// accepted, all non-blocking and waited on in the event loop's poll(), so a
// request that arrives ends the idle wait and nothing a client does (sending
// nothing, flooding, not reading) ever holds the program.
//
// Limits: kMostClients at once (one more takes the place of the client
// idle longest); a line begun and not ended within kPartialLineTime is
// dropped with its connection (the event loop's wait ends at that moment);
// a client's bytes are read only while fewer than kQueuedLinesLimit of its
// lines wait for the program; a client whose unread replies would pass
// kOutputLimit is disconnected. A client that connects and sends nothing is
// one descriptor in the wait, and wakes nobody.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "platform/remote_clients.h"

namespace platform {

class HostRemoteClients : public RemoteClients, public HostWaitSource {
 public:
  // The address listened on when KESTREL_RIGCTLD gives only a port: this
  // machine's own programs, nobody on the network.
  static constexpr const char* kDefaultAddress = "127.0.0.1";

  // `now` reads the monotonic clock the limits are timed by.
  explicit HostRemoteClients(Ticks (*now)() = HostMonotonic) : now_(now) {}
  HostRemoteClients(const HostRemoteClients&) = delete;
  HostRemoteClients& operator=(const HostRemoteClients&) = delete;
  ~HostRemoteClients() override;

  // Splits "[ADDRESS:]PORT" ("4532", "0.0.0.0:4532", "[::1]:4532"); false,
  // with the reason, when the port is not a number from 1 to 65535.
  static bool ParseSetting(const std::string& setting, std::string& host, std::string& port,
                           std::string& reason);
  // Listens on the setting's address; false with the reason ("Address
  // already in use") when it cannot.
  bool Listen(const std::string& setting, std::string& reason);
  // Listens on `host` and `port` ("0": a port the system chooses).
  bool ListenAt(const std::string& host, const std::string& port, std::string& reason);
  bool Listening() const { return listen_fd_ >= 0; }
  // The port listened on.
  int port() const { return port_; }

  // RemoteClients.
  bool RequestWaiting() const override { return !requests_.empty(); }
  bool TakeRequest(Request& request) override;
  void Reply(ClientId client, std::string_view text) override;
  void Hangup(ClientId client) override;

  // HostWaitSource.
  void AddWaits(std::vector<pollfd>& waits) override;
  void AfterWait(const pollfd* waits, std::size_t count) override;
  unsigned long Arrivals() const override { return arrivals_; }
  Ticks NextDeadline() const override;

  std::size_t clients() const { return clients_.size(); }

 private:
  // Bytes read from a client and not yet cut into lines.
  static constexpr std::size_t kInputLimit = 4096;
  // The socket's own send buffer is kept small too, so that a client that
  // stops reading reaches kOutputLimit soon instead of filling the kernel.
  static constexpr int kSendBuffer = 16 * 1024;

  struct Client {
    int fd = -1;
    ClientId id = 0;
    RequestLineFramer framer;
    std::deque<std::uint8_t> input;
    std::deque<std::uint8_t> output;
    std::size_t queued_lines = 0;
    Ticks last_heard = 0;       // when its last bytes came (or it connected)
    Ticks line_begun = kNever;  // when the line not yet ended began
    bool input_ended = false;   // the client ended its side
    bool end_queued = false;    // and the program has been told
  };

  Client* Find(ClientId id);
  void Accept();
  void ReadFrom(Client& client);
  void Frame(Client& client);
  bool Flush(Client& client);
  void Drop(ClientId id);
  // Drops the clients whose begun line has taken too long.
  void DropLateLines();
  // Makes room for one more client: the one idle longest goes.
  void DropIdlest();

  Ticks (*now_)();
  int listen_fd_ = -1;
  int port_ = 0;
  std::vector<Client> clients_;
  std::deque<Request> requests_;
  ClientId last_id_ = 0;
  unsigned long arrivals_ = 0;
  // The entries of the last wait: the listening socket first (when there is
  // one), then the clients in this order.
  std::vector<ClientId> polled_;
  bool listen_polled_ = false;
};

}  // namespace platform
