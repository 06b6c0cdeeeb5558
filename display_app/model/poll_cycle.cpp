/*
 * Steps a controller's poll through plan, status and clock reads and tracks whether the link
 * answers. nextRead picks the block and records it in lastRead_, and fits compares a reply's word
 * count against that block. The decode and answer calls send phase_ back to the plan after an
 * outage. timedOut counts misses until the second in a row takes the link offline.
 */
#include "display_app/model/poll_cycle.h"

#include <limits>

namespace morvit {

const plc::RegisterBlock &BlockOf(PollPhase phase) {
  switch (phase) {
    case PollPhase::Plan: return plc::kBlockPlan;
    case PollPhase::Status: return plc::kBlockStatus;
    default: return plc::kBlockClock;
  }
}

void PollCycle::reset() {
  linkState_ = LinkState::Unknown;
  timeoutCount_ = 0;
  lastRead_ = PollPhase::None;
}

PollPhase PollCycle::nextRead() {
  if (phase_ == PollPhase::None) return PollPhase::None;
  // Offline polling always reads the clock, whatever phase was set.
  if (linkState_ == LinkState::Offline) phase_ = PollPhase::Clock;
  const PollPhase read = phase_;
  lastRead_ = read;
  // The plan is read again until its reply is decoded.
  if (read == PollPhase::Status) phase_ = PollPhase::Clock;
  if (read == PollPhase::Clock) phase_ = PollPhase::Status;
  return read;
}

bool PollCycle::fits(uint16_t count) const { return lastRead_ == PollPhase::None || count == BlockOf(lastRead_).count; }

void PollCycle::blockDecoded() {
  if (linkState_ == LinkState::Offline) phase_ = PollPhase::Plan;
}

void PollCycle::answered(bool planDecoded) {
  const bool wasOffline = linkState_ == LinkState::Offline;
  timeoutCount_ = 0;
  linkState_ = LinkState::Online;
  if (wasOffline && !planDecoded) phase_ = PollPhase::Plan;
}

PollCycle::TimeOut PollCycle::timedOut() {
  // The count stops at the int32 limit rather than overflowing during a long outage.
  if (timeoutCount_ < std::numeric_limits<int32_t>::max()) ++timeoutCount_;
  if (timeoutCount_ < 2) return TimeOut::Counted;
  const bool wasOffline = linkState_ == LinkState::Offline;
  linkState_ = LinkState::Offline;
  return wasOffline ? TimeOut::Offline : TimeOut::WentOffline;
}

}  // namespace morvit
