// Commands built through the exports arrive byte for byte on a pty (as
// lower-case hex lines) and over loopback UDP (as datagrams).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quodel.h"
#include "tests/screen_comm/screen_link_fixture.h"
#include "tests/support/screen_codec.h"

using screentest::Hex;
using screentest::ScreenLink;
using screentest::Soon;
using screentest::Via;
using testsupport::ScreenCodec;

namespace {

// Each test runs once per Via value given at the INSTANTIATE line below; the ScreenLink member
// opens that link before the test body runs and closes it when the fixture is destroyed.
class Frames : public testing::TestWithParam<Via> {
 protected:
  ScreenLink link{GetParam()};

  // Sends the frame being built and returns what reached the far end. If nothing arrives by
  // Soon(), it returns "<nothing>", so a failed comparison prints that text instead of reading an
  // empty optional.
  std::string sentFrame() {
    EXPECT_EQ(link.send(), 0);
    return link.nextFrame(Soon()).value_or("<nothing>");
  }
};

// Expected both from Qd_AddSetParmFloat(0x30, 1.0f) and from each 32-bit append given 0x3F800000,
// the IEEE 754 bit pattern of 1.0f.
constexpr const char *kFloatOne = "00 00 01 00 03 13 00 00 00 01 00 30 00 04 00 00 00 80 3F F5";
// Expected from AppendEveryKind(0) and from AppendEveryKind(0xABC0000) alike, so any high bits
// that reach the frame show up as a mismatch.
constexpr const char *kEveryKind =
    "05 00 07 34 12 24 00 09 00 05 00 01 01 02 00 01 00 AB 03 00 04 00 FE FF FF FF "
    "04 00 02 00 61 62 05 00 00 00 FC";

// One parameter of each kind; `high` goes into the bits above those used.
void AppendEveryKind(uint32_t high) {
  // With high = 0xABC0000, high >> 8 is 0xABC00, so the 7 becomes 0xABC07 and the 0xAB below
  // becomes 0xABCAB. Only the low bits that fit each field may reach the frame.
  Qd_MakeCmdHeader(high | 5, (high >> 8) | 7, high | 0x1234, high | 9);
  Qd_AddRequestParm(high | 0x0101);
  Qd_AddSetParmByte(high | 2, (high >> 8) | 0xAB);
  // No high bits are ORed in here: -2 already sets every bit of the 32-bit value.
  Qd_AddSetParmInt(high | 3, static_cast<uint32_t>(-2));
  Qd_AddSetParmString(high | 4, "ab");
  Qd_AddSetParmString(high | 5, "");
}

// A named case: `calls` builds one frame through the exports, and `expected` is the spaced hex
// that frame must arrive as.
struct Encoding {
  const char *what;
  std::function<void()> calls;
  const char *expected;
};

// The cases share one link and run in order. Each one builds a full frame and sentFrame consumes
// it, so no case leaves bytes behind for the next.
TEST_P(Frames, EncodesEveryParameterKind) {
  std::vector<Encoding> cases = {
      {"a word",
       [] {
         Qd_MakeCmdHeader(0, 1, 0x300, 0);
         Qd_AddSetParmWord(0x20, 7);
       },
       "00 00 01 00 03 11 00 00 00 01 00 20 00 02 00 07 00 C1"},
      {"a request",
       [] {
         Qd_MakeCmdHeader(0, 1, 0x200, 0);
         Qd_AddRequestParm(0x20);
       },
       "00 00 01 00 02 0D 00 00 00 01 00 20 00 CF"},
      {"a negative word",
       [] {
         Qd_MakeCmdHeader(0, 1, 0x300, 0);
         Qd_AddSetParmWord(0x0B, static_cast<uint32_t>(-1024));
       },
       "00 00 01 00 03 11 00 00 00 01 00 0B 00 02 00 00 FC E1"},
      {"address -1",
       [] {
         Qd_MakeCmdHeader(static_cast<uint32_t>(-1), 1, 0x200, 0);
         Qd_AddRequestParm(0x20);
       },
       "FF FF 01 00 02 0D 00 00 00 01 00 20 00 D1"},
      {"a float",
       [] {
         Qd_MakeCmdHeader(0, 1, 0x300, 0);
         Qd_AddSetParmFloat(0x30, 1.0f);
       },
       kFloatOne},
      {"every kind in one frame", [] { AppendEveryKind(0); }, kEveryKind},
      {"only the low bits of each argument", [] { AppendEveryKind(0xABC0000); }, kEveryKind},
  };
  // The 32-bit forms give the float's bytes for its bit pattern.
  using Append32 = int32_t (*)(uint32_t, uint32_t);
  // Bool, int and dword all take 32 bits, so each one given 1.0f's bit pattern must produce the
  // same frame as the float case.
  const std::pair<const char *, Append32> sameBytes[] = {
      {"bool", Qd_AddSetParmBool}, {"int", Qd_AddSetParmInt}, {"dword", Qd_AddSetParmDword}};
  for (const auto &[name, append] : sameBytes) {
    cases.push_back({name,
                     [append = append] {
                       Qd_MakeCmdHeader(0, 1, 0x300, 0);
                       append(0x30, 0x3F800000);
                     },
                     kFloatOne});
  }
  // SCOPED_TRACE tags any failure inside the loop with the case name.
  for (const Encoding &c : cases) {
    SCOPED_TRACE(c.what);
    c.calls();
    EXPECT_EQ(Hex(sentFrame()), c.expected);
  }
}

// This test is not parameterized. It reads the raw pty text that nextFrame would otherwise unwrap:
// a ':' then lower-case hex and CR LF. Two sends in a row show that each frame ends its own line.
TEST(SerialFrames, LineIsLowerCaseHexWithCrLf) {
  ScreenLink link(Via::Serial);
  Qd_MakeCmdHeader(0, 1, 0x300, 0);
  Qd_AddSetParmWord(0x20, 7);
  ASSERT_EQ(link.send(), 0);
  EXPECT_EQ(link.pty()->readUntil("\r\n", Soon()), ":0000010003110000000100200002000700c1\r\n");
  Qd_MakeCmdHeader(0, 1, 0x200, 0);
  Qd_AddRequestParm(0x20);
  ASSERT_EQ(link.send(), 0);
  EXPECT_EQ(link.pty()->readUntil("\r\n", Soon()), ":00000100020d00000001002000cf\r\n");
}

TEST_P(Frames, SendsOnlyCompleteFramesOnce) {
  // Appends without a header change nothing; a bare header is not sent.
  Qd_MakeCmdHeader(1, 1, 0x200, 0);
  // This first frame is sent and read off before the checks below, so the link starts them empty.
  Qd_AddRequestParm(1);
  ASSERT_EQ(link.send(), 0);
  ASSERT_TRUE(link.nextFrame(Soon()));
  // A send leaves no header behind, so appends of either kind return 1 and add nothing.
  EXPECT_EQ(Qd_AddRequestParm(0x20), 1) << "no header after a send";
  EXPECT_EQ(Qd_AddSetParmWord(0x20, 1), 1);
  EXPECT_EQ(link.send(), 1) << "a second send of one frame";
  // The marker frame must be the first to arrive, which shows the refused calls queued nothing.
  link.expectNothingSent();

  Qd_MakeCmdHeader(2, 1, 0x200, 0);
  // A header with no parameters is not sent (the call returns 1), yet it survives: the next append
  // succeeds and the frame goes out with address 2.
  EXPECT_EQ(link.send(), 1) << "a header alone";
  EXPECT_EQ(Qd_AddRequestParm(0x21), 0) << "the header stays ready";
  EXPECT_EQ(Hex(sentFrame()), "02 00 01 00 02 0D 00 00 00 01 00 21 00 CC");

  Qd_MakeCmdHeader(3, 1, 0x200, 0);
  Qd_AddRequestParm(0x20);
  // A second header throws away the first header and its parameter, so only the frame with address
  // 4 arrives.
  Qd_MakeCmdHeader(4, 1, 0x200, 0);
  Qd_AddRequestParm(0x20);
  EXPECT_EQ(Hex(sentFrame()), "04 00 01 00 02 0D 00 00 00 01 00 20 00 CB") << "only the second header goes out";
}

TEST_P(Frames, SendsNothingWhereThereIsNoLink) {
  struct Case {
    const char *what;
    uint32_t transport, port;
    const char *host;
    bool withoutUdpLink;  // only where the fixture opened none
  };
  // In every case the send returns 0 yet nothing reaches the fixture's link. This holds even under
  // Via::Udp, where a UDP link is open but the host is NULL, empty or a name.
  const std::vector<Case> cases = {
      {"transport 2", 2, screentest::kComPort, "127.0.0.1", false},
      {"a NULL host", QD_TRANSPORT_UDP, 0, nullptr, false},
      {"an empty host", QD_TRANSPORT_UDP, 0, "", false},
      {"a host name", QD_TRANSPORT_UDP, 0, "localhost", false},
      {"an unopened COM", QD_TRANSPORT_SERIAL, 4, nullptr, false},
      {"UDP without a link", QD_TRANSPORT_UDP, 0, "127.0.0.1", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Under Via::Udp the fixture holds a UDP link, so this case applies only to Serial, where none
    // was opened.
    if (c.withoutUdpLink && GetParam() == Via::Udp) continue;
    Qd_MakeCmdHeader(9, 1, 0x200, 0);
    Qd_AddRequestParm(0x20);
    // peer() is null on the serial link and 1 is just a port value; on UDP the real peer port is
    // used, so a misdirected send would reach the peer.
    const uint32_t udpPort = link.peer() != nullptr ? link.peer()->port() : 1;
    EXPECT_EQ(Qd_SendCmd(c.transport, c.port, c.host, udpPort), 0);
    // The frame is used up even though nothing went out: the next append has no header.
    EXPECT_EQ(Qd_AddRequestParm(0x21), 1) << "the frame is done";
    link.expectNothingSent();
  }
}

TEST_P(Frames, RefusesAppendsBeyondTheFrameBuffer) {
  Qd_MakeCmdHeader(0, 1, 0x200, 0);
  // 508 request ids fit in one frame; the 509th id and a byte parameter are both refused, so the
  // two kinds meet the same limit.
  for (uint32_t id = 1; id <= 508; ++id) ASSERT_EQ(Qd_AddRequestParm(id), 0) << id;
  EXPECT_EQ(Qd_AddRequestParm(509), 1);
  EXPECT_EQ(Qd_AddSetParmByte(509, 1), 1);
  std::string frame = sentFrame();
  // A frame at the limit is 1028 bytes. The string case below reaches the same size with one
  // 1012-byte text, and 1013 bytes are refused.
  ASSERT_EQ(frame.size(), 1028u);
  // decode succeeds only when the frame's length, count and checksum fields agree with its
  // contents.
  auto fields = ScreenCodec::decode(frame);
  ASSERT_TRUE(fields) << "length, count and checksum agree";
  EXPECT_EQ(fields->params.size(), 508u);
  EXPECT_EQ(fields->params.back().id, 508);

  for (size_t n : {size_t{1012}, size_t{1013}}) {
    SCOPED_TRACE(n);
    const std::string text(n, 'x');
    Qd_MakeCmdHeader(0, 0, 0x300, 0);
    const int32_t added = Qd_AddSetParmString(1, text.c_str());
    if (n == 1012) {
      EXPECT_EQ(added, 0);
      frame = sentFrame();
      EXPECT_EQ(frame.size(), 1028u);
      fields = ScreenCodec::decode(frame);
      ASSERT_TRUE(fields);
      EXPECT_EQ(fields->params.at(0).data, text);
    } else {
      EXPECT_EQ(added, 1);
      // The refused string left only a header, and a bare header is not sent.
      EXPECT_EQ(link.send(), 1) << "nothing was added";
    }
  }

  Qd_MakeCmdHeader(0, 0, 0x300, 0);
  EXPECT_EQ(Qd_AddSetParmString(1, nullptr), 1);
  Qd_AddSetParmWord(2, 3);
  // The NULL text returns 1 but keeps the header, so the later word goes out as the only
  // parameter.
  EXPECT_EQ(Hex(sentFrame()), "00 00 00 00 03 11 00 00 00 01 00 02 00 02 00 03 00 E4") << "the NULL text added nothing";
}

// ViaName turns each parameter into the "Serial" or "Udp" test-name suffix.
INSTANTIATE_TEST_SUITE_P(Links, Frames, testing::Values(Via::Serial, Via::Udp), screentest::ViaName);

}  // namespace
