/*
 * Wires the parts together and drives the link's life. Loading the file selects controller 0, and
 * selecting a controller loads its devices, then either opens and starts the poll or closes the
 * link and says why. tick queues the next block read when the library queue is empty, then sends.
 * handleNotice passes only the current link's notices to PollReplies. forgetLink runs wherever a
 * link ends or is replaced, so old notices and decoded values do not carry over.
 */
#include "display_app/model/power_management.h"

#include <utility>

namespace morvit {

// commands_ is declared last, so every member it refers to is already built.
PowerManagementModel::PowerManagementModel(tarnex_client::IPlcApi &api, tarnex_client::PlcLinkSettings link,
                                           Clock clock)
    : api_(api), link_(api, link), commands_(api, link_, config_, cycle_, view_, std::move(clock)) {}

// --- library ---------------------------------------------------------------

void PowerManagementModel::startLibrary() { api_.startup(tarnex_client::kQueuedMode); }

// The timers stop first, and the link is closed and its notice dropped before the library is
// cleaned up.
void PowerManagementModel::shutdownLibrary() {
  runTimers(false);
  cycle_.stop();
  link_.close();
  link_.dropNotice();
  api_.cleanup();
  view_.flush();
}

void PowerManagementModel::runTimers(bool on) {
  if (timers_) timers_->run(on);
}

// --- configuration ---------------------------------------------------------

platform::Result<void> PowerManagementModel::loadControllers(const std::string &path) {
  // A second call returns success without reading.
  if (config_.loaded()) return {};
  platform::Result<void> result = config_.load(path);
  view_.changed(kChangeControllers | kChangeGrid);
  auto selected = selectController(config_.controllers().empty() ? -1 : 0);
  // A load error takes precedence over a device-load error.
  if (result.ok() && !selected.ok()) result = selected;
  // A file that is there but names no controller would leave the view blank.
  if (result.ok() && config_.namesNoController()) {
    view_.setStatus(kPanelAction, "User.ini 中没有可用的控制器。");
  }
  view_.flush();
  return result;
}

platform::Result<void> PowerManagementModel::selectController(int32_t n) {
  config_.selectController(n);
  view_.changed(kChangeControllers);
  // -1 only marks the list changed; the link is not touched.
  if (n < 0) {
    view_.flush();
    return {};
  }
  // The notify window is registered again on each selection, before the devices load.
  api_.setNotify(notifyWindow_, static_cast<int32_t>(tarnex_client::kPlcNoticeMessage));
  const platform::Result<void> result = config_.loadDevices();
  view_.changed(kChangeDevices | kChangeOutputs);
  view_.showItems();

  // The old link is closed before either branch, so the previous controller is no longer polled.
  link_.close();
  if (!config_.devices().empty()) {
    selectDevice(0);
    openAndStart();
  } else {
    // Nothing to poll or command: the link stays closed, and a notice of the
    // old link still on its way counts no more than after a reopen.
    forgetLink();
    cycle_.stop();
    runTimers(false);
    view_.enableCommands(false);
    for (int panel : {kPanelLink, kPanelMode}) view_.setStatus(panel, "");
    view_.setStatus(kPanelAction, pollRefusal());
  }
  view_.updatePlanButton(view_.timePlanChecked());
  view_.flush();
  return result;
}

void PowerManagementModel::selectDevice(int32_t position) {
  // Positions outside the device list do nothing, not even a flush.
  if (!config_.hasDevice(position)) return;
  if (config_.selectDevice(position)) view_.changed(kChangeDevices | kChangeOutputs);
  view_.flush();
}

// --- link ------------------------------------------------------------------

void PowerManagementModel::forgetLink() {
  link_.forgetSends();
  cycle_.reset();
  view_.clearDecoded();
  config_.clearValueTexts();
}

bool PowerManagementModel::openSelected() {
  // Slot -1 means no link is open.
  if (link_.slot() != -1) link_.close();
  forgetLink();
  const TPlcParm *plc = config_.selectedPlc();
  const bool opened = plc && link_.open(*plc);
  view_.flush();
  return opened;
}

std::string PowerManagementModel::pollRefusal() const {
  const TPlcParm *plc = config_.selectedPlc();
  // Address 0 is the line's broadcast: no controller answers a read sent
  // there, and a command would reach every controller on the line.
  if (plc && (plc->Addr & 0xFF) == 0) return "地址 0 是广播地址，不轮询";
  return std::string();
}

void PowerManagementModel::openAndStart() {
  std::string refusal = pollRefusal();
  if (refusal.empty()) {
    if (openSelected()) {
      cycle_.start();
      // tick runs at once, so the first read goes out without waiting 400 ms for the timer.
      tick();
      runTimers(true);
      view_.setStatus(kPanelLink, "");
      view_.setStatus(kPanelMode, "");
      view_.setStatus(kPanelAction, "打开设备成功");
      view_.enableCommands(true);
      return;
    }
    // A failed open shows the link's failure text as the refusal.
    refusal = link_.openFailureText(config_.selectedPlc());
  } else {
    // Not opened: what the previous link decoded or still sends counts no
    // more, as after a reopen.
    link_.close();
    forgetLink();
  }
  cycle_.stop();
  runTimers(false);
  view_.setStatus(kPanelLink, "");
  view_.setStatus(kPanelMode, "");
  view_.setStatus(kPanelAction, std::move(refusal));
  view_.enableCommands(false);
}

// --- poll ------------------------------------------------------------------

void PowerManagementModel::tick() {
  const TPlcParm *plc = config_.selectedPlc();
  if (cycle_.phase() == PollPhase::None || !plc) return;
  // A read is queued only when the queue is empty, so queued commands go out ahead of it and reads
  // never pile up.
  if (api_.getCmdCount() == 0) {
    const plc::RegisterBlock &block = BlockOf(cycle_.nextRead());
    api_.cmdRead(plc->Addr, block.first, block.count);
  }
  link_.sendQueued(*plc);
  view_.flush();
}

void PowerManagementModel::handleNotice(uint16_t result) {
  const bool current = link_.takeNotice();
  const TPlcParm *plc = config_.selectedPlc();
  // Notices for an earlier link, or arriving with no controller selected, are ignored.
  if (!current || !plc) return;
  replies_.handle(result, *plc);
}

void PowerManagementModel::flashTick() { view_.flashTick(cycle_.linkState() == LinkState::Offline); }

// --- link dialog -----------------------------------------------------------

CommandResult PowerManagementModel::applyLinkSettings(const TPlcParmArray &edited) {
  CommandResult result;
  // With no controllers, no selection or an edited list of another length, nothing is written and
  // the link stays as it is.
  if (config_.controllers().empty() || !config_.selectedPlc() || edited.size() != config_.controllers().size()) {
    cycle_.forgetLinkState();
    view_.flush();
    return result;
  }
  link_.close();
  result = WriteResult(config_.replaceControllers(edited));
  view_.changed(kChangeControllers);
  // With devices the link reopens with the new settings; without them only the refusal text is
  // refreshed.
  if (!config_.devices().empty()) {
    openAndStart();
  } else {
    view_.setStatus(kPanelAction, pollRefusal());
  }
  cycle_.forgetLinkState();
  view_.flush();
  return result;
}

void PowerManagementModel::cancelLinkSettings() {
  cycle_.forgetLinkState();
  view_.flush();
}

}  // namespace morvit
