/*
 * Turns raw register words from the controller's reads into the console's display texts, and turns
 * the typed network fields back into the six words written to it. Every decoder reads through
 * Word, so a short reply decodes as if the missing words were 0. The plan and input decoders find
 * fields by offsets derived from register-map constants, so each must be given the reply of the
 * read those offsets assume. EncodeNetwork reads the same dotted, fixed-width layouts that
 * DecodeNetwork writes.
 */
#include "controller_editor/model/debug_codec.h"

#include <cstdio>

#include "controller_comm/client/user_ini_names.h"
#include "controller_editor/model/hex_pair.h"
#include "platform/number_text.h"
#include "platform/text_trim.h"
#include "plc_register_map.h"

namespace selkan {
namespace {

constexpr int kDaysInWeek = plc::kPlanDayCount;
constexpr int kPeriodsPerDay = plc::kPlanPeriodCount;
// Words of the plan block read from its first register.
constexpr size_t kPlanMaskLow = plc::kRegPlanEnableBitsLow - plc::kBlockPlan.first;
constexpr size_t kPlanMaskHigh = plc::kRegPlanEnableBitsHigh - plc::kBlockPlan.first;
// Offsets within the plan reply, counted from the plan block's first register.
constexpr size_t kPlanFirstTime = plc::kRegPlanTimeFirst - plc::kBlockPlan.first;
constexpr size_t kForceWord = plc::kRegForceMode;
constexpr size_t kAnalogueInputs = plc::kAnalogInputCount;

constexpr const char *kWeekdayNames[kDaysInWeek] = {"星期日", "星期一", "星期二", "星期三",
                                                    "星期四", "星期五", "星期六"};

uint16_t Word(std::span<const uint16_t> d, size_t i) { return i < d.size() ? d[i] : 0; }
uint8_t Low(uint16_t w) { return static_cast<uint8_t>(w & 0xFF); }
uint8_t High(uint16_t w) { return static_cast<uint8_t>(w >> 8); }

// An hour:minute word, hour in the high byte.
std::string TimeText(uint16_t w) {
  char text[8];
  // E.g. the word 0x081E gives "08:30".
  std::snprintf(text, sizeof text, "%02u:%02u", static_cast<unsigned>(High(w)), static_cast<unsigned>(Low(w)));
  return text;
}

std::string_view Slice(std::string_view text, size_t first, size_t n) {
  // A start past the end gives an empty view, avoiding substr's throw when the position exceeds
  // the size.
  if (first >= text.size()) return {};
  return text.substr(first, n);
}

std::string Blanked(std::string_view text) {
  std::string s(text);
  for (char &c : s) {
    if (c == '_') c = ' ';
  }
  return s;
}

// The text as a decimal number, false when it is not one.
bool ParseNumber(std::string_view text, int32_t &value) {
  // Parsing with two different fallbacks tells failure apart from a real number: a failed parse
  // returns -1 and then -2, while any number, even -1, returns itself both times.
  value = platform::ParseIntegerOr(text, -1);
  return value == platform::ParseIntegerOr(text, -2);
}

platform::Error Refusal(std::string message) { return platform::Error{0, std::move(message)}; }

}  // namespace

std::string StateItemText(size_t index, bool on) {
  char text[32];
  // The number shown is one-based: index 0 gives "01 - 1" when on.
  std::snprintf(text, sizeof text, "%02zu - %d", index + 1, on ? 1 : 0);
  return text;
}

uint8_t ParseControllerAddress(std::string_view text) {
  return static_cast<uint8_t>(platform::ParseIntegerOr(text, 1) & 0xFF);
}

InputTexts DecodeInputs(std::span<const uint16_t> d) {
  InputTexts texts;
  for (size_t i = 0; i < texts.items.size(); ++i) texts.items[i] = StateItemText(i, Word(d, i) == 1);
  // The force register's number is used directly as the offset into the reply.
  texts.force = Word(d, kForceWord) == 1;
  return texts;
}

std::array<std::string, 10> DecodeOutputs(std::span<const uint16_t> d) {
  std::array<std::string, 10> items;
  // The output word is inverted: 0 means on.
  for (size_t i = 0; i < items.size(); ++i) items[i] = StateItemText(i, Word(d, i) == 0);
  return items;
}

std::vector<std::string> DecodeAnalogue(std::span<const uint16_t> d) {
  std::vector<std::string> lines{"采集数值  --  极限数值"};
  for (size_t k = 0; k < kAnalogueInputs; ++k) {
    char line[32];
    std::snprintf(line, sizeof line, "%08u  --  %08u", static_cast<unsigned>(Word(d, k)),
                  static_cast<unsigned>(Word(d, k + kAnalogueInputs)));
    lines.emplace_back(line);
  }
  return lines;
}

std::array<LogicRowTexts, 10> DecodeLogic(std::span<const uint16_t> d) {
  std::array<LogicRowTexts, 10> rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    const uint16_t w = Word(d, r);
    // Top four bits, next four bits, low byte: 0x2305 gives "2", "3" and "5".
    rows[r] = {std::to_string(w >> 12), std::to_string((w >> 8) & 0xF), std::to_string(w & 0xFF)};
  }
  return rows;
}

