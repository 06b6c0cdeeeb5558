// The combo box on the offscreen platform: when it tells of a choice, its
// arrow colour per look, and its button, frames and open list painted from
// the look's pictures.
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

#include "platform/ui/color.h"
#include "skin_toolkit/controls/kwo_combo_box.h"
#include "skin_toolkit/rules/combo_logic.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "tests/skin_toolkit/controls/buttons_skin_fixture.h"
#include "tests/skin_toolkit/controls/controls_fixture.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;
using platform::RGB;

TEST_F(ControlsTest, ComboBoxTellsOfTheUsersChoicesOnly) {
  // Only user actions fire OnChange: setItemIndex, setText and addItem called from code all leave
  // the count at 0.
  auto *combo = make<TkwoComboBox>(form.get());
  combo->setStyle(TComboBoxStyle::csDropDownList);
  int changes = 0;
  combo->OnChange = [&](ui::Control *) { ++changes; };
  QStringList lines;
  // The 32 lines run "00" to "31", so each item's text is its two-digit index and setText("07")
  // can be checked as index 7.
  for (int i = 0; i < 32; ++i) lines << QString::asprintf("%02d", i);
  combo->setItems(lines);
  EXPECT_EQ(combo->itemIndex(), -1);
  combo->setItemIndex(5);
  combo->setItemIndex(-1);
  combo->setItemIndex(3);
  // Setting the text to an item's text selects that item, which is why the index reads 7
  // afterwards.
  combo->setText(QStringLiteral("07"));
  // Appending "32" as a 33rd item does not move the selection.
  combo->addItem(QStringLiteral("32"));
  EXPECT_EQ(combo->itemIndex(), 7);
  // Out of range: ignored.
  combo->setItemIndex(40);
  combo->setItemIndex(-2);
  EXPECT_EQ(combo->itemIndex(), 7);
  EXPECT_EQ(changes, 0);

  // The user picks the next line with the keyboard: one change.
  focusOn(combo->comboBox());
  // Key_Down on the focused inner QComboBox moves the selection from 7 to 8 and fires exactly one
  // change.
  QTest::keyClick(combo->comboBox(), Qt::Key_Down);
  EXPECT_EQ(combo->itemIndex(), 8);
  EXPECT_EQ(changes, 1);
  // Picking from the list.
  emit combo->comboBox()->activated(2);
  EXPECT_EQ(changes, 2);
  // Not while the window is being built.
  {
    ui::LoadingGuard loading(*form);
    // The same signal under a loading guard is ignored, so the count stays at 2.
    emit combo->comboBox()->activated(1);
  }
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, ComboBoxLookResetsTheArrowColour) {
  auto *combo = make<TkwoComboBox>(form.get());
  // A new combo starts in DeepBlue with a light grey button colour.
  EXPECT_EQ(combo->uiStyle(), TkwoUIStyle::DeepBlue);
  EXPECT_EQ(combo->buttonColor(), platform::RGB(232, 232, 232));
  combo->setArrowColor(platform::RGB(255, 0, 0));
  combo->setBorderColor(platform::RGB(1, 2, 3));
  // Changing the look replaces the arrow and border colours set earlier with that look's own
  // colours, and sets the button colour too.
  combo->setUIStyle(TkwoUIStyle::MacOS);
  EXPECT_EQ(combo->arrowColor(), platform::clBlack);
  EXPECT_EQ(combo->borderColor(), platform::RGB(127, 127, 127));
  EXPECT_EQ(combo->buttonColor(), platform::RGB(231, 231, 231));
  // Colours set after the look stay.
  combo->setArrowColor(platform::RGB(0, 0, 255));
  EXPECT_EQ(combo->arrowColor(), platform::RGB(0, 0, 255));
}

// --- Painted from the look's pictures ---

class ComboSkinTest : public ButtonsSkinTest {
 protected:
  // Builds a combo on the fixture form at (20, 20), 120 by 22, applies the look and then processes
  // events, so the pictures grabbed below are already laid out and styled.
  TkwoComboBox *makeCombo(S style) {
    auto *c = new TkwoComboBox(form.get());
    c->setParentControl(form.get());
    c->setBounds(20, 20, 120, 22);
    c->setUIStyle(style);
    testsupport::processEvents();
    return c;
  }
  // Grabs the inner QComboBox, so image coordinates are in the same space as buttonRect().
  QImage comboImage(TkwoComboBox *c) { return c->comboBox()->grab().toImage(); }
};

TEST_F(ComboSkinTest, FlatButtonTakesTheFormBackgroundAndTheArrow) {
  TkwoComboBox *c = makeCombo(S::DeepBlue);
  const QRect button = c->buttonRect();
  // An empty button rectangle would make every pixel check below meaningless, so the test stops
  // there.
  ASSERT_FALSE(button.isEmpty());
  const QImage image = comboImage(c);
  // Just inside the button's top-right corner is the flat button fill, (232, 232, 232) for
  // DeepBlue.
  EXPECT_EQ(image.pixelColor(button.right() - 1, button.top() + 1), QColor(232, 232, 232));
  // The button's left column is drawn in the border colour as the divider between text and button.
  EXPECT_EQ(image.pixelColor(button.left(), button.top() + 2), ui::toQColor(c->borderColor()));
  EXPECT_EQ(image.pixelColor(0, 5), ui::toQColor(c->borderColor())) << "the frame";
  // ComboArrow takes a Rect built as left, top, left + width, top + height, which is one past
  // QRect::right() and bottom(). It returns the arrow's anchor; (at.x + 3, at.y + 1) is a pixel on
  // the arrow.
  const Point at =
      ComboArrow(Rect{button.left(), button.top(), button.left() + button.width(), button.top() + button.height()});
  EXPECT_EQ(image.pixelColor(at.x + 3, at.y + 1), QColor(0, 0, 0));
  // Disabled: grey with a white shadow.
  c->setEnabled(false);
  const QImage off = comboImage(c);
  // When disabled, the same arrow pixel turns grey, and a pixel lower right of it carries the
  // white shadow.
  EXPECT_EQ(off.pixelColor(at.x + 3, at.y + 1), QColor(128, 128, 128));
  EXPECT_EQ(off.pixelColor(at.x + 4, at.y + 4), QColor(255, 255, 255));
}

