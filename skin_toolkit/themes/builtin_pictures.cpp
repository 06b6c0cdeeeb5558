/*
 * Draws the built-in looks' pictures on demand and caches them by resource name. BuiltInBitmap is
 * the entry point: on a cache miss it calls draw, which reads the tabled size, frame count and
 * one-bit flag for the name. It then picks a routine, either by the theme position the name maps
 * to or by the name itself, and runs it through drawAt on a black RGB32 canvas. The theme-item
 * functions turn a look and position into a name and go through that same cache; for use on a
 * widget they also make the key colour that keyOf chooses transparent. The small icon is kept
 * beside the map, because its size is not tabled.
 */
#include "skin_toolkit/themes/builtin_pictures.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "skin_toolkit/themes/builtin_picture_kinds.h"
#include "skin_toolkit/themes/picture_transforms.h"

namespace kwo {
namespace {

using pictures::PictureRoutine;

// Links a theme position to the routine that draws its picture; the look whose colours are used
// comes from FindBuiltInImage, not from this table.
struct ItemRoutine {
  int position;
  PictureRoutine routine;
};

constexpr std::array<ItemRoutine, 19> kItemRoutines{{
    {tiButtonImage, pictures::DrawButtonStrip},
    {tiCheckBoxImage, pictures::DrawCheckBoxStrip},
    {tiRadioButtonImage, pictures::DrawRadioStrip},
    {tiTitleBarButtonImage, pictures::DrawTitleButtonStrip},
    {tiTitleBarLeftImage, pictures::DrawTitleLeft},
    {tiTitleBarClientImage, pictures::DrawTitleClient},
    {tiTitleBarRightImage, pictures::DrawTitleRight},
    {tiProgressBarImage, pictures::DrawProgressBar},
    {tiTrackBarBarImage, pictures::DrawTrackBarBar},
    {tiTrackBarSliderImage, pictures::DrawTrackBarSlider},
    {tiTrackBarSliderVImage, pictures::DrawTrackBarSliderV},
    {tiScrollBarButtonImage, pictures::DrawScrollBarButtons},
    {tiScrollBarSliderImage, pictures::DrawScrollBarThumb},
    // The check list's four boxes lie in one whole picture.
    {tiCheckListBoxImage, pictures::DrawCheckBoxStrip},
    {tiScrollButtonImage, pictures::DrawScrollButtons},
    {tiTabControlTabImage, pictures::DrawTab},
    {tiTabControlBarImage, pictures::DrawTabLine},
    {tiSideChannelHandleImage, pictures::DrawSideHandle},
    {tiSideChannelBarImage, pictures::DrawSideBar},
}};

struct NamedRoutine {
  const char *name;
  TkwoUIStyle look;  // whose colours it is drawn in
  int cells;         // the cells the routine lays out (the frames of a strip)
  PictureRoutine routine;
};

// Pictures that are not theme items, found by resource name; each is always drawn in the colours
// of the look given in its entry.
constexpr std::array<NamedRoutine, kFixedBitmapCount + 1> kNamedRoutines{{
    {"MACOS_MENU_BAR", TkwoUIStyle::MacOS, 1, pictures::DrawMenuBar},
    {"MACOS_MENU_SELECT", TkwoUIStyle::MacOS, 1, pictures::DrawMenuSelect},
    {"MENU_CHECKED", TkwoUIStyle::DeepBlue, 1, pictures::DrawCheckMark},
    {kPanelButtonImageName, TkwoUIStyle::DeepBlue, 0, pictures::DrawPanelButton},
    {"DBNAV_BUTTON", TkwoUIStyle::DeepBlue, 0, pictures::DrawNavigatorGlyphs},
    {"MACOS_FORM_BACKGROUND", TkwoUIStyle::MacOS, 1, pictures::DrawFormPattern},
    {"PROTEIN_FORM_BACKGROUND", TkwoUIStyle::Protein, 1, pictures::DrawFormPattern},
    {"MDI_CONTROL_BUTTON", TkwoUIStyle::DeepBlue, 0, pictures::DrawMdiButtons},
    {"MACOS_COMBOBOX_BUTTON", TkwoUIStyle::MacOS, 1, pictures::DrawComboButton},
    {"WINXP_COMBOBOX_BUTTON", TkwoUIStyle::WinXP, 1, pictures::DrawComboButton},
    {kMainIconName, TkwoUIStyle::DeepBlue, 1, pictures::DrawMainIcon},
}};

// The pictures drawn so far. Touched from the GUI thread only, like every
// widget that draws them.
struct Cache {
  // Keyed by resource name; a drawing that comes out null is never stored here.
  std::unordered_map<std::string, QImage> pictures;
  QImage smallIcon;
  // Names already warned about; ClearBuiltInBitmapCache leaves this set untouched, so each unknown
  // name is warned about at most once per run.
  std::unordered_set<std::string> warned;
};

// A function-local static, built on the first call.
Cache &cache() {
  static Cache instance;
  return instance;
}

// The black fill means any pixel a routine leaves unpainted ends up black rather than holding
// whatever the new image's memory held.
QImage drawAt(PictureRoutine routine, TkwoUIStyle look, int width, int height, int cells) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  routine(picture, pictures::PictureContext{pictures::LookColorsOf(look), cells});
  return picture;
}

// A name with no tabled layout gives a null image before any routine runs. A name that
// FindBuiltInImage resolves is drawn by its position's routine, in the look that call reports. Any
// other name must match an entry of kNamedRoutines. A name found in neither leaves the picture
// null, and BuiltInBitmap then reports it.
QImage draw(std::string_view name) {
  const std::optional<BitmapLayout> layout = BuiltInBitmapLayout(name);
  if (!layout) return {};
  QImage picture;
  TkwoUIStyle look{};
  int position = 0;
  if (FindBuiltInImage(name, look, position)) {
    for (const ItemRoutine &item : kItemRoutines) {
      if (item.position != position) continue;
      // The check list reuses the check-box routine but always lays out four boxes, whatever the
      // layout's frame count.
      const int cells = position == tiCheckListBoxImage ? 4 : layout->frames;
      picture = drawAt(item.routine, look, layout->size.width, layout->size.height, cells);
    }
  } else {
    for (const NamedRoutine &named : kNamedRoutines) {
      if (name != named.name) continue;
      // For example, DBNAV_BUTTON has 0 cells and so takes the layout's frame count, while
      // MENU_CHECKED always gets 1.
      const int cells = named.cells > 0 ? named.cells : layout->frames;
      picture = drawAt(named.routine, named.look, layout->size.width, layout->size.height, cells);
    }
  }
  // Thresholding turns each pixel into pure black or white in the one-bit copy.
  if (layout->mono && !picture.isNull()) picture = picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
  return picture;
}

// What a control drawing the picture straight onto itself must not paint.
enum class Key { None, Magenta, BottomLeft };

// Only BlueGlass counts as see-through here. BlueGlass and MacOS key their button faces on
// magenta; BlueGlass and Protein key their title buttons on the bottom-left pixel.
Key keyOf(TkwoUIStyle look, int position) {
  const bool seeThroughLook = look == TkwoUIStyle::BlueGlass;
  switch (position) {
    case tiButtonImage: return look == TkwoUIStyle::MacOS || seeThroughLook ? Key::Magenta : Key::None;
    case tiTrackBarBarImage:
    case tiScrollButtonImage: return Key::Magenta;
    case tiRadioButtonImage:
    case tiTrackBarSliderImage:
    case tiTrackBarSliderVImage: return Key::BottomLeft;
    case tiTitleBarButtonImage: return look == TkwoUIStyle::Protein || seeThroughLook ? Key::BottomLeft : Key::None;
    default: return Key::None;
  }
}

}  // namespace

