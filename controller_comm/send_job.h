#pragma once
// A send as the worker runs it: the job taken when the send is accepted.
//
// Everything the worker needs is copied into the job then, so commands
// built, queues emptied and slots closed afterwards never change what it
// sends or how it judges the reply. The job holds its link through a
// shared_ptr: a caller closing the slot closes the link, and the worker then
// ends the job with result 0.
#include <cstdint>
#include <memory>
#include <string>

#include "controller_comm/reply_match.h"
#include "transport/link.h"

namespace tarnex {

struct SendJob {
  int32_t number = 0;  // job number, 2 .. INT32_MAX
  int32_t slot = -1;
  std::shared_ptr<transport::Link> link;  // null for no link
  const char *frameLog = nullptr;         // the link's frame log file name
  transport::Destination to;              // UDP links: the controller
  std::string frame;                      // ':' .. CR LF; empty when there is nothing to send
  ExpectedReply expected;                 // address and function of the frame, and what it asks
  uint64_t queueEntry = 0;                // the queue entry sent (queue worker), else 0
};

// Which frame a send takes.
enum class SendSource {
  ByMode,     // the frame built last in direct mode, the queue head in queued mode
  QueueHead,  // the queue head in either mode
};

}  // namespace tarnex
