/*
 * A modal text-entry dialog: the constructor builds the frame, a label, an edit box and OK and
 * Cancel buttons, then centres itself when created. A caller fills it with prepare(label, preset,
 * selectAll) before showing it. Afterwards the caller reads the modal result the buttons set, OK
 * or Cancel, and then the edit's text.
 */
#include "display_app/dialogs/input_dialog.h"

#include "display_app/dialogs/dialog_parts.h"
#include "platform/ui/component.h"
#include "platform/ui/dialog_buttons.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/frames/kwo_form.h"

namespace morvit {

TfrmInput::TfrmInput(ui::Component *owner) : ui::Form(owner) {
  {
    ui::LoadingGuard loading(*this);
    kwoForm = dialogs::makeDialogFrame(*this, QStringLiteral("Input Box"), 260, 96);

    lblRef = dialogs::createOnFrame<ui::Label>(*this, *kwoForm, 16, 14, 228, 16);
    eInput = dialogs::createOnFrame<ui::Edit>(*this, *kwoForm, 16, 32, 228, 22);

    // makeButton places in frame coordinates, so the title bar's height is added here by hand.
    btnOK = dialogs::makeButton(*this, *kwoForm, QStringLiteral("OK"), 40, dialogs::contentTop(*kwoForm) + 62);
    btnCancel = dialogs::makeButton(*this, *kwoForm, QStringLiteral("Cancel"), 147, dialogs::contentTop(*kwoForm) + 62);
    ui::SetDialogButtons(
        *this, *btnOK, *btnCancel, [this] { BtnOKClick(); }, [this] { BtnCancelClick(); });
  }
  OnCreate = [this](ui::Form *) { FormCreate(); };
  doCreate();
}

TfrmInput::~TfrmInput() { beginDestroy(); }

void TfrmInput::FormCreate() { centerOnScreen(); }

void TfrmInput::prepare(const QString &label, const QString &preset, bool selectAll) {
  lblRef->setCaption(label);
  eInput->setText(preset);
  if (selectAll) eInput->selectAll();
}

void TfrmInput::BtnOKClick() { setModalResult(ui::mrOk); }

void TfrmInput::BtnCancelClick() { setModalResult(ui::mrCancel); }

}  // namespace morvit
