// The simulator on its links: UDP on 127.0.0.1, its own pty, a serial
// device, and the controller-sim program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "tests/support/loopback_udp.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tools/controller_sim/controller_sim.h"

namespace controller_sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each wait in this file ends at most 10 s after it starts, so a reply that never comes fails the
// test instead of hanging the run.
constexpr auto kHangGuard = 10s;
// A read of 0x40 = 64 registers from register 0; its reply is the 267-byte text checked below.
const std::string kRead64 = ":010300000040BC\r\n";
// A read of registers 16 and 17; the reply holds their defaults, 0x0023 (35) and 0x01A4 (420).
const std::string kReadTwo = ":010300100002EA\r\n";
const std::string kReadTwoReply = ":010304002301A430\r\n";
// A one-register write of 1 to register 0x34 (52); it switches output 4 on, so state register 36
// becomes 0.
const std::string kOutput4On = ":0110003400010001B9\r\n";

// Computed at each call, so every wait gets the full guard from the moment it begins.
Clock::time_point Guard() { return Clock::now() + kHangGuard; }

// The caller's end of a serial path: opened raw, as the link library does.
class SerialClient {
 public:
  explicit SerialClient(const std::string &path) {
    // O_NOCTTY keeps a pty from becoming the test's controlling terminal; O_NONBLOCK lets
    // readLine's read return at once when poll's wakeup finds nothing.
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
  }
  ~SerialClient() { close(fd_); }

  // Counts a short write as failure: the whole request must go out in one call.
  bool write(const std::string &bytes) {
    return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

  // Reads until CR LF or the hang guard; returns every byte read.
  std::string readLine() {
    std::string got;
    const auto deadline = Guard();
    // Bytes that arrive after CR LF in the same read stay in the returned string, so a caller
    // comparing to one reply also sees any trailing extra bytes.
    while (!got.ends_with("\r\n") && Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      // The 100 ms poll timeout makes the loop recheck the deadline at least that often; timeouts
      // and poll errors just retry.
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = read(fd_, buf, sizeof buf);
      // A read of 0 or -1 (for example EAGAIN on the non-blocking fd) adds nothing and the loop
      // goes on.
      if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }

 private:
  int fd_ = -1;
};

// Concatenates up to `datagrams` datagrams, stopping at the first one that does not arrive within
// the guard; parts, when given, gets each datagram on its own.
std::string Joined(testsupport::LoopbackUdp &client, size_t datagrams, std::vector<std::string> *parts = nullptr) {
  std::string all;
  for (size_t i = 0; i < datagrams; ++i) {
    const auto d = client.receive(Guard());
    if (!d) break;
    if (parts) parts->push_back(d->bytes);
    all += d->bytes;
  }
  return all;
}

TEST(SimUdp, AnswersEachSenderAndRecordsTheExchange) {
  ControllerSim sim;
  // Port 0 asks for any free port; startUdp returns the one it bound.
  const uint16_t port = sim.startUdp(0);
  ASSERT_NE(port, 0);
  testsupport::LoopbackUdp a, b;

  ASSERT_TRUE(a.sendTo(port, kRead64));
  const auto reply = a.receive(Guard());
  ASSERT_TRUE(reply);
  // 267 = ':' + 2 hex digits × (address, function, byte count + 128 data bytes + LRC = 132 bytes)
  // + CR LF = 1 + 264 + 2.
  EXPECT_EQ(reply->bytes.size(), 267u);
  // The reply comes from the port the request went to.
  EXPECT_EQ(reply->port, port);
  EXPECT_EQ(reply->bytes.substr(0, 7), ":010380");

  ASSERT_TRUE(b.sendTo(port, kOutput4On));
  const auto ack = b.receive(Guard());
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->bytes, ":011000340001BA\r\n");
  EXPECT_EQ(sim.reg(36), 0);

  // Texts from both senders, in arrival order, stored without CR LF.
  EXPECT_EQ(sim.received(), (std::vector<std::string>{":010300000040BC", ":0110003400010001B9"}));
  // Each waitForEvent call takes the oldest event of that kind not yet taken, so these two return
  // the two replies in order.
  const auto tx1 = sim.waitForEvent("tx", kHangGuard);
  const auto tx2 = sim.waitForEvent("tx", kHangGuard);
  ASSERT_TRUE(tx1 && tx2);
  EXPECT_EQ(tx2->text, ":011000340001BA");
  EXPECT_LE(tx1->at, tx2->at);
  EXPECT_EQ(sim.lastReplySentAt(), tx2->at);
  // Each event comes once; no third reply went out.
  EXPECT_FALSE(sim.waitForEvent("tx", 20ms));
}

TEST(SimUdp, DroppedRequestsGetNoReply) {
  ControllerSim sim;
  const uint16_t port = sim.startUdp(0);
  testsupport::LoopbackUdp client;
  // A wrong LRC, address 2 with no controller there, an empty datagram and a text without a colon;
  // waiting for each drop before sending the next keeps the four apart.
  for (const std::string bad : {":010300000040BD\r\n", ":020300000040BB\r\n", "", "hello"}) {
    ASSERT_TRUE(client.sendTo(port, bad));
    const auto drop = sim.waitForEvent("drop", kHangGuard);
    ASSERT_TRUE(drop) << bad;
  }
  // The next good request is the first datagram back.
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  // Had any bad request been answered, that answer would arrive here first and differ from
  // kReadTwoReply.
  const auto reply = client.receive(Guard());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bytes, kReadTwoReply);
  // Dropped texts are not recorded as received.
  EXPECT_EQ(sim.received().size(), 1u);
}

