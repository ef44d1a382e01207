// A rig as the device on a UART drives it: opened, given plans to carry out,
// closed. Every call may block for as long as the rig takes to answer (a slow
// serial line, a network daemon), so a device calls them only from a thread
// of its own, one rig per thread; the calls of one rig never overlap.
#pragma once

#include <string>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/far_end/receiver_plan.h"

namespace platform {

struct RigAnswer {
  // The rig stopped answering (unplugged, the daemon gone, a timeout); it is
  // closed, and `status` means nothing.
  bool lost = false;
  // What the rig reports after the plan, read back from it; what could not
  // be read back is unknown.
  ReceiverStatus status;
  // A read the rig can make failed (an answer refused or garbled): the rig
  // is still there, but a rig whose read-backs fail plan after plan is no
  // longer heard.
  bool read_back_failed = false;
  // What the plan asked that the rig cannot do, each told once in the rig's
  // life, as sentences for the user.
  std::vector<std::string> notes;
};

// A reading of the rig's S-meter (Hamlib's STRENGTH level).
struct StrengthAnswer {
  bool lost = false;  // the rig stopped answering, as in RigAnswer
  bool read = false;  // `db` holds the reading
  int db = 0;         // dB relative to S9
};

class Rig {
 public:
  virtual ~Rig() = default;
  // False, with a reason for the user, when the rig cannot be reached.
  virtual bool Open(std::string& reason) = 0;
  virtual void Close() = 0;
  // Carries out the plan on an open rig: what the rig cannot do is skipped
  // and noted, and the status is what the rig really has afterwards.
  virtual RigAnswer Perform(const ReceiverPlan& plan) = 0;
  // Whether the open rig has an S-meter that can be read; a rig without
  // one is never asked for it.
  virtual bool HasStrength() { return false; }
  virtual StrengthAnswer ReadStrength() { return {}; }
};

}  // namespace platform
