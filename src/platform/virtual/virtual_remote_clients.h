// The test platform's remote clients: a test connects clients, has them send
// bytes and end their side, and reads what the program replied to each, when,
// and whether it hung up. The bytes are framed into request lines as the
// host's port frames them, with the same limits: the number of clients (the
// one idle longest gives way to a new one), a line's length, and the time a
// begun line may take, on the virtual clock.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote_clients.h"

namespace platform {

class VirtualRemoteClients : public RemoteClients {
 public:
  // `now` reads the virtual clock; without one, time stands still.
  explicit VirtualRemoteClients(std::function<Ticks()> now = {}) : now_(std::move(now)) {}

  // A new client; when kMostClients are connected, the one idle longest is
  // dropped to make room.
  ClientId Connect();
  // The client's bytes arrive.
  void Send(ClientId client, std::string_view bytes);
  // The client ends its side.
  void End(ClientId client);

  // What the program replied to the client so far.
  const std::string& Replies(ClientId client) { return clients_[client].replies; }
  // What the program replied since the last call, which forgets it: a
  // client that polls for days keeps no more than one poll's replies.
  std::string TakeReplies(ClientId client);
  // When each reply to the client was sent, on the virtual clock.
  const std::vector<Ticks>& ReplyTimes(ClientId client) { return clients_[client].reply_times; }
  // Whether the program hung up or the port dropped the client.
  bool HungUp(ClientId client);
  std::size_t Connected();

  bool RequestWaiting() const override { return !requests_.empty(); }
  bool TakeRequest(Request& request) override;
  void Reply(ClientId client, std::string_view text) override;
  void Hangup(ClientId client) override;

 private:
  struct Client {
    RequestLineFramer framer;
    std::string replies;
    std::vector<Ticks> reply_times;
    Ticks last_heard = 0;       // when its last bytes came (or it connected)
    Ticks line_begun = kNever;  // when the line not yet ended began
    bool ended = false;
    bool hung_up = false;
  };
  Ticks Now() const { return now_ ? now_() : 0; }
  // Drops the clients whose begun line has taken too long.
  void DropLateLines();
  void Drop(ClientId client);

  std::function<Ticks()> now_;
  std::map<ClientId, Client> clients_;
  std::deque<Request> requests_;
  ClientId last_id_ = 0;
};

}  // namespace platform