TEST(SimUdp, SplitAndNoiseModes) {
  ControllerSim sim;
  const uint16_t port = sim.startUdp(0);
  testsupport::LoopbackUdp client;

  EXPECT_TRUE(sim.setFault("split:30"));
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  std::vector<std::string> parts;
  // The two datagrams of split mode joined give exactly the sound reply.
  EXPECT_EQ(Joined(client, 2, &parts), kReadTwoReply);
  EXPECT_EQ(parts.size(), 2u);
  ASSERT_TRUE(sim.waitForEvent("tx", kHangGuard));

  EXPECT_TRUE(sim.setFault("noise:100"));
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  size_t noise = 0;
  // Reads noise datagrams until none arrives for 500 ms; none may contain '\n', so no noise could
  // end a text at the receiver.
  while (auto d = client.receive(Clock::now() + 500ms)) {
    ++noise;
    EXPECT_EQ(d->bytes.find('\n'), std::string::npos);
  }
  EXPECT_GT(noise, 0u);
  // A 0 ms wait only looks at events already recorded.
  EXPECT_FALSE(sim.waitForEvent("tx", 0ms));  // noise is no reply

  // An unparseable name returns false and leaves the current mode in place.
  EXPECT_FALSE(sim.setFault("bogus"));
  EXPECT_EQ(FaultName(sim.fault()), "noise:100");
  // A default-constructed Fault answers like "none", as the next exchange shows.
  sim.setFault(Fault{});
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  const auto reply = client.receive(Guard());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bytes, kReadTwoReply);
  // The fault events were never taken, so the oldest one, from the first setFault, comes first.
  const auto fault = sim.waitForEvent("fault", kHangGuard);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->text, "split:30");
}

TEST(SimUdp, StopEndsAPendingLateReply) {
  ControllerSim sim;
  const uint16_t port = sim.startUdp(0);
  testsupport::LoopbackUdp client;
  // 600000 ms is ten minutes.
  sim.setFault("late:600000");
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  // Waiting for rx makes sure the late reply is pending when stop runs.
  ASSERT_TRUE(sim.waitForEvent("rx", kHangGuard));
  sim.stop();  // returns at once rather than after ten minutes
  EXPECT_FALSE(sim.waitForEvent("tx", 0ms));
  // The simulator starts again, on a port of its own.
  sim.setFault("none");
  // After stop the simulator can start again; the new port may differ from the old one.
  const uint16_t again = sim.startUdp(0);
  ASSERT_TRUE(client.sendTo(again, kReadTwo));
  EXPECT_TRUE(client.receive(Guard()));
}

