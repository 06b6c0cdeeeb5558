/*
 * A two-step wizard form built in code. Step 0 plays a searching animation and appends a detected
 * device name to a list. Step 1 builds two fixed LED screen models, shows the chosen one on a
 * scrollable LED panel, and maps units to cells through a popup menu. The constructor builds every
 * component, then runs FormCreate, which makes the LED panel. A show event that is not spontaneous
 * then goes to step 0, and the Prev and Next buttons move between steps through GotoStep. The
 * panel is attached to at most one model in screens_ at a time and is detached on every path that
 * frees models. pnlLedPanelResize stores the scroll layout in layout_, which placeLedPanel and the
 * scroll bar handlers reuse.
 */
#include "display_app/dialogs/auto_detect.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "display_app/model/unit_mapping.h"
#include "display_app/test_seams.h"
#include "display_app/views/led_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/create_placed.h"
#include "platform/ui/image.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/panel.h"
#include "platform/ui/timer.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_image_panel.h"
#include "skin_toolkit/controls/kwo_list_box.h"
#include "skin_toolkit/controls/kwo_page_control.h"
#include "skin_toolkit/controls/kwo_scroll_bar.h"
#include "skin_toolkit/frames/kwo_form.h"

namespace morvit {

// Starts null; nothing in this file assigns it.
TfrmAutoDetect *frmAutoDetect = nullptr;

namespace {

// The 41-pixel strip with 25-pixel buttons leaves (41 - 25) / 2 = 8 pixels above each button.
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kButtonStripHeight = 41;
constexpr int kTitleHeight = 40;
constexpr int kScreenListWidth = 89;
// The size of each animation frame, of the screen icon and of both image lists' cells.
constexpr int kFrameSize = 32;
constexpr int kAnimationFrames = 8;
// The timer interval between animation ticks.
constexpr int kAnimationInterval = 128;

// The two screens step 1 offers: units, columns, rows.
struct ScreenShape {
  int32_t units;
  int32_t cols;
  int32_t rows;
};
// In each shape, units equals cols times rows (8 × 6 = 48 and 6 × 4 = 24). The order matches the
// two list items that recreateScreens adds.
constexpr ScreenShape kScreenShapes[] = {{48, 8, 6}, {24, 6, 4}};

ui::Font titleFont() {
  ui::Font font;
  font.height = 16;
  font.bold = true;
  return font;
}

// One frame of the searching animation: eight dots round a ring, the dot
// at index bright and its two predecessors fading.
QPixmap searchFrame(int index) {
  QPixmap frame(kFrameSize, kFrameSize);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  constexpr double kPi = 3.14159265358979323846;
  for (int dot = 0; dot < kAnimationFrames; ++dot) {
    // age counts the steps since a dot was brightest. Adding kAnimationFrames keeps the left
    // operand non-negative when dot > index. With index 2, dot 2 gets 255, dot 1 gets 170, dot 0
    // gets 110 and the rest get 60.
    const int age = (index - dot + kAnimationFrames) % kAnimationFrames;
    const int shade = age == 0 ? 255 : age == 1 ? 170 : age == 2 ? 110 : 60;
    painter.setBrush(QColor(0, shade / 2, shade));
    const double angle = 2.0 * kPi * dot / kAnimationFrames;
    // Dot 0 sits at the top, at (16, 5), and higher dots go clockwise on a ring of radius 11. With
    // a 3-pixel dot radius, every dot stays inside the 32-pixel frame.
    const QPointF centre(16.0 + 11.0 * std::sin(angle), 16.0 - 11.0 * std::cos(angle));
    painter.drawEllipse(centre, 3.0, 3.0);
  }
  return frame;
}

// The icon of a screen in the screen list: a small matrix of cells.
QPixmap screenIcon() {
  QPixmap icon(kFrameSize, kFrameSize);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  // A dark body of 28 × 20 pixels, filled with a 4 × 3 grid of green cells spaced 7 across and 6
  // down.
  painter.fillRect(2, 5, 28, 20, QColor(0, 32, 32));
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 3; ++row) painter.fillRect(4 + col * 7, 7 + row * 6, 5, 4, QColor(0, 200, 0));
  }
  // The stand: a neck under the body, then a wider foot.
  painter.fillRect(13, 25, 6, 3, QColor(96, 96, 96));
  painter.fillRect(9, 28, 14, 2, QColor(96, 96, 96));
  return icon;
}

