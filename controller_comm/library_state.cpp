/*
 * Holds the library's single process-wide state behind one mutex and keeps I/O outside it. Opening
 * a device is two-phase: a slot is reserved under the lock, the link is opened unlocked, then
 * committed only if no start-up or clean-up ran meanwhile. Command exports build frames into the
 * queue and lastFrame_. A send runs beginSend, which snapshots a job and sets busy, then the
 * worker's takeReply and removeSentEntry calls, and finally endSend. Closing detaches links under
 * the lock and closes them after release.
 */
#include "controller_comm/library_state.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "controller_comm/frame_log.h"

namespace tarnex {

LibraryState &LibraryState::instance() {
  // Allocated with new and never deleted, so no destructor runs at process exit.
  static LibraryState *const state = new LibraryState;
  return *state;
}

// Takes the slot's links out, so they are released only after the mutex.
void LibraryState::moveLinksLocked(DeviceSlot &slot, DetachedLinks &links) {
  // A slot without a link adds nothing; comPort 0 (UDP, or a serial slot whose port never opened)
  // adds no port-set close. Resetting the slot also clears reserved.
  if (slot.link) {
    if (slot.comPort != 0) links.comPorts.push_back(slot.comPort);
    links.links.push_back(std::move(slot.link));
  }
  slot = DeviceSlot{};
}

LibraryState::DetachedLinks LibraryState::detachLocked(DeviceSlot &slot) {
  DetachedLinks links;
  moveLinksLocked(slot, links);
  return links;
}

LibraryState::DetachedLinks LibraryState::detachAllLocked() {
  DetachedLinks links;
  links.allPorts = true;
  for (DeviceSlot &slot : slots_) moveLinksLocked(slot, links);
  // An openDevice that reserved a slot before this bump sees a different generation and closes its
  // link instead of filling the reset slot.
  ++generation_;
  return links;
}

void LibraryState::closeLinks(const DetachedLinks &links) {
  if (links.allPorts) {
    // After a full reset the whole port set is closed, not just the ports listed.
    ports_.CloseAll();
  } else {
    for (int n : links.comPorts) ports_.Close(n);
  }
  for (const auto &link : links.links) link->close();
}

void LibraryState::startup(int32_t mode) {
  DetachedLinks links;
  {
    std::lock_guard lock(mutex_);
    links = detachAllLocked();
    // Unlike cleanup, start-up keeps the command queue.
    mode_ = mode;
  }
  closeLinks(links);
}

void LibraryState::cleanup() {
  DetachedLinks links;
  {
    std::lock_guard lock(mutex_);
    links = detachAllLocked();
    queue_.clear();
  }
  closeLinks(links);
}

void LibraryState::setNotify(HWND window, int32_t message) {
  std::lock_guard lock(mutex_);
  notifyWindow_ = window;
  notifyMessage_ = message;
}

int LibraryState::lowestFreeSlotLocked() const {
  for (int i = 0; i < kSlotCount; ++i) {
    // Reserved slots are skipped, so two concurrent opens never get the same index.
    if (!slots_[i].inUse && !slots_[i].reserved) return i;
  }
  return -1;
}

int32_t LibraryState::openDevice(int32_t typePort, int32_t baud, int32_t localPort, int *error) {
  int failure = 0;
  if (error == nullptr) error = &failure;
  *error = 0;
  const int32_t type = PLC_DevLinkType(typePort);
  const uint16_t comPort = static_cast<uint16_t>(PLC_DevComPort(typePort));

  int index = -1;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    index = lowestFreeSlotLocked();
    const bool udpPortValid = localPort >= 0 && localPort <= 0xFFFF;
    // Refused here: no free slot, a link type other than serial or UDP, or a UDP local port
    // outside 0..65535. A serial open ignores localPort.
    if (index < 0 || (type != PlcLinkSerial && type != PlcLinkUdp) || (type == PlcLinkUdp && !udpPortValid)) {
      queue_.clear();
      return -1;
    }
    slots_[index].reserved = true;
    generation = generation_;
  }

  // The link is opened without the mutex: opening touches the device.
  std::shared_ptr<transport::Link> link =
      type == PlcLinkSerial ? openSerial(comPort, baud, *error) : openUdp(localPort);
  // Only a serial link that opened has a port-set entry to undo if the slot was reset meanwhile.
  const uint16_t setNumber = type == PlcLinkSerial && link ? comPort : 0;

  {
    std::lock_guard lock(mutex_);
    if (generation == generation_) {
      DeviceSlot &slot = slots_[index];
      slot.reserved = false;
      if (link) {
        slot.inUse = true;
        slot.linkType = static_cast<uint8_t>(type);
        slot.comPort = setNumber;
        slot.link = std::move(link);
        return index;
      }
      // A serial port that failed to open keeps the queue; a UDP failure empties it.
      if (type == PlcLinkUdp) queue_.clear();
      return -1;
    }
  }
  // Start-up or clean-up reset the slot table while the link was opening:
  // the link belongs to no slot, so it is closed again.
  if (setNumber != 0) ports_.Close(setNumber);
  if (link) link->close();
  return -1;
}

std::shared_ptr<transport::Link> LibraryState::openSerial(uint16_t comPort, int32_t baud, int &error) {
  // Open succeeds only when it returns the same port number; if the port then cannot be acquired,
  // it is closed again.
  if (ports_.Open(comPort, baud, &error) != comPort) return nullptr;
  std::shared_ptr<transport::SerialPort> port = ports_.acquire(comPort);
  if (!port) ports_.Close(comPort);
  return port;
}

std::shared_ptr<transport::Link> LibraryState::openUdp(int32_t localPort) {
  auto udp = std::make_shared<transport::CUdpLink>();
  if (!udp->Create(localPort)) return nullptr;  // releases the socket at once
  return udp;
}

