#include "platform/far_end/rig_device.h"

#include <pthread.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/host/line_calls.h"

namespace platform {

// What the device and its thread share, behind one lock. It outlives the
// device when a hanging rig keeps the thread past the device's close.
struct RigDevice::Shared {
  enum class Opening { kPending, kOpen, kFailed };
  using Clock = std::chrono::steady_clock;

  // The rig's S-meter, on the host's clock: the thread keeps time on its own.
  struct Meter {
    bool has = false;  // the open rig has one
    std::optional<int> db;
    bool asked = false;  // to be read now
    Clock::time_point wanted_until;
    Clock::time_point next_read;
  };

  ~Shared() {
    if (wake_fd >= 0) HostLineCalls.close(wake_fd);
  }

  std::mutex mutex;
  std::condition_variable plan_waiting;  // the thread waits for a plan or the stop
  std::condition_variable changed;       // the device waits for the open, or the end
  std::deque<ReceiverPlan> pending;
  std::deque<RigAnswer> answers;
  Opening opening = Opening::kPending;
  std::string open_reason;
  Meter meter;
  std::chrono::microseconds strength_every{0};
  std::chrono::microseconds strength_interest{0};
  bool stop = false;
  bool finished = false;
  // Readable while answers wait: the event loop's wake-up.
  int wake_fd = -1;
  std::thread thread;
};

namespace {

using Shared = RigDevice::Shared;

std::chrono::microseconds Duration(Ticks ticks) {
  return std::chrono::microseconds(ticks);
}

std::string DurationText(Ticks ticks) {
  if (ticks % kSecond == 0) return std::to_string(ticks / kSecond) + " s";
  return std::to_string(ticks / kMillisecond) + " ms";
}

// Signals go to the program's own thread, where its handlers act on them;
// only the faults a thread causes itself stay with it. A closed connection
// then shows as a failed write here, never as a signal.
void KeepSignalsAway() {
  sigset_t signals;
  sigfillset(&signals);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    sigdelset(&signals, fault);
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void WakeTheDevice(const Shared& shared) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = HostLineCalls.write(shared.wake_fd, &one, sizeof one);
}

// Folds what `plan` asks into `wanted`, everything the program wants of the
// rig. A channel selection starts it afresh: the receiver is then on what
// the channel holds, and what follows is asked of that.
void Remember(ReceiverPlan& wanted, const ReceiverPlan& plan) {
  if (plan.channel != ReceiverPlan::kNone) {
    wanted = ReceiverPlan{};
    wanted.channel = plan.channel;
  }
  auto take = [](auto& into, auto value) {
    if (value != ReceiverPlan::kNone) into = value;
  };
  take(wanted.frequency, plan.frequency);
  take(wanted.mode, plan.mode);
  take(wanted.bandwidth, plan.bandwidth);
  take(wanted.gain, plan.gain);
  take(wanted.attenuator, plan.attenuator);
}

// The program takes the settings of the status line for its own (a mode the
// rig lacks gives way to the one it is in), so what it asked is corrected by
// what the rig reports; what it never asked is left to the rig.
void Correct(ReceiverPlan& wanted, const ReceiverStatus& status) {
  auto correct = [](auto& asked, auto reported) {
    if (asked != ReceiverPlan::kNone && reported != ReceiverStatus::kUnknown) asked = reported;
  };
  correct(wanted.frequency, status.frequency);
  correct(wanted.mode, status.mode);
  correct(wanted.bandwidth, status.bandwidth);
  correct(wanted.gain, status.gain);
  correct(wanted.attenuator, status.attenuator);
}

// The rig on its thread, from its first open on: open or lost, what it has
// been asked, and how its read-backs fare.
class RigKeeper {
 public:
  explicit RigKeeper(Rig& rig) : rig_(rig) {}
  bool open() const { return open_; }

