#include "transport/udp_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_udp.h"
#include "transport/wait_result.h"

using namespace std::chrono_literals;
using testsupport::LoopbackUdp;
using transport::CUdpLink;
using transport::WaitResult;

namespace {

// Only a hang guard: every expected wait ends long before it.
transport::Deadline GuardDeadline() { return transport::Clock::now() + 10s; }

TEST(UdpLink, CreateBindsOnceAndRefusesABoundPort) {
  CUdpLink first;
  ASSERT_TRUE(first.Create(0));
  const int port = first.localPort();
  EXPECT_NE(port, 0);
  // Create succeeds once per link, even on a free port.
  EXPECT_FALSE(first.Create(0)) << "a link is created once";

  CUdpLink second;
  // A port another link holds is refused, leaving this link unbound with localPort 0 and
  // ReceiveFrom returning -1.
  EXPECT_FALSE(second.Create(port));
  EXPECT_EQ(second.localPort(), 0);
  EXPECT_EQ(second.ReceiveFrom(nullptr, 0, nullptr, nullptr, nullptr), -1);

  // Ports outside 0 to 65535 are refused.
  for (int bad : {-1, 65536, 70000}) {
    CUdpLink link;
    EXPECT_FALSE(link.Create(bad)) << bad;
  }

  // The first link still receives.
  LoopbackUdp peer;
  ASSERT_TRUE(peer.sendTo(port, "still here"));
  ASSERT_EQ(first.waitReadable(GuardDeadline()), WaitResult::Readable);
  char buf[64];
  EXPECT_EQ(first.ReceiveFrom(buf, sizeof buf, nullptr, nullptr, nullptr), 10);
  EXPECT_EQ(std::string(buf, 10), "still here");

  first.Close();
  EXPECT_EQ(first.localPort(), 0);
  // Close resets localPort to 0, and the link cannot be created again.
  EXPECT_FALSE(first.Create(0)) << "a closed link stays closed";
}

TEST(UdpLink, ReceivesDatagrams) {
  struct Case {
    const char *what;
    std::string datagram;
    size_t capacity;
    int expected;
    bool truncated;
  };
  // A datagram larger than the capacity returns the capacity and sets truncated; one exactly the
  // capacity's size is not truncated.
  const std::vector<Case> cases = {
      {"a reply from a third socket", ":0103020005F5\r\n", 1024, 15, false},
      {"an empty datagram", "", 1024, 0, false},
      {"3000 bytes into 1024", std::string(3000, 'x'), 1024, 1024, true},
      {"exactly the capacity", std::string(1024, 'y'), 1024, 1024, false},
  };
  CUdpLink link;
  ASSERT_TRUE(link.Create(0));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackUdp peer;
    ASSERT_TRUE(peer.sendTo(link.localPort(), c.datagram));
    ASSERT_EQ(link.waitReadable(GuardDeadline()), WaitResult::Readable);
    // Sixteen spare zero bytes after the capacity expose any write past it.
    std::vector<char> buf(c.capacity + 16, '\0');
    std::string addr;
    int port = 0;
    // truncated starts opposite to the expected value, so the call must write it.
    bool truncated = !c.truncated;
    EXPECT_EQ(link.ReceiveFrom(buf.data(), c.capacity, &addr, &port, &truncated), c.expected);
    EXPECT_EQ(truncated, c.truncated);
    EXPECT_EQ(addr, "127.0.0.1");
    EXPECT_EQ(port, peer.port());
    EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(c.expected)),
              c.datagram.substr(0, static_cast<size_t>(c.expected)));
    EXPECT_EQ(buf[c.capacity], '\0') << "wrote past the capacity";
    // The datagram was taken whole: nothing is left.
    EXPECT_EQ(link.ReceiveFrom(buf.data(), c.capacity, nullptr, nullptr, &truncated), 0);
    EXPECT_FALSE(truncated);
  }
  // Once every datagram is taken, a short wait ends in Timeout.
  EXPECT_EQ(link.waitReadable(transport::Clock::now() + 20ms), WaitResult::Timeout);
}

