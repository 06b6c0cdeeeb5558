#pragma once
// What the power management view shows, as the model's parts set it: the
// status bar's texts, the status grid's value column, the plan check box and
// the week plan, which commands are enabled and which temperature buttons
// show, the blink, and the values the last status reply gave. Every change
// marks the bits of what the view redraws; flush() tells them to the view.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display_app/model/power_config.h"
#include "display_app/model/status_cells.h"
#include "display_app/model/status_decode.h"
#include "display_app/model/week_plan.h"

namespace morvit {

// The controls whose Enabled the model decides.
enum class Control {
  PowerOn,       // btnPowerOn
  PowerOff,      // btnPowerOff
  TimeAdjust,    // btnTimeAdjust
  TemLimit,      // btnTemLimit
  TemWarn,       // btnTemWarn
  TimePlan,      // chbTimePlan
  WeekDay,       // btnWeekDay
  MenuPowerOn,   // mnPowerOn
  MenuPowerOff,  // mnPowerOff
};

// Status bar panels.
enum StatusPanel : int { kPanelLink = 0, kPanelMode = 1, kPanelAction = 2, kPanelClock = 3 };
inline constexpr int kStatusPanelCount = 4;

// What changed, for the change callback (a bit set).
enum ModelChange : uint32_t {
  kChangeControllers = 1u << 0,  // controller list, selection
  kChangeDevices = 1u << 1,      // device list, names, selection: rebuild or relayout panels
  kChangeOutputs = 1u << 2,      // output states: repaint panels
  kChangeStatusBar = 1u << 3,
  kChangeGrid = 1u << 4,      // grid rows or column-2 texts
  kChangePlan = 1u << 5,      // plan check box and plan
  kChangeControls = 1u << 6,  // enabled and visible controls
};

// The values the last status reply gave and their grid rows (0 = none yet).
struct DecodedStatus {
  uint16_t errorCode = 0;
  uint16_t errorRow = 0;
  double shutdownTemperature = 0;
  uint16_t shutdownRow = 0;
  int32_t shutdownController = -1;  // whose item shutdownRow is
  double measuredTemperature = 0;
  uint16_t measuredRow = 0;
  double brightness = 0;
  uint16_t brightnessRow = 0;
};

class PowerViewState {
 public:
  // The grid's names, the items' value texts and the alarm temperature come
  // from config.
  explicit PowerViewState(const PowerConfig &config) : config_(config) {}
  PowerViewState(const PowerViewState &) = delete;
  PowerViewState &operator=(const PowerViewState &) = delete;

  // --- changes ----------------------------------------------------------------
  // Called at flush() with the ModelChange bits marked since the last one.
  void setChangeCallback(std::function<void(uint32_t)> callback) { onChange_ = std::move(callback); }
  void changed(uint32_t bits) { pending_ |= bits; }
  void flush();

  // --- status bar ---------------------------------------------------------------
  const std::string &statusText(int panel) const;
  // Drawn red: panel 0 reading "离线", panel 1 reading "Manual"; else green
  // (panels 0 and 1) or the font colour (2 and 3).
  bool statusAlert(int panel) const;
  void setStatus(int panel, std::string text);
  // The link went offline: "离线", which the next blink hides.
  void showOffline();

  // --- status grid ----------------------------------------------------------------
  // The selected controller's items: a header row and an empty value per
  // item, and the temperature buttons its items call for.
  void showItems();
  int gridRowCount() const { return static_cast<int>(gridColumn2_.size()); }
  std::string gridText(int row, int column) const;
  // Column 2 of a row as drawn.
  GridCell gridCell(int row) const;
  // The items' value texts into the value column.
  void showItemValues();

  // --- decoded values -------------------------------------------------------------
  const DecodedStatus &decoded() const { return decoded_; }
  // Keeps what a status reply of the controller at that position gave.
  void keepDecoded(const StatusValues &values, int32_t controller);
  // Another link: no value, no clock and an empty value column.
  void clearDecoded();

  // --- plan -------------------------------------------------------------------------
  bool timePlanChecked() const { return timePlanChecked_; }
  // True while a plan decode sets the check box.
  bool decoding() const { return decoding_; }
  void setTimePlanChecked(bool checked);
  // A plan reply says whether the plan is on: the box follows, told to the
  // view while decoding() holds, and so does the plan button.
  void showPlanSwitch(bool checked);
  const WeekPlan &weekPlan() const { return plan_; }
  void setWeekPlan(const WeekPlan &plan);

  // --- controls -----------------------------------------------------------------------
  bool enabled(Control control) const;
  bool alarmTemperatureVisible() const { return alarmVisible_; }  // btnTemWarn, imgTemWarn
  bool shutdownLimitVisible() const { return limitVisible_; }     // btnTemLimit, imgTemLimit
  void enableCommands(bool flag);
  void updatePlanButton(bool flag);

  // --- blink -------------------------------------------------------------------------
  // The 500 ms blink: "离线" while offline, and the value of a measured
  // temperature at the alarm or of a smoke fault.
  void flashTick(bool offline);

 private:
  void setGridText(size_t row, const std::string &text);

  const PowerConfig &config_;
  std::function<void(uint32_t)> onChange_;
  uint32_t pending_ = 0;

  std::array<std::string, kStatusPanelCount> status_;
  std::vector<std::string> gridColumn2_;  // by row; row 0 is the header
  DecodedStatus decoded_;
  bool timePlanChecked_ = false;
  bool decoding_ = false;
  WeekPlan plan_;
  bool commandsEnabled_ = false;
  bool planButton_ = false;
  bool alarmVisible_ = false;
  bool limitVisible_ = false;
  bool flashPhase_ = false;
};

}  // namespace morvit