  // Carries `plan` out. A lost rig is opened again first, and one found lost
  // while the plan is carried out is opened again and given the plan once
  // more, but after an open that failed no other is tried within a pause; a
  // rig opened again is given everything wanted.
  RigAnswer Carry(const ReceiverPlan& plan) {
    Remember(wanted_, plan);
    RigAnswer answer;
    answer.lost = true;
    for (int tries = 0; tries < 2 && answer.lost; ++tries) {
      if (!open_) {
        if (plan.at < retry_after_) break;
        retry_after_ = plan.at + RigDevice::kRetryPause;
        std::string reason;
        open_ = fresh_ = rig_.Open(reason);
        if (!open_) break;
        // The pause is for a rig that is not there: one lost again soon
        // after it answered is looked for at once.
        retry_after_ = std::numeric_limits<Ticks>::min();
      }
      answer = rig_.Perform(fresh_ ? Everything(plan) : plan);
      fresh_ = false;
      if (!answer.lost) Correct(wanted_, answer.status);
      failed_read_backs_ = answer.read_back_failed ? failed_read_backs_ + 1 : 0;
      if (failed_read_backs_ >= RigDevice::kFailedReadBacksLimit) answer.lost = true;
      if (answer.lost) {
        rig_.Close();
        open_ = false;
        failed_read_backs_ = 0;
      }
    }
    return answer;
  }

  // The S-meter of the open rig, if it reads; a rig found lost meanwhile is
  // closed, and the next plan opens it again.
  std::optional<int> ReadStrength() {
    if (!open_ || !rig_.HasStrength()) return std::nullopt;
    const StrengthAnswer answer = rig_.ReadStrength();
    if (answer.lost) {
      rig_.Close();
      open_ = false;
      failed_read_backs_ = 0;
      return std::nullopt;
    }
    if (!answer.read) return std::nullopt;
    return answer.db;
  }

 private:
  ReceiverPlan Everything(const ReceiverPlan& plan) const {
    ReceiverPlan everything = wanted_;
    everything.store = plan.store;
    everything.at = plan.at;
    return everything;
  }

