/*
 * Application subclasses QApplication for a windowed program. Its constructor installs font
 * substitutions and keeps a QtTranslation alive. notify offers each key press first to the one
 * installed hook, then to the Form that is the receiver's window, and only then to normal
 * dispatch. An exception escaping dispatch, or a body run through runGuarded, is shown in a
 * message box captioned with title().
 */
#include "platform/ui/application.h"

#include <QFileInfo>
#include <QFont>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_translation.h"

namespace ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), qtTranslation_(std::make_unique<QtTranslation>()) {
  installFontSubstitutions();
  // The program ends when its main form closes, not when the last window does.
  setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

Application *Application::instance() { return qobject_cast<Application *>(QCoreApplication::instance()); }

QString Application::title() const {
  if (!title_.isEmpty()) return title_;
  return applicationName();
}

void Application::setMainForm(Form *form) {
  mainForm_ = form;
  if (form != nullptr) {
    // Clearing on destruction keeps mainForm_ from dangling; the comparison leaves a form set
    // later untouched.
    connect(form, &QObject::destroyed, this, [this, form] {
      if (mainForm_ == form) mainForm_ = nullptr;
    });
  }
}

bool Application::installMessageHook(const void *installer, MessageHook hook) {
  // Only one hook at a time, and an empty function is refused.
  if (hook_ || !hook) return false;
  hook_ = std::move(hook);
  hookOwner_ = installer;
  return true;
}

void Application::removeMessageHook(const void *installer) {
  // The owner is compared by address only, so an installer may remove only its own hook.
  if (!hook_ || hookOwner_ != installer) return;
  hook_ = nullptr;
  hookOwner_ = nullptr;
}

void Application::processMessages() {
  // Posted events are delivered before the rest of the queue is handled.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::terminate() {
  terminated_ = true;
  // exit makes every running event loop return; terminated_ stays set for the caller to check.
  QCoreApplication::exit(0);
}

void Application::showException(std::exception_ptr error) {
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QStringLiteral("发生未知错误。");
  }
  messageBox(text, title(), MB_OK | MB_ICONERROR);
}

bool Application::preProcessKey(QObject *receiver, QKeyEvent &key) {
  if (hook_) {
    // The copy keeps the function alive if the hook calls removeMessageHook while it runs.
    MessageHook hook = hook_;  // the hook may remove itself
    if (hook(key)) return true;
  }
  auto *widget = qobject_cast<QWidget *>(receiver);
  if (widget == nullptr) return false;
  // The form is the top-level window holding the receiver, not necessarily the main form.
  auto *form = qobject_cast<Form *>(widget->window());
  return form != nullptr && form->preProcessKey(key);
}

bool Application::notify(QObject *receiver, QEvent *event) {
  try {
    if (event->type() == QEvent::KeyPress && preProcessKey(receiver, *static_cast<QKeyEvent *>(event))) {
      return true;
    }
    return QApplication::notify(receiver, event);
  } catch (...) {
    showException(std::current_exception());
  }
  // After an exception the event counts as handled.
  return true;
}

void runGuarded(const std::function<void()> &body) {
  try {
    body();
  } catch (...) {
    Application *app = Application::instance();
    // With no application object the exception goes on to the caller.
    if (app == nullptr) throw;
    app->showException(std::current_exception());
  }
}

}  // namespace ui
