/*
 * Builds the link-choice controls on a box the caller gives and returns their pointers together.
 * Two radio buttons are joined in one exclusive group. A port list and an address edit follow,
 * each with its label.
 */
#include "controller_editor/forms/link_chooser.h"

#include <QButtonGroup>

#include "controller_editor/forms/form_parts.h"
#include "platform/number_text.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/qt_text.h"

namespace {

constexpr int kComPorts = 64;

// Places a T on the box rather than on the form, taking its position and size from one rectangle.
template <class T>
T *Placed(ui::Form &form, ui::Control &box, const QString &name, const QRect &r) {
  return NewControl<T>(form, name, r.left(), r.top(), r.width(), r.height(), &box);
}

// Width and height are zero because the label sizes itself to its caption.
ui::Label *Caption(ui::Form &form, ui::Control &box, const QString &name, const QString &caption, QPoint at) {
  return NewCaptioned<ui::Label>(form, name, caption, at.x(), at.y(), 0, 0, &box);
}

}  // namespace

LinkChooser AddLinkChooser(ui::Form &form, ui::Control &box, const LinkChooserPlaces &places) {
  LinkChooser c;
  c.rbComm = Placed<ui::RadioButton>(form, box, QStringLiteral("rbComm"), places.serial);
  c.rbComm->setCaption(QStringLiteral("串口方式"));
  c.rbNetwork = Placed<ui::RadioButton>(form, box, QStringLiteral("rbNetwork"), places.network);
  c.rbNetwork->setCaption(QStringLiteral("网络方式"));
  // Each button sits in its own host, so a group of the form's makes the
  // pair exclusive.
  auto *group = new QButtonGroup(&form);
  group->setExclusive(true);
  group->addButton(c.rbComm->widget());
  group->addButton(c.rbNetwork->widget());

  c.lblComm = Caption(form, box, QStringLiteral("lblComm"), QStringLiteral("端口号"), places.portLabel);
  c.cmbComm = Placed<ui::ComboBox>(form, box, QStringLiteral("cmbComm"), places.port);
  // With kComPorts at 64 the items read 01 through 64, so item index i stands for port i+1.
  c.cmbComm->widget()->addItems(ui::FromUtf8Lines(platform::TwoDigitLines(1, kComPorts)));
  c.lblIP = Caption(form, box, QStringLiteral("lblIP"), QStringLiteral("远程IP地址"), places.addressLabel);
  c.eIP = Placed<ui::Edit>(form, box, QStringLiteral("eIP"), places.address);
  return c;
}
