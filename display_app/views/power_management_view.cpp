/*
 * A fixed-size PLC monitoring panel that is built once, centred in the frame, and kept in step
 * with a PowerManagementModel. The model reports changes through modelChanged as bit flags, and
 * each flag refreshes one area: the controller combo, the device panels, the status bar, the grid,
 * the plan check box or the enabled states. Buttons and menu items call model commands and pass
 * the result to report, which shows refusals and failures. Two timers drive the model's tick and
 * flashTick once run(true) is called. Library notices arrive as window messages and are forwarded
 * to the model.
 */
#include "display_app/views/power_management_view.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>

#include "display_app/dialogs/input_dialog.h"
#include "display_app/dialogs/plc_communication_settings.h"
#include "display_app/dialogs/week_day.h"
#include "display_app/model/plc_config.h"
#include "display_app/views/power_view_parts.h"
#include "display_app/views/status_hint.h"
#include "display_app/views/view_events.h"
#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/create_placed.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/controls/kwo_combo_box.h"
#include "skin_toolkit/frames/kwo_menu.h"

namespace morvit {
namespace {

// The main panel is 441 by 576. The title strip takes the top 48 pixels, and the client panel
// takes the remaining 528.
constexpr int kMainWidth = 441;
constexpr int kMainHeight = 576;
constexpr int kTitleHeight = 48;

// The strip behind the view's title.
QPixmap TitlePicture() {
  // A vertical gradient fill, finished with a 2-pixel light line along the bottom edge.
  QPixmap picture(kMainWidth, kTitleHeight);
  QPainter p(&picture);
  QLinearGradient gradient(0, 0, 0, kTitleHeight);
  gradient.setColorAt(0, QColor(32, 64, 128));
  gradient.setColorAt(1, QColor(8, 24, 64));
  p.fillRect(picture.rect(), gradient);
  p.fillRect(QRect(0, kTitleHeight - 2, kMainWidth, 2), QColor(96, 160, 224));
  return picture;
}

// A small thermometer beside the temperature buttons.
QPixmap ThermometerPicture(const QColor &liquid) {
  // Starts transparent, then draws the tube, the bulb and the liquid column in the given colour.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(64, 64, 64));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(6, 1, 4, 10), 2, 2);
  p.setBrush(liquid);
  p.drawEllipse(QRectF(4, 9, 8, 6));
  p.fillRect(QRectF(7, 5, 2, 6), liquid);
  return picture;
}

}  // namespace

TfrmPLCManagement::TfrmPLCManagement(ui::Component *owner, const tarnex_client::LinkServices &services)
    : ui::Frame(owner), api_(services.makeApi()) {
  // The model receives the API object that api_ holds, plus the link from the services.
  model_ = std::make_unique<PowerManagementModel>(*api_, services.link);
  build();
}

TfrmPLCManagement::~TfrmPLCManagement() {
  // beginDestroy makes isDying true, so later callbacks return early. Stopping the timers ends
  // calls into the model. Callbacks and timers are detached from the model before the library
  // shuts down, so nothing calls back into a half-destroyed view.
  beginDestroy();
  notifyViewEvent(ViewEvent::Destroyed, staticMetaObject.className());
  tmrM->stop();
  tFlash->stop();
  // Notices still on their way are dropped with the handle; the library's
  // worker then gets 0 at once.
  destroyHandle();
  model_->setChangeCallback(nullptr);
  model_->setTimers(nullptr);
  model_->shutdownLibrary();
}

void TfrmPLCManagement::build() {
  notifyViewEvent(ViewEvent::Created, staticMetaObject.className());
  setName(QStringLiteral("frmPLCManagement"));
  {
    // Controls are created inside this scope; the model is wired up only after it closes.
    ui::LoadingGuard loading(*this);
    setAlign(ui::Align::Client);
    setVisible(false);

    // Placed at the origin; FrameResize then centres it.
    pnlMain = ui::CreatePlaced<ui::Panel>(this, this, 0, 0, kMainWidth, kMainHeight);
    pnlMain->setPlain();
    pnlMain->setColor(platform::RGB(236, 240, 236));

    imgTitle = ui::CreatePlaced<ui::Image>(this, pnlMain, 0, 0, kMainWidth, kTitleHeight);
    imgTitle->setPicture(TitlePicture());

    // The two labels keep their boxes whatever their captions' size.
    lblTitle = ui::CreatePlaced<ui::Label>(this, pnlMain, 16, 12, 200, 24);
    lblTitle->setAutoSize(false);
    lblTitle->setTransparent(true);
    ui::Font titleFont;
    titleFont.height = 20;
    titleFont.bold = true;
    titleFont.color = platform::clWhite;
    lblTitle->setParentFont(false);
    lblTitle->setControlFont(titleFont);
    lblTitle->setCaption(QStringLiteral("PLC监控 V2.2"));

    pnlClient = ui::CreatePlaced<ui::Panel>(this, pnlMain, 0, kTitleHeight, kMainWidth, kMainHeight - kTitleHeight);
    pnlClient->setPlain();
    pnlClient->setParentColor(true);

    lblPLC = ui::CreatePlaced<ui::Label>(this, pnlClient, 12, 15, 56, 16);
    lblPLC->setAutoSize(false);
    lblPLC->setCaption(QStringLiteral("PLC地址"));

    cmbPLC = ui::CreatePlaced<kwo::TkwoComboBox>(this, pnlClient, 72, 12, 220, 22);
    cmbPLC->setStyle(kwo::TComboBoxStyle::csDropDownList);
    cmbPLC->OnChange = [this](ui::Control *) { cmbPLCChange(); };

    scbDev = ui::CreatePlaced<ui::ScrollBox>(this, pnlClient, 12, 44, kMainWidth - 24, 72);
    scbDev->setColor(platform::RGB(24, 24, 24));
    // Both ranges start at zero; layoutPanels later sets the horizontal range from the panels'
    // content width.
    scbDev->setVertRange(0);
    scbDev->setHorzRange(0);

    // The three columns and their lines, and room for the scroll bar.
    sgState = ui::CreatePlaced<ui::StringGrid>(this, pnlClient, 12, 134, 362, 210);
    sgState->setColCount(3);
    sgState->setRowCount(1);
    sgState->setFixedCols(0);
    sgState->setFixedRows(0);
    sgState->setLeftCol(0);
    sgState->setTopRow(0);
    sgState->setDefaultRowHeight(kGridRowHeight);
    for (int c = 0; c < 3; ++c) sgState->setColWidth(c, kGridColumnWidths[static_cast<size_t>(c)]);
    // With default drawing off, every cell is painted by sgStateDrawCell.
    sgState->setDefaultDrawing(false);
    sgState->setScrollBars(ui::GridScrollBars::Vertical);
    sgState->setColor(platform::RGB(224, 252, 224));
    sgState->OnDrawCell = [this](ui::StringGrid *, int col, int row, const QRect &rect, const ui::GridDrawState &,
                                 QPainter &painter) { sgStateDrawCell(col, row, rect, painter); };

    chbTimePlan = ui::CreatePlaced<kwo::TkwoCheckBox>(this, pnlClient, 12, 357, 130, 18);
    chbTimePlan->setCaption(QStringLiteral("启用定时计划"));
    chbTimePlan->OnClick = [this](ui::Control *) { chbTimePlanClick(); };

    auto button = [this](const QString &caption, int left, int top) {
      auto *b = ui::CreatePlaced<kwo::TImageButton>(this, pnlClient, left, top, 81, 25);
      b->setCaption(caption);
      return b;
    };
    btnWeekDay = button(QStringLiteral("编辑计划"), 150, 353);
    btnPowerOn = button(QStringLiteral("开启"), 12, 392);
    btnPowerOff = button(QStringLiteral("关闭"), 99, 392);
    btnTimeAdjust = button(QStringLiteral("校时"), 186, 392);
    btnCommunicationSettings = button(QStringLiteral("通讯设置"), 273, 392);
    imgTemLimit = ui::CreatePlaced<ui::Image>(this, pnlClient, 12, 436, 16, 16);
    imgTemLimit->setPicture(ThermometerPicture(QColor(0, 96, 192)));
    btnTemLimit = button(QStringLiteral("关闭温度"), 32, 432);
    imgTemWarn = ui::CreatePlaced<ui::Image>(this, pnlClient, 130, 436, 16, 16);
    imgTemWarn->setPicture(ThermometerPicture(QColor(208, 0, 0)));
    btnTemWarn = button(QStringLiteral("报警温度"), 150, 432);
    // Starts disabled; updateControls then sets each control from the model.
    btnWeekDay->setEnabled(false);

    btnPowerOn->OnClick = [this](ui::Control *) { btnPowerOnClick(); };
    btnPowerOff->OnClick = [this](ui::Control *) { btnPowerOffClick(); };
    btnTimeAdjust->OnClick = [this](ui::Control *) { btnTimeAdjustClick(); };
    btnCommunicationSettings->OnClick = [this](ui::Control *) { btnCommunicationSettingsClick(); };
    btnWeekDay->OnClick = [this](ui::Control *) { btnWeekDayClick(); };
    btnTemLimit->OnClick = [this](ui::Control *) { btnTemLimitClick(); };
    btnTemWarn->OnClick = [this](ui::Control *) { btnTemWarnClick(); };

    // The top is 576 - 48 - 22 = 506, so the bar sits on the client panel's bottom edge.
    stbM = ui::CreatePlaced<ui::StatusBar>(this, pnlClient, 0, kMainHeight - kTitleHeight - 22, kMainWidth, 22);
    stbM->setAlign(ui::Align::Bottom);
    stbM->setSizeGrip(false);
    // One owner-drawn panel for each entry in kStatusPanelWidths; stbMDrawPanel paints their text.
    for (int width : kStatusPanelWidths) stbM->addPanel(ui::StatusPanel{width, QString(), true});
    stbM->OnDrawPanel = [this](ui::StatusBar *, int panel, QPainter &painter, const QRect &rect) {
      stbMDrawPanel(panel, painter, rect);
    };

    // Both timers are created disabled; only run turns them on.
    tmrM = new ui::Timer(this);
    tmrM->setEnabled(false);
    tmrM->setInterval(PowerManagementModel::kPollIntervalMs);
    tmrM->OnTimer = [this](ui::Timer *) { model_->tick(); };
    tFlash = new ui::Timer(this);
    tFlash->setEnabled(false);
    tFlash->setInterval(PowerManagementModel::kFlashIntervalMs);
    tFlash->OnTimer = [this](ui::Timer *) { model_->flashTick(); };

    pmItem = new kwo::TkwoPopupMenu(this);
    auto item = [this](const QString &caption) {
      auto *m = new ui::MenuItem(this);
      m->setCaption(caption);
      pmItem->items()->add(m);
      return m;
    };
    mnPowerOn = item(QStringLiteral("Power On"));
    mnPowerOff = item(QStringLiteral("Power Off"));
    item(QStringLiteral("-"));
    mnRename = item(QStringLiteral("Rename"));
    // The menu items reuse the button handlers, so both paths report in the same way.
    mnPowerOn->OnClick = [this](ui::MenuItem *) { btnPowerOnClick(); };
    mnPowerOff->OnClick = [this](ui::MenuItem *) { btnPowerOffClick(); };
    mnRename->OnClick = [this](ui::MenuItem *) { mnRenameClick(); };
  }

  // The callback is installed before startLibrary, so the first changes already reach the view.
  // The notify window is this frame's handle, which is what routes notices to windowMessage.
  model_->setChangeCallback([this](uint32_t bits) { modelChanged(bits); });
  model_->setTimers(this);
  model_->setNotifyWindow(handle());
  model_->startLibrary();
  updateControls();
  FrameResize();
}

// --- life and layout -----------------------------------------------------------

void TfrmPLCManagement::LoadControllers() {
  // Loads only once. A load failure is shown as a Failed result with the loader's message.
  if (model_->controllersLoaded()) return;
  const auto loaded = model_->loadControllers(UserIniPath());
  if (!loaded.ok()) report(CommandResult{CommandResult::Status::Failed, loaded.error().message});
}

LRESULT TfrmPLCManagement::windowMessage(const platform::WindowMessage &message) {
  // Notices are decoded from wParam and handed to the model. The message returns 0 whether or not
  // the view is dying, and every other message goes to the base frame.
  if (message.message == tarnex_client::kPlcNoticeMessage) {
    if (isDying()) return 0;
    const tarnex_client::PlcNotice notice = tarnex_client::DecodePlcNotice(message.wParam);
    model_->handleNotice(notice.result);
    return 0;
  }
  return ui::Frame::windowMessage(message);
}

void TfrmPLCManagement::resized() {
  ui::Frame::resized();
  FrameResize();
}

void TfrmPLCManagement::FrameResize() {
  if (pnlMain == nullptr) return;
  const QRect client = clientRect();
  // Centres only when there is room: a client 641 wide gives left = (641 - 441) / 2 = 100, and
  // anything narrower gives 0, which pins the panel to the left.
  const int left = client.width() > pnlMain->width() ? (client.width() - pnlMain->width()) / 2 : 0;
  const int top = client.height() > pnlMain->height() ? (client.height() - pnlMain->height()) / 2 : 0;
  pnlMain->setBounds(left, top, pnlMain->width(), pnlMain->height());
}

// --- what the model changed ------------------------------------------------------

void TfrmPLCManagement::modelChanged(uint32_t bits) {
  if (isDying()) return;
  // Each bit is checked independently, so a single call can refresh several areas.
  if (bits & kChangeControllers) {
    const auto lines = model_->controllerLines();
    // The combo's items are replaced only when the line count changes; the selection is synced
    // whenever it differs from the model's.
    if (cmbPLC->count() != static_cast<int>(lines.size())) {
      QStringList strings;
      for (const std::string &line : lines) strings << ui::FromUtf8(line);
      cmbPLC->setItems(strings);
    }
    if (cmbPLC->itemIndex() != model_->selectedController()) cmbPLC->setItemIndex(model_->selectedController());
  }
  if (bits & kChangeDevices) {
    std::vector<int32_t> devices;
    // Panels are rebuilt only when the sequence of PositionInFile values changes. Otherwise the
    // existing panels just get new captions, bevels and positions.
    for (const TDevParm &d : model_->devices()) devices.push_back(d.PositionInFile);
    if (devices != panelDevices_) {
      rebuildPanels();
    } else {
      layoutPanels();
    }
  }
  if (bits & (kChangeOutputs | kChangeDevices)) {
    for (TMyPanel *panel : panels_) panel->update();
  }
  if (bits & kChangeStatusBar) {
    for (int i = 0; i < kStatusPanelCount; ++i) stbM->setPanelText(i, ui::FromUtf8(model_->statusText(i)));
    const QFont font = ui::toQFont(stbM->controlFont());
    // Widths depend on the pixel width of the action panel's text and on whether the clock text is
    // non-empty.
    const auto widths = StatusPanelWidths(QFontMetrics(font).horizontalAdvance(stbM->panel(kPanelAction).text),
                                          !model_->statusText(kPanelClock).empty());
    for (int i = 0; i < kStatusPanelCount; ++i) stbM->setPanelWidth(i, widths[static_cast<size_t>(i)]);
    UpdateOverflowHint(*stbM, font);
    stbM->update();
  }
  if (bits & kChangeGrid) updateGrid();
  if (bits & kChangePlan) chbTimePlan->setChecked(model_->timePlanChecked());
  if (bits & kChangeControls) updateControls();
}

void TfrmPLCManagement::rebuildPanels() {
  // std::exchange empties panels_ before the old panels are deleted.
  for (TMyPanel *panel : std::exchange(panels_, {})) delete panel;
  panelDevices_.clear();
  const TDevParmArray &devices = model_->devices();
  for (size_t i = 0; i < devices.size(); ++i) {
    auto *panel = new TMyPanel(this, [this](TMyPanel &p, QPainter &painter) { PaintDevicePanel(p, painter); });
    panel->setParentControl(scbDev);
    panel->setBorderWidth(0);
    panel->setBevelInner(ui::Bevel::Lowered);
    panel->setBevelOuter(ui::Bevel::Raised);
    panel->setColor(platform::RGB(0, 32, 0));
    ui::Font font = controlFont();
    font.color = platform::RGB(192, 0, 192);
    panel->setParentFont(false);
    panel->setControlFont(font);
    // The tag holds the device index, which PaintDevicePanel and DevMouseDown read back.
    panel->setTag(static_cast<intptr_t>(i));
    panel->setPopupMenu(pmItem);
    panel->OnMouseDown = [this, panel](ui::Control *, ui::MouseButton, ui::ShiftState, int, int) {
      DevMouseDown(panel);
    };
    panels_.push_back(panel);
    panelDevices_.push_back(devices[i].PositionInFile);
  }
  // The scroll position resets to the start whenever the set of panels changes.
  scbDev->setHorzPosition(0);
  layoutPanels();
}

void TfrmPLCManagement::layoutPanels() {
  const TDevParmArray &devices = model_->devices();
  std::vector<int> captionWidths;
  // Bounded by both lists, so panels and devices are paired only as far as the shorter one goes.
  for (size_t i = 0; i < panels_.size() && i < devices.size(); ++i) {
    TMyPanel *panel = panels_[i];
    panel->setCaption(ui::FromUtf8(devices[i].Name));
    panel->setBevelWidth(model_->bevelWidth(static_cast<int32_t>(i)));
    captionWidths.push_back(QFontMetrics(ui::toQFont(panel->controlFont())).horizontalAdvance(panel->caption()));
  }
  const PanelLayout layout = LayoutDevicePanels(captionWidths, scbDev->clientRect().width());
  scbDev->setHeight(layout.boxHeight);
  scbDev->setHorzRange(layout.contentWidth);
  scbDev->setVertRange(0);
  const int shift = scbDev->horzPosition();
  // Subtracting the scroll position is what makes the panels scroll inside the box.
  for (size_t i = 0; i < captionWidths.size(); ++i) {
    panels_[i]->setBounds(layout.lefts[i] - shift, kPanelTop, layout.widths[i], kPanelHeight);
  }
}

void TfrmPLCManagement::PaintDevicePanel(TMyPanel &panel, QPainter &painter) {
  const auto device = static_cast<int32_t>(panel.tag());
  // The tag is checked against the current device count before it is used as an index.
  if (device < 0 || static_cast<size_t>(device) >= model_->devices().size()) return;
  const int bevel = panel.bevelWidth();
  // The picture is inset by 2 × bevel on each side; a panel 120 wide with a bevel of 2 gives a
  // picture 112 wide.
  const QSize size(std::max(0, panel.width() - 4 * bevel), std::max(0, panel.height() - 4 * bevel));
  if (size.isEmpty()) return;
  QPixmap &picture = panel.picture();
  // The pixmap is reused until the panel's inner size changes.
  if (picture.size() != size) picture = QPixmap(size);
  DrawDevicePicture(picture, model_->deviceCells(device, size.width()), panel.caption(),
                    ui::toQFont(panel.controlFont()), ui::toQColor(panel.controlFont().color));
  painter.drawPixmap(2 * bevel, 2 * bevel, picture);
}

void TfrmPLCManagement::stbMDrawPanel(int panel, QPainter &painter, const QRect &rect) {
  painter.setFont(ui::toQFont(stbM->controlFont()));
  DrawStatusPanel(painter, rect, panel, ui::FromUtf8(model_->statusText(panel)), model_->statusAlert(panel),
                  ui::toQColor(stbM->controlFont().color));
}

void TfrmPLCManagement::sgStateDrawCell(int col, int row, const QRect &rect, QPainter &painter) {
  painter.setFont(ui::toQFont(sgState->controlFont()));
  // Combines the grid's stored cell text with the model's data for that row.
  DrawGridCell(painter, rect, col, row, sgState->cell(col, row), model_->gridCell(row));
}

void TfrmPLCManagement::updateGrid() {
  // At least one row is kept even when the model reports none.
  const int rows = std::max(1, model_->gridRowCount());
  if (sgState->rowCount() != rows) sgState->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    // Only columns 1 and 2 come from the model, and each cell is written only when its text
    // differs.
    for (int col = 1; col <= 2; ++col) {
      const QString text = ui::FromUtf8(model_->gridText(row, col));
      if (sgState->cell(col, row) != text) sgState->setCell(col, row, text);
    }
  }
  sgState->update();
}

