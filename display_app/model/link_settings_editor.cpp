/*
 * Keeps the link settings dialog's own copy of the controllers and maps each control to a field of
 * the chosen one, so edits change only the copy until the caller takes controllers() back. While
 * chosen_ is -1, every getter returns an empty or -1 value and every setter does nothing. choose
 * sets -1 for any index outside the list.
 */
#include "display_app/model/link_settings_editor.h"

#include "controller_comm/client/user_ini_names.h"
#include "platform/number_text.h"

namespace morvit {

LinkSettingsEditor::LinkSettingsEditor(TPlcParmArray controllers, int32_t selected)
    : controllers_(std::move(controllers)) {
  // An out-of-range selection, such as the view's -1, leaves nothing chosen.
  choose(selected);
}

std::vector<std::string> LinkSettingsEditor::controllerNames() const {
  std::vector<std::string> names;
  for (const TPlcParm &c : controllers_) names.push_back(c.Name);
  return names;
}

std::vector<std::string> LinkSettingsEditor::AddressLines() { return platform::TwoDigitLines(0, kAddressLines); }

std::vector<std::string> LinkSettingsEditor::PortLines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= kPortLines; ++i) lines.push_back(std::to_string(i));
  return lines;
}

void LinkSettingsEditor::choose(int32_t index) {
  chosen_ = index >= 0 && static_cast<size_t>(index) < controllers_.size() ? index : -1;
}

TPlcParm *LinkSettingsEditor::current() { return chosen_ < 0 ? nullptr : &controllers_[static_cast<size_t>(chosen_)]; }

const TPlcParm *LinkSettingsEditor::current() const {
  return chosen_ < 0 ? nullptr : &controllers_[static_cast<size_t>(chosen_)];
}

// Any connection mode other than serial counts as network.
bool LinkSettingsEditor::networkMode() const { return current() && current()->ConnMode != user_ini::kConnModeSerial; }

int LinkSettingsEditor::addressLine() const {
  const TPlcParm *c = current();
  // Addr is unsigned, so only the upper bound needs a check; an address of 40 shows no line.
  return c && c->Addr < kAddressLines ? c->Addr : -1;
}

int LinkSettingsEditor::portLine() const {
  const TPlcParm *c = current();
  return c && c->Comm >= 1 && c->Comm <= kPortLines ? c->Comm - 1 : -1;
}

std::string LinkSettingsEditor::ip() const { return current() ? current()->IP : std::string(); }

std::string LinkSettingsEditor::portText() const { return current() ? std::to_string(current()->Port) : std::string(); }

void LinkSettingsEditor::setNetworkMode(bool network) {
  if (TPlcParm *c = current()) c->ConnMode = network ? user_ini::kConnModeNetwork : user_ini::kConnModeSerial;
}

void LinkSettingsEditor::setAddressLine(int line) {
  TPlcParm *c = current();
  if (c && line >= 0 && line < kAddressLines) c->Addr = static_cast<uint16_t>(line);
}

void LinkSettingsEditor::setPortLine(int line) {
  TPlcParm *c = current();
  if (c && line >= 0 && line < kPortLines) c->Comm = static_cast<uint16_t>(line + 1);
}

void LinkSettingsEditor::setIP(std::string_view text) {
  if (TPlcParm *c = current()) c->IP = std::string(text);
}

void LinkSettingsEditor::setPortText(std::string_view text) {
  // Text that is not a number stores the default port rather than keeping the old value.
  if (TPlcParm *c = current()) c->Port = platform::ParseIntegerOr(text, user_ini::kDefaultPort);
}

}  // namespace morvit
