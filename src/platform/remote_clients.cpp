#include "platform/remote_clients.h"

namespace platform {

RequestLineFramer::Result RequestLineFramer::Feed(std::uint8_t byte) {
  if (byte == '\n') {
    if (skipping_) {
      skipping_ = false;
      return Result::kMore;
    }
    line_.swap(building_);
    building_.clear();
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return Result::kLine;
  }
  if (skipping_) return Result::kMore;
  building_.push_back(static_cast<char>(byte));
  // One byte of room for the "\r" of a "\r\n" line end.
  if (building_.size() > RemoteClients::kLineLimit + 1 ||
      (building_.size() == RemoteClients::kLineLimit + 1 && byte != '\r')) {
    building_.clear();
    skipping_ = true;
    return Result::kTooLong;
  }
  return Result::kMore;
}

}  // namespace platform
