// Loads kestrel-hamlib.so, the module that drives rigs through libhamlib
// (hamlib_module.h), when the first port bound to a Hamlib rig is opened,
// and makes that port's rig with it. The module is looked for beside the
// running program (the build tree: build/kestrel and
// build/kestrel-hamlib.so), then where `make install` puts it, found from
// the program's own place (PREFIX/bin/kestrel and
// PREFIX/lib/kestrel/kestrel-hamlib.so, so an installed tree still works
// when it is moved whole). Nothing from the environment chooses it. Once
// loaded it stays for the life of the process.
//
// A module that is missing, cannot be loaded or comes from another build
// gives a rig that does not open and says why, so the port has no hardware
// ("hamlib:3073:/dev/ttyUSB0: Hamlib support is not installed (...)").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/hamlib_module.h"
#include "platform/far_end/rig.h"
#include "platform/far_end/tool_rig.h"

namespace platform {

// Where the module is looked for, in order, for a program in `directory`.
std::vector<std::string> HamlibModulePlaces(const std::string& directory);

// The makers of a module of this build.
struct HamlibModuleMakers {
  HamlibMakeRigFunction* make_rig = nullptr;
  HamlibMakeToolRigFunction* make_tool_rig = nullptr;
};

// Loads the module at `path` and checks that it is of this build: its
// makers, or none with the reason (for the user) when it is no such module.
// A module loaded is never unloaded.
HamlibModuleMakers LoadHamlibModuleMakers(const std::string& path, std::string& reason);
// The same, its rig maker alone.
HamlibMakeRigFunction* LoadHamlibModule(const std::string& path, std::string& reason);

// The program's RigMaker: the rig made by the module found beside the
// program or in its installed place, loaded on the first call.
std::unique_ptr<Rig> MakeRigThroughModule(const RigBinding& binding, const std::string& name);

// A tool's rig (tool_rig.h), closed, made by the module found so; null with
// the reason when the module cannot be had ("Hamlib support is not
// installed (...)").
std::unique_ptr<ToolRig> MakeToolRigThroughModule(const RigBinding& binding, std::string& reason);

}  // namespace platform
