#include "platform/far_end/hamlib_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/host/executable_path.h"

namespace platform {
namespace {

// From the build: the module's file name, and its installed directory seen
// from the program's.
constexpr const char* kModuleFile = KESTREL_HAMLIB_MODULE;
constexpr const char* kModuleDirectoryFromProgram = KESTREL_HAMLIB_MODULE_DIR;

std::mutex module_mutex;
HamlibModuleMakers loaded_makers;  // under module_mutex

// The rig of a port whose rig could not be made: it never opens.
class AbsentRig : public Rig {
 public:
  explicit AbsentRig(std::string reason) : reason_(std::move(reason)) {}
  bool Open(std::string& reason) override {
    reason = reason_;
    return false;
  }
  void Close() override {}
  RigAnswer Perform(const ReceiverPlan&) override {
    RigAnswer answer;
    answer.lost = true;
    return answer;
  }

 private:
  std::string reason_;
};

std::string LoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

// The directory of the running program, its links followed; "" when unknown.
std::string ProgramDirectory() {
  const std::string program = ExecutablePath();
  return program.empty() ? std::string() : std::filesystem::path(program).parent_path().string();
}

HamlibModuleMakers FindHamlibModule(std::string& reason) {
  std::lock_guard lock(module_mutex);
  if (loaded_makers.make_rig != nullptr) return loaded_makers;
  const std::string directory = ProgramDirectory();
  if (directory.empty()) {
    reason = "Hamlib support is not installed (the program cannot tell where it is)";
    return {};
  }
  const std::vector<std::string> places = HamlibModulePlaces(directory);
  for (const std::string& place : places) {
    std::error_code error;
    if (!std::filesystem::exists(place, error)) continue;
    // The first module found is the one: a broken one says why, rather
    // than another being taken in its place.
    loaded_makers = LoadHamlibModuleMakers(place, reason);
    return loaded_makers;
  }
  reason = std::string("Hamlib support is not installed (") + kModuleFile + " is in neither " +
           std::filesystem::path(places.front()).parent_path().string() + " nor " +
           std::filesystem::path(places.back()).parent_path().string() + ")";
  return {};
}

}  // namespace

std::vector<std::string> HamlibModulePlaces(const std::string& directory) {
  const std::filesystem::path program_directory(directory);
  return {
      (program_directory / kModuleFile).lexically_normal().string(),
      (program_directory / kModuleDirectoryFromProgram / kModuleFile).lexically_normal().string()};
}

HamlibModuleMakers LoadHamlibModuleMakers(const std::string& path, std::string& reason) {
  const std::string cannot = "Hamlib support cannot be loaded: ";
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // The loader names the module when the module itself is at fault, but
    // not when a library it needs is missing.
    const std::string error = LoaderError();
    reason = cannot + error;
    if (error.find(path) == std::string::npos) reason += " (needed by " + path + ")";
    return {};
  }
  auto* interface_number =
      reinterpret_cast<HamlibInterfaceFunction*>(dlsym(module, kHamlibInterfaceEntry));
  auto* make_rig = reinterpret_cast<HamlibMakeRigFunction*>(dlsym(module, kHamlibMakeRigEntry));
  if (interface_number == nullptr || make_rig == nullptr) {
    reason = cannot + path + " is not Kestrel's Hamlib module";
    dlclose(module);
    return {};
  }
  const int found = interface_number();
  if (found != kHamlibModuleInterface) {
    reason = cannot + path + " is of another build of Kestrel (interface " + std::to_string(found) +
             "; this program's is " + std::to_string(kHamlibModuleInterface) + ")";
    dlclose(module);
    return {};
  }
  // A module of this interface has every maker.
  auto* make_tool_rig =
      reinterpret_cast<HamlibMakeToolRigFunction*>(dlsym(module, kHamlibMakeToolRigEntry));
  if (make_tool_rig == nullptr) {
    reason = cannot + path + " is not Kestrel's Hamlib module";
    dlclose(module);
    return {};
  }
  return {make_rig, make_tool_rig};
}

HamlibMakeRigFunction* LoadHamlibModule(const std::string& path, std::string& reason) {
  return LoadHamlibModuleMakers(path, reason).make_rig;
}

std::unique_ptr<Rig> MakeRigThroughModule(const RigBinding& binding, const std::string& name) {
  std::string reason;
  HamlibMakeRigFunction* make_rig = FindHamlibModule(reason).make_rig;
  if (make_rig == nullptr) return std::make_unique<AbsentRig>(name + ": " + reason);
  return std::unique_ptr<Rig>(
      make_rig(binding.model, binding.device.c_str(), binding.speed, name.c_str()));
}

std::unique_ptr<ToolRig> MakeToolRigThroughModule(const RigBinding& binding, std::string& reason) {
  HamlibMakeToolRigFunction* make_tool_rig = FindHamlibModule(reason).make_tool_rig;
  if (make_tool_rig == nullptr) return nullptr;
  return std::unique_ptr<ToolRig>(
      make_tool_rig(binding.model, binding.device.c_str(), binding.speed));
}

}  // namespace platform
