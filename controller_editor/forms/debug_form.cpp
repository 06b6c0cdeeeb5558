/*
 * Builds a fixed-layout register console and sends every operator command through
 * DebugConsoleLogic. The constructor makes the call interface first. FormCreate then creates the
 * logic on it before build, because build fills its edits from the logic's texts; after that it
 * presets the link choice from the editor globals and starts the logic with this window's handle.
 * Each command goes through run, which hands the typed controller address, host and UDP port to
 * the logic, calls the operation and reports the outcome. Replies arrive as notice messages:
 * windowMessage decodes them for the logic, and showTexts copies the logic's texts into the
 * matching controls.
 */
#include "controller_editor/forms/debug_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "controller_editor/forms/link_chooser.h"
#include "controller_editor/model/editor_globals.h"
#include "controller_editor/model/ip_text.h"
#include "platform/number_text.h"
#include "platform/ui/application.h"
#include "platform/ui/create_placed.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"

namespace {

using selkan::DebugConsoleLogic;

// QString::toStdString yields UTF-8, the form in which the logic takes every typed text.
std::string Utf8(const QString &text) { return text.toStdString(); }

// Joins the converted lines with newline characters, one memo line per entry.
QString Lines(const std::vector<std::string> &lines) { return ui::FromUtf8Lines(lines).join(QLatin1Char('\n')); }

// A masked edit's text as shown, with the blank character read as a space.
QString Shown(const ui::Edit &edit) {
  // displayText keeps the separators and a blank character at each unfilled place, so every field
  // stays where the mask puts it.
  QString text = edit.lineEdit()->displayText();
  text.replace(QLatin1Char('_'), QLatin1Char(' '));
  return text;
}

// The client size; the status bar takes its last 19 pixels, at top 640 - 19 = 621.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 640;
// With one pixel of grid line per cell plus 4, the grid is 3 * (54 + 1) + 4 = 169 wide and 11 *
// (18 + 1) + 4 = 213 high.
constexpr int kGridColumnWidth = 54;
constexpr int kGridRowHeight = 18;

}  // namespace

// The interface is made here, before the logic, which FormCreate builds on it by reference.
TDebugForm::TDebugForm(ui::Component *owner, const tarnex_client::LinkServices &services)
    : ui::Form(owner), api_(services.makeApi()), link_(services.link) {
  FormCreate();
}

TDebugForm::~TDebugForm() {
  // Once the form is dying, windowMessage drops notices without touching the logic or the
  // controls.
  beginDestroy();
  // The global is cleared only if it still points at this window.
  if (DebugForm == this) DebugForm = nullptr;
  // Notices still on their way are dropped with the handle, and a worker
  // still sending then gets 0 at once; only then the library closes every
  // link. Nothing here waits for the worker.
  destroyHandle();
  api_->cleanup();
}

void TDebugForm::FormCreate() {
  // The logic must exist before build, which reads its texts for the initial values.
  logic_ = std::make_unique<DebugConsoleLogic>(*api_, link_);
  build();
  centerOnScreen();
  const selkan::EditorGlobals &g = selkan::Global();
  // The radio buttons start on the link kind last kept in the globals.
  if (g.LinkIsNetwork) {
    rbNetwork->setChecked(true);
  } else {
    rbComm->setChecked(true);
  }
  // A port outside the list selects nothing; opening it then fails.
  cmbComm->widget()->setCurrentIndex(g.LinkPort >= 1 && g.LinkPort <= cmbComm->widget()->count() ? g.LinkPort - 1 : -1);
  eIP->setText(QStringLiteral("192.168.0.254"));
  mmTimer->widget()->clear();
  // From here on the logic's notices reach this window as kPlcNoticeMessage through its handle.
  logic_->start(handle());
}

