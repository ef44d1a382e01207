// What the tests' fault tables of the host's system calls share (the files'
// HostFileFaults, the lines' HostLineFaults): counting the calls of each
// kind and failing the chosen one of a kind the way the system would, by
// returning -1 with errno set.
#pragma once

#include <cerrno>
#include <map>

namespace kestrel_test {

template <typename Call>
class CallFaults {
 public:
  // The `number`-th call of `call` (counted from 1 since the table was made)
  // fails with `error`.
  void FailCall(Call call, int number, int error) { faults_[call] = {number, error}; }
  void ClearFaults() { faults_.clear(); }
  int Calls(Call call) const {
    const auto found = calls_.find(call);
    return found == calls_.end() ? 0 : found->second;
  }
  // Counts the call; true when it is to fail, with errno set.
  bool CountAndFail(Call call) {
    const int number = ++calls_[call];
    const auto found = faults_.find(call);
    if (found == faults_.end() || found->second.number != number) return false;
    errno = found->second.error;
    return true;
  }

 private:
  struct Fault {
    int number = 0;
    int error = 0;
  };
  std::map<Call, Fault> faults_;
  std::map<Call, int> calls_;
};

}  // namespace kestrel_test
