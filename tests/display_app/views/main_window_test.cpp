// The display program's main window on the offscreen platform: start-up,
// Load Project, the commands and the picture.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display_app/dialogs/auto_detect.h"
#include "display_app/model/globals.h"
#include "display_app/test_seams.h"
#include "display_app/views/main_window.h"
#include "display_app/views/monitor_view.h"
#include "display_app/views/power_management_view.h"
#include "display_app/views/temperature_trace_view.h"
#include "display_app/views/video_processor_view.h"
#include "display_app/views/view_events.h"
#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "skin_toolkit/controls/kwo_button.h"
#include "skin_toolkit/frames/kwo_form.h"
#include "skin_toolkit/frames/kwo_menu.h"
#include "skin_toolkit/frames/kwo_status_bar.h"
#include "skin_toolkit/frames/kwo_title_bar.h"
#include "skin_toolkit/frames/kwo_tool_bar.h"
#include "tests/support/test_link_services.h"
#include "tests/support/ui/ui_fixtures.h"

namespace morvit {
namespace {

using testsupport::TempAppDir;

// Records the views' creation and destruction notices while it lives.
class ViewLog {
 public:
  // One notice as received: the event and the view's class name, copied into a string. The
  // defaulted comparison lets a test check a whole sequence of notices with a single EXPECT_EQ
  // against an expected vector.
  struct Entry {
    ViewEvent event;
    std::string view;
    bool operator==(const Entry &) const = default;
  };
  // onEvent runs inside the view's constructor or destructor.
  explicit ViewLog(std::function<void(const Entry &)> onEvent = {}) {
    // Installs this log as the view observer and keeps the observer it replaces, so a log made
    // while another one lives restores it on destruction. The lambda captures this, which is why
    // copying and assigning are deleted.
    previous_ = setViewObserverForTests([this, onEvent](ViewEvent event, const char *view) {
      entries.push_back({event, view});
      // The callback gets the entry already appended, so a callback that reads entries sees the
      // current notice as the last one.
      if (onEvent) onEvent(entries.back());
    });
  }
  // Puts the earlier observer back. Logs must therefore end in the reverse order they were made,
  // which their scoped use in the tests keeps.
  ~ViewLog() { setViewObserverForTests(std::move(previous_)); }
  ViewLog(const ViewLog &) = delete;
  ViewLog &operator=(const ViewLog &) = delete;

  // Every notice in the order it arrived, creations and destructions mixed.
  std::vector<Entry> entries;

 private:
  ViewObserver previous_;
};

// These are the namespace-qualified class names the views report in their notices. The tests
// compare notice names against them, not against the accessors.
const char *const kMonitor = "morvit::TfrmMonitor";
const char *const kVideo = "morvit::TfrmVideoProcessor";
const char *const kTrace = "morvit::TfrmTemperatureTrace";
const char *const kPower = "morvit::TfrmPLCManagement";

// Resets the globals both before and after each test, so SelectedScreen, TemperatureRing and the
// frmMain and frmAutoDetect pointers set by one test never reach the next one.
class MainWindowTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    testsupport::UiTest::SetUp();
    resetGlobalsForTests();
  }
  // The window is freed before the base fixture tears down, so the form and its views are
  // destroyed while the UI fixture still exists. The globals are reset last, after the destructor
  // has run.
  void TearDown() override {
    window.reset();
    testsupport::UiTest::TearDown();
    resetGlobalsForTests();
  }

  // Builds the main window through createMainWindow with local link services and stores it in
  // window. The tests below show it becomes visible, is the application's main form and is stored
  // in frmMain.
  void start() {
    window = createMainWindow(testsupport::LocalLinkServices());
    ASSERT_NE(window, nullptr);
  }

  // The views of the main panel, in child order.
  std::vector<ui::Control *> panelChildren() const { return window->pnlMain->controls(); }
  // Keeps only the panel children whose visible() flag is set, in child order. An empty result
  // means no view is shown.
  std::vector<ui::Control *> shownViews() const {
    std::vector<ui::Control *> shown;
    for (ui::Control *c : panelChildren()) {
      if (c->visible()) shown.push_back(c);
    }
    return shown;
  }
  // The accessor order monitor, video, trace, power. Comparing panelChildren() with this checks
  // the child order, and the View enum in the command test indexes into it.
  std::vector<ui::Control *> viewsInOrder() const {
    return {window->monitorView(), window->videoProcessorView(), window->temperatureTraceView(), window->powerView()};
  }

