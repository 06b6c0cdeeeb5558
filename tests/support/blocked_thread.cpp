/*
 * Watches another thread of this process until it sleeps in the kernel in one of the system calls
 * of the requested kind, or until the guard runs out. It checks /proc/self/task/<tid> once a
 * millisecond. The syscall file gives the number of the call the thread is in. Only when that file
 * cannot be read does the state letter in the stat file stand in, and then any sleep counts.
 */
#include "tests/support/blocked_thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {
namespace {

// Which call numbers exist depends on the architecture, so the #ifdef guards leave out those the
// platform lacks.
std::vector<long> CallsOf(BlockedIn where) {
  switch (where) {
    case BlockedIn::Poll:
      return {
#ifdef SYS_poll
          SYS_poll,
#endif
          SYS_ppoll};
    case BlockedIn::Wait:
      return {
#ifdef SYS_futex
          SYS_futex,
#endif
#ifdef SYS_futex_time64
          SYS_futex_time64,
#endif
#ifdef SYS_futex_waitv
          SYS_futex_waitv,
#endif
      };
  }
  return {};
}

std::string TaskFile(pid_t thread, const char *name) {
  return "/proc/self/task/" + std::to_string(thread) + "/" + name;
}

// The number of the call the thread sleeps in: nothing while it runs or
// sleeps outside a call, or when the kernel does not say.
std::optional<long> CurrentCall(pid_t thread, bool &told) {
  std::ifstream in(TaskFile(thread, "syscall"));
  std::string first;
  // told is false only when nothing can be read. "running", a negative number or an unparsable
  // word still count as told but give no call.
  told = static_cast<bool>(in >> first);
  if (!told || first == "running") return std::nullopt;
  try {
    const long number = std::stol(first);
    return number >= 0 ? std::optional<long>(number) : std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

// The state letter of /proc/.../stat, after the parenthesised name.
bool Sleeping(pid_t thread) {
  std::ifstream in(TaskFile(thread, "stat"));
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  // The thread's name may itself hold ')' or spaces, so the last ')' is taken, and the state
  // letter sits one space past it.
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

}  // namespace

pid_t CurrentThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

bool WaitUntilBlocked(pid_t thread, BlockedIn where, std::chrono::milliseconds guard) {
  const std::vector<long> calls = CallsOf(where);
  const auto deadline = std::chrono::steady_clock::now() + guard;
  for (;;) {
    bool told = false;
    const std::optional<long> call = CurrentCall(thread, told);
    // Once the kernel tells the call, only a listed call counts. A sleep in any other call does
    // not fall back to the stat check.
    if (told ? call && std::find(calls.begin(), calls.end(), *call) != calls.end() : Sleeping(thread)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testsupport
