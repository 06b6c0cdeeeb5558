/*
 * Implements the top-level window as a Control that keeps its own window state, with remembered
 * normal bounds, beside what the window system reports. A form can be an MDI main form owning an
 * MdiClient, or a child adopted into the main form's client, whose bounds and state then go to its
 * sub-window. preProcessKey routes keys through key preview, the menu, dialog keys, arrow
 * navigation and accelerators. A frameless ring lets the form resize and move itself. showModal
 * runs nested event loops that a result, hiding, closing or destruction end, and registered hooks
 * see each event after the form handles it.
 */
#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/mdi_client.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_keyboard.h"
#include "platform/ui/modal_focus_return.h"
#include "platform/ui/work_area.h"

namespace ui {
namespace {

// Dialog keys come without these held.
constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A function-local static; while it is empty, showModal runs a real modal loop.
Form::ModalHandler &modalHandler() {
  static Form::ModalHandler handler;
  return handler;
}

// Walks up from the widget through its parents and returns the nearest Control, so focus on an
// inner widget, such as an Edit's line edit, maps to its owning control; null if there is none.
Control *controlOf(QWidget *widget) {
  for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto *c = qobject_cast<Control *>(w)) return c;
  }
  return nullptr;
}

}  // namespace

// The form starts hidden, with its own font, is not deleted on close and never takes focus itself.
// Application-wide focus changes are filtered down to those landing inside this window and passed
// on as Controls. The connection is kept so the destructor can cut it.
Form::Form(Component *owner) : Control(owner) {
  storeVisible(false);
  setParentFont(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  setBounds(0, 0, 320, 240);
  if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
    focusConnection_ = connect(app, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
      if (isDying() || now == nullptr || now->window() != this) return;
      focusChanged(controlOf(now), controlOf(old));
    });
  }
}

FormEventHook::~FormEventHook() {
  // The list is taken whole first, then this hook is removed from each form's list, so no form
  // keeps a pointer to a destroyed hook.
  for (Form *form : std::exchange(hookedForms_, {})) std::erase(form->eventHooks_, this);
}

Form::~Form() {
  beginDestroy();
  disconnect(focusConnection_);
  // No hook sees the events of a form on its way out.
  if (mdiHost() != nullptr) {
    // The hooks hear of a child's end while the client still holds it; the
    // client counts it among its children no more.
    MdiChildEvent gone(MdiChildEvent::Destroy, nullptr);
    // Iterates over a copy and checks membership on each step, because a hook may remove hooks
    // while it handles the event.
    for (FormEventHook *hook : std::vector<FormEventHook *>(eventHooks_)) {
      if (std::ranges::find(eventHooks_, hook) != eventHooks_.end()) hook->formEvent(*this, gone);
    }
    if (MdiClient *host = mdiHost()) host->release(*this);
  }
  // Unlinks both sides, so no remaining hook holds a pointer to this form.
  for (FormEventHook *hook : std::exchange(eventHooks_, {})) std::erase(hook->hookedForms_, this);
  endDrag();
  // A form destroyed while shown modally ends its loop; showModal then sees the form gone and
  // returns mrCancel.
  if (modalLoop_ != nullptr) modalLoop_->quit();
}

void Form::setVisible(bool visible) {
  // While the flag is being kept, as during window-flag changes, only the widget is shown or
  // hidden and the stored visible state stays.
  if (keepingVisibleFlag()) {
    QWidget::setVisible(visible);
    return;
  }
  if (subWindow_ != nullptr && !visible && subWindow_->isMinimized()) {
    // A minimised sub-window hides its form; the child itself stays shown.
    QWidget::setVisible(false);
    return;
  }
  storeVisible(visible);
  QWidget::setVisible(visible);
  if (subWindow_ != nullptr) subWindow_->setVisible(visible);
  // A modal form hidden by code ends its loop (with mrCancel unless set).
  if (!visible && modalLoop_ != nullptr) modalLoop_->quit();
}

