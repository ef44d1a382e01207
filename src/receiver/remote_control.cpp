#include "receiver/remote_control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "receiver/rigctl_protocol.h"
#include "receiver/send_settings.h"
#include "receiver/settings.h"

namespace receiver {

namespace {

using platform::RemoteClients;
using ClientId = RemoteClients::ClientId;

// Request lines taken in one serving; the rest wait for the next one, so a
// flood of requests never keeps a typed key waiting long.
constexpr int kMostLinesPerServing = 256;

struct Item {
  ClientId client = 0;
  rigctl::Command command;
  bool ended = false;  // the client has ended its side
};

bool IsSet(const rigctl::Command& command) {
  return (command.op == rigctl::Op::kSetFreq || command.op == rigctl::Op::kSetMode) &&
         command.status == rigctl::kOk;
}

std::vector<Item> TakeBatch(RemoteClients& clients) {
  std::vector<Item> items;
  RemoteClients::Request request;
  for (int lines = 0; lines < kMostLinesPerServing && clients.TakeRequest(request); ++lines) {
    Item item;
    item.client = request.client;
    switch (request.kind) {
      case RemoteClients::Request::Kind::kEnded:
        item.ended = true;
        items.push_back(item);
        break;
      case RemoteClients::Request::Kind::kTooLong:
        item.command.op = rigctl::Op::kBadLine;
        item.command.status = rigctl::kInvalid;
        items.push_back(item);
        break;
      case RemoteClients::Request::Kind::kLine:
        for (rigctl::Command& command : rigctl::ParseRequestLine(request.line)) {
          item.command = std::move(command);
          items.push_back(item);
        }
        break;
    }
  }
  return items;
}

// Answers items in order, each client's text gathered into one reply, and
// hangs up the clients that quit or ended after what they were answered.
class Answers {
 public:
  explicit Answers(RemoteClients& clients) : clients_(clients) {}
  void Add(const Item& item) {
    // Nothing goes to a client after its quit.
    if (std::find(hangups_.begin(), hangups_.end(), item.client) != hangups_.end()) return;
    if (!item.ended) TextFor(item.client) += rigctl::Answer(item.command, ReceiverSettings);
    if (item.ended || item.command.op == rigctl::Op::kQuit) hangups_.push_back(item.client);
  }
  void Send() {
    for (auto& [client, text] : texts_) {
      if (!text.empty()) clients_.Reply(client, text);
    }
    for (ClientId client : hangups_) clients_.Hangup(client);
    texts_.clear();
    hangups_.clear();
  }

 private:
  std::string& TextFor(ClientId client) {
    for (auto& [id, text] : texts_) {
      if (id == client) return text;
    }
    texts_.emplace_back(client, std::string());
    return texts_.back().second;
  }
  RemoteClients& clients_;
  std::vector<std::pair<ClientId, std::string>> texts_;
  std::vector<ClientId> hangups_;
};

// Tells the receiver the latest frequency and mode the clients set, if they
// change anything: the mode first, so that one SendSettings sends both.
void Carry(const std::optional<rigctl::Command>& frequency,
           const std::optional<rigctl::Command>& mode) {
  bool mode_changes = false;
  if (mode) {
    const bool bandwidth_given = mode->bandwidth != rigctl::Command::kKeepBandwidth;
    mode_changes = mode->mode != ReceiverSettings.mode ||
                   (bandwidth_given && mode->bandwidth != ReceiverSettings.bandwidth);
    ReceiverSettings.mode = mode->mode;
    if (bandwidth_given) ReceiverSettings.bandwidth = static_cast<std::uint8_t>(mode->bandwidth);
  }
  if (frequency && frequency->frequency_khz != ReceiverSettings.frequency) {
    TuneFrequency(frequency->frequency_khz);
  } else if (mode_changes) {
    SendSettings();
  }
}

}  // namespace

bool ServeRemoteClients() {
  RemoteClients* clients = platform::ThePc().remote_clients;
  if (clients == nullptr || !clients->RequestWaiting()) return false;
  const std::vector<Item> items = TakeBatch(*clients);

  // Everything up to the first set is answered now, and so is a later set of
  // a client with nothing left waiting; anything else after a set waits
  // until the receiver has been told, and so does all that follows it from
  // the same client, which keeps each client's answers in order.
  Answers now(*clients);
  std::vector<const Item*> later;
  std::vector<ClientId> waiting;
  std::optional<rigctl::Command> frequency, mode;
  for (const Item& item : items) {
    const bool client_waits =
        std::find(waiting.begin(), waiting.end(), item.client) != waiting.end();
    const bool set = !item.ended && IsSet(item.command);
    if (client_waits || ((frequency || mode) && !set)) {
      later.push_back(&item);
      if (!client_waits) waiting.push_back(item.client);
    } else {
      now.Add(item);
    }
    if (set && item.command.op == rigctl::Op::kSetFreq) frequency = item.command;
    if (set && item.command.op == rigctl::Op::kSetMode) mode = item.command;
  }
  now.Send();

  Carry(frequency, mode);
  Answers after(*clients);
  for (const Item* item : later) after.Add(*item);
  after.Send();
  return true;
}

}  // namespace receiver
