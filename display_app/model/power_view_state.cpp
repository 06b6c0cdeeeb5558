/*
 * Keeps what the power view shows and collects which parts of it changed. Each setter compares,
 * stores and ORs a ModelChange bit into pending_, and the view hears nothing until flush() passes
 * the gathered bits to the callback in one call. The value column lives in gridColumn2_, which
 * showItems() sizes to a header row plus one row per config status item. Row r belongs to item r -
 * 1 in gridText, gridCell, showItemValues and flashTick. keepDecoded records the last reply's
 * values and rows, so flashTick blinks the right rows and gridCell colours the measured
 * temperature against the alarm temperature.
 */
#include "display_app/model/power_view_state.h"

#include <algorithm>
#include <utility>

#include "controller_comm/client/user_ini_names.h"

namespace morvit {

void PowerViewState::flush() {
  // With nothing marked, the callback is not called at all.
  if (pending_ == 0) return;
  const uint32_t bits = pending_;
  // pending_ is cleared before the callback runs, so bits that the callback marks itself wait for
  // the next flush instead of being wiped.
  pending_ = 0;
  if (onChange_) onChange_(bits);
}

// --- status bar ------------------------------------------------------------------

const std::string &PowerViewState::statusText(int panel) const {
  // The function returns a reference, so an out-of-range panel gets this static empty string
  // rather than a temporary.
  static const std::string kEmpty;
  if (panel < 0 || panel >= kStatusPanelCount) return kEmpty;
  return status_[static_cast<size_t>(panel)];
}

bool PowerViewState::statusAlert(int panel) const {
  // Only panels 0 and 1 can alert, and each only on an exact text match.
  if (panel == kPanelLink) return status_[kPanelLink] == "离线";
  if (panel == kPanelMode) return status_[kPanelMode] == "Manual";
  return false;
}

void PowerViewState::setStatus(int panel, std::string text) {
  if (panel < 0 || panel >= kStatusPanelCount) return;
  auto &slot = status_[static_cast<size_t>(panel)];
  // Equal text marks nothing, so the blink and repeated replies cause no redraw.
  if (slot == text) return;
  slot = std::move(text);
  changed(kChangeStatusBar);
}

void PowerViewState::showOffline() {
  setStatus(kPanelLink, "离线");
  // The next flashTick flips this phase to false, which blanks the offline text.
  flashPhase_ = true;
}

// --- status grid -------------------------------------------------------------------

void PowerViewState::showItems() {
  const auto &items = config_.statusItems();
  // any(type) is true when at least one item has that Type; it decides which temperature buttons
  // show.
  auto any = [&](int32_t type) {
    return std::any_of(items.begin(), items.end(), [type](const StatusItem &i) { return i.Type == type; });
  };
  alarmVisible_ = any(user_ini::kItemAlarmTemperature);
  limitVisible_ = any(user_ini::kItemShutdownTemperature);
  // One string per item plus header row 0, all empty at first. For example, 5 items give 6 rows.
  gridColumn2_.assign(items.size() + 1, std::string());
  gridColumn2_[0] = "监视量值";
  changed(kChangeControls | kChangeGrid);
}

std::string PowerViewState::gridText(int row, int column) const {
  if (row < 0 || row >= gridRowCount()) return std::string();
  if (row == 0) {
    if (column == 1) return "监视量名称";
    if (column == 2) return gridColumn2_[0];
    return std::string();
  }
  const auto &items = config_.statusItems();
  // Names come from config rather than gridColumn2_; the size check keeps row - 1 inside items if
  // config holds fewer items than the column has rows.
  if (column == 1 && static_cast<size_t>(row) <= items.size()) return items[static_cast<size_t>(row) - 1].Name;
  if (column == 2) return gridColumn2_[static_cast<size_t>(row)];
  return std::string();
}

GridCell PowerViewState::gridCell(int row) const {
  if (row < 0 || row >= gridRowCount()) return {};
  const std::string &text = gridColumn2_[static_cast<size_t>(row)];
  if (row == 0) return GridCell{text, CellStyle::Header};
  const auto &items = config_.statusItems();
  // Rows past the current item list get type 0. Unlike flashTick, the alarm test here does not
  // require a positive temperature.
  const int type = static_cast<size_t>(row) <= items.size() ? items[static_cast<size_t>(row) - 1].Type : 0;
  return StatusCell(type, text, decoded_.measuredTemperature >= config_.alarmTemperature());
}

void PowerViewState::setGridText(size_t row, const std::string &text) {
  // Out-of-range rows are ignored, and unchanged text marks nothing.
  if (row >= gridColumn2_.size() || gridColumn2_[row] == text) return;
  gridColumn2_[row] = text;
  changed(kChangeGrid);
}

void PowerViewState::showItemValues() {
  const auto &items = config_.statusItems();
  // Item j goes to row j + 1, because row 0 is the header.
  for (size_t j = 0; j < items.size(); ++j) setGridText(j + 1, items[j].ValueText);
}

// --- decoded values ---------------------------------------------------------------

void PowerViewState::keepDecoded(const StatusValues &values, int32_t controller) {
  // keep copies value and row only when the reply carried that field; otherwise the previous value
  // and row stay.
  auto keep = [](const auto &decoded, auto &value, uint16_t &row) {
    if (!decoded) return false;
    value = decoded->value;
    row = decoded->row;
    return true;
  };
  keep(values.error, decoded_.errorCode, decoded_.errorRow);
  // The controller is recorded only when a shutdown temperature arrived, so shutdownRow and
  // shutdownController always come from the same reply.
  if (keep(values.shutdownTemperature, decoded_.shutdownTemperature, decoded_.shutdownRow)) {
    decoded_.shutdownController = controller;
  }
  keep(values.measuredTemperature, decoded_.measuredTemperature, decoded_.measuredRow);
  keep(values.brightness, decoded_.brightness, decoded_.brightnessRow);
}

void PowerViewState::clearDecoded() {
  // All rows go back to 0, which flashTick's blink treats as no row.
  decoded_ = DecodedStatus{};
  // The header and the row count stay; only the value texts are emptied.
  for (size_t row = 1; row < gridColumn2_.size(); ++row) gridColumn2_[row].clear();
  status_[kPanelClock].clear();
  changed(kChangeGrid | kChangeStatusBar);
}

// --- plan ------------------------------------------------------------------------------

void PowerViewState::setTimePlanChecked(bool checked) {
  if (timePlanChecked_ == checked) return;
  timePlanChecked_ = checked;
  changed(kChangePlan);
}

void PowerViewState::showPlanSwitch(bool checked) {
  // decoding_ holds while this flush runs, so the callback can tell that the box change came from
  // a reply and not from the user.
  decoding_ = true;
  setTimePlanChecked(checked);
  flush();
  decoding_ = false;
  // This runs after decoding_ is cleared; its control change waits for a later flush.
  updatePlanButton(checked);
}

void PowerViewState::setWeekPlan(const WeekPlan &plan) {
  plan_ = plan;
  changed(kChangePlan);
}

// --- controls ----------------------------------------------------------------------------

bool PowerViewState::enabled(Control control) const {
  // WeekDay also needs the plan button on.
  if (control == Control::WeekDay) return commandsEnabled_ && planButton_;
  return commandsEnabled_;
}

void PowerViewState::enableCommands(bool flag) {
  if (commandsEnabled_ == flag) return;
  commandsEnabled_ = flag;
  changed(kChangeControls);
}

void PowerViewState::updatePlanButton(bool flag) {
  if (planButton_ == flag) return;
  planButton_ = flag;
  changed(kChangeControls);
}

// --- blink ---------------------------------------------------------------------------------

void PowerViewState::flashTick(bool offline) {
  flashPhase_ = !flashPhase_;
  // While online, the link text is left as it is.
  if (offline) setStatus(kPanelLink, flashPhase_ ? "离线" : "");
  const auto &items = config_.statusItems();
  auto blink = [&](uint16_t row) {
    // Row 0 means that value was never decoded; rows beyond the item list are skipped.
    if (row == 0 || row > items.size()) return;
    setGridText(row, flashPhase_ ? items[row - 1u].ValueText : std::string());
  };
  // The measured temperature blinks only when it is positive and at or above the alarm
  // temperature. A nonzero error code blinks the error row.
  if (decoded_.measuredTemperature > 0 && decoded_.measuredTemperature >= config_.alarmTemperature()) {
    blink(decoded_.measuredRow);
  }
  if (decoded_.errorCode != 0) blink(decoded_.errorRow);
  // One flush per tick, so a single callback carries every change the tick made.
  flush();
}

}  // namespace morvit
