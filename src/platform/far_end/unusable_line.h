// A COM port whose binding could not be used: the card has no hardware, and
// the reason says why when the program asks for the port.
#pragma once

#include <memory>
#include <string>

#include "platform/serial_device.h"

namespace platform {

std::unique_ptr<SerialDevice> MakeUnusableLine(std::string reason);

}  // namespace platform
