// The rig's device on the UART with a test's rig behind it, which the test
// holds, fails and loses at will: bursts become plans, plans wait and merge
// while the rig is slow, answers come back through the descriptor, and a
// lost rig is opened again at most once a pause of the UART's clock; a
// rig's S-meter is read by the device's thread and answered at once.
#include "platform/far_end/rig_device.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/line_calls.h"

namespace platform {
namespace {

// What the test's rig does, shared between the test and the device's thread.
struct RigScript {
  std::mutex mutex;
  std::condition_variable changed;
  bool open_fails = false;
  bool hold_open = false;      // Open waits until released
  bool hold_perform = false;   // Perform waits until released
  bool lose_next = false;      // the next Perform finds the rig gone
  int failing_read_backs = 0;  // the next Performs that cannot read the rig back
  int lacks_mode = -1;         // a mode the rig does not have
  // What the rig is on when it opens: a rig opened again forgets what it
  // was told.
  ReceiverStatus power_on{0, 1000000, 4, 0, 1, 0};
  int opens = 0;
  int closes = 0;
  int performing = 0;  // Perform calls begun
  bool gone = false;   // the rig was destroyed
  bool signals_kept_away = false;
  std::vector<ReceiverPlan> performed;
  std::vector<std::string> notes;  // given with every answer
  // The S-meter: whether the rig has one, what it reads, how often it was
  // read, and whether the next read finds the rig gone.
  bool has_strength = false;
  int strength_db = -54;
  int strength_reads = 0;
  bool lose_on_strength = false;

  void Set(bool RigScript::*flag, bool value) {
    std::lock_guard lock(mutex);
    this->*flag = value;
    changed.notify_all();
  }
  // Waits, a generous while at most, until `done` holds.
  template <typename Done>
  bool WaitFor(Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), done);
  }
};

class ScriptedRig : public Rig {
 public:
  explicit ScriptedRig(std::shared_ptr<RigScript> script) : script_(std::move(script)) {}
  ~ScriptedRig() override { script_->Set(&RigScript::gone, true); }

  bool Open(std::string& reason) override {
    std::unique_lock lock(script_->mutex);
    ++script_->opens;
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    script_->signals_kept_away = sigismember(&blocked, SIGINT) && sigismember(&blocked, SIGPIPE) &&
                                 sigismember(&blocked, SIGWINCH) && !sigismember(&blocked, SIGSEGV);
    script_->changed.notify_all();
    script_->changed.wait(lock, [&] { return !script_->hold_open; });
    if (script_->open_fails) {
      reason = "test:rig: no answer";
      return false;
    }
    state_ = script_->power_on;
    return true;
  }
  void Close() override {
    std::lock_guard lock(script_->mutex);
    ++script_->closes;
  }
  RigAnswer Perform(const ReceiverPlan& plan) override {
    std::unique_lock lock(script_->mutex);
    ++script_->performing;
    script_->changed.notify_all();
    script_->changed.wait(lock, [&] { return !script_->hold_perform; });
    script_->performed.push_back(plan);
    RigAnswer answer;
    answer.lost = script_->lose_next;
    script_->lose_next = false;
    auto take = [](auto& into, auto value) {
      if (value != ReceiverPlan::kNone) into = value;
    };
    take(state_.channel, plan.channel);
    take(state_.frequency, plan.frequency);
    if (plan.mode != script_->lacks_mode) take(state_.mode, plan.mode);
    take(state_.bandwidth, plan.bandwidth);
    take(state_.gain, plan.gain);
    take(state_.attenuator, plan.attenuator);
    if (script_->failing_read_backs > 0) {
      --script_->failing_read_backs;
      answer.read_back_failed = true;
    } else {
      answer.status = state_;
    }
    answer.notes = script_->notes;
    script_->changed.notify_all();
    return answer;
  }
  bool HasStrength() override {
    std::lock_guard lock(script_->mutex);
    return script_->has_strength;
  }
  StrengthAnswer ReadStrength() override {
    std::lock_guard lock(script_->mutex);
    ++script_->strength_reads;
    StrengthAnswer answer;
    answer.lost = script_->lose_on_strength;
    script_->lose_on_strength = false;
    answer.read = !answer.lost;
    answer.db = script_->strength_db;
    script_->changed.notify_all();
    return answer;
  }

