// A rig driven through libhamlib's C API, played as a receiver: a plan's
// channel, frequency, mode and bandwidth, gain, attenuator and store become
// Hamlib calls by the tables of platform/far_end/hamlib_mapping.h, and the
// status is read back from the rig afterwards (rig_get_freq, rig_get_mode,
// the AGC and ATT levels, the memory channel).
//
// - "C###" selects the memory channel (rig_set_mem). A rig that shows the
//   channel in memory mode has it copied into the VFO when it can
//   (RIG_OP_TO_VFO) and is otherwise left showing it, until the next tuning
//   puts it back on the VFO it was on; a rig that stays on its VFO and can
//   read its channels (rig_get_channel) is tuned to the channel's contents,
//   an empty channel leaving it as it was.
// - "E1" stores the VFO into the selected channel (RIG_OP_FROM_VFO).
// - What the rig cannot do (a mode it lacks, no AGC or attenuator control,
//   no such memory channel, no passband of that kind, no storing) is
//   skipped and noted once; the status line then says what the rig really
//   has, and what it cannot tell reads as unknown.
// - An error that is no refusal (the rig stops answering, the connection to
//   a daemon is lost) ends the plan: the answer says the rig is lost, and
//   the rig is closed.
// - The S-meter is the STRENGTH level, where rig_has_get_level says the rig
//   has it.
// - A read-back the rig refuses or garbles (an answer taken for another's)
//   leaves that field unknown, never at the last value read, and the answer
//   says the read-back failed; a read the rig does not have is no failure.
//
// `rigctld:HOST:PORT` is Hamlib's network model (2) to HOST:PORT. The calls
// block; RigDevice makes them from a thread of its own.
#pragma once

#include <hamlib/rig.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/rig.h"

namespace platform {

struct HamlibTarget {
  rig_model_t model = RIG_MODEL_DUMMY;
  std::string device;  // the serial device, or HOST:PORT of the network model
  unsigned speed = 0;  // baud; 0: the rig's default
  std::string name;    // as the user named it, e.g. "hamlib:3073:/dev/ttyUSB0:19200"
};

class HamlibRig : public Rig {
 public:
  explicit HamlibRig(HamlibTarget target) : target_(std::move(target)) {}
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;
  ~HamlibRig() override { Close(); }

  bool Open(std::string& reason) override;
  void Close() override;
  RigAnswer Perform(const ReceiverPlan& plan) override;
  bool HasStrength() override;
  StrengthAnswer ReadStrength() override;

  // The rig while open, for tests that look at it through Hamlib directly or
  // take capabilities away; null while closed.
  RIG* rig() const { return rig_; }
  // Run on every open, just after the rig has opened (tests: a rig without
  // some capability).
  std::function<void(RIG*)> after_open;

 private:
  // One call's result: true when it was done. A refusal is only false; any
  // other error marks the rig lost.
  bool Done(int result);
  // One read of the read-back, as Done; a read that fails for another
  // reason than the rig having no such read marks the read-back failed.
  bool Read(int result);
  // Says once, under `kind`, what the rig cannot do.
  void Note(const std::string& kind, const std::string& text);
  // Notes that the rig refused `what`, with its reason, unless it was lost.
  void NoteRefusal(const std::string& kind, const std::string& what);

  void SelectChannel(int channel);
  void RecallChannel(int channel);
  void LeaveMemoryMode();
  void SetModeAndPassband(int mode, int bandwidth);
  pbwidth_t PassbandWidth(rmode_t mode, int bandwidth);
  void SetGain(int gain);
  void SetAttenuator(int attenuator);
  void Store();
  ReceiverStatus ReadBack();

  HamlibTarget target_;
  RIG* rig_ = nullptr;
  bool lost_ = false;
  int last_result_ = RIG_OK;
  std::vector<std::string> notes_;  // of the plan being carried out
  std::set<std::string> noted_;     // kinds told, for the rig's whole life
  int selected_channel_ = ReceiverStatus::kUnknown;
  bool in_memory_mode_ = false;  // the channel selection left the rig showing it
  vfo_t vfo_before_memory_ = RIG_VFO_A;
  int reported_bandwidth_ = ReceiverStatus::kUnknown;
  bool read_back_failed_ = false;  // by the last ReadBack
};

// The rig of a KESTREL_COMn binding, closed; `name` is the value as the user
// wrote it. The Hamlib module makes its rigs so, and tests make them in
// process (a RigMaker).
std::unique_ptr<Rig> MakeHamlibRig(const RigBinding& binding, const std::string& name);

}  // namespace platform