TEST(UdpLink, SendsOnlyToDottedQuads) {
  struct Case {
    const char *host;
    bool sent;
  };
  // Four decimal parts from 0 to 255 are required, with leading zeros of any length allowed;
  // names, spaces, signs, hex, a fifth part, a trailing dot and trailing characters are all
  // refused.
  const std::vector<Case> cases = {
      {"127.0.0.1", true},
      {"127.000.000.001", true},
      {"", false},
      {nullptr, false},
      {"localhost", false},
      {"1.2.3", false},
      {"256.0.0.1", false},
      {"1.2.3.4.5", false},
      {" 127.0.0.1", false},
      {"127.0.0.1 ", false},
      {"127..0.1", false},
      {"+127.0.0.1", false},
      {"0x7f.0.0.1", false},
      {"127.0.0.1.", false},
      {"127.0.0.0001x", false},
      {"127.0.0.00000000000000000001", true},
  };
  CUdpLink link;
  ASSERT_TRUE(link.Create(0));
  LoopbackUdp peer;
  const std::string frame = ":010300000040BC\r\n";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.host ? c.host : "NULL");
    const int r = link.SendTo(frame.data(), frame.size(), peer.port(), c.host);
    if (c.sent) {
      EXPECT_EQ(r, static_cast<int>(frame.size()));
      const auto got = peer.receive(GuardDeadline());
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->bytes, frame);
      // The peer sees the datagram come from the link's bound port.
      EXPECT_EQ(got->port, link.localPort());
    } else {
      EXPECT_EQ(r, -1);
    }
  }
  // No refused host let a datagram out.
  EXPECT_FALSE(peer.receive(transport::Clock::now() + 20ms).has_value()) << "a refused send went out";

  // Ports 0, -1 and 65536 are refused, as is any send after Close.
  for (int port : {0, -1, 65536}) EXPECT_EQ(link.SendTo(frame.data(), frame.size(), port, "127.0.0.1"), -1) << port;
  link.Close();
  EXPECT_EQ(link.SendTo(frame.data(), frame.size(), peer.port(), "127.0.0.1"), -1);
}

TEST(UdpLink, DrainDiscardsStaleDatagrams) {
  CUdpLink link;
  ASSERT_TRUE(link.Create(0));
  LoopbackUdp peer;
  for (const char *text : {"one", "two", "three"}) ASSERT_TRUE(peer.sendTo(link.localPort(), text));
  ASSERT_EQ(link.waitReadable(GuardDeadline()), WaitResult::Readable);
  // drain discards at most the count given and returns how many it removed, leaving the third
  // datagram to be received.
  EXPECT_EQ(link.drain(2), 2);
  char buf[16];
  EXPECT_EQ(link.ReceiveFrom(buf, sizeof buf, nullptr, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(buf, 5), "three");
  EXPECT_EQ(link.drain(10), 0);
  link.Close();
  // drain on a closed link removes nothing, and waitReadable reports Closed.
  EXPECT_EQ(link.drain(10), 0);
  EXPECT_EQ(link.waitReadable(GuardDeadline()), WaitResult::Closed);
}

TEST(UdpLink, PeekShowsTheNextDatagramAndItsFullLengthWithoutTakingIt) {
  CUdpLink link;
  ASSERT_TRUE(link.Create(0));
  size_t length = 99;
  char buf[8] = {};
  // With nothing waiting, PeekFrom returns false and sets length to 0.
  EXPECT_FALSE(link.PeekFrom(buf, sizeof buf, &length)) << "nothing waiting";
  EXPECT_EQ(length, 0u);

  LoopbackUdp peer;
  for (const std::string &text : {std::string("a datagram of 23 bytes."), std::string()})
    ASSERT_TRUE(peer.sendTo(link.localPort(), text));
  ASSERT_EQ(link.waitReadable(GuardDeadline()), WaitResult::Readable);
  // Two peeks see the same datagram, so peeking does not consume it.
  for (int look = 0; look < 2; ++look) {
    std::memset(buf, 0, sizeof buf);
    ASSERT_TRUE(link.PeekFrom(buf, 4, &length));
    // length is the datagram's full 23 bytes, not the 4 copied; the fifth byte staying zero shows
    // nothing was written past the capacity.
    EXPECT_EQ(length, 23u) << "the real length, past the capacity";
    EXPECT_EQ(std::string(buf, 5), std::string("a da\0", 5));
  }
  // A null buffer of capacity 0 with no length pointer still reports that a datagram waits.
  ASSERT_TRUE(link.PeekFrom(nullptr, 0, nullptr));
  EXPECT_EQ(link.drain(1), 1);
  // An empty datagram still counts as one waiting, with length 0.
  ASSERT_TRUE(link.PeekFrom(buf, sizeof buf, &length)) << "an empty datagram is still one";
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(link.drain(1), 1);
  EXPECT_FALSE(link.PeekFrom(buf, sizeof buf, &length));

  link.Close();
  // PeekFrom on a closed link returns false.
  EXPECT_FALSE(link.PeekFrom(buf, sizeof buf, &length));
}

}  // namespace
