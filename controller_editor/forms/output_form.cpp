/*
 * Output editor. A tree holds one root, a node per controller under it and a node per output under
 * each controller. The bottom panel shows either the selected controller's name and address or the
 * selected output's number. Nodes carry no record index: infoOf takes the controller from the
 * node's row under the root, and the output through OutputAtRow from its row under the controller.
 * So every change goes to the project first, and the tree is then refilled or moved to match, with
 * signals blocked. select() then runs tvDevChange once by hand.
 */
#include "controller_editor/forms/output_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <string>

#include "controller_editor/forms/form_parts.h"
#include "controller_editor/model/editor_globals.h"
#include "controller_editor/model/name_text.h"
#include "controller_editor/model/output_editing.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"

namespace {

// Controller addresses run from 0 to 31, and the combo item's index equals the address.
constexpr int kAddresses = 32;  // "00".."31"
const QString kPrompt = QStringLiteral("提示");

QString Utf8(const char *text) { return QString::fromUtf8(text); }

selkan::Project &Project() { return selkan::Global().project; }

// Only the root gets the network-drive icon; every other node gets the computer icon.
QIcon NodeIcon(bool root) {
  return QApplication::style()->standardIcon(root ? QStyle::SP_DriveNetIcon : QStyle::SP_ComputerIcon);
}

QTreeWidgetItem *NewNode(const QString &text) {
  auto *node = new QTreeWidgetItem(QStringList{text});
  node->setIcon(0, NodeIcon(false));
  return node;
}

// The label sizes itself to its caption.
ui::Label *NewLabel(ui::Component *owner, ui::Control *parent, const QString &caption, int left) {
  auto *label = ui::CreatePlaced<ui::Label>(owner, parent, left, 12, 0, 0);
  label->setCaption(caption);
  return label;
}

ui::ComboBox *NewCombo(ui::Form &form, ui::Control *parent, const QString &name, int left, int width) {
  // Combos sit at y 8, 24 pixels high, inside the 40-pixel panel.
  return NewControl<ui::ComboBox>(form, name, left, 8, width, 24, parent);
}

}  // namespace

TOutputForm::TOutputForm(ui::Component *owner) : ui::Form(owner) {
  build();
  // FormCreate fills the lists and the tree before doCreate signals creation.
  FormCreate();
  doCreate();
}

TOutputForm::~TOutputForm() { beginDestroy(); }

void TOutputForm::build() {
  ui::LoadingGuard loading(*this);
  setName(QStringLiteral("OutputForm"));
  setCaption(QStringLiteral("输出管理"));
  setBorderStyle(ui::BorderStyle::Sizeable);

  tlbM = NewControl<ui::ToolBar>(*this, QStringLiteral("tlbM"), 0, 0, 400, 48);
  tlbM->setAlign(ui::Align::Top);
  tlbM->setShowCaptions(true);
  tlbM->setFlat(true);
  tlbM->setButtonSize(52, 44);

  auto toolButton = [this](const QString &name, const QString &caption, int left) {
    return NewCaptioned<ui::ToolButton>(*this, name, caption, left, 0, 52, 44, tlbM);
  };
  sbnAdd = toolButton(QStringLiteral("sbnAdd"), QStringLiteral("添加"), 0);
  sbnDelete = toolButton(QStringLiteral("sbnDelete"), QStringLiteral("删除"), 52);
  sbnAdd->OnClick = [this](ui::Control *) { sbnAddClick(); };
  sbnDelete->OnClick = [this](ui::Control *) { sbnDeleteClick(); };

  pnlM = NewControl<ui::Panel>(*this, QStringLiteral("pnlM"), 0, 278, 400, 42);
  pnlM->setAlign(ui::Align::Bottom);

  // The two alternative panels fill pnlM; one at a time is shown.
  auto alternative = [this](const QString &name) {
    auto *panel = NewControl<ui::Panel>(*this, name, 1, 1, 398, 40, pnlM);
    panel->setPlain();
    panel->setAlign(ui::Align::Client);
    return panel;
  };
  pnlPLC = alternative(QStringLiteral("pnlPLC"));
  lblPLCName = NewLabel(this, pnlPLC, QStringLiteral("PLC名称"), 8);
  cmbPLCName = NewCombo(*this, pnlPLC, QStringLiteral("cmbPLCName"), 64, 150);
  // The name box is editable but never inserts typed text as a list item; edits go to the project
  // through ePLCNameChange instead.
  cmbPLCName->widget()->setEditable(true);
  cmbPLCName->widget()->setInsertPolicy(QComboBox::NoInsert);
  lblAddress = NewLabel(this, pnlPLC, QStringLiteral("PLC地址"), 228);
  cmbAddress = NewCombo(*this, pnlPLC, QStringLiteral("cmbAddress"), 284, 64);

  pnlDev = alternative(QStringLiteral("pnlDev"));
  lblOutput = NewLabel(this, pnlDev, QStringLiteral("输出通道地址"), 8);
  cmbOutput = NewCombo(*this, pnlDev, QStringLiteral("cmbOutput"), 96, 64);

  tvDev = NewControl<ui::TreeView>(*this, QStringLiteral("tvDev"), 0, 48, 400, 230);
  tvDev->setAlign(ui::Align::Client);
  tvDev->widget()->setHeaderHidden(true);
  tvDev->widget()->setColumnCount(1);

  // User changes only: code that sets these boxes sends none of the signals.
  QComboBox *name = cmbPLCName->widget();
  // textEdited fires on each keystroke, so every partial name is checked and stored at once.
  // textActivated covers a pick from the list.
  connect(name->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) { ePLCNameChange(t); });
  connect(name, &QComboBox::textActivated, this, [this](const QString &t) { ePLCNameChange(t); });
  connect(cmbAddress->widget(), &QComboBox::activated, this, [this](int i) { cmbAddressChange(i); });
  connect(cmbOutput->widget(), &QComboBox::activated, this, [this](int i) { cmbOutputChange(i); });
  connect(tvDev->widget(), &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
    // The tree may still speak while the form's controls are freed.
    if (!isDying()) tvDevChange(current);
  });
}

