/*
 * Turns a form and its theme into a painted frame ring and a painted menu bar. TitlePicturesOf
 * reads the three title-bar pictures from a theme source. RingInputOf packs the sizes of the form,
 * the pictures and the frame's parts into a RingInput, and PaintRingPieces draws each planned
 * piece according to its fill kind. The menu-bar helpers choose a background picture and a font,
 * and for each button pick colours by its hot, selected, disabled or plain state.
 */
#include "skin_toolkit/frames/frame_paint.h"

#include <QApplication>
#include <QPainter>

#include "platform/ui/color.h"
#include "platform/ui/form.h"
#include "platform/ui/tool_bar.h"
#include "skin_toolkit/frames/kwo_menu.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/qt_rect.h"
#include "skin_toolkit/themes/theme_source.h"

namespace kwo {
namespace {

// These are the theme items in the order that TitlePictures and RingInputOf index them: 0 is the
// left picture, 1 the client picture and 2 the right picture.
constexpr std::array<int, 3> kTitlePictureItems = {tiTitleBarLeftImage, tiTitleBarClientImage, tiTitleBarRightImage};

void paintTitlePicture(QPainter &painter, const RingPiece &piece, const TitlePictures &pictures) {
  // piece.part selects one of the three pictures; a null picture is skipped and leaves whatever
  // lies beneath it.
  const QImage &picture = pictures[static_cast<size_t>(piece.part)];
  if (picture.isNull()) return;
  painter.save();
  // The clip keeps a picture whose place is larger than its piece inside the piece's own rect.
  painter.setClipRect(toQRect(piece.rect));
  painter.drawImage(toQRect(piece.place), picture);
  painter.restore();
}

}  // namespace

TitlePictures TitlePicturesOf(const ThemeSource &source) {
  TitlePictures pictures;
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = source.image(kTitlePictureItems[i]);
  return pictures;
}

RingInput RingInputOf(const ui::Form &form, const TitlePictures &pictures, const FrameRingParts &parts) {
  auto sizeOf = [](const QImage &picture) { return Size{picture.width(), picture.height()}; };
  RingInput in;
  in.formWidth = form.width();
  in.formHeight = form.height();
  // A null picture gives a 0x0 size.
  in.titleLeft = sizeOf(pictures[0]);
  in.titleClient = sizeOf(pictures[1]);
  in.titleRight = sizeOf(pictures[2]);
  in.borderWidth = parts.borderWidth;
  in.titleBarVisible = parts.titleBarVisible;
  // A missing part gives a height of 0; the menu bar's height is read even while it is hidden, and
  // its visibility is passed separately.
  in.titleBarHeight = parts.titleBar != nullptr ? parts.titleBar->height() : 0;
  in.menuBarVisible = parts.menuBar != nullptr && parts.menuBar->visible();
  in.menuBarHeight = parts.menuBar != nullptr ? parts.menuBar->height() : 0;
  in.roundCorner = parts.roundCorner;
  return in;
}

void PaintRingPieces(QPainter &painter, const std::vector<RingPiece> &pieces, const RingColors &colors,
                     const TitlePictures &pictures) {
  for (const RingPiece &piece : pieces) {
    switch (piece.fill) {
      case RingFill::Border: painter.fillRect(toQRect(piece.rect), colors.border); break;
      case RingFill::Client: painter.fillRect(toQRect(piece.rect), colors.filler); break;
      case RingFill::MenuBar: painter.fillRect(toQRect(piece.rect), colors.menuBar); break;
      case RingFill::TitlePicture: paintTitlePicture(painter, piece, pictures); break;
      case RingFill::BorderArc: {
        // The box's right and bottom edges lie outside it, as everywhere in the ring.
        const QRect box(piece.rect.left, piece.rect.top, piece.rect.width() - 1, piece.rect.height() - 1);
        painter.save();
        painter.setPen(colors.border);
        painter.setBrush(Qt::NoBrush);
        // Qt takes angles in sixteenths of a degree, so a 90-degree span becomes 1440.
        painter.drawArc(box, piece.startAngle * 16, piece.spanAngle * 16);
        painter.restore();
        break;
      }
    }
  }
}

bool DrawMenuBarBackground(QPainter &painter, const QRect &rect, TkwoUIStyle style) {
  // Only the MacOS style has a background picture; returning false, as also happens when the
  // built-in picture is missing, lets the caller's default drawing run.
  if (style != TkwoUIStyle::MacOS) return false;
  const QImage picture = BuiltInBitmap("MACOS_MENU_BAR");
  if (picture.isNull()) return false;
  painter.drawImage(rect, picture);
  return true;
}

QFont MenuBarFont(const ui::MainMenu *menu, const ui::ToolButton &button) {
  const auto *mainMenu = qobject_cast<const TkwoMainMenu *>(menu);
  if (mainMenu == nullptr) return button.font();
  // A menu that is not a TkwoMainMenu keeps the button's own font; a TkwoMainMenu gives either the
  // platform's menu font or its own item font.
  return mainMenu->useSystemFont() ? QApplication::font("QMenu") : mainMenu->itemFont();
}

void DrawMenuBarButton(QPainter &painter, const ui::ToolButton &button, const MenuBarButtonLook &look) {
  // Nothing is drawn without a theme source.
  if (look.source == nullptr) return;
  const ThemeSource &source = *look.source;
  auto colour = [&source](int item) { return ui::toQColor(source.color(item)); };
  painter.save();
  painter.setFont(look.font);
  QRect r = button.rect();
  QRect text = r;
  QColor ink;
  if (look.hot || look.selected) {
    // The MacOS select picture is used only when MacOS is the requested style and the picture
    // exists; otherwise the button gets a box filled and outlined in the theme's selected colours.
    const QImage select = look.requested == TkwoUIStyle::MacOS ? BuiltInBitmap("MACOS_MENU_SELECT") : QImage();
    if (!select.isNull()) {
      painter.drawImage(r, select);
    } else {
      // A selected box is two pixels narrower, and its text moves two pixels to the right to
      // match.
      if (look.selected) r.setRight(r.right() - 2);
      painter.fillRect(r, colour(tiMenuSelectedBackgroundColor));
      painter.setPen(colour(tiMenuSelectedBorderColor));
      painter.setBrush(Qt::NoBrush);
      // The rect is adjusted by -1 so the outline's right and bottom edges stay inside r.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      if (look.selected) text.translate(2, 0);
    }
    ink = colour(tiMenuSelectedFontColor);
  } else if (look.greyDisabled && !button.isEnabled()) {
    ink = QColor(128, 128, 128);
  } else {
    // A file theme whose base-look marker is 3 gets white text; every other case uses the theme's
    // menu font colour.
    ink = source.fromFile() && source.baseLookMarker() == 3 ? QColor(Qt::white) : colour(tiMenuFontColor);
  }
  // Every caption is drawn two pixels below centre.
  text.translate(0, 2);
  painter.setPen(ink);
  // TextShowMnemonic underlines the letter after an ampersand instead of printing the ampersand.
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, button.caption());
  painter.restore();
}

}  // namespace kwo