  TempAppDir dir;
  std::unique_ptr<TfrmMain> window;
};

// Collects the tool buttons' captions in the order given, for one QStringList comparison.
QStringList captionsOf(const std::vector<ui::ToolButton *> &buttons) {
  QStringList captions;
  for (ui::ToolButton *b : buttons) captions << b->caption();
  return captions;
}

// Collects the captions of the item's direct sub-items only, one level deep. A "-" caption stands
// for a separator.
QStringList captionsOf(const ui::MenuItem *item) {
  QStringList captions;
  for (ui::MenuItem *i : item->items()) captions << i->caption();
  return captions;
}

// --- Start-up ---

TEST_F(MainWindowTest, StartsCentredWithAnEmptyPanelWithoutFiles) {
  // Both globals are set to non-zero values before start-up, so the checks at the end show that
  // start-up resets them.
  SelectedScreen = 5;
  std::fill(std::begin(TemperatureRing), std::end(TemperatureRing), 3.25);
  start();

  // Start-up sets the frmMain global to the created window.
  EXPECT_EQ(frmMain, window.get());
  EXPECT_EQ(ui::Application::instance()->mainForm(), window.get());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->caption(), QStringLiteral("Morvit"));
  EXPECT_EQ(window->sfrmMain->caption(), QStringLiteral("Morvit"));
  // 443 x 617 inside the ring, centred on the 1280 x 1024 offscreen screen.
  EXPECT_EQ(window->nonClientRing(), 3);
  EXPECT_EQ(window->clientWidth(), 443);
  EXPECT_EQ(window->clientHeight(), 617);
  // The window is 449 x 623, the client plus a 3-pixel ring on each side. Centring on 1280 x 1024
  // gives (1280 - 449) / 2 = 415.5 and (1024 - 623) / 2 = 200.5, truncated to 415 and 200.
  EXPECT_EQ(window->boundsRect(), QRect(415, 200, 449, 623));
  EXPECT_EQ(window->constraints().minWidth, 130);
  EXPECT_EQ(window->constraints().minHeight, 50);

  // Title bar, panel, status bar: nothing else takes space.
  EXPECT_EQ(window->sfrmMain->titleBarHeight(), 20);
  EXPECT_EQ(window->sfrmMain->menuBar(), nullptr);
  EXPECT_EQ(window->sfrmMain->menu(), nullptr);
  EXPECT_FALSE(window->ControlBar->visible());
  EXPECT_FALSE(window->pnlLedPanels->visible());
  EXPECT_FALSE(window->Splitter1->visible());
  EXPECT_EQ(window->sbMain->height(), 19);
  EXPECT_EQ(window->sbMain->panelCount(), 0);
  // The panel sits under the 20-pixel title bar, and its height is 617 - 20 - 19 = 578, leaving
  // room for the status bar. Its client rect is inset one pixel on each side for the bevel, giving
  // 441 x 576.
  EXPECT_EQ(window->pnlMain->boundsRect(), QRect(0, 20, 443, 578));
  EXPECT_EQ(window->pnlMain->clientRect(), QRect(1, 1, 441, 576));

  // The main menu, in the order and with the captions the commands have.
  EXPECT_EQ(captionsOf(window->menuMain->items()), (QStringList{"&File", "View", "&Project", "&Help"}));
  // A "-" caption is a separator entry in the menu.
  EXPECT_EQ(captionsOf(window->mnFile), (QStringList{"Auto Detect", "Load Project", "Save Project", "-", "Exit"}));
  EXPECT_EQ(captionsOf(window->mnView), (QStringList{"ZoomIn", "ZoomOut"}));
  EXPECT_EQ(captionsOf(window->mnProject),
            (QStringList{"LED Panel", "Video Processor", "PLC Management", "Gamma Adjustment"}));
  EXPECT_EQ(captionsOf(window->mnHelp), (QStringList{"Help Content", "-", "Home Page", "-", "About"}));
  EXPECT_EQ(window->menuMain->barWidth(), 26);
  EXPECT_EQ(window->menuMain->menuItemHeight(), 20);

  // The hidden menu tool bar shows the main menu in menu order.
  EXPECT_EQ(captionsOf(window->toolbarMenu->menuButtons()), (QStringList{"&File", "View", "&Project", "&Help"}));

  // The four views, in panel order, all hidden.
  EXPECT_EQ(panelChildren(), viewsInOrder());
  // ASSERT stops here if an accessor is null, before any later check dereferences it.
  for (ui::Control *view : viewsInOrder()) ASSERT_NE(view, nullptr);
  EXPECT_TRUE(shownViews().empty());

  // Start-up put SelectedScreen back to 0 and every ring sample back to 0.0.
  EXPECT_EQ(SelectedScreen, 0);
  for (double sample : TemperatureRing) EXPECT_EQ(sample, 0.0);
}