std::vector<std::string> DecodePlan(std::span<const uint16_t> d) {
  // A zero first word means the timer is off, and nothing else is decoded.
  if (Word(d, 0) == 0) return {"定时功能关闭"};
  std::vector<std::string> lines{"定时功能开启"};
  // Low and high words join into one 32-bit enable mask with one bit per day and period.
  const uint32_t mask = Word(d, kPlanMaskLow) + (static_cast<uint32_t>(Word(d, kPlanMaskHigh)) << 16);
  for (int n = 0; n < kDaysInWeek; ++n) {
    lines.push_back(std::string("[") + kWeekdayNames[n] + "]");
    for (int p = 1; p <= kPeriodsPerDay; ++p) {
      const std::string period = "     时段" + std::to_string(p);
      // With four periods a day, Monday (n = 1) period 3 tests bit 4 * 1 + 2 = 6.
      if ((mask >> (kPeriodsPerDay * n + p - 1) & 1) == 0) {
        lines.push_back(period + "禁用");
        continue;
      }
      // Each day has eight time words, a start and an end per period; Monday period 3 reads words
      // kPlanFirstTime + 12 and + 13.
      const size_t on = kPlanFirstTime + 8 * n + 2 * (p - 1);
      lines.push_back(period + "启用 [" + TimeText(Word(d, on)) + " - " + TimeText(Word(d, on + 1)) + "]");
    }
  }
  return lines;
}

NetworkTexts DecodeNetwork(std::span<const uint16_t> d) {
  NetworkTexts texts;
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) texts.mac += '.';
    // Each word gives its low byte, then its high byte, as hex pairs, and all six are joined by
    // dots.
    texts.mac += ByteToHexPair(Low(Word(d, i))) + "." + ByteToHexPair(High(Word(d, i)));
  }
  char ip[24];
  // Each part is zero-padded to three digits, so each has the fixed width that EncodeNetwork
  // slices back.
  std::snprintf(ip, sizeof ip, "%03u.%03u.%03u.%03u", unsigned{Low(Word(d, 3))}, unsigned{High(Word(d, 3))},
                unsigned{Low(Word(d, 4))}, unsigned{High(Word(d, 4))});
  texts.ip = ip;
  texts.port = std::to_string(Word(d, 5));
  return texts;
}

platform::Result<std::array<uint16_t, 6>> EncodeNetwork(std::string_view mac, std::string_view ip,
                                                        std::string_view port) {
  std::array<uint16_t, 6> words{};
  const std::string mac_text = Blanked(mac);
  for (size_t i = 0; i < 3; ++i) {
    // Pairs sit every three characters in "11.22.33.44.55.66": word i takes its low byte from 6i
    // and its high byte from 6i + 3.
    const uint8_t low = HexPairToByte(Slice(mac_text, 6 * i, 2));
    const uint8_t high = HexPairToByte(Slice(mac_text, 6 * i + 3, 2));
    words[i] = static_cast<uint16_t>(low | high << 8);
  }
  const std::string ip_text = Blanked(ip);
  std::array<int32_t, 4> parts{};
  for (size_t i = 0; i < parts.size(); ++i) {
    // Parts are read at columns 0, 4, 8 and 12, three characters each, with spaces trimmed.
    const std::string_view part = platform::TrimSpaces(Slice(ip_text, 4 * i, 3));
    if (!ParseNumber(part, parts[i])) {
      return Refusal("'" + std::string(part) + "' is not a valid integer value");
    }
    if (parts[i] < 0 || parts[i] > 255) return Refusal("IP地址每段应为0..255。");
  }
  words[3] = static_cast<uint16_t>(parts[0] | parts[1] << 8);
  words[4] = static_cast<uint16_t>(parts[2] | parts[3] << 8);
  const std::string port_text = Blanked(port);
  int32_t port_number = 0;
  if (!ParseNumber(platform::TrimSpaces(port_text), port_number)) {
    // A port that does not parse falls back to the default rather than failing.
    port_number = user_ini::kDefaultPort;
  } else if (port_number < 1 || port_number > 65535) {
    return Refusal("端口应为1..65535。");
  }
  words[5] = static_cast<uint16_t>(port_number);
  return words;
}

}  // namespace selkan
