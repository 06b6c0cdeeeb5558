// Skin files on the offscreen platform: finding, checking and loading them,
// the items a loaded one answers, and how the toolkit's controls follow it.
#include <QImage>
#include <filesystem>
#include <memory>

#include "platform/ui/form.h"
#include "skin_toolkit/controls/kwo_button.h"
#include "skin_toolkit/controls/kwo_check_box.h"
#include "skin_toolkit/gallery/skin_file_builder.h"
#include "skin_toolkit/themes/builtin_pictures.h"
#include "skin_toolkit/themes/file_theme.h"
#include "skin_toolkit/themes/file_theme_manager.h"
#include "skin_toolkit/themes/theme_client.h"
#include "skin_toolkit/themes/theme_source.h"
#include "tests/support/ui/ui_fixtures.h"

namespace kwo {
namespace {

using S = TkwoUIStyle;
using testsupport::SkinFileBuilder;

// Converts through the path's narrow string so that expected paths compare equal, character for
// character, to what themeFile() reports.
QString pathOf(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }

// A four-frame strip, 13 x 5 each: frame k is filled with colour k.
QImage fourFrameStrip() {
  // The strip is 52 columns wide, 4 frames of 13, so a frame request of n out of 4 must return a
  // 13 x 5 picture.
  QImage strip(52, 5, QImage::Format_RGB32);
  const QRgb colours[4] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90)};
  for (int x = 0; x < strip.width(); ++x) {
    // x / 13 picks the frame index, 0 to 3, for columns 0 to 51. For example, column 26 gives 26 /
    // 13 = 2, the blue frame, and column 38 gives 2 as well.
    for (int y = 0; y < strip.height(); ++y) strip.setPixel(x, y, colours[x / 13]);
  }
  return strip;
}

// Counts how often its look is applied: a skinned control like any other.
struct CountingButton : TkwoButton {
  using TkwoButton::TkwoButton;
  // Counts every application and still runs the base look, so the control behaves as a real
  // button. Tests compare the count against a snapshot rather than against zero.
  void applyUIStyle() override {
    ++applied;
    TkwoButton::applyUIStyle();
  }
  int applied = 0;
};

// Takes a file theme but is no toolkit class.
struct PlainThemeUser : ui::NonVisualComponent, FileThemeUser {
  using ui::NonVisualComponent::NonVisualComponent;
  TkwoFileTheme *fileTheme() const override { return theme; }
  // The count includes the test's own call, so the load test snapshots it afterwards and expects a
  // load not to call this again.
  void setFileTheme(TkwoFileTheme *t) override {
    theme = t;
    ++assigned;
  }
  TkwoFileTheme *theme = nullptr;
  int assigned = 0;
};

// Each test gets a fresh TempAppDir. The name-search tests expect a bare file name to be found in
// dir_, so it serves as the directory beside the executable.
class FileThemeTest : public testsupport::UiTest {
 protected:
  // Writes the skin under name in the application directory and returns
  // its path.
  QString write(const SkinFileBuilder &skin, const std::string &name = "skin.kwo") {
    // Writing under an existing name overwrites that file, which lets tests reuse the default name
    // or rewrite a file that a theme already holds.
    skin.writeTo(dir_ / name);
    return pathOf(dir_ / name);
  }
  // A theme with the skin loaded.
  std::unique_ptr<TkwoFileTheme> loadedTheme(const SkinFileBuilder &skin) {
    // A null owner leaves the unique_ptr as the only owner. EXPECT_TRUE is used rather than
    // ASSERT_TRUE because gtest's fatal assertions need a void function.
    auto theme = std::make_unique<TkwoFileTheme>(nullptr);
    theme->setThemeFile(write(skin));
    EXPECT_TRUE(theme->isLoaded());
    return theme;
  }

  testsupport::TempAppDir dir_;
};