 private:
  std::shared_ptr<RigScript> script_;
  ReceiverStatus state_;
};

constexpr Ticks kCharacter = 8333;  // at 1200 baud 8N1

class RigDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeDevice(RigDevice::Bounds{200 * kMillisecond, 200 * kMillisecond}); }
  void MakeDevice(RigDevice::Bounds bounds) {
    device_ = std::make_unique<RigDevice>(
        "test:rig", [script = script_] { return std::make_unique<ScriptedRig>(script); }, bounds);
  }
  void SetStrength(int db) {
    std::lock_guard lock(script_->mutex);
    script_->strength_db = db;
  }
  // Asks the device for the S-meter until it reads `db`, a generous while at most.
  bool AwaitLevel(int db) {
    for (int i = 0; i < 3000; ++i) {
      const SignalLevel level = device_->ReadSignalLevel();
      if (level.read && level.db == db) return true;
      usleep(10000);
    }
    return false;
  }
  void TearDown() override {
    script_->Set(&RigScript::hold_open, false);
    script_->Set(&RigScript::hold_perform, false);
    device_.reset();
    // A thread left behind by a bounded close ends once its rig is released.
    EXPECT_TRUE(script_->WaitFor([&] { return script_->gone || script_->opens == 0; }));
  }

  void Open() {
    std::string reason;
    ASSERT_TRUE(device_->Open(reason)) << reason;
  }

  // Sends a burst one character time apart from `at`, as the UART hands
  // bytes over, and lets the line go quiet: the burst is handed to the rig.
  // The time the burst ended.
  Ticks SendBurst(const std::string& bytes, Ticks at) {
    for (char c : bytes) {
      device_->Transmit(static_cast<std::uint8_t>(c), at);
      at += kCharacter;
    }
    const Ticks quiet = device_->NextArrival(at);
    EXPECT_EQ(quiet, at - kCharacter + 3 * kCharacter) << "the machine wakes at the burst's end";
    device_->MoveBytes(0, quiet);
    return quiet;
  }

  // Waits on the descriptor, as the event loop does, until `count` answers
  // have been taken; the status lines among them.
  std::string AwaitAnswers(int count, Ticks now) {
    std::string got;
    for (int i = 0; i < 3000 && device_->answers() < count; ++i) {
      pollfd entry{device_->WaitDescriptor(), device_->WaitEvents(), 0};
      poll(&entry, 1, 10);
      device_->MoveBytes(entry.revents, now);
    }
    EXPECT_EQ(device_->answers(), count);
    std::uint8_t byte;
    while (device_->Receive(now, byte)) got += static_cast<char>(byte);
    return got;
  }

  std::shared_ptr<RigScript> script_ = std::make_shared<RigScript>();
  std::unique_ptr<RigDevice> device_;
};

TEST_F(RigDeviceTest, ABurstIsCarriedOutOnTheRigAndAnsweredWithItsStatus) {
  Open();
  const Ticks end = SendBurst("H1F00712000D2", 1 * kSecond);
  EXPECT_EQ(device_->plans_sent(), 1);
  EXPECT_EQ(AwaitAnswers(1, end), "C000F00712000D2B0G1A0\r\n");
  ASSERT_EQ(script_->performed.size(), 1u);
  EXPECT_EQ(script_->performed[0].frequency, 712000);
  EXPECT_EQ(script_->performed[0].mode, 2);
  EXPECT_EQ(script_->performed[0].at, end);
  EXPECT_TRUE(script_->signals_kept_away) << "the rig's thread leaves signals to the program";
  // A burst with nothing a receiver takes is answered too.
  const Ticks next = SendBurst("xyz", end + kSecond);
  EXPECT_EQ(AwaitAnswers(2, next), "C000F00712000D2B0G1A0\r\n");
}

