/*
 * Waits on a link for a reply text within a deadline. ReplyAssembler keeps only the bytes from the
 * latest ':' through CR LF and hands each complete text to a callback that may end the wait.
 * WaitForReply receives straight into the assembler's free space and commits those bytes. The take
 * callback's result, a time-out or a bad-slot code ends the loop. Past the deadline a few late
 * reads are still made. A text already begun may then finish within a grace period.
 */
#include "controller_comm/reply_wait.h"

#include <algorithm>
#include <cstring>

#include "tarnex.h"

namespace tarnex {

using transport::Clock;
using transport::Deadline;
using transport::WaitResult;

bool ReplyAssembler::commit(size_t n, const OnText &onText) {
  n = std::min(n, freeSpace());
  // The new bytes are compacted in place: the text never grows faster than
  // the bytes are read, so `write` never passes `read`.
  size_t write = length_;
  const size_t end = length_ + n;
  for (size_t read = length_; read < end; ++read) {
    const char c = buffer_[read];
    // A ':' restarts the text at the buffer's start, discarding any partial one; textsBegun_
    // counts starts so the grace can tell texts apart.
    if (c == ':') {
      inText_ = true;
      ++textsBegun_;
      write = 0;
      buffer_[write++] = c;
      continue;
    }
    if (!inText_) continue;
    buffer_[write++] = c;
    // For example ":01\r\n" ends at its LF with textLength 5.
    if (c == '\n' && write >= 2 && buffer_[write - 2] == '\r') {
      inText_ = false;
      const size_t textLength = write;
      write = 0;
      if (onText(std::string_view(buffer_, textLength))) {
        // Accepted: the rest of this batch is dropped.
        length_ = 0;
        return true;
      }
    }
  }
  // A partial text stays at the buffer's start for the next commit.
  length_ = inText_ ? write : 0;
  // The buffer is never left full, so each pass of feed copies at least one byte.
  if (inText_ && length_ == kCapacity) dropText();  // too long for any reply
  return false;
}

bool ReplyAssembler::feed(std::string_view bytes, const OnText &onText) {
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), freeSpace());
    std::memcpy(space(), bytes.data(), n);
    bytes.remove_prefix(n);
    if (commit(n, onText)) return true;
  }
  return false;
}

void ReplyAssembler::dropText() {
  inText_ = false;
  length_ = 0;
}

namespace {

int SleepOut(transport::Link &link, Deadline deadline) {
  // A link that hung up is waited on until the deadline: closed by then gives a bad slot, else a
  // time-out.
  return link.waitClosed(deadline) == WaitResult::Closed ? PlcResultBadSlot : PlcResultTimeOut;
}

}  // namespace

int WaitForReply(transport::Link &link, Deadline deadline, const TakeText &take) {
  const transport::ReplyTiming timing = link.replyTiming();
  ReplyAssembler assembler;
  std::optional<int> result;
  Deadline end = deadline;
  bool inGrace = false;
  uint64_t graceText = 0;  // the text allowed to finish after the deadline

  // In the grace only the text begun before the deadline may still answer.
  const auto graceTextGone = [&] { return inGrace && (!assembler.inText() || assembler.textsBegun() != graceText); };
  const ReplyAssembler::OnText onText = [&](std::string_view text) {
    // In the grace, a text begun after the deadline ends the wait as a time-out.
    if (inGrace && assembler.textsBegun() != graceText) {
      result = PlcResultTimeOut;
      return true;
    }
    result = take(text);
    return result.has_value();
  };

  int lateReads = 0;
  for (;;) {
    // With lateReads 2, two more passes run past the deadline; the third gives up or enters the
    // grace.
    if (Clock::now() >= end && ++lateReads > timing.lateReads) {
      // The grace is taken once, only with a positive textGrace and a text open.
      if (inGrace || timing.textGrace.count() <= 0 || !assembler.inText()) return PlcResultTimeOut;
      inGrace = true;
      graceText = assembler.textsBegun();
      // The grace is measured from the original deadline, not from now.
      end = deadline + timing.textGrace;
      lateReads = 0;
      continue;
    }
    switch (link.waitReadable(end)) {
      case WaitResult::Closed: return PlcResultBadSlot;
      case WaitResult::HungUp: return SleepOut(link, end);
      case WaitResult::Timeout:
        lateReads = timing.lateReads;  // nothing is waiting: no late look is left
        continue;
      case WaitResult::Readable: break;
    }
    bool truncated = false;
    const int got = link.receive(assembler.space(), assembler.freeSpace(), &truncated);
    if (got < 0) return PlcResultBadSlot;
    // Part of the datagram was lost, so the text it fed cannot be trusted to complete.
    if (truncated) {
      assembler.dropText();
    } else if (got > 0 && assembler.commit(static_cast<size_t>(got), onText)) {
      return *result;
    }
    // In the grace, stop once the text begun before the deadline has finished without answering or
    // been replaced.
    if (graceTextGone()) return PlcResultTimeOut;
  }
}

}  // namespace tarnex
