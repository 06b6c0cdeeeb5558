/*
 * Runs the operator's commands. Most of them check for a current device, ask the api to queue a
 * command, and pass the returned queue length to afterQueued. afterQueued refuses on 0, or sends
 * the queue to the selected controller, optionally tells the cycle a command went out, and shows
 * the action text. The alarm temperature and rename commands queue nothing: they write through
 * PowerConfig, and WriteResult turns the outcome into a CommandResult.
 */
#include "display_app/model/power_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "controller_comm/client/user_ini_names.h"
#include "display_app/model/value_text.h"
#include "platform/number_text.h"
#include "platform/text_trim.h"
#include "plc_register_map.h"

namespace morvit {
namespace {

// A finite number, or nothing.
std::optional<double> ParseNumber(std::string_view text) {
  // NaN as the fallback lets one isfinite check reject both unparsable text and infinities; blanks
  // around the number are trimmed first.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double value = platform::ParseFloatOr(platform::TrimBlanks(text), nan);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Formats one value into a 96-byte buffer; snprintf cuts off any longer output.
std::string Printf(const char *format, long long value) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// A Refused result carrying the message, with the other fields at their defaults.
CommandResult Refusal(std::string message) {
  CommandResult result;
  result.status = CommandResult::Status::Refused;
  result.message = std::move(message);
  return result;
}

}  // namespace

// An empty clock is replaced by SystemLocalTime.
PowerCommands::PowerCommands(tarnex_client::IPlcApi &api, ControllerLink &link, PowerConfig &config, PollCycle &cycle,
                             PowerViewState &view, Clock clock)
    : api_(api),
      link_(link),
      config_(config),
      cycle_(cycle),
      view_(view),
      clock_(clock ? std::move(clock) : Clock(SystemLocalTime)) {}

CommandResult PowerCommands::afterQueued(int32_t queued, std::string action, bool resetReadPhase) {
  // A queue length of 0 means the api refused the command, so nothing is sent and the cycle is
  // left as it is.
  if (queued == 0) {
    view_.flush();
    return Refusal("数值超出控制器的范围。");
  }
  if (const TPlcParm *plc = config_.selectedPlc()) link_.sendQueued(*plc);
  // Commands passing true reset the read phase; the shutdown limit passes false.
  if (resetReadPhase) cycle_.commandSent();
  view_.setStatus(kPanelAction, std::move(action));
  view_.flush();
  return CommandResult{CommandResult::Status::Done, {}};
}

CommandResult PowerCommands::switchDevice(bool on) {
  const TDevParm *device = config_.currentDevice();
  if (!device) return {};
  // Ids from kLogicGroupCount up are refused before anything is queued.
  if (device->Id >= plc::kLogicGroupCount) return Refusal(Printf("设备号 %lld 超出 0..31。", device->Id));
  // currentDevice returns null when no controller is selected, so selectedPlc() is not null here.
  const int32_t address = config_.selectedPlc()->Addr;
  const int32_t queued = on ? api_.cmdPowerOnLC(address, device->Id) : api_.cmdPowerOffLC(address, device->Id);
  return afterQueued(queued, (on ? "开启" : "关闭") + device->Name + "...", true);
}

CommandResult PowerCommands::powerOn() { return switchDevice(true); }

CommandResult PowerCommands::powerOff() { return switchDevice(false); }

CommandResult PowerCommands::setClock() {
  if (!config_.currentDevice()) return {};
  // BuildTimeCheck splits the time from clock_ into the four arguments the command takes.
  const TimeCheckArgs args = BuildTimeCheck(clock_());
  const int32_t queued = api_.cmdSetTimeCheck(config_.selectedPlc()->Addr, args.a, args.b, args.c, args.d);
  return afterQueued(queued, "校时...", true);
}

CommandResult PowerCommands::timePlanClick(bool checked) {
  if (view_.decoding()) return {};  // the decode set the box; the controller already knows
  // The view takes the new state first, even when no device is selected and nothing is sent.
  view_.setTimePlanChecked(checked);
  CommandResult result;
  if (config_.currentDevice()) {
    const int32_t queued =
        api_.cmdSetTimerEnable(config_.selectedPlc()->Addr, checked ? plc::kPlanEnableOn : plc::kPlanEnableOff);
    result = afterQueued(queued, checked ? "开启定时计划..." : "禁用定时计划...", true);
  }
  // The plan button follows checked whether or not a command was queued.
  view_.updatePlanButton(checked);
  view_.flush();
  return result;
}

CommandResult PowerCommands::sendWeekPlan(const WeekPlan &plan) {
  if (!config_.currentDevice()) return {};
  view_.setStatus(kPanelAction, "设置定时计划...");
  // The plan is kept in the view before the write, so it stays even when the api refuses it.
  view_.setWeekPlan(plan);
  const auto words = BuildPlanWords(plan);
  // The plan words and the write block must agree in length at compile time.
  static_assert(kPlanWordCount == plc::kBlockPlanWrite.count);
  const int32_t queued =
      api_.cmdWrite(config_.selectedPlc()->Addr, plc::kBlockPlanWrite.first, words.data(), plc::kBlockPlanWrite.count);
  return afterQueued(queued, "设置定时计划...", true);
}

InputRequest PowerCommands::shutdownLimitInput() const {
  return InputRequest{"关闭温度", platform::FormatFloat(view_.decoded().shutdownTemperature)};
}

const StatusItem *PowerCommands::shutdownItem() const {
  const auto &items = config_.statusItems();
  const DecodedStatus &decoded = view_.decoded();
  const uint16_t row = decoded.shutdownRow;
  // The row from the last decode is used only when it was decoded for the selected controller,
  // lies in 1..items.size() and still names a shutdown-temperature item; for example, row 3 picks
  // items[2].
  if (row > 0 && decoded.shutdownController == config_.selectedController() && row <= items.size() &&
      items[row - 1u].Type == user_ini::kItemShutdownTemperature) {
    return &items[row - 1u];
  }
  // Otherwise the first shutdown-temperature item of the list is used, or null when there is none.
  auto it = std::find_if(items.begin(), items.end(),
                         [](const StatusItem &i) { return i.Type == user_ini::kItemShutdownTemperature; });
  return it != items.end() ? &*it : nullptr;
}

CommandResult PowerCommands::setShutdownLimit(std::string_view text) {
  if (!config_.currentDevice()) return {};
  const StatusItem *item = shutdownItem();
  if (!item) return {};
  const auto value = ParseNumber(text);
  if (!value) return Refusal("不是数字：" + std::string(text));
  // Channels are 1-based and the command gets Channel - 1, so channel 1 sends 0.
  if (item->Channel < 1 || item->Channel > plc::kAnalogLimitCount)
    return Refusal(Printf("通道 %lld 超出 1..8。", item->Channel));
  const double raw = ScaleToRaw(*value, item->Gain, item->Offset, item->Base);
  // The negated range test also rejects a NaN from the scaling; the cast that follows truncates
  // toward zero.
  if (!(raw >= 0 && raw <= 65535)) return Refusal("数值超出控制器的范围。");
  const int32_t queued = api_.cmdSetAW(config_.selectedPlc()->Addr, item->Channel - 1, static_cast<int32_t>(raw));
  return afterQueued(queued, "设置关闭温度...", false);
}

InputRequest PowerCommands::alarmTemperatureInput() const {
  return InputRequest{"报警温度", platform::FormatFloat(config_.alarmTemperature())};
}

CommandResult PowerCommands::setAlarmTemperature(std::string_view text) {
  // Text that is not a finite number keeps the current alarm temperature, which is still written
  // back.
  const double value = ParseNumber(text).value_or(config_.alarmTemperature());
  // The grid is marked changed before the write, so it is redrawn even when the write fails.
  view_.changed(kChangeGrid);
  CommandResult result = WriteResult(config_.setAlarmTemperature(value));
  view_.flush();
  return result;
}

InputRequest PowerCommands::renameInput() const {
  const TDevParm *device = config_.currentDevice();
  return InputRequest{"新名称", device ? device->Name : std::string()};
}

CommandResult PowerCommands::renameDevice(std::string_view name) {
  if (!config_.currentDevice()) return {};
  // Blanks around the name are trimmed before it is checked and stored.
  const std::string_view trimmed = platform::TrimBlanks(name);
  if (!CanStoreName(trimmed)) return Refusal("名称含有无法保存的字符。");
  CommandResult result = WriteResult(config_.renameSelectedDevice(trimmed));
  // The device list is redrawn only after a successful write, which is also the only case in which
  // the name is kept.
  if (result.status == CommandResult::Status::Done) view_.changed(kChangeDevices);
  view_.flush();
  return result;
}

}  // namespace morvit
