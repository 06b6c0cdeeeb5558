#include "transport/serial_port.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "transport/baud_rate.h"

namespace transport {
namespace {

// Raw 8N1, no flow control, no modem-control wait, reads never block.
// 0, or the errno of the call that refused: ENOTTY for no terminal, EINVAL
// for a rate or settings the port did not take.
int Configure(int fd, speed_t speed) {
  termios wanted;
  if (::tcgetattr(fd, &wanted) != 0) return errno;
  ::cfmakeraw(&wanted);
  wanted.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  wanted.c_cflag |= CS8 | CLOCAL | CREAD;
  wanted.c_iflag &= ~(IXON | IXOFF | IXANY);
  wanted.c_cc[VMIN] = 0;
  wanted.c_cc[VTIME] = 0;
  if (::cfsetispeed(&wanted, speed) != 0 || ::cfsetospeed(&wanted, speed) != 0) return EINVAL;
  if (::tcsetattr(fd, TCSANOW, &wanted) != 0) return errno;

  // tcsetattr succeeds when any one change applied: check what the port took.
  termios actual;
  if (::tcgetattr(fd, &actual) != 0) return errno;
  const bool taken = actual.c_iflag == wanted.c_iflag && actual.c_oflag == wanted.c_oflag &&
                     actual.c_cflag == wanted.c_cflag && actual.c_lflag == wanted.c_lflag &&
                     actual.c_cc[VMIN] == wanted.c_cc[VMIN] && actual.c_cc[VTIME] == wanted.c_cc[VTIME] &&
                     ::cfgetispeed(&actual) == speed && ::cfgetospeed(&actual) == speed;
  return taken ? 0 : EINVAL;
}

// Opens, locks, configures and flushes the device: the descriptor, or -1
// with the errno of the step that refused it in *error.
int OpenDevice(const std::string &path, speed_t speed, int &error) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  // The lock keeps other openers (any process, root included) off the port.
  error = ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno : Configure(fd, speed);
  if (error == 0 && ::tcflush(fd, TCIOFLUSH) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Time allowed for a write: 1 s plus ten bit times per byte at the rate.
Deadline WriteDeadline(size_t len, int baud) {
  const auto transfer = std::chrono::microseconds(static_cast<long long>(len) * 10 * 1000000LL / (baud > 0 ? baud : 1));
  return Clock::now() + std::chrono::seconds(1) + transfer;
}

}  // namespace

std::shared_ptr<SerialPort> SerialPort::open(const std::string &path, int baud, int *error) {
  int failure = EINVAL;
  std::shared_ptr<SerialPort> port;
  if (const std::optional<speed_t> speed = BaudConstant(baud)) {
    const int fd = OpenDevice(path, *speed, failure);
    if (fd >= 0) {
      port.reset(new SerialPort(baud));
      if (!port->guard_.attach(fd)) {  // attach closed fd; errno is its eventfd's
        failure = errno;
        port.reset();
      }
    }
  }
  if (error != nullptr) *error = port ? 0 : failure;
  return port;
}

SerialPort::~SerialPort() { close(); }

int SerialPort::read(void *buf, size_t capacity) {
  LinkGuard::Use use = guard_.enter();
  if (!use) return -1;
  if (capacity == 0 || buf == nullptr) return 0;
  for (;;) {
    const ssize_t got = ::read(use.fd(), buf, capacity);
    if (got >= 0) return static_cast<int>(got < INT32_MAX ? got : INT32_MAX);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) ::tcflush(use.fd(), TCIFLUSH);
    return 0;
  }
}

int SerialPort::write(const void *buf, size_t len) {
  LinkGuard::Use use = guard_.enter();
  if (!use) return -1;
  if (len == 0) return 0;
  if (buf == nullptr || len > static_cast<size_t>(INT32_MAX)) return -1;
  const auto *bytes = static_cast<const unsigned char *>(buf);
  const Deadline deadline = WriteDeadline(len, baud_);
  size_t done = 0;
  while (done < len) {
    const ssize_t put = ::write(use.fd(), bytes + done, len - done);
    if (put > 0) {
      done += static_cast<size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      if (errno == EIO) return -1;  // the device went away
      ::tcflush(use.fd(), TCIFLUSH);
      return static_cast<int>(done);
    }
    short revents = 0;
    const WaitResult waited = use.poll(POLLOUT, deadline, &revents);
    if (waited == WaitResult::Closed || waited == WaitResult::HungUp) return -1;
    if (waited == WaitResult::Timeout) {
      ::tcflush(use.fd(), TCOFLUSH);
      return -1;
    }
    if ((revents & POLLOUT) == 0) return -1;  // hung up or in error
  }
  return static_cast<int>(len);
}

WaitResult SerialPort::waitReadable(Deadline deadline) { return guard_.waitReadable(deadline); }

WaitResult SerialPort::waitClosed(Deadline deadline) { return guard_.waitClosed(deadline); }

void SerialPort::flushInput() {
  LinkGuard::Use use = guard_.enter();
  if (use) ::tcflush(use.fd(), TCIFLUSH);
}

int SerialPort::receive(void *buf, size_t capacity, bool *truncated) {
  if (truncated != nullptr) *truncated = false;
  return read(buf, capacity);
}

int SerialPort::send(const void *buf, size_t len, const Destination &) { return write(buf, len); }

ReplyTiming SerialPort::replyTiming() const {
  return ReplyTiming{
      .replyTime = std::chrono::milliseconds(2000), .textGrace = std::chrono::milliseconds(1100), .lateReads = 1};
}

void SerialPort::close() { guard_.close(); }

}  // namespace transport
