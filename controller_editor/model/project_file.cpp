/*
 * Reads and writes the project file layout: a controller count and its records, an output count
 * and its records, and a device count with each device's record and entry list, followed by the
 * fixed-size reserved block and status region. Writer appends little-endian fields to one growing
 * buffer. Reader walks a ByteSource with a position that advances only after a whole field is
 * read, so readFrom can report the exact offset that did not fit. readFrom builds the lists in
 * locals and assembles the Project only at the end, so a failed read yields no partial project.
 */
#include "controller_editor/model/project_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "controller_editor/model/byte_source.h"
#include "platform/byte_order.h"
#include "platform/file_io.h"

namespace selkan {
namespace {

// Smallest record of each list: a name is at least its length and its
// terminator (3 bytes).
constexpr uint64_t kMinController = 3 + 4;
// An output record is its name plus PLC_ID, LC_ID and Output, 4 bytes each.
constexpr uint64_t kMinOutput = 3 + 12;
// A device record is PLC_ID and ID, then the name, then the entry count; its entries come on top
// of this.
constexpr uint64_t kMinDevice = 8 + 3 + 4;

class Writer {
 public:
  explicit Writer(size_t expected) { out_.reserve(expected); }

  void u8(uint8_t v) { out_.push_back(v); }
  void i32(int32_t v) {
    uint8_t b[4];
    platform::le::PutU32(b, static_cast<uint32_t>(v));
    out_.insert(out_.end(), b, b + 4);
  }
  void u32(uint32_t v) { i32(static_cast<int32_t>(v)); }
  void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  // Length (16 bits), the text, a terminating 0. Names are cut where they
  // are set; the cut here only keeps the length honest.
  void name(const std::string &text) {
    // This recurses at most once, because ClampName returns at most kMaxNameBytes bytes, which
    // fits the 16-bit length.
    if (text.size() > kMaxNameBytes) return name(ClampName(text));
    uint8_t len[2];
    platform::le::PutU16(len, static_cast<uint16_t>(text.size()));
    out_.insert(out_.end(), len, len + 2);
    out_.insert(out_.end(), text.begin(), text.end());
    out_.push_back(0);
  }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

class Reader {
 public:
  explicit Reader(ByteSource &source) : source_(source) {}

  uint64_t pos() const { return pos_; }
  uint64_t left() const { return source_.size() - pos_; }
  // Comparing n with left() instead of adding n to pos_ keeps a huge n from wrapping around.
  bool has(uint64_t n) const { return n <= left(); }

  // Each read checks its bytes first; false leaves pos() at the field.
  bool i32(int32_t &v) {
    uint8_t b[4];
    if (!bytes(b)) return false;
    v = static_cast<int32_t>(platform::le::GetU32(b));
    return true;
  }
  bool u32(uint32_t &v) {
    int32_t s;
    if (!i32(s)) return false;
    v = static_cast<uint32_t>(s);
    return true;
  }
  bool name(std::string &text) {
    uint8_t b[2];
    if (!has(2) || !source_.copy(pos_, b, 2)) return false;
    const size_t len = platform::le::GetU16(b);
    // The +1 covers the terminator. The check comes before resize, so a length taken from the file
    // never allocates beyond the bytes that are left.
    if (!has(2 + uint64_t{len} + 1)) return false;
    text.resize(len + 1);
    if (!source_.copy(pos_ + 2, reinterpret_cast<uint8_t *>(text.data()), len + 1)) return false;
    // The text ends at the first 0 inside the declared length, if there is one. For example,
    // length 5 with bytes "ab\0cd" and a terminator yields "ab", while pos_ still advances past
    // all 8 bytes.
    text.resize(std::min(text.find('\0'), len));
    pos_ += 2 + len + 1;
    return true;
  }
  bool bytes(std::span<uint8_t> out) {
    if (!has(out.size()) || !source_.copy(pos_, out.data(), out.size())) return false;
    pos_ += out.size();
    return true;
  }
  // The next n bytes, in place where the source allows (see ByteSource::view).
  std::optional<std::span<const uint8_t>> view(size_t n, std::vector<uint8_t> &scratch) {
    if (!has(n)) return std::nullopt;
    auto bytes = source_.view(pos_, n, scratch);
    // pos_ moves only when the view succeeded, like every other read.
    if (bytes) pos_ += n;
    return bytes;
  }

