/*
 * Builds what every display dialog shares: a skinned frame with the form sized for content plus
 * title bar, the bar's height as the content's top, and 73 x 25 buttons.
 */
#include "display_app/dialogs/dialog_parts.h"

#include "platform/ui/create_placed.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/frames/kwo_form.h"

namespace morvit::dialogs {

kwo::TkwoForm *makeDialogFrame(ui::Form &form, const QString &caption, int contentWidth, int contentHeight,
                               kwo::TkwoUIStyle style) {
  form.setBorderStyle(ui::BorderStyle::Dialog);
  form.setCaption(caption);
  auto *frame = new kwo::TkwoForm(&form);
  frame->setUIStyle(style);
  frame->setCaption(caption);
  form.setClientWidth(contentWidth);
  // This is read only after the frame exists and has its style, because the bar's height comes
  // from the frame.
  form.setClientHeight(contentHeight + contentTop(*frame));
  return frame;
}

int contentTop(const kwo::TkwoForm &frame) { return frame.titleBarHeight(); }

kwo::TImageButton *makeButton(ui::Form &form, ui::Control &parent, const QString &caption, int left, int top) {
  auto *button = ui::CreatePlaced<kwo::TImageButton>(&form, &parent, left, top, 73, 25);
  button->setCaption(caption);
  return button;
}

}  // namespace morvit::dialogs
