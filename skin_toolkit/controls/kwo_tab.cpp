/*
 * Draws a tab strip on top of a page control: TkwoTabControlTopPanel holds the captions, the
 * per-tab visibility, the selected index and the scroll offset, and TkwoTab paints the page area
 * and border and raises the events. Each strip change builds a TabRowInput from font widths and
 * theme metrics, runs LayoutTabRow, and keeps stretched tab faces keyed by size and active state.
 * A click hits a scroll button or calls setTabIndex, which asks OnChanging only for mouse clicks;
 * tabActivated then fires OnTabActive and OnChange. setupStrip links the tab to its strip, and the
 * tab's destructor clears the strip's back pointer. QPointer checks after handlers catch a control
 * deleted inside one.
 */
#include "skin_toolkit/controls/kwo_tab.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "platform/ui/color.h"
#include "skin_toolkit/themes/picture_painting.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/qt_rect.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

// Colours with no valid QColor fall back to the given colour.
QColor qcolor(platform::TColor c, QColor fallback) {
  const QColor q = ui::toQColor(c);
  return q.isValid() ? q : fallback;
}

ImageSize sizeOf(const QImage &picture) { return {picture.width(), picture.height()}; }

}  // namespace

// --- TkwoTabControlTopPanel ---

TkwoTabControlTopPanel::TkwoTabControlTopPanel(ui::Component *owner, TkwoTab *ownerTab)
    : ui::Panel(owner), ownerTab_(ownerTab) {
  setPlain();
  // The strip starts with a one-space caption and a single tab, "Tab1". Mouse tracking lets hover
  // over the scroll buttons repaint without a pressed button.
  setCaption(QStringLiteral(" "));
  tabs_.OnChange = [this](ui::StringList *) { tabsChanged(); };
  tabs_.add(QStringLiteral("Tab1"));
  setMouseTracking(true);
  // The style comes from the member's default, since no owner form style is read here.
  setUIStyle(uiStyle_);
}

TkwoTabControlTopPanel::~TkwoTabControlTopPanel() {
  beginDestroy();
  // Clearing the hook stops changes to the list during teardown from calling tabsChanged.
  tabs_.OnChange = nullptr;
}

void TkwoTabControlTopPanel::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  const QImage tab = source.image(tiTabControlTabImage);
  const QImage bar = source.image(tiTabControlBarImage);
  const QImage buttons = source.image(tiScrollButtonImage);
  // Strip, tab, bar and scroll-button sizes all come from the theme pictures' sizes.
  metrics_ = TabStripMetricsFor(sizeOf(tab), sizeOf(bar), sizeOf(buttons));
  pictures_ = {};
  // The tab picture holds two frames, active first and inactive second.
  pictures_.activeTab = ExtractBitmapFrame(tab, 2, 1);
  pictures_.inactiveTab = ExtractBitmapFrame(tab, 2, 2);
  pictures_.bar = bar;
  // Four button frames: 0 and 1 are next normal and hot, 2 and 3 are previous normal and hot, as
  // paint reads them. A null frame leaves its slot empty, since pictures_ was reset above.
  for (int k = 0; k < 4; ++k) {
    const QImage frame = ExtractBitmapFrame(buttons, 4, k + 1);
    if (!frame.isNull()) pictures_.scrollButtons[static_cast<size_t>(k)] = KeyedImage(frame, kKeyColor);
  }
  // Faces of the old look are of no use.
  tabFaces_.clear();
  if (ownerTab_ != nullptr && !ownerTab_->isDestroying()) {
    // Before setupStrip has attached this strip, placeStrip returns early, and setupStrip sizes
    // the strip later.
    ownerTab_->placeStrip();
  } else {
    setHeight(metrics_.stripHeight);
  }
  stretchBar();
  relayout();
}

