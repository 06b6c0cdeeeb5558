/*
 * Holds what the view reads from User.ini, together with its selections, and writes changed values
 * back to the same path. load fills the controllers, items and alarm temperature; loadDevices
 * fills the devices of the selected controller. The getters check the selected indexes and return
 * null or an empty list when they are out of range. items_ keeps one list per controller, so it is
 * indexed by selectedController_.
 */
#include "display_app/model/power_config.h"

#include <algorithm>
#include <utility>

namespace morvit {

platform::Result<void> PowerConfig::load(const std::string &path) {
  // loaded_ is set even when reading fails, so the model's loadControllers does not read the file
  // again.
  loaded_ = true;
  path_ = path;
  platform::Result<void> result;
  auto config = loadControllers(path);
  // fileFound_ is false on any error, so namesNoController can be true only for a file that was
  // read without error.
  fileFound_ = config.ok() && config.value().FileFound;
  if (config.ok()) {
    alarmTemperature_ = config.value().AlarmTemperature;
    controllers_ = std::move(config.value().Controllers);
    items_ = std::move(config.value().Items);
  } else {
    result = config.error();
  }
  // items_ is resized to the controller count in both branches, so every controller position
  // indexes a list.
  items_.resize(controllers_.size());
  return result;
}

std::vector<std::string> PowerConfig::controllerLines() const {
  std::vector<std::string> lines;
  lines.reserve(controllers_.size());
  // For example, name "A" at address 3 gives "A(3)".
  for (const TPlcParm &c : controllers_) lines.push_back(c.Name + "(" + std::to_string(c.Addr) + ")");
  return lines;
}

const TPlcParm *PowerConfig::selectedPlc() const {
  // A negative or too-large selection, such as -1 for none, gives null.
  if (selectedController_ < 0 || static_cast<size_t>(selectedController_) >= controllers_.size()) return nullptr;
  return &controllers_[static_cast<size_t>(selectedController_)];
}

platform::Result<void> PowerConfig::loadDevices() {
  platform::Result<void> result;
  auto loaded = morvit::loadDevices(path_, selectedController_);
  if (loaded.ok()) {
    devices_ = std::move(loaded.value());
  } else {
    devices_.clear();
    result = loaded.error();
  }
  // Each load leaves no device selected, whether or not it read any.
  selectedDevice_ = -1;
  return result;
}

const std::vector<StatusItem> &PowerConfig::statusItems() const {
  // A static empty list keeps the returned reference valid when no controller is selected.
  static const std::vector<StatusItem> kNone;
  if (selectedController_ < 0 || static_cast<size_t>(selectedController_) >= items_.size()) return kNone;
  return items_[static_cast<size_t>(selectedController_)];
}

std::vector<StatusItem> *PowerConfig::selectedItems() {
  if (selectedController_ < 0 || static_cast<size_t>(selectedController_) >= items_.size()) return nullptr;
  return &items_[static_cast<size_t>(selectedController_)];
}

bool PowerConfig::hasDevice(int32_t position) const {
  return position >= 0 && static_cast<size_t>(position) < devices_.size();
}

bool PowerConfig::selectDevice(int32_t position) {
  // Reselecting the current device returns false, so the caller skips the redraw.
  if (!hasDevice(position) || position == selectedDevice_) return false;
  selectedDevice_ = position;
  return true;
}

const TDevParm *PowerConfig::currentDevice() const {
  // A device counts as current only while a controller is selected too.
  if (!hasDevice(selectedDevice_) || !selectedPlc()) return nullptr;
  return &devices_[static_cast<size_t>(selectedDevice_)];
}

std::vector<OutputCell> PowerConfig::deviceCells(int32_t device, int pictureWidth) const {
  std::vector<OutputCell> cells;
  if (!hasDevice(device)) return cells;
  const TDoParmArray &outputs = devices_[static_cast<size_t>(device)].Outputs;
  // A negative width is treated as 0.
  const int width = std::max(0, pictureWidth);
  if (outputs.empty()) {
    cells.push_back(OutputCell{0, width, false});
    return cells;
  }
  const int m = static_cast<int>(outputs.size());
  // Each output gets width / m pixels and the last takes the rest; for example, width 100 with 3
  // outputs gives 0-33, 33-66 and 66-100.
  const int w = width / m;
  for (int k = 0; k < m; ++k) {
    cells.push_back(OutputCell{k * w, k == m - 1 ? width : (k + 1) * w, outputs[static_cast<size_t>(k)].State == 1});
  }
  return cells;
}

void PowerConfig::setOutputState(int output, bool on) {
  // Outputs are matched by number across every loaded device, so all devices with that output
  // change.
  for (TDevParm &device : devices_) {
    for (TDoParm &o : device.Outputs) {
      if (o.Output == output) o.State = on ? 1 : 0;
    }
  }
}

void PowerConfig::clearValueTexts() {
  if (std::vector<StatusItem> *items = selectedItems()) {
    for (StatusItem &item : *items) item.ValueText.clear();
  }
}

platform::Result<void> PowerConfig::setAlarmTemperature(double value) {
  alarmTemperature_ = value;
  // The value is kept even when the write fails.
  return writeAlarmTemperature(path_, alarmTemperature_);
}

platform::Result<void> PowerConfig::renameSelectedDevice(std::string_view name) {
  const TDevParm *device = currentDevice();
  if (!device) return platform::Error{0, "没有选中的设备。"};
  auto written = writeDeviceName(path_, device->PositionInFile, name);
  // The name is kept only after a successful write, so memory and file stay in step.
  if (written.ok()) devices_[static_cast<size_t>(selectedDevice_)].Name = std::string(name);
  return written;
}

platform::Result<void> PowerConfig::replaceControllers(const TPlcParmArray &edited) {
  // The edited list is kept before the write, so a failed write leaves memory different from the
  // file.
  controllers_ = edited;
  return writeLinkSettings(path_, controllers_);
}

}  // namespace morvit
