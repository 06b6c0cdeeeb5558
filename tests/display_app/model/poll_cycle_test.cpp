// The poll cycle on its own: which block each read asks for after the link
// opens, while it times out and once it answers again, and which replies
// fit the read outstanding.
#include <gtest/gtest.h>

#include <vector>

#include "display_app/model/poll_cycle.h"

namespace morvit::testing {
namespace {

using TimeOut = PollCycle::TimeOut;

// Drives the cycle as the model does: a read, then its reply decoded and the
// answer counted, or a time-out.
struct Poll {
  // The next read, answered with the block it asked for.
  PollPhase answered() {
    const PollPhase read = cycle.nextRead();
    if (read == PollPhase::Plan) {
      cycle.planDecoded();
    } else {
      cycle.blockDecoded();
    }
    cycle.answered(read == PollPhase::Plan);
    return read;
  }
  // The next n reads, each answered.
  std::vector<PollPhase> answered(int n) {
    std::vector<PollPhase> reads;
    for (int i = 0; i < n; ++i) reads.push_back(answered());
    return reads;
  }
  // The next read, timed out; what the time-out did is kept in timeOuts.
  PollPhase timedOut() {
    const PollPhase read = cycle.nextRead();
    timeOuts.push_back(cycle.timedOut());
    return read;
  }

  PollCycle cycle;
  std::vector<TimeOut> timeOuts;
};

constexpr PollPhase kPlan = PollPhase::Plan;
constexpr PollPhase kStatus = PollPhase::Status;
constexpr PollPhase kClock = PollPhase::Clock;

// A link that answered the plan read, then timed out twice.
Poll Offline() {
  Poll p;
  p.cycle.start();
  p.answered();
  p.timedOut();
  p.timedOut();
  return p;
}

TEST(PollCycle, TheLinkOpensWithThePlanThenStatusAndClockTakeTurns) {
  Poll p;
  EXPECT_EQ(p.cycle.nextRead(), PollPhase::None) << "not started";
  p.cycle.start();
  EXPECT_EQ(p.cycle.linkState(), LinkState::Unknown);
  // The plan is read again until a reply decodes it.
  EXPECT_EQ(p.timedOut(), kPlan);
  EXPECT_EQ(p.answered(), kPlan);
  EXPECT_EQ(p.cycle.linkState(), LinkState::Online);
  EXPECT_EQ(p.answered(5), (std::vector<PollPhase>{kStatus, kClock, kStatus, kClock, kStatus}));

  p.cycle.stop();
  EXPECT_EQ(p.cycle.nextRead(), PollPhase::None);
  EXPECT_EQ(p.cycle.lastRead(), kStatus) << "a stopped cycle reads nothing";
}

TEST(PollCycle, TwoTimeOutsInARowGoOfflineWhereOnlyTheClockIsRead) {
  Poll p;
  p.cycle.start();
  p.answered();
  p.answered();  // status
  // A single time-out between answers does not count towards offline.
  EXPECT_EQ(p.timedOut(), kClock);
  EXPECT_EQ(p.answered(), kStatus);
  EXPECT_EQ(p.timedOut(), kClock);
  EXPECT_EQ(p.cycle.timeoutCount(), 1);
  EXPECT_EQ(p.cycle.linkState(), LinkState::Online);

  EXPECT_EQ(p.timedOut(), kStatus);
  EXPECT_EQ(p.cycle.linkState(), LinkState::Offline);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.timedOut(), kClock) << i;
  EXPECT_EQ(p.timeOuts, (std::vector<TimeOut>{TimeOut::Counted, TimeOut::Counted, TimeOut::WentOffline,
                                              TimeOut::Offline, TimeOut::Offline, TimeOut::Offline}));
  EXPECT_EQ(p.cycle.timeoutCount(), 5);
}

// Back online the plan is read once more, then status and clock take turns
// again: after a clock reply, and after an answer the library saw as a
// mismatch, which decodes nothing.
TEST(PollCycle, ALinkThatComesBackReadsThePlanAgain) {
  for (bool mismatch : {false, true}) {
    SCOPED_TRACE(mismatch ? "mismatch" : "clock reply");
    Poll p = Offline();
    ASSERT_EQ(p.cycle.linkState(), LinkState::Offline);
    if (mismatch) {
      EXPECT_EQ(p.cycle.nextRead(), kClock);
      p.cycle.answered(false);
    } else {
      EXPECT_EQ(p.answered(), kClock);
    }
    EXPECT_EQ(p.cycle.linkState(), LinkState::Online);
    EXPECT_EQ(p.cycle.timeoutCount(), 0);
    EXPECT_EQ(p.answered(4), (std::vector<PollPhase>{kPlan, kStatus, kClock, kStatus}));
  }
}

// Reopened, the link starts afresh: nothing answered, no time-out counted,
// and the plan first, whatever the old link's state was.
TEST(PollCycle, AResetLinkStartsWithThePlan) {
  Poll p = Offline();
  ASSERT_EQ(p.cycle.linkState(), LinkState::Offline);
  p.cycle.reset();
  EXPECT_EQ(p.cycle.linkState(), LinkState::Unknown);
  EXPECT_EQ(p.cycle.timeoutCount(), 0);
  EXPECT_EQ(p.cycle.lastRead(), PollPhase::None);
  p.cycle.start();
  EXPECT_EQ(p.answered(2), (std::vector<PollPhase>{kPlan, kStatus}));
}

// A read reply fits when it holds as many words as the block asked for; a
// command's reply answers no read and fits whatever its length.
TEST(PollCycle, RepliesFitTheBlockOfTheOutstandingRead) {
  struct Case {
    int answered;  // reads answered before this one
    PollPhase read;
    uint16_t count;
    bool fits;
  } cases[] = {
      {0, kPlan, 75, true},    {0, kPlan, 64, false}, {0, kPlan, 8, false},   {1, kStatus, 64, true},
      {1, kStatus, 75, false}, {2, kClock, 8, true},  {2, kClock, 64, false}, {2, kClock, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.read) << " " << c.count);
    Poll p;
    p.cycle.start();
    p.answered(c.answered);
    ASSERT_EQ(p.cycle.nextRead(), c.read);
    EXPECT_EQ(p.cycle.fits(c.count), c.fits);
    p.cycle.commandSent();
    EXPECT_TRUE(p.cycle.fits(c.count)) << "after a command";
  }
  EXPECT_EQ(BlockOf(kPlan).first, 64);
  EXPECT_EQ(BlockOf(kStatus).first, 0);
  EXPECT_EQ(BlockOf(kClock).first, 140);
}

}  // namespace
}  // namespace morvit::testing