TEST_F(FileThemeTest, BuiltSkinLoadsAndAnswersItsItems) {
  SkinFileBuilder skin;
  // Colours are stored as plain integers, so getColor must hand back the same number that addInt
  // wrote.
  skin.addInt("FormBorderColor", platform::RGB(1, 2, 3))
      .addInt("FormBorderWidthInt", 4)
      .addBool("ButtonTransparentBool", true)
      .addText("Author", "nobody")
      .addImage("CheckBoxImage", fourFrameStrip());
  TkwoFileTheme theme(nullptr);
  // A theme that has never been given a file has no reader.
  EXPECT_FALSE(theme.isLoaded());
  const QString path = write(skin);
  theme.setThemeFile(path);
  ASSERT_TRUE(theme.isLoaded());
  EXPECT_EQ(theme.themeFile(), path);
  EXPECT_EQ(theme.getColor(tiFormBorderColor), platform::RGB(1, 2, 3));
  EXPECT_EQ(theme.getInt(tiFormBorderWidthInt), 4);
  EXPECT_TRUE(theme.getBool(tiButtonTransparentBool));

  QImage whole;
  ASSERT_TRUE(theme.getImage(tiCheckBoxImage, whole));
  // The format conversion is needed because the loaded picture's format is not required to be
  // RGB32.
  EXPECT_EQ(whole.convertToFormat(QImage::Format_RGB32), fourFrameStrip());
  QImage frame;
  // Frame numbers here start at 1. Frame 3 of 4 over the 52-column strip spans columns (3 - 1) *
  // 13 = 26 to 38, which is why both corners are expected to be blue.
  ASSERT_TRUE(theme.getImageFrame(tiCheckBoxImage, frame, 3, 4));
  EXPECT_EQ(frame.size(), QSize(13, 5));
  EXPECT_EQ(frame.pixel(0, 0), qRgb(0, 0, 200));   // column 26
  EXPECT_EQ(frame.pixel(12, 4), qRgb(0, 0, 200));  // column 38
}

TEST_F(FileThemeTest, ANewFileReplacesEveryItemOfTheOldOne) {
  QImage red(4, 2, QImage::Format_RGB32);
  red.fill(Qt::red);
  // The first file has two images and an integer. The second file drops the integer and spoils one
  // image, so stale items from the first file would show up.
  auto theme = loadedTheme(
      SkinFileBuilder().addImage("ButtonImage", red).addImage("CheckBoxImage", red).addInt("FormBorderWidthInt", 2));
  QImage picture;
  ASSERT_TRUE(theme->getImage(tiButtonImage, picture));
  ASSERT_TRUE(theme->getImage(tiCheckBoxImage, picture));

  QImage blue(6, 3, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  theme->setThemeFile(
      write(SkinFileBuilder()
                .addImage("ButtonImage", blue)
                .addRaw({"CheckBoxImage", SkinFileBuilder::Image, std::vector<std::byte>(30), {}, {}, {}}),
            "second.kwo"));
  ASSERT_TRUE(theme->isLoaded());
  ASSERT_TRUE(theme->getImage(tiButtonImage, picture));
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), blue);
  // An entry that is no BMP counts as none.
  EXPECT_FALSE(theme->getImage(tiCheckBoxImage, picture));
  // The failed read leaves the target as the previous call filled it, the 6 x 3 blue picture, not
  // as the red one from the first file.
  EXPECT_EQ(picture.size(), QSize(6, 3));
  // The second file has no such entry, and a theme with a reader reports a missing integer as -1.
  EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), -1);
}

TEST_F(FileThemeTest, CheckFileReadsTheSignatureOfFiles) {
  write(SkinFileBuilder(), "good.kwo");
  // The signature differs only in letter case, so the check is case-sensitive.
  write(SkinFileBuilder().setSignature("kwokit_TB"), "bad.kwo");
  // Ten bytes are too few for checkFile to accept, whatever they hold.
  dir_.writeFile("short.kwo", std::string("KwoKit_TB\0", 10));
  EXPECT_TRUE(TkwoFileTheme::checkFile(pathOf(dir_ / "good.kwo")));
  EXPECT_FALSE(TkwoFileTheme::checkFile(pathOf(dir_ / "bad.kwo")));
  EXPECT_FALSE(TkwoFileTheme::checkFile(pathOf(dir_ / "short.kwo")));
  EXPECT_FALSE(TkwoFileTheme::checkFile(pathOf(dir_ / "missing.kwo")));
  // Opening a directory yields no bytes, so it fails like a missing file instead of throwing.
  EXPECT_FALSE(TkwoFileTheme::checkFile(pathOf(dir_.path())));  // a directory reads nothing
}

