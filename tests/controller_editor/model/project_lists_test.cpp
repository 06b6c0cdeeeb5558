// The raw lists, the status region and the hexadecimal helpers.
#include <gtest/gtest.h>

#include <cstring>

#include "controller_editor/model/hex_pair.h"
#include "controller_editor/model/project.h"
#include "controller_editor/model/project_file.h"
#include "controller_editor/model/status_region.h"
#include "tests/controller_editor/model/test_projects.h"

using namespace selkan;

namespace {

// Builds an output record with the given Output number and its default name. PLC_ID comes from the
// second argument of Add, as the first check of the list test shows.
TOutputParm output(int32_t number) {
  TOutputParm o;
  o.Name = OutputDefaultName(number);
  o.Output = number;
  return o;
}

// Collects each record's Index in list order, so a test can see whether indexes still follow
// positions after a deletion.
std::vector<int32_t> indexes(const TOutputCtrl &outputs) {
  std::vector<int32_t> v;
  for (const TOutputParm &o : outputs.Items()) v.push_back(o.Index);
  return v;
}

std::vector<std::string> names(const TDeviceCtrl &devices) {
  std::vector<std::string> v;
  for (const TDeviceParm &d : devices.Items()) v.push_back(d.Name);
  return v;
}

}  // namespace

TEST(HexPairTest, ConvertsBothWays) {
  struct Case {
    const char *text;
    uint8_t value;
  } cases[] = {{"3f", 63}, {"3F", 63}, {"zz", 0}, {"3", 0x30}, {"", 0}, {"a", 0xA0}, {"1g", 0x10}, {"FF00", 255}};
  // Traced from the table: a lone digit is read as the high nibble ("3" gives 0x30, "a" gives
  // 0xA0). A character that is not a hex digit counts as zero ("1g" gives 0x10, "zz" gives 0).
  // Only the first two characters are read ("FF00" gives 255).
  for (const Case &c : cases) EXPECT_EQ(HexPairToByte(c.text), c.value) << c.text;
  // The result is always two uppercase digits, with a leading zero where needed: 10 gives "0A".
  EXPECT_EQ(ByteToHexPair(63), "3F");
  EXPECT_EQ(ByteToHexPair(10), "0A");
  EXPECT_EQ(ByteToHexPair(255), "FF");
  EXPECT_EQ(ByteToHexPair(0), "00");
}

