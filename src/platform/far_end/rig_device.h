// A rig at the far end of a virtual UART's cable, played as a receiver: the
// device reads each burst of commands the program sends (the burst ends when
// the line has been quiet for three character times, as a receiver's
// firmware notices it), hands it as a plan to a thread of its own that owns
// the rig and carries the plan out on it, and sends back the status line the
// thread read from the rig afterwards. The program never waits for the rig:
// the poll loop wakes on the thread's answers through a descriptor, a rig
// that stops answering gives no status line (exactly what a silent receiver
// gives), and plans that pile up while the rig is slow are merged, the
// latest settings winning (at most `kPendingLimit` wait; beyond, the oldest
// is dropped).
//
// Opening the device starts the thread, which opens the rig; the program
// waits for that at most `kOpenBound`, and a rig that cannot be opened in
// that time leaves the port without hardware, with the rig's reason. A rig
// lost later (unplugged, its daemon stopped, its read-backs failing
// `kFailedReadBacksLimit` plans in a row) silences the line; the next burst
// opens it again, and after an attempt that failed none is made within a
// `kRetryPause` on the UART's clock. A rig found lost while a plan is carried
// out (a daemon restarted since the last one) is opened again at once,
// within the same pause, and the plan carried out on it. A rig opened again
// is given every setting the program wants (what it asked, as the rig last
// reported it: the program takes the status line for its own), as a
// receiver that kept its settings would have them, not only what the plan
// changes. What the rig was found unable
// to do is kept for the user (Notes).
//
// A rig with an S-meter has it read by the thread when the rig opens and
// after every plan (before the plan's status line goes back, so a reading
// asked after a tuning is of the new frequency), and, for `kStrengthInterest`
// after someone last asked for it, every `kStrengthEvery` while no plan
// comes; the first ask after a quiet while has it read at once. Asking
// answers the latest reading and never waits for the rig.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/far_end/receiver_plan.h"
#include "platform/far_end/rig.h"
#include "platform/host/queued_line.h"

namespace platform {

class RigDevice : public QueuedLine {
 public:
  static constexpr Ticks kOpenBound = 5 * kSecond;
  static constexpr Ticks kRetryPause = 1 * kSecond;
  static constexpr int kFailedReadBacksLimit = 3;
  static constexpr std::size_t kPendingLimit = 8;
  // How long closing waits for the thread to close the rig; a rig that hangs
  // longer is left to its thread, which ends on its own.
  static constexpr Ticks kCloseBound = 2 * kSecond;
  static constexpr Ticks kStrengthEvery = 500 * kMillisecond;
  static constexpr Ticks kStrengthInterest = 10 * kSecond;

  // How long the program waits for the rig's thread, on the host's clock:
  // these waits come before the line runs and after it has stopped.
  struct Bounds {
    Ticks open = kOpenBound;
    Ticks close = kCloseBound;
    Ticks strength_every = kStrengthEvery;
    Ticks strength_interest = kStrengthInterest;
  };

  // `name` is the rig as the user named it, for the reasons given; `make_rig`
  // builds the rig, called on the device's thread, which owns the rig from
  // then on.
  RigDevice(std::string name, std::function<std::unique_ptr<Rig>()> make_rig);
  RigDevice(std::string name, std::function<std::unique_ptr<Rig>()> make_rig, Bounds bounds);
  RigDevice(const RigDevice&) = delete;
  RigDevice& operator=(const RigDevice&) = delete;
  ~RigDevice() override;

  bool Open(std::string& reason) override;
  void Close() override;
  // The line's speed sets the character time that ends a burst.
  void Configure(const LineSettings& settings) override;
  void Transmit(std::uint8_t byte, Ticks now) override;
  bool Receive(Ticks now, std::uint8_t& byte) override;
  // Also wakes the program when a burst is over, to hand it to the rig.
  Ticks NextArrival(Ticks now) const override;
  int WaitDescriptor() const override;
  void MoveBytes(short revents, Ticks now) override;

  // What the rig cannot do, one sentence each, in the order found.
  std::vector<std::string> Notes() const override { return notes_; }
  // The rig's S-meter, as its thread last read it.
  bool HasSignalMeter() const override;
  SignalLevel ReadSignalLevel() override;
  // The last answer said the rig was lost.
  bool RigLost() const { return rig_lost_; }
  // Plans handed to the thread and answers taken from it (a lost rig's
  // too), so far.
  int plans_sent() const { return plans_sent_; }
  int answers() const { return answers_; }

  // What the device and its thread share (defined with the device).
  struct Shared;

 private:
  bool Carrying() const override;
  // Nothing waits to go out: Transmit reads each byte into the open burst.
  void Flush() override {}
  // Takes the thread's answers.
  void ReadAvailable() override;

  // Ends the open burst if the line has been quiet long enough by `now`.
  void EndBurstBy(Ticks now);
  void Submit(ReceiverPlan plan);
  void StopThread();

  std::string name_;
  std::function<std::unique_ptr<Rig>()> make_rig_;
  Bounds bounds_;
  std::shared_ptr<Shared> shared_;
  LineSettings line_;
  CommandBurst burst_;
  std::vector<ReceiverCommand> commands_;  // of the open burst
  std::vector<std::string> notes_;
  bool rig_lost_ = false;
  int plans_sent_ = 0;
  int answers_ = 0;
};

}  // namespace platform