TEST_F(FileThemeTest, MissingItemsReadMinusOneOrFalseWithAReaderAndZeroWithout) {
  TkwoFileTheme loaded(nullptr);
  loaded.setThemeFile(write(SkinFileBuilder().addInt("Unrelated", 7)));
  ASSERT_TRUE(loaded.isLoaded());
  TkwoFileTheme empty(nullptr);
  struct Case {
    // The reference member lets the one loop body run against both the loaded theme and the
    // unloaded one.
    const TkwoFileTheme &theme;
    platform::TColor color;
    int32_t integer;
  };
  // The loaded theme has a reader with only an unrelated entry, so every item it is asked for is
  // missing. The empty theme has no reader at all, so its answers are 0 rather than -1.
  for (const Case &c : {Case{loaded, -1, -1}, Case{empty, 0, 0}}) {
    EXPECT_EQ(c.theme.getColor(tiFormBorderColor), c.color);
    EXPECT_EQ(c.theme.getInt(tiFormRoundCornerInt), c.integer);
    EXPECT_FALSE(c.theme.getBool(tiButtonTransparentBool));
    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(Qt::cyan);
    EXPECT_FALSE(c.theme.getImage(tiButtonImage, target));
    EXPECT_FALSE(c.theme.getImageFrame(tiButtonImage, target, 1, 3));
    // Both failed image reads must leave the caller's picture alone, in size and in content.
    EXPECT_EQ(target.size(), QSize(3, 3));  // left as it was
    EXPECT_EQ(target.pixel(1, 1), QColor(Qt::cyan).rgb());
  }
}

TEST_F(FileThemeTest, SettingThemeFileReappliesTheLookToTheFormsButton) {
  ui::Form form(nullptr);
  auto *theme = new TkwoFileTheme(&form);
  auto *button = new CountingButton(&form);
  button->setUIStyle(S::FromThemeFile);
  button->setFileTheme(theme);
  // The snapshot comes after setUIStyle and setFileTheme, since either of them may apply the look
  // itself. Only the load's own application is counted.
  const int before = button->applied;
  theme->setThemeFile(write(SkinFileBuilder::fromBuiltIn(S::MacOS, 0x10000)));
  ASSERT_TRUE(theme->isLoaded());
  EXPECT_EQ(button->applied, before + 1);
  EXPECT_EQ(button->fileTheme(), theme);
  // For this built skin the test expects a base-look marker of 1.
  EXPECT_EQ(ThemeSource::resolve(button->fileTheme(), button->uiStyle()).baseLookMarker(), 1);
}

TEST_F(FileThemeTest, BareNameFoundBesideTheExecutableIgnoringCase) {
  write(SkinFileBuilder().addInt("FormBorderWidthInt", 5), "Skin.KWO");
  const QString full = pathOf(dir_ / "Skin.KWO");
  ui::Form form(nullptr);
  auto *theme = new TkwoFileTheme(&form);
  auto *button = new CountingButton(&form);
  button->setUIStyle(S::FromThemeFile);
  button->setFileTheme(theme);
  // The bare lower-case name matches "Skin.KWO" in the directory. themeFile() then holds the full
  // path with the file's own spelling.
  theme->setThemeFile(QStringLiteral("skin.kwo"));
  ASSERT_TRUE(theme->isLoaded());
  EXPECT_EQ(theme->themeFile(), full);
  EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), 5);

  // The path it holds again: nothing is read, nothing re-applied.
  write(SkinFileBuilder().addInt("FormBorderWidthInt", 9), "Skin.KWO");
  const int applied = button->applied;
  theme->setThemeFile(full);
  EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), 5);
  EXPECT_EQ(button->applied, applied);
}

TEST_F(FileThemeTest, FindsTheValueAsGivenElseItsNamePartBesideTheExecutable) {
  const std::filesystem::path other = dir_ / "other";
  std::filesystem::create_directory(other);
  SkinFileBuilder().addInt("FormBorderWidthInt", 1).writeTo(other / "Given.kwo");
  write(SkinFileBuilder().addInt("FormBorderWidthInt", 2), "beside.kwo");
  struct Case {
    QString value;
    QString found;
  };
  // Cases in order: a path that exists is kept. A path whose case differs in an existing folder
  // resolves to the real name. A path whose folder lacks the file falls back to its name part
  // beside the executable. The same happens for a folder that does not exist, and for a
  // backslash-separated path.
  const Case cases[] = {
      {pathOf(other / "Given.kwo"), pathOf(other / "Given.kwo")},
      {pathOf(other / "GIVEN.KWO"), pathOf(other / "Given.kwo")},
      {pathOf(other / "beside.kwo"), pathOf(dir_ / "beside.kwo")},
      {QStringLiteral("/no/such/folder/Beside.kwo"), pathOf(dir_ / "beside.kwo")},
      {QStringLiteral("C:\\Skins\\BESIDE.KWO"), pathOf(dir_ / "beside.kwo")},
  };
  for (const Case &c : cases) {
    // A fresh theme for each case, so the same-path skip from an earlier case cannot hide a failed
    // lookup.
    TkwoFileTheme theme(nullptr);
    theme.setThemeFile(c.value);
    EXPECT_EQ(theme.themeFile(), c.found) << c.value.toStdString();
    EXPECT_TRUE(theme.isLoaded()) << c.value.toStdString();
  }
}