TEST(OutputListTest, IndexFollowsPositionAndKeysMatchExactly) {
  TOutputCtrl outputs;
  // Three outputs numbered 0, 1 and 2, all on controller 7. Deleting position 0 renumbers the
  // survivors 0 and 1 by position. The new first record is the one built from number 1, whose
  // default name is "02".
  for (int32_t n = 0; n < 3; ++n) outputs.Add(output(n), 7);
  EXPECT_EQ(outputs[2].PLC_ID, 7);
  outputs.Delete(0);
  EXPECT_EQ(indexes(outputs), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(outputs[0].Name, "02");

  // Each call below must be a no-op. DeleteByKey needs both the controller and the number to
  // match. Delete ignores 2 and -1 on a two-item list.
  const TOutputCtrl before = outputs;
  outputs.DeleteByKey(7, 0);  // number 0 is gone already
  outputs.DeleteByKey(6, 1);  // another controller
  outputs.Delete(2);
  outputs.Delete(-1);
  EXPECT_EQ(outputs, before);

  // Key (7, 1) removes the record with Output 1. Only number 2 is left, and its Index is reset to
  // 0.
  outputs.DeleteByKey(7, 1);
  EXPECT_EQ(outputs.Count(), 1);
  EXPECT_EQ(outputs[0].Output, 2);
  EXPECT_EQ(outputs[0].Index, 0);

  outputs.SetOutput(0, 0x12345);  // kept as an unsigned 16-bit value
  EXPECT_EQ(outputs[0].Output, 0x2345);
  // -1 wraps under the same 16-bit rule and becomes 0xFFFF.
  outputs.SetOutput(0, -1);
  EXPECT_EQ(outputs[0].Output, 0xFFFF);
}

TEST(DeviceListTest, MovesSwapsAndIgnoredIndexes) {
  TDeviceCtrl devices;
  // The counter starts at 1 on an empty list and rises by one with each Add, so four adds take it
  // to 5.
  EXPECT_EQ(devices.NameCounter(), 1);
  for (int32_t i = 0; i < 4; ++i) devices.Add(std::string(1, static_cast<char>('A' + i)), 0, i);
  EXPECT_EQ(devices.NameCounter(), 5);

  // Every call below is at or past a bound and must be a no-op: the first device moved up, the
  // last moved down, positions 4 and -1, a swap with 4, an entry added to device -1, and entry
  // edits on a device that has no entries.
  const TDeviceCtrl before = devices;
  devices.MoveUp(0);
  devices.MoveDown(3);
  devices.MoveUp(4);
  devices.MoveDown(-1);
  devices.Swap(0, 4);
  devices.SetName(9, "x");
  devices.AddEntry(-1, 1);
  devices.DeleteEntry(0, 0);
  devices.EntryUp(0, 0);
  EXPECT_EQ(devices, before);

  // MoveUp(1) swaps positions 0 and 1, and MoveDown(1) swaps positions 1 and 2: ABCD becomes BACD,
  // then BCAD.
  devices.MoveUp(1);
  EXPECT_EQ(names(devices), (std::vector<std::string>{"B", "A", "C", "D"}));
  devices.MoveDown(1);
  EXPECT_EQ(names(devices), (std::vector<std::string>{"B", "C", "A", "D"}));
  devices.Swap(0, 3);  // not neighbours
  EXPECT_EQ(names(devices), (std::vector<std::string>{"D", "C", "A", "B"}));

  // Entries 0, 1, 2 each with delay 10. EntryUp(0, 2) swaps entries 1 and 2, giving 0, 2, 1.
  for (uint16_t k = 0; k < 3; ++k) devices.AddEntry(0, MakeEntry(k, 10));
  devices.EntryUp(0, 2);
  devices.EntryDown(0, 2);  // last entry: nothing
  EXPECT_EQ(devices[0].Entries, (std::vector<uint32_t>{MakeEntry(0, 10), MakeEntry(2, 10), MakeEntry(1, 10)}));
  // Only the low 16 bits of the delay are kept, so 300 + 0x10000 stores 300. The output part of
  // the entry, position 2, is unchanged.
  devices.SetEntryDelay(0, 1, 300 + 0x10000);
  EXPECT_EQ(devices[0].Entries[1], MakeEntry(2, 300));
  devices.DeleteEntry(0, 0);
  EXPECT_EQ(devices[0].EntryCount(), 2);

  devices.Delete(0);
  EXPECT_EQ(names(devices), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(devices.NameCounter(), 5);  // never goes down
}

TEST(ListsTest, NamesAreCutOnACharacterBoundary) {
  // 32,767 two-byte characters and one more: the cut falls inside it.
  std::string longName;
  for (int i = 0; i < 32768; ++i) longName += "\xC9\xE8";
  longName = "a" + longName;  // 65,537 bytes, pairs start at odd offsets
  TPLCCtrl plcs;
  TPLCParm c;
  c.Name = longName;
  plcs.Add(c);
  EXPECT_EQ(plcs[0].Name.size(), 65535u);
  EXPECT_EQ(plcs[0].Name, longName.substr(0, 65535));
  // The string built for Add starts with "a", so 65535 bytes end exactly after the 32767th pair
  // and nothing is split. This string starts with a pair, so the 32768th pair sits at offsets
  // 65534 and 65535 and crosses the limit. It is dropped, leaving 65534 bytes.
  plcs.SetName(0, "\xC9\xE8" + longName.substr(1));
  EXPECT_EQ(plcs[0].Name.size(), 65534u);  // the pair across the limit goes whole

  TDeviceCtrl devices;
  // Device names are held to the same 65535-byte limit as controller names.
  devices.Add(longName, 0, 0);
  EXPECT_EQ(devices[0].Name.size(), 65535u);
}

TEST(ListsTest, NextDeviceNameCountsLoadedDevices) {
  Project p;
  // The three devices go straight into the list. After a write and read round trip the counter is
  // 4, the number of loaded devices plus one.
  for (int i = 0; i < 3; ++i) p.DeviceCtrl.Add("x", 0, i);
  auto loaded = ReadProject(WriteProject(p));
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value().DeviceCtrl.NameCounter(), 4);
  EXPECT_EQ(DeviceDefaultName(loaded.value().DeviceCtrl.NameCounter()),
            "\xC9\xE8\xB1\xB8"
            "4");  // 设备4
  // The default output name is the number plus one, written with at least two digits: 0 gives "01"
  // and 9 gives "10".
  EXPECT_EQ(OutputDefaultName(0), "01");
  EXPECT_EQ(OutputDefaultName(9), "10");
}

TEST(StatusRegionTest, LayoutAndFieldsWriteOnlyTheirOwnBytes) {
  StatusRegion region;
  // 854024 = 8 + 256 × 3336. The region is an 8-byte header and then 256 blocks. Each block is an
  // 8-byte head (its count first) followed by 32 items of 104 bytes.
  ASSERT_EQ(region.Bytes().size(), 854024u);
  std::vector<uint8_t> junk(StatusRegion::kSize);
  // A varied fill makes any byte a setter writes outside its own field show up in the comparison
  // below.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 37 + 11);
  region.Assign(junk);

  // Block 3, item 5 starts at 8 + 3336 * 3 + 8 + 104 * 5.
  const size_t at = 8 + 3336 * 3 + 8 + 104 * 5;
  auto item = region.Item(3, 5);
  item.SetType(7);
  item.SetID(-2);
  item.SetPrecision(2);
  item.SetParm2(0.5);
  item.SetName("\xB7\xE7");
  std::vector<uint8_t> expected = junk;
  // Field offsets within an item: type at 0, name at 4 (64 bytes), ID at 68, precision at 72, and
  // Parm2 at 88 as a little-endian 8-byte double. So -2 is written as FE FF FF FF.
  const uint8_t type[] = {7, 0, 0, 0}, id[] = {0xFE, 0xFF, 0xFF, 0xFF}, prec[] = {2, 0, 0, 0};
  const uint8_t half[] = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
  std::memcpy(&expected[at], type, 4);
  std::memcpy(&expected[at + 68], id, 4);
  std::memcpy(&expected[at + 72], prec, 4);
  std::memcpy(&expected[at + 88], half, 8);
  // SetName zeroes all 64 name bytes before copying, so the junk after a short name does not
  // survive.
  std::memset(&expected[at + 4], 0, 64);
  expected[at + 4] = 0xB7;
  expected[at + 5] = 0xE7;
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), region.Bytes().begin()));
  EXPECT_EQ(item.stName(), "\xB7\xE7");
  EXPECT_EQ(item.stParm2(), 0.5);
  EXPECT_EQ(item.stID(), -2);

  // 63 bytes at most, never half a character: 31 pairs and "a" would be 63,
  // "a" then 32 pairs is cut before the pair that crosses the limit.
  std::string name = "a";
  for (int i = 0; i < 32; ++i) name += "\xB7\xE7";
  item.SetName(name);
  EXPECT_EQ(item.stName(), name.substr(0, 63));
  // With "b" in front, the pairs start at offset 2, so bytes 62 and 63 would be one pair across
  // the 63-byte limit. The name stops at 62 bytes and a zero follows it.
  item.SetName("b" + name);
  EXPECT_EQ(item.stName(), ("b" + name).substr(0, 62));
  EXPECT_EQ(region.Bytes()[at + 4 + 62], 0);

  // Outside the region: reads zero, writes nothing.
  const std::vector<uint8_t> snapshot(region.Bytes().begin(), region.Bytes().end());
  // Blocks run from 0 to 255 and items from 0 to 31; each pair here is one step outside one of
  // those bounds.
  for (auto [n, k] : {std::pair{256, 0}, {-1, 0}, {0, 32}, {0, -1}}) {
    auto none = region.Item(n, k);
    EXPECT_FALSE(none.valid());
    none.SetType(1);
    none.SetName("x");
    EXPECT_EQ(none.stType(), 0);
    EXPECT_EQ(none.stName(), "");
  }
  EXPECT_TRUE(std::equal(snapshot.begin(), snapshot.end(), region.Bytes().begin()));
}

