/*
 * Edits the current project's device logic in a tree of controllers, their devices and each
 * device's output entries, next to a tree of the outputs of the controller in view. A bottom panel
 * edits the chosen device's name or the chosen entry's delay. Each edit changes the project first,
 * then the node; nodeOf maps nodes to list rows by tree position, so tree order must follow
 * DevicesOf and entry order. Changes made by code block the tree's signals and call tvLogicChange
 * directly. A controller is downloaded through download_ after a TConnForm dialog; its notices
 * refresh the status bar.
 */
#include "controller_editor/forms/device_form.h"

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <vector>

#include "controller_editor/forms/conn_form.h"
#include "controller_editor/forms/form_parts.h"
#include "controller_editor/model/editor_globals.h"
#include "controller_editor/model/name_text.h"
#include "controller_editor/model/project.h"
#include "platform/number_text.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/panel.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/widget_host.h"

namespace {

// Role on the output tree's nodes that holds the output's position in OutputCtrl; sbnAddDevClick
// reads it back.
constexpr int kOutputPosRole = Qt::UserRole;
constexpr int kMaxDelayTyped = 255;

// The tree pictures: 0 a controller or output list, 1 an output, 2 a device.
enum TreeImage { kImageList = 0, kImageOutput = 1, kImageDevice = 2 };

// Standard style icons; a value outside the enum gets an empty icon.
QIcon TreeIcon(TreeImage image) {
  QStyle *style = QApplication::style();
  switch (image) {
    case kImageList: return style->standardIcon(QStyle::SP_DirIcon);
    case kImageOutput: return style->standardIcon(QStyle::SP_FileIcon);
    case kImageDevice: return style->standardIcon(QStyle::SP_ComputerIcon);
  }
  return {};
}

// The name is stored in CP936 and shown with the '单元' suffix.
QString ControllerText(const selkan::Project &p, int ctrl) {
  return ui::FromCp936(p.PLCCtrl[ctrl].Name) + QStringLiteral("单元");
}

// An entry shows its output's name, or "?" for an output the list lacks.
QString EntryText(const selkan::Project &p, uint32_t entry) {
  const int pos = selkan::EntryOutput(entry);
  return pos < p.OutputCtrl.Count() ? ui::FromCp936(p.OutputCtrl[pos].Name) : QStringLiteral("?");
}

// Whole numbers in bottom..top only. The plain validator lets a number with
// as many digits as top through as unfinished ("300" under 255), so the
// box would hold a value it cannot take.
class RangeValidator : public QIntValidator {
 public:
  RangeValidator(int bottom, int top, QObject *parent) : QIntValidator(bottom, top, parent) {}

  // Only Intermediate answers are narrowed: with top 255, '300' becomes Invalid and the keystroke
  // is refused, while '25' or an empty box stays Intermediate.
  State validate(QString &input, int &pos) const override {
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate) return state;
    bool ok = false;
    const int value = input.toInt(&ok);
    return ok && (value < bottom() || value > top()) ? Invalid : state;
  }
};

void ShowBox(const QString &text) { ui::messageBox(text, QStringLiteral("提示"), ui::MB_OK); }

// The project is looked up on each use and is never kept by the form.
selkan::Project &CurrentProject() { return selkan::Global().project; }

}  // namespace

// download_ works on *api_ and link_, so both must be declared before it.
TDeviceForm::TDeviceForm(ui::Component *owner, const tarnex_client::LinkServices &services)
    : ui::Form(owner), api_(services.makeApi()), link_(services.link), download_(*api_, link_) {
  build();
}

TDeviceForm::~TDeviceForm() {
  // The form is marked dying first, so the tree handlers and windowMessage ignore anything that
  // arrives while the controls go.
  beginDestroy();
  // Notices still on their way go with the handle (the library's worker then
  // gets 0 at once); only then are the library's links closed. Nothing here
  // waits for a send still running.
  destroyHandle();
  api_->cleanup();
}

// --- building --------------------------------------------------------------------