TEST_F(FileThemeTest, FileFoundNowhereChangesNothing) {
  auto theme = loadedTheme(SkinFileBuilder().addInt("FormBorderWidthInt", 5));
  const QString before = theme->themeFile();
  // A missing bare name, an empty value and a directory path all find no file. Any exception would
  // fail the test, so these cases are expected not to throw.
  for (const QString &value : {QStringLiteral("missing.kwo"), QStringLiteral(""), pathOf(dir_.path()) + "/"}) {
    theme->setThemeFile(value);
    EXPECT_EQ(theme->themeFile(), before);
    EXPECT_TRUE(theme->isLoaded());
    EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), 5);
  }
}

TEST_F(FileThemeTest, BadSignatureThrowsAndKeepsTheLoadedFile) {
  auto theme = loadedTheme(SkinFileBuilder().addInt("FormBorderWidthInt", 5));
  const QString before = theme->themeFile();
  // The signature is wrong only in letter case, and the integer differs. If the bad file were
  // read, the value would show 8.
  const QString bad = write(SkinFileBuilder().setSignature("kwokit_TB").addInt("FormBorderWidthInt", 8), "bad.kwo");
  try {
    theme->setThemeFile(bad);
    // Reached only when setThemeFile returns normally.
    ADD_FAILURE() << "no SkinFileError";
  } catch (const SkinFileError &e) {
    EXPECT_STREQ(e.what(), "Invalid skin file for KwoKit!");
  }
  // On a signature failure the held path, the reader and its items all remain from the earlier
  // file.
  EXPECT_EQ(theme->themeFile(), before);
  EXPECT_TRUE(theme->isLoaded());
  EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), 5);
}

// A file that passes the signature test but that the reader refuses leaves
// no reader behind: nothing of the file loaded before it stays, and every
// item reads as without a file.
TEST_F(FileThemeTest, DamagedFilesLoadPerTheRules) {
  struct Case {
    const char *what;
    SkinFileBuilder skin;
    bool loaded;
    int32_t width;  // FormBorderWidthInt read after the load
  };
  // A fresh two-entry builder on every call, so each case spoils its own copy.
  const auto base = [] { return SkinFileBuilder().addInt("FormBorderWidthInt", 3).addInt("FormRoundCornerInt", 4); };
  auto looped = base();
  // Points the second entry's next link back at the first header, forming a loop. The load is
  // still expected to succeed with the first entry readable.
  looped.entries()[1].next = static_cast<int32_t>(looped.headerOffset(0));
  auto sizePast = base();
  // The fifth field is the size that the case label calls 2^31-1. The eight data bytes fall far
  // short of it.
  sizePast.addRaw({"ButtonImage", SkinFileBuilder::Image, std::vector<std::byte>(8), {}, 0x7FFFFFFF, {}});
  auto secondCut = base();
  // Cuts the file 40 bytes into the second header. The first entry stays whole.
  secondCut.cutAt(secondCut.headerOffset(1) + 40);
  // Damage after the first entry keeps the reader and the entries read so far, giving width 3.
  // Damage at or before the first entry leaves no reader, giving width 0.
  Case cases[] = {
      {"a loop", looped, true, 3},
      {"the second header cut", secondCut, true, 3},
      {"a size of 2^31-1", sizePast, true, 3},
      {"a header length of 1000", base().setHeaderLength(1000), true, 3},
      {"the first header cut", base().cutAt(24 + 30), false, 0},
      {"a first offset past the end", base().setFirstOffset(5000), false, 0},
      {"a header length of 12", base().setHeaderLength(12), false, 0},
      {"20 bytes", base().cutAt(20), false, 0},
  };
  for (Case &c : cases) {
    // Each case starts from a theme loaded with width 7. A refused file must then yield 0, not the
    // earlier 7.
    auto theme = loadedTheme(SkinFileBuilder().addInt("FormBorderWidthInt", 7));
    const QString path = write(c.skin, "damaged.kwo");
    theme->setThemeFile(path);
    // Unlike a signature failure, a refused file still becomes the held path.
    EXPECT_EQ(theme->themeFile(), path) << c.what;
    EXPECT_EQ(theme->isLoaded(), c.loaded) << c.what;
    EXPECT_EQ(theme->getInt(tiFormBorderWidthInt), c.width) << c.what;
    const ThemeSource source = ThemeSource::resolve(theme.get(), S::FromThemeFile);
    EXPECT_EQ(source.fromFile(), c.loaded) << c.what;
    if (!c.loaded) {
      // With no reader, FromThemeFile resolves to the DeepBlue built-in values.
      EXPECT_EQ(source.color(tiFormBorderColor), GetBuiltInThemeColor(S::DeepBlue, tiFormBorderColor)) << c.what;
    }
  }
}

