#pragma once
// The cabinet power management view's logic, without windows: one model
// that composes its parts and opens, polls and closes the selected
// controller's link. The parts:
//   PowerConfig     what "User.ini" gives, the selected controller and device
//   ControllerLink  the link's slot and the notice that is due
//   PollCycle       which block the poll reads next, and the link state
//   PollReplies     what a notice and a read reply show
//   PowerCommands   the operator's commands
//   PowerViewState  what the view shows, and the change bits
// The view forwards its timer ticks, clicks and completion notices here and
// draws what the getters return; the change callback tells it what to
// redraw, and the model runs the view's timers through PollTimers.
//
// Everything runs in the window thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controller_comm/client/plc_api.h"
#include "display_app/model/command_result.h"
#include "display_app/model/controller_clock.h"
#include "display_app/model/controller_link.h"
#include "display_app/model/plc_config.h"
#include "display_app/model/poll_cycle.h"
#include "display_app/model/poll_replies.h"
#include "display_app/model/power_commands.h"
#include "display_app/model/power_config.h"
#include "display_app/model/power_view_state.h"
#include "display_app/model/status_cells.h"
#include "display_app/model/week_plan.h"
#include "platform/result.h"
#include "plc_reply.h"

namespace morvit {

// The view's poll and blink timers: the model runs them while it polls a
// link, and their ticks come back as tick() and flashTick().
class PollTimers {
 public:
  virtual ~PollTimers() = default;
  // Both timers on or off.
  virtual void run(bool on) = 0;
};

class PowerManagementModel {
 public:
  static constexpr int kPollIntervalMs = 400;
  static constexpr int kFlashIntervalMs = 500;

  explicit PowerManagementModel(tarnex_client::IPlcApi &api, tarnex_client::PlcLinkSettings link = {},
                                Clock clock = SystemLocalTime);
  PowerManagementModel(const PowerManagementModel &) = delete;
  PowerManagementModel &operator=(const PowerManagementModel &) = delete;

  // --- library and window -------------------------------------------------
  // Starts the library in queued mode (the view's constructor).
  void startLibrary();
  // Stops the timers, closes the link and cleans the library up (the view's
  // destructor, after it stopped taking notices).
  void shutdownLibrary();
  // The window that takes the completion notices; registered with the
  // library whenever the devices of a controller are loaded.
  void setNotifyWindow(HWND window) { notifyWindow_ = window; }
  // Called after each operation with the ModelChange bits that changed. The
  // plan check box must be set from inside the callback (see timePlanClick).
  void setChangeCallback(std::function<void(uint32_t)> callback) { view_.setChangeCallback(std::move(callback)); }
  // The timers the model runs while it polls; null: none.
  void setTimers(PollTimers *timers) { timers_ = timers; }

  // --- configuration --------------------------------------------------------
  // Reads the file once (later calls do nothing), selects controller 0 when
  // there is one and loads its devices. Errors leave an empty list; a file
  // that is there but names no controller says so in status panel 2.
  platform::Result<void> loadControllers(const std::string &path);
  bool controllersLoaded() const { return config_.loaded(); }
  const TPlcParmArray &controllers() const { return config_.controllers(); }
  std::vector<std::string> controllerLines() const { return config_.controllerLines(); }
  int32_t selectedController() const { return config_.selectedController(); }
  // The controller list's choice changed: loads that controller's devices,
  // draws its panels and grid and opens its link when it has devices.
  platform::Result<void> selectController(int32_t n);
  const TDevParmArray &devices() const { return config_.devices(); }
  const std::vector<StatusItem> &statusItems() const { return config_.statusItems(); }
  double alarmTemperature() const { return config_.alarmTemperature(); }

  // --- devices ------------------------------------------------------------
  int32_t selectedDevice() const { return config_.selectedDevice(); }
  // A mouse button went down on a device panel.
  void selectDevice(int32_t position);
  // 3 for the selected device's panel, else 1.
  int bevelWidth(int32_t device) const { return device == config_.selectedDevice() ? 3 : 1; }
  std::vector<OutputCell> deviceCells(int32_t device, int pictureWidth) const {
    return config_.deviceCells(device, pictureWidth);
  }