void Form::setBorderStyle(BorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  applyWindowFlags();
}

void Form::applyWindowFlags() {
  // An MDI child's sub-window has no frame of its own.
  if (subWindow_ != nullptr) return;
  // A ring wider than 0 means the form draws and handles its own border, so the system frame goes;
  // e.g. ring 4 or BorderStyle::None gives a frameless window.
  const bool frameless = ring_ > 0 || borderStyle_ == BorderStyle::None;
  // When the flag already matches, nothing changes, which avoids the hide that a flag change
  // causes.
  if (windowFlags().testFlag(Qt::FramelessWindowHint) == frameless) return;
  {
    // Keeps the hide caused by setWindowFlag from being stored as the form's visible state.
    KeepVisibleFlag keep(*this);
    setWindowFlag(Qt::FramelessWindowHint, frameless);
  }
  // Changing the flags hides a shown window.
  if (visible() && !isVisible()) QWidget::setVisible(true);
}

void Form::addEventHook(FormEventHook *hook) {
  // Null hooks, duplicates and a dying form are ignored. The form and the hook each record the
  // other, so the end of either side unlinks both.
  if (hook == nullptr || isDying() || std::ranges::find(eventHooks_, hook) != eventHooks_.end()) return;
  eventHooks_.push_back(hook);
  hook->hookedForms_.push_back(this);
}

void Form::removeEventHook(FormEventHook *hook) {
  if (hook == nullptr) return;
  std::erase(eventHooks_, hook);
  std::erase(hook->hookedForms_, this);
}

bool Form::event(QEvent *event) {
  // The form handles the event first; hooks only observe it afterwards and cannot change the
  // result.
  const bool result = Control::event(event);
  if (eventHooks_.empty()) return result;
  QPointer<Form> self(this);
  // A hook may remove itself or another hook, or free the form, as it runs.
  const std::vector<FormEventHook *> hooks = eventHooks_;
  for (FormEventHook *hook : hooks) {
    if (self.isNull() || isDying()) break;
    if (std::ranges::find(eventHooks_, hook) == eventHooks_.end()) continue;
    hook->formEvent(*this, *event);
  }
  return result;
}

void Form::setWindowRegion(const QRegion &region) {
  region_ = region;
  // The offscreen platform has no shaped windows and only complains.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  // An empty region removes the mask; e.g. setWindowRegion(QRegion()) after a shaped region
  // restores the full rectangle.
  if (region.isEmpty()) {
    clearMask();
  } else {
    setMask(region);
  }
}

