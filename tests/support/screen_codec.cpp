/*
 * Builds and parses screen frames for tests. A frame is little-endian 16-bit fields: address, a
 * command byte, type, total length, index and parameter count, then each parameter's id and,
 * outside requests, its length and data. A checksum byte ends the frame. line and unline wrap a
 * frame as a colon, hex pairs and CRLF; hex and bytes convert to and from spaced hex text.
 */
#include "tests/support/screen_codec.h"

#include <cstdio>

namespace testsupport {
namespace {

uint16_t WordAt(std::string_view s, size_t at) {
  // Little-endian: the byte at `at` is low and the next is high; e.g. 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ScreenCodec::word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string ScreenCodec::dword(uint32_t v) {
  return word(static_cast<uint16_t>(v & 0xFFFF)) + word(static_cast<uint16_t>(v >> 16));
}

std::string ScreenCodec::seal(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum += static_cast<uint8_t>(c);
  std::string frame(body);
  // The checksum makes all bytes sum to 0 modulo 256; e.g. a body sum of 0x1F3 has low byte 0xF3,
  // so 0x0D is appended.
  frame.push_back(static_cast<char>((0x100 - (sum & 0xFF)) & 0xFF));
  return frame;
}

std::string ScreenCodec::encode(const ScreenFrameFields &frame) {
  std::string params;
  for (const ScreenParam &p : frame.params) {
    params += word(p.id);
    if (p.data) params += word(static_cast<uint16_t>(p.data->size())) + *p.data;
  }
  std::string body = word(frame.address);
  body.push_back(static_cast<char>(frame.command));
  // The length word counts every byte but the checksum: the 11 header bytes plus the parameters.
  body += word(frame.type) + word(static_cast<uint16_t>(11 + params.size())) + word(frame.index) +
          word(static_cast<uint16_t>(frame.params.size())) + params;
  return seal(body);
}

std::string ScreenCodec::line(std::string_view frame, bool upperCase) {
  std::string text = ":";
  for (char c : frame) {
    char pair[3];
    std::snprintf(pair, sizeof pair, upperCase ? "%02X" : "%02x", static_cast<uint8_t>(c));
    text += pair;
  }
  return text + "\r\n";
}

std::optional<std::string> ScreenCodec::unline(std::string_view line) {
  // A valid line has odd length: the colon, an even number of hex digits and the two-byte CRLF.
  if (line.size() < 3 || line.front() != ':' || !line.ends_with("\r\n") || line.size() % 2 == 0) return std::nullopt;
  std::string frame;
  for (size_t i = 1; i + 2 < line.size(); i += 2) {
    const int high = Nibble(line[i]);
    const int low = Nibble(line[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    frame.push_back(static_cast<char>(high << 4 | low));
  }
  return frame;
}

std::optional<ScreenFrameFields> ScreenCodec::decode(std::string_view frame) {
  // Twelve bytes is the 11-byte header plus the checksum; resealing the body must reproduce the
  // frame exactly.
  if (frame.size() < 12 || seal(frame.substr(0, frame.size() - 1)) != frame) return std::nullopt;
  if (WordAt(frame, 5) != frame.size() - 1) return std::nullopt;
  ScreenFrameFields fields;
  fields.address = WordAt(frame, 0);
  fields.command = static_cast<uint8_t>(frame[2]);
  fields.type = WordAt(frame, 3);
  fields.index = WordAt(frame, 7);
  const size_t count = WordAt(frame, 9);
  const size_t end = frame.size() - 1;
  size_t at = 11;
  for (size_t i = 0; i < count; ++i) {
    // at never passes end, so end - at is the count of bytes left and cannot wrap.
    if (end - at < 2) return std::nullopt;
    ScreenParam p{WordAt(frame, at), std::nullopt};
    at += 2;
    // Request parameters carry only an id; in any other type each id is followed by a length and
    // that many data bytes.
    if (fields.type != kRequest) {
      if (end - at < 2) return std::nullopt;
      const size_t length = WordAt(frame, at);
      at += 2;
      if (end - at < length) return std::nullopt;
      p.data = std::string(frame.substr(at, length));
      at += length;
    }
    fields.params.push_back(std::move(p));
  }
  if (at != end) return std::nullopt;
  return fields;
}

std::string ScreenCodec::hex(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", static_cast<uint8_t>(c));
    text += pair;
  }
  return text;
}

std::string ScreenCodec::bytes(std::string_view hexText) {
  std::string out;
  int high = -1;
  for (char c : hexText) {
    const int v = Nibble(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

}  // namespace testsupport