void TDeviceForm::build() {
  // Icons are cached by image number; newNode reads them back by that index.
  for (TreeImage image : {kImageList, kImageOutput, kImageDevice}) treeIcons_[image] = TreeIcon(image);
  setName(QStringLiteral("DeviceForm"));
  setCaption(QStringLiteral("设备管理"));
  {
    ui::LoadingGuard loading(*this);
    setBounds(0, 0, 640, 480);

    tlbM = NewControl<ui::ToolBar>(*this, QStringLiteral("tlbM"), 0, 0, 640, 28);
    tlbM->setAlign(ui::Align::Top);
    tlbM->setShowCaptions(true);
    tlbM->setFlat(true);
    tlbM->setButtonSize(48, 24);
    const auto tool = [this](const QString &name, const QString &caption, int left, void (TDeviceForm::*handler)()) {
      auto *button = NewCaptioned<ui::ToolButton>(*this, name, caption, left, 0, 48, 24, tlbM);
      button->OnClick = [this, handler](ui::Control *) { (this->*handler)(); };
      return button;
    };
    sbnAddLogic = tool(QStringLiteral("sbnAddLogic"), QStringLiteral("添加"), 0, &TDeviceForm::sbnAddLogicClick);
    sbnDeleteLogic =
        tool(QStringLiteral("sbnDeleteLogic"), QStringLiteral("删除"), 48, &TDeviceForm::sbnDeleteLogicClick);
    sbnMoveUp = tool(QStringLiteral("sbnMoveUp"), QStringLiteral("上移"), 96, &TDeviceForm::sbnMoveUpClick);
    sbnMoveDown = tool(QStringLiteral("sbnMoveDown"), QStringLiteral("下移"), 144, &TDeviceForm::sbnMoveDownClick);
    // An 8-wide divider separates the move tools from the download tool.
    ui::CreatePlaced<ui::ToolButton>(this, tlbM, 192, 0, 8, 24)->setStyle(ui::ToolButtonStyle::Divider);
    sbnSaveTo = tool(QStringLiteral("sbnSaveTo"), QStringLiteral("下载"), 200, &TDeviceForm::sbnSaveToClick);

    stbM = NewControl<ui::StatusBar>(*this, QStringLiteral("stbM"), 0, 461, 640, 19);
    stbM->setAlign(ui::Align::Bottom);
    stbM->addPanel(ui::StatusPanel{600, QString(), false});

    // The 40-high strip above the status bar that holds pnlL1 and pnlL2.
    pnlM = NewControl<ui::Panel>(*this, QStringLiteral("pnlM"), 0, 421, 640, 40);
    pnlM->setAlign(ui::Align::Bottom);

    // The two alternative panels fill pnlM; one at a time is shown.
    const auto alternative = [this](const QString &name) {
      auto *panel = NewControl<ui::Panel>(*this, name, 1, 1, 638, 38, pnlM);
      panel->setPlain();
      panel->setAlign(ui::Align::Client);
      return panel;
    };
    const auto label = [this](ui::Control *parent, const QString &caption, int left) {
      // The label sizes itself to its caption.
      auto *label = ui::CreatePlaced<ui::Label>(this, parent, left, 12, 0, 0);
      label->setCaption(caption);
      return label;
    };
    pnlL1 = alternative(QStringLiteral("pnlL1"));
    lblName = label(pnlL1, QStringLiteral("设备名称"), 12);
    cmbName = NewControl<ui::ComboBox>(*this, QStringLiteral("cmbName"), 80, 8, 200, 22, pnlL1);
    cmbName->widget()->setEditable(true);
    // Typed names never become list items; the list only offers starting names.
    cmbName->widget()->setInsertPolicy(QComboBox::NoInsert);
    cmbName->widget()->addItems({QStringLiteral("显示屏"), QStringLiteral("空调"), QStringLiteral("风机"),
                                 QStringLiteral("风扇"), QStringLiteral("电子钟"), QStringLiteral("数码管")});
    // textEdited fires only for typing and textActivated only for a pick from the list, so a name
    // set by code does not write back.
    connect(cmbName->widget()->lineEdit(), &QLineEdit::textEdited, this, &TDeviceForm::cmbNameChange);
    connect(cmbName->widget(), &QComboBox::textActivated, this, &TDeviceForm::cmbNameChange);

    pnlL2 = alternative(QStringLiteral("pnlL2"));
    lblDelay = label(pnlL2, QStringLiteral("延迟时间"), 12);
    eDelay = NewControl<ui::Edit>(*this, QStringLiteral("eDelay"), 80, 8, 80, 22, pnlL2);
    // Delays are sent in eight bits: nothing above 255 can be typed.
    eDelay->lineEdit()->setValidator(new RangeValidator(0, kMaxDelayTyped, eDelay->lineEdit()));
    connect(eDelay->lineEdit(), &QLineEdit::textEdited, this, &TDeviceForm::eDelayChange);
    lblDelayUnit = label(pnlL2, QStringLiteral("0.1秒"), 168);

    pnlDev = NewControl<ui::Panel>(*this, QStringLiteral("pnlDev"), 420, 28, 220, 393);
    pnlDev->setPlain();
    pnlDev->setAlign(ui::Align::Right);

    pnlBtn = NewControl<ui::Panel>(*this, QStringLiteral("pnlBtn"), 0, 359, 220, 34, pnlDev);
    pnlBtn->setPlain();
    pnlBtn->setAlign(ui::Align::Bottom);
    const auto button = [this](const QString &name, const QString &caption, int left, void (TDeviceForm::*handler)()) {
      auto *b = NewCaptioned<ui::Button>(*this, name, caption, left, 4, 75, 25, pnlBtn);
      b->OnClick = [this, handler](ui::Control *) { (this->*handler)(); };
      return b;
    };
    sbnAddDev = button(QStringLiteral("sbnAddDev"), QStringLiteral("添加"), 24, &TDeviceForm::sbnAddDevClick);
    sbnDeleteDev = button(QStringLiteral("sbnDeleteDev"), QStringLiteral("删除"), 112, &TDeviceForm::sbnDeleteDevClick);

    tvDev = NewControl<ui::TreeView>(*this, QStringLiteral("tvDev"), 0, 0, 220, 359, pnlDev);
    tvDev->setAlign(ui::Align::Client);
    tvDev->widget()->setHeaderHidden(true);
    // The trees may still speak while the form's controls are freed.
    connect(tvDev->widget(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node, int) {
      if (!isDying()) tvDevDblClick(node);
    });

    tvLogic = NewControl<ui::TreeView>(*this, QStringLiteral("tvLogic"), 0, 28, 420, 393);
    tvLogic->setAlign(ui::Align::Client);
    tvLogic->widget()->setHeaderHidden(true);
    connect(tvLogic->widget(), &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
              if (!isDying()) tvLogicChange(current);
            });
  }
  centerOnScreen();

  // Nothing is chosen yet, so both panels are hidden and download is off.
  pnlL1->setVisible(false);
  pnlL2->setVisible(false);
  sbnSaveTo->setEnabled(false);
  buildLogicTree();
  // Selecting the first controller fires currentItemChanged, so tvLogicChange runs for it and can
  // turn download on.
  if (QTreeWidgetItem *first = tvLogic->widget()->topLevelItem(0)) {
    first->setExpanded(true);
    tvLogic->widget()->setCurrentItem(first);
  }
  api_->startup(tarnex_client::kDirectMode);
  doCreate();
}