bool Form::arrowKey(Control *focused, int key, Qt::KeyboardModifiers modifiers) {
  // Arrows move focus only among siblings of the focused control, in focus-chain order. They skip
  // widgets that are not Controls or cannot hold focus. Right and Down go forward, Left and Up
  // back, and Alt or Ctrl leaves the key alone.
  if (focused == nullptr || isDying() || (modifiers & (Qt::AltModifier | Qt::ControlModifier))) return false;
  Control *parent = focused->parentControl();
  if (parent == nullptr) return false;
  const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
  // The focus chain holds every widget of the window once, in tab order,
  // and closes on itself; the bound only guards against a broken chain.
  qsizetype steps = findChildren<QWidget *>().size() + 1;
  for (QWidget *w = forward ? focused->nextInFocusChain() : focused->previousInFocusChain();
       w != nullptr && w != focused && steps-- > 0; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
    auto *c = qobject_cast<Control *>(w);
    if (c == nullptr || c->parentControl() != parent || !c->canHoldFocus()) continue;
    c->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void Form::changeEvent(QEvent *event) {
  // The window manager may restore or minimise the window itself.
  if (event->type() == QEvent::WindowStateChange && !isDying()) {
    // Minimising from Normal remembers the geometry for the restore; from Maximized, normalBounds_
    // was already saved when Normal was left.
    if (isMinimized() && windowState_ != WindowState::Minimized) {
      if (windowState_ == WindowState::Normal) normalBounds_ = geometry();
      windowState_ = WindowState::Minimized;
      windowStateChanged();
    } else if (!isMinimized() && windowState_ == WindowState::Minimized) {
      // A restore from minimised always lands in Normal, even after a maximise, and reapplies the
      // remembered bounds.
      windowState_ = WindowState::Normal;
      if (normalBounds_.isValid()) {
        setBounds(normalBounds_.x(), normalBounds_.y(), normalBounds_.width(), normalBounds_.height());
      }
      windowStateChanged();
    }
  }
  Control::changeEvent(event);
}

QRect Form::constrained(QRect r) const {
  // Minimums always apply, and a maximum of 0 or less means unbounded; e.g. with min 100x50 and
  // max 400x0, a 500x20 request becomes 400x50.
  int w = std::max(r.width(), constraints_.minWidth);
  int h = std::max(r.height(), constraints_.minHeight);
  if (constraints_.maxWidth > 0) w = std::min(w, constraints_.maxWidth);
  if (constraints_.maxHeight > 0) h = std::min(h, constraints_.maxHeight);
  r.setSize(QSize(w, h));
  return r;
}

void Form::setBounds(int left, int top, int width, int height) {
  // Negative sizes count as 0 before the constraints apply.
  const QRect r = constrained(QRect(left, top, std::max(width, 0), std::max(height, 0)));
  if (subWindow_ != nullptr) {
    // The child fills its frameless sub-window.
    subWindow_->setGeometry(r);
    // The requested position goes to the sub-window in the client, while the form itself sits at
    // 0,0 inside it.
    Control::setBounds(0, 0, r.width(), r.height());
    return;
  }
  Control::setBounds(r.x(), r.y(), r.width(), r.height());
}

// For an MDI child this is the sub-window's geometry in the client, which is what the child's
// position means there.
QRect Form::outerBounds() const { return subWindow_ != nullptr ? subWindow_->geometry() : geometry(); }

MdiClient *Form::mdiHost() const { return mdiHost_.data(); }

QMdiSubWindow *Form::mdiSubWindow() const { return subWindow_.data(); }

void Form::setFormStyle(FormStyle style) {
  if (style == formStyle_ || isDying()) return;
  MdiClient *host = nullptr;
  // An MDI child needs the application's main form, other than this one, to own an MDI client.
  // Otherwise std::logic_error is thrown before anything has changed.
  if (style == FormStyle::MDIChild) {
    const Application *app = Application::instance();
    Form *main = app != nullptr ? app->mainForm() : nullptr;
    host = main != nullptr && main != this ? main->mdiClient() : nullptr;
    if (host == nullptr) throw std::logic_error("无法创建 MDI 子窗体：主窗体不是 MDI 主窗体");
  }
  // Any former MDI role is undone first, so a switch between MDIForm and MDIChild never leaves
  // both.
  leaveMdiRole();
  formStyle_ = style;
  if (style == FormStyle::MDIForm) {
    // The MDI form gets a client that fills its client area; watching it lets notification clear
    // mdiClient_ if the client is freed elsewhere.
    mdiClient_ = new MdiClient(this);
    watch(mdiClient_);
    mdiClient_->setParentControl(this);
    mdiClient_->setAlign(Align::Client);
  } else if (host != nullptr) {
    const bool shown = visible();
    // A maximised or minimised form is first restored as a top-level window and then adopted;
    // whether it was shown carries over to the sub-window.
    if (windowState_ != WindowState::Normal) setWindowState(WindowState::Normal);
    mdiHost_ = host;
    subWindow_ = host->adopt(*this);
    subWindow_->setVisible(shown);
    if (shown) QWidget::setVisible(true);
  }
}

void Form::leaveMdiRole() {
  // Releases a child from its client and deletes an MDI form's client, unwatched first, then
  // resets the style to Normal.
  if (MdiClient *host = mdiHost()) host->release(*this);
  if (mdiClient_ != nullptr) {
    unwatch(mdiClient_);
    delete std::exchange(mdiClient_, nullptr);
  }
  formStyle_ = FormStyle::Normal;
}

void Form::mdiWindowStateChanged(Qt::WindowStates states) {
  if (isDying()) return;
  // Maps the sub-window's Qt states onto the form's; maximised wins when both bits are set, and
  // only a real change fires OnWindowStateChange.
  WindowState now = WindowState::Normal;
  if (states & Qt::WindowMinimized) now = WindowState::Minimized;
  if (states & Qt::WindowMaximized) now = WindowState::Maximized;
  if (now == windowState_) return;
  windowState_ = now;
  windowStateChanged();
}

void Form::setConstraints(const SizeConstraints &constraints) {
  constraints_ = constraints;
  // Qt's own size limits mirror the constraints, with 0 or less meaning QWIDGETSIZE_MAX, and the
  // current geometry is reapplied so it obeys them at once.
  setMinimumSize(constraints.minWidth, constraints.minHeight);
  setMaximumSize(constraints.maxWidth > 0 ? constraints.maxWidth : QWIDGETSIZE_MAX,
                 constraints.maxHeight > 0 ? constraints.maxHeight : QWIDGETSIZE_MAX);
  const QRect r = geometry();
  setBounds(r.x(), r.y(), r.width(), r.height());
}

// Adds the frame difference; e.g. width 300 with client width 292, asked for 400, becomes width
// 408.
void Form::setClientWidth(int value) { setWidth(value + width() - clientWidth()); }

void Form::setClientHeight(int value) { setHeight(value + height() - clientHeight()); }

void Form::centerOnScreen() {
  QScreen *screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // Centres on the primary screen's full geometry, not its work area; e.g. a 320-wide form on a
  // 1920-wide screen at x 0 gets left 800.
  setBounds(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2, width(), height());
}

void Form::setWindowState(WindowState state) {
  if (state == windowState_) return;
  const WindowState previous = windowState_;
  // Leaving Normal remembers the current outer bounds, which a later return to Normal puts back.
  if (previous == WindowState::Normal) normalBounds_ = outerBounds();
  windowState_ = state;
  if (subWindow_ != nullptr) {
    // The client keeps the child's place; a hidden child only takes the state.
    const Qt::WindowStates states = state == WindowState::Maximized   ? Qt::WindowMaximized
                                    : state == WindowState::Minimized ? Qt::WindowMinimized
                                                                      : Qt::WindowNoState;
    if (!visible()) {
      subWindow_->setWindowState(states);
    } else if (state == WindowState::Maximized) {
      subWindow_->showMaximized();
    } else if (state == WindowState::Minimized) {
      subWindow_->showMinimized();
    } else {
      subWindow_->showNormal();
    }
    windowStateChanged();
    return;
  }
  switch (state) {
    case WindowState::Maximized: {
      // Maximise is done by sizing the form to the work area, not by the window manager's own
      // maximise.
      if (isMinimized()) showNormal();
      const QRect area = workAreaOf(this);
      // One pixel shorter than the work area; e.g. an area of 0,0 1920x1040 gives height 1039.
      if (area.isValid()) setBounds(area.x(), area.y(), area.width(), area.height() - 1);
      break;
    }
    case WindowState::Minimized:
      // A hidden form only records Minimized and is not shown.
      if (isVisible()) showMinimized();
      break;
    case WindowState::Normal:
      if (isMinimized()) showNormal();
      if (previous == WindowState::Maximized || normalBounds_.isValid()) {
        setBounds(normalBounds_.x(), normalBounds_.y(), normalBounds_.width(), normalBounds_.height());
      }
      break;
  }
  windowStateChanged();
}

void Form::showMaximizedOnWorkArea() {
  if (isDying()) return;
  // An MDI child just maximises in its client. A top-level form is maximised through the window
  // manager, and at first exposure the result is checked by fillWorkAreaUnlessMaximized.
  if (subWindow_ != nullptr) {
    setWindowState(WindowState::Maximized);
    setVisible(true);
    return;
  }
  // The window handle exists before the show can reach the screen.
  create();
  if (QWindow *window = windowHandle()) {
    // The flag and the filter on the window handle make eventFilter run the check once, on the
    // first Expose.
    fillWorkAreaWhenExposed_ = true;
    window->installEventFilter(this);
  }
  showMaximized();
}

void Form::fillWorkAreaUnlessMaximized() {
  // Only a shown top-level form that is not minimised is adjusted.
  if (isDying() || subWindow_ != nullptr || !isVisible() || isMinimized()) return;
  // A Wayland compositor always manages the window, and tells its clients
  // no work area.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  const QRect area = workAreaOf(this);
  if (!area.isValid()) return;
  // A window manager's maximise lays the frame over the work area with the
  // client inside it.
  if (frameGeometry().contains(area) && area.contains(geometry())) return;
  const QRect normal = normalGeometry();
  // Otherwise Qt's maximised and full-screen flags are cleared and the form fills the work area
  // itself, keeping the normal geometry for a later restore.
  QWidget::setWindowState(QWidget::windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  normalBounds_ = normal.isValid() ? normal : geometry();
  windowState_ = WindowState::Maximized;
  setBounds(area.x(), area.y(), area.width(), area.height());
  windowStateChanged();
}

void Form::windowStateChanged() {
  if (OnWindowStateChange && !isDying()) OnWindowStateChange(this);
}

void Form::setNonClientRing(int n) {
  // Negative widths count as 0. The ring changes the frame flags, the client rectangle and the
  // painting, so all three are refreshed.
  ring_ = std::max(n, 0);
  applyWindowFlags();
  realign();
  update();
}

void Form::setNonClientPainter(const void *owner, NonClientPainter painter) {
  // Only one non-client painter is kept at a time; the owner lets removeNonClientPainter ignore
  // requests from anyone but the last setter.
  ncPainter_ = std::move(painter);
  ncPainterOwner_ = owner;
  update();
}

void Form::removeNonClientPainter(const void *owner) {
  if (ncPainterOwner_ != owner) return;
  ncPainter_ = nullptr;
  ncPainterOwner_ = nullptr;
  update();
}

// The ring comes off every side; e.g. ring 4 turns 0,0 320x240 into 4,4 312x232.
void Form::adjustClientRect(QRect &rect) const { rect.adjust(ring_, ring_, -ring_, -ring_); }

void Form::paint(QPainter &painter) {
  Control::paint(painter);
  // The painter runs after the control's own painting, so what it draws lies on top.
  if (ncPainter_) ncPainter_(painter);
}

void Form::captionChanged() { setWindowTitle(caption()); }

void Form::doCreate() {
  if (OnCreate) OnCreate(this);
}

void Form::setModalResult(int value) {
  modalResult_ = value;
  // A non-zero result ends a running modal loop; zero only clears the result and leaves the loop
  // running.
  if (modalLoop_ != nullptr && value != 0) modalLoop_->quit();
}

Form::ModalHandler Form::setModalHandlerForTests(ModalHandler handler) {
  return std::exchange(modalHandler(), std::move(handler));
}

int Form::showModal() {
  modalResult_ = 0;
  // With a handler installed, no window is shown. The handler is copied first, so it may replace
  // itself as it runs, and its result is stored only if the form still exists.
  if (modalHandler()) {
    ModalHandler handler = modalHandler();
    QPointer<Form> self(this);
    const int result = handler(*this);
    if (!self.isNull()) modalResult_ = result;
    return result;
  }
  // Declared first, so it runs last: after the form hid or was freed.
  const ModalFocusReturn focusReturn;
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  modalLoop_ = &loop;
  QPointer<Form> self(this);
  // Each exec returns when something quits the loop: a result, hiding, closing or destruction. The
  // loop ends once the form is freed, has a result or is no longer visible.
  while (!self.isNull() && modalResult_ == 0 && isVisible()) {
    // Once the application is told to exit, every loop it enters returns -1
    // at once; going round again would spin without handling an event.
    if (loop.exec() < 0) break;
  }
  // A freed form is not touched again.
  if (self.isNull()) return mrCancel;
  modalLoop_ = nullptr;
  // A form hidden or closed without a result reports mrCancel.
  const int result = modalResult_ != 0 ? modalResult_ : mrCancel;
  hide();
  setWindowModality(Qt::NonModal);
  return result;
}

void Form::setMenu(MainMenu *menu) {
  // Watching lets notification clear menu_ if the menu is freed elsewhere.
  if (menu_ != nullptr) unwatch(menu_);
  menu_ = menu;
  if (menu != nullptr) watch(menu);
}

void Form::notification(Component *component, Operation operation) {
  Control::notification(component, operation);
  if (operation == Operation::Remove && component == menu_) menu_ = nullptr;
  if (operation == Operation::Remove && component == mdiClient_) mdiClient_ = nullptr;
}

Control *Form::focusedControl() const {
  QWidget *focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() != this) return nullptr;
  return controlOf(focus);
}

bool Form::preProcessKey(QKeyEvent &key) {
  if (isDying()) return false;
  // Keys are offered in a fixed order: OnKeyDown under key preview, menu shortcuts, menu opening,
  // dialog keys, arrows, then accelerators. The first that takes the key stops the rest, and true
  // means it was consumed.
  if (keyPreview_ && OnKeyDown) {
    bool handled = false;
    OnKeyDown(this, key.key(), shiftStateOf(key.modifiers()), handled);
    if (handled) return true;
  }
  if (menu_ != nullptr && menu_->isShortCut(key.keyCombination())) return true;
  // Alt and a menu's letter, or F10, opens the menu; a letter no menu
  // claims goes on to the controls' accelerators.
  if (menu_ != nullptr && OpenMenuForKey(*this, *menu_, key)) return true;
  const int k = key.key();
  Control *focused = focusedControl();
  // The keypad modifier is dropped so that keypad Enter and keypad arrows match the main keys.
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
    const int dialogKeyCode = k == Qt::Key_Escape ? Qt::Key_Escape : Qt::Key_Return;
    // The focused control gets first claim; an Edit refuses Return and Escape, so they reach the
    // dialog handling.
    if (focused != nullptr && focused->wantsKey(dialogKeyCode, mods)) return false;
    // A control's own dialogKey comes before the form's default or cancel control; an Escape that
    // no one takes may still close the form.
    if (dialogKey(dialogKeyCode, mods) || formDialogKey(dialogKeyCode, mods)) return true;
    return dialogKeyCode == Qt::Key_Escape && escapeCloses(mods);
  }
  if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) {
    if (focused != nullptr && focused->wantsKey(k, mods)) return false;
    return arrowKey(focused, k, mods);
  }
  const QChar accel = KeyAccelerator(key);
  // No accelerator character, or Ctrl held, leaves the key to normal handling.
  if (accel.isNull() || (mods & Qt::ControlModifier)) return false;
  const bool alt = (mods & Qt::AltModifier) != 0;
  if (!alt) {
    // Plain letters belong to whatever takes text input.
    QWidget *focus = QApplication::focusWidget();
    // Without Alt, a letter aimed at a widget taking input-method text stays text; e.g. S in an
    // edit is typed, while Alt+S reaches dialogChar.
    if (focus != nullptr && focus->window() == this && focus->testAttribute(Qt::WA_InputMethodEnabled)) {
      return false;
    }
    if (focused != nullptr && focused->wantsKey(k, mods)) return false;
  }
  return dialogChar(accel);
}

