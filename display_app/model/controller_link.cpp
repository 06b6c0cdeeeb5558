/*
 * Opens and closes the selected controller's link, sends the queue head, and tells whether a
 * completion notice belongs to the current link. sendQueued stamps inFlight_ with the current
 * generation only when the library reports that the send started. forgetSends raises the
 * generation, so takeNotice then rejects a notice from an earlier send.
 */
#include "display_app/model/controller_link.h"

#include "controller_comm/client/open_failure.h"
#include "controller_comm/client/user_ini_names.h"
#include "platform/cp936.h"

namespace morvit {
namespace {

// The open request of a controller's link; a connection mode other than
// serial or network (UDP) asks for no link.
int32_t DevTypePort(const TPlcParm &plc) {
  using tarnex_client::LinkKind;
  const LinkKind kind = plc.ConnMode == user_ini::kConnModeSerial    ? LinkKind::Serial
                        : plc.ConnMode == user_ini::kConnModeNetwork ? LinkKind::Udp
                                                                     : LinkKind::None;
  return tarnex_client::LinkRequest(kind, plc.Comm);
}

}  // namespace

bool ControllerLink::open(const TPlcParm &plc) {
  // The library's -1 is kept as the slot, and close and the library both read it as no link.
  slot_ = api_.openDev(DevTypePort(plc), settings_.baud, settings_.localUdpPort);
  return slot_ != -1;
}

void ControllerLink::close() {
  api_.closeDev(slot_);
  slot_ = -1;
}

void ControllerLink::sendQueued(const TPlcParm &plc) {
  const int32_t started = api_.send(slot_, cp936::FromUtf8(plc.IP), plc.Port);
  if (tarnex_client::SendStarted(started)) inFlight_ = generation_;
}

bool ControllerLink::takeNotice() {
  // Example: a send starts at generation 3, then forgetSends makes it 4; the late notice gives
  // false and is still consumed.
  const bool current = inFlight_ && *inFlight_ == generation_;
  inFlight_.reset();
  return current;
}

std::string ControllerLink::openFailureText(const TPlcParm *plc) {
  static constexpr const char *kFailed = "打开设备失败";
  if (!plc) return kFailed;
  return tarnex_client::OpenFailureText(api_, DevTypePort(*plc), settings_.localUdpPort, kFailed);
}

}  // namespace morvit
