#pragma once
// Why a serial port did not open: the reason the link library's open met,
// with the device the COM number names.
#include <cstdint>
#include <string>

namespace tarnex_client {

enum class SerialFault {
  None,          // the port opened, or nothing explains the failure
  BadNumber,     // the COM number is outside 1..256
  Missing,       // no such device (also a link to one that is gone)
  NoPermission,  // the user may not open the device
  Busy,          // another program holds the port
  NotSerial,     // the entry is no serial device
};

struct SerialPortProblem {
  SerialFault fault = SerialFault::None;
  // The device: the path COM n resolves to, or for a link in the
  // executable's directory the link's target.
  std::string path;
  // NoPermission: the group whose members may use the device ("dialout"
  // unless the device names another).
  std::string group;

  bool operator==(const SerialPortProblem &) const = default;
};

// The problem of COM n whose open failed with error (the errno the link
// library's open gave, 0 for none): the fault it means, the device, and for
// NoPermission the group that may use it. It looks at the device's path and
// mode but never opens it, so the reason stays the one the open met.
SerialPortProblem DescribeSerialOpenFailure(int32_t comPort, int error);

}  // namespace tarnex_client
