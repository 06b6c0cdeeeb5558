/*
 * Turns an item's type and value text into the text and style of its grid cell.
 */
#include "display_app/model/status_cells.h"

#include "controller_comm/client/user_ini_names.h"
#include "display_app/model/plc_config.h"

namespace morvit {

GridCell StatusCell(int itemType, const std::string &text, bool alarm) {
  // Empty text stays empty and plain for every type, so an undecoded row shows blank.
  if (text.empty()) return GridCell{"", CellStyle::Text};
  switch (itemType) {
    case user_ini::kItemSmoke:
      // Only the exact text "0" counts as normal; any other text is shown as a fault.
      return text == "0" ? GridCell{"正常", CellStyle::Normal} : GridCell{"错误", CellStyle::Fault};
    case user_ini::kItemDigitalInput:
      // Only the exact text "1" shows as switched on.
      return text == "1" ? GridCell{"开", CellStyle::SwitchOn} : GridCell{"关", CellStyle::SwitchOff};
    case user_ini::kItemMeasuredTemperature: return GridCell{text, alarm ? CellStyle::Alarm : CellStyle::Text};
    default: return GridCell{text, CellStyle::Text};
  }
}

}  // namespace morvit
