#pragma once
// The link to the selected controller through the link library: the device
// slot it opened, the send whose completion notice is due, and the
// generation that tells a notice of this link from one of a link closed or
// opened since.
#include <cstdint>
#include <optional>
#include <string>

#include "controller_comm/client/plc_api.h"
#include "display_app/model/plc_config.h"

namespace morvit {

class ControllerLink {
 public:
  ControllerLink(tarnex_client::IPlcApi &api, tarnex_client::PlcLinkSettings settings)
      : api_(api), settings_(settings) {}
  ControllerLink(const ControllerLink &) = delete;
  ControllerLink &operator=(const ControllerLink &) = delete;

  // Opens plc's link; false when it did not open.
  bool open(const TPlcParm &plc);
  // Closes the slot (the library takes -1 as no link).
  void close();
  int32_t slot() const { return slot_; }

  // Notices of the sends so far count no more.
  void forgetSends() { ++generation_; }
  // No notice is due any more: the library was cleaned up.
  void dropNotice() { inFlight_.reset(); }
  uint64_t generation() const { return generation_; }

  // Sends the queue head to plc's host and port; a send that started has
  // its notice due.
  void sendQueued(const TPlcParm &plc);
  // A completion notice arrived: true when it is the one due on this link.
  // Afterwards none is due.
  bool takeNotice();

  // Why plc's link did not open, for the status bar: the serial device or
  // the local port another program holds, when the library's -1 can be
  // traced to one (plc null: no controller to open).
  std::string openFailureText(const TPlcParm *plc);

 private:
  tarnex_client::IPlcApi &api_;
  tarnex_client::PlcLinkSettings settings_;
  int32_t slot_ = -1;
  uint64_t generation_ = 0;
  std::optional<uint64_t> inFlight_;  // generation of the send whose notice is due
};

}  // namespace morvit
