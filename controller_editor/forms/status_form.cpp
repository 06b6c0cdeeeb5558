/*
 * Edits the global project's status items for one chosen controller at a time. The constructor
 * builds every control, then FormCreate fills the controller box and the list. One tab is built
 * per StatusTabs entry, and its controls are stored in arrays indexed by that entry's item kind,
 * left null where the kind lacks a field. Add gathers the tab's fields into a StatusInput for
 * AddStatusItem, while Delete and the move buttons act on Project().Status directly. Each change
 * that succeeds rebuilds the list from the region, so list rows follow the chosen block's item
 * order.
 */
#include "controller_editor/forms/status_form.h"

#include <QComboBox>
#include <QListWidget>
#include <string>

#include "controller_editor/forms/form_parts.h"
#include "controller_editor/model/editor_globals.h"
#include "controller_editor/model/name_text.h"
#include "controller_editor/model/status_editing.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"

namespace {

const QString kPrompt = QStringLiteral("提示");

QString Utf8(const char *text) { return QString::fromUtf8(text); }
// Appends the decimal number to the prefix: Numbered("edtName", 3) gives "edtName3".
QString Numbered(const char *prefix, int32_t n) { return QString::fromLatin1(prefix) + QString::number(n); }

selkan::Project &Project() { return selkan::Global().project; }

// Positions on a tab: the row of each field and the column of its box.
constexpr int kBoxLeft = 92;
constexpr int kNameRow = 12;
constexpr int kChannelRow = 44;
constexpr int kPrecisionRow = 76;
constexpr int kScalingRow = 108;
constexpr int kAddRow = 176;

}  // namespace

// build must run first, because FormCreate fills the controller box and list that build creates.
TfrmPLCStatus::TfrmPLCStatus(ui::Component *owner) : ui::Form(owner) {
  build();
  FormCreate();
  doCreate();
}

TfrmPLCStatus::~TfrmPLCStatus() { beginDestroy(); }

void TfrmPLCStatus::build() {
  ui::LoadingGuard loading(*this);
  setName(QStringLiteral("frmPLCStatus"));
  setCaption(QStringLiteral("检测状态管理"));
  setBorderStyle(ui::BorderStyle::Dialog);
  setBounds(0, 0, 724, 372);

  // A label sizes itself to its caption.
  auto label = [this](const QString &caption, int left, int top) {
    auto *l = ui::CreatePlaced<ui::Label>(this, this, left, top, 0, 0);
    l->setCaption(caption);
    return l;
  };
  auto button = [this](const QString &name, const QString &caption, int left, int top) {
    return NewCaptioned<ui::Button>(*this, name, caption, left, top, 60, 26);
  };

  lblPLC = label(QStringLiteral("PLC"), 12, 15);
  cmbPLC = NewControl<ui::ComboBox>(*this, QStringLiteral("cmbPLC"), 48, 11, 212, 24);
  lblStatus = label(QStringLiteral("状态列表"), 12, 44);
  lbStatus = NewControl<ui::ListBox>(*this, QStringLiteral("lbStatus"), 12, 62, 248, 236);

  btnDelete = button(QStringLiteral("btnDelete"), QStringLiteral("删除"), 12, 306);
  btnMoveup = button(QStringLiteral("btnMoveup"), QStringLiteral("上移"), 76, 306);
  btnMovedown = button(QStringLiteral("btnMovedown"), QStringLiteral("下移"), 140, 306);
  btnClose = button(QStringLiteral("btnClose"), QStringLiteral("关闭"), 640, 306);
  btnClose->setCancel(true);
  btnDelete->OnClick = [this](ui::Control *) { btnDeleteClick(); };
  btnMoveup->OnClick = [this](ui::Control *) { btnMoveupClick(); };
  btnMovedown->OnClick = [this](ui::Control *) { btnMovedownClick(); };
  btnClose->OnClick = [this](ui::Control *) { btnCloseClick(); };

  PageControl1 = NewControl<ui::PageControl>(*this, QStringLiteral("PageControl1"), 272, 11, 428, 287);
  // One tab per StatusTabs entry, in entry order; buildTab records each tab's kind in tabTypes_.
  for (size_t t = 0; t < selkan::StatusTabs().size(); ++t) buildTab(t);
  PageControl1->setActivePageIndex(0);

  // QComboBox::activated fires only on a user's choice, so FormCreate's setCurrentIndex does not
  // trigger a refresh; FormCreate calls RefreshList itself.
  connect(cmbPLC->widget(), &QComboBox::activated, this, [this](int) { cmbPLCChange(); });
}