bool Form::formDialogKey(int key, Qt::KeyboardModifiers modifiers) {
  // Any Shift, Ctrl or Alt rules the key out. The target must exist, be alive and be enabled, and
  // it and every parent control must be visible.
  if ((modifiers & kShiftCtrlAlt) != 0) return false;
  Control *target = key == Qt::Key_Escape ? cancelControl_.data() : defaultControl_.data();
  if (target == nullptr || target->isDying() || !target->isEnabled()) return false;
  for (const Control *c = target; c != nullptr; c = c->parentControl()) {
    if (!c->visible()) return false;
  }
  target->click();
  return true;
}

bool Form::escapeCloses(Qt::KeyboardModifiers modifiers) {
  if ((modifiers & kShiftCtrlAlt) != 0) return false;
  // Escape closes only a modal form, or one inside showModal's loop, that has no cancel control
  // and no Cancel button.
  if ((!isModal() && modalLoop_ == nullptr) || hasCancelButton()) return false;
  // Without a window manager this is the only way out of the window.
  close();
  return true;
}

bool Form::hasCancelButton() const {
  // A registered cancel control counts, and so does any Cancel button whose form is this one;
  // buttons of nested forms do not.
  if (cancelControl_ != nullptr) return true;
  const QList<Button *> buttons = findChildren<Button *>();
  return std::ranges::any_of(buttons, [this](const Button *b) { return b->cancel() && b->parentForm() == this; });
}