// Each bar lists its children as name and hint pairs. An empty name marks a separator, which must
// be a plain ToolButton rather than a skinned TkwoButton.
TEST_F(MainWindowTest, HiddenToolStripHoldsTheToolButtons) {
  start();
  const struct {
    kwo::TkwoToolBar *bar;
    std::vector<std::pair<QString, QString>> buttons;  // name, hint; "" for a separator
  } bars[] = {
      {window->toolbarFile,
       {{"tbAutoDetect", "Auto Detect"},
        {"tbLoad", "Load Project"},
        {"tbSave", "Save Project"},
        {"", ""},
        {"tbExit", "Exit"}}},
      {window->toolbarProject,
       {{"tbLedPanel", "LED Monitor"},
        {"tbVideoProcessor", "Video Processor"},
        {"tbTemperature", "Temperature Trace"},
        {"tbGamma", "Gamma Adjustment"},
        {"", ""},
        {"tbZoomIn", "Zoom In"},
        {"tbZoomOut", "Zoom Out"}}},
      {window->toolbarHelp, {{"tbHelp", "Help Contents"}, {"tbAbout", "About"}}},
  };
  for (const auto &b : bars) {
    SCOPED_TRACE(b.bar->name().toStdString());
    EXPECT_EQ(b.bar->parentControl(), window->ControlBar);
    // The count is asserted before indexing, so a bar with fewer children than expected fails here
    // instead of reading past its end.
    ASSERT_EQ(b.bar->controlCount(), static_cast<int>(b.buttons.size()));
    for (size_t i = 0; i < b.buttons.size(); ++i) {
      ui::Control *c = b.bar->control(static_cast<int>(i));
      EXPECT_EQ(c->owner(), window.get());
      if (b.buttons[i].first.isEmpty()) {
        // qobject_cast yields nullptr for a child of another type, so a wrong child fails the
        // ASSERT rather than crashing.
        auto *separator = qobject_cast<ui::ToolButton *>(c);
        ASSERT_NE(separator, nullptr);
        EXPECT_TRUE(separator->isSeparator());
        continue;
      }
      auto *button = qobject_cast<kwo::TkwoButton *>(c);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->name(), b.buttons[i].first);
      EXPECT_EQ(button->hint(), b.buttons[i].second);
      // Every named button shares one size, skin style and layout, whatever bar it is on.
      EXPECT_EQ(button->size(), QSize(49, 49));
      EXPECT_EQ(button->uiStyle(), kwo::TkwoUIStyle::BlueGlass);
      EXPECT_EQ(button->layout(), kwo::ButtonLayout::blGlyphBottom);
    }
  }
  EXPECT_FALSE(window->toolbarFile->visible());
  EXPECT_FALSE(window->toolbarMenu->visible());
  EXPECT_EQ(window->toolbarFile->uiStyle(), kwo::TkwoUIStyle::BlueGlass);
  // Save, Gamma, Help and About buttons have no handler.
  for (kwo::TkwoButton *b : {window->tbSave, window->tbGamma, window->tbHelp, window->tbAbout}) {
    // An empty OnClick converts to false, so this passes only while these buttons have no handler
    // assigned.
    EXPECT_FALSE(static_cast<bool>(b->OnClick)) << b->name().toStdString();
  }
  // The form owns every component, the menu items included.
  const std::vector<ui::Component *> components = {window->sfrmMain, window->pnlMain, window->sbMain,
                                                   window->menuMain, window->mnAbout, window->imgsLarge};
  for (ui::Component *c : components) {
    EXPECT_EQ(c->owner(), window.get()) << c->name().toStdString();
  }
  EXPECT_EQ(window->imgsLarge->width(), 32);
  // The screen list's large images are the form's own image list of 32-pixel pictures, not a copy.
  EXPECT_EQ(window->lvLedPanels->largeImages(), window->imgsLarge);
}

