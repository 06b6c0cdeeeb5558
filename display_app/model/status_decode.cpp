/*
 * Turns a status reply into value texts on the items and into the values the view state keeps.
 * Each item is read from the status block by its type. Smoke comes from a fixed register and a
 * digital input from word channel - 1. The analog-based types come from the input or limit range
 * offset by channel, then scaled by the item's Gain, Offset and Base. The alarm temperature item
 * shows the configured threshold and not a reply word.
 */
#include "display_app/model/status_decode.h"

#include <algorithm>
#include <string>

#include "controller_comm/client/user_ini_names.h"
#include "display_app/model/reply_words.h"
#include "display_app/model/value_text.h"
#include "plc_register_map.h"

namespace morvit {
namespace {

constexpr const char *kDegrees = "\xE2\x84\x83";  // U+2103

}  // namespace

StatusValues DecodeStatusItems(std::vector<StatusItem> &items, const PlcReply &reply, double alarmTemperature) {
  auto reg = [&](int64_t r) { return ReplyWord(reply, plc::kBlockStatus, r); };
  StatusValues values;
  for (size_t j = 0; j < items.size(); ++j) {
    StatusItem &item = items[j];
    // The grid row: item j sits at j + 1, capped to fit uint16_t.
    const auto row = static_cast<uint16_t>(std::min<size_t>(j + 1, 0xFFFF));
    const int64_t channel = item.Channel;
    std::string text;  // empty: keep the old text
    // A missing reply word gives nullopt, so the item keeps its old text.
    auto scaled = [&](int64_t r) -> std::optional<double> {
      auto raw = reg(r);
      if (!raw) return std::nullopt;
      return ScaleToValue(*raw, item.Gain, item.Offset, item.Base);
    };
    switch (item.Type) {
      case user_ini::kItemSmoke:
        if (auto v = reg(plc::kRegSmokeInput)) {
          text = std::to_string(*v);
          values.error = RowValue<uint16_t>{*v, row};
        }
        break;
      case user_ini::kItemAlarmTemperature: text = formatPrecision(alarmTemperature, item.Precision, kDegrees); break;
      case user_ini::kItemShutdownTemperature:
        // Channel 1 reads the first limit register (first - 1 + 1).
        if (auto v = scaled(plc::kRegAnalogLimitFirst - 1 + channel)) {
          // If several items share this type, the last one in the list wins in values; the same
          // holds for error, measured temperature and brightness.
          values.shutdownTemperature = RowValue<double>{*v, row};
          text = formatPrecision(*v, item.Precision, kDegrees);
        }
        break;
      case user_ini::kItemDigitalInput:
        if (auto v = reg(channel - 1)) text = std::to_string(*v);
        break;
      case user_ini::kItemAnalogInput:
        if (auto v = scaled(plc::kRegAnalogInputFirst - 1 + channel))
          text = formatPrecision(*v, item.Precision, kDegrees);
        break;
      case user_ini::kItemMeasuredTemperature:
        if (auto v = scaled(plc::kRegAnalogInputFirst - 1 + channel)) {
          values.measuredTemperature = RowValue<double>{*v, row};
          text = formatPrecision(*v, item.Precision, kDegrees);
        }
        break;
      case user_ini::kItemBrightness:
        if (auto v = scaled(plc::kRegAnalogInputFirst - 1 + channel)) {
          values.brightness = RowValue<double>{*v, row};
          text = formatPrecision(*v, item.Precision, "");
        }
        break;
      default: break;
    }
    // Empty text leaves ValueText unchanged, so a reply missing a word does not blank the cell.
    // formatPrecision returns empty for precisions other than 0 to 2, so such items never update.
    if (!text.empty()) item.ValueText = text;
  }
  return values;
}

}  // namespace morvit
