#include "platform/host/host_remote_clients.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/line_bytes.h"
#include "platform/host/tcp_device.h"

namespace platform {

HostRemoteClients::~HostRemoteClients() {
  for (Client& client : clients_) ::close(client.fd);
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

bool HostRemoteClients::ParseSetting(const std::string& setting, std::string& host,
                                     std::string& port, std::string& reason) {
  if (setting.find(':') == std::string::npos) {
    host = kDefaultAddress;
    port = setting;
  } else if (!TcpSerialDevice::SplitAddress(setting, host, port)) {
    reason = "not [ADDRESS:]PORT";
    return false;
  }
  // Checked before the conversions below: with one to five digits, std::stol can neither throw nor
  // overflow. 70000 passes here and fails the range test.
  const bool digits =
      !port.empty() && port.size() <= 5 &&
      std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stol(port) < 1 || std::stol(port) > 65535) {
    reason = "the port is not a number from 1 to 65535";
    return false;
  }
  return true;
}

bool HostRemoteClients::Listen(const std::string& setting, std::string& reason) {
  std::string host;
  std::string port;
  return ParseSetting(setting, host, port, reason) && ListenAt(host, port, reason);
}

bool HostRemoteClients::ListenAt(const std::string& host, const std::string& port,
                                 std::string& reason) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int lookup = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    reason = host + ": " + gai_strerror(lookup);
    return false;
  }
  // Reported only if the lookup yields no address to try; otherwise the last failed attempt
  // replaces it.
  int error = EADDRNOTAVAIL;
  // The first address that can be bound and listened on wins, whether IPv4 or IPv6, and ends the
  // loop.
  for (const addrinfo* a = found; a != nullptr && listen_fd_ < 0; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = errno;
      continue;
    }
    // A restarted program takes its port again at once.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 ||
        ::listen(fd, static_cast<int>(kMostClients)) != 0) {
      error = errno;
      ::close(fd);
      continue;
    }
    listen_fd_ = fd;
  }
  freeaddrinfo(found);
  if (listen_fd_ < 0) {
    reason = std::strerror(error);
    return false;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  // Reads back the port really bound. For port 0, which ParseSetting refuses but this method does
  // not, the system picks one.
  if (getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
    port_ =
        ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port
                                          : reinterpret_cast<const sockaddr_in*>(&bound)->sin_port);
  }
  return true;
}

HostRemoteClients::Client* HostRemoteClients::Find(ClientId id) {
  for (Client& client : clients_) {
    if (client.id == id) return &client;
  }
  return nullptr;
}

void HostRemoteClients::Accept() {
  while (true) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left (or no descriptor to take one with: the next wait tries again)
    }
    if (clients_.size() >= kMostClients) DropLateLines();
    if (clients_.size() >= kMostClients) DropIdlest();
    // Each reply is a few bytes that the client waits for.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    Client client;
    client.fd = fd;
    client.id = ++last_id_;
    client.last_heard = now_();
    clients_.push_back(std::move(client));
  }
}

void HostRemoteClients::Frame(Client& client) {
  while (!client.input.empty() && client.queued_lines < kQueuedLinesLimit) {
    const std::uint8_t byte = client.input.front();
    client.input.pop_front();
    const RequestLineFramer::Result result = client.framer.Feed(byte);
    if (result == RequestLineFramer::Result::kMore) continue;
    client.line_begun = kNever;  // the next line is timed from its own bytes
    Request request;
    request.client = client.id;
    if (result == RequestLineFramer::Result::kLine) {
      request.line = client.framer.line();
    } else {
      request.kind = Request::Kind::kTooLong;
    }
    requests_.push_back(std::move(request));
    ++client.queued_lines;
    ++arrivals_;
  }
  // A line is timed from when its first bytes were framed; bytes read and
  // not yet framed wait for the program, not for the client.
  if (!client.framer.InLine()) {
    client.line_begun = kNever;
  } else if (client.line_begun == kNever) {
    client.line_begun = now_();
  }
  // The end follows the client's last line.
  if (client.input_ended && client.input.empty() && !client.end_queued) {
    client.end_queued = true;
    requests_.push_back({client.id, Request::Kind::kEnded, {}});
    ++arrivals_;
  }
}

void HostRemoteClients::ReadFrom(Client& client) {
  const std::size_t before = client.input.size();
  const LineIo result = ReadQueued(client.fd, LineKind::kSocket, client.input, kInputLimit);
  if (client.input.size() != before) client.last_heard = now_();
  if (result == LineIo::kEnd || result == LineIo::kFailed) client.input_ended = true;
  Frame(client);
}

// False only when the connection failed. Bytes that could not be sent yet stay in output, for
// which AddWaits asks for POLLOUT.
bool HostRemoteClients::Flush(Client& client) {
  return WriteQueued(client.fd, LineKind::kSocket, client.output) != LineIo::kFailed;
}