void TOutputForm::FormCreate() {
  // The size is set before centering, so the window is centered at its final size.
  setBounds(left(), top(), 400, 320);
  centerOnScreen();
  pnlPLC->setVisible(false);
  pnlDev->setVisible(false);
  sbnDelete->setEnabled(false);

  for (int i = 0; i < kAddresses; ++i) cmbAddress->widget()->addItem(QString::asprintf("%02d", i));
  // One item per output number, in number order, so the item index equals the output number that
  // showOutputNumber passes.
  for (int n = 0; n < selkan::kOutputsPerController; ++n)
    cmbOutput->widget()->addItem(ui::FromCp936(selkan::OutputDefaultName(n)));

  QTreeWidget *tree = tvDev->widget();
  // Signals are off while the tree is built, so tvDevChange does not run for half-built nodes.
  // select below runs it once at the end.
  const QSignalBlocker quiet(tree);
  auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("PLC单元")});
  root->setIcon(0, NodeIcon(true));
  tree->addTopLevelItem(root);
  const int32_t controllers = Project().PLCCtrl.Count();
  for (int32_t c = 0; c < controllers; ++c) addControllerNode(c);
  root->setExpanded(true);
  // With no controllers nothing is selected, and both panels stay hidden as set above.
  if (controllers > 0) select(root->child(0));
}

QTreeWidgetItem *TOutputForm::rootNode() const { return tvDev->widget()->topLevelItem(0); }

// Example: the third output node under the second controller gives kind Output, ctrl 1 and row 2.
// Nodes deeper than two levels, and a null node, stay None.
TOutputForm::NodeInfo TOutputForm::infoOf(QTreeWidgetItem *node) const {
  NodeInfo info;
  QTreeWidgetItem *root = rootNode();
  if (node == nullptr || root == nullptr) return info;
  if (node == root) {
    info.kind = NodeKind::Root;
  } else if (node->parent() == root) {
    info.kind = NodeKind::Controller;
    info.controllerNode = node;
    info.ctrl = root->indexOfChild(node);
  } else if (node->parent() != nullptr && node->parent()->parent() == root) {
    info.kind = NodeKind::Output;
    info.controllerNode = node->parent();
    info.ctrl = root->indexOfChild(node->parent());
    info.row = node->parent()->indexOfChild(node);
  }
  return info;
}

TOutputForm::NodeInfo TOutputForm::selected() const { return infoOf(tvDev->widget()->currentItem()); }

