// Closing a link while other threads wait on it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/blocked_thread.h"
#include "tests/support/descriptor_limit.h"
#include "tests/transport/serial_bench.h"
#include "transport/com_port_set.h"
#include "transport/udp_link.h"

using namespace std::chrono_literals;
using transport::WaitResult;
using transport_test::GuardDeadline;

namespace {

// Starts `waiters` threads in wait(), closes from this thread once each is
// blocked in its poll(), and returns what each wait gave.
std::vector<WaitResult> CloseUnderWaiters(int waiters, const std::function<WaitResult()> &wait,
                                          const std::function<void()> &close) {
  // Every result starts as Readable, so a wait that never returns Closed fails the callers'
  // checks.
  std::vector<WaitResult> results(static_cast<size_t>(waiters), WaitResult::Readable);
  // Each id starts at zero until its thread stores its own kernel thread id; the loop below waits
  // on that change.
  std::vector<std::atomic<pid_t>> ids(static_cast<size_t>(waiters));
  std::vector<std::thread> threads;
  for (int i = 0; i < waiters; ++i) {
    threads.emplace_back([&, i] {
      ids[static_cast<size_t>(i)] = testsupport::CurrentThreadId();
      results[static_cast<size_t>(i)] = wait();
    });
  }
  for (std::atomic<pid_t> &id : ids) {
    while (id == 0) std::this_thread::yield();
    // Waiting until the kernel shows each thread inside poll() ensures Close runs during the waits
    // rather than before them, which is the case under test.
    EXPECT_TRUE(testsupport::WaitUntilBlocked(id, testsupport::BlockedIn::Poll)) << "a waiter never reached poll()";
  }
  // Close runs on this thread and must wake every blocked waiter before join can return.
  close();
  for (auto &t : threads) t.join();
  return results;
}

TEST(LinkClose, WaitersOnASerialPortWakeAndThePortIsFreed) {
  transport_test::SerialBench bench;
  transport::CComPortSet ports;
  ASSERT_EQ(ports.Open(3, 9600), 3);
  std::shared_ptr<transport::SerialPort> held = ports.acquire(3);
  const auto deadline = GuardDeadline();

  const auto results = CloseUnderWaiters(
      3, [&] { return held->waitReadable(deadline); }, [&] { ports.Close(3); });
  for (WaitResult r : results) EXPECT_EQ(r, WaitResult::Closed);
  // The waits end well before the guard deadline, so they were woken by Close and did not time
  // out.
  EXPECT_LT(transport::Clock::now(), deadline);

  // The descriptor (and its lock) went with Close: another set opens at once.
  transport::CComPortSet other;
  // A second set succeeds at once only if Close released the descriptor and its lock.
  EXPECT_EQ(other.Open(3, 9600), 3);
}

TEST(LinkClose, WaitersOnAUdpLinkWakeAndThePortCanBeBoundAgain) {
  auto link = std::make_shared<transport::CUdpLink>();
  ASSERT_TRUE(link->Create(0));
  // Create(0) binds a free port chosen by the system; it is remembered to check later that Close
  // releases it.
  const int port = link->localPort();
  const auto deadline = GuardDeadline();

  const auto results = CloseUnderWaiters(
      3, [&] { return link->waitReadable(deadline); }, [&] { link->Close(); });
  for (WaitResult r : results) EXPECT_EQ(r, WaitResult::Closed);
  EXPECT_LT(transport::Clock::now(), deadline);

  transport::CUdpLink again;
  // Binding the same port again succeeds only if Close freed the socket.
  EXPECT_TRUE(again.Create(port));
}

TEST(LinkClose, ConcurrentClosesAndCallsLeaveNothingOpen) {
  const size_t before = testsupport::OpenDescriptorCount();
  for (int round = 0; round < 20; ++round) {
    // Twenty rounds of two racing Close calls and a thread still using the link check that the
    // closes never leak or double-close the descriptor.
    transport::CUdpLink link;
    ASSERT_TRUE(link.Create(0));
    std::atomic<bool> stop{false};
    std::thread user([&] {
      char buf[32];
      while (!stop) {
        // After Close, localPort is 0; port 1 keeps the destination valid so the call reaches the
        // closed link instead of stopping at the port check.
        link.SendTo("ping", 4, link.localPort() ? link.localPort() : 1, "127.0.0.1");
        link.ReceiveFrom(buf, sizeof buf, nullptr, nullptr, nullptr);
        // The user thread stops itself once a wait reports Closed; stop covers the case where it
        // never sees that.
        if (link.waitReadable(transport::Clock::now() + 1ms) == WaitResult::Closed) break;
      }
    });
    std::thread closer([&] { link.Close(); });
    link.Close();
    closer.join();
    stop = true;
    user.join();
    EXPECT_FALSE(link.isOpen());
  }
  // The descriptor count returns to its starting value after all rounds.
  EXPECT_EQ(testsupport::OpenDescriptorCount(), before);
}

}  // namespace