// Counts the reads of the line's descriptors while it lives. Only the
// program's thread reads; the rig's thread uses the table's other calls.
class CountedReads {
 public:
  CountedReads() {
    reads_ = 0;
    HostLineCalls.read = Read;
  }
  ~CountedReads() { HostLineCalls.read = RealLineCalls().read; }
  int count() const { return reads_; }

 private:
  static ssize_t Read(int fd, void* buffer, std::size_t size) {
    ++reads_;
    return ::read(fd, buffer, size);
  }
  static inline int reads_ = 0;
};

// The UART asks a quiet line for a byte every character time: the waiting
// answers are looked at without a system call, and the wake-up is taken
// with the answers it came with, so the descriptor is quiet once they are in.
TEST_F(RigDeviceTest, AQuietLineIsAskedWithoutASystemCall) {
  Open();
  CountedReads reads;
  std::uint8_t byte;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(device_->Receive(kSecond + i * kCharacter, byte));
  EXPECT_EQ(reads.count(), 0);
  const Ticks end = SendBurst("H1F00712000", 2 * kSecond);
  EXPECT_EQ(AwaitAnswers(1, end), "C000F00712000D4B0G1A0\r\n");
  pollfd wake{device_->WaitDescriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 0), 0) << "the wake-up was taken with the answer";
}

TEST_F(RigDeviceTest, PlansWaitingForASlowRigMergeTheLatestWinning) {
  Open();
  script_->Set(&RigScript::hold_perform, true);
  Ticks at = SendBurst("H1F00712000", 1 * kSecond);
  ASSERT_TRUE(script_->WaitFor([&] { return script_->performing == 1; }));
  // Meanwhile: two tunings, then a memory store (the channel, then the
  // settings and "E1"), then another tuning.
  at = SendBurst("H1F00941000D2", at + kSecond);
  at = SendBurst("H1F00950000", at + kSecond);
  at = SendBurst("C005", at + kSecond);
  at = SendBurst("H1F00600000D4E1", at + kSecond);
  at = SendBurst("H1F00700000", at + kSecond);
  EXPECT_EQ(device_->plans_sent(), 6);
  script_->Set(&RigScript::hold_perform, false);
  const std::string lines = AwaitAnswers(4, at);

  ASSERT_EQ(script_->performed.size(), 4u);
  EXPECT_EQ(script_->performed[0].frequency, 712000);
  EXPECT_EQ(script_->performed[1].frequency, 950000);
  EXPECT_EQ(script_->performed[1].mode, 2);
  EXPECT_EQ(script_->performed[2].channel, 5);
  EXPECT_EQ(script_->performed[2].frequency, 600000);
  EXPECT_TRUE(script_->performed[2].store);
  EXPECT_EQ(script_->performed[3].frequency, 700000);
  EXPECT_EQ(lines.size(), 4 * std::string("C000F00712000D2B0G1A0\r\n").size());
}

TEST_F(RigDeviceTest, AtMostALimitOfPlansWaitsTheOldestDropped) {
  Open();
  script_->Set(&RigScript::hold_perform, true);
  Ticks at = SendBurst("H1", 1 * kSecond);
  ASSERT_TRUE(script_->WaitFor([&] { return script_->performing == 1; }));
  // Stores are never merged: each waits on its own.
  for (int i = 0; i < 20; ++i) at = SendBurst("F0" + std::to_string(1000000 + i) + "E1", at + kSecond);
  script_->Set(&RigScript::hold_perform, false);
  AwaitAnswers(1 + static_cast<int>(RigDevice::kPendingLimit), at);
  ASSERT_EQ(script_->performed.size(), 1 + RigDevice::kPendingLimit);
  // The newest are the ones carried out.
  EXPECT_EQ(script_->performed.back().frequency, 1000019);
  EXPECT_EQ(script_->performed[1].frequency, 1000019 - 7);
}

