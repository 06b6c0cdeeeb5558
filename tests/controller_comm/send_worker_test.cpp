// Starting send workers, inside the library: what a send takes when it is
// accepted, and a worker thread that cannot start; and the worker alone,
// reporting to owners that are not the library.
#include "controller_comm/send_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "controller_comm/frame_log.h"
#include "controller_comm/library_state.h"
#include "controller_comm/send_start.h"
#include "platform/file_io.h"
#include "tarnex.h"
#include "tests/support/loopback_udp.h"
#include "tests/support/temp_dir.h"
#include "tests/support/thread_receiver.h"

namespace tarnex {
namespace {

using namespace std::chrono_literals;

class SendWorker : public ::testing::Test {
 protected:
  void SetUp() override {
    state().startup(-1);
    state().setNotify(window_.handle(), PlcNotifyMessage);
  }
  void TearDown() override {
    SetWorkerStartFaultForTests(false);
    state().setNotify(0, 0);
    state().cleanup();
    StopWorker();
  }
  static LibraryState &state() { return LibraryState::instance(); }

  // The wParam of the next notice; 0xFFFFFFFF after 10 s.
  WPARAM nextNotice() {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, 10s, [&] { return !notices_.empty(); })) return 0xFFFFFFFF;
    const WPARAM w = notices_.front();
    notices_.erase(notices_.begin());
    return w;
  }

  // A send once the previous worker has ended.
  int32_t sendWhenFree(SendSource source) {
    int32_t job = 1;
    for (int i = 0; i < 10000 && (job = StartSend(-1, "127.0.0.1", 1, source)) == 1; ++i) {
      std::this_thread::sleep_for(1ms);
    }
    return job;
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<WPARAM> notices_;
  platform::ThreadReceiver window_{[this](const platform::WindowMessage &m) {
    std::lock_guard lock(mutex_);
    notices_.push_back(m.wParam);
    arrived_.notify_all();
    return LRESULT{0};
  }};
};

TEST_F(SendWorker, AWorkerThatCannotStartLeavesNothingBehind) {
  ASSERT_EQ(state().queueRead(1, 0, 64), 1);
  SetWorkerStartFaultForTests(true);
  EXPECT_EQ(StartSend(-1, "127.0.0.1", 6666, SendSource::ByMode), 0);
  EXPECT_FALSE(state().busy());
  EXPECT_EQ(state().commandCount(), 1u);

  SetWorkerStartFaultForTests(false);
  EXPECT_GE(StartSend(-1, "127.0.0.1", 6666, SendSource::ByMode), 2);
  EXPECT_EQ(nextNotice(), 3u) << "function 3, result 0 (no slot)";
}

TEST_F(SendWorker, OneResidentWorkerRunsEverySend) {
  const uint64_t starts = WorkerStartsForTests();
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(state().queueRead(1, 0, 64), 1);
    ASSERT_GE(sendWhenFree(SendSource::QueueHead), 2);
    ASSERT_EQ(nextNotice(), 3u);
  }
  EXPECT_EQ(WorkerStartsForTests(), starts + 1);
  // Ended, it starts again with the next send.
  StopWorker();
  ASSERT_EQ(state().queueRead(1, 0, 64), 1);
  ASSERT_GE(sendWhenFree(SendSource::QueueHead), 2);
  EXPECT_EQ(nextNotice(), 3u);
  EXPECT_EQ(WorkerStartsForTests(), starts + 2);
}

TEST_F(SendWorker, JobNumbersCountUpFromTwo) {
  std::vector<int32_t> jobs;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(state().queueRead(1, 0, 64), 1);
    jobs.push_back(sendWhenFree(SendSource::QueueHead));
    ASSERT_NE(nextNotice(), 0xFFFFFFFFu);
  }
  EXPECT_GE(jobs[0], 2);
  EXPECT_EQ(jobs[1], jobs[0] + 1);
  EXPECT_EQ(jobs[2], jobs[1] + 1);
}