// Built directly, without createMainWindow, the window is not yet shown. Yet its bounds, its views
// and one screen-list item already exist, so all of these come from construction alone.
TEST_F(MainWindowTest, CreationHandlerRunsBeforeTheWindowIsShown) {
  TfrmMain direct(nullptr, testsupport::LocalLinkServices());
  EXPECT_FALSE(direct.isVisible());
  EXPECT_FALSE(direct.visible());
  EXPECT_EQ(direct.boundsRect(), QRect(415, 200, 449, 623));
  EXPECT_NE(direct.monitorView(), nullptr);
  EXPECT_EQ(direct.lvLedPanels->itemCount(), 1);
}

// Each case states which files and folders the directory holds and whether the power view should
// show. The name matches in any letter case, but a folder with that name does not count.
TEST_F(MainWindowTest, UserIniInAnyCaseShowsThePowerView) {
  const struct {
    const char *label;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool powerShown;
  } cases[] = {
      {"no file", {}, {}, false},
      {"Monitor.ini only", {"Monitor.ini"}, {}, false},
      {"a folder named User.ini", {}, {"User.ini"}, false},
      {"User.ini", {"User.ini"}, {}, true},
      {"user.ini", {"user.ini"}, {}, true},
      {"USER.INI and monitor.ini", {"USER.INI", "monitor.ini"}, {}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh directory for each case, so files from an earlier case are not seen by the next
    // window.
    TempAppDir here;
    // Every file gets the same minimal content; only its name differs between cases.
    for (const std::string &name : c.files) here.writeFile(name, "[PLC]\r\n");
    for (const std::string &name : c.folders) std::filesystem::create_directory(here / name);
    start();
    if (c.powerShown) {
      ASSERT_EQ(shownViews(), std::vector<ui::Control *>{window->powerView()});
      // The power view fills the panel's client rect and is aligned to the client area.
      EXPECT_EQ(window->powerView()->boundsRect(), QRect(1, 1, 441, 576));
      EXPECT_EQ(window->powerView()->align(), ui::Align::Client);
    } else {
      EXPECT_TRUE(shownViews().empty());
    }
    EXPECT_EQ(panelChildren(), viewsInOrder());
    // The window is freed and pending events are processed before the next case, so deferred work
    // from this window ends before another is built.
    window.reset();
    testsupport::processEvents();
  }
}

// --- Load Project ---

TEST_F(MainWindowTest, LoadProjectReplacesTheViewsInOrder) {
  start();
  // One ring sample and the selected screen are changed, so the checks afterwards show what Load
  // Project resets: SelectedScreen goes back to 0, while the ring sample stays 7.5.
  TemperatureRing[3] = 7.5;
  SelectedScreen = 9;
  // Each QPointer turns null when its object is destroyed. Checking them right after the click
  // shows the old views were deleted during the command.
  const QPointer<ui::Control> oldViews[] = {window->monitorView(), window->videoProcessorView(),
                                            window->temperatureTraceView(), window->powerView()};

  bool firstConstructor = true;
  std::vector<ui::Control *> referencesAtFirstConstructor;
  // At the first Created notice, the callback records what the four accessors return. All nullptr
  // shows the window cleared its references before building any new view.
  ViewLog log([&](const ViewLog::Entry &entry) {
    if (entry.event == ViewEvent::Created && firstConstructor) {
      firstConstructor = false;
      referencesAtFirstConstructor = viewsInOrder();
    }
  });
  window->mnLoad->click();

  using E = ViewLog::Entry;
  // Destruction and creation both go monitor, video, power, trace. That differs from the panel
  // order, where the trace comes before the power view.
  const std::vector<E> expected = {
      {ViewEvent::Destroyed, kMonitor}, {ViewEvent::Destroyed, kVideo}, {ViewEvent::Destroyed, kPower},
      {ViewEvent::Destroyed, kTrace},   {ViewEvent::Created, kMonitor}, {ViewEvent::Created, kVideo},
      {ViewEvent::Created, kPower},     {ViewEvent::Created, kTrace},
  };
  EXPECT_EQ(log.entries, expected);
  EXPECT_EQ(referencesAtFirstConstructor, std::vector<ui::Control *>(4, nullptr));
  // Freed at once, not later.
  for (const auto &old : oldViews) EXPECT_TRUE(old.isNull());

  ASSERT_EQ(window->lvLedPanels->itemCount(), 1);
  EXPECT_EQ(window->lvLedPanels->item(0).caption, QStringLiteral("Pellmar Screen1"));
  EXPECT_EQ(window->lvLedPanels->item(0).imageIndex, 0);
  EXPECT_EQ(window->lvLedPanels->itemIndex(), 0);
  EXPECT_EQ(SelectedScreen, 0);
  EXPECT_EQ(TemperatureRing[3], 7.5);
  EXPECT_EQ(panelChildren(), viewsInOrder());
  // Only the trace starts visible; the others make themselves hidden.
  EXPECT_EQ(shownViews(), std::vector<ui::Control *>{window->temperatureTraceView()});
  EXPECT_EQ(window->temperatureTraceView()->boundsRect(), QRect(1, 1, 441, 576));
}

// The tool button and the menu item both load. Loading twice still leaves one list item and four
// panel children, so nothing accumulates.
TEST_F(MainWindowTest, LoadButtonAndRepeatedLoadsKeepOneScreen) {
  start();
  window->tbLoad->click();
  window->mnLoad->click();
  EXPECT_EQ(window->lvLedPanels->itemCount(), 1);
  EXPECT_EQ(window->pnlMain->controlCount(), 4);
  EXPECT_EQ(panelChildren(), viewsInOrder());
  EXPECT_EQ(SelectedScreen, 0);
}

// Setting the list selection writes the global at once. A selection of -1, which means none, gives
// SelectedScreen -1.
TEST_F(MainWindowTest, ScreenListSelectionIsTheSelectedScreen) {
  start();
  window->lvLedPanels->setItemIndex(-1);
  EXPECT_EQ(SelectedScreen, -1);
  window->lvLedPanels->setItemIndex(0);
  EXPECT_EQ(SelectedScreen, 0);
}

// The log is made after start-up, so it records only the destructions caused by freeing the
// window. They come in load order and frmMain ends up null.
TEST_F(MainWindowTest, ClosingTheWindowFreesTheViewsFirstInLoadOrder) {
  start();
  ViewLog log;
  window.reset();
  using E = ViewLog::Entry;
  EXPECT_EQ(log.entries, (std::vector<E>{{ViewEvent::Destroyed, kMonitor},
                                         {ViewEvent::Destroyed, kVideo},
                                         {ViewEvent::Destroyed, kPower},
                                         {ViewEvent::Destroyed, kTrace}}));
  EXPECT_EQ(frmMain, nullptr);
}

// --- Commands ---

TEST_F(MainWindowTest, EachViewCommandLeavesExactlyOneViewShown) {
  // The enum values 0 to 3 match the positions in viewsInOrder(), so views[expected] picks the
  // view. None means no view should be shown.
  enum View { Monitor, Video, Trace, Power, None };
  using Step = std::function<void(TfrmMain &)>;
  const Step ledPanel = [](TfrmMain &w) { w.mnLedPanel->click(); };
  const Step video = [](TfrmMain &w) { w.mnVideoProcessor->click(); };
  const Step videoButton = [](TfrmMain &w) { w.tbVideoProcessor->click(); };
  const Step trace = [](TfrmMain &w) { w.tbTemperature->click(); };
  const Step plc = [](TfrmMain &w) { w.mnPLCManagement->click(); };
  const Step ledMonitorButton = [](TfrmMain &w) { w.tbLedPanel->click(); };
  // Each case gives the view expected with User.ini and without it. Without the file, PLC
  // Management leaves nothing shown.
  const struct {
    const char *label;
    std::vector<Step> steps;
    View withUserIni;
    View withoutUserIni;
  } cases[] = {
      {"LED Panel", {ledPanel}, Monitor, Monitor},
      {"Video Processor", {video}, Video, Video},
      {"Video Processor button", {videoButton}, Video, Video},
      {"Temperature button", {trace}, Trace, Trace},
      {"PLC Management", {plc}, Power, None},
      {"LED Monitor button runs PLC Management", {ledMonitorButton}, Power, None},
      {"PLC Management, then LED Panel", {plc, ledPanel}, Monitor, Monitor},
      {"LED Panel, then PLC Management", {ledPanel, plc}, Power, None},
      {"LED Panel twice", {ledPanel, ledPanel}, Monitor, Monitor},
      {"every view in turn, then the trace", {ledPanel, video, plc, trace}, Trace, Trace},
      {"Load Project after a view", {video, [](TfrmMain &w) { w.mnLoad->click(); }}, Trace, Trace},
  };
  // Within one pass, all cases run in turn on the same window, so each case starts from the state
  // the previous one left. The expectations hold whatever came before.
  for (bool userIni : {true, false}) {
    TempAppDir here;
    if (userIni) here.writeFile("User.ini", "[PLC]\r\n");
    start();
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.label) + (userIni ? " (User.ini)" : " (no User.ini)"));
      // The steps run in order on the live window. For example, "Load Project after a view" shows
      // the video view first, then loads, which leaves only the trace visible.
      for (const Step &step : c.steps) step(*window);
      const View expected = userIni ? c.withUserIni : c.withoutUserIni;
      const std::vector<ui::Control *> views = viewsInOrder();
      const std::vector<ui::Control *> want =
          expected == None ? std::vector<ui::Control *>{} : std::vector<ui::Control *>{views[expected]};
      EXPECT_EQ(shownViews(), want);
      // No command adds, removes or reorders the panel's children.
      EXPECT_EQ(panelChildren(), views);
      // A view shown fills the panel inside its bevel.
      for (ui::Control *view : want) EXPECT_EQ(view->boundsRect(), QRect(1, 1, 441, 576));
    }
    window.reset();
  }
}