ui::MenuItem *addItem(ui::Component *owner, ui::MenuItem *parent, const QString &name, const QString &caption) {
  // The item belongs to owner, which frees it, and it is appended to parent's items.
  auto *item = new ui::MenuItem(owner);
  item->setName(name);
  item->setCaption(caption);
  parent->add(item);
  return item;
}

// A page's title, centred in the box it is given whatever its caption's size.
ui::Label *addTitle(ui::Component *owner, ui::Control *parent, const QString &name, const QString &caption,
                    const QRect &bounds) {
  auto *label =
      ui::CreatePlaced<ui::Label>(owner, parent, bounds.left(), bounds.top(), bounds.width(), bounds.height());
  label->setName(name);
  // AutoSize is off, so the label keeps the given bounds and the centre layout and alignment place
  // the text inside that box.
  label->setAutoSize(false);
  label->setCaption(caption);
  label->setParentFont(false);
  label->setControlFont(titleFont());
  label->setLayout(ui::TextLayout::Center);
  label->setAlignment(ui::TextAlignment::Center);
  return label;
}

}  // namespace

const QString &TfrmAutoDetect::detectedDeviceName() {
  // A static local, so the reference returned stays valid. It is the name added to the device list
  // each time a search finishes.
  static const QString name = QStringLiteral("Pellmar Screen1");
  return name;
}

TfrmAutoDetect::TfrmAutoDetect(ui::Component *owner) : ui::Form(owner) {
  {
    ui::LoadingGuard loading(*this);
    setName(QStringLiteral("frmAutoDetect"));
    setCaption(QStringLiteral("Auto Detect"));
    // This frame is the parent of the button strip and of the page control.
    sfrmAutoDetect = new kwo::TkwoForm(this);
    sfrmAutoDetect->setName(QStringLiteral("sfrmAutoDetect"));
    sfrmAutoDetect->setUIStyle(kwo::TkwoUIStyle::BlueGlass);
    sfrmAutoDetect->setRoundCorner(11);
    sfrmAutoDetect->setCaption(QStringLiteral("Auto Detect"));
    // The client size lies inside the frame's ring.
    setClientWidth(1020);
    setClientHeight(724);
    ui::SizeConstraints limits = constraints();
    limits.minWidth = 270;
    limits.minHeight = 50;
    setConstraints(limits);
    buildComponents();
    setWindowState(ui::WindowState::Maximized);
  }
  // Set only after the components exist, because FormCreate uses pmLedUnit and pnlLedPanel.
  // doCreate then runs it.
  OnCreate = [this](ui::Form *) { FormCreate(); };
  doCreate();
}

TfrmAutoDetect::~TfrmAutoDetect() {
  // Comes before FormDestroy so that the isDestroying checks in placeButtons and tsResize can stop
  // handlers reached while children are being freed.
  beginDestroy();
  FormDestroy();
}