TEST(SimUdp, BusyPortIsAnError) {
  ControllerSim first, second;
  const uint16_t port = first.startUdp(0);
  // Binding a port already held by another simulator throws instead of sharing it.
  EXPECT_THROW(second.startUdp(port), std::system_error);
}

TEST(SimPty, AnswersOnTheSlaveAndSurvivesTheCallerClosingIt) {
  ControllerSim sim;
  // The returned path is the pty's slave, which callers open like a serial device.
  const std::string path = sim.startPty();
  ASSERT_TRUE(path.starts_with("/dev/pts/")) << path;
  {
    SerialClient client(path);
    ASSERT_TRUE(client.write(kReadTwo));
    EXPECT_EQ(client.readLine(), kReadTwoReply);
  }
  // Closed and opened again, as the library does on CloseDev / OpenDev.
  SerialClient client(path);
  ASSERT_TRUE(client.write(kOutput4On));
  EXPECT_EQ(client.readLine(), ":011000340001BA\r\n");
  EXPECT_EQ(sim.reg(36), 0);
}

TEST(SimPty, RequestsSplitOverWritesAndFaultedReplies) {
  ControllerSim sim;
  SerialClient client(sim.startPty());
  // A request in pieces, after a stray byte that is dropped. The ':' hands
  // the stray byte out, so once it is dropped the first piece has been read.
  ASSERT_TRUE(client.write("x"));
  ASSERT_TRUE(client.write(kReadTwo.substr(0, 5)));
  // The drop's text is the stray byte alone, not joined with the request that follows.
  const auto drop = sim.waitForEvent("drop", kHangGuard);
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->text, "x");
  ASSERT_TRUE(client.write(kReadTwo.substr(5)));
  EXPECT_EQ(client.readLine(), kReadTwoReply);

  struct Case {
    const char *mode;
    std::string expected;
  };
  const Case cases[] = {
      {"split:30", kReadTwoReply},
      {"wrong-address", ":020304002301A42F\r\n"},
      {"late:20", kReadTwoReply},
  };
  // Each mode is set before its request; late:20 still answers well inside the guard.
  for (const Case &c : cases) {
    sim.setFault(c.mode);
    ASSERT_TRUE(client.write(kReadTwo));
    EXPECT_EQ(client.readLine(), c.expected) << c.mode;
  }
  sim.setFault("garbage");
  ASSERT_TRUE(client.write(kReadTwo));
  const std::string garbage = client.readLine();
  EXPECT_TRUE(garbage.ends_with("\r\n"));
  // Garbage keeps the CR LF ending but carries no colon, so no text can start in it.
  EXPECT_EQ(garbage.find(':'), std::string::npos);
}

TEST(SimPty, PacedRepliesArriveWhole) {
  ControllerSim sim;
  // Pacing at 115200 baud must still deliver the reply whole, also when split mode cuts it in two.
  sim.setPace(true);
  SerialClient client(sim.startPty(115200));
  ASSERT_TRUE(client.write(kReadTwo));
  EXPECT_EQ(client.readLine(), kReadTwoReply);
  sim.setFault("split:10");
  ASSERT_TRUE(client.write(kReadTwo));
  EXPECT_EQ(client.readLine(), kReadTwoReply);
  // These are the oldest rx and tx events, those of the first exchange, so the request is recorded
  // no later than its reply.
  const auto rx = sim.waitForEvent("rx", kHangGuard);
  const auto tx = sim.waitForEvent("tx", kHangGuard);
  ASSERT_TRUE(rx && tx);
  EXPECT_LE(rx->at, tx->at);
}

