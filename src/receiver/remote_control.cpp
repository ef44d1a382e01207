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
#include "serial/com.h"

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

// The S-meter at the far end of the line, as far as `command`'s reply tells
// of it; read only for a reply that gives its reading, since reading it
// keeps it followed.
rigctl::SignalMeter MeterFor(const rigctl::Command& command) {
  rigctl::SignalMeter meter;
  if (!rigctl::TellsOfTheMeter(command) || !serial::com_has_signal_meter()) return meter;
  meter.state = rigctl::SignalMeter::State::kNotRead;
  if (rigctl::ReadsTheMeter(command) && serial::com_signal_level(meter.db)) {
    meter.state = rigctl::SignalMeter::State::kRead;
  }
  return meter;
}

// Answers items in order, each client's text gathered into one reply, and
// hangs up the clients that quit or ended after what they were answered.
class Answers {
 public:
  explicit Answers(RemoteClients& clients) : clients_(clients) {}
  void Add(const Item& item) {
    // Nothing goes to a client after its quit.
    if (std::find(hangups_.begin(), hangups_.end(), item.client) != hangups_.end()) return;
    if (!item.ended) {
      TextFor(item.client) +=
          rigctl::Answer(item.command, ReceiverSettings, MeterFor(item.command));
    }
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

// What the serving keeps between calls: the sets answered and not yet
// carried out, and the requests of their clients that came after them.
struct Serving {
  LatestSets kept;
  std::vector<ClientId> kept_from;  // the clients whose sets are in `kept`
  std::vector<ClientId> carrying;   // the clients whose sets are being carried out now
  std::vector<Item> held;           // their requests after those sets, in order
};

Serving serving;

bool Among(const std::vector<ClientId>& clients, ClientId client) {
  return std::find(clients.begin(), clients.end(), client) != clients.end();
}

// Answers `item` now, keeps it when it is a set, or holds it when its client
// waits for its own set: behind what the client already has held, and a
// read behind a set not yet carried out. A set that follows its client's
// own set directly joins it.
void Take(const Item& item, Answers& answers) {
  const ClientId client = item.client;
  const bool client_held = std::any_of(serving.held.begin(), serving.held.end(),
                                       [client](const Item& h) { return h.client == client; });
  const bool set = !item.ended && IsSet(item.command);
  if (client_held ||
      (!set && (Among(serving.kept_from, client) || Among(serving.carrying, client)))) {
    serving.held.push_back(item);
    return;
  }
  if (set) {
    serving.kept.Take(item.command);
    if (!Among(serving.kept_from, client)) serving.kept_from.push_back(client);
  }
  answers.Add(item);
}

void TakeWaiting(RemoteClients& clients) {
  Answers now(clients);
  for (const Item& item : TakeBatch(clients)) Take(item, now);
  now.Send();
}

}  // namespace

bool ServeRemoteClients() {
  RemoteClients* clients = platform::ThePc().remote_clients;
  if (clients == nullptr || (!clients->RequestWaiting() && !serving.kept.Any())) return false;
  TakeWaiting(*clients);
  if (!serving.kept.Any()) return true;

  // The sets kept so far go out; what comes meanwhile is answered or kept
  // for the next serving.
  const LatestSets sets = serving.kept;
  serving.kept = LatestSets{};
  serving.carrying = std::move(serving.kept_from);
  serving.kept_from.clear();
  Carry(sets);
  serving.carrying.clear();

  // What waited for those sets is answered now, unless it waits for a set
  // that came meanwhile.
  const std::vector<Item> waited = std::move(serving.held);
  serving.held.clear();
  Answers after(*clients);
  for (const Item& item : waited) Take(item, after);
  after.Send();
  return true;
}

void AnswerRemoteClients() {
  RemoteClients* clients = platform::ThePc().remote_clients;
  if (clients == nullptr || !clients->RequestWaiting()) return;
  TakeWaiting(*clients);
}

void WaitAnsweringRemoteClients(unsigned milliseconds) {
  platform::PresentScreen();
  platform::Clock& clock = platform::TheClock();
  const platform::Ticks deadline =
      clock.Monotonic() + static_cast<platform::Ticks>(milliseconds) * platform::kMillisecond;
  while (true) {
    AnswerRemoteClients();
    const platform::Ticks now = clock.Monotonic();
    if (now >= deadline) return;
    // Ends early when a request comes, as the line moves or at the deadline.
    clock.WaitForLine(deadline - now);
  }
}

void ForgetRemoteRequests() {
  serving = Serving{};
}

}  // namespace receiver