  Rig& rig_;
  bool open_ = true;
  bool fresh_ = true;  // opened, and nothing carried out on it yet
  ReceiverPlan wanted_;
  int failed_read_backs_ = 0;  // in a row
  Ticks retry_after_ = std::numeric_limits<Ticks>::min();
};

// Whether the S-meter is followed: someone asked for it a short while ago.
bool MeterFollowed(const Shared& shared, Shared::Clock::time_point now) {
  return shared.meter.has && now < shared.meter.wanted_until;
}

// Takes a reading of the S-meter (under the lock) and says when the next is due.
void KeepReading(Shared& shared, std::optional<int> db) {
  if (db) shared.meter.db = db;
  shared.meter.asked = false;
  shared.meter.next_read = Shared::Clock::now() + shared.strength_every;
}

// Carries out plans until told to stop; plans that find the rig lost and
// cannot open it get an answer that says so. Between plans, the S-meter is
// read while it is followed.
void ServePlans(Shared& shared, Rig& rig, RigKeeper& keeper) {
  std::unique_lock lock(shared.mutex);
  for (;;) {
    const auto work = [&] { return shared.stop || !shared.pending.empty() || shared.meter.asked; };
    if (MeterFollowed(shared, Shared::Clock::now())) {
      shared.plan_waiting.wait_until(
          lock, std::min(shared.meter.next_read, shared.meter.wanted_until), work);
    } else {
      shared.plan_waiting.wait(lock, work);
    }
    if (shared.stop) break;
    if (shared.pending.empty()) {
      const auto now = Shared::Clock::now();
      if (!shared.meter.asked && !(MeterFollowed(shared, now) && now >= shared.meter.next_read)) {
        continue;
      }
      lock.unlock();
      const std::optional<int> db = keeper.ReadStrength();
      lock.lock();
      KeepReading(shared, db);
      continue;
    }
    const ReceiverPlan plan = shared.pending.front();
    shared.pending.pop_front();
    lock.unlock();

    RigAnswer answer = keeper.Carry(plan);
    // The reading on what the plan tuned to, before its status line goes.
    const std::optional<int> db = answer.lost ? std::nullopt : keeper.ReadStrength();
    const bool has = keeper.open() && rig.HasStrength();

    lock.lock();
    if (keeper.open()) shared.meter.has = has;
    KeepReading(shared, db);
    shared.answers.push_back(std::move(answer));
    WakeTheDevice(shared);
  }
  lock.unlock();
  if (keeper.open()) rig.Close();
}

void RunRig(std::shared_ptr<Shared> shared, std::function<std::unique_ptr<Rig>()> make_rig) {
  KeepSignalsAway();
  std::unique_ptr<Rig> rig = make_rig();
  std::string reason;
  const bool open = rig != nullptr && rig->Open(reason);
  std::optional<RigKeeper> keeper;
  bool has_strength = false;
  std::optional<int> db;
  if (open) {
    keeper.emplace(*rig);
    has_strength = rig->HasStrength();
    db = keeper->ReadStrength();
  }
  {
    std::lock_guard lock(shared->mutex);
    shared->opening = open ? Shared::Opening::kOpen : Shared::Opening::kFailed;
    shared->open_reason = reason;
    shared->meter.has = has_strength;
    KeepReading(*shared, db);
  }
  shared->changed.notify_all();
  if (open) ServePlans(*shared, *rig, *keeper);
  keeper.reset();
  rig.reset();
  {
    std::lock_guard lock(shared->mutex);
    shared->finished = true;
  }
  shared->changed.notify_all();
}

}  // namespace

RigDevice::RigDevice(std::string name, std::function<std::unique_ptr<Rig>()> make_rig)
    : RigDevice(std::move(name), std::move(make_rig), Bounds{}) {}

RigDevice::RigDevice(std::string name, std::function<std::unique_ptr<Rig>()> make_rig,
                     Bounds bounds)
    : name_(std::move(name)), make_rig_(std::move(make_rig)), bounds_(bounds) {}

RigDevice::~RigDevice() {
  Close();
}

bool RigDevice::Open(std::string& reason) {
  if (shared_) return true;
  auto shared = std::make_shared<Shared>();
  shared->strength_every = Duration(bounds_.strength_every);
  shared->strength_interest = Duration(bounds_.strength_interest);
  shared->wake_fd = HostLineCalls.eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (shared->wake_fd < 0) {
    reason = name_ + ": " + std::strerror(errno);
    return false;
  }
  shared->thread = std::thread(RunRig, shared, make_rig_);
  shared_ = shared;
  Shared::Opening opening;
  {
    std::unique_lock lock(shared->mutex);
    shared->changed.wait_for(lock, Duration(bounds_.open),
                             [&] { return shared->opening != Shared::Opening::kPending; });
    opening = shared->opening;
    reason = shared->open_reason;
  }
  if (opening != Shared::Opening::kOpen) {
    if (opening == Shared::Opening::kPending) {
      reason = name_ + ": the rig did not answer within " + DurationText(bounds_.open);
    }
    StopThread();
    return false;
  }
  ClearQueues();
  burst_ = CommandBurst{};
  commands_.clear();
  rig_lost_ = false;
  return true;
}

void RigDevice::StopThread() {
  if (!shared_) return;
  std::shared_ptr<Shared> shared = std::move(shared_);
  bool finished;
  {
    std::unique_lock lock(shared->mutex);
    shared->stop = true;
    shared->plan_waiting.notify_all();
    finished =
        shared->changed.wait_for(lock, Duration(bounds_.close), [&] { return shared->finished; });
  }
  // A rig that hangs in a call keeps its thread; it ends on its own and
  // the shared part goes with it.
  if (finished) {
    shared->thread.join();
  } else {
    shared->thread.detach();
  }
}

void RigDevice::Close() {
  StopThread();
  ClearQueues();
}

bool RigDevice::HasSignalMeter() const {
  if (!shared_) return false;
  std::lock_guard lock(shared_->mutex);
  return shared_->meter.has;
}

SignalLevel RigDevice::ReadSignalLevel() {
  SignalLevel level;
  if (!shared_) return level;
  std::lock_guard lock(shared_->mutex);
  Shared::Meter& meter = shared_->meter;
  if (!meter.has) return level;
  const auto now = Shared::Clock::now();
  // Followed again after a quiet while, the meter is read at once.
  if (!MeterFollowed(*shared_, now)) {
    meter.asked = true;
    shared_->plan_waiting.notify_one();
  }
  meter.wanted_until = now + shared_->strength_interest;
  level.read = meter.db.has_value();
  level.db = meter.db.value_or(0);
  return level;
}

void RigDevice::Configure(const LineSettings& settings) {
  line_ = settings;
}

bool RigDevice::Carrying() const {
  return shared_ != nullptr;
}

int RigDevice::WaitDescriptor() const {
  return shared_ ? shared_->wake_fd : -1;
}

void RigDevice::Transmit(std::uint8_t byte, Ticks now) {
  EndBurstBy(now);
  if (Carrying()) burst_.Feed(byte, now, commands_);
}

bool RigDevice::Receive(Ticks now, std::uint8_t& byte) {
  EndBurstBy(now);
  return QueuedLine::Receive(now, byte);
}

Ticks RigDevice::NextArrival(Ticks now) const {
  const Ticks next = QueuedLine::NextArrival(now);
  if (!burst_.open()) return next;
  return std::min(next, burst_.End(LineCharacterTime(line_)));
}

void RigDevice::MoveBytes(short revents, Ticks now) {
  EndBurstBy(now);
  QueuedLine::MoveBytes(revents, now);
}

void RigDevice::EndBurstBy(Ticks now) {
  const Ticks character = LineCharacterTime(line_);
  if (!Carrying() || !burst_.EndedBy(now, character)) return;
  const Ticks ended = burst_.End(character);
  burst_.Close(commands_);
  std::vector<ReceiverPlan> plans;
  for (const ReceiverCommand& command : commands_) AddToPlans(plans, command);
  commands_.clear();
  // Every burst is answered, even one that asked nothing.
  if (plans.empty()) plans.emplace_back();
  for (ReceiverPlan& plan : plans) {
    plan.at = ended;
    Submit(plan);
  }
}

void RigDevice::Submit(ReceiverPlan plan) {
  ++plans_sent_;
  std::lock_guard lock(shared_->mutex);
  std::deque<ReceiverPlan>& pending = shared_->pending;
  if (pending.empty() || !MergePlans(pending.back(), plan)) {
    if (pending.size() >= kPendingLimit) pending.pop_front();
    pending.push_back(plan);
  }
  shared_->plan_waiting.notify_one();
}

void RigDevice::ReadAvailable() {
  std::lock_guard lock(shared_->mutex);
  std::deque<RigAnswer>& answers = shared_->answers;
  if (answers.empty()) return;
  // The thread adds each answer and its wake-up under this lock: without
  // answers there is no wake-up to take, and with them it is taken here.
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t got = HostLineCalls.read(shared_->wake_fd, &count, sizeof count);
  while (!answers.empty()) {
    const RigAnswer& answer = answers.front();
    if (!answer.lost) {
      const std::string line = StatusLine(answer.status);
      if (input_.size() + line.size() > kInputLimit) {
        // Taken once the UART has made room; the descriptor is quiet meanwhile.
        break;
      }
      input_.insert(input_.end(), line.begin(), line.end());
    }
    ++answers_;
    rig_lost_ = answer.lost;
    for (const std::string& note : answer.notes) {
      if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) notes_.push_back(note);
    }
    answers.pop_front();
  }
}

}  // namespace platform