void TDebugForm::build() {
  ui::LoadingGuard loading(*this);
  setName(QStringLiteral("DebugForm"));
  setCaption(QStringLiteral("PLC调试"));
  setClientWidth(kClientWidth);
  setClientHeight(kClientHeight);

  // Labels are 16 high, buttons 25 and edits 22; a button's click calls the given member through
  // its pointer.
  auto label = [this](ui::Control *parent, const QString &caption, int left, int top, int width) {
    auto *l = ui::CreatePlaced<ui::Label>(this, parent, left, top, width, 16);
    l->setTransparent(true);
    l->setCaption(caption);
    return l;
  };
  auto button = [this](ui::Control *parent, const QString &caption, int left, int top, int width,
                       void (TDebugForm::*handler)()) {
    auto *b = ui::CreatePlaced<ui::Button>(this, parent, left, top, width, 25);
    b->setCaption(caption);
    b->OnClick = [this, handler](ui::Control *) { (this->*handler)(); };
    return b;
  };
  auto edit = [this](ui::Control *parent, const QString &text, int left, int top, int width) {
    auto *e = ui::CreatePlaced<ui::Edit>(this, parent, left, top, width, 22);
    e->setText(text);
    return e;
  };
  // The mask is set before the text, so the text is laid into the mask's fields; masked edits are
  // 140 wide and sit on the form itself.
  auto masked = [&](const QString &mask, const QString &text, int left, int top) {
    auto *e = edit(this, QString(), left, top, 140);
    e->lineEdit()->setInputMask(mask);
    e->setText(text);
    return e;
  };
  // Both groups sit at top 156, 150 square, in two columns, with the first item selected so a
  // command acts on it until the operator picks another.
  auto radioGroup = [this](const QString &caption, const QStringList &items, int left) {
    auto *g = ui::CreatePlaced<ui::RadioGroup>(this, this, left, 156, 150, 150);
    g->setCaption(caption);
    g->setColumns(2);
    g->setItems(items);
    g->setItemIndex(0);
    return g;
  };
  // The logic's texts give the starting value, item names and network fields before any reply has
  // come.
  const selkan::DebugConsoleTexts &texts = logic_->texts();

  lblPLC = label(this, QStringLiteral("PLC地址"), 8, 12, 56);
  cmbPLC = ui::CreatePlaced<ui::ComboBox>(this, this, 68, 8, 80, 22);
  // Editable, so an address missing from the list can be typed; run takes the current text as it
  // stands.
  cmbPLC->widget()->setEditable(true);
  cmbPLC->widget()->addItems(ui::FromUtf8Lines(platform::TwoDigitLines(0, 256)));
  cmbPLC->widget()->setCurrentIndex(0);

  gbM = ui::CreatePlaced<ui::GroupBox>(this, this, 8, 36, 540, 82);
  gbM->setCaption(QStringLiteral("通讯方式"));
  const LinkChooser link = AddLinkChooser(
      *this, *gbM, {{12, 22, 90, 20}, {12, 50, 90, 20}, {112, 25}, {162, 21, 60, 22}, {112, 53}, {184, 49, 130, 22}});
  rbComm = link.rbComm;
  rbNetwork = link.rbNetwork;
  lblComm = link.lblComm;
  lblComm->setTransparent(true);
  cmbComm = link.cmbComm;
  lblIP = link.lblIP;
  lblIP->setTransparent(true);
  eIP = link.eIP;
  sbnOpenComm = button(gbM, QStringLiteral("打开"), 330, 20, 70, &TDebugForm::sbnOpenCommClick);
  sbnCloseComm = button(gbM, QStringLiteral("关闭"), 330, 48, 70, &TDebugForm::sbnCloseCommClick);

  lblReg = label(this, QStringLiteral("寄存器"), 8, 128, 48);
  eReg = edit(this, QStringLiteral("128"), 58, 124, 60);
  lblValue = label(this, QStringLiteral("数值"), 128, 128, 32);
  eValue = edit(this, ui::FromUtf8(texts.value), 162, 124, 70);
  sbnRead = button(this, QStringLiteral("读出"), 242, 122, 60, &TDebugForm::sbnReadClick);
  sbnWrite = button(this, QStringLiteral("写入"), 306, 122, 60, &TDebugForm::sbnWriteClick);
  sbnWrite2 = button(this, QStringLiteral("写入2"), 370, 122, 60, &TDebugForm::sbnWrite2Click);

  // showTexts renames these items by position after each notice.
  rgDO = radioGroup(QStringLiteral("DO"), ui::FromUtf8Lines(texts.outputs), 8);
  sbnO1 = button(this, QStringLiteral("开"), 8, 312, 72, &TDebugForm::sbnO1Click);
  sbnO2 = button(this, QStringLiteral("关"), 86, 312, 72, &TDebugForm::sbnO2Click);
  sbnReadO = button(this, QStringLiteral("读取输出状态"), 8, 342, 150, &TDebugForm::sbnReadOClick);

  rgDI = radioGroup(QStringLiteral("DI"), ui::FromUtf8Lines(texts.inputs), 166);
  sbnI1 = button(this, QStringLiteral("开"), 166, 312, 72, &TDebugForm::sbnI1Click);
  sbnI2 = button(this, QStringLiteral("关"), 244, 312, 72, &TDebugForm::sbnI2Click);
  sbnReadI = button(this, QStringLiteral("读取输入状态"), 166, 342, 150, &TDebugForm::sbnReadIClick);
  chbForce = ui::CreatePlaced<ui::CheckBox>(this, this, 166, 372, 80, 20);
  chbForce->setCaption(QStringLiteral("强制"));
  // Only the operator's click writes the flag; a decoded reply sets it
  // without a signal.
  connect(chbForce->widget(), &QCheckBox::clicked, this, [this] { chbForceClick(); });

  sg = ui::CreatePlaced<ui::StringGrid>(this, this, 324, 156, 3 * (kGridColumnWidth + 1) + 4,
                                        11 * (kGridRowHeight + 1) + 4);
  sg->setColCount(3);
  sg->setRowCount(11);
  // Row 0 is a fixed header row, so decoded logic rows start at row 1.
  sg->setFixedRows(1);
  sg->setFixedCols(0);
  sg->setLeftCol(0);
  sg->setTopRow(1);
  for (int c = 0; c < 3; ++c) sg->setColWidth(c, kGridColumnWidth);
  sg->setDefaultRowHeight(kGridRowHeight);
  sg->setCell(0, 0, QStringLiteral("逻辑编号"));
  sg->setCell(1, 0, QStringLiteral("输出DO"));
  sg->setCell(2, 0, QStringLiteral("延时"));
  sbnReadLogic = button(this, QStringLiteral("读取逻辑"), 324, 372, 120, &TDebugForm::sbnReadLogicClick);

  mmTimer = ui::CreatePlaced<ui::Memo>(this, this, 520, 156, 272, 210);
  mmTimer->widget()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sbnReadTimer = button(this, QStringLiteral("读取定时设置"), 520, 372, 120, &TDebugForm::sbnReadTimerClick);

  mmAin = ui::CreatePlaced<ui::Memo>(this, this, 8, 410, 308, 170);
  sbnReadAin = button(this, QStringLiteral("读取模拟量"), 8, 586, 120, &TDebugForm::sbnReadAinClick);

  lblMAC = label(this, QStringLiteral("MAC地址"), 324, 414, 56);
  // The ';_' part makes '_' the blank character, which Shown reads back as a space.
  meMAC = masked(QStringLiteral("hh.hh.hh.hh.hh.hh;_"), ui::FromUtf8(texts.network.mac), 384, 410);
  lblMIP = label(this, QStringLiteral("IP地址"), 324, 442, 56);
  meIP = masked(QStringLiteral("000.000.000.000;_"), ui::FromUtf8(texts.network.ip), 384, 438);
  lblPort = label(this, QStringLiteral("端口"), 324, 470, 56);
  mePort = edit(this, ui::FromUtf8(texts.network.port), 384, 466, 80);
  sbnConnRead = button(this, QStringLiteral("读出"), 540, 410, 80, &TDebugForm::sbnConnReadClick);
  sbnConnWrite = button(this, QStringLiteral("写入"), 540, 438, 80, &TDebugForm::sbnConnWriteClick);
  sbnRestore = button(this, QStringLiteral("恢复出厂设置"), 540, 500, 120, &TDebugForm::sbnRestoreClick);
  sbnExcmd = button(this, QStringLiteral("测试命令"), 670, 500, 100, &TDebugForm::sbnExcmdClick);
  sbnExcmd->setVisible(false);

  stbM = ui::CreatePlaced<ui::StatusBar>(this, this, 0, kClientHeight - 19, kClientWidth, 19);
  stbM->setAlign(ui::Align::Bottom);
  stbM->addPanel(ui::StatusPanel{kClientWidth, QString(), false});
}

