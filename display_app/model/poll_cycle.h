#pragma once
// The poll of a controller's link, without the link: which register block
// the next read asks for, which block a read reply answers, and whether the
// controller answers at all.
//
// After the link opens, and again after it comes back, the week plan is read
// until a plan reply is decoded; then the status registers and the
// controller's clock are read in turn. While the link is offline only the
// clock is read. Two time-outs in a row take the link offline; any answer
// brings it back.
#include <cstdint>

#include "plc_register_map.h"

namespace morvit {

// Which block the next poll reads, and which block a read reply answers.
enum class PollPhase { None = 0, Plan = 1, Status = 2, Clock = 3 };

enum class LinkState { Unknown = 0, Online = 1, Offline = 2 };

// The register block a phase reads: the plan, the status registers or the
// clock (None reads nothing; it gives the clock).
const plc::RegisterBlock &BlockOf(PollPhase phase);

class PollCycle {
 public:
  // What a time-out did to the link.
  enum class TimeOut {
    Counted,      // one time-out: the link keeps its state
    Offline,      // the link was offline already
    WentOffline,  // this time-out took it offline
  };

  // The link opened: the plan is read first.
  void start() { phase_ = PollPhase::Plan; }
  // No link to poll: nothing is read.
  void stop() { phase_ = PollPhase::None; }
  // Another link, or the same one opened again: nothing has answered yet and
  // no read is outstanding.
  void reset();

  PollPhase phase() const { return phase_; }
  // The block the outstanding read asks for; None when the last frame sent
  // was a command.
  PollPhase lastRead() const { return lastRead_; }
  LinkState linkState() const { return linkState_; }
  int32_t timeoutCount() const { return timeoutCount_; }

  // Nothing is queued: the block to read now, which the reply then answers
  // (None while stopped). Offline it is the clock; status and clock then
  // take turns.
  PollPhase nextRead();
  // A command went out: its reply answers no read.
  void commandSent() { lastRead_ = PollPhase::None; }
  // A read reply of count words: whether it is the block asked for (any
  // count fits when no read is outstanding).
  bool fits(uint16_t count) const;

  // The plan reply was decoded: status and clock follow.
  void planDecoded() { phase_ = PollPhase::Status; }
  // A status or clock reply was decoded: an offline link reads the plan
  // next.
  void blockDecoded();

  // The controller answered (a reply, or a mismatch the library saw). A
  // link that was offline reads the plan next unless this answer was the
  // plan.
  void answered(bool planDecoded);
  TimeOut timedOut();
  // The link dialog closed: the link state is unknown until the next answer.
  void forgetLinkState() { linkState_ = LinkState::Unknown; }

 private:
  PollPhase phase_ = PollPhase::None;
  PollPhase lastRead_ = PollPhase::None;
  LinkState linkState_ = LinkState::Unknown;
  int32_t timeoutCount_ = 0;
};

}  // namespace morvit
