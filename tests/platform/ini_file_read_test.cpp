/*
 * Checks how IniFile reads text: section and key names match regardless of letter case, with the
 * first match winning; values lose their end blanks and one pair of quotes; numbers that do not
 * parse give the caller's default; and CR, LF or CR LF each end a line. Names keep file order and
 * their first spelling, and ToBytes returns the parsed bytes unchanged. Load accepts a missing
 * path without creating it, and refuses a directory or a file over kMaxFileBytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ini_file.h"
#include "tests/support/temp_dir.h"

using platform::IniFile;
using Names = std::vector<std::string>;

TEST(IniFileReadTest, NamesMatchIgnoringCaseAndFirstWins) {
  IniFile ini =
      IniFile::Parse("[plcparms]\r\ncount=3\r\nCOUNT=4\r\n[Other]\r\nx=1\r\n[PLCPARMS]\r\nCount=9\r\nextra=1\r\n");
  // count=3 and COUNT=4 share a section, so the lookup ignores case and takes the first; the later
  // [PLCPARMS] holding 9 is never read.
  EXPECT_EQ(ini.ReadInteger("PLCParms", "Count", 0), 3);
  EXPECT_FALSE(ini.HasKey("PLCParms", "extra"));  // only the first section is read
  EXPECT_TRUE(ini.HasSection("pLcPaRmS"));
  // The repeated header adds no second name, and the first spelling seen is the one listed.
  EXPECT_EQ(ini.SectionNames(), (Names{"plcparms", "Other"}));
  EXPECT_EQ(ini.KeyNames("PLCParms"), (Names{"count"}));
}

TEST(IniFileReadTest, ValuesAreTrimmedAndUnquoted) {
  IniFile ini =
      IniFile::Parse("[S]\n  Name0 =  \"A B\"  \nq='x'\nhalf=\"x\nempty=\n;c=1\njunk line\n=novalue\n\tTab\t=\tv\t\n");
  // End blanks go first, then one pair of matching quotes, so the inner blank of A B stays.
  EXPECT_EQ(ini.ReadString("S", "Name0", "000"), "A B");
  EXPECT_EQ(ini.ReadString("S", "q", "000"), "x");
  EXPECT_EQ(ini.ReadString("S", "half", "000"), "\"x");
  // An empty value is still a present key, so 000 is not returned.
  EXPECT_EQ(ini.ReadString("S", "empty", "000"), "");
  EXPECT_EQ(ini.ReadString("S", "missing", "000"), "000");
  EXPECT_EQ(ini.ReadString("S", "Tab", "000"), "v");
  EXPECT_FALSE(ini.HasKey("S", ";c"));
  // Neither a ';' comment nor a line without '=' makes a key, and =novalue, with its empty name,
  // is dropped too.
  EXPECT_FALSE(ini.HasKey("S", "junk line"));
  EXPECT_EQ(ini.KeyNames("S"), (Names{"Name0", "q", "half", "empty", "Tab"}));
  EXPECT_EQ(ini.ReadString("None", "x", "d"), "d");
}

TEST(IniFileReadTest, NumbersFallBackToDefault) {
  IniFile ini = IniFile::Parse("[Parms]\nTemWarn=54.5\nT2=60\nF=0,5\nG=0.5\nE=\n");
  EXPECT_EQ(ini.ReadInteger("Parms", "TemWarn", 54), 54);
  EXPECT_EQ(ini.ReadInteger("Parms", "T2", 54), 60);
  EXPECT_EQ(ini.ReadInteger("Parms", "E", 7), 7);
  // A decimal comma does not parse; the point in G does.
  EXPECT_EQ(ini.ReadFloat("Parms", "F", -1), -1);
  EXPECT_EQ(ini.ReadFloat("Parms", "G", -1), 0.5);
}

TEST(IniFileReadTest, TwoByteNamesAndFileOrder) {
  // 0xB7 0x5D: a pair whose trail byte is ']', inside a section name.
  IniFile ini = IniFile::Parse(
      "\xEF\xBB\xBF[z]\r\nb=1\r\na=2\r\n[\xB7\x5D"
      "x] tail\r\n\xB7\x41=up\r\n[a]\r\n");
  // Text after the closing ']' is not part of the name, and the pair's ']' byte does not close the
  // header.
  EXPECT_EQ(ini.SectionNames(), (Names{"z",
                                       "\xB7\x5D"
                                       "x",
                                       "a"}));
  EXPECT_EQ(ini.KeyNames("z"), (Names{"b", "a"}));
  EXPECT_EQ(ini.ReadString("\xB7\x5D"
                           "X",
                           "\xB7\x41", ""),
            "up");
  // Trail bytes are not case-folded, so this key differs from the stored one.
  EXPECT_FALSE(
      ini.HasKey("\xB7\x5D"
                 "x",
                 "\xB7\x61"));
  EXPECT_EQ(ini.KeyNames("a"), Names{});
}

TEST(IniFileReadTest, CrOrLfOrCrLfEndsALine) {
  const struct {
    const char *what;
    std::string bytes;
    Names sections;
    Names keys;  // of [S]
  } cases[] = {
      {"bare CR", "[S]\ra=1\rb=2\r[T]\rc=3\r", {"S", "T"}, {"a", "b"}},
      {"bare CR, no final end", "[S]\ra=1\rb=2", {"S"}, {"a", "b"}},
      {"blank lines of bare CRs", "\r\r[S]\r\ra=1\r\rb=2\r\r", {"S"}, {"a", "b"}},
      {"mixed", "[S]\na=1\rb=2\r\n[T]\nc=3", {"S", "T"}, {"a", "b"}},
      {"CR CR LF", "[S]\r\r\na=1\r\r\nb=2\r\r\n", {"S"}, {"a", "b"}},
      {"LF CR", "[S]\n\ra=1\n\rb=2\n\r", {"S"}, {"a", "b"}},
  };
  for (const auto &c : cases) {
    const IniFile ini = IniFile::Parse(c.bytes);
    EXPECT_EQ(ini.SectionNames(), c.sections) << c.what;
    EXPECT_EQ(ini.KeyNames("S"), c.keys) << c.what;
    EXPECT_EQ(ini.ReadInteger("S", "a", 0), 1) << c.what;
    EXPECT_EQ(ini.ReadString("S", "b", ""), "2") << c.what;
    // Parsing changes nothing: ToBytes gives back every line end, every blank line and a missing
    // final end.
    EXPECT_EQ(ini.ToBytes(), c.bytes) << c.what;
  }
}

TEST(IniFileReadTest, LoadingMissingFileCreatesNothing) {
  testsupport::TempDir dir;
  auto ini = IniFile::Load((dir / "User.ini").string());
  ASSERT_TRUE(ini.ok());
  EXPECT_TRUE(ini.value().SectionNames().empty());
  EXPECT_EQ(ini.value().path(), (dir / "User.ini").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "User.ini"));

  auto bad = IniFile::Load(dir.str());  // a directory
  EXPECT_FALSE(bad.ok());

  // Over the limit: refused from its size, nothing is read (the file is sparse).
  const auto big = dir / "big.ini";
  std::ofstream(big) << "[a]\n";
  // One byte over the limit is refused from the size alone, with the path in the message; a file
  // of exactly the limit loads.
  std::filesystem::resize_file(big, IniFile::kMaxFileBytes + 1);
  auto tooBig = IniFile::Load(big.string());
  ASSERT_FALSE(tooBig.ok());
  EXPECT_NE(tooBig.error().message.find(big.string()), std::string::npos);
  std::filesystem::resize_file(big, IniFile::kMaxFileBytes);
  EXPECT_TRUE(IniFile::Load(big.string()).ok());
}

TEST(IniFileReadTest, NamesFarIntoLongLinesAreFoundAsNearOnes) {
  const std::string pad(300, ' ');
  const std::string longName(300, 'n');
  // 300 blanks are trimmed off each end of A and of Key, and [a] is A found again, so key=dup
  // never replaces Key's 1.
  IniFile ini = IniFile::Parse("[" + pad + "A" + pad + "] tail\r\n" + pad + "Key" + pad + "=1\r\nk2=2\r\n[" + longName +
                               "]\r\n" + longName + "=3\r\n" + pad + "x" + pad + "y=4\r\n[a]\r\nkey=dup\r\n");
  EXPECT_EQ(ini.SectionNames(), (Names{"A", longName}));
  EXPECT_EQ(ini.KeyNames("a"), (Names{"Key", "k2"}));
  EXPECT_EQ(ini.ReadString("a", "KEY", ""), "1");
  EXPECT_EQ(ini.ReadString(longName, longName, ""), "3");
  EXPECT_EQ(ini.ReadString(longName, "x" + pad + "y", ""), "4");
  // A name one letter longer, or only the start of a stored name, does not match: whole names are
  // compared.
  EXPECT_FALSE(ini.HasKey(longName, longName + "n"));
  EXPECT_FALSE(ini.HasKey(longName, "x"));
  EXPECT_FALSE(ini.HasSection(longName + "n"));

  // Names of every length round where a long line starts, ending in a pair
  // whose trail byte is ']': the pair never closes the header.
  for (size_t length = 240; length < 270; ++length) {
    const std::string name = std::string(length, 'q') + "\xB7]x";
    const IniFile file = IniFile::Parse("[" + name + "]\n" + name + "=" + std::to_string(length) + "\n");
    EXPECT_EQ(file.SectionNames(), Names{name}) << length;
    // The value is the name's length, 240 on the first pass.
    EXPECT_EQ(file.ReadInteger(name, name, -1), static_cast<int32_t>(length)) << length;
  }
}
