// The test platform's remote clients: a test connects clients, has them send
// bytes and end their side, and reads what the program replied to each and
// whether it hung up. The bytes are framed into request lines as the host's
// port frames them, with the same limit of clients and of a line's length.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/remote_clients.h"

namespace platform {

class VirtualRemoteClients : public RemoteClients {
 public:
  // A new client; 0 when kMostClients are connected (the client is refused).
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
  bool HungUp(ClientId client) { return clients_[client].hung_up; }
  std::size_t Connected() const;

  bool RequestWaiting() const override { return !requests_.empty(); }
  bool TakeRequest(Request& request) override;
  void Reply(ClientId client, std::string_view text) override;
  void Hangup(ClientId client) override;

 private:
  struct Client {
    RequestLineFramer framer;
    std::string replies;
    bool ended = false;
    bool hung_up = false;
  };
  std::map<ClientId, Client> clients_;
  std::deque<Request> requests_;
  ClientId last_id_ = 0;
};

}  // namespace platform