void Form::closeEvent(QCloseEvent *event) {
  // The close is always accepted. A modal form with no result ends with mrCancel and its loop
  // quits, and closing the main form quits the application unless it is in a modal loop.
  event->accept();
  if (modalLoop_ != nullptr && modalResult_ == 0) modalResult_ = mrCancel;
  if (modalLoop_ != nullptr) modalLoop_->quit();
  storeVisible(false);
  Application *app = Application::instance();
  if (app != nullptr && app->mainForm() == this && modalLoop_ == nullptr) app->quit();
}

Qt::Edges Form::ringEdgesAt(QPoint pos) const {
  Qt::Edges edges;
  // Returns each edge whose ring band holds pos, so corners give two; e.g. ring 4 on a 320x240
  // form: 2,238 is Left|Bottom and 100,100 is none.
  if (ring_ <= 0) return edges;
  if (pos.x() < ring_) edges |= Qt::LeftEdge;
  if (pos.x() >= width() - ring_) edges |= Qt::RightEdge;
  if (pos.y() < ring_) edges |= Qt::TopEdge;
  if (pos.y() >= height() - ring_) edges |= Qt::BottomEdge;
  return edges;
}

void Form::mousePressEvent(QMouseEvent *event) {
  const Qt::Edges edges = ringEdgesAt(event->position().toPoint());
  // A left press on the ring starts a resize; any other press goes on as usual.
  if (event->button() == Qt::LeftButton && edges && startResize(edges, event->globalPosition().toPoint())) return;
  Control::mousePressEvent(event);
}

