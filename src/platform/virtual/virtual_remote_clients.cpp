#include "platform/virtual/virtual_remote_clients.h"

#include <algorithm>

namespace platform {

void VirtualRemoteClients::DropLateLines() {
  const Ticks now = Now();
  for (auto& [id, client] : clients_) {
    if (!client.hung_up && client.line_begun != kNever &&
        now - client.line_begun >= kPartialLineTime) {
      Drop(id);
    }
  }
}

void VirtualRemoteClients::Drop(ClientId client) {
  clients_[client].hung_up = true;
  std::erase_if(requests_, [client](const Request& request) { return request.client == client; });
}

std::size_t VirtualRemoteClients::Connected() {
  DropLateLines();
  std::size_t connected = 0;
  for (const auto& [id, client] : clients_) connected += client.hung_up ? 0 : 1;
  return connected;
}

bool VirtualRemoteClients::HungUp(ClientId client) {
  DropLateLines();
  return clients_[client].hung_up;
}

RemoteClients::ClientId VirtualRemoteClients::Connect() {
  if (Connected() >= kMostClients) {
    // The client idle longest gives way; of two, the one that came first.
    ClientId idlest = 0;
    for (const auto& [id, client] : clients_) {
      if (!client.hung_up && (idlest == 0 || client.last_heard < clients_[idlest].last_heard)) {
        idlest = id;
      }
    }
    Drop(idlest);
  }
  clients_[++last_id_].last_heard = Now();
  return last_id_;
}

void VirtualRemoteClients::Send(ClientId client, std::string_view bytes) {
  DropLateLines();
  Client& c = clients_[client];
  if (c.ended || c.hung_up) return;
  c.last_heard = Now();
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
    if (!c.framer.InLine()) {
      c.line_begun = kNever;
    } else if (c.line_begun == kNever) {
      c.line_begun = c.last_heard;
    }
  }
}

void VirtualRemoteClients::End(ClientId client) {
  Client& c = clients_[client];
  if (c.ended || c.hung_up) return;
  c.ended = true;
  c.line_begun = kNever;  // what it began will never end: it is not waited for
  requests_.push_back({client, Request::Kind::kEnded, {}});
}

bool VirtualRemoteClients::TakeRequest(Request& request) {
  DropLateLines();
  if (requests_.empty()) return false;
  request = std::move(requests_.front());
  requests_.pop_front();
  return true;
}

void VirtualRemoteClients::Reply(ClientId client, std::string_view text) {
  const auto found = clients_.find(client);
  if (found == clients_.end() || found->second.hung_up) return;
  found->second.replies += text;
  found->second.reply_times.push_back(Now());
}

std::string VirtualRemoteClients::TakeReplies(ClientId client) {
  std::string& replies = clients_[client].replies;
  std::string taken = replies;
  replies.clear();
  clients_[client].reply_times.clear();
  return taken;
}

void VirtualRemoteClients::Hangup(ClientId client) {
  const auto found = clients_.find(client);
  if (found != clients_.end()) found->second.hung_up = true;
}

}  // namespace platform
