#pragma once
// What the power management view holds of "User.ini": the controllers with
// their status items and the alarm temperature, read once; the devices of
// the selected controller, read again whenever a controller is selected;
// the selected device; and the keys the view writes back. The status items'
// value texts and the outputs' states are kept here as the poll decodes
// them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display_app/model/plc_config.h"
#include "platform/result.h"

namespace morvit {

// One output's cell in a device picture: x from x0 to x1 (exclusive), full
// height, green when on.
struct OutputCell {
  int x0 = 0;
  int x1 = 0;
  bool on = false;
};

class PowerConfig {
 public:
  // Reads the controllers, their status items and the alarm temperature
  // from the file at path, which the write-backs use too. An error leaves
  // no controller and the default alarm temperature.
  platform::Result<void> load(const std::string &path);
  bool loaded() const { return loaded_; }
  // True when the file was there and read, yet names no controller.
  bool namesNoController() const { return fileFound_ && controllers_.empty(); }

  const TPlcParmArray &controllers() const { return controllers_; }
  // Lines of the controller list: "name(address)".
  std::vector<std::string> controllerLines() const;
  double alarmTemperature() const { return alarmTemperature_; }

  int32_t selectedController() const { return selectedController_; }
  // The selected controller; null when none is.
  const TPlcParm *selectedPlc() const;
  void selectController(int32_t n) { selectedController_ = n; }
  // Reads the selected controller's devices, none selected; an error leaves
  // no device.
  platform::Result<void> loadDevices();
  // Status items of the selected controller (grid row j + 1 = item j); the
  // mutable list is null when no controller is selected.
  const std::vector<StatusItem> &statusItems() const;
  std::vector<StatusItem> *selectedItems();

  const TDevParmArray &devices() const { return devices_; }
  int32_t selectedDevice() const { return selectedDevice_; }
  bool hasDevice(int32_t position) const;
  // True when the selection moved to a device there is.
  bool selectDevice(int32_t position);
  // The selected device of the selected controller; null when none is.
  const TDevParm *currentDevice() const;
  // The cells of a device's picture of the given width; a device without
  // outputs is one black strip.
  std::vector<OutputCell> deviceCells(int32_t device, int pictureWidth) const;

  // What a status reply says: output k of every device is on or off.
  void setOutputState(int output, bool on);
  // A new link: no item has a value yet.
  void clearValueTexts();

  // Write-backs: each keeps the value and writes it into the file.
  platform::Result<void> setAlarmTemperature(double value);
  // The selected device's name; kept only when written.
  platform::Result<void> renameSelectedDevice(std::string_view name);
  platform::Result<void> replaceControllers(const TPlcParmArray &edited);

 private:
  bool loaded_ = false;
  bool fileFound_ = false;
  std::string path_;
  double alarmTemperature_ = kDefaultAlarmTemperature;
  TPlcParmArray controllers_;
  std::vector<std::vector<StatusItem>> items_;  // by controller position
  int32_t selectedController_ = -1;
  TDevParmArray devices_;
  int32_t selectedDevice_ = -1;
};

}  // namespace morvit