QTreeWidgetItem *TOutputForm::addControllerNode(int32_t ctrl) {
  // The node is appended, so ctrl must equal the number of controller nodes already present. Both
  // callers pass the next index in order.
  QTreeWidgetItem *node = NewNode(ui::FromCp936(Project().PLCCtrl[ctrl].Name));
  rootNode()->addChild(node);
  fillOutputs(node, ctrl);
  return node;
}

void TOutputForm::fillOutputs(QTreeWidgetItem *controllerNode, int32_t ctrl) {
  const QSignalBlocker quiet(tvDev->widget());
  // Old output nodes are deleted and rebuilt in OutputsOf order, which is the order OutputAtRow
  // reads rows by.
  qDeleteAll(controllerNode->takeChildren());
  const selkan::Project &p = Project();
  for (int32_t q : selkan::OutputsOf(p, ctrl)) controllerNode->addChild(NewNode(ui::FromCp936(p.OutputCtrl[q].Name)));
}

void TOutputForm::select(QTreeWidgetItem *node) {
  {
    const QSignalBlocker quiet(tvDev->widget());
    // setCurrentItem is silenced, so tvDevChange below runs exactly once, even when node was
    // already current.
    tvDev->widget()->setCurrentItem(node);
  }
  tvDevChange(node);
}

void TOutputForm::showOutputNumber(int32_t number) {
  // Updating is raised around the set, so cmbOutputChange ignores anything the set causes.
  Updating = true;
  // An out-of-range number shows no item. For example, the -1 passed for a missing output clears
  // the box.
  const bool shown = number >= 0 && number < selkan::kOutputsPerController;
  cmbOutput->widget()->setCurrentIndex(shown ? number : -1);
  Updating = false;
}

void TOutputForm::tvDevChange(QTreeWidgetItem *node) {
  const NodeInfo info = infoOf(node);
  const selkan::Project &p = Project();
  switch (info.kind) {
    case NodeKind::Controller: {
      const selkan::TPLCParm &c = p.PLCCtrl[info.ctrl];
      // setEditText does not emit textEdited, so showing the name does not store it back.
      cmbPLCName->widget()->setEditText(node->text(0));
      // An address the list has no item for shows none and stays as stored.
      cmbAddress->widget()->setCurrentIndex(c.Addr < kAddresses ? c.Addr : -1);
      pnlPLC->setVisible(true);
      pnlDev->setVisible(false);
      sbnDelete->setEnabled(true);
      break;
    }
    case NodeKind::Output: {
      const int32_t q = selkan::OutputAtRow(p, info.ctrl, info.row);
      // A row with no output in the project shows an empty number.
      showOutputNumber(q >= 0 ? p.OutputCtrl[q].Output : -1);
      pnlPLC->setVisible(false);
      pnlDev->setVisible(true);
      sbnDelete->setEnabled(true);
      break;
    }
    case NodeKind::Root:
    case NodeKind::None:
      sbnDelete->setEnabled(false);
      pnlPLC->setVisible(false);
      pnlDev->setVisible(false);
      break;
  }
  // The selected node is expanded, whatever its kind.
  if (node != nullptr) node->setExpanded(true);
}

void TOutputForm::sbnAddClick() {
  const NodeInfo info = selected();
  selkan::Project &p = Project();
  QTreeWidgetItem *root = rootNode();
  if (info.kind == NodeKind::None) return;
  // The root adds a controller; a controller or output node adds an output to its controller.
  if (info.kind == NodeKind::Root) {
    if (!selkan::AddController(p)) {
      ui::messageBox(Utf8(selkan::kControllersFullText), kPrompt, ui::MB_OK);
      return;
    }
    // The new controller is the last in the list, so its node can be appended.
    QTreeWidgetItem *node = addControllerNode(p.PLCCtrl.Count() - 1);
    root->setExpanded(true);
    select(node);
    return;
  }
  if (!selkan::CanAddOutput(p, info.ctrl)) {
    ui::messageBox(Utf8(selkan::kOutputsFullText), kPrompt, ui::MB_OK);
    return;
  }
  const int32_t q = selkan::AddOutput(p, info.ctrl);
  // No output was made, and the tree is left as it is.
  if (q < 0) return;
  QTreeWidgetItem *node = NewNode(ui::FromCp936(p.OutputCtrl[q].Name));
  // The node goes in at the row the project gives the new output, keeping the tree in the
  // project's order.
  info.controllerNode->insertChild(selkan::RowOfOutput(p, q), node);
  root->setExpanded(true);
  info.controllerNode->setExpanded(true);
  select(node);
}