void TfrmPLCManagement::updateControls() {
  using morvit::Control;
  // Each control is paired with the model flag that decides whether it is enabled.
  const std::pair<ui::Control *, Control> buttons[] = {
      {btnPowerOn, Control::PowerOn},   {btnPowerOff, Control::PowerOff}, {btnTimeAdjust, Control::TimeAdjust},
      {btnTemLimit, Control::TemLimit}, {btnTemWarn, Control::TemWarn},   {chbTimePlan, Control::TimePlan},
      {btnWeekDay, Control::WeekDay},
  };
  for (const auto &[control, which] : buttons) control->setEnabled(model_->enabled(which));
  mnPowerOn->setEnabled(model_->enabled(Control::MenuPowerOn));
  mnPowerOff->setEnabled(model_->enabled(Control::MenuPowerOff));
  btnTemWarn->setVisible(model_->alarmTemperatureVisible());
  imgTemWarn->setVisible(model_->alarmTemperatureVisible());
  btnTemLimit->setVisible(model_->shutdownLimitVisible());
  imgTemLimit->setVisible(model_->shutdownLimitVisible());
}

void TfrmPLCManagement::run(bool on) {
  tmrM->setEnabled(on);
  tFlash->setEnabled(on);
}

void TfrmPLCManagement::report(const CommandResult &result) {
  // Only Refused and Failed results with a non-empty message reach the user; every other result is
  // silent.
  if (result.status != CommandResult::Status::Refused && result.status != CommandResult::Status::Failed) return;
  if (result.message.empty()) return;
  const ui::Application *app = ui::Application::instance();
  // The caption uses the application's title when an application instance exists, and an empty
  // string otherwise.
  ui::messageBox(ui::FromUtf8(result.message), app != nullptr ? app->title() : QString(), ui::MB_OK);
}