void TfrmAutoDetect::buildComponents() {
  tmrAnimation = new ui::Timer(this);
  tmrAnimation->setName(QStringLiteral("tmrAnimation"));
  // The timer starts disabled and runs only after Start is pressed.
  tmrAnimation->setEnabled(false);
  tmrAnimation->setInterval(kAnimationInterval);
  tmrAnimation->OnTimer = [this](ui::Timer *sender) { tmrAnimationTimer(sender); };

  imglAnimation = new ui::ImageList(this);
  imglAnimation->setName(QStringLiteral("imglAnimation"));
  imglAnimation->setSize(kFrameSize, kFrameSize);
  // Frames 0..7 are stored in image list order. The tick uses this list's count, so replacing the
  // frames changes the cycle length.
  for (int i = 0; i < kAnimationFrames; ++i) imglAnimation->add(searchFrame(i));

  imglLedPanels = new ui::ImageList(this);
  imglLedPanels->setName(QStringLiteral("imglLedPanels"));
  imglLedPanels->setSize(kFrameSize, kFrameSize);
  // The only icon, index 0, is the image index both screen list items use.
  imglLedPanels->add(screenIcon());

  // Menus are built before the pages because buildMappingPage gives pmLedPanels to the screen
  // list.
  buildMenus();
  // The button strip first, so that the pages fill what is left above it.
  buildButtons();

  pcStep = new kwo::TkwoPageControl(this);
  pcStep->setName(QStringLiteral("pcStep"));
  pcStep->setParentControl(sfrmAutoDetect);
  pcStep->setAlign(ui::Align::Client);
  pcStep->OnChanging = [this](kwo::TkwoTab *sender, bool &allow) { pcStepChanging(sender, allow); };

  auto makePage = [this](const QString &name, const QString &caption) {
    auto *page = new kwo::TkwoTabSheet(this);
    page->setName(name);
    page->setPageControl(pcStep);
    page->setCaption(caption);
    // Pages start disabled, and tsShow enables each one when it is shown.
    page->setEnabled(false);
    page->OnShow = [this](ui::Control *sender) { tsShow(sender); };
    page->OnResize = [this](ui::Control *sender) { tsResize(sender); };
    return page;
  };
  tsDetecting = makePage(QStringLiteral("tsDetecting"), QStringLiteral("Detecting"));
  tsMapping = makePage(QStringLiteral("tsMapping"), QStringLiteral("Mapping"));
  buildDetectingPage();
  buildMappingPage();
  // step_ is still -1 after FormCreate, so the first GotoStep(0) runs in full even though this
  // page is already active.
  pcStep->setActivePage(tsDetecting);
}

void TfrmAutoDetect::buildDetectingPage() {
  // A fixed 505 × 452 panel. Being the page's first child, it is the control that tsResize
  // centres.
  pnlDetecting = ui::CreatePlaced<ui::Panel>(this, tsDetecting, 0, 0, 505, 452);
  pnlDetecting->setName(QStringLiteral("pnlDetecting"));

  lblDetecting = addTitle(this, pnlDetecting, QStringLiteral("lblDetecting"),
                          QStringLiteral("Detecting the devices online"), QRect(16, 12, 473, 28));

  // Centred horizontally: (505 - 32) / 2 = 236.
  imgAnimation = ui::CreatePlaced<ui::Image>(this, pnlDetecting, (505 - kFrameSize) / 2, 52, kFrameSize, kFrameSize);
  imgAnimation->setName(QStringLiteral("imgAnimation"));

  lblDevices = ui::CreatePlaced<ui::Label>(this, pnlDetecting, 16, 100, 473, 20);
  lblDevices->setName(QStringLiteral("lblDevices"));
  lblDevices->setAutoSize(false);
  lblDevices->setCaption(QStringLiteral("Devices detected"));

  lbDevices = ui::CreatePlaced<kwo::TkwoListBox>(this, pnlDetecting, 16, 124, 473, 312);
  lbDevices->setName(QStringLiteral("lbDevices"));
  lbDevices->setUIStyle(kwo::TkwoUIStyle::DeepBlue);
}