void TDeviceForm::buildLogicTree() {
  const selkan::Project &p = CurrentProject();
  QTreeWidget *tree = tvLogic->widget();
  // Signals stay blocked while the tree is cleared and refilled, so no handler sees half-built
  // nodes.
  const QSignalBlocker quiet(tree);
  tree->clear();
  for (int c = 0; c < p.PLCCtrl.Count(); ++c) {
    // The top-level position equals the controller index, which nodeOf relies on.
    auto *controller = newNode(ControllerText(p, c), kImageList);
    tree->addTopLevelItem(controller);
    // Devices of a controller the list lacks have no node to go under.
    for (int32_t row : selkan::DevicesOf(p, c)) {
      QTreeWidgetItem *device = addDeviceNode(controller, row);
      // Entries are added in list order, so a node's child index is its entry index.
      for (uint32_t entry : p.DeviceCtrl[row].Entries) addEntryNode(device, entry);
    }
  }
}

QTreeWidgetItem *TDeviceForm::newNode(const QString &text, int image) const {
  auto *node = new QTreeWidgetItem(QStringList{text});
  // An image outside the cache leaves the node without an icon.
  if (image >= 0 && image < static_cast<int>(treeIcons_.size())) node->setIcon(0, treeIcons_[image]);
  return node;
}