TEST(SimSerial, OpensADeviceRaw) {
  testsupport::PtyPair line;  // the simulator opens the slave as its device
  ControllerSim sim;
  // The simulator opens the given path itself at the given baud rate.
  sim.startSerial(line.slavePath(), 9600);
  ASSERT_TRUE(line.write(kReadTwo));
  EXPECT_EQ(line.readUntil("\r\n", Guard()), kReadTwoReply);

  // 12345 is refused as a rate before anything is opened.
  EXPECT_THROW(sim.startSerial(line.slavePath(), 12345), std::invalid_argument);
  testsupport::TempDir dir;
  EXPECT_THROW(sim.startSerial((dir / "missing").string(), 9600), std::system_error);
  {
    std::FILE *f = std::fopen((dir / "plain").c_str(), "w");
    std::fclose(f);
  }
  // A regular file is refused as a device too, not only a missing path.
  EXPECT_THROW(sim.startSerial((dir / "plain").string(), 9600), std::system_error);
}

TEST(SimSerial, UnpluggedDeviceEndsTheLinkWithAnError) {
  auto line = std::make_unique<testsupport::PtyPair>();
  ControllerSim sim;
  sim.startSerial(line->slavePath(), 9600);
  line.reset();  // master and the held slave gone: the device hangs up
  const auto error = sim.waitForEvent("error", kHangGuard);
  ASSERT_TRUE(error);
  // Checks only that the fixed word appears in the error text, not the whole message.
  EXPECT_NE(error->text.find("串口"), std::string::npos);
}

TEST(SimEvents, WaitTimesOutAndClearForgets) {
  ControllerSim sim;
  // With no events recorded a short wait returns nothing.
  EXPECT_FALSE(sim.waitForEvent("rx", 10ms));
  sim.setFault("silent");
  sim.setFault("none");
  // Each setFault records a fault event holding the new mode's name; "silent" is the oldest.
  EXPECT_EQ(sim.waitForEvent("fault", 0ms)->text, "silent");
  sim.clearEvents();
  EXPECT_TRUE(sim.events().empty());
  // clearEvents drops the untaken "none" event as well.
  EXPECT_FALSE(sim.waitForEvent("fault", 0ms));
  sim.setFault("bad-lrc");
  EXPECT_EQ(sim.waitForEvent("fault", 0ms)->text, "bad-lrc");
}

// The program, run as a user would, with its standard input on a pipe.
class SimProgram {
 public:
  explicit SimProgram(std::vector<std::string> args) {
    int out[2];
    int in[2];
    // O_CLOEXEC closes every pipe end in the child at exec except the two dup2 copies, which dup2
    // creates without that flag.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe");
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(in[0], STDIN_FILENO);
      std::vector<char *> argv{const_cast<char *>(CONTROLLER_SIM_PROGRAM)};
      // The pointers point into the constructor's own copy of args, which lives until execv
      // replaces the child.
      for (std::string &a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails; _exit ends the child without running the test program's
      // exit handlers.
      _exit(127);
    }
    // With the child's ends closed here, read on fd_ returns 0 once the child exits, and the child
    // sees end of input once in_ is closed.
    close(out[1]);
    close(in[0]);
    fd_ = out[0];
    in_ = in[1];
  }
  ~SimProgram() {
    // interrupt sets pid_ to -1, so the child is killed and reaped here only when no test did so.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(fd_);
    closeInput();
  }

  // The next output line, or "" at the hang guard.
  std::string line() {
    const auto deadline = Guard();
    while (buffer_.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = read(fd_, buf, sizeof buf);
      // End of file (the program exited) or an error stops waiting at once instead of at the
      // guard.
      if (n <= 0) break;
      buffer_.append(buf, static_cast<size_t>(n));
    }
    const size_t nl = buffer_.find('\n');
    if (nl == std::string::npos) return "";
    std::string l = buffer_.substr(0, nl);
    buffer_.erase(0, nl + 1);
    return l;
  }