// Erases the client, so pointers from Find must not be used afterwards; callers return or move on
// at once.
void HostRemoteClients::Drop(ClientId id) {
  const auto found = std::find_if(clients_.begin(), clients_.end(),
                                  [id](const Client& client) { return client.id == id; });
  if (found == clients_.end()) return;
  ::close(found->fd);
  clients_.erase(found);
  // What it still had waiting can no longer be answered.
  std::erase_if(requests_, [id](const Request& request) { return request.client == id; });
}

void HostRemoteClients::DropLateLines() {
  const Ticks now = now_();
  std::vector<ClientId> late;
  for (const Client& client : clients_) {
    if (client.line_begun != kNever && client.input.empty() && !client.input_ended &&
        now - client.line_begun >= kPartialLineTime) {
      late.push_back(client.id);
    }
  }
  for (const ClientId id : late) Drop(id);
}

void HostRemoteClients::DropIdlest() {
  // Of two clients idle as long, the one that came first.
  const auto idlest = std::min_element(
      clients_.begin(), clients_.end(),
      [](const Client& a, const Client& b) { return a.last_heard < b.last_heard; });
  if (idlest != clients_.end()) Drop(idlest->id);
}

Ticks HostRemoteClients::NextDeadline() const {
  Ticks deadline = kNever;
  for (const Client& client : clients_) {
    if (client.line_begun != kNever && client.input.empty() && !client.input_ended) {
      deadline = std::min(deadline, client.line_begun + kPartialLineTime);
    }
  }
  return deadline;
}

bool HostRemoteClients::TakeRequest(Request& request) {
  if (requests_.empty()) return false;
  request = std::move(requests_.front());
  requests_.pop_front();
  if (Client* client = Find(request.client)) {
    // The guard is for kEnded, which was never counted: it comes after the client's lines, when
    // the count is already zero.
    if (client->queued_lines > 0) --client->queued_lines;
    Frame(*client);  // lines read while its queue was full
  }
  return true;
}

void HostRemoteClients::Reply(ClientId id, std::string_view text) {
  Client* client = Find(id);
  if (client == nullptr) return;
  // Tested before appending, so output never exceeds kOutputLimit and no reply is queued in part.
  // A single text longer than the limit drops the client even if nothing else is waiting.
  if (client->output.size() + text.size() > kOutputLimit) {
    Drop(id);  // it has stopped reading
    return;
  }
  client->output.insert(client->output.end(), text.begin(), text.end());
  if (!Flush(*client)) Drop(id);
}

void HostRemoteClients::Hangup(ClientId id) {
  Client* client = Find(id);
  if (client == nullptr) return;
  // What still waits goes out now or not at all: a client that reads
  // nothing more must not keep its place.
  Flush(*client);
  Drop(id);
}

// Appends the listening socket first, then the clients with something to wait for, noting their
// ids in polled_ in the same order. With clients 3, 4 and 5 and nothing to wait for on 4, the
// entries are listener, 3, 5 and polled_ is 3, 5.
void HostRemoteClients::AddWaits(std::vector<pollfd>& waits) {
  listen_polled_ = listen_fd_ >= 0;
  if (listen_polled_) waits.push_back({listen_fd_, POLLIN, 0});
  polled_.clear();
  for (const Client& client : clients_) {
    short events = 0;
    // With either queue full, POLLIN is left out; it returns once TakeRequest has let Frame use up
    // enough of the backlog.
    if (!client.input_ended && client.queued_lines < kQueuedLinesLimit &&
        client.input.size() < kInputLimit) {
      events |= POLLIN;
    }
    if (!client.output.empty()) events |= POLLOUT;
    // A client waited on for nothing is left out, so that its hang-up,
    // which poll() reports whatever is asked, cannot wake the program
    // again and again while it waits for the program.
    if (events == 0) continue;
    waits.push_back({client.fd, events, 0});
    polled_.push_back(client.id);
  }
}

void HostRemoteClients::AfterWait(const pollfd* waits, std::size_t count) {
  std::size_t next = 0;
  if (listen_polled_ && next < count) {
    if (waits[next].revents & POLLIN) Accept();
    ++next;
  }
  for (const ClientId id : polled_) {
    if (next >= count) break;
    const short revents = waits[next++].revents;
    Client* client = Find(id);
    if (client == nullptr || revents == 0) continue;
    if ((revents & POLLOUT) && !Flush(*client)) {
      Drop(id);
      continue;
    }
    if (ReadDue(revents)) ReadFrom(*client);
    if (revents & POLLNVAL) Drop(id);
  }
  DropLateLines();
}

}  // namespace platform