void TfrmPLCStatus::buildTab(size_t t) {
  const selkan::StatusTab &tab = selkan::StatusTabs()[t];
  const int32_t type = tab.type;
  // The kind itself is the array slot, so one kind's controls share the same index in every
  // per-kind array.
  const auto k = static_cast<size_t>(type);
  tabTypes_.push_back(type);

  ui::TabSheet *sheet = PageControl1->addPage(Utf8(tab.caption));
  sheet->setName(Numbered("TabSheet", type));
  TabSheet[k] = sheet;

  auto label = [this, sheet](const QString &caption, int left, int top) {
    // Labels are placed 3 pixels below the row top, beside the box placed at that row.
    auto *l = ui::CreatePlaced<ui::Label>(this, sheet, left, top + 3, 0, 0);
    l->setCaption(caption);
    return l;
  };
  auto edit = [this, sheet](const QString &name, const QString &text, int left, int top, int width) {
    auto *e = NewControl<ui::Edit>(*this, name, left, top, width, 22, sheet);
    e->setText(text);
    return e;
  };
  auto list = [this, sheet](const QString &name, const QStringList &items, int top) {
    auto *c = NewControl<ui::ComboBox>(*this, name, kBoxLeft, top, 96, 24, sheet);
    c->widget()->addItems(items);
    c->widget()->setCurrentIndex(0);
    return c;
  };

  label(QStringLiteral("状态显示名称"), 8, kNameRow);
  edtName[k] = edit(Numbered("edtName", type), Utf8(tab.defaultName), kBoxLeft, kNameRow, 170);
  if (tab.channels > 0) {
    label(QStringLiteral("通道"), 8, kChannelRow);
    QStringList channels;
    // Items are the channel numbers firstChannel to firstChannel + channels - 1, e.g. 1 and 4 give
    // "1" to "4"; Add stores the chosen position, not the text.
    for (int32_t i = 0; i < tab.channels; ++i) channels << QString::number(tab.firstChannel + i);
    cmbID[k] = list(Numbered("cmbID", type), channels, kChannelRow);
  }
  if (tab.precision) {
    label(QStringLiteral("精度"), 8, kPrecisionRow);
    // Add passes the chosen position, 0 to 2, as the precision index.
    cmbPrecision[k] = list(Numbered("cmbPrecision", type),
                           {QStringLiteral("0位"), QStringLiteral("1位"), QStringLiteral("2位")}, kPrecisionRow);
  }
  if (tab.scaling) {
    label(QStringLiteral("公式"), 8, kScalingRow);
    // stParm1 "+ ( X - " stParm2 ") / " stParm3, left to right.
    const int top = kScalingRow + 28;
    const QString between[] = {QStringLiteral("+ ( X - "), QStringLiteral(") / ")};
    int x = 8;
    // Each box is 52 wide and advances x by 56, then each of the first two connector labels adds
    // its own width plus 4. From x = 8 the boxes sit at 8, 68 + w1 and 128 + w1 + w2, where w1 and
    // w2 are the label widths. Type 3 names them edtParm31 to edtParm33.
    for (size_t i = 0; i < 3; ++i) {
      edtParm[k][i] =
          edit(Numbered("edtParm", type * 10 + static_cast<int32_t>(i) + 1), Utf8(tab.scalingPreset[i]), x, top, 52);
      x += 56;
      if (i < 2) x += label(between[i], x, top)->width() + 4;
    }
  }
  auto *add =
      NewCaptioned<ui::Button>(*this, Numbered("btnAdd", type), QStringLiteral("添加"), 8, kAddRow, 75, 26, sheet);
  // type is captured by value, so each tab's button adds an item of its own kind.
  add->OnClick = [this, type](ui::Control *) { btnAddClick(type); };
  btnAdd[k] = add;
}

void TfrmPLCStatus::FormCreate() {
  centerOnScreen();
  const selkan::TPLCCtrl &controllers = Project().PLCCtrl;
  QComboBox *plc = cmbPLC->widget();
  for (int32_t c = 0; c < controllers.Count(); ++c)
    plc->addItem(QStringLiteral("%1(%2)").arg(ui::FromCp936(controllers[c].Name)).arg(controllers[c].Addr));
  // With no controllers nothing is selected, so chosenController gives -1 and the list stays
  // empty.
  plc->setCurrentIndex(controllers.Count() > 0 ? 0 : -1);
  RefreshList();
}

