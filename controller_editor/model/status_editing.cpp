/*
 * Holds the window-free rules of the status item editor: a fixed table of tabs, how scaling texts
 * are read, how an item is added to a controller's block, and the line each item shows in the
 * list. AddStatusItem uses the tab's flags to pick which item fields to write and clamps the
 * user's list positions into the tab's ranges. Every refusal returns before anything is written,
 * so a refused add leaves the region unchanged.
 */
#include "controller_editor/model/status_editing.h"

#include <algorithm>
#include <cmath>

#include "controller_comm/client/user_ini_names.h"
#include "platform/number_text.h"

namespace selkan {
namespace {

constexpr std::array<const char *, 3> kTemperatureScaling{"-20", "268", "6"};
constexpr std::array<const char *, 3> kNoScaling{nullptr, nullptr, nullptr};

// Rows follow StatusTab's field order. A tab with 0 channels never calls SetID, so its slot keeps
// whatever ID bytes it already held. The DI tab, for example, gives IDs 3 to 12.
constexpr StatusTab kTabs[] = {
    {user_ini::kItemSmoke, "烟感", "烟感", 0, 0, false, false, kNoScaling},
    {user_ini::kItemMeasuredTemperature, "当前温度", "当前温度", 1, 8, true, true, kTemperatureScaling},
    {user_ini::kItemAlarmTemperature, "报警温度", "报警温度", 0, 0, true, false, kNoScaling},
    {user_ini::kItemShutdownTemperature, "关闭温度", "关闭温度", 1, 8, true, true, kTemperatureScaling},
    {user_ini::kItemBrightness, "亮度传感器", "环境亮度", 1, 8, true, true, kTemperatureScaling},
    {user_ini::kItemDigitalInput, "DI", "电源监视", 3, 10, false, false, kNoScaling},
    {user_ini::kItemAnalogInput, "AI", "传感器监视", 1, 8, true, true, {"0", "0", "1"}},
};

// Used when a scaling text does not parse: stParm1 and stParm2 fall back to 0 and stParm3 to 1.
constexpr double kScalingDefaults[3] = {0, 0, 1};

}  // namespace

std::span<const StatusTab> StatusTabs() { return kTabs; }

double ParseScaling(const std::string &text, double def) {
  const double v = platform::ParseFloatOr(text, def);
  // Infinities and NaN that the parser may return are also replaced by def.
  return std::isfinite(v) ? v : def;
}

platform::Result<int32_t> AddStatusItem(Project &p, int32_t ctrl, const StatusTab &tab, const StatusInput &input) {
  // ctrl must name an existing controller, and it must also fall below the 256 blocks the region
  // has.
  if (ctrl < 0 || ctrl >= p.PLCCtrl.Count()) return platform::Error{0, ""};
  if (ctrl >= StatusRegion::kBlocks) return platform::Error{0, kNoStatusBlockText};
  const int32_t slot = p.Status.NextFreeSlot(ctrl);
  if (slot < 0) return platform::Error{0, kStatusBlockFullText};

  StatusItem item = p.Status.Item(ctrl, slot);
  item.SetType(tab.type);
  // Worked example for DI (first 3, channels 10): channelIndex 12 clamps to 9 and gives ID 12,
  // while -1 clamps to 0 and gives ID 3.
  if (tab.channels > 0) item.SetID(tab.firstChannel + std::clamp(input.channelIndex, 0, tab.channels - 1));
  // precisionIndex is kept within 0..2.
  if (tab.precision) item.SetPrecision(std::clamp(input.precisionIndex, 0, kPrecisionChoices - 1));
  if (tab.scaling) {
    item.SetParm1(ParseScaling(input.scaling[0], kScalingDefaults[0]));
    item.SetParm2(ParseScaling(input.scaling[1], kScalingDefaults[1]));
    item.SetParm3(ParseScaling(input.scaling[2], kScalingDefaults[2]));
  }
  item.SetName(input.name);
  // The count is raised last. Because slot equals the old count, the new item becomes the last one
  // in use.
  p.Status.SetCount(ctrl, slot + 1);
  return slot;
}

// The ID text is always built, but it is appended only for the DI and AI kinds. For example, name
// "A" of DI kind with ID 5 gives "A(DI5)".
std::string StatusLine(const ConstStatusItem &item) {
  const std::string id = platform::FormatInteger(item.stID());
  switch (item.stType()) {
    case user_ini::kItemDigitalInput: return item.stName() + "(DI" + id + ")";
    case user_ini::kItemAnalogInput:
    case user_ini::kItemMeasuredTemperature:
    // Measured temperature and brightness items are also shown with the AI prefix.
    case user_ini::kItemBrightness: return item.stName() + "(AI" + id + ")";
    default: return item.stName();
  }
}

}  // namespace selkan
