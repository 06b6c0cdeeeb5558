// What the programs say when a link does not open: the reason the failed
// open met (for a local UDP port, what the port probe finds), asked only
// where it can apply, in brackets after "打开失败".
#include "controller_comm/client/open_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_plc_api.h"

namespace tarnex_client {
namespace {

using testing::FakePlcApi;

// Link types, read from the low part of the combined device-type-and-port value.
constexpr int32_t kSerial = 1;
constexpr int32_t kUdp = 2;

// Puts the COM number in the high 16 bits and the link type in the low 16: DevTypePort(2, kSerial)
// is 0x00020001.
int32_t DevTypePort(int32_t com, int32_t type) {
  return static_cast<int32_t>((static_cast<uint32_t>(com) << 16) | type);
}

TEST(OpenFailureText, SaysWhyInBracketsOrKeepsTheCallersText) {
  // Each case gives COM 2 its problem and may mark port 8889 taken. The caller's text comes back
  // unchanged when the serial probe finds no fault, when the UDP port is free or 0, or when the
  // link type is 0. A type of 0x101 still counts as serial, since only its low byte is read.
  const struct {
    const char *what;
    int32_t devTypePort;
    int32_t localPort;
    SerialPortProblem problem;  // of COM 2
    bool portTaken;             // local port 8889
    std::string text;
  } cases[] = {
      {"gone",
       DevTypePort(2, kSerial),
       8889,
       {SerialFault::Missing, "/dev/ttyS1", ""},
       false,
       "打开失败（/dev/ttyS1 不存在）"},
      {"no permission",
       DevTypePort(2, kSerial),
       8889,
       {SerialFault::NoPermission, "/dev/ttyUSB0", "dialout"},
       false,
       "打开失败（/dev/ttyUSB0 无权限，请加入 dialout 组）"},
      {"held",
       DevTypePort(2, kSerial),
       8889,
       {SerialFault::Busy, "/dev/ttyUSB0", ""},
       false,
       "打开失败（/dev/ttyUSB0 被其他程序占用）"},
      {"no serial device",
       DevTypePort(2, kSerial),
       8889,
       {SerialFault::NotSerial, "/tmp/a", ""},
       false,
       "打开失败（/tmp/a 不是串口）"},
      {"serial, nothing found", DevTypePort(2, kSerial), 8889, {}, true, "打开设备失败"},
      {"local port held",
       DevTypePort(2, kUdp),
       8889,
       {SerialFault::Missing, "/dev/ttyS1", ""},
       true,
       "打开失败（本地端口 8889 已被占用）"},
      {"local port free", DevTypePort(2, kUdp), 8889, {}, false, "打开设备失败"},
      {"any free local port", DevTypePort(2, kUdp), 0, {}, true, "打开设备失败"},
      {"no link type", DevTypePort(2, 0), 8889, {SerialFault::Missing, "/dev/ttyS1", ""}, true, "打开设备失败"},
      {"type in the low byte only",
       DevTypePort(2, 0x101),
       8889,
       {SerialFault::Missing, "/dev/ttyS1", ""},
       false,
       "打开失败（/dev/ttyS1 不存在）"},
  };
  for (const auto &c : cases) {
    // A fresh fake per case, so problems and taken ports do not carry over.
    FakePlcApi api;
    api.serialProblems[2] = c.problem;
    if (c.portTaken) api.takenPorts.insert(8889);
    EXPECT_EQ(OpenFailureText(api, c.devTypePort, c.localPort, "打开设备失败"), c.text) << c.what;
  }
}

TEST(OpenFailureText, AsksOnlyWhatTheLinkTypeCanExplain) {
  FakePlcApi api;
  // Four calls but only two probes: COM 5 is asked about for the serial link and port 8889 for the
  // UDP one, while neither a UDP link on port 0 nor type 3 asks anything.
  OpenFailureText(api, DevTypePort(5, kSerial), 8889, "");
  OpenFailureText(api, DevTypePort(5, kUdp), 8889, "");
  OpenFailureText(api, DevTypePort(5, kUdp), 0, "");
  OpenFailureText(api, DevTypePort(5, 3), 8889, "");
  ASSERT_EQ(api.calls.size(), 2u);
  EXPECT_EQ(api.calls[0].name, "SerialPortProblem");
  EXPECT_EQ(api.calls[0].args, (std::vector<int64_t>{5}));
  EXPECT_EQ(api.calls[1].name, "LocalUdpPortTaken");
  EXPECT_EQ(api.calls[1].args, (std::vector<int64_t>{8889}));
}

TEST(OpenFailureText, ABadPortNumberIsNamed) {
  FakePlcApi api;
  // The bad number named is the COM number from the high 16 bits, here 0 and 300.
  api.serialProblems[0] = SerialPortProblem{SerialFault::BadNumber, "", ""};
  api.serialProblems[300] = SerialPortProblem{SerialFault::BadNumber, "", ""};
  EXPECT_EQ(OpenFailureText(api, DevTypePort(0, kSerial), 8889, "打开设备失败"), "打开失败（串口号 0 无效）");
  EXPECT_EQ(OpenFailureText(api, DevTypePort(300, kSerial), 8889, "打开设备失败"), "打开失败（串口号 300 无效）");
}

}  // namespace
}  // namespace tarnex_client