TEST_F(ComboSkinTest, WinXPShowsItsPictureAndNoArrow) {
  TkwoComboBox *c = makeCombo(S::WinXP);
  const QRect button = c->buttonRect();
  const QImage image = comboImage(c);
  const Point at =
      ComboArrow(Rect{button.left(), button.top(), button.left() + button.width(), button.top() + button.height()});
  // In WinXP the arrow pixel is not black, so no arrow is painted over the button.
  EXPECT_NE(image.pixelColor(at.x + 3, at.y + 1), QColor(0, 0, 0));
  const QImage picture = BuiltInBitmap("WINXP_COMBOBOX_BUTTON");
  // BuiltInBitmap can return a null image, so the test checks either the plain fill or the
  // picture.
  if (picture.isNull()) {
    // Without the picture the button is filled like the other looks'.
    EXPECT_EQ(image.pixelColor(button.right() - 1, button.top() + 1), ui::toQColor(c->buttonColor()));
  } else {
    // The picture is stretched to the button with no smoothing, so the centre pixel has to match
    // the stretched picture exactly.
    const QImage stretched = picture.scaled(button.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(image.pixelColor(button.center()), stretched.pixelColor(button.center() - button.topLeft()));
  }
}

TEST_F(ComboSkinTest, FramesGoRoundTheWholeControlAndTheButtonStaysInside) {
  // Whatever the widget style's button rectangle, the border-colour frame
  // is whole, Color lines it, and the button with its divider sits inside
  // both; the divider meets the frame above and below.
  for (const S style : {S::MacOS, S::WinXP, S::DeepBlue, S::Protein, S::BlueGlass}) {
    // The trace records which look a failure belongs to, since all looks run in one test.
    SCOPED_TRACE(static_cast<int>(style));
    TkwoComboBox *c = makeCombo(style);
    const QImage image = comboImage(c);
    const QColor border = ui::toQColor(c->borderColor());
    const QColor inner = ui::toQColor(c->color());
    const int w = image.width();
    const int h = image.height();
    const QRect button = c->buttonRect();
    ASSERT_FALSE(button.isEmpty());
    EXPECT_TRUE(QRect(2, 2, w - 4, h - 4).contains(button))
        << button.x() << "," << button.y() << " " << button.width() << "x" << button.height();
    // Only the flat looks draw a divider column; MacOS and WinXP do not.
    const bool flat = style != S::MacOS && style != S::WinXP;
    int wrong = 0;
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) {
        // outer is the one-pixel ring at the image edge, lining the ring just inside it, and
        // divider the button's left column from row 1 to h - 2.
        const bool outer = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        const bool lining = !outer && (x == 1 || y == 1 || x == w - 2 || y == h - 2);
        const bool divider = flat && x == button.left() && y >= 1 && y <= h - 2;
        // The lining must show Color, the inner colour, while the outer ring and the divider must
        // show the border colour.
        const QColor want = outer || divider ? border : inner;
        // Only the first three wrong pixels are reported, to keep the output short, but wrong
        // counts all of them.
        if ((outer || lining || divider) && image.pixelColor(x, y) != want && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Each combo is deleted so the next look is checked on a fresh control.
    delete c;
  }
}

TEST_F(ComboSkinTest, OpenListIsFramedAndClosingRepaintsTheParent) {
  TkwoComboBox *c = makeCombo(S::DeepBlue);
  c->setItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
  c->setBorderColor(RGB(250, 0, 0));
  // view()->window() is the top-level window that holds the open list.
  c->comboBox()->showPopup();
  QWidget *list = c->comboBox()->view()->window();
  // Visibility of the list is polled, and the test stops if the list never appears.
  ASSERT_TRUE(testsupport::waitFor([&] { return list->isVisible(); }));
  const QImage image = list->grab().toImage();
  // The red border colour at the top-left and halfway down the right edge shows that the border
  // colour frames the list.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(250, 0, 0));
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(250, 0, 0));
  // Closing the list repaints the whole parent, not only what lies under
  // the combo box.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Paint && static_cast<QPaintEvent *>(event)->rect().contains(0, 0)) ++paints;
      return false;
    }
  } counter;
  // Pending paints are flushed before the filter is installed, so earlier repaints are not
  // counted.
  testsupport::processEvents();
  form->installEventFilter(&counter);
  c->comboBox()->hidePopup();
  EXPECT_FALSE(list->isVisible());
  // Events are processed while the filter is still installed, so the repaint caused by closing the
  // list is seen.
  testsupport::processEvents();
  form->removeEventFilter(&counter);
  EXPECT_GT(counter.paints, 0);
}

}  // namespace
}  // namespace kwo