void TOutputForm::sbnDeleteClick() {
  const NodeInfo info = selected();
  selkan::Project &p = Project();
  QTreeWidgetItem *root = rootNode();
  if (info.kind == NodeKind::Output) {
    const int32_t q = selkan::OutputAtRow(p, info.ctrl, info.row);
    if (q < 0) return;
    // The output is removed by its number, the key within its controller.
    selkan::RemoveOutputByKey(p, info.ctrl, p.OutputCtrl[q].Output);
    fillOutputs(info.controllerNode, info.ctrl);
    // RowAfterRemoval picks the row to select next from the removed row and the remaining count. A
    // negative result falls back to the controller node.
    const int32_t next = selkan::RowAfterRemoval(info.row, info.controllerNode->childCount());
    select(next >= 0 ? info.controllerNode->child(next) : info.controllerNode);
  } else if (info.kind == NodeKind::Controller) {
    selkan::RemoveController(p, info.ctrl);
    {
      const QSignalBlocker quiet(tvDev->widget());
      // Silenced so the tree's own change of current item does not run tvDevChange against row
      // numbers that no longer hold.
      delete root->takeChild(info.ctrl);
    }
    const int32_t next = selkan::RowAfterRemoval(info.ctrl, root->childCount());
    select(next >= 0 ? root->child(next) : root);
  }
}

void TOutputForm::ePLCNameChange(const QString &text) {
  const NodeInfo info = selected();
  if (info.kind != NodeKind::Controller) return;
  selkan::Project &p = Project();
  // The text is passed as UTF-8 to ToProjectName, which converts and checks it.
  const auto name = selkan::ToProjectName(text.toStdString());
  if (!name.ok()) {
    ui::messageBox(QString::fromStdString(name.error().message), kPrompt, ui::MB_OK);
    // On refusal the stored name is put back into the box.
    cmbPLCName->widget()->setEditText(ui::FromCp936(p.PLCCtrl[info.ctrl].Name));
    return;
  }
  p.PLCCtrl.SetName(info.ctrl, name.value());
  // The node shows the name as stored, read back from the project.
  info.controllerNode->setText(0, ui::FromCp936(p.PLCCtrl[info.ctrl].Name));
}

void TOutputForm::cmbAddressChange(int index) {
  const NodeInfo info = selected();
  // Index -1 from a cleared box, and any index past the list, are ignored.
  if (info.kind != NodeKind::Controller || index < 0 || index >= kAddresses) return;
  Project().PLCCtrl.SetAddress(info.ctrl, static_cast<uint8_t>(index));
}

void TOutputForm::cmbOutputChange(int index) {
  if (Updating) return;
  const NodeInfo info = selected();
  if (info.kind != NodeKind::Output) return;
  selkan::Project &p = Project();
  const int32_t q = selkan::OutputAtRow(p, info.ctrl, info.row);
  if (q < 0) return;
  const int32_t before = p.OutputCtrl[q].Output;
  // Unchanged and Refused return quietly. NumberTaken shows a message and puts the old number back
  // in the box.
  switch (selkan::RenumberOutput(p, q, index)) {
    case selkan::Renumber::Unchanged:
    case selkan::Renumber::Refused: return;
    case selkan::Renumber::NumberTaken:
      ui::messageBox(Utf8(selkan::kOutputNumberTakenText), kPrompt, ui::MB_OK);
      showOutputNumber(before);
      return;
    case selkan::Renumber::Renumbered: break;
  }
  // Move the node to its new row. Taking a node out drops the tree's
  // current item, so the move happens unheard and the node is made current
  // again.
  QTreeWidgetItem *parent = info.controllerNode;
  QTreeWidgetItem *node = parent->child(info.row);
  {
    const QSignalBlocker quiet(tvDev->widget());
    parent->takeChild(info.row);
    node->setText(0, ui::FromCp936(p.OutputCtrl[q].Name));
    // The node is reinserted at the row the project now gives the renumbered output, and its text
    // is refreshed.
    parent->insertChild(selkan::RowOfOutput(p, q), node);
  }
  select(node);
}
