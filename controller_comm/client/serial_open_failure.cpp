#include "controller_comm/client/serial_open_failure.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "transport/com_port_path.h"

namespace tarnex_client {
namespace {

constexpr const char *kSerialGroup = "dialout";

// A link's target, made absolute against the link's directory; the path
// itself when it is no link.
std::string DevicePath(const std::string &path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::vector<char> target(4096);
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
  std::string result(target.data(), static_cast<size_t>(n));
  if (result.front() != '/') {
    const size_t slash = path.rfind('/');
    result = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + result;
  }
  return result;
}

// The group that may read and write the device, when its mode grants that
// to a group that has a name; else the usual serial group.
std::string DeviceGroup(const std::string &path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return kSerialGroup;
  if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) return kSerialGroup;
  std::vector<char> buf(4096);
  group entry{};
  group *found = nullptr;
  if (::getgrgid_r(st.st_gid, &entry, buf.data(), buf.size(), &found) != 0 || found == nullptr ||
      found->gr_name == nullptr || found->gr_name[0] == '\0') {
    return kSerialGroup;
  }
  return found->gr_name;
}

SerialFault FaultOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return SerialFault::Missing;
    case EACCES:
    case EPERM:
    case EROFS: return SerialFault::NoPermission;
    case EBUSY:
    case EWOULDBLOCK:  // the lock another opener holds
      return SerialFault::Busy;
    case EISDIR:
    case ENOTTY: return SerialFault::NotSerial;
    default: return SerialFault::None;
  }
}

}  // namespace

SerialPortProblem DescribeSerialOpenFailure(int32_t comPort, int error) {
  SerialPortProblem problem;
  const std::optional<std::string> path = transport::ComPortPath(comPort);
  if (!path) {
    problem.fault = SerialFault::BadNumber;
    return problem;
  }
  problem.path = DevicePath(*path);
  problem.fault = FaultOfOpenError(error);
  if (problem.fault == SerialFault::NoPermission) problem.group = DeviceGroup(*path);
  return problem;
}

}  // namespace tarnex_client
