#include "receiver/remote_control.h"

#include <algorithm>
#include <cstdint>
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
  const rigctl::Op op = command.op;
  return (op == rigctl::Op::kSetFreq || op == rigctl::Op::kSetMode || op == rigctl::Op::kSetLevel ||
          op == rigctl::Op::kSetMem) &&
         command.status == rigctl::kOk;
}

// A client's channel is refused while memory-store mode owns the channel,
// as -Channel- does nothing then.
void RefuseWhatCannotBeDoneNow(rigctl::Command& command) {
  if (command.op == rigctl::Op::kSetMem && command.status == rigctl::kOk && MemoryStoreMode) {
    command.status = rigctl::kRejected;
  }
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
          RefuseWhatCannotBeDoneNow(command);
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

// The latest set of each kind in one serving.
struct LatestSets {
  std::optional<rigctl::Command> frequency, mode, gain, attenuator, channel;

  bool Any() const { return frequency || mode || gain || attenuator || channel; }
  void Take(const rigctl::Command& command) {
    switch (command.op) {
      case rigctl::Op::kSetFreq:
        frequency = command;
        break;
      case rigctl::Op::kSetMode:
        mode = command;
        break;
      case rigctl::Op::kSetLevel:
        (command.level == rigctl::Level::kGain ? gain : attenuator) = command;
        break;
      default:  // kSetMem
        channel = command;
        break;
    }
  }
};

// Puts `value` into `setting`; true when that changes it.
bool Change(std::uint8_t& setting, std::uint8_t value) {
  const bool changes = setting != value;
  setting = value;
  return changes;
}

// Tells the receiver the latest settings the clients set, if they change
// anything. A channel goes first, alone, as -Channel- sends it; then the
// mode, bandwidth, gain and attenuator go into ReceiverSettings, so that one
// SendSettings (a tuning's, when the frequency changes too) sends them all.
void Carry(const LatestSets& sets) {
  const TuningOrigin origin{TuningSource::kRigctld};
  if (sets.channel && sets.channel->channel != ReceiverSettings.channel) {
    TuneChannel(sets.channel->channel, origin);
  }
  bool changes = false;
  if (sets.mode) {
    changes |= Change(ReceiverSettings.mode, sets.mode->mode);
    if (sets.mode->bandwidth != rigctl::Command::kKeepBandwidth) {
      changes |=
          Change(ReceiverSettings.bandwidth, static_cast<std::uint8_t>(sets.mode->bandwidth));
    }
  }
  if (sets.gain) changes |= Change(ReceiverSettings.gain, sets.gain->gain);
  if (sets.attenuator) changes |= Change(ReceiverSettings.attenuator, sets.attenuator->attenuator);
  if (sets.frequency && sets.frequency->frequency_khz != ReceiverSettings.frequency) {
    TuneFrequency(sets.frequency->frequency_khz, origin);
  } else if (changes) {
    SendSettings(origin);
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
  LatestSets sets;
  for (const Item& item : items) {
    const bool client_waits =
        std::find(waiting.begin(), waiting.end(), item.client) != waiting.end();
    const bool set = !item.ended && IsSet(item.command);
    if (client_waits || (sets.Any() && !set)) {
      later.push_back(&item);
      if (!client_waits) waiting.push_back(item.client);
    } else {
      now.Add(item);
    }
    if (set) sets.Take(item.command);
  }
  now.Send();

  Carry(sets);
  Answers after(*clients);
  for (const Item* item : later) after.Add(*item);
  after.Send();
  return true;
}

}  // namespace receiver