TEST_F(RigDeviceTest, ALostRigIsSilentAndOpenedAgainAtMostOnceAPause) {
  Open();
  // Found lost by a plan, it is opened again at once; this attempt fails.
  script_->Set(&RigScript::lose_next, true);
  script_->Set(&RigScript::open_fails, true);
  const Ticks first_attempt = SendBurst("H1F00712000", 1 * kSecond);
  EXPECT_EQ(AwaitAnswers(1, first_attempt), "") << "no status line from a lost rig";
  EXPECT_TRUE(device_->RigLost());
  EXPECT_EQ(script_->closes, 1);
  EXPECT_EQ(script_->opens, 2);

  // Within the pause no attempt is made, even once the rig would open.
  script_->Set(&RigScript::open_fails, false);
  Ticks at = SendBurst("H1F00712000", first_attempt + 100 * kMillisecond);
  EXPECT_EQ(AwaitAnswers(2, at), "");
  at = SendBurst("H1F00712000", first_attempt + RigDevice::kRetryPause - 20 * kCharacter);
  EXPECT_EQ(AwaitAnswers(3, at), "");
  EXPECT_EQ(script_->opens, 2);
  // After it the burst opens the rig and is answered.
  at = SendBurst("H1F00941000", first_attempt + RigDevice::kRetryPause);
  EXPECT_EQ(AwaitAnswers(4, at), "C000F00941000D4B0G1A0\r\n");
  EXPECT_EQ(script_->opens, 3);
  EXPECT_FALSE(device_->RigLost());

  // A rig that answered is looked for at once when it is lost again.
  script_->Set(&RigScript::lose_next, true);
  at = SendBurst("H1F00950000", at + 100 * kMillisecond);
  EXPECT_EQ(AwaitAnswers(5, at), "C000F00950000D4B0G1A0\r\n");
  EXPECT_EQ(script_->opens, 4);
}

// A rig opened again (a daemon restarted, a radio switched off and on) is on
// its own settings, not the program's: the plan that opens it gives it every
// setting the program has set, as the rig last reported it, then plans give
// only what changes again. What the program never set is left to the rig.
TEST_F(RigDeviceTest, ARigOpenedAgainIsGivenEverySettingTheProgramWants) {
  Open();
  script_->lacks_mode = 6;
  Ticks at = SendBurst("H1F00712000D2B2A1", 1 * kSecond);
  AwaitAnswers(1, at);
  at = SendBurst("H1F00950000D6", at + kSecond);
  // The rig has no FAX: it stays in USB, and the program takes USB for its own.
  EXPECT_EQ(AwaitAnswers(2, at), "C000F00950000D2B2G1A1\r\n");

  script_->power_on.mode = 5;
  script_->power_on.gain = 0;
  script_->Set(&RigScript::lose_next, true);
  at = SendBurst("H1F00941000", at + kSecond);
  EXPECT_EQ(AwaitAnswers(3, at), "C000F00941000D2B2G0A1\r\n");
  EXPECT_EQ(script_->opens, 2);
  ASSERT_EQ(script_->performed.size(), 4u);
  ReceiverPlan everything;
  everything.frequency = 941000;
  everything.mode = 2;
  everything.bandwidth = 2;
  everything.attenuator = 1;
  everything.at = at;
  EXPECT_EQ(script_->performed[3], everything);

  at = SendBurst("H1G1", at + kSecond);
  EXPECT_EQ(AwaitAnswers(4, at), "C000F00941000D2B2G1A1\r\n");
  ASSERT_EQ(script_->performed.size(), 5u);
  EXPECT_EQ(script_->performed[4].frequency, ReceiverPlan::kNone) << "only what changed";

  // A channel selection starts what is wanted afresh from what the channel
  // holds (the test's rig holds nothing in its channels), and is given again
  // before what followed it.
  at = SendBurst("H1C005", at + kSecond);
  AwaitAnswers(5, at);
  script_->Set(&RigScript::lose_next, true);
  at = SendBurst("H1F00600000", at + kSecond);
  EXPECT_EQ(AwaitAnswers(6, at), "C005F00600000D5B0G0A0\r\n");
  ASSERT_EQ(script_->performed.size(), 8u);
  ReceiverPlan channel_first;
  channel_first.channel = 5;
  channel_first.frequency = 600000;
  channel_first.at = at;
  EXPECT_EQ(script_->performed[7], channel_first);
}

