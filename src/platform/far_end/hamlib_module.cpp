// The entry points of kestrel-hamlib.so (see hamlib_module.h). Everything
// else in the module is hidden: only these names are exported.
#include "platform/far_end/hamlib_module.h"

#include <type_traits>

#include "platform/far_end/hamlib_rig.h"
#include "platform/far_end/hamlib_tool_rig.h"

#pragma GCC visibility push(default)
extern "C" {

int kestrel_hamlib_interface() {
  return platform::kHamlibModuleInterface;
}

platform::Rig* kestrel_hamlib_make_rig(int model, const char* device, unsigned speed,
                                       const char* name) {
  platform::RigBinding binding;
  binding.model = model;
  binding.device = device;
  binding.speed = speed;
  return platform::MakeHamlibRig(binding, name).release();
}

platform::ToolRig* kestrel_hamlib_make_tool_rig(int model, const char* device, unsigned speed) {
  platform::RigBinding binding;
  binding.model = model;
  binding.device = device;
  binding.speed = speed;
  return platform::MakeHamlibToolRig(binding).release();
}

}  // extern "C"
#pragma GCC visibility pop

// The program calls them as the types it looks them up as.
static_assert(
    std::is_same_v<decltype(kestrel_hamlib_interface), platform::HamlibInterfaceFunction>);
static_assert(std::is_same_v<decltype(kestrel_hamlib_make_rig), platform::HamlibMakeRigFunction>);
static_assert(
    std::is_same_v<decltype(kestrel_hamlib_make_tool_rig), platform::HamlibMakeToolRigFunction>);
