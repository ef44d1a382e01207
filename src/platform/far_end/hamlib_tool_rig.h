// The rig of a tool through libhamlib's C API: ToolRig's reads and sets as
// Hamlib calls (rig_get_freq, rig_get_mode, the STRENGTH level where
// rig_has_get_level says the rig has it, rig_set_freq, rig_set_mode), the
// modes and passbands by the tables of hamlib_mapping.h. Every read asks
// the rig, never Hamlib's cache. An error that is no refusal (the rig stops
// answering, the daemon's connection is lost) closes the rig. A tool has one
// rig on one thread: making one touches Hamlib's table of backends, which
// HamlibRig guards for the program's rigs on their threads.
#pragma once

#include <hamlib/rig.h>

#include <memory>
#include <string>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/tool_rig.h"

namespace platform {

class HamlibToolRig : public ToolRig {
 public:
  explicit HamlibToolRig(const RigBinding& binding) : binding_(binding) {}
  HamlibToolRig(const HamlibToolRig&) = delete;
  HamlibToolRig& operator=(const HamlibToolRig&) = delete;
  ~HamlibToolRig() override { Close(); }

  bool Open(std::string& reason) override;
  void Close() override;
  RigCall ReadFrequency(std::int64_t& hertz, std::string& reason) override;
  RigCall ReadMode(RigMode& mode, std::string& reason) override;
  bool HasStrength() override;
  RigCall ReadStrength(int& db, std::string& reason) override;
  RigCall SetFrequency(std::int64_t hertz, std::string& reason) override;
  RigCall SetMode(int mode, int bandwidth, std::string& reason) override;

  // The rig while open, for tests that take capabilities away; null while closed.
  RIG* rig() const { return rig_; }

 private:
  // What the result of a call came to; a lost rig is closed.
  RigCall Outcome(int result, std::string& reason);
  pbwidth_t PassbandWidth(rmode_t mode, int bandwidth);

  RigBinding binding_;
  RIG* rig_ = nullptr;
};

// The rig of a --rig binding, closed. The Hamlib module makes it so, and
// tests make it in process.
std::unique_ptr<ToolRig> MakeHamlibToolRig(const RigBinding& binding);

}  // namespace platform