QTreeWidgetItem *TDeviceForm::addDeviceNode(QTreeWidgetItem *controller, int device) {
  auto *node = newNode(ui::FromCp936(CurrentProject().DeviceCtrl[device].Name), kImageDevice);
  controller->addChild(node);
  return node;
}

QTreeWidgetItem *TDeviceForm::addEntryNode(QTreeWidgetItem *device, uint32_t entry) {
  auto *node = newNode(EntryText(CurrentProject(), entry), kImageOutput);
  device->addChild(node);
  return node;
}

void TDeviceForm::buildOutputTree(int ctrl) {
  const selkan::Project &p = CurrentProject();
  QTreeWidget *tree = tvDev->widget();
  tree->clear();
  // A controller outside the list, such as -1 from nodeOf, leaves the tree empty.
  if (ctrl < 0 || ctrl >= p.PLCCtrl.Count()) return;
  auto *root = newNode(ControllerText(p, ctrl) + QStringLiteral("输出口"), kImageList);
  tree->addTopLevelItem(root);
  // By ascending number, as the outputs are wired.
  for (int32_t pos : selkan::OutputsOf(p, ctrl)) {
    auto *node = newNode(ui::FromCp936(p.OutputCtrl[pos].Name), kImageOutput);
    // The position is kept on the node because the tree order alone does not give the output's
    // row.
    node->setData(0, kOutputPosRole, pos);
    root->addChild(node);
  }
  root->setExpanded(true);
  // The first output is made current, so adding works without a click on this tree.
  if (root->childCount() > 0) tree->setCurrentItem(root->child(0));
}

// --- the tree's mapping ------------------------------------------------------------

TDeviceForm::LogicNode TDeviceForm::nodeOf(QTreeWidgetItem *node) const {
  LogicNode n;
  if (node == nullptr) return n;
  QTreeWidgetItem *deviceNode = nullptr;
  QTreeWidgetItem *controllerNode = nullptr;
  // Depth gives the kind: a top-level node is a controller, its child a device, a grandchild an
  // entry.
  if (node->parent() == nullptr) {
    n.kind = LogicNode::Kind::Controller;
    controllerNode = node;
  } else if (node->parent()->parent() == nullptr) {
    n.kind = LogicNode::Kind::Device;
    deviceNode = node;
    controllerNode = node->parent();
  } else {
    n.kind = LogicNode::Kind::Entry;
    deviceNode = node->parent();
    controllerNode = deviceNode->parent();
    n.entry = deviceNode->indexOfChild(node);
  }
  n.ctrl = tvLogic->widget()->indexOfTopLevelItem(controllerNode);
  // A top-level node beyond the controller list maps to an empty LogicNode.
  if (n.ctrl < 0 || n.ctrl >= CurrentProject().PLCCtrl.Count()) return {};
  if (deviceNode != nullptr) {
    const std::vector<int32_t> devices = selkan::DevicesOf(CurrentProject(), n.ctrl);
    // The device's row is found by child position: if DevicesOf gives rows {3, 7}, the second
    // child is row 7.
    const int k = controllerNode->indexOfChild(deviceNode);
    if (k >= 0 && k < static_cast<int>(devices.size())) n.device = devices[static_cast<size_t>(k)];
  }
  // An entry past its device's count, or under a device with no row, maps to None, and so does
  // such a device below.
  if (n.kind == LogicNode::Kind::Entry &&
      (n.device < 0 || n.entry < 0 || n.entry >= CurrentProject().DeviceCtrl[n.device].EntryCount())) {
    n.kind = LogicNode::Kind::None;
  }
  if (n.kind == LogicNode::Kind::Device && n.device < 0) n.kind = LogicNode::Kind::None;
  return n;
}

