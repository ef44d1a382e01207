// One environment variable set (or unset) for as long as a test needs it:
// the value it had is taken when constructed and put back (or the variable
// unset again) when destroyed. Set changes it meanwhile; a null value unsets.
#pragma once

#include <stdlib.h>

#include <string>
#include <utility>

namespace kestrel_test {

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const char* value) : name_(std::move(name)) {
    const char* before = getenv(name_.c_str());
    had_value_ = before != nullptr;
    if (had_value_) value_before_ = before;
    Set(value);
  }
  ~ScopedEnvironment() { Set(had_value_ ? value_before_.c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  bool had_value_ = false;
  std::string value_before_;
};

}  // namespace kestrel_test
