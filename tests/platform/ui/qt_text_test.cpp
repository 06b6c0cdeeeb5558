// The QString helpers: each reads the encoding its name says, so a stored
// name and a UTF-8 text of the same characters show alike, while either
// read as the other does not; zero bytes and characters beyond the basic
// plane keep their places.
#include "platform/ui/qt_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QtTextTest, EachHelperReadsItsOwnEncoding) {
  struct Case {
    std::string gbk;
    std::string utf8;
    QString shown;
  } cases[] = {
      {"\xB7\xE7\xC9\xC8", "风扇", QStringLiteral("风扇")},
      {"\xC9\xE8\xB1\xB8\x31", "设备1", QStringLiteral("设备1")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ui::FromCp936(c.gbk), c.shown);
    EXPECT_EQ(ui::FromUtf8(c.utf8), c.shown);
    EXPECT_NE(ui::FromCp936(c.utf8), c.shown);
    EXPECT_NE(ui::FromUtf8(c.gbk), c.shown);
  }
  EXPECT_EQ(ui::FromCp936("PLC"), QStringLiteral("PLC"));
  EXPECT_EQ(ui::FromUtf8Lines(std::vector<std::string>{"01", "风扇", ""}),
            QStringList({QStringLiteral("01"), QStringLiteral("风扇"), QString()}));
}

TEST(QtTextTest, ZeroBytesAndSurrogatePairsKeepTheirPlaces) {
  const std::string withZero("a\0b", 3);
  EXPECT_EQ(ui::FromUtf8(withZero).size(), 3);
  EXPECT_EQ(ui::FromCp936(withZero).size(), 3);

  const QString text = QStringLiteral("a😀&b");
  const std::u16string_view view = ui::Utf16View(text);
  EXPECT_EQ(view, std::u16string_view(u"a😀&b"));
  EXPECT_EQ(view.size(), 5u);
  EXPECT_TRUE(ui::Utf16View(QString()).empty());
}

}  // namespace