 private:
  ByteSource &source_;
  uint64_t pos_ = 0;
};

platform::Error notAProject(const std::string &fileName, const std::string &why) {
  return platform::Error{0, "\"" + fileName + "\" 不是有效的工程文件（" + why + "）。"};
}

// The project in source; fileName and errorOffset as ReadProject's.
platform::Result<Project> readFrom(ByteSource &source, const std::string &fileName, size_t *errorOffset) {
  Reader r(source);
  // An error recorded by the source replaces the offset text, and errorOffset is set in both
  // cases.
  auto fail = [&](uint64_t offset) {
    if (errorOffset) *errorOffset = static_cast<size_t>(offset);
    if (source.error) return *source.error;
    return notAProject(fileName, "第 " + std::to_string(offset) + " 字节处出错");
  };
  // A list's count: past the editor's limit it is refused with the list,
  // the count and the limit, whatever the bytes behind it; a negative count,
  // or more records of at least minRecord bytes than the bytes left can
  // hold, is refused at the count's offset.
  auto readCount = [&](int32_t &n, const std::string &list, int32_t limit,
                       uint64_t minRecord) -> std::optional<platform::Error> {
    const uint64_t at = r.pos();
    if (!r.i32(n) || n < 0) return fail(at);
    if (n > limit) {
      if (errorOffset) *errorOffset = static_cast<size_t>(at);
      return notAProject(fileName, list + "数量 " + std::to_string(n) + " 超过上限 " + std::to_string(limit));
    }
    // A count that is nonnegative and within its limit, times a small minimum, cannot overflow 64
    // bits. For example, 10 outputs need at least 150 bytes left.
    if (!r.has(static_cast<uint64_t>(n) * minRecord)) return fail(at);
    return std::nullopt;
  };

  // The lists go into locals first: the region is allocated only once they
  // have parsed.
  TPLCCtrl controllers;
  TOutputCtrl outputs;
  TDeviceCtrl devices;

  int32_t count = 0;
  if (auto refused = readCount(count, "PLC单元", kMaxControllers, kMinController)) return *refused;
  // Reserving only after the count has passed both the limit and the bytes-left check keeps a
  // large count from allocating before it is refused.
  controllers.Reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    TPLCParm c;
    if (!r.name(c.Name)) return fail(r.pos());
    std::array<uint8_t, 4> addr;
    if (!r.bytes(addr)) return fail(r.pos());
    // On disk this 4-byte field is the address byte followed by the three Reserved bytes, which
    // are kept so the file writes back unchanged.
    c.Addr = addr[0];
    std::copy(addr.begin() + 1, addr.end(), c.Reserved.begin());
    controllers.Add(c);
  }

  if (auto refused = readCount(count, "输出", kMaxOutputs, kMinOutput)) return *refused;
  outputs.Reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    TOutputParm o;
    if (!r.name(o.Name)) return fail(r.pos());
    if (!r.i32(o.PLC_ID) || !r.i32(o.LC_ID) || !r.i32(o.Output)) return fail(r.pos());
    // Add overwrites PLC_ID with its second argument and sets Index to the position, so passing
    // o.PLC_ID keeps the value that was read.
    outputs.Add(o, o.PLC_ID);
  }

