// Why a serial port did not open: the fault of the reason the open met, and
// the device named for COM links in a temporary executable directory; and
// the real library's failed opens, worded with the reason of that very open.
#include "controller_comm/client/serial_open_failure.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "controller_comm/client/open_failure.h"
#include "controller_comm/client/tarnex_plc_api.h"
#include "tests/support/com_link.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace tarnex_client {

// Shown by gtest when a comparison fails.
void PrintTo(const SerialPortProblem &p, std::ostream *os) {
  *os << "{fault " << static_cast<int>(p.fault) << ", path \"" << p.path << "\", group \"" << p.group << "\"}";
}

namespace {

using testsupport::ComLink;
using testsupport::ExecutableDirOverride;
using testsupport::PtyPair;
using testsupport::TempDir;

constexpr int32_t kSerial = 1;

void WriteFile(const fs::path &path, mode_t mode) {
  std::ofstream(path) << "not a terminal\n";
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// An open of the device holding the exclusive lock the library takes.
class LockHolder {
 public:
  explicit LockHolder(const std::string &path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder &) = delete;
  LockHolder &operator=(const LockHolder &) = delete;
  bool locked() const { return locked_; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

class SerialOpenFailureTest : public ::testing::Test {
 protected:
  TempDir dir;
  ExecutableDirOverride exeDir{dir.path()};
};

TEST_F(SerialOpenFailureTest, NamesTheDeviceAndTheFaultOfTheOpensError) {
  ComLink gone(dir.path(), 2, dir / "unplugged");
  fs::create_symlink("unplugged-too", dir / "COM3");  // relative to the directory
  ComLink lowerCase(dir.path(), 6, dir / "gone-as-well");
  fs::rename(lowerCase.path(), dir / "com6");
  WriteFile(dir / "no-access", 0);
  ComLink noAccess(dir.path(), 4, dir / "no-access");
  // A device its group may use names that group.
  WriteFile(dir / "group-device", 0660);
  ComLink grouped(dir.path(), 5, dir / "group-device");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "group-device").c_str(), &st), 0);
  const group *owner = ::getgrgid(st.st_gid);
  ASSERT_NE(owner, nullptr);
  const std::string ownGroup = owner->gr_name;

  const std::string unplugged = (dir / "unplugged").string();
  const struct {
    const char *what;
    int32_t com;
    int error;
    SerialPortProblem expected;
  } cases[] = {
      {"link to a device that is gone", 2, ENOENT, {SerialFault::Missing, unplugged, ""}},
      {"relative link", 3, ENOENT, {SerialFault::Missing, (dir / "unplugged-too").string(), ""}},
      {"link named in another letter case", 6, ENXIO, {SerialFault::Missing, (dir / "gone-as-well").string(), ""}},
      {"no permission", 4, EACCES, {SerialFault::NoPermission, (dir / "no-access").string(), "dialout"}},
      {"no permission, the device's group may",
       5,
       EACCES,
       {SerialFault::NoPermission, (dir / "group-device").string(), ownGroup}},
      {"another opener holds the lock", 2, EWOULDBLOCK, {SerialFault::Busy, unplugged, ""}},
      {"open in the library", 2, EBUSY, {SerialFault::Busy, unplugged, ""}},
      {"no terminal", 2, ENOTTY, {SerialFault::NotSerial, unplugged, ""}},
      {"a directory", 2, EISDIR, {SerialFault::NotSerial, unplugged, ""}},
      {"a rate the port does not take", 2, EINVAL, {SerialFault::None, unplugged, ""}},
      {"opened", 2, 0, {SerialFault::None, unplugged, ""}},
      {"COM 0", 0, EINVAL, {SerialFault::BadNumber, "", ""}},
      {"COM 257", 257, ENOENT, {SerialFault::BadNumber, "", ""}},
      {"negative", -3, ENOENT, {SerialFault::BadNumber, "", ""}},
  };
  for (const auto &c : cases) EXPECT_EQ(DescribeSerialOpenFailure(c.com, c.error), c.expected) << c.what;
}

// The library fails these opens; the text says why, in the words both
// programs show.
TEST_F(SerialOpenFailureTest, ExplainsTheLibrarysFailedOpens) {
  PtyPair pty;
  WriteFile(dir / "plain-file", 0644);
  fs::create_directory(dir / "a-directory");
  ComLink gone(dir.path(), 2, dir / "unplugged");
  ComLink file(dir.path(), 3, dir / "plain-file");
  ComLink null(dir.path(), 4, "/dev/null");
  ComLink directory(dir.path(), 5, dir / "a-directory");
  ComLink held(dir.path(), 8, pty.slavePath());
  TarnexPlcApi api;
  api.startup(kDirectMode);

  LockHolder holder(pty.slavePath());
  ASSERT_TRUE(holder.locked());
  const struct {
    int32_t com;
    std::string text;
  } cases[] = {
      {2, "打开失败（" + (dir / "unplugged").string() + " 不存在）"},
      {3, "打开失败（" + (dir / "plain-file").string() + " 不是串口）"},
      {4, "打开失败（/dev/null 不是串口）"},
      {5, "打开失败（" + (dir / "a-directory").string() + " 不是串口）"},
      {8, "打开失败（" + pty.slavePath() + " 被其他程序占用）"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(api.openDev((c.com << 16) | kSerial, 9600, 0), -1) << c.com;
    EXPECT_EQ(OpenFailureText(api, (c.com << 16) | kSerial, 0, "打开设备失败"), c.text);
  }

  // Once the holder lets go, the same port opens, and has nothing to explain.
  holder.release();
  const int32_t slot = api.openDev((8 << 16) | kSerial, 9600, 0);
  ASSERT_NE(slot, -1);
  EXPECT_EQ(OpenFailureText(api, (8 << 16) | kSerial, 0, "打开设备失败"), "打开设备失败");
  // While the library holds it, a second open finds it taken.
  EXPECT_EQ(api.openDev((8 << 16) | kSerial, 9600, 0), -1);
  EXPECT_EQ(api.serialPortProblem(8).fault, SerialFault::Busy);
  api.closeDev(slot);
  api.cleanup();
}

// The text carries the reason the failed open met, even when the device
// changed before the text was made: nothing opens the port a second time to
// find out.
TEST_F(SerialOpenFailureTest, TheReasonIsTheOneTheFailedOpenMet) {
  PtyPair pty;
  ComLink held(dir.path(), 8, pty.slavePath());
  TarnexPlcApi api;
  api.startup(kDirectMode);
  {
    LockHolder holder(pty.slavePath());
    ASSERT_TRUE(holder.locked());
    ASSERT_EQ(api.openDev((8 << 16) | kSerial, 9600, 0), -1);
  }
  EXPECT_EQ(OpenFailureText(api, (8 << 16) | kSerial, 0, "打开设备失败"),
            "打开失败（" + pty.slavePath() + " 被其他程序占用）")
      << "the lock was let go after the open failed";

  ComLink gone(dir.path(), 2, dir / "unplugged");
  ASSERT_EQ(api.openDev((2 << 16) | kSerial, 9600, 0), -1);
  fs::create_symlink(pty.slavePath(), dir / "unplugged");
  EXPECT_EQ(OpenFailureText(api, (2 << 16) | kSerial, 0, "打开设备失败"),
            "打开失败（" + (dir / "unplugged").string() + " 不存在）")
      << "the device came after the open failed";
  api.cleanup();
}

}  // namespace
}  // namespace tarnex_client