// A rig that answers but not what it is asked (Hamlib taking an echo for the
// reply): what could not be read shows as unknown, and read-backs that fail
// plan after plan mean a lost rig, opened again as any other.
TEST_F(RigDeviceTest, ReadBacksThatFailAgainAndAgainMeanALostRig) {
  Open();
  const int limit = RigDevice::kFailedReadBacksLimit;
  const std::string unknown = "C???F????????D9B9G9A9\r\n";
  Ticks at = SendBurst("H1F00712000", 1 * kSecond);
  AwaitAnswers(1, at);
  int answers = 1;
  // Failures short of the limit, broken by a read-back that works.
  script_->failing_read_backs = limit - 1;
  for (int i = 0; i < limit - 1; ++i) {
    at = SendBurst("H1F00712000", at + kSecond);
    EXPECT_EQ(AwaitAnswers(++answers, at), unknown) << "never the last values";
  }
  at = SendBurst("H1F00712000", at + kSecond);
  EXPECT_EQ(AwaitAnswers(++answers, at), "C000F00712000D4B0G1A0\r\n");
  EXPECT_EQ(script_->opens, 1);

  // As many as the limit in a row: the last plan opens the rig again.
  script_->failing_read_backs = limit;
  for (int i = 0; i < limit - 1; ++i) {
    at = SendBurst("H1F00941000", at + kSecond);
    EXPECT_EQ(AwaitAnswers(++answers, at), unknown);
  }
  EXPECT_EQ(script_->opens, 1);
  at = SendBurst("H1F00950000", at + kSecond);
  EXPECT_EQ(AwaitAnswers(++answers, at), "C000F00950000D4B0G1A0\r\n");
  EXPECT_EQ(script_->closes, 1);
  EXPECT_EQ(script_->opens, 2);
  EXPECT_FALSE(device_->RigLost());
}

TEST_F(RigDeviceTest, WhatTheRigCannotDoIsKeptOnceForTheUser) {
  script_->notes = {"test:rig: the rig has no FAX mode"};
  Open();
  Ticks at = SendBurst("D6", 1 * kSecond);
  AwaitAnswers(1, at);
  at = SendBurst("D6", at + kSecond);
  AwaitAnswers(2, at);
  EXPECT_EQ(device_->Notes(), script_->notes);
}

TEST_F(RigDeviceTest, ARigThatCannotBeOpenedLeavesThePortWithoutHardware) {
  script_->open_fails = true;
  std::string reason;
  EXPECT_FALSE(device_->Open(reason));
  EXPECT_EQ(reason, "test:rig: no answer");
  EXPECT_EQ(device_->WaitDescriptor(), -1);
}

TEST_F(RigDeviceTest, ARigThatDoesNotAnswerTheOpenIsGivenUpAtTheBound) {
  script_->hold_open = true;
  std::string reason;
  EXPECT_FALSE(device_->Open(reason));
  EXPECT_EQ(reason, "test:rig: the rig did not answer within 200 ms");
  EXPECT_EQ(device_->WaitDescriptor(), -1);
}

TEST_F(RigDeviceTest, ClosingNeverHangsOnARigThatDoesNotAnswer) {
  Open();
  script_->Set(&RigScript::hold_perform, true);
  SendBurst("H1", 1 * kSecond);
  ASSERT_TRUE(script_->WaitFor([&] { return script_->performing == 1; }));
  device_->Close();
  EXPECT_EQ(device_->WaitDescriptor(), -1);
  EXPECT_FALSE(script_->gone) << "the rig is still in its call, on its own thread";
}

