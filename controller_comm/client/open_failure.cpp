/*
 * Turns a failed link open into the text the programs show. A serial failure becomes its fault's
 * short phrase around the device path, and a UDP failure names the held local port.
 * OpenFailureText wraps any reason it finds in the 打开失败 brackets, or else returns the caller's
 * fallback.
 */
#include "controller_comm/client/open_failure.h"

namespace tarnex_client {
std::string SerialFaultText(const SerialPortProblem &problem, int32_t comPort) {
  switch (problem.fault) {
    case SerialFault::None: return std::string();
    case SerialFault::BadNumber: return "串口号 " + std::to_string(comPort) + " 无效";
    case SerialFault::Missing: return problem.path + " 不存在";
    case SerialFault::NoPermission: return problem.path + " 无权限，请加入 " + problem.group + " 组";
    case SerialFault::Busy: return problem.path + " 被其他程序占用";
    case SerialFault::NotSerial: return problem.path + " 不是串口";
  }
  // This is reached only for a fault value outside the listed enumerators, and it gives no reason.
  return std::string();
}

std::string OpenFailureReason(IPlcApi &api, int32_t devTypePort, int32_t localUdpPort) {
  const LinkKind kind = LinkRequestKind(devTypePort);
  const int32_t comPort = LinkRequestComPort(devTypePort);
  // A serial request's reason comes wholly from the api's record of the failed open; the UDP check
  // is never made for it.
  if (kind == LinkKind::Serial) return SerialFaultText(api.serialPortProblem(comPort), comPort);
  // Port 0 takes any free port, so only a fixed port can be held by another
  // program.
  if (kind == LinkKind::Udp && localUdpPort > 0 && api.localUdpPortTaken(localUdpPort)) {
    return "本地端口 " + std::to_string(localUdpPort) + " 已被占用";
  }
  // Any other link kind, or a UDP port that is 0 or free, gives an empty reason.
  return std::string();
}

std::string OpenFailureText(IPlcApi &api, int32_t devTypePort, int32_t localUdpPort, std::string_view fallback) {
  const std::string reason = OpenFailureReason(api, devTypePort, localUdpPort);
  // An empty reason, including that of SerialFault::None, leaves the caller's fallback as the
  // whole text.
  if (reason.empty()) return std::string(fallback);
  return "打开失败（" + reason + "）";
}

}  // namespace tarnex_client