TEST(StatusRegionTest, CountsAreClampedWhereUsedAndKeptAsStored) {
  StatusRegion region;
  std::vector<uint8_t> raw(region.Bytes().begin(), region.Bytes().end());
  // Counts are stored as 4-byte little-endian integers at the head of each block, so writing four
  // 0xFF bytes stores -1.
  raw[8] = 40;                           // block 0: 40
  std::memset(&raw[8 + 3336], 0xFF, 4);  // block 1: -1
  region.Assign(raw);
  EXPECT_EQ(region.RawCount(0), 40);
  // Count clamps the stored value into 0..32 for use, while RawCount returns it unchanged.
  EXPECT_EQ(region.Count(0), 32);
  EXPECT_EQ(region.RawCount(1), -1);
  EXPECT_EQ(region.Count(1), 0);
  EXPECT_EQ(region.Count(256), 0);
  // NextFreeSlot returns the clamped count while it is under 32. It returns -1 for a full block or
  // a block outside the region, and block 1's stored -1 counts as 0.
  EXPECT_EQ(region.NextFreeSlot(0), -1);
  EXPECT_EQ(region.NextFreeSlot(1), 0);
  EXPECT_EQ(region.NextFreeSlot(256), -1);

  region.SetCount(2, 31);
  EXPECT_EQ(region.NextFreeSlot(2), 31);
  region.SetCount(2, 32);
  EXPECT_EQ(region.NextFreeSlot(2), -1);
  // SetCount clamps before storing: 99 is stored as 32 and -5 as 0.
  region.SetCount(2, 99);
  EXPECT_EQ(region.RawCount(2), 32);
  region.SetCount(2, -5);
  EXPECT_EQ(region.RawCount(2), 0);
}

