#pragma once
// The choice of link that the editor's link windows share: a serial and a
// network radio button, exclusive, the COM port list "01".."64" and the
// controller's IP address, each with its label, on a box of the form's.
#include <QPoint>
#include <QRect>

#include "platform/ui/widget_host.h"

namespace ui {
class Edit;
class Form;
class Label;
}  // namespace ui

// Where each control goes in the box; a label sizes itself to its caption.
struct LinkChooserPlaces {
  QRect serial;
  QRect network;
  QPoint portLabel;
  QRect port;
  QPoint addressLabel;
  QRect address;
};

// The controls, named rbComm, rbNetwork, lblComm, cmbComm, lblIP and eIP,
// made in that order (the Tab order). Neither button is checked yet.
struct LinkChooser {
  ui::RadioButton *rbComm = nullptr;
  ui::RadioButton *rbNetwork = nullptr;
  ui::Label *lblComm = nullptr;
  ui::ComboBox *cmbComm = nullptr;
  ui::Label *lblIP = nullptr;
  ui::Edit *eIP = nullptr;
};

LinkChooser AddLinkChooser(ui::Form &form, ui::Control &box, const LinkChooserPlaces &places);