TEST_F(FileThemeTest, FileOverTheSizeLimitDoesNotLoad) {
  const QString path = write(SkinFileBuilder().addInt("FormBorderWidthInt", 3), "huge.kwo");
  // The file grows to one byte over 64 MiB. Its header still passes checkFile, but the load is
  // refused on size alone.
  std::filesystem::resize_file(dir_ / "huge.kwo", (std::uintmax_t{64} << 20) + 1);  // sparse
  ASSERT_TRUE(TkwoFileTheme::checkFile(path));
  TkwoFileTheme theme(nullptr);
  theme.setThemeFile(path);
  EXPECT_FALSE(theme.isLoaded());
  EXPECT_EQ(theme.getInt(tiFormBorderWidthInt), 0);
  TkwoFileThemeMgr manager;
  EXPECT_FALSE(manager.load(path.toStdString()));
  EXPECT_FALSE(manager.hasReader());
  // Each failed load also drops the reader of the file loaded before.
  const std::string good = write(SkinFileBuilder().addInt("FormBorderWidthInt", 3), "good.kwo").toStdString();
  // Each round first loads the good file, so the drop of its reader is observable. Both a missing
  // file and a directory count as failed loads.
  for (const std::filesystem::path &unreadable : {dir_ / "missing.kwo", dir_.path()}) {
    ASSERT_TRUE(manager.load(good));
    ASSERT_EQ(manager.getInt(tiFormBorderWidthInt), 3);
    EXPECT_FALSE(manager.load(unreadable.string())) << unreadable;
    EXPECT_FALSE(manager.hasReader()) << unreadable;
    EXPECT_EQ(manager.getInt(tiFormBorderWidthInt), 0) << unreadable;
  }
}

