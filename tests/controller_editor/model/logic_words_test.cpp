/*
 * Checks BuildLogicWords, which turns one controller's devices into a fixed array of ten 16-bit
 * words, one per entry in list order, with unused places left at 0xFFFF. Each word holds the
 * device ID in the top four bits, the referenced output's number in the next four and the delay in
 * the low byte. The helpers build projects with numbered outputs and add devices with their
 * entries. Results are compared as whole arrays, and a table of bad projects checks each refusal
 * message exactly.
 */
#include "controller_editor/model/logic_words.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp936.h"

namespace {

using selkan::LogicWords;
using selkan::MakeEntry;
using selkan::Project;

// Controllers with outputs numbered 0..9 each, in list order: controller c's
// output n sits at position 10 * c + n.
Project twoControllerProject(int controllers = 1) {
  Project p;
  for (int c = 0; c < controllers; ++c) {
    p.PLCCtrl.Add(selkan::TPLCParm{});
    for (int n = 0; n < 10; ++n) {
      selkan::TOutputParm out;
      out.Output = n;
      p.OutputCtrl.Add(out, c);
    }
  }
  return p;
}

// A device of ctrl with ID id and entries (output position, delay).
int addDevice(Project &p, const char *name, int ctrl, int id,
              std::initializer_list<std::pair<uint16_t, uint16_t>> entries) {
  p.DeviceCtrl.Add(name, ctrl, id);
  // Add appends, so the new device is the last row, and its entries are added to that row.
  const int row = p.DeviceCtrl.Count() - 1;
  for (const auto &[pos, delay] : entries) p.DeviceCtrl.AddEntry(row, MakeEntry(pos, delay));
  return row;
}

LogicWords padded(std::initializer_list<uint16_t> head) {
  LogicWords w;
  // Places past the given head keep 0xFFFF, the value BuildLogicWords leaves in unused words.
  w.fill(0xFFFF);
  std::copy(head.begin(), head.end(), w.begin());
  return w;
}

LogicWords buildOk(const Project &p, int ctrl) {
  auto r = selkan::BuildLogicWords(p, ctrl);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  // On failure the expectation above has already recorded the message, and returning
  // value-initialized words makes the caller's comparison fail too.
  return r.ok() ? r.value() : LogicWords{};
}

TEST(LogicWords, PacksIdOutputAndDelayInListOrder) {
  Project p = twoControllerProject();
  addDevice(p, "A", 0, 0, {{0, 10}, {3, 25}});
  addDevice(p, "B", 0, 1, {{1, 0}});
  // Worked: A's entry (0, 10) packs ID 0, output 0 and delay 0x0A as 0x000A, (3, 25) gives 0x0319,
  // and B's (1, 0) gives 0x1100.
  EXPECT_EQ(buildOk(p, 0), padded({0x000A, 0x0319, 0x1100}));

  // The device field is the device's ID, so moving B first changes only the order.
  p.DeviceCtrl.MoveUp(1);
  EXPECT_EQ(buildOk(p, 0), padded({0x1100, 0x000A, 0x0319}));
}

TEST(LogicWords, DeviceFieldIsIdNotListPosition) {
  Project p = twoControllerProject(2);
  addDevice(p, "X", 0, 0, {{2, 1}});
  addDevice(p, "C0", 1, 0, {{10, 5}});
  addDevice(p, "C1", 1, 1, {{14, 6}});
  // Controller 1's outputs sit at positions 10..19 but are numbered 0..9, so position 14 packs as
  // output 4: ID 1, output 4 and delay 6 give 0x1406. Controller 0's device X is left out.
  EXPECT_EQ(buildOk(p, 1), padded({0x0005, 0x1406}));
  EXPECT_EQ(buildOk(p, 0), padded({0x0201}));

  Project gap = twoControllerProject();
  addDevice(gap, "A", 0, 0, {{0, 1}});
  addDevice(gap, "B", 0, 2, {{1, 2}});
  // IDs need not be consecutive: B's ID 2 goes into the top nibble as it is.
  EXPECT_EQ(buildOk(gap, 0), padded({0x0001, 0x2102}));
}

TEST(LogicWords, EmptyListAndDevicesWithoutEntries) {
  Project p = twoControllerProject();
  EXPECT_EQ(buildOk(p, 0), padded({}));
  // A device with no entries is never sent, so its ID does not matter.
  addDevice(p, "idle", 0, 40, {});
  EXPECT_EQ(buildOk(p, 0), padded({}));
}

TEST(LogicWords, TenEntriesFillEveryPlace) {
  Project p = twoControllerProject();
  addDevice(p, "A", 0, 15, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  addDevice(p, "B", 0, 3, {{5, 255}, {6, 6}, {7, 7}, {8, 8}, {9, 9}});
  // Ten entries fill the array with no 0xFFFF left, and delay 255, the largest byte, still packs.
  EXPECT_EQ(buildOk(p, 0),
            (LogicWords{0xF000, 0xF101, 0xF202, 0xF303, 0xF404, 0x35FF, 0x3606, 0x3707, 0x3808, 0x3909}));
}

struct RefusalCase {
  const char *what;
  void (*setup)(Project &);
  std::string expected;
};

TEST(LogicWords, RefusesWhatTheWordsCannotCarry) {
  // Each case starts from a fresh one-controller project and must fail with exactly its message;
  // the entry count, IDs, delays and output references are each checked.
  const RefusalCase cases[] = {
      {"eleven entries",
       [](Project &p) {
         addDevice(p, "A", 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
         // Entries are counted over all of the controller's devices together: six plus five is
         // eleven.
         addDevice(p, "B", 0, 1, {{6, 0}, {7, 0}, {8, 0}, {9, 0}, {0, 0}});
       },
       "逻辑列表超过10项，无法下载。"},
      {"ID 16",
       [](Project &p) {
         // The name is stored as code-page bytes, and the message shows it back as text.
         addDevice(p, cp936::FromUtf8("风机").c_str(), 0, 16, {{0, 0}});
       },
       "设备“风机”的编号16超出0..15，无法下载。"},
      {"negative ID",
       [](Project &p) {
         addDevice(p, "A", 0, -1, {{0, 0}});
       },
       "设备“A”的编号-1超出0..15，无法下载。"},
      {"delay 300",
       [](Project &p) {
         addDevice(p, "A", 0, 0, {{0, 300}});
       },
       "设备“A”的延迟时间300超出0..255，无法下载。"},
      {"missing output",
       [](Project &p) {
         addDevice(p, "A", 0, 0, {{1, 0}, {99, 0}});
       },
       "设备“A”引用了无效的输出口，无法下载。"},
      {"output of another controller",
       [](Project &p) {
         p.PLCCtrl.Add(selkan::TPLCParm{});
         p.OutputCtrl.Add(selkan::TOutputParm{}, 1);
         // Position 10 exists but belongs to controller 1, so controller 0's device cannot use it.
         addDevice(p, "A", 0, 0, {{10, 0}});
       },
       "设备“A”引用了无效的输出口，无法下载。"},
      {"output number 12",
       [](Project &p) {
         // The output at position 4 exists, yet once its number is 12 the reference is refused.
         p.OutputCtrl.SetOutput(4, 12);
         addDevice(p, "A", 0, 0, {{4, 0}});
       },
       "设备“A”引用了无效的输出口，无法下载。"},
  };
  for (const RefusalCase &c : cases) {
    Project p = twoControllerProject();
    c.setup(p);
    const auto r = selkan::BuildLogicWords(p, 0);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().message, c.expected) << c.what;
  }
}

TEST(LogicWords, RefusesAMissingController) {
  const Project p = twoControllerProject();
  // Only controller 0 exists, so both 1 and -1 are out of range.
  EXPECT_FALSE(selkan::BuildLogicWords(p, 1).ok());
  EXPECT_FALSE(selkan::BuildLogicWords(p, -1).ok());
}

}  // namespace
