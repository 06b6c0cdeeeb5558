#pragma once
// The library's one resident send worker: it runs the jobs handed to it, one
// at a time, with the send-and-wait on the job's link and the completion
// notice, and reports back to the job's owner (SendJobOwner), of whom it
// knows nothing else.
#include <cstdint>

#include "controller_comm/late_reply.h"
#include "controller_comm/send_job.h"
#include "controller_comm/send_job_owner.h"

namespace tarnex {

// Started by PLC_Startup or the first job, parked between jobs. StartWorker
// returns false when no thread could be started.
bool StartWorker();
// Ends the worker: a notice it is still waiting to deliver is taken back
// (never handled), a job handed to it is ended first, and the thread is
// joined, so no code of the library runs for a send once it returns. Never
// waits for a window thread, so the notice window's own thread may call it,
// also from inside a notice handler. The links of the jobs must be closed
// first (as PLC_Cleanup does), or the job's wait runs its course. Called on
// the worker's own thread (from an owner's call), it cannot join: the
// worker's notice is taken back, the worker ends once its job is over, and
// the next job starts a new worker.
void StopWorker();

// Hands job to the worker, starting it when needed. The worker sends and
// waits, takes the reply into owner's record, removes the queue entry sent,
// sends the notice to owner's target with wParam = function | result << 16
// and then ends the send; owner lives at least until its endSend. False when
// no thread could be started, or on the thread of a worker that was stopped
// (an owner's call after a stop): the job is dropped and owner is not called.
bool SubmitSendJob(SendJob job, SendJobOwner &owner);

// The worker's send-and-wait: 0 (no link, a closed link, nothing to send),
// 1, 16 or 20. Drops the link's stale input before the request goes out,
// after a late reply expected on it (watch) has been waited out, and posts
// the frame to the frame log once it is on the wire; the reply time is the
// link's. Every reply text goes to owner.takeReply.
int SendAndWait(const SendJob &job, SendJobOwner &owner, LateReplyWatch *watch = nullptr);

// Test seams: while set, no worker thread starts (as when the system has no
// thread to give); and how many worker threads this process started.
void SetWorkerStartFaultForTests(bool fail);
uint64_t WorkerStartsForTests();

}  // namespace tarnex
