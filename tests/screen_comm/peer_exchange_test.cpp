// A whole exchange with a screen controller: a 17-id request goes out, the
// peer answers with its words, and the reply lands in the processor words.
#include <gtest/gtest.h>

#include <vector>

#include "quodel.h"
#include "tests/screen_comm/screen_link_fixture.h"
#include "tests/support/screen_peer.h"

using screentest::ScreenLink;
using screentest::Soon;
using screentest::Via;
using testsupport::ScreenPeer;

namespace {

// No shared state: each test builds its own ScreenLink from the parameter.
class PeerExchange : public testing::TestWithParam<Via> {};

TEST_P(PeerExchange, RequestIsAnsweredIntoTheProcessorWords) {
  ScreenLink link(GetParam());
  // The peer serves either the pty or the loopback UDP socket, whichever the link uses.
  std::unique_ptr<ScreenPeer> peer = GetParam() == Via::Serial ? std::make_unique<ScreenPeer>(*link.pty())
                                                               : std::make_unique<ScreenPeer>(*link.peer());
  const std::vector<uint16_t> ids = {0x20, 0x0D, 0x01, 0x02, 0x21, 0x15, 0x14, 0x19, 0x05,
                                     0x06, 0x03, 0x1B, 0x1A, 0x1F, 0x07, 0x08, 0x04};
  // Each id answers 0x100 + id; id 0x21, for example, answers 0x121.
  for (uint16_t id : ids) peer->setWord(id, static_cast<uint16_t>(0x100 + id));

  Qd_MakeCmdHeader(0, 1, 0x200, 0);
  for (uint16_t id : ids) ASSERT_EQ(Qd_AddRequestParm(id), 0);
  ASSERT_EQ(link.send(), 0);
  const auto command = peer->serveOne(Soon());
  ASSERT_TRUE(command) << "the peer took the request";
  EXPECT_EQ(command->params.size(), ids.size());

  // pollAck retries until the status is 0, a result is non-zero, or the deadline passes.
  const screentest::AckCall call = link.pollAck(Soon());
  EXPECT_EQ(call.result, 0);
  EXPECT_EQ(call.status, 0);
  ASSERT_EQ(call.count, 17);
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(call.params[i].id, ids[i]);
    EXPECT_EQ(call.params[i].command, 1);
  }
  // The checks below show where four ids land: 0x21 in word 0, 0x20 in word 3, 0x0D in word 6 and
  // 0x1F in word 32.
  const QdScreenVars &vars = *Qd_GetVarsPointer();
  EXPECT_EQ(vars.ProcessorWords[3], peer->word(0x20));
  EXPECT_EQ(vars.ProcessorWords[0], 0x121);
  EXPECT_EQ(vars.ProcessorWords[6], 0x10D);
  EXPECT_EQ(vars.ProcessorWords[32], 0x11F);

  // A set command is recorded and not answered.
  Qd_MakeCmdHeader(0, 1, 0x300, 0);
  Qd_AddSetParmWord(0x20, 3);
  ASSERT_EQ(link.send(), 0);
  ASSERT_TRUE(peer->serveOne(Soon()));
  ASSERT_EQ(peer->commands().size(), 2u);
  // The word 3 travels as two bytes, low byte first.
  EXPECT_EQ(peer->commands()[1].params.at(0).data, std::string("\x03\x00", 2));
  // The peer recorded the set command without answering, so no ack entries arrive.
  EXPECT_EQ(link.getAck().count, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, PeerExchange, testing::Values(Via::Serial, Via::Udp), screentest::ViaName);

}  // namespace