TEST_F(SendWorker, TheJobIsTakenWhenTheSendIsAccepted) {
  state().startup(0);
  ASSERT_EQ(state().queueRead(1, 0, 64), 1);
  ASSERT_EQ(state().queueWrite(2, 176, std::vector<uint16_t>{1}.data(), 1), 2);
  auto begun = state().beginSend(-1, nullptr, 0x12345, SendSource::ByMode);
  ASSERT_TRUE(std::holds_alternative<SendJob>(begun));
  const SendJob direct = std::get<SendJob>(begun);
  EXPECT_EQ(direct.frame, ":021000B0000100013C\r\n");
  EXPECT_EQ(direct.expected.address, 2);
  EXPECT_EQ(direct.expected.function, 16);
  EXPECT_EQ(direct.expected.firstRegister, 176);
  EXPECT_EQ(direct.expected.count, 1);
  EXPECT_EQ(direct.queueEntry, 0u);
  EXPECT_EQ(direct.to.host, "");
  EXPECT_EQ(direct.to.port, 0x2345);
  EXPECT_EQ(direct.link, nullptr);
  EXPECT_EQ(std::get<int32_t>(state().beginSend(-1, "x", 1, SendSource::QueueHead)), 1) << "busy";
  state().endSend();

  auto head = state().beginSend(5, "10.0.0.1", 1, SendSource::QueueHead);
  ASSERT_TRUE(std::holds_alternative<SendJob>(head));
  const SendJob queued = std::get<SendJob>(head);
  EXPECT_EQ(queued.frame, ":010300000040BC\r\n");
  EXPECT_EQ(queued.expected.address, 1);
  EXPECT_EQ(queued.expected.function, 3);
  EXPECT_EQ(queued.expected.firstRegister, 0);
  EXPECT_EQ(queued.expected.count, 64);
  EXPECT_NE(queued.queueEntry, 0u);
  EXPECT_EQ(queued.number, direct.number + 1);
  state().endSend();

  // Only the entry that was sent is removed.
  state().closeDevice(-1);
  ASSERT_EQ(state().queueRead(1, 140, 8), 1);
  state().removeSentEntry(queued.queueEntry);
  EXPECT_EQ(state().commandCount(), 1u);
}

TEST_F(SendWorker, ASendLogsItsFrameWholeWithoutSyncing) {
  testsupport::TempDir dir;
  testsupport::ExecutableDirOverride exeDir(dir.path());
  testsupport::LoopbackUdp controller;
  auto link = std::make_shared<transport::CUdpLink>();
  ASSERT_TRUE(link->Create(0));
  std::ofstream(dir / kUdpFrameLog) << "an older, longer frame\r\n";

  SendJob job;
  job.link = link;
  job.frameLog = kUdpFrameLog;
  job.to = {"127.0.0.1", controller.port()};
  job.frame = ":010300000001FB\r\n";
  job.expected = {1, 3, 0, 1};
  std::thread answer([&] {
    const auto request = controller.receive(std::chrono::steady_clock::now() + 10s);
    if (request) controller.sendTo(request->port, ":0103020005F5\r\n");
  });
  const uint64_t syncs = platform::SyncCountForTests();
  EXPECT_EQ(SendAndWait(job, state()), PlcResultDone);
  answer.join();
  FrameLog::instance().flush();
  EXPECT_EQ(platform::SyncCountForTests(), syncs) << "the frame log was synced";
  const auto log = platform::ReadWholeFile((dir / kUdpFrameLog).string(), 1024);
  ASSERT_TRUE(log.ok());
  EXPECT_EQ(std::string(log.value().begin(), log.value().end()), job.frame);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary file stayed";
}

// What happened, in the order it happened, across the worker and the window.
class EventLog {
 public:
  void add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
  }
  // Every event once `last` has happened; what there is after 10 s.
  std::vector<std::string> until(const std::string &last) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 10s, [&] { return std::find(events_.begin(), events_.end(), last) != events_.end(); });
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// An owner that is not the library state: it logs what the worker asks of
// it, judges every reply text with a fixed result, and sends its notices to
// one window. One that stops the worker at a call ("target" or "end") stops
// it there, on the worker's own thread, before it logs the call.
class RecordingOwner final : public SendJobOwner {
 public:
  // stopsWorkerAt: the call in which it stops the worker; with
  // submitsAfterStop it then hands the stopped worker another job.
  RecordingOwner(std::string name, EventLog &log, HWND window, std::string stopsWorkerAt = "",
                 bool submitsAfterStop = false)
      : name_(std::move(name)),
        log_(log),
        window_(window),
        stopsWorkerAt_(std::move(stopsWorkerAt)),
        submitsAfterStop_(submitsAfterStop) {}

  std::optional<int> takeReply(std::string_view text, const ExpectedReply &expected) override {
    log_.add(name_ + " reply " + std::string(text) + " for " + std::to_string(expected.address));
    return PlcResultMismatch;
  }
  void removeSentEntry(uint64_t id) override { log_.add(name_ + " remove " + std::to_string(id)); }
  std::pair<HWND, int32_t> notifyTarget() const override {
    called("target");
    return {window_, PlcNotifyMessage};
  }
  void endSend() override { called("end"); }