  // Writes a command line to the program's standard input.
  void command(const std::string &text) {
    const std::string l = text + "\n";
    // On failure ASSERT returns only from command; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(write(in_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  // Safe to call twice; the destructor calls it after a test may already have.
  void closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // Interrupts the program and returns its exit status.
  int interrupt() {
    // When the program already exited by itself the signal has no effect and waitpid still
    // collects its status, as BadArgumentsAreRefused relies on; a death by signal gives -1.
    kill(pid_, SIGINT);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  int in_ = -1;
  std::string buffer_;
};

TEST(SimProgramRun, UdpPrintsItsPortAndWhatItReceives) {
  SimProgram program({"--udp", "0", "--set", "17=0x1234", "--fault", "wrong-address"});
  // The fault line comes before the port line.
  EXPECT_EQ(program.line(), "fault wrong-address");
  const std::string udp = program.line();
  ASSERT_TRUE(udp.starts_with("udp ")) << udp;
  const int port = std::stoi(udp.substr(4));
  testsupport::LoopbackUdp client;
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  const auto reply = client.receive(Guard());
  ASSERT_TRUE(reply);
  // Address 02 comes from wrong-address, register 16 keeps its default, and register 17 shows the
  // value given by --set.
  EXPECT_EQ(reply->bytes.substr(0, 11), ":0203040023");
  EXPECT_EQ(reply->bytes.substr(11, 4), "1234");
  EXPECT_EQ(program.line(), "rx :010300100002EA");
  // The tx line is the sent reply without its CR LF.
  EXPECT_EQ(program.line(), "tx " + reply->bytes.substr(0, reply->bytes.size() - 2));
  ASSERT_TRUE(client.sendTo(port, ":010300100002EB\r\n"));
  // A drop line names its reason and then the text.
  EXPECT_EQ(program.line(), "drop lrc :010300100002EB");
  EXPECT_EQ(program.interrupt(), 0);
}

TEST(SimProgramRun, PtyBehindACom3Link) {
  testsupport::TempDir dir;
  const std::filesystem::path link = dir / "COM3";
  // A dangling link at the path is replaced by the program.
  std::filesystem::create_symlink("/nonexistent", link);  // left by an earlier run
  SimProgram program({"--pty", "--link", link.string()});
  const std::string pty = program.line();
  ASSERT_TRUE(pty.starts_with("pty /dev/pts/")) << pty;
  EXPECT_EQ(program.line(), "link " + link.string());
  // The link points at the pty path printed after "pty ".
  EXPECT_EQ(std::filesystem::read_symlink(link), pty.substr(4));
  {
    SerialClient client(link.string());
    ASSERT_TRUE(client.write(kReadTwo));
    EXPECT_EQ(client.readLine(), kReadTwoReply);
  }
  EXPECT_EQ(program.line(), "rx :010300100002EA");
  EXPECT_EQ(program.interrupt(), 0);
  // Interrupting the program removes the link, not only its target.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProgramRun, BadArgumentsAreRefused) {
  // Each list is refused: the program prints no line and exits with status 2 without a signal.
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{},
                                             {"--udp", "70000"},
                                             {"--udp", "0", "--fault", "late"},
                                             {"--udp", "0", "--set", "300=1"},
                                             {"--link", "/tmp/x"},
                                             {"--udp"},
                                             {"--frobnicate"},
                                             {"--udp", "0", "--set", "3:17=1"},
                                             {"--udp", "0", "--set", "1:17"},
                                             {"--udp", "0", "--registers", "/nonexistent/registers.txt"}}) {
    SimProgram program(args);
    // line returns "" as soon as the pipe reports end of file, not only at the guard.
    EXPECT_EQ(program.line(), "");
    // It ended by itself with status 2 (nothing to interrupt).
    EXPECT_EQ(program.interrupt(), 2);
  }
}