void TfrmAutoDetect::buildMappingPage() {
  // A fixed 969 × 577 panel, also centred on its page by tsResize.
  pnlMapping = ui::CreatePlaced<ui::Panel>(this, tsMapping, 0, 0, 969, 577);
  pnlMapping->setName(QStringLiteral("pnlMapping"));
  pnlMapping->setPlain();

  lblMapping = addTitle(this, pnlMapping, QStringLiteral("lblMapping"), QStringLiteral("Mapping the LED Units"),
                        QRect(0, 0, 969, kTitleHeight));
  // The title takes the top, the list the left side, and pnlLedPanel fills what is left.
  lblMapping->setAlign(ui::Align::Top);

  lvLedPanels = new ui::ListView(this);
  lvLedPanels->setName(QStringLiteral("lvLedPanels"));
  lvLedPanels->setParentControl(pnlMapping);
  lvLedPanels->setAlign(ui::Align::Left);
  lvLedPanels->setWidth(kScreenListWidth);
  lvLedPanels->setLargeImages(imglLedPanels);
  lvLedPanels->setPopupMenu(pmLedPanels);
  lvLedPanels->OnChange = [this](ui::ListView *sender, int item) { lvLedPanelsChange(sender, item); };

  pnlLedPanel = new ui::Panel(this);
  pnlLedPanel->setName(QStringLiteral("pnlLedPanel"));
  pnlLedPanel->setParentControl(pnlMapping);
  pnlLedPanel->setPlain();
  pnlLedPanel->setAlign(ui::Align::Client);
  // Every resize recomputes the scroll bars and the panel position.
  pnlLedPanel->OnResize = [this](ui::Control *sender) { pnlLedPanelResize(sender); };

  // The bars take the form's look; all three start hidden.
  scbVertical = new kwo::TkwoScrollBar(this);
  scbVertical->setName(QStringLiteral("scbVertical"));
  scbVertical->setVisible(false);
  scbVertical->setOrientation(kwo::TkwoProgressBarOrientation::kwoVertical);
  scbVertical->setParentControl(pnlLedPanel);
  scbVertical->OnChange = [this](ui::Control *sender) { scbVerticalChange(sender); };

  scbHorizontal = new kwo::TkwoScrollBar(this);
  scbHorizontal->setName(QStringLiteral("scbHorizontal"));
  scbHorizontal->setVisible(false);
  scbHorizontal->setParentControl(pnlLedPanel);
  scbHorizontal->OnChange = [this](ui::Control *sender) { scbHorizontalChange(sender); };

  pnlCorner = new kwo::TkwoImagePanel(this);
  pnlCorner->setName(QStringLiteral("pnlCorner"));
  pnlCorner->setVisible(false);
  pnlCorner->setParentControl(pnlLedPanel);
  // The corner is sized from the bars' current dimensions; pnlLedPanelResize places and shows it
  // later.
  pnlCorner->setBounds(0, 0, scbVertical->width(), scbHorizontal->height());
}

void TfrmAutoDetect::buildButtons() {
  pnlButtons = new ui::Panel(this);
  pnlButtons->setName(QStringLiteral("pnlButtons"));
  pnlButtons->setParentControl(sfrmAutoDetect);
  pnlButtons->setPlain();
  pnlButtons->setAlign(ui::Align::Bottom);
  pnlButtons->setHeight(kButtonStripHeight);
  pnlButtons->OnResize = [this](ui::Control *) { placeButtons(); };

  auto makeButton = [this](const QString &name, const QString &caption,
                           void (TfrmAutoDetect::*handler)(ui::Control *)) {
    auto *button = ui::CreatePlaced<kwo::TImageButton>(this, pnlButtons, 0, 0, kButtonWidth, kButtonHeight);
    button->setName(name);
    button->setCaption(caption);
    // The member-function pointer is captured, so each button calls its own handler on this form.
    button->OnClick = [this, handler](ui::Control *sender) { (this->*handler)(sender); };
    return button;
  };
  btnStart = makeButton(QStringLiteral("btnStart"), QStringLiteral("Start"), &TfrmAutoDetect::btnStartClick);
  btnPrev = makeButton(QStringLiteral("btnPrev"), QStringLiteral("Prev"), &TfrmAutoDetect::btnPrevClick);
  btnNext = makeButton(QStringLiteral("btnNext"), QStringLiteral("Next"), &TfrmAutoDetect::btnNextClick);
  btnFinished =
      makeButton(QStringLiteral("btnFinished"), QStringLiteral("Finished"), &TfrmAutoDetect::btnFinishedClick);
  btnCancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), &TfrmAutoDetect::btnCancelClick);
  setCancelControl(btnCancel);
  placeButtons();
}