// The S-meter is read when the rig opens and after every plan, before its
// status line goes back, so a reading asked after a tuning is of the new
// frequency; asking answers at once what was read last.
TEST_F(RigDeviceTest, TheSMeterIsReadAtTheOpenAndAfterEveryPlan) {
  script_->has_strength = true;
  script_->strength_db = -12;
  // Each ask has it read once more, and no reads follow.
  RigDevice::Bounds bounds{200 * kMillisecond, 200 * kMillisecond};
  bounds.strength_interest = 0;
  MakeDevice(bounds);
  Open();
  EXPECT_TRUE(device_->HasSignalMeter());
  EXPECT_EQ(script_->strength_reads, 1);
  const SignalLevel at_open = device_->ReadSignalLevel();
  EXPECT_TRUE(at_open.read);
  EXPECT_EQ(at_open.db, -12);
  EXPECT_TRUE(script_->WaitFor([&] { return script_->strength_reads == 2; }));

  SetStrength(6);
  const Ticks end = SendBurst("H1F00941000", 1 * kSecond);
  EXPECT_EQ(AwaitAnswers(1, end), "C000F00941000D4B0G1A0\r\n");
  const SignalLevel after_plan = device_->ReadSignalLevel();
  EXPECT_TRUE(after_plan.read);
  EXPECT_EQ(after_plan.db, 6) << "read before the status line went back";
}

// While someone asks for the S-meter it is read again and again between
// plans; once nobody has asked for a while, it is read no more.
TEST_F(RigDeviceTest, TheSMeterIsFollowedWhileItIsAskedFor) {
  script_->has_strength = true;
  RigDevice::Bounds bounds{200 * kMillisecond, 200 * kMillisecond};
  bounds.strength_every = 5 * kMillisecond;
  bounds.strength_interest = 30 * kSecond;
  MakeDevice(bounds);
  Open();
  SetStrength(-30);
  EXPECT_TRUE(AwaitLevel(-30));
  const int reads = script_->strength_reads;
  EXPECT_TRUE(script_->WaitFor([&] { return script_->strength_reads >= reads + 5; }));

  // Followed for no time at all, each ask has the meter read once.
  device_.reset();
  script_->strength_reads = 0;
  bounds.strength_interest = 0;
  MakeDevice(bounds);
  Open();
  EXPECT_EQ(script_->strength_reads, 1);
  SetStrength(-18);
  device_->ReadSignalLevel();
  EXPECT_TRUE(script_->WaitFor([&] { return script_->strength_reads == 2; }));
  usleep(100000);
  EXPECT_EQ(script_->strength_reads, 2) << "read again without being asked";
  EXPECT_EQ(device_->ReadSignalLevel().db, -18);
}

// A rig without the level has no meter and is never asked for it; the
// sim's and a tty's devices have none either.
TEST_F(RigDeviceTest, ARigWithoutTheLevelHasNoMeter) {
  Open();
  EXPECT_FALSE(device_->HasSignalMeter());
  EXPECT_FALSE(device_->ReadSignalLevel().read);
  const Ticks end = SendBurst("H1F00941000", 1 * kSecond);
  AwaitAnswers(1, end);
  EXPECT_EQ(script_->strength_reads, 0);
  device_->Close();
  EXPECT_FALSE(device_->HasSignalMeter()) << "a closed device";
}

// A rig found gone by a reading of its S-meter is closed, keeps its last
// reading, and the next plan opens it again and gives it everything.
TEST_F(RigDeviceTest, ARigLostWhileItsMeterIsReadIsOpenedAgainByTheNextPlan) {
  script_->has_strength = true;
  script_->strength_db = -24;
  RigDevice::Bounds bounds{200 * kMillisecond, 200 * kMillisecond};
  bounds.strength_every = 5 * kMillisecond;
  MakeDevice(bounds);
  Open();
  Ticks at = SendBurst("H1F00941000", 1 * kSecond);
  AwaitAnswers(1, at);
  script_->Set(&RigScript::lose_on_strength, true);
  device_->ReadSignalLevel();
  EXPECT_TRUE(script_->WaitFor([&] { return script_->closes == 1; }));
  const SignalLevel kept = device_->ReadSignalLevel();
  EXPECT_TRUE(kept.read);
  EXPECT_EQ(kept.db, -24);

  at = SendBurst("H1D2", at + kSecond);
  EXPECT_EQ(AwaitAnswers(2, at), "C000F00941000D2B0G1A0\r\n");
  EXPECT_EQ(script_->opens, 2);
  EXPECT_EQ(script_->performed.back().frequency, 941000) << "the rig is given everything";
}

}  // namespace
}  // namespace platform
