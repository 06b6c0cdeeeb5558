/*
 * Tests the status-editing helpers: reading scaling numbers from text, the list line shown for an
 * item of each type, the fixed order of the type tabs, and the refusals of AddStatusItem. Each
 * case builds its own StatusRegion or Project, so no state carries over between cases. The refusal
 * cases compare the whole project before and after the call, and give a neighbouring block a count
 * so that any stray write would show up.
 */
#include "controller_editor/model/status_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(StatusEditing, ScalingTextsReadWithPointOnly) {
  struct Case {
    const char *text;
    double def;
    double value;
  };
  const Case cases[] = {
      {"abc", 0, 0}, {"", 0, 0},    {"x", 1, 1},   {"0.5", 0, 0.5}, {"-20", 0, -20},   {"+6", 1, 6},
      {"0,5", 0, 0}, {"nan", 1, 1}, {"inf", 1, 1}, {"1e400", 0, 0}, {"2.5e2", 0, 250}, {" 1", 7, 7},
  };
  // " 1" with default 7 gives 7, so a leading space rejects the text. "nan" and "inf" fall back to
  // the default as well.
  for (const Case &c : cases) EXPECT_EQ(selkan::ParseScaling(c.text, c.def), c.value) << c.text;
}

TEST(StatusEditing, ListLinesNameTheChannelForKindsThatHaveOne) {
  struct Case {
    int32_t type;
    const char *line;
  };
  // Type 4 adds the ID as DI and types 5 to 7 add it as AI. Every other type, including 0 and 8,
  // shows the name alone.
  const Case cases[] = {{1, "T"},      {2, "T"},      {3, "T"}, {4, "T(DI7)"}, {5, "T(AI7)"},
                        {6, "T(AI7)"}, {7, "T(AI7)"}, {0, "T"}, {8, "T"}};
  for (const Case &c : cases) {
    selkan::StatusRegion region;
    selkan::StatusItem item = region.Item(0, 0);
    item.SetType(c.type);
    item.SetName("T");
    item.SetID(7);
    // The item is read through a fresh Item call, so the line comes from the stored bytes.
    EXPECT_EQ(selkan::StatusLine(region.Item(0, 0)), c.line) << c.type;
  }
}

TEST(StatusEditing, TabsComeInDisplayOrderWithEachKindOnce) {
  std::vector<int32_t> types;
  for (const selkan::StatusTab &t : selkan::StatusTabs()) types.push_back(t.type);
  EXPECT_EQ(types, (std::vector<int32_t>{1, 6, 2, 3, 7, 4, 5}));
}

// Refusals leave the whole region as it was: nothing lands in the next
// block or past the last one.
TEST(StatusEditing, AddRefusesWhereNoSlotIsFree) {
  // The first tab in display order, with type 1.
  const selkan::StatusTab &smoke = selkan::StatusTabs()[0];
  selkan::StatusInput input;
  input.name = "n";

  struct Case {
    const char *what;
    int32_t controllers;
    int32_t ctrl;
    int32_t count;  // items already in the block
    std::string message;
  };
  const Case cases[] = {
      {"a full block", 2, 0, selkan::StatusRegion::kItems, selkan::kStatusBlockFullText},
      {"the 257th controller", 257, 256, 0, selkan::kNoStatusBlockText},
      {"no such controller", 1, 1, 0, ""},
      {"a negative position", 1, -1, 0, ""},
  };
  for (const Case &c : cases) {
    selkan::Project p;
    // A file may hold more controllers than the editor adds.
    for (int32_t i = 0; i < c.controllers; ++i) p.PLCCtrl.Add(selkan::TPLCParm{});
    // For an out-of-range position this SetCount has no effect on the region, and the refusal
    // check depends only on AddStatusItem.
    p.Status.SetCount(c.ctrl, c.count);
    // Block 1 gets a count so that an add spilling into the next block would change the project.
    p.Status.SetCount(1, 5);
    const selkan::Project before = p;
    const auto added = selkan::AddStatusItem(p, c.ctrl, smoke, input);
    ASSERT_FALSE(added.ok()) << c.what;
    // The two range refusals carry an empty message; only a full block and a controller without a
    // block have texts.
    EXPECT_EQ(added.error().message, c.message) << c.what;
    EXPECT_TRUE(p == before) << c.what;
  }
}

}  // namespace