 private:
  void called(const std::string &call) const {
    if (call == stopsWorkerAt_) {
      StopWorker();
      if (submitsAfterStop_) {
        log_.add(name_ +
                 (SubmitSendJob(SendJob{}, const_cast<RecordingOwner &>(*this)) ? " job taken" : " job refused"));
      }
    }
    log_.add(name_ + " " + call);
  }

  std::string name_;
  EventLog &log_;
  HWND window_;
  std::string stopsWorkerAt_;
  bool submitsAfterStop_;
};

class WorkerAlone : public ::testing::Test {
 protected:
  void TearDown() override { StopWorker(); }

  EventLog log_;
  platform::ThreadReceiver window_{[this](const platform::WindowMessage &m) {
    log_.add("notice " + std::to_string(m.wParam & 0xFFFF) + " " + std::to_string(m.wParam >> 16));
    return LRESULT{0};
  }};
  // Owners outlive the worker's last call: TearDown stops it first.
  RecordingOwner first_{"first", log_, window_.handle()};
  RecordingOwner second_{"second", log_, window_.handle()};
};

TEST_F(WorkerAlone, EachJobReportsToItsOwnOwnerInOrder) {
  testsupport::LoopbackUdp controller;
  auto link = std::make_shared<transport::CUdpLink>();
  ASSERT_TRUE(link->Create(0));

  SendJob read;
  read.link = link;  // and no frame log
  read.to = {"127.0.0.1", controller.port()};
  read.frame = ":010300000001FB\r\n";
  read.expected = {1, PlcFunctionRead, 0, 1};
  read.queueEntry = 7;
  ASSERT_TRUE(SubmitSendJob(read, first_));
  const auto request = controller.receive(std::chrono::steady_clock::now() + 10s);
  ASSERT_TRUE(request);
  ASSERT_TRUE(controller.sendTo(request->port, ":0103020005F5\r\n"));
  EXPECT_EQ(log_.until("first end"), (std::vector<std::string>{"first reply :0103020005F5\r\n for 1", "first remove 7",
                                                               "first target", "notice 3 20", "first end"}))
      << "the reply is the owner's to judge, and the next send may start only after the notice";

  // A job from no queue, without a link, to another owner.
  SendJob write;
  write.expected = {2, PlcFunctionWrite, 176, 1};
  ASSERT_TRUE(SubmitSendJob(write, second_));
  EXPECT_EQ(log_.until("second end"), (std::vector<std::string>{"second target", "notice 16 0", "second end"}));
}

TEST_F(WorkerAlone, AJobHandedOverAsTheWorkerStopsStillEnds) {
  // The stop may reach the worker before or after the job: either way the
  // owner hears the send end, or no later send could start. The owner's
  // notice goes to no window.
  for (int i = 0; i < 50; ++i) {
    RecordingOwner owner("owner", log_, 0);
    ASSERT_TRUE(SubmitSendJob(SendJob{}, owner));
    StopWorker();  // joins the worker: the owner is not called after this
    ASSERT_EQ(log_.until("owner end"), (std::vector<std::string>{"owner target", "owner end"})) << "round " << i;
  }
}

TEST_F(WorkerAlone, AWorkerStoppedFromItsOwnThreadEndsAfterItsJobAndTheNextJobsRun) {
  // The worker's owner stops it from inside the job: before the notice,
  // which is then taken back, or as the send ends. The job still ends, and
  // every later job runs to its end on a new worker. A job the stopped
  // worker hands itself is refused: no stop could join a worker it started.
  const struct {
    const char *stopsAt;
    bool submitsAfterStop;
    std::vector<std::string> events;
  } cases[] = {
      {"target", false, {"stopper target", "stopper end"}},
      {"end", false, {"stopper target", "notice 3 0", "stopper end"}},
      {"target", true, {"stopper job refused", "stopper target", "stopper end"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.stopsAt) + (c.submitsAfterStop ? ", then a job of its own" : ""));
    SendJob job;
    job.expected = {1, PlcFunctionRead, 0, 1};
    RecordingOwner stopper("stopper", log_, window_.handle(), c.stopsAt, c.submitsAfterStop);
    ASSERT_TRUE(SubmitSendJob(job, stopper));
    ASSERT_EQ(log_.until("stopper end"), c.events);

    const uint64_t starts = WorkerStartsForTests();
    for (int i = 0; i < 3; ++i) {
      RecordingOwner later("later", log_, window_.handle());
      ASSERT_TRUE(SubmitSendJob(job, later));
      ASSERT_EQ(log_.until("later end"), (std::vector<std::string>{"later target", "notice 3 0", "later end"}))
          << "job " << i << " after the stop";
    }
    EXPECT_EQ(WorkerStartsForTests(), starts + 1) << "the later jobs share one new worker";
  }
}

}  // namespace
}  // namespace tarnex
