#include "platform/far_end/unusable_line.h"

#include <utility>

namespace platform {
namespace {

class UnusableLine : public SerialDevice {
 public:
  explicit UnusableLine(std::string reason) : reason_(std::move(reason)) {}
  bool Open(std::string& reason) override {
    reason = reason_;
    return false;
  }
  void Transmit(std::uint8_t, Ticks) override {}
  bool Receive(Ticks, std::uint8_t&) override { return false; }

 private:
  std::string reason_;
};

}  // namespace

std::unique_ptr<SerialDevice> MakeUnusableLine(std::string reason) {
  return std::make_unique<UnusableLine>(std::move(reason));
}

}  // namespace platform