LRESULT TDebugForm::windowMessage(const platform::WindowMessage &message) {
  // Only notice messages are handled here; everything else goes to the base form.
  if (message.message == tarnex_client::kPlcNoticeMessage) {
    if (isDying()) return 0;
    const tarnex_client::PlcNotice notice = tarnex_client::DecodePlcNotice(message.wParam);
    HandleCommResult(notice.function, notice.result);
    return 0;
  }
  return ui::Form::windowMessage(message);
}

void TDebugForm::HandleCommResult(uint16_t function, uint16_t result) {
  // The logic updates its texts first; decodedKind then tells showTexts which control group the
  // reply filled.
  logic_->handleNotice(function, result);
  showTexts(logic_->decodedKind());
}

template <typename Operation>
void TDebugForm::run(Operation operation) {
  // The address and host are read anew on each command, so a send always uses what is typed now.
  logic_->setController(Utf8(cmbPLC->widget()->currentText()));
  const std::string host = Utf8(eIP->text());
  // Over the network a frame goes only to an address typed in full.
  if (logic_->linkHandle() != -1 && logic_->networkLink() && !selkan::IsDottedQuad(host)) {
    ui::messageBox(QString::fromUtf8(selkan::kBadRemoteIpText), QStringLiteral("提示"), ui::MB_OK);
    return;
  }
  logic_->setHost(host);
  logic_->setControllerPort(selkan::Global().LinkUdpPort);
  switch (operation()) {
    case Outcome::NoLink: ui::messageBox(QStringLiteral("请先打开设备"), QStringLiteral("提示"), ui::MB_OK); return;
    case Outcome::Refused: {
      // Bad input is reported as the framework reports an error.
      const ui::Application *app = ui::Application::instance();
      ui::messageBox(ui::FromUtf8(logic_->message()), app != nullptr ? app->title() : QStringLiteral("PLC"),
                     ui::MB_OK | ui::MB_ICONERROR);
      return;
    }
    case Outcome::Sent:
    // Busy is treated like Sent: the status is refreshed and no message box appears.
    case Outcome::Busy: break;
  }
  // Write is not one of the kinds the switch in showTexts handles, so only the status, the item
  // names and the force flag are refreshed.
  showTexts(DebugConsoleLogic::Write);
}

