/*
 * Decides whether a complete reply text answers the request a send is waiting on. TakeReply parses
 * the text into a copy of the caller's record and compares its address and function with the
 * request. AnswersRequest then checks what a read or write reply must carry.
 */
#include "controller_comm/reply_match.h"

#include "controller_comm/ascii_frame.h"
#include "tarnex.h"

namespace tarnex {
namespace {

// Offset of the byte count in a read reply's binary frame.
constexpr size_t kReadByteCountAt = 2;

bool AnswersRequest(std::string_view text, const PlcReply &parsed, const ExpectedReply &expected) {
  if (expected.function == PlcFunctionRead) {
    const std::optional<uint8_t> byteCount = FrameByteAt(text, kReadByteCountAt);
    // A read of 5 registers must report a byte count of 10; a frame too short to hold the byte is
    // no answer.
    return byteCount && *byteCount == 2 * static_cast<unsigned>(expected.count);
  }
  if (expected.function == PlcFunctionWrite) {
    // A write reply must repeat the first register, and its first data word must equal the number
    // of registers written.
    return parsed.firstRegister == expected.firstRegister && parsed.data[0] == expected.count;
  }
  return true;
}

}  // namespace

std::optional<int> TakeReply(std::string_view text, const ExpectedReply &expected, PlcReply &record) {
  // ParseReply takes a 16-bit length, so longer text is passed over and the record stays as it
  // was.
  if (text.size() > UINT16_MAX) return std::nullopt;
  // Parsing into a copy lets a same-source text that does not answer leave the record untouched.
  PlcReply parsed = record;
  const bool isReply = ParseReply(text.data(), static_cast<uint16_t>(text.size()), parsed) == 1;
  const bool sameSource = parsed.address == expected.address && parsed.function == expected.function;
  if (isReply && sameSource && !AnswersRequest(text, parsed, expected)) return std::nullopt;
  // The record takes whatever ParseReply left, even for text that was no reply or came from
  // another address or function.
  record = parsed;
  if (!isReply) return std::nullopt;
  // A reply from another address or function ends the wait too, as a mismatch.
  return sameSource ? PlcResultDone : PlcResultMismatch;
}

}  // namespace tarnex