bool Form::startResize(Qt::Edges edges, QPoint globalPress) {
  // Only a sizeable form in Normal state resizes, and the window system's own resize is tried
  // first.
  if (!edges || !isSizeable() || windowState_ != WindowState::Normal) return false;
  if (windowHandle() != nullptr && windowHandle()->startSystemResize(edges)) return true;
  // Offscreen, and on X servers without a window manager, the form follows
  // the mouse itself.
  endDrag();
  // Otherwise an application-wide filter follows the mouse from the press point and the starting
  // outer bounds.
  drag_ = {DragKind::Resizing, globalPress, outerBounds(), edges};
  qApp->installEventFilter(this);
  return true;
}

void Form::mouseMoveEvent(QMouseEvent *event) {
  // With no button held, the cursor shows the resize direction of the ring under it: diagonal at
  // corners, horizontal or vertical on the sides.
  if (event->buttons() == Qt::NoButton && isSizeable() && windowState_ == WindowState::Normal) {
    const Qt::Edges e = ringEdgesAt(event->position().toPoint());
    if ((e & Qt::LeftEdge && e & Qt::TopEdge) || (e & Qt::RightEdge && e & Qt::BottomEdge)) {
      setCursor(Qt::SizeFDiagCursor);
    } else if ((e & Qt::RightEdge && e & Qt::TopEdge) || (e & Qt::LeftEdge && e & Qt::BottomEdge)) {
      setCursor(Qt::SizeBDiagCursor);
    } else if (e & (Qt::LeftEdge | Qt::RightEdge)) {
      setCursor(Qt::SizeHorCursor);
    } else if (e & (Qt::TopEdge | Qt::BottomEdge)) {
      setCursor(Qt::SizeVerCursor);
    } else {
      unsetCursor();
    }
  }
  Control::mouseMoveEvent(event);
}

