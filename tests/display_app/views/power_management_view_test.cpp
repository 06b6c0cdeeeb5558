// The power management view on a recording fake of the link library: its
// widgets and life, notices through the window handle, the device panels'
// pictures, and the commands with their dialogs and refusals.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>

#include <gtest/gtest.h>

#include "display_app/dialogs/input_dialog.h"
#include "display_app/dialogs/week_day.h"
#include "display_app/views/power_management_view.h"
#include "display_app/views/power_view_parts.h"
#include "display_app/views/status_hint.h"
#include "platform/ui/application.h"
#include "plc_register_map.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/controls/kwo_combo_box.h"
#include "skin_toolkit/controls/kwo_page_control.h"
#include "skin_toolkit/frames/kwo_menu.h"
#include "tests/display_app/support/window_fixture.h"
#include "tests/support/fake_plc_api.h"
#include "tests/support/test_link_services.h"
#include "tests/support/ui/ui_fixtures.h"

namespace morvit::testing {
namespace {

using testsupport::MessageBoxScript;
using testsupport::ModalScript;
using testsupport::TempAppDir;

// Replaces only the first occurrence of from.
std::string Replaced(std::string text, const std::string &from, const std::string &to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Fixture over a recording fake of the link library. The view reads its controllers from the
// User.ini in a temporary directory, and each test calls start itself.
class PowerViewTest : public testsupport::UiTest {
 protected:
  void start(const std::string &ini = kDemoIni) {
    // The file is written in GBK, as the view reads it.
    dir.writeFile("User.ini", Gbk(ini));
    view = std::make_unique<TfrmPLCManagement>(nullptr, testsupport::ServicesOver(api, link));
    // A notice from the fake reaches the view as a window message. The function goes in the low 16
    // bits of WPARAM and the result in the high 16 bits, so function 3 with result 1 becomes
    // 0x00010003.
    api.onNotice = [this](uint16_t function, uint16_t result) {
      ::SendMessageA(view->handle(), tarnex_client::kPlcNoticeMessage, static_cast<WPARAM>(function | (result << 16)),
                     0);
    };
    view->setBounds(0, 0, 441, 576);
    view->LoadControllers();
  }

  void TearDown() override {
    view.reset();
    UiTest::TearDown();
  }

  // The next poll, answered with a block of registers, all 0 but the given.
  void answer(const plc::RegisterBlock &block, std::initializer_list<std::pair<int, uint16_t>> values) {
    // If no read is in flight, a tick starts the next poll. The assert checks that the read in
    // flight targets the block's first register, so the answers must follow the model's poll
    // order: plan, then status, then clock.
    if (!api.running) view->model().tick();
    ASSERT_TRUE(api.running.has_value());
    ASSERT_EQ(api.running->command.args[1], block.first) << "another block is being read";
    api.answerRead(1, ModelHarness::Block(block.first, block.count, values));
  }

  // As the tests use them, panel 0 shows the link, 1 the mode, 2 the last action and 3 the
  // controller's clock.
  QString status(int panel) const { return view->stbM->panel(panel).text; }

  TempAppDir dir;
  tarnex_client::testing::FakePlcApi api;
  tarnex_client::PlcLinkSettings link{0, 9600};
  std::unique_ptr<TfrmPLCManagement> view;
};

TEST_F(PowerViewTest, IsBuiltAsTheWindowDescribes) {
  start();
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(view->align(), ui::Align::Client);
  ASSERT_FALSE(api.calls.empty());
  // PLC_Startup is the first call to the library, and the last PLC_SetNotify names this view's
  // handle.
  EXPECT_EQ(api.calls.front().name, "PLC_Startup");
  EXPECT_EQ(api.calls.front().args, (std::vector<int64_t>{-1}));
  const auto notify = api.callsNamed("PLC_SetNotify");
  ASSERT_FALSE(notify.empty());
  EXPECT_EQ(notify.back().args, (std::vector<int64_t>{static_cast<int64_t>(view->handle()), PlcNotifyMessage}));

  EXPECT_EQ(view->cmbPLC->style(), kwo::TComboBoxStyle::csDropDownList);
  EXPECT_EQ(view->cmbPLC->items(), (QStringList{QStringLiteral("1号屏柜(1)"), QStringLiteral("2号屏柜(2)")}));
  EXPECT_EQ(view->cmbPLC->itemIndex(), 0);

  ASSERT_EQ(view->stbM->panelCount(), 4);
  // The widths plus three 2-pixel gaps make the bar's 441 pixels: 48 + 2 + 48 + 2 + 236 + 2 + 103.
  const int widths[] = {48, 48, 236, 103};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(view->stbM->panel(i).width, widths[i]);
    EXPECT_TRUE(view->stbM->panel(i).ownerDraw);
  }
  EXPECT_EQ(status(2), QStringLiteral("打开设备成功"));

  EXPECT_EQ(view->sgState->fixedCols(), 0);
  EXPECT_EQ(view->sgState->fixedRows(), 0);
  EXPECT_EQ(view->sgState->colCount(), 3);
  EXPECT_EQ(view->sgState->defaultRowHeight(), 16);
  EXPECT_EQ(view->sgState->colWidth(0), 12);
  EXPECT_EQ(view->sgState->colWidth(1), 200);
  EXPECT_EQ(view->sgState->colWidth(2), 128);
  EXPECT_EQ(view->sgState->rowCount(), 6);
  EXPECT_EQ(view->sgState->cell(1, 0), QStringLiteral("监视量名称"));
  EXPECT_EQ(view->sgState->cell(2, 0), QStringLiteral("监视量值"));
  EXPECT_EQ(view->sgState->cell(1, 3), QStringLiteral("柜内温度"));

  EXPECT_TRUE(view->tmrM->running());
  EXPECT_EQ(view->tmrM->interval(), 400);
  EXPECT_TRUE(view->tFlash->running());
  EXPECT_EQ(view->tFlash->interval(), 500);
  EXPECT_TRUE(view->btnPowerOn->isEnabled());
  EXPECT_FALSE(view->btnWeekDay->isEnabled());
  EXPECT_TRUE(view->btnTemWarn->visible());
  EXPECT_TRUE(view->imgTemLimit->visible());
  EXPECT_EQ(view->pmItem->items()->count(), 4);
  EXPECT_TRUE(view->pmItem->items()->item(2)->isSeparator());
}

// The 441x576 main panel is centred in a larger view: (641 - 441) / 2 = 100 and (776 - 576) / 2 =
// 100. With a width of 300 it stays at left 0, while height 900 gives (900 - 576) / 2 = 162.
TEST_F(PowerViewTest, MainPanelSitsAtTheOriginOfTheMainPanelAndCentresInALargerOne) {
  start();
  EXPECT_EQ(view->pnlMain->boundsRect(), QRect(0, 0, 441, 576));
  view->setBounds(0, 0, 641, 776);
  EXPECT_EQ(view->pnlMain->boundsRect(), QRect(100, 100, 441, 576));
  view->setBounds(0, 0, 300, 900);
  EXPECT_EQ(view->pnlMain->boundsRect(), QRect(0, 162, 441, 576));
}

TEST_F(PowerViewTest, NoticesReachTheModelThroughTheWindowHandle) {
  start();
  // Register 64 = 3 turns the time plan on.
  answer(plc::kBlockPlan, {{64, 3}});
  EXPECT_EQ(status(0), QStringLiteral("在线"));
  EXPECT_EQ(status(2), QStringLiteral("完成"));
  EXPECT_TRUE(view->chbTimePlan->checked());
  EXPECT_TRUE(view->btnWeekDay->isEnabled());
  // The decode set the box: nothing went back to the controller.
  EXPECT_TRUE(api.callsNamed("CMD_SetTimerEnable").empty());

  // Register 16 holds tenths of a degree, so 605 shows as 60.5℃.
  answer(plc::kBlockStatus, {{1, 1}, {16, 605}, {32, 0}, {33, 1}, {2, 1}});
  EXPECT_EQ(status(1), QStringLiteral("Auto"));
  EXPECT_EQ(view->sgState->cell(2, 3), QStringLiteral("60.5℃"));
  EXPECT_EQ(view->sgState->cell(2, 2), QStringLiteral("1"));
  // Registers 140, 141, 142, 145 and 146 carry year, month, day, hour and minute.
  answer(plc::kBlockClock, {{140, 2024}, {141, 3}, {142, 5}, {145, 14}, {146, 7}});
  EXPECT_EQ(status(3), QStringLiteral("2024-03-05 14:07"));

  // The operator's click is sent, also right after the plan was read.
  view->chbTimePlan->click();
  const auto enables = api.callsNamed("CMD_SetTimerEnable");
  ASSERT_EQ(enables.size(), 1u);
  // The box was checked, so the click unchecks it and sends 0. The next test shows 3 sent when the
  // click checks it.
  EXPECT_EQ(enables[0].args, (std::vector<int64_t>{1, 0}));
  EXPECT_EQ(status(2), QStringLiteral("禁用定时计划..."));
  EXPECT_FALSE(view->btnWeekDay->isEnabled());
}

// start leaves the plan read in flight. A click made then must be sent, and not undone when that
// read's reply is decoded.
TEST_F(PowerViewTest, AClickWhileThePlanIsBeingReadIsSent) {
  start();
  ASSERT_TRUE(api.running.has_value());
  ASSERT_EQ(view->model().lastReadPhase(), PollPhase::Plan);
  view->chbTimePlan->click();
  const auto enables = api.callsNamed("CMD_SetTimerEnable");
  ASSERT_EQ(enables.size(), 1u);
  EXPECT_EQ(enables[0].args, (std::vector<int64_t>{1, 3}));
  EXPECT_TRUE(view->btnWeekDay->isEnabled());
}

TEST_F(PowerViewTest, GridCellsAreDrawnByRowColumnAndItemType) {
  start();
  answer(plc::kBlockPlan, {});
  // Register 0 = 2 makes smoke sensor 2 read "错误", and register 2 = 1 makes the digital input read
  // "开".
  answer(plc::kBlockStatus, {{0, 2}, {2, 1}});
  const QImage grid = view->sgState->grab().toImage();
  auto corner = [&](int col, int row) {
    const QRect r = view->sgState->cellRect(col, row);
    return grid.pixelColor(r.left() + 1, r.top() + 1);
  };
  // Header row, fixed column, and rows 1 and 2 each have their own background colour.
  EXPECT_EQ(corner(1, 0), QColor(64, 64, 128));
  EXPECT_EQ(corner(0, 1), QColor(64, 128, 128));
  EXPECT_EQ(corner(1, 1), QColor(192, 220, 192));
  EXPECT_EQ(corner(1, 2), QColor(224, 252, 224));
  // Smoke sensor 2: "错误" in red; the digital input's "开" on a green ellipse.
  EXPECT_EQ(view->model().gridCell(1).text, "错误");
  const QRect input = view->sgState->cellRect(2, 2);
  EXPECT_EQ(grid.pixelColor(input.center().x() - 9, input.center().y()), QColor(0, 128, 0));
  bool red = false;
  const QRect smoke = view->sgState->cellRect(2, 1);
  // The whole cell is scanned for any strongly red pixel, so the test does not depend on where the
  // font places the text.
  for (int x = smoke.left(); x <= smoke.right() && !red; ++x) {
    for (int y = smoke.top(); y <= smoke.bottom() && !red; ++y) {
      const QColor c = grid.pixelColor(x, y);
      red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  }
  EXPECT_TRUE(red);
}

// Before any status reply the mains input's cell is only its background:
// no "关" on a black ellipse for a value nobody measured.
TEST_F(PowerViewTest, AnUnmeasuredInputCellDrawsNothing) {
  start();
  const QImage grid = view->sgState->grab().toImage();
  const QRect input = view->sgState->cellRect(2, 2);
  const QColor background(224, 252, 224);
  int others = 0;
  // The scan stops one short of right() and bottom(), so the cell's last column and row are not
  // counted.
  for (int x = input.left(); x < input.right(); ++x) {
    for (int y = input.top(); y < input.bottom(); ++y) others += grid.pixelColor(x, y) != background;
  }
  EXPECT_EQ(others, 0);
}

TEST_F(PowerViewTest, TimeOutsBlinkOfflineInRed) {
  start();
  // The first timeout only reports "超时". After a tick starts another read, a second timeout puts
  // the link offline with the alert flag set.
  api.finish(PlcResultTimeOut);
  EXPECT_EQ(status(2), QStringLiteral("超时"));
  view->model().tick();
  api.finish(PlcResultTimeOut);
  EXPECT_EQ(status(0), QStringLiteral("离线"));
  EXPECT_TRUE(view->model().statusAlert(0));

  // Drawn in red.
  const QImage bar = view->stbM->grab().toImage();
  const QRect rect = view->stbM->panelRect(0);
  bool red = false;
  for (int y = rect.top(); y <= rect.bottom() && !red; ++y) {
    for (int x = rect.left(); x <= rect.right() && !red; ++x) {
      const QColor c = bar.pixelColor(x, y);
      red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  }
  EXPECT_TRUE(red);

  // Each flash tick toggles the offline text between shown and blank.
  view->tFlash->tick();
  EXPECT_EQ(status(0), QString());
  view->tFlash->tick();
  EXPECT_EQ(status(0), QStringLiteral("离线"));
}

// Every text of the status bar can be read whole at the view's size: the
// program's own texts fit their panels; a text with a device path or a
// device name too long for its panel is cut with an ellipsis, and the bar's
// hint carries it whole.
TEST_F(PowerViewTest, StatusTextsFitTheirPanelsOrTheHintCarriesThem) {
  using tarnex_client::SerialFault;
  using tarnex_client::SerialPortProblem;
  const std::string serial = Replaced(kDemoIni, "ConnMode0=1", "ConnMode0=0");
  const std::string longPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  // fits says whether the action panel's text needs no hint. Every other panel's text must either
  // fit or appear as one line of the hint.
  const struct {
    const char *what;
    std::string ini;
    int32_t localPort;
    SerialPortProblem com1;
    std::function<void()> act;
    bool fits;  // the action panel's text fits without the hint
  } scenarios[] = {
      {"opened", kDemoIni, 0, {}, nullptr, true},
      {"online with clock and mode",
       kDemoIni,
       0,
       {},
       [this] {
         answer(plc::kBlockPlan, {});
         answer(plc::kBlockStatus, {{1, 0}});
         answer(plc::kBlockClock, {{140, 2024}, {141, 12}, {142, 31}, {145, 23}, {146, 59}});
       },
       true},
      {"offline",
       kDemoIni,
       0,
       {},
       [this] {
         api.finish(PlcResultTimeOut);
         view->model().tick();
         api.finish(PlcResultTimeOut);
       },
       true},
      {"local port held", kDemoIni, 8889, {}, nullptr, true},
      {"serial device gone", serial, 0, {SerialFault::Missing, "/dev/ttyS0", ""}, nullptr, true},
      {"serial device of another program", serial, 0, {SerialFault::Busy, "/dev/ttyUSB0", ""}, nullptr, true},
      {"serial device not allowed", serial, 0, {SerialFault::NoPermission, longPath, "dialout"}, nullptr, false},
      {"address 0", Replaced(kDemoIni, "Addr0=1", "Addr0=0"), 0, {}, nullptr, true},
      {"no controller", "[Parms]\r\nTemWarn=54\r\n[PLCParms]\r\nCount=0\r\n", 0, {}, nullptr, true},
      {"plan sent", kDemoIni, 0, {}, [this] { view->model().timePlanClick(false); }, true},
      // With the clock shown, the clock keeps its panel.
      {"a device with a long name switched on",
       Replaced(kDemoIni, "Name0=左屏", "Name0=一号机柜左侧主屏幕电源与风扇及照明回路总开关"),
       0,
       {},
       [this] {
         answer(plc::kBlockPlan, {});
         answer(plc::kBlockStatus, {});
         answer(plc::kBlockClock, {{140, 2024}, {141, 12}, {142, 31}, {145, 23}, {146, 59}});
         view->btnPowerOn->click();
       },
       false},
  };
  for (const auto &s : scenarios) {
    SCOPED_TRACE(s.what);
    // Each scenario builds a new view over a fresh fake, so no calls, taken ports or serial faults
    // carry over from the one before.
    view.reset();
    api = tarnex_client::testing::FakePlcApi{};
    link.localUdpPort = s.localPort;
    // A held local port, or a serial fault on COM1, also makes the open fail.
    if (s.localPort != 0) {
      api.openResult = -1;
      api.takenPorts.insert(s.localPort);
    }
    if (s.com1.fault != SerialFault::None) {
      api.openResult = -1;
      api.serialProblems[1] = s.com1;
    }
    start(s.ini);
    if (s.act) s.act();
    ASSERT_FALSE(status(2).isEmpty());

    const QFont font = ui::toQFont(view->stbM->controlFont());
    const QFontMetrics metrics(font);
    EXPECT_EQ(FitsPanel(*view->stbM, 2, font), s.fits) << status(2).toStdString();
    for (int panel = 0; panel < kStatusPanelCount; ++panel) {
      const QString text = status(panel);
      // A text fits when its pixel advance in the bar's font is no wider than its panel.
      const bool fits = metrics.horizontalAdvance(text) <= view->stbM->panelRect(panel).width();
      EXPECT_TRUE(fits || view->stbM->hint().split(QLatin1Char('\n')).contains(text))
          << "panel " << panel << ": " << text.toStdString() << " hint: " << view->stbM->hint().toStdString();
    }
    // When the action text fits, the hint must be empty, so every other panel's text has fit on
    // its own.
    if (s.fits) {
      EXPECT_EQ(view->stbM->hint(), QString());
    }
  }
  // The bar fills the view's width exactly.
  EXPECT_EQ(view->stbM->width(), 441);
  // The last panel's inclusive right edge, 440, is the bar's last pixel.
  EXPECT_EQ(view->stbM->panelRect(3).right(), 440);
}

TEST_F(PowerViewTest, ACutTextEndsInAnEllipsis) {
  api.openResult = -1;
  api.serialProblems[1] = {tarnex_client::SerialFault::Busy, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART-if00", ""};
  start(Replaced(kDemoIni, "ConnMode0=1", "ConnMode0=0"));
  const QString text = status(2);
  ASSERT_TRUE(text.startsWith(QStringLiteral("打开失败（/dev/serial/by-id/")));
  // Cut or not, the hint holds the whole text.
  EXPECT_EQ(view->stbM->hint(), text);

  // The panel draws the text cut to its width with an ellipsis: the same
  // pixels as the cut text, which fits, and not those of the whole text.
  const QRect rect(QPoint(0, 0), view->stbM->panelRect(2).size());
  const QFont font = ui::toQFont(view->stbM->controlFont());
  const auto draw = [&](const QString &shown) {
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    DrawStatusPanel(p, rect, 2, shown, false, Qt::black);
    return image;
  };
  // The text is elided with Qt's own right elision to the panel width and must end in U+2026. The
  // panel's drawing of the whole text must equal its drawing of this cut text, and differ from a
  // plain cut at the same length.
  const QString cut = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
  ASSERT_TRUE(cut.endsWith(QChar(0x2026)));
  EXPECT_EQ(draw(text), draw(cut));
  EXPECT_NE(draw(text), draw(text.left(cut.size())));
}

// Why a device does not open reads whole for ordinary device paths, up to
// 20 characters: the text takes the clock panel's room too, which shows
// nothing without a link. A longer path is cut, and the hint carries it. The
// bar is the view's fixed 441 pixels wide at any size of the main window.
TEST_F(PowerViewTest, OpenFailureTextsReadWholeForOrdinaryDevicePaths) {
  using tarnex_client::SerialFault;
  const std::string serial = Replaced(kDemoIni, "ConnMode0=1", "ConnMode0=0");
  const std::string longPath = "/dev/serial/by-id/usb-FTDI_FT232R-if00";
  const struct {
    SerialFault fault;
    std::string path;
    int32_t localPort;  // held by another program when not 0
    std::string text;
    bool fits;
  } cases[] = {
      {SerialFault::Missing, "/dev/ttyUSB0", 0, "打开失败（/dev/ttyUSB0 不存在）", true},
      {SerialFault::NoPermission, "/dev/ttyUSB0", 0, "打开失败（/dev/ttyUSB0 无权限，请加入 dialout 组）", true},
      {SerialFault::Busy, "/dev/ttyUSB0", 0, "打开失败（/dev/ttyUSB0 被其他程序占用）", true},
      {SerialFault::NotSerial, "/dev/ttyUSB0", 0, "打开失败（/dev/ttyUSB0 不是串口）", true},
      // 20 characters, capitals and digits among them.
      {SerialFault::Missing, "/dev/ttyMXUSB1234567", 0, "打开失败（/dev/ttyMXUSB1234567 不存在）", true},
      {SerialFault::NoPermission, "/dev/ttyMXUSB1234567", 0,
       "打开失败（/dev/ttyMXUSB1234567 无权限，请加入 dialout 组）", true},
      {SerialFault::Busy, "/dev/ttyMXUSB1234567", 0, "打开失败（/dev/ttyMXUSB1234567 被其他程序占用）", true},
      {SerialFault::NotSerial, "/dev/ttyMXUSB1234567", 0, "打开失败（/dev/ttyMXUSB1234567 不是串口）", true},
      {SerialFault::None, "", 8889, "打开失败（本地端口 8889 已被占用）", true},
      {SerialFault::NoPermission, longPath, 0, "打开失败（" + longPath + " 无权限，请加入 dialout 组）", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    view.reset();
    api = tarnex_client::testing::FakePlcApi{};
    api.openResult = -1;
    link.localUdpPort = c.localPort;
    if (c.localPort != 0) api.takenPorts.insert(c.localPort);
    if (c.fault != SerialFault::None) api.serialProblems[1] = {c.fault, c.path, "dialout"};
    // The held-port case needs the UDP settings of the demo file; the serial cases use COM1.
    start(c.localPort != 0 ? kDemoIni : serial);
    ASSERT_EQ(status(2).toStdString(), c.text);
    // The clock panel is empty without a link, which leaves its room free.
    EXPECT_EQ(status(3), QString());

    const QFont font = ui::toQFont(view->stbM->controlFont());
    const int width = QFontMetrics(font).horizontalAdvance(status(2));
    // Only a text that needs it takes the clock panel's room.
    const QRect panel = view->stbM->panelRect(2);
    // A text wider than 236 gets 341 = 236 + 2 + 103, the clock panel and the gap before it. A
    // shorter text keeps 236.
    EXPECT_EQ(panel.width(), width > kStatusPanelWidths[2] ? 341 : kStatusPanelWidths[2]) << width;
    EXPECT_EQ(FitsPanel(*view->stbM, 2, font), c.fits) << width << " in " << panel.width();
    // A text fits exactly when elision to the panel width leaves it unchanged.
    EXPECT_EQ(QFontMetrics(font).elidedText(status(2), Qt::ElideRight, panel.width()) == status(2), c.fits);
    EXPECT_EQ(view->stbM->hint(), c.fits ? QString() : status(2));
    // The link and mode panels keep their places.
    EXPECT_EQ(view->stbM->panelRect(0), QRect(0, 2, 48, 20));
    EXPECT_EQ(view->stbM->panelRect(1), QRect(50, 2, 48, 20));
  }
}

// An action text takes the clock panel's room only when it needs it and
// only while the clock shows nothing.
TEST(PowerViewParts, TheActionPanelTakesTheClocksRoomOnlyWhileItIsEmpty) {
  // The first argument is the text's width and the second says whether the clock shows. 237 pixels
  // with no clock gives 341. With the clock shown, or a width of 0, the defaults stay.
  EXPECT_EQ(StatusPanelWidths(kStatusPanelWidths[2], false), kStatusPanelWidths);
  EXPECT_EQ(StatusPanelWidths(kStatusPanelWidths[2] + 1, false), (std::array<int, 4>{48, 48, 341, 103}));
  EXPECT_EQ(StatusPanelWidths(kStatusPanelWidths[2] + 1, true), kStatusPanelWidths);
  EXPECT_EQ(StatusPanelWidths(0, false), kStatusPanelWidths);
}

// The hint shows on hover also while the window is not the active one, as
// when the operator points at the bar of a window behind another. The view
// is built on its own and put into its window afterwards, as the main window
// does it.
TEST_F(PowerViewTest, TheHintShowsOnHoverWhileTheWindowIsInactive) {
  api.openResult = -1;
  api.serialProblems[1] = {tarnex_client::SerialFault::Busy, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART-if00", ""};
  start(Replaced(kDemoIni, "ConnMode0=1", "ConnMode0=0"));
  ASSERT_FALSE(view->stbM->hint().isEmpty());

  ui::Form window(nullptr);
  window.setBounds(0, 0, 500, 640);
  // The view is put into the window after it was built, as the main window does it.
  view->setParentControl(&window);
  view->setVisible(true);
  window.show();
  // Another window, shown last, is the active one.
  ui::Form other(nullptr);
  other.setBounds(600, 0, 200, 200);
  other.show();
  // The check waits until the other window is really active, so the hover below happens over an
  // inactive window.
  ASSERT_TRUE(testsupport::waitFor([&] { return other.isActiveWindow(); }));
  ASSERT_FALSE(window.isActiveWindow());

  // The pointer comes once the windows are up.
  testsupport::processEvents();
  // The middle of the action panel is mapped into window coordinates, because the move is sent to
  // the window's native handle.
  const QPoint inBar = view->stbM->mapTo(&window, view->stbM->panelRect(2).center());
  QTest::mouseMove(window.windowHandle(), inBar);
  EXPECT_TRUE(testsupport::waitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), view->stbM->hint());
  QToolTip::hideText();
  view.reset();
}

TEST_F(PowerViewTest, DevicePanelsShowOneCellPerOutput) {
  start();
  const auto &panels = view->devicePanels();
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->caption(), QStringLiteral("左屏"));
  EXPECT_EQ(panels[1]->caption(), QStringLiteral("右屏"));
  // The selected device, 0 at the start, has a bevel 3 pixels wide; the others 1 pixel.
  EXPECT_EQ(panels[0]->bevelWidth(), 3);
  EXPECT_EQ(panels[1]->bevelWidth(), 1);
  EXPECT_EQ(panels[0]->bevelInner(), ui::Bevel::Lowered);
  EXPECT_EQ(panels[0]->bevelOuter(), ui::Bevel::Raised);
  EXPECT_EQ(panels[0]->popupMenu(), view->pmItem);
  const QFontMetrics metrics(ui::toQFont(panels[0]->controlFont()));
  // A panel is its caption's width plus 24, and never less than 60. Panels start at 12 with
  // 12-pixel gaps between them.
  const int width0 = std::max(60, metrics.horizontalAdvance(QStringLiteral("左屏")) + 24);
  EXPECT_EQ(panels[0]->boundsRect(), QRect(12, 12, width0, 40));
  EXPECT_EQ(panels[1]->left(), 12 + width0 + 12);
  EXPECT_EQ(view->scbDev->height(), 72);

  answer(plc::kBlockPlan, {});
  // Registers 32 to 35 are the output states, and 0 there means the output is on. Each device's
  // outputs share its panel's width, so a pixel near the left edge shows the first output and one
  // near the right edge the last.
  answer(plc::kBlockStatus, {{32, 0}, {33, 1}, {34, 2}, {35, 0}});
  // Device 0: output 0 on, output 1 off; device 1: output 2 off (2 is off), 3 on.
  auto pixel = [](TMyPanel *panel, int x, int y) { return panel->grab().toImage().pixelColor(x, y); };
  const int b0 = panels[0]->bevelWidth();
  EXPECT_EQ(pixel(panels[0], 2 * b0 + 1, 2 * b0 + 1), QColor(0, 255, 0));
  EXPECT_EQ(pixel(panels[0], panels[0]->width() - 2 * b0 - 2, 2 * b0 + 1), QColor(Qt::black));
  EXPECT_EQ(pixel(panels[1], 3, 3), QColor(Qt::black));
  EXPECT_EQ(pixel(panels[1], panels[1]->width() - 4, 3), QColor(0, 255, 0));

  // Any button selects a device.
  QTest::mousePress(panels[1], Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(view->model().selectedDevice(), 1);
  EXPECT_EQ(panels[0]->bevelWidth(), 1);
  EXPECT_EQ(panels[1]->bevelWidth(), 3);
  QTest::mouseRelease(panels[1], Qt::RightButton, {}, QPoint(5, 5));
}

TEST(PowerViewParts, DevicePanelsSitSideBySide) {
  // Widths: max(60, 30 + 24) = 60 and 100 + 24 = 124. Lefts: 12 and 12 + 60 + 12 = 84. Content: 84
  // + 124 + 12 = 220. That is wider than 200, so the box grows from 72 to 82, and at 220 it stays
  // 72. No devices give a content width of 0.
  const PanelLayout wide = LayoutDevicePanels({30, 100}, 200);
  EXPECT_EQ(wide.lefts, (std::vector<int>{12, 84}));
  EXPECT_EQ(wide.widths, (std::vector<int>{60, 124}));
  EXPECT_EQ(wide.contentWidth, 220);
  EXPECT_EQ(wide.boxHeight, 82);
  EXPECT_EQ(LayoutDevicePanels({30, 100}, 220).boxHeight, 72);
  EXPECT_EQ(LayoutDevicePanels({}, 220).contentWidth, 0);
}

TEST_F(PowerViewTest, ManyDevicesOverflowTheBox) {
  std::string ini = kDemoIni;
  std::string devices = "[DeviceParms]\r\nCount=8\r\n";
  for (int i = 0; i < 8; ++i) {
    devices += "Name" + std::to_string(i) + "=第" + std::to_string(i) + "块很长名字的显示屏\r\nPLC_ID" +
               std::to_string(i) + "=0\r\nID" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  }
  // Everything from [DeviceParms] up to [DoParms] is replaced by eight devices, all on controller
  // 0.
  const size_t from = ini.find("[DeviceParms]");
  const size_t to = ini.find("[DoParms]");
  ini.replace(from, to - from, devices);
  start(ini);
  const auto &panels = view->devicePanels();
  ASSERT_EQ(panels.size(), 8u);
  EXPECT_EQ(view->scbDev->height(), 82);
  // The scroll range ends 12 pixels after the last panel's right edge.
  EXPECT_EQ(view->scbDev->horzRange(), panels.back()->left() + panels.back()->width() + 12);
  EXPECT_TRUE(view->scbDev->horzScrollBarVisible());
  // A device without outputs is one black strip with its name.
  EXPECT_EQ(panels[5]->grab().toImage().pixelColor(3, 3), QColor(Qt::black));
}

TEST_F(PowerViewTest, AFailedOpenDisablesTheCommandsAndThePopupItems) {
  api.openResult = -1;
  start();
  EXPECT_EQ(status(2), QStringLiteral("打开设备失败"));
  EXPECT_FALSE(view->tmrM->running());
  EXPECT_FALSE(view->btnPowerOn->isEnabled());
  EXPECT_FALSE(view->chbTimePlan->isEnabled());
  EXPECT_FALSE(view->mnPowerOn->enabled());
  EXPECT_FALSE(view->mnPowerOff->enabled());
  // Of the popup items, only rename stays usable after a failed open.
  EXPECT_TRUE(view->mnRename->enabled());
  view->mnPowerOn->click();
  EXPECT_TRUE(api.commands().empty());
}

TEST_F(PowerViewTest, AControllerWithoutDevicesStopsTheLink) {
  start();
  view->cmbPLC->setItemIndex(1);
  // The second controller has one device; take it away and choose again.
  view->cmbPLCChange();
  EXPECT_EQ(view->devicePanels().size(), 1u);
  // The file is rewritten so that controller 1 has no device left, and the controller is chosen
  // again.
  dir.writeFile("User.ini", Gbk(Replaced(kDemoIni, "PLC_ID2=1", "PLC_ID2=0")));
  view->cmbPLCChange();
  EXPECT_TRUE(view->devicePanels().empty());
  EXPECT_FALSE(view->tmrM->running());
  EXPECT_FALSE(view->tFlash->running());
  EXPECT_FALSE(view->btnPowerOn->isEnabled());
  // The grid keeps its names with the link stopped.
  EXPECT_EQ(status(2), QString());
  EXPECT_EQ(view->sgState->cell(1, 1), QStringLiteral("环境亮度"));
}

TEST_F(PowerViewTest, RefusalsAreShownAndSendNothing) {
  // Device ID 32 is outside 0..31, so both commands are refused.
  start(Replaced(kDemoIni, "\nID0=0", "\nID0=32"));
  ui::Application::instance()->setTitle(QStringLiteral("Morvit"));
  MessageBoxScript boxes;
  // One scripted OK answers each of the two boxes.
  boxes.answer(ui::IDOK).answer(ui::IDOK);
  view->btnPowerOn->click();
  view->mnPowerOff->click();
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("设备号 32 超出 0..31。"));
  EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Morvit"));
  EXPECT_EQ(boxes.shown()[0].flags, ui::MB_OK);
  EXPECT_TRUE(api.callsNamed("CMD_PowerOnLC").empty());
  EXPECT_TRUE(api.callsNamed("CMD_PowerOffLC").empty());
}

// The buttons of the program's message boxes speak the system's language:
// the application object, which the program's main makes as this test's
// main does, installs Qt's translation (morvit_power_management_view_zh_test
// runs this on a Chinese desktop).
TEST_F(PowerViewTest, MessageBoxButtonsFollowTheSystemLanguage) {
  const QString language = QLocale::system().name();
  QString ok;
  if (language.startsWith(QLatin1String("zh_CN"))) {
    ok = QStringLiteral("确定");
  } else if (language == QLatin1String("C") || language.startsWith(QLatin1String("en"))) {
    ok = QStringLiteral("OK");
  } else {
    GTEST_SKIP() << "no expected text for " << language.toStdString();
  }
  start(Replaced(kDemoIni, "\nID0=0", "\nID0=32"));

  // The real box, read and closed once it runs.
  struct RealBox {
    // The scripted box function is taken out so the real QMessageBox runs, and the destructor puts
    // the script back.
    ui::MessageBoxFunction script = ui::setMessageBoxFunction(nullptr);
    ~RealBox() { ui::setMessageBoxFunction(std::move(script)); }
  } realBox;
  QStringList buttons;
  QString text;
  QTimer watch;
  // The click blocks in the box's modal loop, and this zero-interval timer runs inside that loop.
  // It waits for the box to appear, reads the box's text and buttons, presses OK and stops.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    watch.stop();
    text = box->text();
    for (QAbstractButton *button : box->buttons()) buttons << button->text();
    box->button(QMessageBox::Ok)->click();
  });
  watch.start(0);
  view->btnPowerOn->click();
  EXPECT_EQ(text, QStringLiteral("设备号 32 超出 0..31。"));
  EXPECT_EQ(buttons, QStringList{ok});
}

TEST_F(PowerViewTest, PowerOnSendsForTheSelectedDevice) {
  start();
  QTest::mousePress(view->devicePanels()[1], Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(view->devicePanels()[1], Qt::LeftButton, {}, QPoint(5, 5));
  view->btnPowerOn->click();
  const auto on = api.callsNamed("CMD_PowerOnLC");
  ASSERT_EQ(on.size(), 1u);
  // The arguments are 1 and the selected device's ID. The status names that device.
  EXPECT_EQ(on[0].args, (std::vector<int64_t>{1, 1}));
  EXPECT_EQ(status(2), QStringLiteral("开启右屏..."));
}

TEST_F(PowerViewTest, ShutdownLimitAsksWithItsPresetAndRefusesANonNumber) {
  start();
  answer(plc::kBlockPlan, {});
  // Register 24 = 600 tenths presets the dialog with "60".
  answer(plc::kBlockStatus, {{24, 600}});
  ModalScript modal;
  modal
      .then([](ui::Form &form) {
        auto &input = dynamic_cast<TfrmInput &>(form);
        EXPECT_EQ(input.lblRef->caption(), QStringLiteral("关闭温度"));
        EXPECT_EQ(input.text(), QStringLiteral("60"));
        input.eInput->setText(QStringLiteral("54.5"));
        return ui::mrOk;
      })
      .then([](ui::Form &form) {
        dynamic_cast<TfrmInput &>(form).eInput->setText(QStringLiteral("abc"));
        return ui::mrOk;
      })
      .answer(ui::mrCancel);
  MessageBoxScript boxes;
  boxes.answer(ui::IDOK);
  // Three clicks: 54.5 is sent as 545 tenths, "abc" is refused with a box, and the third dialog is
  // cancelled, sending nothing and showing no box.
  view->btnTemLimitClick();
  view->btnTemLimitClick();
  view->btnTemLimitClick();
  const auto aw = api.callsNamed("CMD_SetAW");
  ASSERT_EQ(aw.size(), 1u);
  EXPECT_EQ(aw[0].args, (std::vector<int64_t>{1, 0, 545}));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("不是数字：abc"));
}

TEST_F(PowerViewTest, AlarmTemperatureIsWrittenToTheFile) {
  start();
  ModalScript modal;
  modal.then([](ui::Form &form) {
    auto &input = dynamic_cast<TfrmInput &>(form);
    EXPECT_EQ(input.lblRef->caption(), QStringLiteral("报警温度"));
    EXPECT_EQ(input.text(), QStringLiteral("54"));
    input.eInput->setText(QStringLiteral("54.5"));
    return ui::mrOk;
  });
  view->btnTemWarnClick();
  EXPECT_EQ(view->model().alarmTemperature(), 54.5);
  // The alarm temperature goes only to the file; no command carries it.
  EXPECT_NE(dir.readFile("User.ini").find("TemWarn=54.5\r\n"), std::string::npos);
  EXPECT_TRUE(api.commands().size() <= 1);  // only the poll's read
}

TEST_F(PowerViewTest, RenameKeepsTheFileKeyAndRefusesWhatTheFileCannotHold) {
  start();
  // The right press selects device 1 for the rename.
  QTest::mousePress(view->devicePanels()[1], Qt::RightButton, {}, QPoint(5, 5));
  ModalScript modal;
  modal
      .then([](ui::Form &form) {
        auto &input = dynamic_cast<TfrmInput &>(form);
        EXPECT_EQ(input.lblRef->caption(), QStringLiteral("新名称"));
        EXPECT_EQ(input.eInput->lineEdit()->selectedText(), QStringLiteral("右屏"));
        input.eInput->setText(QStringLiteral("右侧大屏幕显示"));
        return ui::mrOk;
      })
      .then([](ui::Form &form) {
        // The emoji cannot be written to the GBK file, so the name is refused and the caption
        // kept.
        dynamic_cast<TfrmInput &>(form).eInput->setText(QStringLiteral("屏\U0001F600"));
        return ui::mrOk;
      });
  MessageBoxScript boxes;
  boxes.answer(ui::IDOK);
  const int before = view->devicePanels()[1]->width();
  view->mnRename->click();
  EXPECT_EQ(view->devicePanels()[1]->caption(), QStringLiteral("右侧大屏幕显示"));
  EXPECT_GT(view->devicePanels()[1]->width(), before);
  // The new name is stored under the same Name1 key.
  EXPECT_NE(dir.readFile("User.ini").find(Gbk("Name1=右侧大屏幕显示\r\n")), std::string::npos);

  view->mnRename->click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("名称含有无法保存的字符。"));
  EXPECT_EQ(view->devicePanels()[1]->caption(), QStringLiteral("右侧大屏幕显示"));
}

TEST_F(PowerViewTest, WeekPlanGoesBackAsTheDialogLeftIt) {
  start();
  // Register 83 + 8 = 91 is Monday's period 1 on-time: 0x071E = 7 * 256 + 30, which is 07:30.
  answer(plc::kBlockPlan, {{64, 3}, {83 + 8, 0x071E}});  // Monday: on 1 at 07:30
  ModalScript modal;
  modal.then([](ui::Form &form) {
    auto &dialog = dynamic_cast<TfrmWeekDay &>(form);
    EXPECT_EQ(dialog.onPicker(1, 1)->time(), QTime(7, 30));
    EXPECT_EQ(dialog.pcWeek->activePage(), dialog.page(0));
    dialog.enableBox(1, 2)->click();  // Monday, period 2
    return ui::mrOk;
  });
  view->btnWeekDayClick();
  const auto writes = api.callsNamed("CMD_Write");
  ASSERT_EQ(writes.size(), 1u);
  // 58 words starting at register 81. Word index 2 + 8 = 10 is register 91, which goes back
  // unchanged.
  EXPECT_EQ(writes[0].args, (std::vector<int64_t>{1, 81, 58}));
  ASSERT_EQ(writes[0].words.size(), 58u);
  EXPECT_EQ(writes[0].words[0], 0x0020);
  EXPECT_EQ(writes[0].words[1], 0);
  EXPECT_EQ(writes[0].words[2 + 8], 7 * 256 + 30);
  EXPECT_EQ(status(2), QStringLiteral("设置定时计划..."));
}

TEST_F(PowerViewTest, AViewFreedWhileItsDialogIsOpenIsLeftAlone) {
  // Each handler returns from its dialog to a view that is gone: nothing may
  // touch it or the link library any more.
  struct Case {
    const char *label;
    void (TfrmPLCManagement::*handler)();
  } cases[] = {
      {"week plan", &TfrmPLCManagement::btnWeekDayClick},
      {"shut-down temperature", &TfrmPLCManagement::btnTemLimitClick},
      {"alarm temperature", &TfrmPLCManagement::btnTemWarnClick},
      {"rename", &TfrmPLCManagement::mnRenameClick},
      {"link settings", &TfrmPLCManagement::btnCommunicationSettingsClick},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    start();
    const std::string before = ReadBytes(dir / "User.ini");
    ModalScript modal;
    // The dialog script frees the view and clears the record of calls, so any later call or file
    // write by the handler would show.
    modal.then([this](ui::Form &) {
      view.reset();
      api.clearCalls();
      return ui::mrOk;
    });
    // A raw pointer is kept because view is reset while the handler is still running.
    TfrmPLCManagement *raw = view.get();
    (raw->*c.handler)();
    ASSERT_EQ(modal.shown().size(), 1u);
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(api.calls.empty());
    EXPECT_EQ(ReadBytes(dir / "User.ini"), before);
  }
}

TEST_F(PowerViewTest, DestroyingTheViewDropsItsHandleThenCleansUp) {
  start();
  const HWND handle = view->handle();
  view.reset();
  // PLC_Cleanup is the last call the library sees.
  EXPECT_EQ(api.calls.back().name, "PLC_Cleanup");
  // A late notice finds no window.
  EXPECT_EQ(::SendMessageA(handle, tarnex_client::kPlcNoticeMessage, 3 | (1 << 16), 0), 0);
}

}  // namespace
}  // namespace morvit::testing