QTreeWidgetItem *TDeviceForm::currentLogicNode() const { return tvLogic->widget()->currentItem(); }

void TDeviceForm::reselect(QTreeWidgetItem *node) {
  {
    // The selection is set quietly and the handler is then called once, whether or not the current
    // item changed.
    const QSignalBlocker quiet(tvLogic->widget());
    tvLogic->widget()->setCurrentItem(node);
  }
  tvLogicChange(node);
}

void TDeviceForm::deleteNode(QTreeWidgetItem *node) {
  {
    // The tree picks the next current node while the old one is still in
    // place, where the positions do not match the lists any more.
    const QSignalBlocker quiet(tvLogic->widget());
    delete node;
  }
  tvLogicChange(currentLogicNode());
}

// --- handlers --------------------------------------------------------------------

void TDeviceForm::tvLogicChange(QTreeWidgetItem *node) {
  // Download stays off unless the node is a controller.
  sbnSaveTo->setEnabled(false);
  const LogicNode n = nodeOf(node);
  const selkan::Project &p = CurrentProject();
  switch (n.kind) {
    case LogicNode::Kind::None:
      pnlL1->setVisible(false);
      pnlL2->setVisible(false);
      return;
    case LogicNode::Kind::Controller:
      pnlL1->setVisible(false);
      pnlL2->setVisible(false);
      sbnSaveTo->setEnabled(true);
      break;
    case LogicNode::Kind::Device:
      pnlL1->setVisible(true);
      pnlL2->setVisible(false);
      // Updating keeps cmbNameChange and eDelayChange from writing the shown value back.
      Updating = true;
      cmbName->widget()->setEditText(node->text(0));
      Updating = false;
      break;
    case LogicNode::Kind::Entry:
      pnlL1->setVisible(false);
      pnlL2->setVisible(true);
      Updating = true;
      eDelay->setText(
          QString::number(selkan::EntryDelay(p.DeviceCtrl[n.device].Entries[static_cast<size_t>(n.entry)])));
      Updating = false;
      break;
  }
  // The output tree is rebuilt only when the controller changes, so its selection stays while
  // moving within one controller; a None node has already returned and leaves it as it is.
  if (n.ctrl != ControllerInView) {
    ControllerInView = n.ctrl;
    buildOutputTree(n.ctrl);
  }
}

void TDeviceForm::sbnAddLogicClick() {
  QTreeWidgetItem *controller = currentLogicNode();
  const LogicNode n = nodeOf(controller);
  if (n.kind != LogicNode::Kind::Controller) return;
  // AddDevice gives the new row, or a negative value when nothing was added.
  const int32_t row = selkan::AddDevice(CurrentProject(), n.ctrl);
  if (row < 0) return;
  QTreeWidgetItem *device = addDeviceNode(controller, row);
  controller->setExpanded(true);
  // Making the new device current fires tvLogicChange, which opens the name panel.
  tvLogic->widget()->setCurrentItem(device);
}

void TDeviceForm::sbnDeleteLogicClick() {
  QTreeWidgetItem *node = currentLogicNode();
  const LogicNode n = nodeOf(node);
  if (n.kind != LogicNode::Kind::Device) return;
  // The project row goes first; deleteNode then removes the node and reads the new current node.
  selkan::RemoveDevice(CurrentProject(), n.device);
  deleteNode(node);
}

