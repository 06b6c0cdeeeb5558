/*
 * Gathers facts about a form and the application and hands them to IsFormActiveRule for the
 * verdict. The facts are the main form, the active window, and whether the form is the main form
 * and is itself active.
 */
#include "skin_toolkit/frames/frame_activity.h"

#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "skin_toolkit/rules/form_activity.h"

namespace kwo {

bool IsFormActive(const ui::Form *form) {
  const ui::Application *app = ui::Application::instance();
  // With no application instance, the form is treated as having no main form.
  const ui::Form *mainForm = app != nullptr ? app->mainForm() : nullptr;
  FormActivityFacts facts;
  facts.hasMainForm = mainForm != nullptr;
  facts.formIsNull = form == nullptr;
  facts.formIsMainForm = form != nullptr && form == mainForm;
  facts.applicationActive = QApplication::activeWindow() != nullptr;
  facts.formActive = form != nullptr && form->isActiveWindow();
  // There is no MDI frame: its two facts stay false.
  return IsFormActiveRule(facts);
}

}  // namespace kwo