void TDebugForm::showTexts(int32_t decodedKind) {
  const selkan::DebugConsoleTexts &texts = logic_->texts();
  stbM->setPanelText(0, ui::FromUtf8(texts.status));
  for (size_t i = 0; i < texts.outputs.size(); ++i) rgDO->setItem(static_cast<int>(i), ui::FromUtf8(texts.outputs[i]));
  for (size_t i = 0; i < texts.inputs.size(); ++i) rgDI->setItem(static_cast<int>(i), ui::FromUtf8(texts.inputs[i]));
  // setChecked emits no clicked signal, so this does not call chbForceClick again.
  chbForce->setChecked(texts.force);
  switch (decodedKind) {
    case DebugConsoleLogic::OneRegister: eValue->setText(ui::FromUtf8(texts.value)); break;
    case DebugConsoleLogic::Logic:
      for (size_t row = 0; row < texts.logic.size(); ++row) {
        for (size_t col = 0; col < texts.logic[row].size(); ++col) {
          // setCell takes the column first, then the row, shifted past the header:
          // texts.logic[0][2] lands in column 2, row 1.
          sg->setCell(static_cast<int>(col), static_cast<int>(row) + 1, ui::FromUtf8(texts.logic[row][col]));
        }
      }
      break;
    case DebugConsoleLogic::TimerPlan: mmTimer->widget()->setPlainText(Lines(texts.timer)); break;
    case DebugConsoleLogic::Network:
      meMAC->setText(ui::FromUtf8(texts.network.mac));
      meIP->setText(ui::FromUtf8(texts.network.ip));
      mePort->setText(ui::FromUtf8(texts.network.port));
      break;
    case DebugConsoleLogic::Analogue: mmAin->widget()->setPlainText(Lines(texts.analogue)); break;
    default: break;
  }
}

