/*
 * Accepts a send: the library state refuses it with a result or yields a job, which goes to the
 * send worker with the state as its owner.
 */
#include "controller_comm/send_start.h"

#include <utility>
#include <variant>

#include "controller_comm/library_state.h"
#include "controller_comm/send_worker.h"

namespace tarnex {

int32_t StartSend(int32_t slot, const char *host, int32_t port, SendSource source) {
  LibraryState &state = LibraryState::instance();
  std::variant<int32_t, SendJob> begun = state.beginSend(slot, host, port, source);
  if (const int32_t *refused = std::get_if<int32_t>(&begun)) return *refused;
  SendJob &job = std::get<SendJob>(begun);
  // Read before the job is moved into the worker.
  const int32_t number = job.number;
  if (!SubmitSendJob(std::move(job), state)) {
    // The send begun is ended, so the next one may start.
    state.endSend();
    return 0;
  }
  return number;
}

}  // namespace tarnex