void TfrmAutoDetect::placeButtons() {
  // The buttons may already be gone while the form's children are freed.
  if (isDestroying()) return;
  // Right-aligned from Cancel leftwards, centred in the strip's height.
  const QRect client = pnlButtons->clientRect();
  const int top = client.top() + (client.height() - kButtonHeight) / 2;
  // Buttons go right to left from Cancel. In a strip with client width 600 starting at 0, Cancel's
  // left is 600 - 8 - 73 = 519, then 438, 357, 276 and 195.
  int left = client.right() + 1 - kButtonGap - kButtonWidth;
  for (kwo::TImageButton *button : {btnCancel, btnFinished, btnNext, btnPrev, btnStart}) {
    // A button not yet created is skipped without using up a position.
    if (button == nullptr) continue;
    button->setBounds(left, top, kButtonWidth, kButtonHeight);
    left -= kButtonWidth + kButtonGap;
  }
}

void TfrmAutoDetect::buildMenus() {
  pmLedPanels = new ui::PopupMenu(this);
  pmLedPanels->setName(QStringLiteral("pmLedPanels"));
  mnLEDPanelProp =
      addItem(this, pmLedPanels->items(), QStringLiteral("mnLEDPanelProp"), QStringLiteral("LED Panel Properties"));
  mnLEDPanelProp->OnClick = [this](ui::MenuItem *sender) { mnLEDPanelPropClick(sender); };

  pmLedUnit = new ui::PopupMenu(this);
  pmLedUnit->setName(QStringLiteral("pmLedUnit"));
  pmLedUnit->OnPopup = [this](ui::PopupMenu *sender) { pmLedUnitPopup(sender); };
  ui::MenuItem *root = pmLedUnit->items();
  // Has no click handler; pmLedUnitPopup refills its submenu with one item per unit each time the
  // menu opens.
  mnMapping = addItem(this, root, QStringLiteral("mnMapping"), QStringLiteral("Mapping"));
  mnZoomOut = addItem(this, root, QStringLiteral("mnZoomOut"), QStringLiteral("Zoom Out"));
  mnZoomOut->OnClick = [this](ui::MenuItem *sender) { mnZoomOutClick(sender); };
  mnZoomIn = addItem(this, root, QStringLiteral("mnZoomIn"), QStringLiteral("Zoom In"));
  mnZoomIn->OnClick = [this](ui::MenuItem *sender) { mnZoomInClick(sender); };
  // The "-" caption item sits between the zoom entries and Clear.
  mnSeparator = addItem(this, root, QStringLiteral("N1"), QStringLiteral("-"));
  nmClearMap = addItem(this, root, QStringLiteral("nmClearMap"), QStringLiteral("Clear"));
  nmClearMap->OnClick = [this](ui::MenuItem *sender) { nmClearMapClick(sender); };
}

void TfrmAutoDetect::FormCreate() {
  // The panel belongs to nobody until step 1 places it; FormDestroy frees it.
  ledPanel_ = new TLedPanel(nullptr);
  ledPanel_->setName(QStringLiteral("LedPanel"));
  // When the panel's size changes, the scroll layout is recomputed as if pnlLedPanel had been
  // resized.
  ledPanel_->OnSizeChange = [this](ui::Control *) { pnlLedPanelResize(pnlLedPanel); };
  ledPanel_->setPopupMenu(pmLedUnit);
  screens_.clear();
  // -1 matches no step, so the first GotoStep(0) is not skipped.
  step_ = -1;
}

// Because GotoStep ignores the current step, showing the form again while on step 0 does not reset
// it.
void TfrmAutoDetect::FormShow() { GotoStep(0); }

void TfrmAutoDetect::FormDestroy() {
  // Nothing may reach a model once the panel is gone, and the panel must be
  // detached before its models go.
  if (tmrAnimation != nullptr) tmrAnimation->stop();
  // Cleared so that list changes during teardown no longer reach lvLedPanelsChange.
  if (lvLedPanels != nullptr) lvLedPanels->OnChange = nullptr;
  if (ledPanel_ != nullptr) {
    ledPanel_->SetPanelData(nullptr);
    delete ledPanel_;
    ledPanel_ = nullptr;
  }
  // The models go only after the panel has let go of them.
  screens_.clear();
}

void TfrmAutoDetect::showEvent(QShowEvent *event) {
  ui::Form::showEvent(event);
  // Spontaneous show events, which come from the window system, do not re-run FormShow.
  if (!event->spontaneous()) FormShow();
}

