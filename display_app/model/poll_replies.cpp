/*
 * Turns a completion notice into status-bar text and poll-cycle calls, and a read reply into what
 * the view shows. handle switches on the result. A read reply goes through decodeRead, which
 * checks the reply's count with cycle_.fits and then picks one of the three decodes by the phase
 * of the last read. Each decode writes into the view or config, reports to the cycle and flushes
 * the view.
 */
#include "display_app/model/poll_replies.h"

#include <array>

#include "display_app/model/controller_clock.h"
#include "display_app/model/reply_words.h"
#include "display_app/model/status_decode.h"
#include "display_app/model/week_plan.h"
#include "plc_register_map.h"

namespace morvit {

void PollReplies::handle(uint16_t result, const TPlcParm &plc) {
  switch (result) {
    case PlcResultDone: {
      const PlcReply reply = api_.getData();
      // Only the low address bytes are compared, so 0x105 and 0x05 match. A reply from another
      // station returns before any panel or the cycle is touched, and the final change bit and
      // flush are skipped too.
      if ((reply.address & 0xFF) != (plc.Addr & 0xFF)) return;
      bool planDecoded = false;
      if (reply.function == PlcFunctionRead) {
        planDecoded = decodeRead(reply);
      } else {
        view_.setStatus(kPanelAction, "完成");
      }
      view_.setStatus(kPanelLink, "在线");
      // planDecoded is true only when the reply was decoded as the plan block; a done reply that
      // is not a read passes false.
      cycle_.answered(planDecoded);
      break;
    }
    case PlcResultTimeOut: {
      view_.setStatus(kPanelAction, "超时");
      const PollCycle::TimeOut timeOut = cycle_.timedOut();
      // Any outcome other than Counted clears the mode panel, and WentOffline also shows the
      // offline state.
      if (timeOut != PollCycle::TimeOut::Counted) view_.setStatus(kPanelMode, "");
      if (timeOut == PollCycle::TimeOut::WentOffline) view_.showOffline();
      break;
    }
    case PlcResultMismatch:
      view_.setStatus(kPanelAction, "数据错误");
      view_.setStatus(kPanelLink, "在线");
      cycle_.answered(false);
      break;
    // Other results return before the status-bar change bit and the flush.
    default: return;
  }
  view_.changed(kChangeStatusBar);
  view_.flush();
}

bool PollReplies::decodeRead(const PlcReply &reply) {
  if (!cycle_.fits(reply.count)) {
    // Not the block that was asked for: show it, decode nothing.
    view_.setStatus(kPanelAction, "数据错误");
    return false;
  }
  view_.setStatus(kPanelAction, "完成");
  // The decode is chosen by the phase of the last read, not by anything in the reply; only the
  // plan path returns true.
  switch (cycle_.lastRead()) {
    case PollPhase::Plan: decodePlan(reply); return true;
    case PollPhase::Status: decodeStatus(reply); return false;
    case PollPhase::Clock: decodeClock(reply); return false;
    default: return false;
  }
}

void PollReplies::decodePlan(const PlcReply &reply) {
  auto reg = [&](int r) { return ReplyWord(reply, plc::kBlockPlan, r).value_or(0); };
  const uint16_t enable = reg(plc::kRegPlanEnable);
  // The switch shows as on only for enable values 1 to 3; 0, or 4 and up, show it as off. A
  // missing word reads as 0.
  view_.showPlanSwitch(enable >= 1 && enable <= 3);

  std::array<uint16_t, kPlanWordCount> words{};
  for (size_t k = 0; k < words.size(); ++k) words[k] = reg(plc::kRegPlanEnableBitsLow + static_cast<int>(k));
  // The decode starts from the view's current plan, then stores the changed copy back.
  WeekPlan plan = view_.weekPlan();
  DecodePlanWords(words, plan);
  view_.setWeekPlan(plan);
  cycle_.planDecoded();
  view_.flush();
}

void PollReplies::decodeStatus(const PlcReply &reply) {
  auto reg = [&](int64_t r) { return ReplyWord(reply, plc::kBlockStatus, r); };
  // Items are decoded only while a controller is selected; the mode and outputs are set either
  // way.
  if (std::vector<StatusItem> *items = config_.selectedItems()) {
    view_.keepDecoded(DecodeStatusItems(*items, reply, config_.alarmTemperature()), config_.selectedController());
    view_.showItemValues();
  }
  // A missing mode word reads as 0 and shows Manual.
  view_.setStatus(kPanelMode, reg(plc::kRegModeSwitch).value_or(0) != 0 ? "Auto" : "Manual");
  for (int k = 0; k < plc::kOutputCount; ++k) {
    // A missing output word defaults to 1 before OutputIsOn, unlike the mode word's 0.
    config_.setOutputState(k, plc::OutputIsOn(reg(plc::kRegOutputStateFirst + k).value_or(1)));
  }
  view_.changed(kChangeOutputs);
  cycle_.blockDecoded();
  view_.flush();
}

void PollReplies::decodeClock(const PlcReply &reply) {
  // Missing clock words become 0 before ClockText formats them.
  auto reg = [&](int r) { return static_cast<int>(ReplyWord(reply, plc::kBlockClock, r).value_or(0)); };
  view_.setStatus(kPanelClock, ClockText(reg(plc::kRegClockYear), reg(plc::kRegClockMonth), reg(plc::kRegClockDay),
                                         reg(plc::kRegClockHour), reg(plc::kRegClockMinute)));
  cycle_.blockDecoded();
  view_.flush();
}

}  // namespace morvit