void TkwoTabControlTopPanel::stretchBar() {
  // The bar is stretched to the width less 2 and drawn at x = 1, leaving the outer columns for the
  // border lines drawn in paint.
  const int w = width() - 2;
  barFace_ = QImage();
  if (pictures_.bar.isNull() || w <= 0 || metrics_.barHeight <= 0) return;
  barFace_ = pictures_.bar.scaled(w, metrics_.barHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void TkwoTabControlTopPanel::tabsChanged() {
  if (isDestroying()) return;
  // New tabs start visible. Flags are kept by index, so inserting a tab in the middle shifts the
  // flags of the tabs after it.
  visible_.resize(static_cast<size_t>(tabs_.count()), true);
  relayout();
}

bool TkwoTabControlTopPanel::tabVisible(int index) const {
  // An index outside the flags counts as visible.
  if (index < 0 || index >= static_cast<int>(visible_.size())) return true;
  return visible_[static_cast<size_t>(index)];
}

void TkwoTabControlTopPanel::setTabVisible(int index, bool visible) {
  if (index < 0 || index >= static_cast<int>(visible_.size())) return;
  visible_[static_cast<size_t>(index)] = visible;
  relayout();
}

void TkwoTabControlTopPanel::setLeftMargin(int value) {
  leftMargin_ = value;
  relayout();
}

void TkwoTabControlTopPanel::setTabIndex(int value) {
  // Only the Change case goes on. Nothing returns at once, NoTabs clears the selection to -1, and
  // Ignored only repaints.
  switch (ClassifyTabIndex(tabIndex_, value, tabs_.count())) {
    case TabIndexChange::Nothing: return;
    case TabIndexChange::NoTabs:
      tabIndex_ = -1;
      relayout();
      return;
    case TabIndexChange::Ignored: update(); return;
    case TabIndexChange::Change: break;
  }
  QPointer<TkwoTabControlTopPanel> self(this);
  // OnChanging is asked only while clicked_ is set, that is, for a mouse click. A veto or a
  // deleted strip leaves the index as it was.
  if (clicked_ && ownerTab_ != nullptr && ownerTab_->OnChanging && !ownerTab_->isDying()) {
    bool allow = true;
    ownerTab_->OnChanging(ownerTab_, allow);
    if (self.isNull() || !allow) return;
  }
  tabIndex_ = value;
  relayout(true);
  // TkwoTab::tabActivated itself does nothing while loading or dying.
  if (ownerTab_ != nullptr && !ownerTab_->isDestroying()) ownerTab_->tabActivated(tabIndex_);
}

TabRowInput TkwoTabControlTopPanel::rowInput() const {
  TabRowInput in;
  // Widths are measured with the owner's font because paint writes captions in that font.
  const QFontMetrics metrics(ownerTab_ != nullptr ? ownerTab_->font() : font());
  const int count = tabs_.count();
  in.textWidths.reserve(static_cast<size_t>(count));
  in.emptyCaption.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const QString text = tabs_.string(i);
    in.textWidths.push_back(metrics.horizontalAdvance(text));
    in.emptyCaption.push_back(text.isEmpty());
  }
  in.visible = visible_;
  in.width = width();
  in.leftMargin = leftMargin_;
  in.scrollButtonWidth = metrics_.scrollButton.width;
  in.scrollOffset = scrollOffset_;
  in.tabIndex = tabIndex_;
  in.tabHeight = metrics_.tabHeight;
  return in;
}

void TkwoTabControlTopPanel::relayout(bool ensureShown) {
  if (isDestroying()) return;
  // Scrolling to the selected tab waits for the next paint, when the strip
  // has the size it is seen at (a window still being built has not).
  if (ensureShown) ensurePending_ = true;
  setRow(LayoutTabRow(rowInput()));
  update();
}

void TkwoTabControlTopPanel::setRow(TabRow row) {
  row_ = std::move(row);
  drawTabFaces();
}

// Building a fresh vector and moving kept faces out of tabFaces_ means each old face is reused at
// most once and unused ones are dropped.
void TkwoTabControlTopPanel::drawTabFaces() {
  // Faces already drawn at a size the row shows again are kept; the rest go.
  std::vector<TabFace> faces;
  faces.reserve(row_.drawn.size());
  for (const DrawnTab &tab : row_.drawn) {
    const int w = tab.rect.width();
    const int h = tab.rect.height();
    if (w <= 0 || h <= 0) continue;
    auto same = [&](const TabFace &f) { return f.width == w && f.height == h && f.active == tab.active; };
    // Tabs of the same size and state in this row share one face.
    if (std::any_of(faces.begin(), faces.end(), same)) continue;
    auto kept = std::find_if(tabFaces_.begin(), tabFaces_.end(), same);
    if (kept != tabFaces_.end()) {
      faces.push_back(std::move(*kept));
      tabFaces_.erase(kept);
      continue;
    }
    const QImage &picture = tab.active ? pictures_.activeTab : pictures_.inactiveTab;
    // A premultiplied transparent base lets the stretched picture keep its alpha; with no picture
    // the face stays transparent.
    TabFace made{w, h, tab.active, QImage(w, h, QImage::Format_ARGB32_Premultiplied)};
    made.face.fill(Qt::transparent);
    if (!picture.isNull()) {
      QPainter painter(&made.face);
      DrawThreePartStretch(painter, picture, QRect(0, 0, w, h), false);
    }
    faces.push_back(std::move(made));
  }
  tabFaces_ = std::move(faces);
}

// Returns the face matching the tab's size and state, or nullptr for a tab skipped for having no
// area.
const QImage *TkwoTabControlTopPanel::tabFace(const DrawnTab &tab) const {
  for (const TabFace &f : tabFaces_) {
    if (f.width == tab.rect.width() && f.height == tab.rect.height() && f.active == tab.active) return &f.face;
  }
  return nullptr;
}

void TkwoTabControlTopPanel::scrollToSelected() {
  // The request is used once, so each relayout(true) scrolls at most one time.
  if (!ensurePending_) return;
  ensurePending_ = false;
  TabRowInput in = rowInput();
  const int offset = EnsureTabShown(in);
  if (offset == scrollOffset_) return;
  scrollOffset_ = offset;
  in.scrollOffset = offset;
  // Re-laying out at the new offset also redraws the faces for the tabs now shown.
  setRow(LayoutTabRow(in));
}

ScrollButtons TkwoTabControlTopPanel::scrollButtons() const {
  return PlaceScrollButtons(width(), height(), metrics_.scrollButton, row_.overflow, scrollOffset_);
}

int TkwoTabControlTopPanel::tabAt(int x, int y) const { return TabAt(row_, leftMargin_, metrics_.tabHeight, x, y); }

// 0 when no mouse position is known; paint reads 1 as next and -1 as previous.
int TkwoTabControlTopPanel::hotScrollButton() const {
  if (!lastMouse_) return 0;
  return ScrollButtonAt(scrollButtons(), lastMouse_->x(), lastMouse_->y());
}

void TkwoTabControlTopPanel::resized() {
  ui::Panel::resized();
  stretchBar();
  relayout();
}

void TkwoTabControlTopPanel::forgetMouse() {
  lastMouse_.reset();
  if (hot_ != 0) {
    hot_ = 0;
    update();
  }
}

void TkwoTabControlTopPanel::enabledChanged() {
  if (!isEnabled()) forgetMouse();
  ui::Panel::enabledChanged();
}

void TkwoTabControlTopPanel::hideEvent(QHideEvent *event) {
  // No leave arrives for a strip hidden under the mouse.
  forgetMouse();
  ui::Panel::hideEvent(event);
}

void TkwoTabControlTopPanel::mouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  QPointer<TkwoTabControlTopPanel> self(this);
  lastMouse_ = QPoint(x, y);
  ui::Panel::mouseDown(button, shift, x, y);
  if (self.isNull() || isDying() || button != ui::MouseButton::Left) return;
  // A press on a scroll button scrolls and is never tested as a tab hit.
  hot_ = hotScrollButton();
  update();
  if (hot_ != 0) {
    scrollOffset_ = ScrollAfterClick(hot_, row_.overflow, scrollOffset_, tabs_.count());
    relayout();
    return;
  }
  const int hit = tabAt(x, y);
  if (hit < 0) return;
  // clicked_ is set only around setTabIndex so OnChanging is asked. If the strip was deleted
  // during that call, its members are not touched.
  clicked_ = true;
  setTabIndex(hit);
  if (self.isNull()) return;
  clicked_ = false;
  // Asked again even when the index did not change, so a partly shown clicked tab is scrolled into
  // view at the next paint.
  relayout(true);
}