void TfrmAutoDetect::GotoStep(int32_t n) {
  if (n == step_) return;
  // The timer is stopped so that the animation never keeps ticking on another page.
  tmrAnimation->stop();
  step_ = n;
  // Page indices follow step numbers: 0 is tsDetecting and 1 is tsMapping.
  pcStep->activatePageIndex(n);
  if (n == 0) {
    showStep0();
  } else if (n == 1) {
    showStep1();
  }
}

void TfrmAutoDetect::showStep0() {
  btnStart->setEnabled(true);
  btnPrev->setEnabled(false);
  // Next is enabled only if a device was found on an earlier visit.
  btnNext->setEnabled(lbDevices->count() > 0);
  btnFinished->setEnabled(false);
  btnCancel->setEnabled(true);
  // Draws whatever frame index the restarted animation returns.
  drawAnimationFrame(animation_.restart());
}

void TfrmAutoDetect::showStep1() {
  btnStart->setEnabled(false);
  btnPrev->setEnabled(true);
  btnNext->setEnabled(false);
  btnFinished->setEnabled(false);
  btnCancel->setEnabled(true);
  // Each entry into step 1 builds new models, so any mapping made before going back to step 0 is
  // dropped.
  recreateScreens();
}

void TfrmAutoDetect::recreateScreens() {
  // The panel lets go of the old model before it is freed; the list is
  // filled only once the new models exist, so its change events never see
  // a freed one.
  ledPanel_->SetPanelData(nullptr);
  screens_.clear();
  for (const ScreenShape &shape : kScreenShapes) {
    // Each model is built from its unit count, then given its rows and columns.
    auto screen = std::make_unique<TLedPanelData>(shape.units);
    screen->SetRows(shape.rows);
    screen->SetCols(shape.cols);
    screens_.push_back(std::move(screen));
  }
  lvLedPanels->clearItems();
  lvLedPanels->addItem(QStringLiteral("Pellmar Screen1"), 0);
  lvLedPanels->addItem(QStringLiteral("Pellmar Screen2"), 0);
  ledPanel_->setParentControl(pnlLedPanel);
  // The list's OnChange handler, lvLedPanelsChange, is what attaches a model to the panel.
  lvLedPanels->setItemIndex(0);
}

void TfrmAutoDetect::btnStartClick(ui::Control *) {
  // Next stays off during a search and is turned back on by the tick that finishes it.
  btnNext->setEnabled(false);
  tmrAnimation->start();
}

void TfrmAutoDetect::btnPrevClick(ui::Control *) { GotoStep(step_ - 1); }

void TfrmAutoDetect::btnNextClick(ui::Control *) { GotoStep(step_ + 1); }

void TfrmAutoDetect::btnCancelClick(ui::Control *) { setModalResult(ui::mrCancel); }

void TfrmAutoDetect::btnFinishedClick(ui::Control *) {}

// Refuses every change the page control asks about.
void TfrmAutoDetect::pcStepChanging(kwo::TkwoTab *, bool &allowChange) { allowChange = false; }

void TfrmAutoDetect::tsShow(ui::Control *sender) {
  if (sender != nullptr) sender->setEnabled(true);
}

void TfrmAutoDetect::tsResize(ui::Control *sender) {
  // control(0) is the page's fixed-size panel.
  if (isDestroying() || sender == nullptr || sender->controlCount() == 0) return;
  ui::Control *panel = sender->control(0);
  const QRect client = sender->clientRect();
  // Centred when smaller than the page. For example, a page 1000 wide with the 969-wide panel
  // gives left 15; a narrower page pins the panel to 0.
  const int left = panel->width() < client.width() ? (client.width() - panel->width()) / 2 : 0;
  const int top = panel->height() < client.height() ? (client.height() - panel->height()) / 2 : 0;
  panel->setBounds(left, top, panel->width(), panel->height());
}

void TfrmAutoDetect::drawAnimationFrame(int32_t index) {
  QPixmap picture(kFrameSize, kFrameSize);
  // The background takes the panel's colour, so the transparent parts of a frame blend in.
  picture.fill(ui::toQColor(pnlDetecting->color()));
  {
    QPainter painter(&picture);
    // An index past the strip draws nothing: the picture stays blank.
    imglAnimation->draw(painter, 0, 0, index);
  }
  imgAnimation->setPicture(picture);
  imgAnimation->update();
}

