/*
 * Turns received acknowledgement bytes into reported parameters and stored screen values.
 * LineCutter buffers serial bytes and cuts out lines that start with ':' and end with CR LF.
 * DecodeLine turns a line's hex digits into frame bytes, and CheckFrame verifies the LRC and
 * parses the header and parameter list into a ReplyFrame. AckCollector counts frames, fills the
 * caller's status, count and params, and writes values to the store. CollectLines drives these in
 * order. It stops when no line is complete, when the collector has no room (the line stays for the
 * next call), or after consuming a bad frame.
 */
#include "screen_comm/ack_receiver.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "screen_comm/screen_frame.h"
#include "screen_comm/screen_vars.h"
#include "transport/lrc.h"

namespace quodel {
namespace {

// Returns -1 for anything that is not a hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Compacting first makes all free space contiguous after end_. It also resets lineEnd_, so it must
// not run between nextLine and takeLine.
uint8_t *LineCutter::space() {
  compact();
  return bytes_.data() + end_;
}

// Clamped to room, so a read reporting more than the space offered cannot move end_ past the
// buffer.
void LineCutter::commit(size_t n) { end_ += std::min(n, room()); }

size_t LineCutter::append(const uint8_t *data, size_t n) {
  uint8_t *to = space();
  const size_t taken = std::min(n, room());
  if (taken > 0) std::memcpy(to, data, taken);
  commit(taken);
  return taken;
}

void LineCutter::compact() {
  if (begin_ == 0) return;
  std::memmove(bytes_.data(), bytes_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  lineEnd_ = 0;
}

// Bytes before the first ':' are thrown away; with no ':' at all the buffer is emptied. A later
// ':' before CR LF restarts the line. The view includes the ':' and the CR LF, and the line stays
// buffered until takeLine. Example: ":0A1B\r\n" yields a 7-character view.
std::optional<std::string_view> LineCutter::nextLine() {
  lineEnd_ = begin_;
  const uint8_t *first = bytes_.data() + begin_;
  const uint8_t *last = bytes_.data() + end_;
  const uint8_t *start = std::find(first, last, ':');
  if (start == last) {
    clear();
    return std::nullopt;
  }
  for (const uint8_t *p = start + 1; p < last; ++p) {
    if (*p == ':') {
      start = p;  // the line so far was cut off: start over here
    } else if (*p == '\r' && p + 1 < last && p[1] == '\n') {
      begin_ = static_cast<size_t>(start - bytes_.data());
      lineEnd_ = static_cast<size_t>(p + 2 - bytes_.data());
      return std::string_view(reinterpret_cast<const char *>(start), lineEnd_ - begin_);
    }
  }
  // An unfinished line is kept from its ':' so that later bytes can complete it.
  begin_ = static_cast<size_t>(start - bytes_.data());
  // A buffer filled by one unfinished line can never complete it.
  if (count() == kCapacity) clear();
  return std::nullopt;
}

// Consumes only the line that the last nextLine found, and empties the buffer once everything has
// been consumed.
void LineCutter::takeLine() {
  if (lineEnd_ > begin_) begin_ = lineEnd_;
  if (begin_ == end_) clear();
}

// The 3 characters outside the digit pairs are the ':' and CR LF. Example: ":0A1B\r\n" has size 7,
// giving 2 bytes, 0x0A and 0x1B. A line under 3 characters gives 0 bytes, which CheckFrame treats
// as Empty. An odd trailing digit is ignored.
std::optional<size_t> DecodeLine(std::string_view line, uint8_t *out) {
  if (line.size() < 3) return 0;
  const size_t n = std::min((line.size() - 3) / 2, kMaxLineFrame);
  for (size_t i = 0; i < n; ++i) {
    const int high = HexValue(line[1 + 2 * i]);
    const int low = HexValue(line[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return n;
}

// The last byte must equal the LRC of everything before it. The parameter count is at offset 9;
// each parameter is a 2-byte id, a 2-byte length and its data. Parameters point into bytes and are
// not copied, and the header fields are written only for a Good frame.
FrameCheck CheckFrame(const uint8_t *bytes, size_t n, ReplyFrame *frame) {
  if (n == 0) return FrameCheck::Empty;
  if (n < kFrameHeaderSize + 1) return FrameCheck::Bad;
  if (transport::lrc8(bytes, n - 1) != bytes[n - 1]) return FrameCheck::Bad;
  const size_t count = platform::le::GetU16(bytes + 9);
  if (count > kMaxFrameParams) return FrameCheck::Bad;
  const size_t end = n - 1;  // the checksum
  size_t at = kFrameHeaderSize;
  for (size_t i = 0; i < count; ++i) {
    // The remaining space is checked before it is subtracted, so the unsigned arithmetic never
    // wraps.
    if (end - at < 4) return FrameCheck::Bad;
    const uint16_t length = platform::le::GetU16(bytes + at + 2);
    if (end - at - 4 < length) return FrameCheck::Bad;
    frame->params[i] = FrameParam{platform::le::GetU16(bytes + at), bytes + at + 4, length};
    at += 4 + length;
  }
  frame->address = platform::le::GetU16(bytes);
  frame->command = bytes[2];
  frame->index = platform::le::GetU16(bytes + 7);
  frame->count = count;
  return FrameCheck::Good;
}

// Status starts at 2, meaning no frame taken, and count starts at 0, so a call that takes nothing
// still reports both.
AckCollector::AckCollector(ScreenVarsStore &store, uint8_t *status, int32_t *count, AckParam *params)
    : store_(store), status_(status), count_(count), params_(params) {
  if (status_ != nullptr) *status_ = 2;
  if (count_ != nullptr) *count_ = 0;
}

// Bad and Empty frames count toward the frame limit. A frame whose parameters would pass
// QD_ACK_MAX_PARAMS is not counted and sets noRoom_, so the caller leaves it queued. A taken frame
// is reported first and its values stored after.
AckCollector::Outcome AckCollector::offer(const uint8_t *bytes, size_t n) {
  const FrameCheck check = CheckFrame(bytes, n, &frame_);
  if (check == FrameCheck::Bad) {
    ++frames_;
    return Outcome::Bad;
  }
  if (check == FrameCheck::Empty) {
    ++frames_;
    return Outcome::Taken;
  }
  if (entries_ + frame_.count > QD_ACK_MAX_PARAMS) {
    noRoom_ = true;
    return Outcome::NoRoom;
  }
  ++frames_;
  if (status_ != nullptr) *status_ = 0;
  for (size_t i = 0; i < frame_.count; ++i) {
    if (params_ != nullptr) {
      params_[entries_ + i] = AckParam{frame_.params[i].id, frame_.index, frame_.command, 0, frame_.address};
    }
  }
  entries_ += frame_.count;
  if (count_ != nullptr) *count_ = static_cast<int32_t>(entries_);
  for (size_t i = 0; i < frame_.count; ++i) {
    const FrameParam &p = frame_.params[i];
    store_.store(frame_.command, frame_.index, p.id, p.data, p.length);
  }
  return Outcome::Taken;
}

// A datagram over kMaxDatagram, or one only partly copied, is rejected before its bytes are
// parsed.
AckCollector::Outcome AckCollector::offerDatagram(const uint8_t *bytes, size_t copied, size_t length) {
  if (length > kMaxDatagram || copied != length) {
    ++frames_;
    return Outcome::Bad;
  }
  return offer(bytes, length);
}

// Returns 1 after consuming the first bad line, so the bad line is not offered again; NoRoom
// returns 0 without consuming.
int CollectLines(LineCutter &cutter, AckCollector &collector) {
  std::array<uint8_t, kMaxLineFrame> frame;
  while (!collector.full()) {
    const std::optional<std::string_view> line = cutter.nextLine();
    if (!line) return 0;
    const std::optional<size_t> n = DecodeLine(*line, frame.data());
    const AckCollector::Outcome outcome = n ? collector.offer(frame.data(), *n) : AckCollector::Outcome::Bad;
    if (outcome == AckCollector::Outcome::NoRoom) return 0;
    cutter.takeLine();
    if (outcome == AckCollector::Outcome::Bad) return 1;
  }
  return 0;
}

}  // namespace quodel
