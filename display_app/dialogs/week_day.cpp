/*
 * Edits a weekly plan on seven day pages, each with kPeriods rows of an enable box and on and off
 * time pickers with captions. The constructor names every row control from its prefix, day and
 * period. FormCreate finds them again by those names into per-day, per-period arrays, which the
 * accessors, fill and plan read. fill copies a WeekPlan into the controls and enables a row's
 * pickers and captions only when its box is checked; plan reads them back into a new WeekPlan.
 * Periods are 1-based in names and accessors, 0-based in arrays and WeekPlan.
 */
#include "display_app/dialogs/week_day.h"

#include <QTime>

#include "display_app/dialogs/dialog_parts.h"
#include "platform/ui/component.h"
#include "platform/ui/dialog_buttons.h"
#include "skin_toolkit/controls/image_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/controls/kwo_page_control.h"
#include "skin_toolkit/frames/kwo_form.h"

namespace morvit {
namespace {

// Tab captions, with day 0 as Sunday.
constexpr const char *kDayNames[TfrmWeekDay::kDays] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Satuday"};
// Hours and minutes, each followed by a quoted literal unit.
const QString kTimeFormat = QStringLiteral("HH '时'mm '分'");

// For example, "chbEn" with day 2 and period 3 gives "chbEn23"; the same names are built again to
// find the controls.
QString ControlName(const char *prefix, int day, int period) {
  return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(day).arg(period);
}

// Returns the first owned component with the name, cast to T; a match of another type gives
// nullptr rather than a further search.
template <class T>
T *FindNamed(const ui::Component &owner, const QString &name) {
  for (ui::Component *c : owner.components()) {
    if (c->name() == name) return dynamic_cast<T *>(c);
  }
  return nullptr;
}

// Seconds are zero; hours or minutes out of range give an invalid QTime.
QTime ToQTime(PlanTime t) { return QTime(t.Hour, t.Minute); }

PlanTime FromQTime(const QTime &t) {
  // An invalid time becomes a default PlanTime.
  if (!t.isValid()) return {};
  return PlanTime{static_cast<uint8_t>(t.hour()), static_cast<uint8_t>(t.minute())};
}

// Days 0 to kDays - 1 and periods 1 to kPeriods; the accessors return nullptr for anything else.
bool InTable(int day, int period) {
  return day >= 0 && day < TfrmWeekDay::kDays && period >= 1 && period <= TfrmWeekDay::kPeriods;
}

}  // namespace

TfrmWeekDay::TfrmWeekDay(ui::Component *owner) : ui::Form(owner) {
  {
    ui::LoadingGuard loading(*this);
    kwoForm = dialogs::makeDialogFrame(*this, QStringLiteral("Plan Settings"), 400, 214);

    pcWeek = dialogs::createOnFrame<kwo::TkwoPageControl>(*this, *kwoForm, 8, 8, 384, 160);
    for (int d = 0; d < kDays; ++d) {
      auto *sheet = new kwo::TkwoTabSheet(this);
      sheet->setName(QStringLiteral("ts%1").arg(d));
      sheet->setPageControl(pcWeek);
      sheet->setCaption(QLatin1String(kDayNames[d]));
      // Each sheet starts disabled and is enabled by tsShow when it is shown.
      sheet->setEnabled(false);
      sheet->OnShow = [this, sheet](ui::Control *) { tsShow(sheet); };
      sheets_[static_cast<size_t>(d)] = sheet;
      for (int p = 1; p <= kPeriods; ++p) {
        // Rows are 30 pixels apart: period 1 at 10, period 2 at 40.
        const int top = 10 + 30 * (p - 1);
        // Placed on the sheet in its own coordinates, so no title bar offset is added.
        auto *box = ui::CreatePlaced<kwo::TkwoCheckBox>(this, sheet, 12, top + 2, 60, 18);
        box->setName(ControlName("chbEn", d, p));
        box->setCaption(QStringLiteral("启用"));
        box->OnClick = [this](ui::Control *sender) { chbEnClick(sender); };

        // A time picker and its caption after it (the caption keeps its box).
        auto timeRow = [&](const char *picker, const char *label, const QString &caption, int left) {
          auto *time = ui::CreatePlaced<ui::TimePicker>(this, sheet, left, top, 96, 22);
          time->setName(ControlName(picker, d, p));
          time->setFormat(kTimeFormat);
          // The caption starts 100 pixels right of its picker: 96 wide plus a 4-pixel gap.
          auto *text = ui::CreatePlaced<ui::Label>(this, sheet, left + 100, top + 3, 30, 16);
          text->setName(ControlName(label, d, p));
          text->setAutoSize(false);
          text->setCaption(caption);
        };
        timeRow("dtpOn", "lOn", QStringLiteral("开启"), 80);
        timeRow("dtpOff", "lOff", QStringLiteral("关闭"), 220);
      }
    }
    const int buttonTop = dialogs::contentTop(*kwoForm) + 178;
    btnOK = dialogs::makeButton(*this, *kwoForm, QStringLiteral("OK"), 110, buttonTop);
    btnCancel = dialogs::makeButton(*this, *kwoForm, QStringLiteral("Cancel"), 217, buttonTop);
    ui::SetDialogButtons(
        *this, *btnOK, *btnCancel, [this] { BtnOKClick(); }, [this] { BtnCancelClick(); });
  }
  OnCreate = [this](ui::Form *) { FormCreate(); };
  doCreate();
}

TfrmWeekDay::~TfrmWeekDay() { beginDestroy(); }

void TfrmWeekDay::FormCreate() {
  centerOnScreen();
  // Binding needs the named controls, which the constructor has already built.
  BindPlanControls();
}

void TfrmWeekDay::BindPlanControls() {
  for (int d = 0; d < kDays; ++d) {
    for (int p = 1; p <= kPeriods; ++p) {
      const auto di = static_cast<size_t>(d);
      const auto pi = static_cast<size_t>(p - 1);
      // A name that is not found stores nullptr, which fill, plan and UpdatePeriodControls check
      // for.
      chbEn_[di][pi] = FindNamed<kwo::TkwoCheckBox>(*this, ControlName("chbEn", d, p));
      dtpOn_[di][pi] = FindNamed<ui::TimePicker>(*this, ControlName("dtpOn", d, p));
      dtpOff_[di][pi] = FindNamed<ui::TimePicker>(*this, ControlName("dtpOff", d, p));
      lOn_[di][pi] = FindNamed<ui::Label>(*this, ControlName("lOn", d, p));
      lOff_[di][pi] = FindNamed<ui::Label>(*this, ControlName("lOff", d, p));
    }
  }
}

kwo::TkwoCheckBox *TfrmWeekDay::enableBox(int day, int period) const {
  return InTable(day, period) ? chbEn_[static_cast<size_t>(day)][static_cast<size_t>(period - 1)] : nullptr;
}
ui::TimePicker *TfrmWeekDay::onPicker(int day, int period) const {
  return InTable(day, period) ? dtpOn_[static_cast<size_t>(day)][static_cast<size_t>(period - 1)] : nullptr;
}
ui::TimePicker *TfrmWeekDay::offPicker(int day, int period) const {
  return InTable(day, period) ? dtpOff_[static_cast<size_t>(day)][static_cast<size_t>(period - 1)] : nullptr;
}
ui::Label *TfrmWeekDay::onLabel(int day, int period) const {
  return InTable(day, period) ? lOn_[static_cast<size_t>(day)][static_cast<size_t>(period - 1)] : nullptr;
}
ui::Label *TfrmWeekDay::offLabel(int day, int period) const {
  return InTable(day, period) ? lOff_[static_cast<size_t>(day)][static_cast<size_t>(period - 1)] : nullptr;
}
kwo::TkwoTabSheet *TfrmWeekDay::page(int day) const {
  return day >= 0 && day < kDays ? sheets_[static_cast<size_t>(day)] : nullptr;
}

// Finds the box's day and period by searching every box, then enables that row's pickers and
// captions to match its check; a box outside the table changes nothing.
void TfrmWeekDay::UpdatePeriodControls(kwo::TkwoCheckBox *box) {
  if (box == nullptr) return;
  for (int d = 0; d < kDays; ++d) {
    for (int p = 1; p <= kPeriods; ++p) {
      if (enableBox(d, p) != box) continue;
      const bool on = box->checked();
      for (ui::Control *c :
           std::initializer_list<ui::Control *>{onPicker(d, p), offPicker(d, p), onLabel(d, p), offLabel(d, p)}) {
        if (c != nullptr) c->setEnabled(on);
      }
      return;
    }
  }
}

// A sender that is not a TkwoCheckBox casts to nullptr and is ignored.
void TfrmWeekDay::chbEnClick(ui::Control *sender) { UpdatePeriodControls(dynamic_cast<kwo::TkwoCheckBox *>(sender)); }

void TfrmWeekDay::tsShow(kwo::TkwoTabSheet *sheet) {
  if (sheet != nullptr) sheet->setEnabled(true);
}

void TfrmWeekDay::fill(const WeekPlan &plan) {
  for (int d = 0; d < kDays; ++d) {
    for (int p = 1; p <= kPeriods; ++p) {
      // WeekPlan's periods are 0-based, hence p - 1.
      if (auto *box = enableBox(d, p)) box->setChecked(plan.enabled(d, p - 1));
      if (auto *on = onPicker(d, p)) on->setTime(ToQTime(plan.onTime(d, p - 1)));
      if (auto *off = offPicker(d, p)) off->setTime(ToQTime(plan.offTime(d, p - 1)));
    }
  }
  pcWeek->activatePageIndex(0);
  // Once all boxes are set, each row's pickers and captions follow the checks just loaded.
  for (int d = 0; d < kDays; ++d) {
    for (int p = 1; p <= kPeriods; ++p) UpdatePeriodControls(enableBox(d, p));
  }
}

WeekPlan TfrmWeekDay::plan() const {
  // Slots whose control was not found keep the default WeekPlan's values.
  WeekPlan plan;
  for (int d = 0; d < kDays; ++d) {
    for (int p = 1; p <= kPeriods; ++p) {
      if (auto *box = enableBox(d, p)) plan.setEnabled(d, p - 1, box->checked());
      if (auto *on = onPicker(d, p)) plan.setOnTime(d, p - 1, FromQTime(on->time()));
      if (auto *off = offPicker(d, p)) plan.setOffTime(d, p - 1, FromQTime(off->time()));
    }
  }
  return plan;
}

void TfrmWeekDay::BtnOKClick() { setModalResult(ui::mrOk); }

void TfrmWeekDay::BtnCancelClick() { setModalResult(ui::mrCancel); }

}  // namespace morvit
