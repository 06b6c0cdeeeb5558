#pragma once
// Accepting a send: the library state takes the job and the send worker runs
// it, reporting back to the state.
#include <cstdint>

#include "controller_comm/send_job.h"

namespace tarnex {

// PLC_Send and PLC_QSend: 1 while a send runs, 0 when there is nothing to
// send from the queue or the worker could not be started, else the job
// number handed to the worker.
int32_t StartSend(int32_t slot, const char *host, int32_t port, SendSource source);

}  // namespace tarnex
