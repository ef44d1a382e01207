// Kestrel's rigctld answers as Hamlib's own network model reads them, the
// way one Kestrel drives another (KESTREL_COM1=rigctld:HOST:PORT against
// KESTREL_RIGCTLD): the rig of the one side, through libhamlib, talks to the
// server port and the rigctl protocol of the other, whose settings the test
// holds. Every mode and bandwidth, gain, attenuator and memory channel must
// mean the same on both sides, set from either one.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/far_end/hamlib_rig.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_remote_clients.h"
#include "receiver/rigctl_protocol.h"

namespace {

namespace rigctl = receiver::rigctl;
using platform::HamlibRig;
using platform::ReceiverPlan;
using platform::ReceiverStatus;
using platform::RemoteClients;

// The serving side: the real port, answering by the rigctl protocol from the
// settings it holds, and carrying each set into them at once.
class ServedReceiver {
 public:
  ServedReceiver() : events_(-1, nullptr) {
    std::string reason;
    listening_ = clients_.ListenAt("127.0.0.1", "0", reason);
    EXPECT_TRUE(listening_) << reason;
    events_.AddSource(&clients_);
    settings_.frequency = 7120.0;
    settings_.mode = 4;
    settings_.gain = 1;
    thread_ = std::thread([this] { Serve(); });
  }
  ~ServedReceiver() {
    stop_ = true;
    thread_.join();
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(clients_.port()); }
  receiver::Settings Settings() {
    std::lock_guard lock(mutex_);
    return settings_;
  }
  void Set(const receiver::Settings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
  }

 private:
  void Apply(const rigctl::Command& command) {
    if (command.status != rigctl::kOk) return;
    switch (command.op) {
      case rigctl::Op::kSetFreq:
        settings_.frequency = command.frequency_khz;
        break;
      case rigctl::Op::kSetMode:
        settings_.mode = command.mode;
        if (command.bandwidth != rigctl::Command::kKeepBandwidth) {
          settings_.bandwidth = static_cast<std::uint8_t>(command.bandwidth);
        }
        break;
      case rigctl::Op::kSetLevel:
        if (command.level == rigctl::Level::kGain) {
          settings_.gain = command.gain;
        } else {
          settings_.attenuator = command.attenuator;
        }
        break;
      case rigctl::Op::kSetMem:
        settings_.channel = command.channel;
        break;
      default:
        break;
    }
  }

  void Serve() {
    while (!stop_) {
      events_.Pump(10 * platform::kMillisecond);
      RemoteClients::Request request;
      while (clients_.TakeRequest(request)) {
        if (request.kind != RemoteClients::Request::Kind::kLine) {
          clients_.Hangup(request.client);
          continue;
        }
        std::lock_guard lock(mutex_);
        for (const rigctl::Command& command : rigctl::ParseRequestLine(request.line)) {
          Apply(command);
          clients_.Reply(request.client, rigctl::Answer(command, settings_));
          if (command.op == rigctl::Op::kQuit) clients_.Hangup(request.client);
        }
      }
    }
  }

  platform::HostRemoteClients clients_;
  platform::HostEvents events_;
  bool listening_ = false;
  std::mutex mutex_;
  receiver::Settings settings_{};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class RigctlThroughHamlibTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::HamlibTarget target;
    target.model = RIG_MODEL_NETRIGCTL;
    target.device = served.Address();
    target.name = "rigctld:" + served.Address();
    rig = std::make_unique<HamlibRig>(target);
    std::string reason;
    ASSERT_TRUE(rig->Open(reason)) << reason;
  }

  // The status read back after a plan that asks nothing.
  ReceiverStatus ReadBack() {
    const platform::RigAnswer answer = rig->Perform(ReceiverPlan{});
    EXPECT_FALSE(answer.lost);
    return answer.status;
  }
  platform::RigAnswer Perform(const ReceiverPlan& plan) {
    platform::RigAnswer answer = rig->Perform(plan);
    EXPECT_FALSE(answer.lost);
    return answer;
  }

  ServedReceiver served;
  std::unique_ptr<HamlibRig> rig;
};