QString TDebugForm::macText() const { return Shown(*meMAC); }
QString TDebugForm::ipText() const { return Shown(*meIP); }

void TDebugForm::sbnOpenCommClick() {
  // The network flag is the opposite of the serial button; the port is the list index, -1 when
  // nothing is selected.
  logic_->open(!rbComm->checked(), cmbComm->widget()->currentIndex());
  // Opening or closing changes only the status and the shared texts, so Write is passed.
  showTexts(DebugConsoleLogic::Write);
}

void TDebugForm::sbnCloseCommClick() {
  logic_->close();
  showTexts(DebugConsoleLogic::Write);
}

void TDebugForm::sbnReadClick() {
  // Each command is wrapped in a lambda, so run sets the address, host and port before the
  // operation reads its controls and sends.
  run([this] { return logic_->readRegister(Utf8(eReg->text())); });
}
void TDebugForm::sbnWriteClick() {
  // This write takes the DI item selected now together with the value text.
  run([this] { return logic_->writeInputRegister(rgDI->itemIndex(), Utf8(eValue->text())); });
}
void TDebugForm::sbnWrite2Click() {
  run([this] { return logic_->writeRegister(Utf8(eReg->text()), Utf8(eValue->text())); });
}
void TDebugForm::sbnO1Click() {
  // On and off act on the DO item selected at the moment of the click.
  run([this] { return logic_->switchOutput(rgDO->itemIndex(), true); });
}
void TDebugForm::sbnO2Click() {
  run([this] { return logic_->switchOutput(rgDO->itemIndex(), false); });
}
void TDebugForm::sbnI1Click() {
  run([this] { return logic_->switchInput(rgDI->itemIndex(), true); });
}
void TDebugForm::sbnI2Click() {
  run([this] { return logic_->switchInput(rgDI->itemIndex(), false); });
}
void TDebugForm::chbForceClick() {
  // The logic gets the box's state as it is after the click.
  run([this] { return logic_->forceClicked(chbForce->checked()); });
  // A click that wrote nothing leaves the flag as the controller has it.
  chbForce->setChecked(logic_->texts().force);
}
void TDebugForm::sbnReadLogicClick() {
  run([this] { return logic_->readLogic(); });
}
void TDebugForm::sbnReadTimerClick() {
  run([this] { return logic_->readTimerPlan(); });
}
void TDebugForm::sbnConnReadClick() {
  run([this] { return logic_->readNetwork(); });
}
void TDebugForm::sbnConnWriteClick() {
  // MAC and IP go as the operator sees them, with blanks as spaces; the port goes as typed.
  run([this] { return logic_->writeNetwork(Utf8(macText()), Utf8(ipText()), Utf8(mePort->text())); });
}
void TDebugForm::sbnRestoreClick() {
  run([this] { return logic_->restoreFactorySettings(); });
}
void TDebugForm::sbnReadOClick() {
  run([this] { return logic_->readOutputs(); });
}
void TDebugForm::sbnReadIClick() {
  run([this] { return logic_->readInputs(); });
}
void TDebugForm::sbnReadAinClick() {
  run([this] { return logic_->readAnalogue(); });
}
void TDebugForm::sbnExcmdClick() {}

// Starts null; the destructor clears it when it points at the console being closed.
TDebugForm *DebugForm = nullptr;