// Each of these commands is clicked once. Afterwards no view is created or destroyed, no message
// box or modal form opens, and no global or bound changes.
TEST_F(MainWindowTest, CommandsWithoutAnEffectChangeNothing) {
  start();
  // The monitor is shown first, so the test can check that the shown view survives the commands.
  window->mnLedPanel->click();
  TemperatureRing[1] = 2.5;
  const std::vector<ui::Control *> views = viewsInOrder();
  const QRect bounds = window->boundsRect();

  ViewLog log;
  // The scripts record message boxes and modal forms while they live. Their empty shown() lists
  // prove none opened.
  testsupport::MessageBoxScript boxes;
  testsupport::ModalScript modals;
  window->mnSave->click();
  window->tbSave->click();
  window->mnGammaAdjustment->click();
  window->tbGamma->click();
  window->mnHelpContent->click();
  window->tbHelp->click();
  window->mnHomePage->click();
  window->mnAbout->click();
  window->tbAbout->click();
  // The monitor's zoom commands keep the views as they are.
  window->mnZoomIn->click();
  window->mnZoomOut->click();
  window->tbZoomIn->click();
  window->tbZoomOut->click();

  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(modals.shown().empty());
  EXPECT_EQ(viewsInOrder(), views);
  EXPECT_EQ(shownViews(), std::vector<ui::Control *>{window->monitorView()});
  EXPECT_EQ(window->boundsRect(), bounds);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(TemperatureRing[1], 2.5);
  EXPECT_EQ(SelectedScreen, 0);
}