TEST(StatusRegionTest, DeleteAndSwapItems) {
  StatusRegion region;
  for (int32_t k = 0; k < 4; ++k) region.Item(0, k).SetName(std::string(1, static_cast<char>('A' + k)));
  region.SetCount(0, 3);  // slot 3 ("D") is not in use
  auto slotNames = [&region] {
    std::string s;
    for (int32_t k = 0; k < 4; ++k) s += region.Item(0, k).stName();
    return s;
  };

  // SwapItems exchanges whole slots: swapping slots 0 and 2 turns ABCD into CBAD. A swap with slot
  // 32 is out of range and changes nothing.
  region.SwapItems(0, 0, 2);
  EXPECT_EQ(slotNames(), "CBAD");
  region.SwapItems(0, 0, 32);
  EXPECT_EQ(slotNames(), "CBAD");

  region.DeleteItem(0, 0);  // the later items move up; the old last slot keeps its bytes
  // Slots 1 and 2 move into 0 and 1 and the count drops from 3 to 2. Slot 2 still holds "A", and
  // slot 3 lies beyond the count and is not touched.
  EXPECT_EQ(slotNames(), "BAAD");
  EXPECT_EQ(region.Count(0), 2);
  region.DeleteItem(0, 2);  // not in use: nothing
  EXPECT_EQ(slotNames(), "BAAD");
  EXPECT_EQ(region.Count(0), 2);
}

TEST(StatusRegionTest, RemoveBlockMovesLaterBlocksDown) {
  StatusRegion region;
  for (int32_t n = 0; n < StatusRegion::kBlocks; ++n) {
    region.SetCount(n, 1);
    // Each block gets count 1 and ID 1000 plus its block number in item 0, so every block can be
    // traced after the shift.
    region.Item(n, 0).SetID(n + 1000);
  }
  // Block k now holds old block k + 1: block 1 reads 1002 and block 254 reads 1255. All 3336 bytes
  // of the last block are zeroed.
  region.RemoveBlock(1);
  EXPECT_EQ(region.Item(0, 0).stID(), 1000);
  EXPECT_EQ(region.Item(1, 0).stID(), 1002);
  EXPECT_EQ(region.Item(254, 0).stID(), 1255);
  EXPECT_EQ(region.RawCount(255), 0);
  const auto bytes = region.Bytes();
  EXPECT_TRUE(std::all_of(bytes.end() - 3336, bytes.end(), [](uint8_t b) { return b == 0; }));

  const std::vector<uint8_t> snapshot(bytes.begin(), bytes.end());
  // Positions 256 and -1 are outside the blocks and leave every byte as it was.
  region.RemoveBlock(256);
  region.RemoveBlock(-1);
  EXPECT_TRUE(std::equal(snapshot.begin(), snapshot.end(), region.Bytes().begin()));
}

TEST(ReservedBlockTest, StartsAsZerosThenOnes) {
  ReservedBlock block;
  // The first 264 bytes of a new block are 0 and every byte after them is 1.
  for (size_t i = 0; i < ReservedBlock::kSize; ++i) EXPECT_EQ(block.Bytes()[i], i < 264 ? 0 : 1) << i;
}