// Aux, the auxiliary filter, is no passband of Hamlib's: read back it is
// the nearest of the three, Narr; set, it is the normal passband, Inter.
constexpr int kBandwidthReadBack[] = {0, 1, 2, 2};
constexpr int kBandwidthSet[] = {0, 1, 2, 1};
const char* const kBandwidths[] = {"Wide", "Inter", "Narr", "Aux"};

TEST_F(RigctlThroughHamlibTest, EveryModeAndBandwidthReadsBackAsTheServingSideHasIt) {
  for (std::uint8_t mode = 0; mode < receiver::kModeCount; ++mode) {
    for (std::uint8_t bandwidth = 0; bandwidth < receiver::kBandwidthCount; ++bandwidth) {
      receiver::Settings settings = served.Settings();
      settings.mode = mode;
      settings.bandwidth = bandwidth;
      served.Set(settings);
      const ReceiverStatus status = ReadBack();
      EXPECT_EQ(status.mode, mode) << "mode " << int{mode};
      EXPECT_EQ(status.bandwidth, kBandwidthReadBack[bandwidth])
          << "mode " << int{mode} << ", " << kBandwidths[bandwidth];
    }
  }
}

TEST_F(RigctlThroughHamlibTest, EveryModeAndBandwidthSetArrivesAsItself) {
  for (int mode = 0; mode < static_cast<int>(receiver::kModeCount); ++mode) {
    for (int bandwidth = 0; bandwidth < static_cast<int>(receiver::kBandwidthCount); ++bandwidth) {
      ReceiverPlan plan;
      plan.mode = mode;
      plan.bandwidth = bandwidth;
      const platform::RigAnswer answer = Perform(plan);
      const receiver::Settings settings = served.Settings();
      EXPECT_EQ(settings.mode, mode) << "mode " << mode;
      EXPECT_EQ(settings.bandwidth, kBandwidthSet[bandwidth])
          << "mode " << mode << ", " << kBandwidths[bandwidth];
      EXPECT_EQ(answer.status.mode, mode);
      EXPECT_EQ(answer.status.bandwidth, kBandwidthSet[bandwidth]);
      EXPECT_TRUE(answer.notes.empty()) << answer.notes.front();
    }
  }
}

TEST_F(RigctlThroughHamlibTest, GainAttenuatorChannelAndFrequencyGoBothWays) {
  // Set from the rig's side: each gain, the attenuator on and off.
  constexpr int kNone = ReceiverPlan::kNone;
  const struct {
    int gain, attenuator;
  } sets[] = {{0, kNone}, {1, kNone}, {2, kNone}, {kNone, 1}, {kNone, 0}};
  for (const auto& set : sets) {
    ReceiverPlan plan;
    plan.gain = set.gain;
    plan.attenuator = set.attenuator;
    const platform::RigAnswer answer = Perform(plan);
    const receiver::Settings settings = served.Settings();
    if (set.gain != kNone) {
      EXPECT_EQ(settings.gain, set.gain);
      EXPECT_EQ(answer.status.gain, set.gain);
    } else {
      EXPECT_EQ(settings.attenuator, set.attenuator);
      EXPECT_EQ(answer.status.attenuator, set.attenuator);
    }
    EXPECT_TRUE(answer.notes.empty()) << answer.notes.front();
  }
  ReceiverPlan plan;
  plan.channel = 42;
  plan.frequency = 941000;
  const platform::RigAnswer answer = Perform(plan);
  EXPECT_EQ(served.Settings().channel, 42);
  EXPECT_EQ(served.Settings().frequency, 9410.0);
  EXPECT_EQ(answer.status.channel, 42);
  EXPECT_EQ(answer.status.frequency, 941000);

  // Set on the serving side, read back by the rig.
  receiver::Settings settings = served.Settings();
  settings.gain = 2;
  settings.attenuator = 1;
  settings.channel = 199;
  settings.frequency = 15770.01;
  served.Set(settings);
  const ReceiverStatus status = ReadBack();
  EXPECT_EQ(status.gain, 2);
  EXPECT_EQ(status.attenuator, 1);
  EXPECT_EQ(status.channel, 199);
  EXPECT_EQ(status.frequency, 1577001);
}

}  // namespace