TEST_F(MainWindowTest, AViewFreedElsewhereLeavesNoDanglingReference) {
  start();
  // The view is deleted from outside the window. The accessor returns nullptr afterwards, and the
  // panel is left with three children.
  delete window->monitorView();
  EXPECT_EQ(window->monitorView(), nullptr);
  EXPECT_EQ(window->pnlMain->controlCount(), 3);
  // Zoom, the monitor command and a panel resize find no monitor.
  window->mnZoomIn->click();
  window->tbZoomOut->click();
  window->mnLedPanel->click();
  EXPECT_TRUE(shownViews().empty());
  // With a client height of 500, the panel client height is 500 - 20 - 19 - 2 = 459, so the resize
  // runs without the monitor.
  window->setClientHeight(500);
  EXPECT_EQ(window->pnlMain->clientRect(), QRect(1, 1, 441, 459));
  // Load Project builds all four again.
  window->mnLoad->click();
  EXPECT_EQ(panelChildren(), viewsInOrder());
}

// Both the menu item and the tool button run the wizard modally. The modal script inspects the
// wizard while it is open and closes it with mrOk.
TEST_F(MainWindowTest, AutoDetectRunsTheWizardModallyAndFreesIt) {
  start();
  for (const char *how : {"menu", "button"}) {
    SCOPED_TRACE(how);
    QPointer<ui::Form> shown;
    testsupport::ModalScript modals;
    // This callback runs while the wizard is modal. It keeps a QPointer to the form, so the test
    // can tell afterwards whether the wizard still exists.
    modals.then([&](ui::Form &form) {
      shown = &form;
      auto *wizard = qobject_cast<TfrmAutoDetect *>(&form);
      EXPECT_NE(wizard, nullptr);
      EXPECT_EQ(frmAutoDetect, wizard);
      if (wizard != nullptr) {
        EXPECT_TRUE(wizard->sfrmAutoDetect->isActiveFrame());
        EXPECT_EQ(wizard->sfrmAutoDetect->uiStyle(), kwo::TkwoUIStyle::BlueGlass);
        EXPECT_EQ(wizard->owner(), nullptr);
      }
      return ui::mrOk;
    });
    if (std::string(how) == "menu") {
      window->mnAutoDetect->click();
    } else {
      window->tbAutoDetect->click();
    }
    ASSERT_EQ(modals.shown().size(), 1u);
    EXPECT_EQ(modals.shown()[0].className, "morvit::TfrmAutoDetect");
    EXPECT_EQ(modals.shown()[0].caption, QStringLiteral("Auto Detect"));
    // A null pointer here means the wizard was freed before its command returned, and the
    // frmAutoDetect global was cleared as well.
    EXPECT_TRUE(shown.isNull()) << "the wizard outlived its command";
    EXPECT_EQ(frmAutoDetect, nullptr);
  }
  // Nothing of the wizard reaches the main window.
  EXPECT_EQ(window->lvLedPanels->itemCount(), 1);
  EXPECT_EQ(SelectedScreen, 0);
}