// --- commands ----------------------------------------------------------------------

void TfrmPLCManagement::cmbPLCChange() { model_->selectController(cmbPLC->itemIndex()); }

void TfrmPLCManagement::DevMouseDown(TMyPanel *panel) {
  if (panel == nullptr) return;
  // Selects the device stored in the panel's tag. All panels are then repainted, so the previous
  // selection's look is cleared too.
  model_->selectDevice(static_cast<int32_t>(panel->tag()));
  for (TMyPanel *p : panels_) p->update();
}

void TfrmPLCManagement::btnPowerOnClick() { report(model_->powerOn()); }

void TfrmPLCManagement::btnPowerOffClick() { report(model_->powerOff()); }

void TfrmPLCManagement::btnTimeAdjustClick() { report(model_->setClock()); }

// The model receives the check state as it stands after the click.
void TfrmPLCManagement::chbTimePlanClick() { report(model_->timePlanClick(chbTimePlan->checked())); }

template <typename Make, typename Read>
std::optional<bool> TfrmPLCManagement::runDialog(Make make, Read read) {
  QPointer<TfrmPLCManagement> self(this);
  bool ok = false;
  {
    // The dialog lives only in this block: read runs whether or not OK was pressed, and the dialog
    // is destroyed before the liveness check below.
    const auto dialog = make();
    ok = dialog->showModal() == ui::mrOk;
    read(*dialog);
  }
  // The view may have gone while the dialog was open.
  if (self.isNull() || isDying()) return std::nullopt;
  return ok;
}