void TkwoTabControlTopPanel::mouseMove(ui::ShiftState shift, int x, int y) {
  QPointer<TkwoTabControlTopPanel> self(this);
  lastMouse_ = QPoint(x, y);
  ui::Panel::mouseMove(shift, x, y);
  if (self.isNull()) return;
  // Only the scroll buttons change as the mouse passes.
  if (hotScrollButton() != hot_) update();
}

void TkwoTabControlTopPanel::mouseLeave() { forgetMouse(); }

void TkwoTabControlTopPanel::paint(QPainter &painter) {
  if (isDestroying()) return;
  // Scrolling runs before drawing so row_ already holds the offset that is painted.
  scrollToSelected();
  // Between and above the tabs the page control's parent shows through.
  const int w = width();
  const int tabH = metrics_.tabHeight;
  const int barH = metrics_.barHeight;
  if (!barFace_.isNull()) painter.drawImage(1, tabH, barFace_);
  if (barH > 0 && ownerTab_ != nullptr) {
    const QColor border = ui::toQColor(ownerTab_->borderColor());
    if (border.isValid()) {
      painter.setPen(border);
      // The border's side columns frame the bar only; the tab row above them stays open.
      painter.drawLine(0, tabH, 0, tabH + barH - 1);
      painter.drawLine(w - 1, tabH, w - 1, tabH + barH - 1);
    }
  }

  painter.setFont(ownerTab_ != nullptr ? ownerTab_->font() : font());
  // Captions use the owner's font colour, or black when it has no valid colour or there is no
  // owner.
  painter.setPen(ownerTab_ != nullptr ? qcolor(ownerTab_->controlFont().color, QColor(0, 0, 0)) : QColor(0, 0, 0));
  for (const DrawnTab &tab : row_.drawn) {
    const QRect r = toQRect(tab.rect);
    if (r.width() <= 0 || r.height() <= 0) continue;
    if (const QImage *face = tabFace(tab)) painter.drawImage(r.topLeft(), *face);
    const QString text = tabs_.string(tab.index);
    // A clipped tab's caption is left-aligned with 10 px before and 4 px after, cut to the tab.
    // Other captions are centred.
    if (tab.clipped) {
      painter.save();
      painter.setClipRect(r);
      painter.drawText(r.adjusted(10, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      painter.restore();
    } else {
      painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
  }

  // hot_ is recomputed here so mouseMove compares against what was last drawn.
  hot_ = hotScrollButton();
  const ScrollButtons buttons = scrollButtons();
  if (!buttons.shown) return;
  auto drawButton = [&](const Rect &at, int frame) {
    const QImage &picture = pictures_.scrollButtons[static_cast<size_t>(frame)];
    if (!picture.isNull()) painter.drawImage(at.left, at.top, picture);
  };
  drawButton(buttons.next, hot_ == 1 ? 1 : 0);
  drawButton(buttons.previous, hot_ == -1 ? 3 : 2);
}

// --- TkwoTab ---

TkwoTab::TkwoTab(ui::Component *owner) : ui::Panel(owner) {
  // Not opaque: the strip on top shows this control's parent around its
  // tabs, and this control paints only below the strip.
  setPlain();
  setCaption(QStringLiteral(" "));
  // Default height 80.
  setHeight(80);
}

TkwoTab::~TkwoTab() {
  beginDestroy();
  // Clearing the back pointer makes the strip's later owner checks skip this tab.
  if (strip_ != nullptr) strip_->ownerTab_ = nullptr;
}

void TkwoTab::setupStrip(TkwoTabControlTopPanel *strip) {
  strip_ = strip;
  strip_->setParentControl(this);
  // Clicks on the strip count as clicks on the tab.
  strip_->OnClick = [this](ui::Control *) { click(); };
  strip_->OnDblClick = [this](ui::Control *) { dblClick(); };
  placeStrip();
}

void TkwoTab::placeStrip() {
  if (strip_ == nullptr || isDestroying()) return;
  const int h = strip_->metrics().stripHeight;
  const bool heightChanged = strip_->height() != h;
  // The strip spans the full width at the top. realign runs only when its height changes, since
  // adjustClientRect depends on that height.
  strip_->setBounds(0, 0, width(), h);
  if (heightChanged) realign();
}

void TkwoTab::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  // Before a strip is attached only the style is stored.
  if (strip_ == nullptr) return;
  // The strip takes the file theme and the style in one update.
  strip_->storeFileTheme(fileTheme());
  strip_->setUIStyle(style);
  // Child controls take the same style and file theme.
  applyTheme(style);
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  const platform::TColor background = source.color(tiControlBackgroundColor);
  strip_->setColor(background);
  setBorderColor(source.color(tiControlBorderColor));
  // WinXP's own table shows white pages; a skin file gives its colour.
  setColor(!source.fromFile() && source.effective() == TkwoUIStyle::WinXP ? platform::clWhite : background);
  update();
}

void TkwoTab::applyTheme(TkwoUIStyle style) { ApplyThemeToChildren(*this, style, fileTheme()); }

void TkwoTab::setBorderColor(platform::TColor color) {
  borderColor_ = color;
  borderColorChanged();
  update();
  // The strip is repainted too, since it draws its bar's side lines in this colour.
  if (strip_ != nullptr) strip_->update();
}

void TkwoTab::tabActivated(int index) {
  if (isLoading() || isDying()) return;
  QPointer<TkwoTab> self(this);
  if (OnTabActive) OnTabActive(this, index);
  // OnChange fires only if the tab survived OnTabActive.
  if (!self.isNull() && !isDying() && OnChange) OnChange(this);
}

void TkwoTab::adjustClientRect(QRect &rect) const {
  const int stripHeight = strip_ != nullptr ? strip_->metrics().stripHeight : 0;
  rect.setLeft(rect.left() + 3);
  rect.setRight(rect.right() - 3);
  rect.setBottom(rect.bottom() - 3);
  // The top is set from the strip height, not from the incoming top: with a 24-pixel strip it
  // becomes 27. The other sides move in 3 px.
  rect.setTop(stripHeight + 3);
}

void TkwoTab::resized() {
  ui::Panel::resized();
  placeStrip();
}

void TkwoTab::fontChanged() {
  if (strip_ != nullptr && !isDestroying()) strip_->relayout();
}

void TkwoTab::paint(QPainter &painter) {
  if (isDestroying()) return;
  const int stripHeight = strip_ != nullptr ? strip_->metrics().stripHeight : 0;
  const QColor fill = ui::toQColor(color());
  // Only the area below the strip is filled; the strip draws above it.
  if (fill.isValid()) painter.fillRect(QRect(0, stripHeight, width(), std::max(height() - stripHeight, 0)), fill);
  const QColor border = ui::toQColor(borderColor_);
  if (!border.isValid()) return;
  painter.setPen(border);
  const int right = width() - 1;
  const int bottom = height() - 1;
  // The left, bottom and right edges are drawn here; the strip's bar lies along the top.
  painter.drawLine(0, stripHeight, 0, bottom);
  painter.drawLine(0, bottom, right, bottom);
  painter.drawLine(right, bottom, right, stripHeight - 1);
}

}  // namespace kwo
