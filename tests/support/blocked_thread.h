#pragma once
// Waiting until another thread of the test is blocked where the test needs
// it (inside a poll, or waiting for an answer), from what the kernel says of
// the thread, so a test never guesses how long the thread takes to get there.
#include <sys/types.h>

#include <chrono>

namespace testsupport {

// The calling thread's id as the kernel knows it.
pid_t CurrentThreadId();

enum class BlockedIn {
  Poll,  // poll() or ppoll()
  Wait,  // a futex wait: a mutex, a condition variable, a future's get()
};

// Waits until thread `thread` of this process sleeps in the kernel in a
// call of the kind given, for at most `guard`; true once it does. Where the
// kernel does not tell the call, any sleep counts.
bool WaitUntilBlocked(pid_t thread, BlockedIn where, std::chrono::milliseconds guard = std::chrono::seconds(10));

}  // namespace testsupport
