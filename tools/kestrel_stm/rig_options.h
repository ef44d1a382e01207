// The options of kestrel-stm's radio commands: which rig (--rig, the same
// bindings as a port of the program's), and what to set on it (--mode,
// --bandwidth), with the checks of their values for the command table.
// Pure: the caller passes $KESTREL_RIG in.
#pragma once

#include <string>
#include <string_view>

#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

// Where the radio is when neither --rig nor $KESTREL_RIG says: a rigctld, or
// a Kestrel serving KESTREL_RIGCTLD, on this machine's rigctl port.
inline constexpr const char* kDefaultRigBinding = "rigctld:localhost:4532";
inline constexpr const char* kRigVariable = "KESTREL_RIG";

// The binding the command names: --rig, else `rig_variable` (the value of
// $KESTREL_RIG, null when unset or empty), else the default.
std::string ChosenRigBinding(const Invocation& invocation, const char* rig_variable);

// The code of a mode or a bandwidth named on the command line, in any case
// ("usb", "Narr"), or -1 for none such. The bandwidths are wide, inter and narr.
int ModeCodeOf(std::string_view name);
int BandwidthCodeOf(std::string_view name);

// Why `text` is not what the option takes, or "" when it is.
std::string NotARigBinding(std::string_view text);  // --rig
std::string NotARigMode(std::string_view text);     // --mode
std::string NotABandwidth(std::string_view text);   // --bandwidth

}  // namespace kestrel_stm
