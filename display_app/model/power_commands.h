#pragma once
// The operator's commands of the power management view: each builds its
// request through the link library's call interface, sends it at once and
// says on the status bar what it does, or refuses with the reason; the
// temperature alarm and a device's name are written into "User.ini".
#include <cstdint>
#include <string>
#include <string_view>

#include "controller_comm/client/plc_api.h"
#include "display_app/model/command_result.h"
#include "display_app/model/controller_clock.h"
#include "display_app/model/controller_link.h"
#include "display_app/model/poll_cycle.h"
#include "display_app/model/power_config.h"
#include "display_app/model/power_view_state.h"
#include "display_app/model/week_plan.h"

namespace morvit {

class PowerCommands {
 public:
  PowerCommands(tarnex_client::IPlcApi &api, ControllerLink &link, PowerConfig &config, PollCycle &cycle,
                PowerViewState &view, Clock clock);
  PowerCommands(const PowerCommands &) = delete;
  PowerCommands &operator=(const PowerCommands &) = delete;

  // Switch the selected device on or off as a whole.
  CommandResult powerOn();
  CommandResult powerOff();
  // Sets the controller's clock to the local time.
  CommandResult setClock();
  // The plan check box changed. Changes made by the plan decode (decoding()
  // true) are skipped; every other change is sent.
  CommandResult timePlanClick(bool checked);
  // The plan dialog ended with OK: keeps the plan and sends it.
  CommandResult sendWeekPlan(const WeekPlan &plan);
  InputRequest shutdownLimitInput() const;
  CommandResult setShutdownLimit(std::string_view text);
  InputRequest alarmTemperatureInput() const;
  CommandResult setAlarmTemperature(std::string_view text);
  InputRequest renameInput() const;
  CommandResult renameDevice(std::string_view name);

 private:
  // After a command export returned queued (the new queue length, 0 when
  // refused): sends it and shows action, or gives the refusal. A command
  // that resets the read phase leaves no read outstanding.
  CommandResult afterQueued(int32_t queued, std::string action, bool resetReadPhase);
  CommandResult switchDevice(bool on);
  // The shut-down temperature item the limit is set for: the one last
  // decoded for this controller, else its first; null when it has none.
  const StatusItem *shutdownItem() const;

  tarnex_client::IPlcApi &api_;
  ControllerLink &link_;
  PowerConfig &config_;
  PollCycle &cycle_;
  PowerViewState &view_;
  Clock clock_;
};

}  // namespace morvit
