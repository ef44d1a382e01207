// Loadable modules that are not this build's Hamlib module, for the
// loader's refusals. With KESTREL_FOREIGN_INTERFACE it has the entry points
// of a Kestrel build of another interface; with KESTREL_HALF_INTERFACE this
// build's interface number and rig maker but no tool's rig maker; without
// either, it has none.
#include "platform/far_end/hamlib_module.h"

#ifdef KESTREL_FOREIGN_INTERFACE
extern "C" {

int kestrel_hamlib_interface() {
  return platform::kHamlibModuleInterface + 1;
}

platform::Rig* kestrel_hamlib_make_rig(int, const char*, unsigned, const char*) {
  return nullptr;
}

}  // extern "C"
#elif defined(KESTREL_HALF_INTERFACE)
extern "C" {

int kestrel_hamlib_interface() {
  return platform::kHamlibModuleInterface;
}

platform::Rig* kestrel_hamlib_make_rig(int, const char*, unsigned, const char*) {
  return nullptr;
}

}  // extern "C"
#else
extern "C" int some_other_library_entry() {
  return 0;
}
#endif
