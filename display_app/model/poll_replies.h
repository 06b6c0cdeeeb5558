#pragma once
// The poll's side of a completion notice: what its result says about the
// link, on the status bar and to the poll cycle; and a read reply decoded
// into what the view shows: the plan, the status items with the mode and
// the outputs, and the controller's clock.
#include <cstdint>

#include "controller_comm/client/plc_api.h"
#include "display_app/model/plc_config.h"
#include "display_app/model/poll_cycle.h"
#include "display_app/model/power_config.h"
#include "display_app/model/power_view_state.h"
#include "plc_reply.h"

namespace morvit {

class PollReplies {
 public:
  PollReplies(tarnex_client::IPlcApi &api, PowerConfig &config, PollCycle &cycle, PowerViewState &view)
      : api_(api), config_(config), cycle_(cycle), view_(view) {}
  PollReplies(const PollReplies &) = delete;
  PollReplies &operator=(const PollReplies &) = delete;

  // The send to plc on the current link ended with result (a PlcResult*
  // value); the reply record is read when it is done.
  void handle(uint16_t result, const TPlcParm &plc);

  // The three decodes of a read reply, by the block it answers.
  void decodePlan(const PlcReply &reply);
  void decodeStatus(const PlcReply &reply);
  void decodeClock(const PlcReply &reply);

 private:
  // A read reply: decoded by the block the outstanding read asked for, or
  // shown as a data error when it is another block. True when it was the
  // plan.
  bool decodeRead(const PlcReply &reply);

  tarnex_client::IPlcApi &api_;
  PowerConfig &config_;
  PollCycle &cycle_;
  PowerViewState &view_;
};

}  // namespace morvit
