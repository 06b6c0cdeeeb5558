#include "controller_comm/send_worker.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "controller_comm/frame_log.h"
#include "controller_comm/reply_wait.h"
#include "platform/send_gate.h"
#include "tarnex.h"

namespace tarnex {
namespace {

using transport::Clock;

std::atomic<bool> workerStartFault{false};
std::atomic<uint64_t> workerStarts{0};

// A job with the one it reports back to.
struct Handed {
  SendJob job;
  SendJobOwner *owner;
};

// What one started worker shares with its thread, and with no other: its
// job, its stop and the gate of its notices. The thread holds it to its end,
// so a worker stopped from its own thread finishes its job on its own shift
// while the next job starts a new worker on a new one.
struct Shift {
  std::mutex mutex;
  std::condition_variable work;
  std::optional<Handed> job;
  bool stopping = false;
  platform::SendGate gate;

  // The worker ends once it has no job; a notice it is still waiting to
  // deliver is taken back.
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    work.notify_one();
    gate.close();
  }

  bool stopped() {
    std::lock_guard lock(mutex);
    return stopping;
  }
};

// The shift of the worker this thread runs; null on every other thread.
thread_local Shift *ownShift = nullptr;

// The resident worker: one thread, parked on a condition variable between
// jobs. Its notices go through a gate that StopWorker closes, so a notice
// the window never handled cannot hold the worker, and is never handled
// after the worker ended.
class Worker {
 public:
  // Never destroyed: a process may end while a send runs.
  static Worker &instance() {
    static Worker *const worker = new Worker;
    return *worker;
  }

  bool start() {
    if (stoppedHere()) return false;
    std::lock_guard life(lifecycle_);
    return startLocked();
  }

  bool submit(SendJob job, SendJobOwner &owner) {
    if (stoppedHere()) return false;
    std::lock_guard life(lifecycle_);
    if (!startLocked()) return false;
    {
      std::lock_guard lock(shift_->mutex);
      shift_->job.emplace(Handed{std::move(job), &owner});
    }
    // Notified after the unlock, so the worker does not wake into a held mutex.
    shift_->work.notify_one();
    return true;
  }

  void stop() {
    // On the worker's own thread (an owner's call): it cannot join itself,
    // and takes no lifecycle lock, which a stop on another thread may hold
    // while it joins this thread. The worker ends after the job it runs;
    // whoever starts the next one joins it first.
    if (ownShift != nullptr) {
      ownShift->stop();
      return;
    }
    std::lock_guard life(lifecycle_);
    if (!thread_.joinable()) return;
    shift_->stop();
    thread_.join();
    shift_.reset();
  }

 private:
  Worker() = default;

  // On a stopped worker's own thread nothing starts: no stop could join a
  // worker started there, and a stop on another thread may hold the
  // lifecycle lock while it joins this one.
  static bool stoppedHere() { return ownShift != nullptr && ownShift->stopped(); }

  bool startLocked() {
    if (thread_.joinable()) {
      if (!shift_->stopped()) return true;
      // Stopped from its own thread: it ends once its job is over.
      thread_.join();
      shift_.reset();
    }
    if (workerStartFault) return false;
    try {
      auto shift = std::make_shared<Shift>();
      thread_ = std::thread([shift] { run(*shift); });
      shift_ = std::move(shift);
    } catch (...) {
      return false;
    }
    workerStarts.fetch_add(1);
    return true;
  }

  static void run(Shift &shift) {
    pthread_setname_np(pthread_self(), "tarnex-send");
    ownShift = &shift;
    LateReplyWatch watch;
    for (;;) {
      std::optional<Handed> handed;
      {
        std::unique_lock lock(shift.mutex);
        shift.work.wait(lock, [&] { return shift.job.has_value() || shift.stopping; });
        // A job handed over before the stop is still ended, so its owner
        // lets the next send in.
        if (!shift.job) return;
        handed = std::move(shift.job);
        shift.job.reset();
      }
      runJob(handed->job, *handed->owner, shift.gate, watch);
    }
  }

  // Send and wait, take the entry sent off the queue, tell the window, and
  // only then let the next send in.
  static void runJob(const SendJob &job, SendJobOwner &owner, platform::SendGate &gate,
                     LateReplyWatch &watch) noexcept {
    int result = PlcResultBadSlot;
    try {
      result = SendAndWait(job, owner, &watch);
    } catch (...) {
      result = PlcResultBadSlot;
    }
    try {
      if (job.queueEntry != 0) owner.removeSentEntry(job.queueEntry);
      // Read now, not at the start: the window may have changed meanwhile.
      // The call waits for the handler, which may call back into the
      // library, so no lock is held across it.
      const auto [window, message] = owner.notifyTarget();
      const WPARAM wParam = static_cast<WPARAM>(job.expected.function) | (static_cast<WPARAM>(result) << 16);
      gate.send(window, static_cast<UINT>(message), wParam, 0);
    } catch (...) {
    }
    owner.endSend();
  }

  std::mutex lifecycle_;          // start and stop, one at a time
  std::shared_ptr<Shift> shift_;  // the running worker's, with thread_
  std::thread thread_;
};

}  // namespace

void SetWorkerStartFaultForTests(bool fail) { workerStartFault = fail; }

uint64_t WorkerStartsForTests() { return workerStarts.load(); }

bool StartWorker() { return Worker::instance().start(); }

void StopWorker() { Worker::instance().stop(); }

bool SubmitSendJob(SendJob job, SendJobOwner &owner) { return Worker::instance().submit(std::move(job), owner); }

int SendAndWait(const SendJob &job, SendJobOwner &owner, LateReplyWatch *watch) {
  if (job.frame.empty() || !job.link) return PlcResultBadSlot;
  transport::Link &link = *job.link;
  if (!link.isOpen()) return PlcResultBadSlot;
  if (watch != nullptr) watch->awaitQuiet(link);
  // A late reply to an earlier request must not answer this one.
  link.discardStaleInput();
  // A failed send is not reported (a host that is no dotted quad, port 0, a
  // write error): the wait then runs out, and nothing can come late.
  const bool sent = link.send(job.frame.data(), job.frame.size(), job.to) >= 0;
  if (!sent && !link.isOpen()) return PlcResultBadSlot;
  const transport::Deadline deadline = Clock::now() + link.replyTiming().replyTime;
  FrameLog::instance().post(job.frameLog, job.frame);
  const int result =
      WaitForReply(link, deadline, [&](std::string_view text) { return owner.takeReply(text, job.expected); });
  if (watch != nullptr) {
    if (result == PlcResultTimeOut && sent) {
      watch->timedOut(job.link);
    } else {
      watch->answered(link);
    }
  }
  return result;
}

}  // namespace tarnex