void TfrmAutoDetect::tmrAnimationTimer(ui::Timer *) {
  // The animation is given the current frame count. A finished tick appends the device name again
  // each time a search completes.
  const DetectionAnimation::Tick tick = animation_.tick(imglAnimation->count());
  if (tick.finished) {
    lbDevices->addItem(detectedDeviceName());
    if (lbDevices->count() > 0) btnNext->setEnabled(true);
    tmrAnimation->stop();
  }
  // A frame is drawn on every tick, including the finishing one.
  drawAnimationFrame(tick.frame);
}

void setAnimationFramesForTests(TfrmAutoDetect &wizard, int n) {
  // Replaces the frames with n plain squares, so a test can set the cycle length and tell which
  // frame was drawn from its colour.
  wizard.imglAnimation->clear();
  for (int i = 0; i < n; ++i) {
    QPixmap frame(kFrameSize, kFrameSize);
    frame.fill(ui::toQColor(autoDetectTestFrameColour(i)));
    wizard.imglAnimation->add(frame);
  }
}

platform::TColor autoDetectTestFrameColour(int i) {
  // For example, i 0 gives (40, 200, 90) and i 1 gives (65, 183, 90).
  return platform::RGB(static_cast<uint8_t>(40 + (i * 25) % 200), static_cast<uint8_t>(200 - (i * 17) % 150), 90);
}

// Null when there is no panel, or when the panel has no model attached.
TLedPanelData *TfrmAutoDetect::attachedModel() const { return ledPanel_ != nullptr ? ledPanel_->Data() : nullptr; }

bool TfrmAutoDetect::allScreensMapped() const {
  // With screens_ empty, as before step 1, all_of returns true.
  return std::all_of(screens_.begin(), screens_.end(), [](const auto &screen) { return screen->AllUnitsMapped(); });
}

void TfrmAutoDetect::lvLedPanelsChange(ui::ListView *, int item) {
  // Rejects -1 and any index past the models, since the list can report no selection.
  if (ledPanel_ == nullptr || item < 0 || item >= static_cast<int>(screens_.size())) return;
  TLedPanelData *screen = screens_[static_cast<size_t>(item)].get();
  // Attached first: the resizes below repaint with this model.
  ledPanel_->SetPanelData(screen);
  // The panel takes its grid size from the model just attached.
  ledPanel_->SetRows(screen->Rows);
  ledPanel_->SetCols(screen->Cols);
  pnlLedPanelResize(pnlLedPanel);
}

void TfrmAutoDetect::pnlLedPanelResize(ui::Control *) {
  // layingOut_ blocks reentry. Moving and resizing the bars below may set off resize or change
  // events that would come back here or to the bar handlers.
  if (ledPanel_ == nullptr || layingOut_) return;
  layingOut_ = true;
  const QRect client = pnlLedPanel->clientRect();
  const int32_t barWidth = scbVertical->width();
  const int32_t barHeight = scbHorizontal->height();
  // The content is the LED panel plus kPanelMargin on each side.
  layout_ = ComputeScrollLayout(ledPanel_->width() + 2 * kPanelMargin, ledPanel_->height() + 2 * kPanelMargin,
                                client.width(), client.height(), barWidth, barHeight, kPanelMargin);
  auto setBar = [](kwo::TkwoScrollBar &bar, const ScrollBarLayout &place, int width, int height) {
    bar.setBounds(place.left, place.top, width, height);
    bar.setMax(place.max);
    bar.setLineButton(place.lineButton);
    // The small and large changes take a uint16, so the step is clamped to 0..65535. The page size
    // gets the unclamped step.
    bar.setSmallChange(static_cast<uint16_t>(std::clamp(place.step, 0, 0xFFFF)));
    bar.setLargeChange(static_cast<uint16_t>(std::clamp(place.step, 0, 0xFFFF)));
    bar.setPageSize(place.step);
    bar.setVisible(place.visible);
  };
  // The horizontal bar is length wide and barHeight tall, and the vertical bar the other way
  // round.
  setBar(*scbHorizontal, layout_.horizontal, layout_.horizontal.length, barHeight);
  setBar(*scbVertical, layout_.vertical, barWidth, layout_.vertical.length);
  pnlCorner->setBounds(layout_.cornerLeft, layout_.cornerTop, barWidth, barHeight);
  pnlCorner->setVisible(layout_.cornerVisible);
  // The flag is cleared before placeLedPanel, so the panel is placed once, from the bar positions
  // just set.
  layingOut_ = false;
  placeLedPanel();
}

