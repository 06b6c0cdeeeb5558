#include "controller_editor/editor_app.h"

#include <memory>

#include "controller_editor/forms/login_form.h"
#include "controller_editor/forms/main_form.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace {

int runInApplication(ui::Application &app, const tarnex_client::LinkServices &services) {
  int login = ui::mrCancel;
  {
    TLoginForm form(nullptr);
    login = form.showModal();
  }
  if (login != ui::mrOk) return 0;
  // The title of message boxes; the windows keep their own captions.
  app.setTitle(QStringLiteral("PLC"));
  auto window = std::make_unique<TMainForm>(nullptr, services);
  app.setMainForm(window.get());
  // Maximised by the window manager, or where none does it (a bare X
  // server) laid over the screen's available area by the window itself:
  // either way it keeps 870 x 640 to return to.
  window->showMaximizedOnWorkArea();
  if (!app.terminated()) app.exec();
  app.setMainForm(nullptr);
  return 0;
}

}  // namespace

int runEditor(int argc, char **argv, const tarnex_client::LinkServices &services) {
  if (ui::Application *app = ui::Application::instance()) return runInApplication(*app, services);
  // The application object keeps argc by reference: it must outlive it.
  int count = argc;
  ui::Application app(count, argv);
  return runInApplication(app, services);
}