TEST_F(FileThemeTest, ResolveReadsALoadedFileOnlyForFromThemeFile) {
  auto theme = loadedTheme(SkinFileBuilder()
                               .addInt("FormBorderColor", platform::RGB(9, 8, 7))
                               .addInt("MenuBarColor", platform::clBtnFace)
                               .addInt("ControlFontColor", 196608)
                               .addImage("CheckBoxImage", fourFrameStrip()));
  TkwoFileTheme unloaded(nullptr);

  const ThemeSource file = ThemeSource::resolve(theme.get(), S::FromThemeFile);
  ASSERT_TRUE(file.fromFile());
  EXPECT_EQ(file.effective(), S::FromThemeFile);
  EXPECT_EQ(file.color(tiFormBorderColor), platform::RGB(9, 8, 7));
  // A system colour value is passed through unchanged rather than masked to 24 bits.
  EXPECT_EQ(file.color(tiMenuBarColor), platform::clBtnFace);  // a system colour stays one
  // A missing colour reads -1, and keeping its low 24 bits gives 0xFFFFFF. Integers are not
  // masked, as the next line shows.
  EXPECT_EQ(file.color(tiMenuFontColor), 0xFFFFFF);            // missing: -1 by its low 24 bits
  EXPECT_EQ(file.integer(tiFormRoundCornerInt), -1);
  // For this skin the test expects a base-look marker of 3.
  EXPECT_EQ(file.baseLookMarker(), 3);
  // Frame 2 of 4 spans columns 13 to 25, the green frame.
  EXPECT_EQ(file.imageFrame(tiCheckBoxImage, 2, 4).pixel(0, 0), qRgb(0, 200, 0));
  EXPECT_TRUE(file.image(tiButtonImage).isNull());

  // A built-in style ignores the loaded file entirely.
  const ThemeSource builtIn = ThemeSource::resolve(theme.get(), S::WinXP);
  EXPECT_FALSE(builtIn.fromFile());
  EXPECT_EQ(builtIn.effective(), S::WinXP);
  EXPECT_EQ(builtIn.color(tiFormBorderColor), GetBuiltInThemeColor(S::WinXP, tiFormBorderColor));
  EXPECT_EQ(builtIn.baseLookMarker(), 0);

  for (const TkwoFileTheme *none :
       {static_cast<const TkwoFileTheme *>(&unloaded), static_cast<const TkwoFileTheme *>(nullptr)}) {
    const ThemeSource fallback = ThemeSource::resolve(none, S::FromThemeFile);
    EXPECT_FALSE(fallback.fromFile());
    EXPECT_EQ(fallback.effective(), S::DeepBlue);
    EXPECT_EQ(fallback.color(tiFormBorderColor), GetBuiltInThemeColor(S::DeepBlue, tiFormBorderColor));
    QImage expected;
    GetBuiltInThemeImage(S::DeepBlue, tiCheckBoxImage, expected, 2, 4);
    EXPECT_EQ(fallback.imageFrame(tiCheckBoxImage, 2, 4), expected);
  }
}

TEST_F(FileThemeTest, ControlKeepsABuiltInStyleWithALoadedTheme) {
  auto theme = loadedTheme(SkinFileBuilder::fromBuiltIn(S::MacOS, 0x10000));
  ui::Form form(nullptr);
  auto *box = new TkwoCheckBox(&form);
  // The theme is set before the style, so picking a built-in style afterwards is not overridden by
  // the loaded theme.
  box->setFileTheme(theme.get());
  box->setUIStyle(S::WinXP);
  EXPECT_EQ(box->uiStyle(), S::WinXP);
  EXPECT_EQ(ThemeSource::resolve(box->fileTheme(), box->uiStyle()).effective(), S::WinXP);
}

TEST_F(FileThemeTest, DestroyingTheThemeGivesDeepBlueWithNoTheme) {
  ui::Form form(nullptr);
  auto *button = new TkwoButton(&form);
  auto *box = new TkwoCheckBox(&form);
  auto theme = loadedTheme(SkinFileBuilder::fromBuiltIn(S::WinXP, 0x20000));
  // The theme is set first and the style second, so each client is in FromThemeFile mode when its
  // theme dies.
  for (ThemeClient *c : {static_cast<ThemeClient *>(button), static_cast<ThemeClient *>(box)}) {
    c->setFileTheme(theme.get());
    c->setUIStyle(S::FromThemeFile);
  }
  // Destroying the theme resets every client using it to DeepBlue and clears its theme pointer.
  theme.reset();
  for (ThemeClient *c : {static_cast<ThemeClient *>(button), static_cast<ThemeClient *>(box)}) {
    EXPECT_EQ(c->uiStyle(), S::DeepBlue);
    EXPECT_EQ(c->fileTheme(), nullptr);
  }
  // A new theme may be taken afterwards, and its death is seen as well.
  auto second = loadedTheme(SkinFileBuilder::fromBuiltIn(S::WinXP, 0x20000));
  button->setFileTheme(second.get());
  button->setUIStyle(S::FromThemeFile);
  // The second theme's destruction is seen too, so a client keeps watching whichever theme it was
  // last given.
  second.reset();
  EXPECT_EQ(button->uiStyle(), S::DeepBlue);
  EXPECT_EQ(button->fileTheme(), nullptr);
}