void TfrmPLCManagement::btnWeekDayClick() {
  WeekPlan plan;
  const auto ok = runDialog(
      [this] {
        auto dialog = std::make_unique<TfrmWeekDay>(nullptr);
        dialog->fill(model_->weekPlan());
        return dialog;
      },
      [&plan](TfrmWeekDay &dialog) { plan = dialog.plan(); });
  // The edited plan is sent only when the dialog closed with OK and the view still exists.
  if (ok.value_or(false)) report(model_->sendWeekPlan(plan));
}

std::optional<std::string> TfrmPLCManagement::askInput(const InputRequest &request, bool selectAll) {
  QString text;
  const auto ok = runDialog(
      [&] {
        auto dialog = std::make_unique<TfrmInput>(nullptr);
        dialog->prepare(ui::FromUtf8(request.label), ui::FromUtf8(request.preset), selectAll);
        return dialog;
      },
      [&text](TfrmInput &dialog) { text = dialog.text(); });
  // Returns nothing if the dialog was cancelled or the view went away while it was open.
  if (!ok.value_or(false)) return std::nullopt;
  return text.toStdString();
}

void TfrmPLCManagement::btnTemLimitClick() {
  // The shutdown-limit button needs a selected device, while the alarm button below does not check
  // for one.
  if (model_->selectedDevice() < 0) return;
  if (const auto text = askInput(model_->shutdownLimitInput())) report(model_->setShutdownLimit(*text));
}

void TfrmPLCManagement::btnTemWarnClick() {
  if (const auto text = askInput(model_->alarmTemperatureInput())) report(model_->setAlarmTemperature(*text));
}

void TfrmPLCManagement::mnRenameClick() {
  if (model_->selectedDevice() < 0) return;
  if (const auto text = askInput(model_->renameInput(), true)) report(model_->renameDevice(*text));
}

void TfrmPLCManagement::btnCommunicationSettingsClick() {
  TPlcParmArray edited;
  const auto ok = runDialog(
      [this] {
        return std::make_unique<TfrmPLCCommunicationSettings>(nullptr, model_->controllers(),
                                                              model_->selectedController());
      },
      [&edited](TfrmPLCCommunicationSettings &dialog) { edited = dialog.controllers(); });
  // Three outcomes: the view is gone and nothing happens; OK applies the edited controllers; any
  // other close calls cancelLinkSettings.
  if (!ok) return;
  if (*ok) {
    report(model_->applyLinkSettings(edited));
  } else {
    model_->cancelLinkSettings();
  }
}

}  // namespace morvit