  // --- link and poll --------------------------------------------------------
  // The 400 ms poll: queues the next read when nothing is queued, then sends.
  void tick();
  // A completion notice: the result of the ended send (a PlcResult* value).
  // The reply record says what answered.
  void handleNotice(uint16_t result);
  // The 500 ms blink.
  void flashTick();
  // The three decodes of a read reply, by the block it answers.
  void decodePlan(const PlcReply &reply) { replies_.decodePlan(reply); }
  void decodeStatus(const PlcReply &reply) { replies_.decodeStatus(reply); }
  void decodeClock(const PlcReply &reply) { replies_.decodeClock(reply); }

  int32_t slot() const { return link_.slot(); }
  uint64_t generation() const { return link_.generation(); }
  PollPhase pollPhase() const { return cycle_.phase(); }
  PollPhase lastReadPhase() const { return cycle_.lastRead(); }
  LinkState linkState() const { return cycle_.linkState(); }
  int32_t timeoutCount() const { return cycle_.timeoutCount(); }

  // --- what the view shows ------------------------------------------------------
  const std::string &statusText(int panel) const { return view_.statusText(panel); }
  bool statusAlert(int panel) const { return view_.statusAlert(panel); }
  int gridRowCount() const { return view_.gridRowCount(); }
  std::string gridText(int row, int column) const { return view_.gridText(row, column); }
  GridCell gridCell(int row) const { return view_.gridCell(row); }
  bool timePlanChecked() const { return view_.timePlanChecked(); }
  bool enabled(Control control) const { return view_.enabled(control); }
  bool alarmTemperatureVisible() const { return view_.alarmTemperatureVisible(); }
  bool shutdownLimitVisible() const { return view_.shutdownLimitVisible(); }
  const WeekPlan &weekPlan() const { return view_.weekPlan(); }
  // Grid rows of the last decoded values (0 = none yet).
  uint16_t errorRow() const { return view_.decoded().errorRow; }
  uint16_t shutdownRow() const { return view_.decoded().shutdownRow; }
  uint16_t measuredRow() const { return view_.decoded().measuredRow; }

  // --- commands -----------------------------------------------------------------
  CommandResult powerOn() { return commands_.powerOn(); }
  CommandResult powerOff() { return commands_.powerOff(); }
  CommandResult setClock() { return commands_.setClock(); }
  CommandResult timePlanClick(bool checked) { return commands_.timePlanClick(checked); }
  CommandResult sendWeekPlan(const WeekPlan &plan) { return commands_.sendWeekPlan(plan); }
  InputRequest shutdownLimitInput() const { return commands_.shutdownLimitInput(); }
  CommandResult setShutdownLimit(std::string_view text) { return commands_.setShutdownLimit(text); }
  InputRequest alarmTemperatureInput() const { return commands_.alarmTemperatureInput(); }
  CommandResult setAlarmTemperature(std::string_view text) { return commands_.setAlarmTemperature(text); }
  InputRequest renameInput() const { return commands_.renameInput(); }
  CommandResult renameDevice(std::string_view name) { return commands_.renameDevice(name); }
  // The link dialog ended with OK, with its edited copy of the controllers.
  // With no controllers nothing is written and the link is left; otherwise
  // the settings are kept and written, and the link reopens when the
  // controller has devices. LinkState becomes 0 in every case.
  CommandResult applyLinkSettings(const TPlcParmArray &edited);
  // The link dialog ended otherwise: LinkState becomes 0.
  void cancelLinkSettings();

 private:
  // Another link or none: notices on their way count no more, and nothing
  // decoded so far is shown.
  void forgetLink();
  // Opens the selected controller's link afresh; false when it did not open.
  bool openSelected();
  // Opens the link and starts the poll, or says why not and stops it.
  void openAndStart();
  // Why the selected controller is not polled at all; empty when it is.
  std::string pollRefusal() const;
  void runTimers(bool on);

  tarnex_client::IPlcApi &api_;
  HWND notifyWindow_ = 0;
  PollTimers *timers_ = nullptr;
  PowerConfig config_;
  ControllerLink link_;
  PollCycle cycle_;
  PowerViewState view_{config_};
  PollReplies replies_{api_, config_, cycle_, view_};
  PowerCommands commands_;
};

}  // namespace morvit
