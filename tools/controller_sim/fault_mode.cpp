/*
 * Turns fault mode texts into Fault values and back, and reshapes each outgoing reply according to
 * the active fault. kFaultNames is the single table that both ParseFault and FaultName walk; its
 * takes_ms flag decides whether a name must carry a ':MS' suffix. PlanReply takes the correct
 * reply body and returns a ReplyPlan. The plan is either nothing to send, a noise duration, or the
 * frame text in one or two parts with an optional delay and gap, plus its escaped form for the
 * log.
 */
#include "tools/controller_sim/fault_mode.h"

#include <algorithm>
#include <charconv>

namespace controller_sim {
namespace {

struct FaultNameEntry {
  FaultKind kind;
  std::string_view name;
  bool takes_ms;
};

constexpr FaultNameEntry kFaultNames[] = {
    {FaultKind::None, "none", false},
    {FaultKind::Silent, "silent", false},
    {FaultKind::Late, "late", true},
    {FaultKind::WrongAddress, "wrong-address", false},
    {FaultKind::WrongFunction, "wrong-function", false},
    {FaultKind::BadLrc, "bad-lrc", false},
    {FaultKind::Split, "split", true},
    {FaultKind::Garbage, "garbage", false},
    {FaultKind::Noise, "noise", true},
    {FaultKind::Short, "short", false},
};

constexpr int kMaxFaultMs = 600000;

bool IsHexOrFrameByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == ':' || c == '\r' ||
         c == '\n';
}

// Random bytes with hex digits, ':', CR and LF filtered out, so the n bytes can never decode as a
// frame. CR LF is then appended so the receiver still sees one complete line.
std::string GarbageLine(std::mt19937 &rng, size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string line;
  line.reserve(n + 2);
  while (line.size() < n) {
    const auto c = static_cast<unsigned char>(byte(rng));
    if (!IsHexOrFrameByte(c)) line.push_back(static_cast<char>(c));
  }
  return line + "\r\n";
}

// The reply in the other function's form, for the wrong-function fault.
std::vector<uint8_t> OtherFormReply(const Request &request) {
  // A read request gets a write-style echo of its first and count; a write request gets its values
  // back in read form. The cap of 127 keeps the byte count 2 × n inside one byte: 127 values give
  // 254.
  if (request.function == kFunctionRead) {
    return WriteReplyBody(request.address, request.first, request.count);
  }
  // The values written, as if read back; at most what a byte count can hold.
  const size_t n = std::min<size_t>(request.values.size(), 127);
  return ReadReplyBody(request.address, std::span<const uint16_t>(request.values.data(), n));
}

// Drops the last register of a read reply, keeping at least one.
void ShortenReadReply(std::vector<uint8_t> &body) {
  // The body is address, function, byte count, then two bytes per register. A 4-register reply has
  // 11 bytes and byte count 8: words is 4, kept is 3, the body shrinks to 9 bytes and the count
  // becomes 6. A one-register reply is left as it is.
  if (body.size() < 3) return;
  const size_t words = std::min<size_t>(body[2] / 2, (body.size() - 3) / 2);
  if (words <= 1) return;
  const size_t kept = words - 1;
  body.resize(3 + 2 * kept);
  body[2] = static_cast<uint8_t>(2 * kept);
}

}  // namespace

// The name is everything before the first ':'. 'silent' parses and 'silent:5' does not. 'late:500'
// gives 500 ms, while 'late', 'late:', 'late:-1', 'late:5x' and 'late:700000' are all refused.
std::optional<Fault> ParseFault(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string_view name = text.substr(0, colon);
  for (const FaultNameEntry &entry : kFaultNames) {
    if (entry.name != name) continue;
    if (!entry.takes_ms) {
      if (colon != std::string_view::npos) return std::nullopt;
      return Fault{entry.kind, 0};
    }
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(colon + 1);
    int ms = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || ms < 0 || ms > kMaxFaultMs) {
      return std::nullopt;
    }
    return Fault{entry.kind, ms};
  }
  return std::nullopt;
}

// A kind missing from the table prints as 'none'.
std::string FaultName(const Fault &fault) {
  for (const FaultNameEntry &entry : kFaultNames) {
    if (entry.kind != fault.kind) continue;
    std::string name(entry.name);
    if (entry.takes_ms) name += ":" + std::to_string(fault.ms);
    return name;
  }
  return "none";
}

std::string NoiseBytes(std::mt19937 &rng, size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  bytes.reserve(n);
  while (bytes.size() < n) {
    const char c = static_cast<char>(byte(rng));
    // LF is skipped, so the noise never contains a line end.
    if (c != '\n') bytes.push_back(c);
  }
  return bytes;
}

ReplyPlan PlanReply(const Fault &fault, const Request &request, const std::vector<uint8_t> &reply_body,
                    std::mt19937 &rng) {
  ReplyPlan plan;
  // An exception reply has the 0x80 flag in its function byte; the wrong-function and short faults
  // leave such a reply unchanged.
  const bool exception = reply_body.size() > 1 && (reply_body[1] & kExceptionFlag) != 0;
  std::vector<uint8_t> body = reply_body;
  std::string text;
  switch (fault.kind) {
    case FaultKind::Silent: return plan;
    case FaultKind::Noise: plan.noise = std::chrono::milliseconds(fault.ms); return plan;
    // The uint8_t cast wraps, so address 255 becomes 0.
    case FaultKind::WrongAddress: body[0] = static_cast<uint8_t>(body[0] + 1); break;
    case FaultKind::WrongFunction:
      if (!exception) body = OtherFormReply(request);
      break;
    case FaultKind::Short:
      if (!exception && request.function == kFunctionRead) ShortenReadReply(body);
      break;
    default: break;
  }
  text = EncodeFrame(body);
  if (fault.kind == FaultKind::BadLrc) {
    // Flip the low digit of the LRC: still hex, never the right sum.
    char &digit = text[text.size() - 3];
    digit = digit == '0' ? '1' : '0';
  } else if (fault.kind == FaultKind::Garbage) {
    // Keeps the frame's length: text.size() - 2 random bytes, then GarbageLine adds CR LF back.
    text = GarbageLine(rng, text.size() - 2);
  }
  plan.shown = EscapeForLog(std::string_view(text).substr(0, text.size() - 2));
  if (fault.kind == FaultKind::Late) plan.delay = std::chrono::milliseconds(fault.ms);
  if (fault.kind == FaultKind::Split) {
    // Split cuts the whole text, CR LF included, at its middle: a 17-character frame goes out as 8
    // then 9 characters, gap milliseconds apart.
    const size_t half = text.size() / 2;
    plan.parts = {text.substr(0, half), text.substr(half)};
    plan.gap = std::chrono::milliseconds(fault.ms);
  } else {
    plan.parts = {std::move(text)};
  }
  return plan;
}

}  // namespace controller_sim
