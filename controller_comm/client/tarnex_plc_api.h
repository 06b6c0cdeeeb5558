#pragma once
// The programs' call interface over the controller link library in this
// process.
#include <cstdint>
#include <map>
#include <string>

#include "controller_comm/client/plc_api.h"
#include "controller_comm/client/serial_open_failure.h"
#include "plc_reply.h"
#include "window_messages.h"

namespace tarnex_client {

// The calls go to the controller link library in this process. Tests derive
// from it to watch the calls on their way to the library.
class TarnexPlcApi : public IPlcApi {
 public:
  int32_t startup(int32_t mode) override;
  int32_t cleanup() override;
  void setNotify(HWND window, int32_t message) override;
  int32_t openDev(int32_t devTypePort, int32_t baud, int32_t localPort) override;
  void closeDev(int32_t slot) override;
  PlcReply getData() override;
  int32_t getCmdCount() override;
  int32_t send(int32_t slot, const std::string &host, int32_t port) override;
  int32_t cmdRead(int32_t address, int32_t firstRegister, int32_t count) override;
  int32_t cmdWrite(int32_t address, int32_t firstRegister, const uint16_t *values, int32_t count) override;
  int32_t cmdSetAW(int32_t address, int32_t n, int32_t value) override;
  int32_t cmdSetTimerEnable(int32_t address, int32_t value) override;
  int32_t cmdSetTimeCheck(int32_t address, int32_t a, int32_t b, int32_t c, int32_t d) override;
  int32_t cmdPowerOnLC(int32_t address, int32_t n) override;
  int32_t cmdPowerOffLC(int32_t address, int32_t n) override;
  bool localUdpPortTaken(int32_t port) override;
  // From the reason the last open of COM n through this interface met.
  SerialPortProblem serialPortProblem(int32_t comPort) override;

 private:
  // COM n -> the errno of its last open through this interface (0 when it
  // opened).
  std::map<int32_t, int> serialOpenErrors_;
};

}  // namespace tarnex_client