void TfrmAutoDetect::placeLedPanel() {
  // PlaceContent turns the stored layout and the two bar positions into the panel's top-left
  // corner.
  const ContentPlace place = PlaceContent(layout_, scbHorizontal->position(), scbVertical->position());
  ledPanel_->setBounds(place.left, place.top, ledPanel_->width(), ledPanel_->height());
}

void TfrmAutoDetect::scbVerticalChange(ui::Control *) {
  // Changes fired while the layout is being set are ignored; pnlLedPanelResize places the panel
  // itself once at the end.
  if (layingOut_ || ledPanel_ == nullptr) return;
  placeLedPanel();
}

void TfrmAutoDetect::scbHorizontalChange(ui::Control *) {
  if (layingOut_ || ledPanel_ == nullptr) return;
  placeLedPanel();
}

void TfrmAutoDetect::pmLedUnitPopup(ui::PopupMenu *) {
  mnMapping->clear();
  const TLedPanelData *screen = attachedModel();
  if (screen == nullptr) return;
  for (int32_t i = 0; i < screen->Count; ++i) {
    auto *item = new ui::MenuItem(this);
    // Three digits with leading zeros, so address 7 reads "007".
    item->setCaption(QString::asprintf("%.3d", screen->Units[static_cast<size_t>(i)].Address));
    // The tag holds the unit's index in the model, and mnMappingClick reads it back.
    item->setTag(i);
    item->OnClick = [this](ui::MenuItem *sender) { mnMappingClick(sender); };
    mnMapping->add(item);
  }
}

void TfrmAutoDetect::mnMappingClick(ui::MenuItem *item) {
  TLedPanelData *screen = attachedModel();
  if (screen == nullptr || item == nullptr) return;
  const intptr_t tag = item->tag();
  // The tag is checked again against the model attached now, which may differ from the one the
  // menu was built for.
  if (tag < 0 || tag >= screen->Count) return;
  // Maps the unit to the panel's selected column and row. If MapUnitToCell returns false, nothing
  // is repainted.
  if (!MapUnitToCell(*screen, static_cast<int32_t>(tag), ledPanel_->SelCol(), ledPanel_->SelRow())) return;
  ledPanel_->update();
  // Next turns on only once every model in screens_ reports all its units mapped.
  if (allScreensMapped()) btnNext->setEnabled(true);
}

void TfrmAutoDetect::mnZoomOutClick(ui::MenuItem *) {
  // Adds 10 to the cell size.
  if (ledPanel_ != nullptr) ledPanel_->SetCellSize(ledPanel_->CellSize() + 10);
}

void TfrmAutoDetect::mnZoomInClick(ui::MenuItem *) {
  // Takes 10 off the cell size.
  if (ledPanel_ != nullptr) ledPanel_->SetCellSize(ledPanel_->CellSize() - 10);
}

void TfrmAutoDetect::nmClearMapClick(ui::MenuItem *) {
  TLedPanelData *screen = attachedModel();
  if (screen == nullptr) return;
  // The attached model's mapping is cleared, and the panel repaints to show it.
  screen->ClearMapping();
  ledPanel_->update();
}

void TfrmAutoDetect::mnLEDPanelPropClick(ui::MenuItem *) {
  // Does nothing while no screen is selected in the list.
  if (lvLedPanels->itemIndex() < 0) return;
  const ui::Application *app = ui::Application::instance();
  // Shows an OK box with empty text, using the application's title as the caption when an
  // application instance exists.
  ui::messageBox(QString(), app != nullptr ? app->title() : QString(), ui::MB_OK);
}

}  // namespace morvit