void TDeviceForm::moveNode(int delta) {
  QTreeWidgetItem *node = currentLogicNode();
  const LogicNode n = nodeOf(node);
  // Only devices and entries move, and both have a parent node.
  if (n.kind != LogicNode::Kind::Device && n.kind != LogicNode::Kind::Entry) return;
  QTreeWidgetItem *parent = node->parent();
  const int from = parent->indexOfChild(node);
  const int to = from + delta;
  // A move past either end of the siblings does nothing.
  if (to < 0 || to >= parent->childCount()) return;

  selkan::Project &p = CurrentProject();
  if (n.kind == LogicNode::Kind::Device) {
    // The neighbour in the tree need not be the neighbour in the list.
    const std::vector<int32_t> devices = selkan::DevicesOf(p, n.ctrl);
    if (to >= static_cast<int>(devices.size())) return;
    // Swaps the list rows behind the two tree positions: with rows {3, 7}, moving the first device
    // down swaps rows 3 and 7.
    p.DeviceCtrl.Swap(devices[static_cast<size_t>(from)], devices[static_cast<size_t>(to)]);
  } else if (delta < 0) {
    // An entry moves one place within its own device's list.
    p.DeviceCtrl.EntryUp(n.device, n.entry);
  } else {
    p.DeviceCtrl.EntryDown(n.device, n.entry);
  }
  const bool expanded = node->isExpanded();
  {
    // Taking a node out drops its selection and expansion.
    const QSignalBlocker quiet(tvLogic->widget());
    // The node is moved with signals blocked, and reselect then shows it as current.
    parent->takeChild(from);
    parent->insertChild(to, node);
    node->setExpanded(expanded);
  }
  reselect(node);
}

void TDeviceForm::sbnMoveUpClick() { moveNode(-1); }

void TDeviceForm::sbnMoveDownClick() { moveNode(+1); }

void TDeviceForm::sbnAddDevClick() {
  QTreeWidgetItem *output = tvDev->widget()->currentItem();
  // An empty selection, or the root, which holds no output, adds nothing.
  if (output == nullptr || output->parent() == nullptr) return;
  bool ok = false;
  const int outputPos = output->data(0, kOutputPosRole).toInt(&ok);
  selkan::Project &p = CurrentProject();
  if (!ok || outputPos < 0 || outputPos >= p.OutputCtrl.Count()) return;
  // An output may be assigned only once in the whole project.
  if (selkan::IsOutputAssigned(p, outputPos)) {
    ShowBox(QStringLiteral("此DO输出口已经分配，请选择其它输出口"));
    return;
  }
  QTreeWidgetItem *device = currentLogicNode();
  LogicNode n = nodeOf(device);
  // With an entry chosen, the new entry goes to that entry's device.
  if (n.kind == LogicNode::Kind::Entry) {
    device = device->parent();
    n = nodeOf(device);
  }
  if (n.kind != LogicNode::Kind::Device) return;
  // The output must belong to the device's controller.
  if (p.OutputCtrl[outputPos].PLC_ID != n.ctrl) return;
  if (!selkan::AddEntry(p, n.device, outputPos)) return;
  // The new entry is the last in the list, matching the node appended at the end, and it takes the
  // output's shown name.
  QTreeWidgetItem *entry = addEntryNode(device, p.DeviceCtrl[n.device].Entries.back());
  entry->setText(0, output->text(0));
  device->setExpanded(true);
  tvLogic->widget()->setCurrentItem(entry);
}

void TDeviceForm::tvDevDblClick(QTreeWidgetItem *node) {
  // Double-clicking an output adds it as the add button does; the root is ignored.
  if (node != nullptr && node->parent() != nullptr) sbnAddDevClick();
}

void TDeviceForm::sbnDeleteDevClick() {
  QTreeWidgetItem *node = currentLogicNode();
  const LogicNode n = nodeOf(node);
  if (n.kind != LogicNode::Kind::Entry) return;
  selkan::RemoveEntry(CurrentProject(), n.device, n.entry);
  deleteNode(node);
}

