/*
 * Paints skinned items and pop-up borders for main and pop-up menus. The SkinnedMenu<Base>
 * template is laid over the platform menus. On load, on rebuild and on insertion of an item, it
 * installs measure and draw callbacks on every item in the tree. Those callbacks size items from
 * look_, which setUIStyle derives from the resolved theme. They paint each item either from
 * built-in MacOS pictures or from flat colour fills, then add the caption, shortcut, check mark or
 * image. Pop-up menus share one lazily built pair of check-mark images, freed at the application's
 * end. The main menu keeps its own image list holding the check mark as fallback images, and
 * forwards loading and changes to the skinned form that shows it as a menu bar.
 */
#include "skin_toolkit/frames/kwo_menu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/greyed_picture.h"
#include "platform/ui/image_list.h"
#include "platform/ui/menu_view.h"
#include "skin_toolkit/frames/kwo_form.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/picture_transforms.h"
#include "skin_toolkit/themes/qt_rect.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

// Names handed to BuiltInBitmap; the two MacOS pictures are drawn only while the requested style
// is MacOS.
constexpr const char *kMacItemPicture = "MACOS_MENU_BAR";
constexpr const char *kMacSelectedPicture = "MACOS_MENU_SELECT";
constexpr const char *kCheckMarkPicture = "MENU_CHECKED";
// The rows of the MacOS pictures an item and a separator stretch.
constexpr int kMacItemRows = 20;
constexpr int kMacSeparatorRows = 12;

// Draws nothing for an empty rectangle or for a colour that converts to an invalid QColor.
void fillRect(QPainter &p, const Rect &r, platform::TColor color) {
  if (r.empty()) return;
  const QColor c = ui::toQColor(color);
  if (c.isValid()) p.fillRect(toQRect(r), c);
}