// A hit returns the cached image. A miss draws the picture and caches it only when it is non-null,
// so an unknown name is drawn again on every call but warned about only once.
QImage BuiltInBitmap(const char *name) {
  if (name == nullptr) return {};
  Cache &c = cache();
  const std::string key(name);
  if (const auto found = c.pictures.find(key); found != c.pictures.end()) return found->second;
  QImage picture = draw(key);
  if (picture.isNull()) {
    if (c.warned.insert(key).second) {
      qWarning().noquote() << QStringLiteral("没有名为“%1”的内置图片").arg(QString::fromUtf8(name));
    }
    return {};
  }
  c.pictures.emplace(key, picture);
  return picture;
}

void GetBuiltInThemeImage(TkwoUIStyle style, int position, QImage &target, int frameIndex, int frameCount) {
  const std::string name = BuiltInImageName(style, position);
  if (name.empty()) return;
  const QImage whole = BuiltInBitmap(name.c_str());
  if (whole.isNull()) return;
  // A frame count of 0 hands back the whole picture; any other count goes through
  // ExtractBitmapFrame with the given frame index.
  target = frameCount == 0 ? whole : ExtractBitmapFrame(whole, frameCount, frameIndex);
}

QPixmap BuiltInThemePicture(TkwoUIStyle style, int position) {
  // Both the picture and its key are chosen for the mapped look, not for the requested style.
  const TkwoUIStyle look = BuiltInLookOf(style);
  QImage picture;
  GetBuiltInThemeImage(look, position, picture, 0, 0);
  if (picture.isNull()) return {};
  switch (keyOf(look, position)) {
    case Key::Magenta: picture = KeyedImage(picture, kKeyColor); break;
    // The key colour is read from the bottom-left pixel before keying; for example, a picture 13
    // pixels high samples pixel (0, 12).
    case Key::BottomLeft: picture = KeyedImage(picture, picture.pixel(0, picture.height() - 1)); break;
    case Key::None: break;
  }
  return QPixmap::fromImage(picture);
}

QPixmap PanelButtonPicture() { return QPixmap::fromImage(BuiltInBitmap(kPanelButtonImageName)); }

QImage MainIconPicture(int size) {
  // The large icon goes through the named-bitmap cache at its tabled size. The small one is drawn
  // here at kMainIconSmallSize and held in its own slot, outside the map.
  if (size == kMainIconLargeSize) return BuiltInBitmap(kMainIconName);
  if (size != kMainIconSmallSize) return {};
  Cache &c = cache();
  if (c.smallIcon.isNull()) {
    c.smallIcon = drawAt(pictures::DrawMainIcon, TkwoUIStyle::DeepBlue, kMainIconSmallSize, kMainIconSmallSize, 1);
  }
  return c.smallIcon;
}

QIcon BuiltInMainIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(MainIconPicture(kMainIconLargeSize)));
  icon.addPixmap(QPixmap::fromImage(MainIconPicture(kMainIconSmallSize)));
  return icon;
}

namespace detail {

// After this, the next request for any picture or for the small icon draws it again.
void ClearBuiltInBitmapCache() {
  cache().pictures.clear();
  cache().smallIcon = QImage();
}

}  // namespace detail

}  // namespace kwo