void TDeviceForm::cmbNameChange(const QString &text) {
  if (Updating) return;
  QTreeWidgetItem *node = currentLogicNode();
  const LogicNode n = nodeOf(node);
  if (n.kind != LogicNode::Kind::Device) return;
  selkan::Project &p = CurrentProject();
  // ToProjectName gives no value for a name the project cannot store; the box then shows the
  // stored name again.
  const auto name = selkan::ToProjectName(text.toStdString());
  if (!name) {
    ShowBox(QString::fromUtf8(selkan::kUnstorableNameText));
    Updating = true;
    cmbName->widget()->setEditText(ui::FromCp936(p.DeviceCtrl[n.device].Name));
    Updating = false;
    return;
  }
  p.DeviceCtrl.SetName(n.device, name.value());
  // The node shows the name as stored, converted back from CP936.
  node->setText(0, ui::FromCp936(p.DeviceCtrl[n.device].Name));
}

void TDeviceForm::eDelayChange(const QString &text) {
  if (Updating) return;
  const LogicNode n = nodeOf(currentLogicNode());
  if (n.kind != LogicNode::Kind::Entry) return;
  selkan::Project &p = CurrentProject();
  const int32_t old = selkan::EntryDelay(p.DeviceCtrl[n.device].Entries[static_cast<size_t>(n.entry)]);
  // A text that does not parse, such as an empty box, keeps the old delay: clearing a delay of 12
  // leaves 12.
  p.DeviceCtrl.SetEntryDelay(n.device, n.entry, platform::ParseIntegerOr(text.toStdString(), old));
}

void TDeviceForm::sbnSaveToClick() {
  const LogicNode n = nodeOf(currentLogicNode());
  // Only a chosen controller node can be downloaded.
  if (n.kind != LogicNode::Kind::Controller) return;
  selkan::EditorGlobals &g = selkan::Global();
  const selkan::TPLCParm &controller = g.project.PLCCtrl[n.ctrl];

  selkan::LogicLinkChoice choice;
  {
    // The dialog lives only in this block and starts from the globals and the controller's
    // address.
    TConnForm conn(this);
    conn.setNetwork(g.LinkIsNetwork);
    conn.setPortItem(g.LinkPort - 1);
    conn.eIP->setText(QString::fromStdString(g.LinkIP));
    conn.setAddressItem(controller.Addr);
    // Cancel returns before any global is changed.
    if (conn.showModal() != ui::mrOk) return;

    g.LinkIsNetwork = !conn.rbComm->checked();
    const int portItem = conn.cmbComm->widget()->currentIndex();
    // The port and the address are taken only when an item is chosen.
    if (portItem >= 0) g.LinkPort = portItem + 1;
    g.LinkIP = conn.eIP->text().toStdString();
    const int addressItem = conn.cmbAddress->widget()->currentIndex();
    if (addressItem >= 0) choice.address = addressItem;
  }
  // The choice is read from the globals after the dialog updated them.
  choice.network = g.LinkIsNetwork;
  choice.comPort = g.LinkPort;
  choice.host = g.LinkIP;
  choice.hostPort = g.LinkUdpPort;

  // An earlier download still waiting keeps its link: start sends nothing.
  const auto started = download_.start(g.project, n.ctrl, choice, handle());
  showStatus();
  // A start that fails shows its error message after the status.
  if (!started) ShowBox(QString::fromStdString(started.error().message));
}

LRESULT TDeviceForm::windowMessage(const platform::WindowMessage &message) {
  // Notices go to download_, and its status text is then shown; none are handled once the form is
  // dying.
  if (message.message == tarnex_client::kPlcNoticeMessage) {
    if (isDying()) return 0;
    const tarnex_client::PlcNotice notice = tarnex_client::DecodePlcNotice(message.wParam);
    download_.handleNotice(notice.function, notice.result);
    showStatus();
    return 0;
  }
  return ui::Form::windowMessage(message);
}

void TDeviceForm::showStatus() { stbM->setPanelText(0, QString::fromStdString(download_.statusText())); }
