/*
 * Queues what clients send as requests for the program and collects its replies per client. Bytes
 * given to Send pass through the client's own framer into one shared queue, which TakeRequest
 * empties in order. A client's record outlives its hangup, so its replies can still be read.
 */
#include "platform/virtual/virtual_remote_clients.h"

namespace platform {

std::size_t VirtualRemoteClients::Connected() const {
  std::size_t connected = 0;
  for (const auto& [id, client] : clients_) connected += client.hung_up ? 0 : 1;
  return connected;
}

RemoteClients::ClientId VirtualRemoteClients::Connect() {
  if (Connected() >= kMostClients) return 0;
  // The increment comes first, so the first id is 1 and 0 stays free to mean refused.
  clients_[++last_id_];
  return last_id_;
}

void VirtualRemoteClients::Send(ClientId client, std::string_view bytes) {
  Client& c = clients_[client];
  if (c.ended || c.hung_up) return;
  for (const char byte : bytes) {
    switch (c.framer.Feed(static_cast<std::uint8_t>(byte))) {
      case RequestLineFramer::Result::kLine:
        requests_.push_back({client, Request::Kind::kLine, c.framer.line()});
        break;
      case RequestLineFramer::Result::kTooLong:
        requests_.push_back({client, Request::Kind::kTooLong, {}});
        break;
      case RequestLineFramer::Result::kMore:
        break;
    }
  }
}

void VirtualRemoteClients::End(ClientId client) {
  Client& c = clients_[client];
  if (c.ended || c.hung_up) return;
  c.ended = true;
  // Queued behind the client's earlier lines, so those are taken first.
  requests_.push_back({client, Request::Kind::kEnded, {}});
}

bool VirtualRemoteClients::TakeRequest(Request& request) {
  if (requests_.empty()) return false;
  request = std::move(requests_.front());
  requests_.pop_front();
  return true;
}

void VirtualRemoteClients::Reply(ClientId client, std::string_view text) {
  const auto found = clients_.find(client);
  // A client that has ended its side still gets replies; a hangup is what stops them.
  if (found == clients_.end() || found->second.hung_up) return;
  found->second.replies += text;
}

std::string VirtualRemoteClients::TakeReplies(ClientId client) {
  std::string& replies = clients_[client].replies;
  std::string taken = replies;
  replies.clear();
  return taken;
}

void VirtualRemoteClients::Hangup(ClientId client) {
  const auto found = clients_.find(client);
  if (found != clients_.end()) found->second.hung_up = true;
}

}  // namespace platform