TEST_F(FileThemeTest, FormTearDownWithTheThemeGoingFirst) {
  // Owned components go newest first: the theme dies while the button that
  // uses it still stands, and the button is told before it goes itself.
  struct RecordingButton : TkwoButton {
    RecordingButton(ui::Component *owner, TkwoUIStyle &atEnd) : TkwoButton(owner), atEnd(atEnd) {}
    // Records the style at the button's own destruction, which comes after the theme's.
    ~RecordingButton() override { atEnd = uiStyle(); }
    TkwoUIStyle &atEnd;
  };
  // The initial value is one the teardown never sets, so reading DeepBlue proves the destructor
  // saw the reset.
  TkwoUIStyle atEnd = S::MacOS;
  auto form = std::make_unique<ui::Form>(nullptr);
  auto *button = new RecordingButton(form.get(), atEnd);
  auto *theme = new TkwoFileTheme(form.get());
  theme->setThemeFile(write(SkinFileBuilder::fromBuiltIn(S::Protein, 0x40000)));
  button->setFileTheme(theme);
  button->setUIStyle(S::FromThemeFile);
  form.reset();
  // Runs any queued work before atEnd is checked.
  testsupport::processEvents();
  EXPECT_EQ(atEnd, S::DeepBlue);
}

TEST_F(FileThemeTest, SameThemeAgainReappliesAControlsLook) {
  auto theme = loadedTheme(SkinFileBuilder::fromBuiltIn(S::MacOS, 0x10000));
  ui::Form form(nullptr);
  auto *button = new CountingButton(&form);
  button->setUIStyle(S::FromThemeFile);
  button->setFileTheme(theme.get());
  const int applied = button->applied;
  // Giving the same theme again is not skipped and re-applies the look once. This differs from
  // setting the same file path again.
  button->setFileTheme(theme.get());
  EXPECT_EQ(button->applied, applied + 1);
}

// The load reaches the owner form's toolkit components that use this very
// theme, and nothing else.
TEST_F(FileThemeTest, LoadReachesOnlyTheFormsToolkitComponentsUsingThisTheme) {
  ui::Form form(nullptr);
  ui::Form otherForm(nullptr);
  auto *theme = new TkwoFileTheme(&form);
  auto *otherTheme = new TkwoFileTheme(&form);
  auto *user = new CountingButton(&form);
  auto *otherUser = new CountingButton(&form);
  auto *noTheme = new CountingButton(&form);
  auto *elsewhere = new CountingButton(&otherForm);
  auto *plain = new PlainThemeUser(&form);
  user->setFileTheme(theme);
  otherUser->setFileTheme(otherTheme);
  elsewhere->setFileTheme(theme);
  plain->setFileTheme(theme);
  // user uses this theme on its owner form. otherUser uses another theme. noTheme has none.
  // elsewhere uses this theme but sits on another form. plain uses this theme but is not a toolkit
  // control. Only user should be reached.
  const int before[] = {user->applied, otherUser->applied, noTheme->applied, elsewhere->applied, plain->assigned};

  theme->setThemeFile(write(SkinFileBuilder().addInt("FormBorderWidthInt", 1), "good.kwo"));
  ASSERT_TRUE(theme->isLoaded());
  EXPECT_EQ(user->applied, before[0] + 1);
  EXPECT_EQ(otherUser->applied, before[1]);
  EXPECT_EQ(noTheme->applied, before[2]);
  EXPECT_EQ(elsewhere->applied, before[3]);
  EXPECT_EQ(plain->assigned, before[4]);

  // A refused file reaches them too, so that they fall back to DeepBlue.
  theme->setThemeFile(write(SkinFileBuilder().setHeaderLength(3)));
  ASSERT_FALSE(theme->isLoaded());
  EXPECT_EQ(user->applied, before[0] + 2);
  // The refused load keeps the theme pointer, and the look it re-applies resolves to DeepBlue.
  EXPECT_EQ(user->fileTheme(), theme);
  EXPECT_EQ(ThemeSource::resolve(user->fileTheme(), S::FromThemeFile).effective(), S::DeepBlue);
  EXPECT_EQ(otherUser->applied, before[1]);
}

TEST_F(FileThemeTest, WrongSignatureInAHandlerReachesTheUser) {
  const QString bad = write(SkinFileBuilder().setSignature("KwoKit_tb"), "bad.kwo");
  TkwoFileTheme theme(nullptr);
  testsupport::MessageBoxScript boxes;
  // Scripts the answer to the one message box expected.
  boxes.answer(ui::IDOK);
  QMetaObject::invokeMethod(
      &theme, [&] { theme.setThemeFile(bad); }, Qt::QueuedConnection);
  testsupport::processEvents();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Invalid skin file for KwoKit!"));
  // Nothing was loaded before and the bad file is not taken, so the held path stays empty.
  EXPECT_TRUE(theme.themeFile().isEmpty());
}

}  // namespace
}  // namespace kwo
