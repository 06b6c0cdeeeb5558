/*
 * Edits the link settings of the caller's controllers one at a time through editor_, built from
 * the list and -1. Choosing in cmbPLC makes the editor choose that index and copies the
 * controller's mode, station line, port line, remote address and port into the controls. Each
 * control's change handler writes its value back into the editor. The constructor builds the
 * controls under one loading guard, then fills and selects the controller list under a second. OK
 * and Cancel only set the modal result.
 */
#include "display_app/dialogs/plc_communication_settings.h"

#include "controller_comm/client/user_ini_names.h"
#include "display_app/dialogs/dialog_parts.h"
#include "platform/ui/component.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/qt_text.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/controls/kwo_combo_box.h"
#include "skin_toolkit/frames/kwo_form.h"

namespace morvit {
namespace {

void FillLines(kwo::TkwoComboBox &combo, const std::vector<std::string> &lines) {
  combo.setItems(ui::FromUtf8Lines(lines));
}

}  // namespace

TfrmPLCCommunicationSettings::TfrmPLCCommunicationSettings(ui::Component *owner, const TPlcParmArray &controllers,
                                                           int32_t selected)
    : ui::Form(owner), editor_(controllers, -1) {
  {
    ui::LoadingGuard loading(*this);
    kwoForm = dialogs::makeDialogFrame(*this, QStringLiteral("设置"), 300, 234);
    // The labels keep their boxes whatever their captions' size.
    auto label = [this](const QString &caption, int top) {
      // Labels sit 3 pixels below their row's control top so the text lines up with it.
      auto *l = dialogs::createOnFrame<ui::Label>(*this, *kwoForm, 16, top + 3, 96, 16);
      l->setAutoSize(false);
      l->setCaption(caption);
      return l;
    };
    auto combo = [this](int top, int width) {
      auto *c = dialogs::createOnFrame<kwo::TkwoComboBox>(*this, *kwoForm, 120, top, width, 22);
      // A drop-down list allows only listed items, so itemIndex maps straight to the editor's line
      // numbers.
      c->setStyle(kwo::TComboBoxStyle::csDropDownList);
      return c;
    };
    auto edit = [this](int top, int width) {
      return dialogs::createOnFrame<ui::Edit>(*this, *kwoForm, 120, top, width, 22);
    };

    lblPLC = label(QStringLiteral("PLC"), 12);
    cmbPLC = combo(12, 164);
    lblAddr = label(QStringLiteral("Station"), 42);
    cmbAddr = combo(42, 72);
    FillLines(*cmbAddr, LinkSettingsEditor::AddressLines());
    lblComm = label(QStringLiteral("Port"), 72);
    cmbComm = combo(72, 72);
    FillLines(*cmbComm, LinkSettingsEditor::PortLines());

    rbComm = dialogs::createOnFrame<kwo::TkwoRadioButton>(*this, *kwoForm, 16, 104, 120, 18);
    rbComm->setCaption(QStringLiteral("Com Mode"));
    rbNetwork = dialogs::createOnFrame<kwo::TkwoRadioButton>(*this, *kwoForm, 150, 104, 134, 18);
    rbNetwork->setCaption(QStringLiteral("Network Mode"));

    lblIP = label(QStringLiteral("Remote Address"), 134);
    eIP = edit(134, 164);
    eIP->setText(QString::fromLatin1(user_ini::kDefaultIP));
    lblPort = label(QStringLiteral("Remote Port"), 164);
    ePort = edit(164, 72);
    ePort->setText(QString::number(user_ini::kDefaultPort));
    // The remote port row is filled and passed to the editor like the others but is not shown.
    lblPort->setVisible(false);
    ePort->setVisible(false);

    // Buttons are placed in frame coordinates, so the title bar's height is added here.
    const int buttonTop = dialogs::contentTop(*kwoForm) + 198;
    ImageButton1 = dialogs::makeButton(*this, *kwoForm, QStringLiteral("OK"), 60, buttonTop);
    ImageButton2 = dialogs::makeButton(*this, *kwoForm, QStringLiteral("Cancel"), 167, buttonTop);

    cmbPLC->OnChange = [this](ui::Control *) { cmbPLCChange(); };
    cmbAddr->OnChange = [this](ui::Control *) { cmbAddrChange(); };
    cmbComm->OnChange = [this](ui::Control *) { cmbCommChange(); };
    rbComm->OnClick = [this](ui::Control *) { rbConnClick(); };
    rbNetwork->OnClick = [this](ui::Control *) { rbConnClick(); };
    eIP->OnChange = [this](ui::Control *) { eIPChange(); };
    ePort->OnChange = [this](ui::Control *) { ePortChange(); };
    ui::SetDialogButtons(
        *this, *ImageButton1, *ImageButton2, [this] { BtnOKClick(); }, [this] { BtnCancelClick(); });
  }
  OnCreate = [this](ui::Form *) { FormCreate(); };
  doCreate();

  // The caller's part: the controller names, the view's choice, its values.
  // These are presets: the controls tell nothing of them, so showing a
  // controller changes none of its settings.
  ui::LoadingGuard presets(*this);
  FillLines(*cmbPLC, editor_.controllerNames());
  // Only an index inside the list is applied; for example, selected 3 with three controllers, or
  // -1, leaves cmbPLC's index unset by this call.
  if (!editor_.controllers().empty() && selected >= 0 && static_cast<size_t>(selected) < editor_.controllers().size()) {
    cmbPLC->setItemIndex(selected);
  }
  // Called directly so the controls show the preset controller's settings.
  cmbPLCChange();
}

TfrmPLCCommunicationSettings::~TfrmPLCCommunicationSettings() { beginDestroy(); }

void TfrmPLCCommunicationSettings::FormCreate() { centerOnScreen(); }

void TfrmPLCCommunicationSettings::cmbPLCChange() {
  editor_.choose(cmbPLC->itemIndex());
  // With no controller chosen, the other controls keep what they show.
  if (editor_.chosen() < 0) return;
  if (editor_.networkMode()) {
    rbNetwork->setChecked(true);
  } else {
    rbComm->setChecked(true);
  }
  // Line indices from the editor select the station and port entries filled from AddressLines and
  // PortLines.
  cmbAddr->setItemIndex(editor_.addressLine());
  cmbComm->setItemIndex(editor_.portLine());
  eIP->setText(ui::FromUtf8(editor_.ip()));
  ePort->setText(ui::FromUtf8(editor_.portText()));
}

void TfrmPLCCommunicationSettings::rbConnClick() {
  if (editor_.chosen() < 0) return;
  // Both radio buttons share this handler: network mode is set whenever Com Mode is not checked.
  editor_.setNetworkMode(!rbComm->checked());
}

void TfrmPLCCommunicationSettings::cmbAddrChange() {
  // A combo with no selection, index -1, is not passed on.
  if (editor_.chosen() < 0 || cmbAddr->itemIndex() < 0) return;
  editor_.setAddressLine(cmbAddr->itemIndex());
}

void TfrmPLCCommunicationSettings::cmbCommChange() {
  if (editor_.chosen() < 0 || cmbComm->itemIndex() < 0) return;
  editor_.setPortLine(cmbComm->itemIndex());
}

// toStdString gives UTF-8 text to the editor.
void TfrmPLCCommunicationSettings::eIPChange() { editor_.setIP(eIP->text().toStdString()); }

void TfrmPLCCommunicationSettings::ePortChange() { editor_.setPortText(ePort->text().toStdString()); }

void TfrmPLCCommunicationSettings::BtnOKClick() { setModalResult(ui::mrOk); }

void TfrmPLCCommunicationSettings::BtnCancelClick() { setModalResult(ui::mrCancel); }

}  // namespace morvit
