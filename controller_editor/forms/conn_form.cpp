/*
 * Builds the dialog that chooses the link for a download: serial or network from the shared link
 * chooser, a port list, an IP edit and a bus address list. Serial and the first port and address
 * are chosen at the start. OK leaves the dialog open until the choice can be used: on the network
 * link the IP text must be a dotted quad. Cancel closes at once. The setters choose items by
 * index, and an index out of range chooses none.
 */
#include "controller_editor/forms/conn_form.h"

#include "controller_editor/forms/form_parts.h"
#include "controller_editor/forms/link_chooser.h"
#include "controller_editor/model/ip_text.h"
#include "platform/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/group_box.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/widget_host.h"

namespace {

// The number of bus addresses offered in cmbAddress.
constexpr int kAddresses = 32;

void SelectItem(ui::ComboBox *box, int index) {
  // With 32 items, index 40 or -5 becomes -1 and clears the choice instead of keeping the previous
  // one.
  box->widget()->setCurrentIndex(index >= 0 && index < box->widget()->count() ? index : -1);
}

}  // namespace

TConnForm::TConnForm(ui::Component *owner) : ui::Form(owner) {
  setName(QStringLiteral("ConnForm"));
  setCaption(QStringLiteral("提示"));
  setBorderStyle(ui::BorderStyle::Dialog);
  ui::LoadingGuard loading(*this);
  setClientWidth(300);
  setClientHeight(200);

  gbM = NewControl<ui::GroupBox>(*this, QStringLiteral("gbM"), 8, 8, 284, 148);
  const LinkChooser link = AddLinkChooser(
      *this, *gbM, {{16, 20, 110, 20}, {144, 20, 110, 20}, {16, 53}, {110, 50, 160, 22}, {16, 83}, {110, 80, 160, 22}});
  rbComm = link.rbComm;
  rbNetwork = link.rbNetwork;
  lblComm = link.lblComm;
  cmbComm = link.cmbComm;
  lblIP = link.lblIP;
  eIP = link.eIP;
  lblAddress =
      NewCaptioned<ui::Label>(*this, QStringLiteral("lblAddress"), QStringLiteral("PLC地址"), 16, 113, 0, 0, gbM);
  cmbAddress = NewControl<ui::ComboBox>(*this, QStringLiteral("cmbAddress"), 110, 110, 160, 22, gbM);
  cmbAddress->widget()->addItems(ui::FromUtf8Lines(platform::TwoDigitLines(0, kAddresses)));

  // Every button goes in one row at top 166, 75 by 25, and takes the modal result given.
  const auto button = [this](const QString &name, const QString &caption, int left, int result) {
    auto *b = NewCaptioned<ui::Button>(*this, name, caption, left, 166, 75, 25);
    b->setModalResult(result);
    return b;
  };
  // OK closes the dialog only once the choice can be used.
  BtnOK = button(QStringLiteral("BtnOK"), QStringLiteral("确定"), 136, ui::mrNone);
  BtnOK->setDefault(true);
  BtnOK->OnClick = [this](ui::Control *) { BtnOKClick(); };
  BtnCancel = button(QStringLiteral("BtnCancel"), QStringLiteral("取消"), 217, ui::mrCancel);
  BtnCancel->setCancel(true);

  // The starting choice is serial, on the first port, with address item 0.
  rbComm->setChecked(true);
  cmbComm->widget()->setCurrentIndex(0);
  cmbAddress->widget()->setCurrentIndex(0);
  centerOnScreen();
}

TConnForm::~TConnForm() = default;

void TConnForm::setNetwork(bool network) {
  // An exclusive button cannot be unchecked; checking its partner clears it.
  (network ? rbNetwork : rbComm)->setChecked(true);
}

void TConnForm::BtnOKClick() {
  // The address matters only on the network link.
  if (rbNetwork->checked() && !selkan::IsDottedQuad(eIP->text().toStdString())) {
    ui::messageBox(QString::fromUtf8(selkan::kBadRemoteIpText), QStringLiteral("提示"), ui::MB_OK);
    // Returning without a modal result keeps the dialog open so the address can be corrected.
    return;
  }
  // Setting the modal result closes the dialog with OK.
  setModalResult(ui::mrOk);
}

void TConnForm::setPortItem(int index) { SelectItem(cmbComm, index); }

void TConnForm::setAddressItem(int index) { SelectItem(cmbAddress, index); }