TEST(SimPty, LinkedAtAPathUntilStopped) {
  testsupport::TempDir dir;
  const std::filesystem::path link = dir / "COM7";
  std::filesystem::create_symlink("/nonexistent", link);  // left by an earlier run
  ControllerSim sim;
  // Creates a link at the path to the slave and returns the slave's path.
  const std::string slave = sim.startPty(link.string());
  EXPECT_EQ(std::filesystem::read_symlink(link), slave);
  {
    SerialClient client(link.string());
    ASSERT_TRUE(client.write(kReadTwo));
    EXPECT_EQ(client.readLine(), kReadTwoReply);
  }
  // Another file of that name is never replaced.
  {
    std::FILE *f = std::fopen((dir / "COM8").c_str(), "w");
    std::fclose(f);
  }
  // A regular file at the path is left as it was and the start throws.
  EXPECT_THROW(sim.startPty((dir / "COM8").string()), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "COM8"));

  // stop removes the link it made.
  sim.stop();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimUdp, ControllersAtTwoAddressesShareThePort) {
  // One simulator serves address 1 and, after addController, address 2; setReg takes the address
  // first.
  ControllerSim sim(1);
  sim.addController(2);
  sim.setReg(2, 17, 80);
  const uint16_t port = sim.startUdp(0);
  testsupport::LoopbackUdp client;
  ASSERT_TRUE(client.sendTo(port, ":020300100002E9\r\n"));
  const auto two = client.receive(Guard());
  ASSERT_TRUE(two);
  // Controller 2 answers with its own register 17 (80 = 0x0050) beside the default 35 in register
  // 16.
  EXPECT_EQ(two->bytes, ":0203040023005084\r\n");
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  const auto one = client.receive(Guard());
  ASSERT_TRUE(one);
  EXPECT_EQ(one->bytes, kReadTwoReply);
}

// Seconds of CLOCK_MONOTONIC, as the log writes them.
double MonotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Seconds as a double, comparable with the log's stamps.
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct LogLine {
  double at = 0;
  std::string text;
};

std::vector<LogLine> ReadLog(const std::filesystem::path &path) {
  std::vector<LogLine> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    const size_t space = l.find(' ');
    EXPECT_NE(space, std::string::npos) << l;
    if (space == std::string::npos) continue;
    const std::string time = l.substr(0, space);
    // The point must sit 7 characters from the end, so exactly six digits follow it; "12.345678"
    // has size 9 and its point at 2.
    EXPECT_EQ(time.find('.'), time.size() - 7) << l;  // microseconds
    lines.push_back({std::stod(time), l.substr(space + 1)});
  }
  return lines;
}

