/*
 * Forwards each IPlcApi call straight to the link library's PLC_ and CMD_ functions and adds one
 * piece of state: the errno of the last serial open for each COM port. openDev records that errno,
 * and serialPortProblem later turns it into a SerialPortProblem. So serialPortProblem must follow
 * the failed openDev on the same object to see its reason. The UDP port question is answered by a
 * probe made at the time of the call, not from stored state.
 */
#include "controller_comm/client/tarnex_plc_api.h"

#include <cerrno>

#include "controller_comm/client/serial_open_failure.h"
#include "controller_comm/client/udp_port_probe.h"
#include "tarnex.h"

namespace tarnex_client {

int32_t TarnexPlcApi::startup(int32_t mode) { return PLC_Startup(mode); }
int32_t TarnexPlcApi::cleanup() { return PLC_Cleanup(); }
void TarnexPlcApi::setNotify(HWND window, int32_t message) { PLC_SetNotify(window, message); }
int32_t TarnexPlcApi::openDev(int32_t devTypePort, int32_t baud, int32_t localPort) {
  const int32_t slot = PLC_OpenDev(devTypePort, baud, localPort);
  // errno is taken at once, before the map insertion below can change it, and it is kept only when
  // the slot is -1.
  const int error = errno;  // the reason the library's open met, on -1
  if (LinkRequestKind(devTypePort) == LinkKind::Serial) {
    // Each serial open overwrites the port's entry, so a later successful open stores 0.
    // DescribeSerialOpenFailure maps that 0 to None unless the COM number has no path.
    serialOpenErrors_[LinkRequestComPort(devTypePort)] = slot == -1 ? error : 0;
  }
  return slot;
}
void TarnexPlcApi::closeDev(int32_t slot) { PLC_CloseDev(slot); }
PlcReply TarnexPlcApi::getData() {
  // The reply is zero-initialised before the library fills it.
  PlcReply reply{};
  PLC_GetData(&reply);
  return reply;
}
int32_t TarnexPlcApi::getCmdCount() { return PLC_GetCmdCount(); }
int32_t TarnexPlcApi::send(int32_t slot, const std::string &host, int32_t port) {
  return PLC_Send(slot, host.c_str(), port);
}
int32_t TarnexPlcApi::cmdRead(int32_t address, int32_t firstRegister, int32_t count) {
  return CMD_Read(address, firstRegister, count);
}
int32_t TarnexPlcApi::cmdWrite(int32_t address, int32_t firstRegister, const uint16_t *values, int32_t count) {
  return CMD_Write(address, firstRegister, values, count);
}
int32_t TarnexPlcApi::cmdSetAW(int32_t address, int32_t n, int32_t value) { return CMD_SetAW(address, n, value); }
int32_t TarnexPlcApi::cmdSetTimerEnable(int32_t address, int32_t value) { return CMD_SetTimerEnable(address, value); }
int32_t TarnexPlcApi::cmdSetTimeCheck(int32_t address, int32_t a, int32_t b, int32_t c, int32_t d) {
  return CMD_SetTimeCheck(address, a, b, c, d);
}
int32_t TarnexPlcApi::cmdPowerOnLC(int32_t address, int32_t n) { return CMD_PowerOnLC(address, n); }
int32_t TarnexPlcApi::cmdPowerOffLC(int32_t address, int32_t n) { return CMD_PowerOffLC(address, n); }
// The port is probed now, not looked up from the failed open.
bool TarnexPlcApi::localUdpPortTaken(int32_t port) { return UdpPortInUse(port); }
SerialPortProblem TarnexPlcApi::serialPortProblem(int32_t comPort) {
  // A port with no recorded open through this object is described with error 0.
  const auto opened = serialOpenErrors_.find(comPort);
  return DescribeSerialOpenFailure(comPort, opened == serialOpenErrors_.end() ? 0 : opened->second);
}

}  // namespace tarnex_client