void LibraryState::closeDevice(int32_t index) {
  DetachedLinks links;
  {
    std::lock_guard lock(mutex_);
    if (index >= 0 && index < kSlotCount && slots_[index].inUse) links = detachLocked(slots_[index]);
    queue_.clear();
  }
  closeLinks(links);
}

void *LibraryState::copyReply(void *buffer) const {
  if (buffer == nullptr) return nullptr;
  std::lock_guard lock(mutex_);
  // Copied under the mutex so a concurrent takeReply cannot leave a half-written record in the
  // buffer.
  std::memcpy(buffer, &reply_, sizeof reply_);
  return buffer;
}

size_t LibraryState::commandCount() const {
  std::lock_guard lock(mutex_);
  return queue_.count();
}

template <typename Build>
int32_t LibraryState::queueFrame(Build build) {
  std::lock_guard lock(mutex_);
  // builder_ is passed by reference, so its address and function stay those of the frame just
  // built; beginSend uses them in direct mode.
  std::optional<std::string> text = build(builder_);
  if (!text) {
    // A refused frame leaves nothing that a following send could repeat.
    lastFrame_.clear();
    return 0;
  }
  lastFrame_ = *text;
  queue_.append(std::move(*text), builder_.address, builder_.function);
  // The new queue length, e.g. 3 after the third queued frame.
  return static_cast<int32_t>(queue_.count());
}

int32_t LibraryState::queueRead(int32_t address, int32_t firstRegister, int32_t count) {
  return queueFrame([&](CAsciiFrameBuilder &builder) -> std::optional<std::string> {
    return builder.BuildReadFrame(address, firstRegister, count);
  });
}

int32_t LibraryState::queueWrite(int32_t address, int32_t firstRegister, const uint16_t *values, int32_t count) {
  return queueFrame(
      [&](CAsciiFrameBuilder &builder) { return builder.BuildWriteFrame(address, firstRegister, values, count); });
}

int32_t LibraryState::rejectCommand() {
  std::lock_guard lock(mutex_);
  lastFrame_.clear();
  // Resetting the builder makes a later direct-mode send expect the default address and function
  // rather than those of an earlier frame.
  builder_ = CAsciiFrameBuilder{};
  return 0;
}

std::variant<int32_t, SendJob> LibraryState::beginSend(int32_t slot, const char *host, int32_t port,
                                                       SendSource source) {
  SendJob job;
  job.to.host = host != nullptr ? host : "";
  // Only the low 16 bits count, e.g. 65537 becomes port 1.
  job.to.port = static_cast<uint16_t>(port & 0xFFFF);
  job.slot = slot;

  std::lock_guard lock(mutex_);
  if (busy_) return int32_t{1};
  // A non-zero mode sends from the queue even when the caller asked for ByMode.
  if (source == SendSource::QueueHead || mode_ != 0) {
    const std::optional<QueuedCommand> head = queue_.head();
    if (!head) return int32_t{0};
    job.frame = head->text;
    job.expected.address = head->address;
    job.expected.function = head->function;
    job.queueEntry = head->id;
  } else {
    job.frame = lastFrame_;
    job.expected.address = builder_.address;
    job.expected.function = builder_.function;
  }
  const RequestRange range = RequestRangeOf(job.frame);
  job.expected.firstRegister = range.firstRegister;
  job.expected.count = range.count;
  // A slot that is out of range or not in use leaves the job without a link and frame log.
  if (slot >= 0 && slot < kSlotCount && slots_[slot].inUse) {
    const DeviceSlot &device = slots_[slot];
    job.link = device.link;
    job.frameLog = device.linkType == PlcLinkSerial ? kSerialFrameLog : kUdpFrameLog;
  }
  // lastJob_ starts at 1, so the first job is 2; at INT32_MAX the next is 2 again, which also
  // avoids signed overflow.
  lastJob_ = lastJob_ >= INT32_MAX || lastJob_ < 2 ? 2 : lastJob_ + 1;
  job.number = lastJob_;
  // Cleared only by endSend, so every job returned here must be paired with exactly one endSend.
  busy_ = true;
  return job;
}

void LibraryState::endSend() {
  std::lock_guard lock(mutex_);
  busy_ = false;
}

std::optional<int> LibraryState::takeReply(std::string_view text, const ExpectedReply &expected) {
  std::lock_guard lock(mutex_);
  return TakeReply(text, expected, reply_);
}

void LibraryState::removeSentEntry(uint64_t id) {
  std::lock_guard lock(mutex_);
  queue_.removeHead(id);
}

std::pair<HWND, int32_t> LibraryState::notifyTarget() const {
  std::lock_guard lock(mutex_);
  return {notifyWindow_, notifyMessage_};
}

int32_t LibraryState::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

bool LibraryState::busy() const {
  std::lock_guard lock(mutex_);
  return busy_;
}

std::string LibraryState::lastFrameText() const {
  std::lock_guard lock(mutex_);
  return lastFrame_;
}

CAsciiFrameBuilder LibraryState::builder() const {
  std::lock_guard lock(mutex_);
  return builder_;
}

std::vector<QueuedCommand> LibraryState::queuedCommands() const {
  std::lock_guard lock(mutex_);
  // A snapshot copy, so callers can walk it without holding the mutex.
  return {queue_.entries().begin(), queue_.entries().end()};
}

DeviceSlot LibraryState::slot(int32_t index) const {
  std::lock_guard lock(mutex_);
  // An out-of-range index yields a default, free slot.
  if (index < 0 || index >= kSlotCount) return DeviceSlot{};
  return slots_[index];
}

}  // namespace tarnex