// A one-pixel frame inside the rectangle.
void frameRect(QPainter &p, const Rect &r, platform::TColor color) {
  if (r.empty()) return;
  const QColor c = ui::toQColor(color);
  if (!c.isValid()) return;
  p.fillRect(QRect(r.left, r.top, r.width(), 1), c);
  // Right and bottom are one past the last pixel: a Rect from left 0 to right 10 gets its right
  // line in column 9.
  p.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
  p.fillRect(QRect(r.left, r.top, 1, r.height()), c);
  p.fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

// The top rows of a MacOS menu picture, stretched over the rectangle.
void drawMacPicture(QPainter &p, const char *name, int rows, const QRect &rect) {
  // A missing picture or an empty target draws nothing.
  const QImage picture = BuiltInBitmap(name);
  if (picture.isNull() || rect.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Only the first min(rows, height) rows are scaled into the rectangle, by nearest pixel with
  // smoothing off; for a 30-row picture and rows 20, rows 0 to 19 fill the item.
  p.drawImage(rect, picture, QRect(0, 0, picture.width(), std::min(rows, picture.height())));
  p.restore();
}

// The check mark with white showing through; null while there is no
// picture.
QImage keyedCheckMark() {
  const QImage picture = BuiltInBitmap(kCheckMarkPicture);
  if (picture.isNull()) return {};
  return KeyedImage(picture, qRgb(255, 255, 255));
}

// The check-mark list that pop-up menus share. It holds images only, so
// that it may be freed after the last window: at the application's end.
struct CheckMarkImages {
  QImage plain;
  QImage greyed;
};

// Built by the first popupCheckMarks call and deleted by freeSharedCheckMarks, which also resets
// it so that a later call builds it again.
CheckMarkImages *sharedCheckMarks = nullptr;

void freeSharedCheckMarks() {
  delete sharedCheckMarks;
  sharedCheckMarks = nullptr;
}

const CheckMarkImages &popupCheckMarks() {
  if (sharedCheckMarks == nullptr) {
    auto *marks = new CheckMarkImages;
    marks->plain = keyedCheckMark();
    // The greyed mark exists only when the plain one does; with no picture both stay null and
    // drawCheckMark draws nothing.
    if (!marks->plain.isNull()) marks->greyed = ui::greyedPicture(QPixmap::fromImage(marks->plain)).toImage();
    sharedCheckMarks = marks;
    // Registered with the build, so the pair is freed when the application object is torn down.
    qAddPostRoutine(freeSharedCheckMarks);
  }
  return *sharedCheckMarks;
}

}  // namespace

// The font Qt uses for QMenu widgets, paired with the menu text colour.
SystemMenuFont GetSystemMenuFont() { return {QApplication::font("QMenu"), platform::clMenuText}; }

// --- SkinnedMenu ---

template <class Base>
SkinnedMenu<Base>::SkinnedMenu(ui::Component *owner) : Base(owner) {}

template <class Base>
void SkinnedMenu<Base>::setUIStyle(TkwoUIStyle style) {
  uiStyle_ = style;
  const ThemeSource source = ThemeSource::resolve(fileTheme(), style);
  // ApplyMenuStyle fills look_ with colours looked up by theme position in the resolved source;
  // the flat border takes the form background colour.
  ApplyMenuStyle(look_, style, [&source](int position) { return source.color(position); });
  flatBorderColor_ = source.color(tiFormBackgroundColor);
}

template <class Base>
void SkinnedMenu<Base>::setMenuItemHeight(int value) {
  // While the style is MacOS the value is dropped, not stored for a later style change.
  if (uiStyle_ == TkwoUIStyle::MacOS) return;
  look_.menuItemHeight = value;
}

template <class Base>
void SkinnedMenu<Base>::setSeparatorHeight(int value) {
  if (uiStyle_ == TkwoUIStyle::MacOS) return;
  look_.separatorHeight = value;
}

template <class Base>
void SkinnedMenu<Base>::setUseSystemFont(bool value) {
  useSystemFont_ = value;
  // A hook for subclasses; the main menu uses it to refresh the font of the form's menu bar.
  useSystemFontChanged();
}

template <class Base>
QFont SkinnedMenu<Base>::itemFont() const {
  QFont f(fontName_);
  // A size of zero or below falls back to 8 points.
  f.setPointSize(fontSize_ > 0 ? fontSize_ : 8);
  return f;
}

template <class Base>
QFont SkinnedMenu<Base>::captionFont(const ui::MenuItem &item, const QFont &systemFont) const {
  // Default items draw bold in whichever font is chosen.
  QFont f = useSystemFont_ ? systemFont : itemFont();
  if (item.isDefault()) f.setBold(true);
  return f;
}

template <class Base>
void SkinnedMenu<Base>::hookMenuItem(ui::MenuItem *item) {
  // Only items belonging to this menu are hooked, and they are hooked with anyMenu false.
  if (item == nullptr || item->menu() != this) return;
  hookTree(item, false);
}

template <class Base>
void SkinnedMenu<Base>::hookTree(ui::MenuItem *item, bool anyMenu) {
  // The callbacks can outlive the menu: once it is gone the guard turns drawsIt false, and
  // measuring then leaves the platform's width and height untouched, while drawing falls back to
  // the default. self is dereferenced only after drawsIt has passed.
  QPointer<ui::Menu> guard(this);
  const SkinnedMenu *self = this;
  // An item hooked as one of this menu's that has moved to another menu
  // keeps the plain size and face there.
  auto drawsIt = [guard, anyMenu](const ui::MenuItem *it) {
    return !guard.isNull() && (anyMenu || it->menu() == guard.data());
  };
  item->OnMeasureItem = [drawsIt, self](ui::MenuItem *it, const QFont &font, int &width, int &height) {
    if (!drawsIt(it)) return;
    const Size s = self->measureItem(*it, font);
    width = s.width;
    height = s.height;
  };
  item->OnDrawItem = [drawsIt, self](ui::MenuItem *it, QPainter &painter, const QRect &rect, bool selected) {
    if (!drawsIt(it)) {
      ui::MenuView::defaultDrawItem(*it, painter, rect, selected, nullptr);
      return;
    }
    self->drawItem(*it, painter, rect, selected);
  };
  // Every nested item receives the same anyMenu setting; hooking again just replaces both
  // callbacks.
  for (ui::MenuItem *sub : item->items()) hookTree(sub, anyMenu);
}

template <class Base>
void SkinnedMenu<Base>::hookMenuItems() {
  for (ui::MenuItem *item : Base::items()->items()) hookTree(item, false);
}

template <class Base>
void SkinnedMenu<Base>::loaded() {
  Base::loaded();
  hookMenuItems();
}

template <class Base>
void SkinnedMenu<Base>::menuChanged(ui::MenuItem *source, bool rebuild) {
  Base::menuChanged(source, rebuild);
  // A rebuild can bring new items that need hooks. While loading, loaded() hooks once the load is
  // done, and a dying menu is left alone.
  if (rebuild && !Base::isLoading() && !Base::isDying()) hookMenuItems();
}

template <class Base>
void SkinnedMenu<Base>::notification(ui::Component *component, ui::Operation operation) {
  Base::notification(component, operation);
  if (operation != ui::Operation::Insert || Base::isDying()) return;
  // Components being built are told too, before they are items: those are
  // left out here, and the item tells again once built.
  if (auto *item = dynamic_cast<ui::MenuItem *>(component)) hookTree(item, true);
}

template <class Base>
Size SkinnedMenu<Base>::measureItem(const ui::MenuItem &item, const QFont &systemFont) const {
  const QFontMetrics fm(captionFont(item, systemFont));
  const int shortCut = item.hasShortCut() ? fm.horizontalAdvance(item.shortCutText()) : 0;
  // MeasureMenuItem combines look_ with the caption and shortcut widths, both measured in the
  // caption font.
  return MeasureMenuItem(look_, item.isSeparator(), fm.horizontalAdvance(item.caption()), shortCut);
}

template <class Base>
void SkinnedMenu<Base>::drawItem(const ui::MenuItem &item, QPainter &p, const QRect &rect, bool selected) const {
  // A QRect of 100 x 20 at (0, 0) becomes left 0, top 0, right 100, bottom 20.
  const Rect whole{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  const MenuItemParts parts = LayOutMenuItem(look_, whole);
  // The requested style, not the effective look, picks the MacOS pictures.
  const bool mac = uiStyle_ == TkwoUIStyle::MacOS;
  auto plainRow = [&] {
    // The side bar is filled only when barWidth is positive; the background follows it.
    if (look_.barWidth > 0) fillRect(p, parts.bar, look_.barColor);
    fillRect(p, parts.background, look_.color);
  };

  if (item.isSeparator()) {
    if (mac) {
      // A MacOS separator is the top 12 rows of the item picture stretched over its rectangle.
      drawMacPicture(p, kMacItemPicture, kMacSeparatorRows, rect);
      return;
    }
    plainRow();
    fillRect(p, parts.separator, look_.separatorColor);
    return;
  }

  // A selected but disabled item gets no highlight and draws as a plain row.
  if (selected && item.enabled()) {
    if (mac) {
      drawMacPicture(p, kMacSelectedPicture, kMacItemRows, rect);
    } else {
      fillRect(p, whole, look_.selectedColor);
      frameRect(p, whole, look_.selectedBorderColor);
    }
  } else if (mac) {
    drawMacPicture(p, kMacItemPicture, kMacItemRows, rect);
  } else {
    plainRow();
  }

  p.save();
  const QFont font = captionFont(item, GetSystemMenuFont().font);
  p.setFont(font);
  // A disabled item is grey whether selected or not.
  const platform::TColor textColor = !item.enabled() ? platform::TColor{0x808080}
                                     : selected      ? look_.selectedFontColor
                                                     : look_.fontColor;
  p.setPen(ui::toQColor(textColor));
  p.setBrush(Qt::NoBrush);
  // A negative caption height clamps to zero, so no text shows.
  const int textHeight = std::max(parts.caption.height(), 0);
  p.drawText(QRect(parts.caption.left, parts.caption.top, std::max(parts.caption.width(), 0), textHeight),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, item.caption());
  if (item.hasShortCut()) {
    const QString text = item.shortCutText();
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // The shortcut box starts where MenuShortCutLeft puts a text of width w, and leaves 16 pixels
    // of slack after it.
    p.drawText(QRect(MenuShortCutLeft(whole, w), parts.caption.top, w + 16, textHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  p.restore();

  ui::ImageList *images = itemImages();
  const int index = item.imageIndex();
  // itemImages may be null, and an image is drawn only for an index inside the list.
  const bool hasImage = images != nullptr && index >= 0 && index < images->count();
  if (item.checked()) {
    if (hasImage) {
      // A box for the image drawn next to stand on.
      frameRect(p, parts.imageFrame, 0x000000);
      fillRect(p, parts.imageBox, look_.selectedColor);
    } else {
      // Without an image, a checked item shows the check mark where the image would go.
      drawCheckMark(p, parts.image, item.enabled());
    }
  }
  if (hasImage) images->draw(p, parts.image.x, parts.image.y, index, item.enabled());
}

template <class Base>
void SkinnedMenu<Base>::drawCheckMark(QPainter &p, Point at, bool enabled) const {
  const CheckMarkImages &marks = popupCheckMarks();
  // The greyed mark stands for disabled items.
  const QImage &mark = enabled ? marks.plain : marks.greyed;
  if (!mark.isNull()) p.drawImage(at.x, at.y, mark);
}

template <class Base>
void SkinnedMenu<Base>::paintMenuWindow(QPainter &p, const QRect &rect) {
  // Only flat menus get this border; its rectangles come in menu-local coordinates and are moved
  // to the rectangle's top-left corner.
  if (!flatMenu_) return;
  const FlatMenuBorder border = PlanFlatMenuBorder(rect.width(), rect.height());
  p.save();
  p.translate(rect.topLeft());
  frameRect(p, border.darkFrame, 0x000000);
  frameRect(p, border.whiteFrame, 0xFFFFFF);
  // Drawn dark frame first, then white, then the light lines, so later layers cover earlier ones
  // where they overlap.
  for (const Rect &line : border.lightLines) fillRect(p, line, flatBorderColor_);
  p.restore();
}

// The template's members are defined only in this file, so these two bases are the ones that link.
template class SkinnedMenu<ui::MainMenu>;
template class SkinnedMenu<ui::PopupMenu>;

// --- TkwoPopupMenu ---

TkwoPopupMenu::TkwoPopupMenu(ui::Component *owner) : SkinnedMenu<ui::PopupMenu>(owner) {
  // The pop-up takes the style of the form that owns it.
  setUIStyle(GetOwnerFormUIStyle(owner));
}

// --- TkwoMainMenu ---

TkwoMainMenu::TkwoMainMenu(ui::Component *owner) : SkinnedMenu<ui::MainMenu>(owner) {
  // The list is created with the menu as its owner; it holds the check mark at index 0 when the
  // picture exists.
  checkMarks_ = new ui::ImageList(this);
  const QImage mark = keyedCheckMark();
  if (!mark.isNull()) checkMarks_->add(QPixmap::fromImage(mark));
  ui::Menu::setImages(checkMarks_);
  setUIStyle(GetOwnerFormUIStyle(owner));
  // The form's own menu is cleared, and only the first TkwoForm among the form's controls shows
  // this menu.
  if (auto *form = dynamic_cast<ui::Form *>(owner)) {
    form->setMenu(nullptr);
    for (ui::Control *c : form->controls()) {
      if (auto *frame = qobject_cast<TkwoForm *>(c)) {
        frame->setMenu(this);
        break;
      }
    }
  }
}

// Marks the menu as being destroyed before the base destructors run, which notification checks
// through isDestroying.
TkwoMainMenu::~TkwoMainMenu() { beginDestroy(); }

TkwoForm *TkwoMainMenu::skinForm() const { return skinForm_.data(); }

void TkwoMainMenu::setSkinForm(TkwoForm *form) { skinForm_ = form; }

ui::ImageList *TkwoMainMenu::images() const {
  ui::ImageList *list = ui::Menu::images();
  // Callers see null while only the private check-mark list is installed.
  return list == checkMarks_ ? nullptr : list;
}

// Setting null puts the check-mark list back in place.
void TkwoMainMenu::setImages(ui::ImageList *images) { ui::Menu::setImages(images != nullptr ? images : checkMarks_); }

void TkwoMainMenu::loaded() {
  SkinnedMenu<ui::MainMenu>::loaded();
  // Once loaded, the skinned form builds its menu-bar buttons from the finished items.
  if (TkwoForm *form = skinForm()) form->rebuildMenuBar();
}

void TkwoMainMenu::menuChanged(ui::MenuItem *source, bool rebuild) {
  SkinnedMenu<ui::MainMenu>::menuChanged(source, rebuild);
  if (isLoading() || isDying()) return;
  TkwoForm *form = skinForm();
  if (form == nullptr) return;
  // Items added or removed need new buttons; other changes only new texts.
  if (rebuild) {
    form->rebuildMenuBar();
  } else {
    form->updateMenuBarItems();
  }
}

void TkwoMainMenu::notification(ui::Component *component, ui::Operation operation) {
  SkinnedMenu<ui::MainMenu>::notification(component, operation);
  // A freed image list leaves the menu its own check marks.
  if (operation == ui::Operation::Remove && !isDestroying() && ui::Menu::images() == nullptr &&
      checkMarks_ != nullptr && component != checkMarks_) {
    // When a removed component left the menu without images, the check marks go back in; the list
    // itself being removed is excluded.
    ui::Menu::setImages(checkMarks_);
  }
}

void TkwoMainMenu::drawCheckMark(QPainter &painter, Point at, bool enabled) const {
  // The main menu draws index 0 of its own list instead of the shared pop-up pair.
  checkMarks_->draw(painter, at.x, at.y, 0, enabled);
}

void TkwoMainMenu::useSystemFontChanged() {
  // Only the skinned form's menu bar shows this menu's font, so only it is told.
  if (TkwoForm *form = skinForm()) form->updateMenuBarFont();
}

}  // namespace kwo