  if (auto refused = readCount(count, "设备", kMaxDevices, kMinDevice)) return *refused;
  devices.Reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    int32_t plcId = 0;
    int32_t id = 0;
    std::string name;
    if (!r.i32(plcId) || !r.i32(id)) return fail(r.pos());
    if (!r.name(name)) return fail(r.pos());
    // The device is added before its entries, so AddEntry(i, …) finds row i in a list that started
    // empty.
    devices.Add(name, plcId, id);
    int32_t entries = 0;
    const std::string entryList = "第 " + std::to_string(int64_t{i} + 1) + " 个设备的逻辑项";
    // Each entry is a single 4-byte value, so 4 bytes is its minimum size.
    if (auto refused = readCount(entries, entryList, kMaxEntriesPerDevice, 4)) return *refused;
    for (int32_t k = 0; k < entries; ++k) {
      uint32_t e = 0;
      if (!r.u32(e)) return fail(r.pos());
      devices.AddEntry(i, e);
    }
  }

  std::array<uint8_t, ReservedBlock::kSize> reserved;
  // Checking kBlocksSize first refuses a file too short for the status region at the reserved
  // block's offset, before anything is copied.
  if (!r.has(kBlocksSize) || !r.bytes(reserved)) return fail(r.pos());
  std::vector<uint8_t> scratch;
  // The region may point into the source or into scratch, so it is used only while scratch is
  // still alive.
  const auto region = r.view(StatusRegion::kSize, scratch);
  if (!region) return fail(r.pos());
  Project project;
  project.PLCCtrl = std::move(controllers);
  project.OutputCtrl = std::move(outputs);
  project.DeviceCtrl = std::move(devices);
  project.Reserved.Assign(reserved);
  project.Status.Assign(*region);
  return project;
}

}  // namespace

std::vector<uint8_t> WriteProject(const Project &project) {
  // The capacity is an estimate of the fixed size plus 64 bytes per record; the vector grows if
  // the names are longer.
  Writer w(kEmptyProjectSize +
           64 * static_cast<size_t>(project.PLCCtrl.Count() + project.OutputCtrl.Count() + project.DeviceCtrl.Count()));
  w.i32(project.PLCCtrl.Count());
  for (const TPLCParm &c : project.PLCCtrl.Items()) {
    w.name(c.Name);
    // Addr and the three Reserved bytes form the 4-byte field that readFrom splits apart.
    w.u8(c.Addr);
    w.bytes(c.Reserved);
  }
  w.i32(project.OutputCtrl.Count());
  for (const TOutputParm &o : project.OutputCtrl.Items()) {
    w.name(o.Name);
    w.i32(o.PLC_ID);
    w.i32(o.LC_ID);
    w.i32(o.Output);
  }
  w.i32(project.DeviceCtrl.Count());
  for (const TDeviceParm &d : project.DeviceCtrl.Items()) {
    w.i32(d.PLC_ID);
    w.i32(d.ID);
    w.name(d.Name);
    // The count goes before the entries, as readCount expects when reading them back.
    w.i32(d.EntryCount());
    for (uint32_t e : d.Entries) w.u32(e);
  }
  w.bytes(project.Reserved.Bytes());
  w.bytes(project.Status.Bytes());
  return w.take();
}

platform::Result<Project> ReadProject(std::span<const uint8_t> bytes, const std::string &fileName,
                                      size_t *errorOffset) {
  SpanSource source(bytes);
  return readFrom(source, fileName, errorOffset);
}

platform::Result<void> SaveProjectFile(const Project &project, const std::string &path) {
  return platform::WriteFileAtomically(path, WriteProject(project));
}

platform::Result<Project> LoadProjectFile(const std::string &path) {
  auto file = platform::FileReader::Open(path, kMaxProjectFileBytes);
  if (!file.ok()) return file.error();
  FileSource source(std::move(file).value());
  // Loading shares readFrom with ReadProject; only the source differs, and no errorOffset is
  // passed.
  return readFrom(source, path, nullptr);
}

bool IsProjectModified(const Project &project, const std::string &fileName) {
  if (fileName.empty()) return true;
  auto bytes = platform::ReadWholeFile(fileName, kMaxProjectFileBytes);
  if (!bytes.ok()) return true;
  // The comparison is against a fresh serialization, so an edit that was undone, leaving the same
  // bytes, does not count as a modification.
  return bytes.value() != WriteProject(project);
}

}  // namespace selkan