TEST(SimProgramRun, RegisterFileCommandsAndTimedLog) {
  testsupport::TempDir dir;
  // An "address N" line picks the controller for the "register value" lines after it; 0x0145 is
  // 325.
  std::ofstream(dir / "regs.txt") << "address 2\n17 80\naddress 1\n16 0x0145\n";
  const double started = MonotonicNow();
  // --set 2:16=7 is applied over the file's values.
  SimProgram program({"--udp", "0", "--registers", (dir / "regs.txt").string(), "--set", "2:16=7", "--log",
                      (dir / "sim.log").string()});
  const std::string udp = program.line();
  ASSERT_TRUE(udp.starts_with("udp ")) << udp;
  const int port = std::stoi(udp.substr(4));
  testsupport::LoopbackUdp client;

  // Without --address the first controller of the file is the default one.
  program.command("get 16");
  // Without an address, get uses controller 2, the first one the file named.
  EXPECT_EQ(program.line(), "reg 2:16=7");
  program.command("get 1:16");
  EXPECT_EQ(program.line(), "reg 1:16=325");
  ASSERT_TRUE(client.sendTo(port, ":020300100002E9\r\n"));
  const auto reply = client.receive(Guard());
  ASSERT_TRUE(reply);
  // 0007 from --set and 0050 from the file.
  EXPECT_EQ(reply->bytes.substr(0, 15), ":02030400070050");
  EXPECT_EQ(program.line(), "rx :020300100002E9");
  EXPECT_TRUE(program.line().starts_with("tx :0203040007"));

  // Set a register at run time.
  program.command("set 1:0x20=0");
  // The register number may be hex; the echo writes it in decimal.
  EXPECT_EQ(program.line(), "set 1:32=0");
  program.command("get 1:32");
  EXPECT_EQ(program.line(), "reg 1:32=0");

  // Silent: the request is logged and not answered; then answering again,
  // and late by 200 ms.
  program.command("fault silent");
  EXPECT_EQ(program.line(), "fault silent");
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  // Silent gives an rx and no tx; the next datagram received is the kRead64 reply, so the silent
  // request went unanswered.
  EXPECT_EQ(program.line(), "rx :010300100002EA");
  program.command("fault late:200");
  EXPECT_EQ(program.line(), "fault late:200");
  ASSERT_TRUE(client.sendTo(port, kRead64));
  const auto late = client.receive(Guard());
  ASSERT_TRUE(late);
  EXPECT_EQ(late->bytes.size(), 267u);  // the first reply is this one
  EXPECT_EQ(program.line(), "rx :010300000040BC");
  EXPECT_TRUE(program.line().starts_with("tx :010380"));
  program.command("fault none");
  EXPECT_EQ(program.line(), "fault none");

  // Bad commands are answered with an error and change nothing.
  for (const char *bad : {"set 3:17=1", "set 17", "get 1:256", "fault late", "reboot", "set 1:17=65536"}) {
    program.command(bad);
    EXPECT_TRUE(program.line().starts_with("error ")) << bad;
  }
  // Overlong commands of either size get the same fixed error line, and the following get still
  // works.
  for (size_t length : {5000, 100000}) {
    program.command(std::string(length, 'x'));
    EXPECT_EQ(program.line(), "error 命令过长") << length;
  }
  program.command("get 2:17");
  EXPECT_EQ(program.line(), "reg 2:17=80");

  // The end of standard input ends the commands, not the simulator.
  program.closeInput();
  ASSERT_TRUE(client.sendTo(port, kReadTwo));
  const auto after = client.receive(Guard());
  ASSERT_TRUE(after);
  // Controller 1 answers with 0x0145 from the file and the default 0x01A4.
  EXPECT_EQ(after->bytes, ":010304014501A40D\r\n");
  EXPECT_EQ(program.line(), "rx :010300100002EA");
  EXPECT_TRUE(program.line().starts_with("tx "));
  EXPECT_EQ(program.interrupt(), 0);
  // Taken after the program exited, so every log stamp must be at or before it.
  const double ended = MonotonicNow();

  // Every event and command in the log, in order, at CLOCK_MONOTONIC times.
  const std::vector<LogLine> log = ReadLog(dir / "sim.log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().text, "udp " + std::to_string(port));
  // Stamps must start no earlier than the launch and never decrease.
  double previous = started;
  std::vector<std::string> kinds;
  std::optional<double> late_rx;
  for (const LogLine &l : log) {
    EXPECT_GE(l.at, previous) << l.text;
    EXPECT_LE(l.at, ended) << l.text;
    previous = l.at;
    kinds.push_back(l.text.substr(0, l.text.find(' ')));
    // Only kRead64 is answered with ":010380", and it was sent once, under late:200, so its tx
    // must come at least 0.2 s after its rx.
    if (l.text == "rx :010300000040BC") late_rx = l.at;
    if (late_rx && l.text.starts_with("tx :010380")) {
      EXPECT_GE(l.at - *late_rx, 0.2);
    }
  }
  EXPECT_TRUE(late_rx);
  // Four requests reached the simulator while only three were answered, the silent one getting no
  // tx.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "rx"), 4);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "tx"), 3);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "set"), 1);
}

}  // namespace
}  // namespace controller_sim