TEST_F(MainWindowTest, ExitAndTheCloseButtonEndTheLoop) {
  const struct {
    const char *label;
    std::function<void(TfrmMain &)> close;
  } cases[] = {
      {"Exit", [](TfrmMain &w) { w.mnExit->click(); }},
      {"Exit button", [](TfrmMain &w) { w.tbExit->click(); }},
      {"title bar close",
       [](TfrmMain &w) {
         // Finds the title bar's close button by its type and performs its action, the same as a
         // user's click.
         kwo::TkwoTitleBar *bar = w.sfrmMain->titleBar();
         for (int i = 0; i < bar->buttonCount(); ++i) {
           if (bar->button(i).buttonType == kwo::TkwoTitleBarBtnType::kwoClose) bar->performAction(i);
         }
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    start();
    TfrmMain *w = window.get();
    // The zero-delay timer posts the close into the event loop, so it runs only after exec() has
    // started.
    QTimer::singleShot(0, w, [&c, w] { c.close(*w); });
    // A loop the command failed to end returns 1 here.
    QTimer guard;
    guard.setSingleShot(true);
    // If the close does not end the loop, this exits it with 1 after five seconds. The test then
    // fails instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Ending the loop also left the window hidden.
    EXPECT_FALSE(window->visible());
    window.reset();
    testsupport::processEvents();
  }
}

// --- Picture ---

TEST_F(MainWindowTest, PictureShowsRingTitleGreyPanelAndStatusBar) {
  start();
  const QImage picture = window->grab().toImage();
  ASSERT_EQ(picture.size(), QSize(449, 623));
  // Building a QColor from the raw pixel ignores alpha, so only the RGB values are compared.
  auto at = [&](QPoint p) { return QColor(picture.pixel(p)); };
  // The panel centre is mapped into window coordinates, the frame of the grabbed image.
  const QPoint panelCentre = window->pnlMain->mapTo(window.get(), window->pnlMain->rect().center());
  EXPECT_EQ(at(panelCentre), QColor(171, 171, 171));
  EXPECT_EQ(at(QPoint(0, 300)), QColor(127, 127, 127));
  const QPoint statusCentre = window->sbMain->mapTo(window.get(), window->sbMain->rect().center());
  EXPECT_EQ(at(statusCentre), ui::toQColor(window->sbMain->color()));
  // The ring is 3 pixels and the client is 617 tall. The 19-pixel status bar's centre is at 9
  // inside it, so its y is 3 + 617 - 19 + 9 = 610.
  EXPECT_EQ(statusCentre.y(), 3 + 617 - 10);
}

}  // namespace
}  // namespace morvit
