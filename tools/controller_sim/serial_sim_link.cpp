/*
 * Runs the simulator's serial link, either on a new pseudo-terminal or on a real serial device.
 * Both are set raw, 8 data bits with no parity, and non-blocking. run() waits for input or the
 * stop signal and feeds the bytes to a TextAssembler. It answers each finished text through
 * SerialOutput, paced at the baud's character time when the core asks for pacing.
 */
#include "tools/controller_sim/serial_sim_link.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "tools/controller_sim/text_assembler.h"
#include "transport/baud_rate.h"

namespace controller_sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 4096;
constexpr size_t kMaxNoiseBurst = 4096;
// A write that cannot go on for this long (nobody reads the line) is given up.
constexpr auto kWriteTimeout = std::chrono::seconds(2);

[[noreturn]] void ThrowSystemError(int err, const std::string &what) {
  throw std::system_error(err, std::generic_category(), what);
}

// Sets one stop bit, no parity and no flow control. VMIN and VTIME of 0 make read return at once.
// B0 leaves the current speed, which is how the pty slave is set.
void MakeRaw(int fd, speed_t speed) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) ThrowSystemError(errno, "无法读取串口设置");
  cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (speed != B0) {
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
  }
  if (tcsetattr(fd, TCSANOW, &tio) != 0) ThrowSystemError(errno, "无法设置串口");
}

class SerialOutput final : public ReplyOutput {
 public:
  SerialOutput(int fd, const StopSignal &stop) : fd_(fd), stop_(stop) {}
  // Partial writes continue from where they stopped. On EAGAIN it waits for POLLOUT until a
  // deadline 2 s after the send began. It returns false on stop, timeout or a write error.
  bool send(std::string_view bytes) override {
    const Clock::time_point deadline = Clock::now() + kWriteTimeout;
    while (!bytes.empty()) {
      const ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return false;
      if (stop_.waitFor(fd_, POLLOUT, deadline) <= 0) return false;
    }
    return true;
  }
  size_t maxNoiseChunk() const override { return kMaxNoiseBurst; }

 private:
  int fd_;
  const StopSignal &stop_;
};

}  // namespace

SerialSimLink::SerialSimLink(SimCore &core, int fd, int held_fd, std::string path, int baud)
    : SimLink(core), fd_(fd), held_fd_(held_fd), path_(std::move(path)), baud_(baud) {}

std::unique_ptr<SerialSimLink> SerialSimLink::OpenPty(SimCore &core, int baud) {
  int master = -1;
  int slave = -1;
  // The slave end stays open as held_fd_, so the master does not see a hang-up while no client has
  // the path open.
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) ThrowSystemError(errno, "无法创建伪终端");
  char name[128] = {};
  // The error is checked inside the try so both descriptors are closed if it fails.
  const int err = ptsname_r(master, name, sizeof name);
  try {
    if (err != 0) ThrowSystemError(err, "无法取得伪终端路径");
    // Makes the slave raw so a client that opens it gets the bytes unchanged.
    MakeRaw(slave, B0);
    if (fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0 || fcntl(master, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(slave, F_SETFD, FD_CLOEXEC) != 0) {
      ThrowSystemError(errno, "无法设置伪终端");
    }
  } catch (...) {
    close(master);
    close(slave);
    throw;
  }
  // The master becomes fd_, and the slave is kept as held_fd_.
  return std::unique_ptr<SerialSimLink>(new SerialSimLink(core, master, slave, name, baud));
}

std::unique_ptr<SerialSimLink> SerialSimLink::OpenDevice(SimCore &core, const std::string &path, int baud) {
  // An unsupported baud is rejected before the device is opened.
  const std::optional<speed_t> speed = transport::BaudConstant(baud);
  if (!speed) throw std::invalid_argument("不支持的波特率: " + std::to_string(baud));
  // O_NOCTTY keeps the device from becoming the process's controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowSystemError(errno, "无法打开串口 " + path);
  try {
    MakeRaw(fd, *speed);
  } catch (...) {
    close(fd);
    throw;
  }
  // Drops bytes already queued in either direction before the link starts.
  tcflush(fd, TCIOFLUSH);
  return std::unique_ptr<SerialSimLink>(new SerialSimLink(core, fd, -1, path, baud));
}

SerialSimLink::~SerialSimLink() {
  stop();
  close(fd_);
  // held_fd_ is -1 for a real device.
  if (held_fd_ >= 0) close(held_fd_);
}

void SerialSimLink::run() {
  TextAssembler assembler;
  std::vector<char> buffer(kReadChunk);
  std::vector<std::string> texts;
  SerialOutput out(fd_, stop_);
  while (!stop_.triggered()) {
    // The 24-hour bound is only a long wait; the loop simply waits again.
    const int revents = stop_.waitFor(fd_, POLLIN, Clock::now() + std::chrono::hours(24));
    if (revents < 0) return;
    if (revents == 0) continue;
    // When only a hang-up or error flag is set, n is 0 and the next check handles it.
    const ssize_t n = (revents & POLLIN) ? read(fd_, buffer.data(), buffer.size()) : 0;
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n < 0 || (n == 0 && (revents & (POLLHUP | POLLERR | POLLNVAL)))) {
      // An unplugged adapter: polling it again would only spin.
      core_.noteError("串口已断开: " + path_);
      return;
    }
    const Clock::time_point received = Clock::now();
    texts.clear();
    assembler.feed(std::string_view(buffer.data(), static_cast<size_t>(n)), texts);
    // Pacing is read for each batch, so a change takes effect on the next read.
    const auto char_time = core_.pace() ? CharTime(baud_) : std::chrono::nanoseconds(0);
    for (const std::string &text : texts) {
      // A text that reached kMaxText without a newline is passed on marked as cut short.
      const bool cut_short = !text.ends_with('\n') && text.size() >= TextAssembler::kMaxText;
      // All texts from one read share the same received time.
      answer(text, cut_short, out, DeliveryTiming{received, text.size(), char_time});
    }
  }
}

}  // namespace controller_sim
