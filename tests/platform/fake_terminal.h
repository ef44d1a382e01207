// A pipe standing for the terminal in the host platform's tests: the test
// types into one end, the event loop reads the other.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace kestrel_test {

class FakeTerminal {
 public:
  FakeTerminal() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      read_ = ends[0];
      write_ = ends[1];
    }
  }
  ~FakeTerminal() {
    HangUp();
    if (read_ >= 0) close(read_);
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  int fd() const { return read_; }
  void Type(const std::string& bytes) const {
    [[maybe_unused]] ssize_t n = write(write_, bytes.data(), bytes.size());
  }
  void HangUp() {
    if (write_ >= 0) close(write_);
    write_ = -1;
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace kestrel_test