int32_t TfrmPLCStatus::chosenController() const {
  const int32_t c = cmbPLC->widget()->currentIndex();
  // The box position counts only while it still names one of the project's controllers.
  return c >= 0 && c < Project().PLCCtrl.Count() ? c : -1;
}

void TfrmPLCStatus::RefreshList() {
  QListWidget *lines = lbStatus->widget();
  lines->clear();
  const int32_t c = chosenController();
  // A controller past the status region has no block: nothing to list.
  if (c < 0 || c >= selkan::StatusRegion::kBlocks) return;
  const selkan::StatusRegion &region = Project().Status;
  // Lines follow the block's order, so row j is item j, which delete and move rely on.
  for (int32_t j = 0; j < region.Count(c); ++j) lines->addItem(ui::FromCp936(selkan::StatusLine(region.Item(c, j))));
}

void TfrmPLCStatus::cmbPLCChange() { RefreshList(); }

void TfrmPLCStatus::btnAddClick(int32_t type) {
  const int32_t c = chosenController();
  // Rejects kinds outside the per-kind arrays, slot 0 included, before any indexing.
  if (c < 0 || type <= 0 || type >= kKinds) return;
  const selkan::StatusTab *tab = nullptr;
  // Looks up the tab entry for this kind; if two entries share a kind, the last one wins.
  for (const selkan::StatusTab &t : selkan::StatusTabs()) {
    if (t.type == type) tab = &t;
  }
  if (tab == nullptr) return;

  const auto k = static_cast<size_t>(type);
  // ToProjectName checks the name first; on failure its message is shown and nothing is added.
  const auto name = selkan::ToProjectName(edtName[k]->text().toStdString());
  if (!name.ok()) {
    ui::messageBox(QString::fromStdString(name.error().message), kPrompt, ui::MB_OK);
    return;
  }
  selkan::StatusInput input;
  input.name = name.value();
  // Fields a kind lacks keep StatusInput's defaults, since their controls are null.
  if (cmbID[k] != nullptr) input.channelIndex = cmbID[k]->widget()->currentIndex();
  if (cmbPrecision[k] != nullptr) input.precisionIndex = cmbPrecision[k]->widget()->currentIndex();
  for (size_t i = 0; i < 3; ++i) {
    if (edtParm[k][i] != nullptr) input.scaling[i] = edtParm[k][i]->text().toStdString();
  }
  const auto added = selkan::AddStatusItem(Project(), c, *tab, input);
  if (!added.ok()) {
    // A refusal with an empty message is silent, and the list is left as it was.
    if (!added.error().message.empty())
      ui::messageBox(QString::fromStdString(added.error().message), kPrompt, ui::MB_OK);
    return;
  }
  RefreshList();
}

void TfrmPLCStatus::btnDeleteClick() {
  const int32_t c = chosenController();
  const int32_t j = lbStatus->widget()->currentRow();
  // No selected row gives -1 and nothing happens; otherwise the row is the item index.
  if (c < 0 || j < 0) return;
  Project().Status.DeleteItem(c, j);
  RefreshList();
}

void TfrmPLCStatus::moveLine(int32_t from, int32_t to) {
  const int32_t c = chosenController();
  if (c < 0 || c >= selkan::StatusRegion::kBlocks) return;
  const int32_t count = Project().Status.Count(c);
  // Both ends must lie within the block, so moving up from row 0 (to -1) or down from the last row
  // does nothing.
  if (from < 0 || from >= count || to < 0 || to >= count) return;
  Project().Status.SwapItems(c, from, to);
  RefreshList();
  // Reselecting the moved row lets repeated clicks keep moving the same item.
  lbStatus->widget()->setCurrentRow(to);
}

void TfrmPLCStatus::btnMoveupClick() {
  const int32_t j = lbStatus->widget()->currentRow();
  moveLine(j, j - 1);
}

void TfrmPLCStatus::btnMovedownClick() {
  const int32_t j = lbStatus->widget()->currentRow();
  moveLine(j, j + 1);
}

void TfrmPLCStatus::btnCloseClick() { close(); }