void Form::startMove(QPoint globalPress) {
  // Arms a move that starts only once the mouse has travelled the drag distance, so a plain click
  // stays a click.
  if (windowState_ != WindowState::Normal) return;
  endDrag();
  drag_ = {DragKind::MoveArmed, globalPress, outerBounds(), {}};
  qApp->installEventFilter(this);
}

void Form::endDrag() {
  // Removing the application filter ends tracking for both moves and resizes.
  if (drag_.kind == DragKind::None) return;
  drag_.kind = DragKind::None;
  qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject *watched, QEvent *event) {
  if (fillWorkAreaWhenExposed_ && event->type() == QEvent::Expose && watched == windowHandle() &&
      windowHandle()->isExposed()) {
    // A window manager maximises a window as it maps it: by the first
    // exposure the window lies where one would have put it.
    fillWorkAreaWhenExposed_ = false;
    watched->removeEventFilter(this);
    fillWorkAreaUnlessMaximized();
    return false;
  }
  // Outside a drag, events go to the control's own filtering.
  if (drag_.kind == DragKind::None) return Control::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonRelease) {
    endDrag();
    return false;
  }
  // Only mouse moves over widgets are used; everything else passes untouched.
  if (event->type() != QEvent::MouseMove || !watched->isWidgetType()) return false;
  auto *move = static_cast<QMouseEvent *>(event);
  // A move without the left button held ends the drag.
  if (!(move->buttons() & Qt::LeftButton)) {
    endDrag();
    return false;
  }
  // The delta is measured from the original press, so each step applies to the starting geometry,
  // not the last one.
  const QPoint delta = move->globalPosition().toPoint() - drag_.pressGlobal;
  switch (drag_.kind) {
    case DragKind::MoveArmed:
      if (delta.manhattanLength() < QApplication::startDragDistance()) return false;
      // Past the threshold, the window system's move is tried first; if it takes over, the local
      // drag ends.
      if (windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        endDrag();
        return false;
      }
      drag_.kind = DragKind::Moving;
      [[fallthrough]];
    case DragKind::Moving:
      // Returning true swallows the move, so controls under the mouse do not see it.
      setBounds(drag_.startGeometry.x() + delta.x(), drag_.startGeometry.y() + delta.y(), width(), height());
      return true;
    case DragKind::Resizing: {
      // Each grabbed edge moves by the delta; e.g. a start of 100,100 320x240 with Right|Bottom
      // and delta 10,-20 gives 330x220 at 100,100, before setBounds applies the constraints.
      QRect r = drag_.startGeometry;
      if (drag_.edges & Qt::LeftEdge) r.setLeft(r.left() + delta.x());
      if (drag_.edges & Qt::RightEdge) r.setRight(r.right() + delta.x());
      if (drag_.edges & Qt::TopEdge) r.setTop(r.top() + delta.y());
      if (drag_.edges & Qt::BottomEdge) r.setBottom(r.bottom() + delta.y());
      setBounds(r.x(), r.y(), r.width(), r.height());
      return true;
    }
    case DragKind::None: break;
  }
  return false;
}

}  // namespace ui
