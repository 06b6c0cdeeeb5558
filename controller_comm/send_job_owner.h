#pragma once
// What the send worker asks of the one who hands it a job, and all it knows
// of it: the worker takes the reply into the owner's record, drops the queue
// entry it sent, reads where the completion notice goes, and ends the send.
// The worker calls these on its own thread, one job at a time; the owner
// guards its own state.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "controller_comm/reply_match.h"
#include "window_messages.h"

namespace tarnex {

class SendJobOwner {
 public:
  // Takes a complete reply text as TakeReply does: the result it ends the
  // wait with, or nothing to keep waiting.
  virtual std::optional<int> takeReply(std::string_view text, const ExpectedReply &expected) = 0;
  // Removes the queue head when it is still the entry `id` (a job's
  // queueEntry, never 0).
  virtual void removeSentEntry(uint64_t id) = 0;
  // The notice window and message, read together when the notice goes out.
  virtual std::pair<HWND, int32_t> notifyTarget() const = 0;
  // The job is over, its notice handled or taken back: the next send may
  // start.
  virtual void endSend() = 0;

 protected:
  ~SendJobOwner() = default;
};

}  // namespace tarnex
