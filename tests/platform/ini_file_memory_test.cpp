// What loading and updating an INI file costs in memory, for files of the
// line shapes that cost a reader the most: at most four bytes per byte of the
// file, its own bytes included, so a file at the reader's limit stays within
// 256 MiB. The files here are small to keep the suite fast; what they hold
// per byte is what a file at the limit holds per byte.
//
// The program counts every allocation through its own operator new
// (heap_peak.cpp), so it is a test program of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "tests/platform/heap_peak.h"
#include "tests/platform/ini_shapes.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::IniFile;
using testsupport::IniShape;

constexpr size_t kBudgetBytes = 256u << 20;
constexpr double kBytesPerFileByte = 4.0;
static_assert(IniFile::kMaxFileBytes * kBytesPerFileByte <= kBudgetBytes);

constexpr size_t kFileBytes = 2u << 20;

// The most the program held while fn ran, beyond what it held before, per
// byte of a file of fileBytes.
template <typename Fn>
double peakPerFileByte(size_t fileBytes, const Fn &fn) {
  testsupport::ResetHeapPeak();
  const size_t before = testsupport::HeapLiveBytes();
  fn();
  return static_cast<double>(testsupport::HeapPeakBytes() - before) / static_cast<double>(fileBytes);
}

std::string contents(const std::string &path) {
  const auto bytes = platform::ReadWholeFile(path, IniFile::kMaxFileBytes);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "<unreadable>";
}

class IniFileMemoryTest : public ::testing::TestWithParam<IniShape> {};

TEST_P(IniFileMemoryTest, LoadingUpdatingAndExportingTakeAtMostFourBytesPerFileByte) {
  testsupport::TempDir dir;
  const std::string path = (dir / "User.ini").string();
  const std::string text = testsupport::MakeIniOfShape(GetParam(), kFileBytes);
  ASSERT_TRUE(platform::WriteFileAtomically(path, text, platform::Durability::Unsynced).ok());

  // A sanitizer's runtime may keep operator new to itself.
  if (peakPerFileByte(text.size(), [&] {
        const std::string copy(text);
        volatile char middle = copy[copy.size() / 2];
        (void)middle;
      }) < 1.0) {
    GTEST_SKIP() << "operator new is not this program's own in this build, so its memory cannot be counted";
  }

  const double loading = peakPerFileByte(text.size(), [&] {
    auto ini = IniFile::Load(path);
    ASSERT_TRUE(ini.ok());
    const bool keyed = GetParam() == IniShape::Keys || GetParam() == IniShape::DistinctKeys ||
                       GetParam() == IniShape::DistinctSectionsWithKeys;
    EXPECT_EQ(ini.value().ReadString("s", "k", "<missing>"), keyed ? "v" : "<missing>");
    EXPECT_FALSE(ini.value().HasSection("new section"));
  });
  EXPECT_LE(loading, kBytesPerFileByte) << "loading";

  // Into the first [s] section, when there is one (after its last line,
  // before the next header), and a new section at the end.
  const size_t s = text.rfind("[s]\n", 0) == 0 ? 0 : text.find("\n[s]\n");
  std::string expected = text;
  if (s != std::string::npos) {
    const size_t header = s == 0 ? 0 : s + 1;
    const size_t next = text.find("\n[", header + 3);
    expected.insert(next == std::string::npos ? text.size() : next + 1, "added=1\n");
  }
  expected += "[new section]\nk=v\n";
  const double updating = peakPerFileByte(text.size(), [&] {
    const auto updated = platform::UpdateIniFile(path, [&](IniFile &ini) {
      if (s != std::string::npos) {
        EXPECT_TRUE(ini.WriteString("s", "added", "1"));
      }
      EXPECT_TRUE(ini.WriteString("new section", "k", "v"));
    });
    EXPECT_TRUE(updated.ok());
  });
  EXPECT_LE(updating, kBytesPerFileByte) << "updating";

  EXPECT_TRUE(contents(path) == expected);

  // As the controller editor exports: every section goes, the lines before
  // the first stay, and the new sections follow them.
  const size_t preamble = std::min(expected.find('['), expected.size());
  const double exporting = peakPerFileByte(text.size(), [&] {
    auto ini = IniFile::Load(path);
    ASSERT_TRUE(ini.ok());
    ini.value().EraseAllSections();
    EXPECT_TRUE(ini.value().WriteString("PLCParms", "Count", "0"));
    EXPECT_TRUE(ini.value().Save().ok());
  });
  EXPECT_LE(exporting, kBytesPerFileByte) << "exporting";
  EXPECT_TRUE(contents(path) == expected.substr(0, preamble) + "[PLCParms]\nCount=0\n");
}

INSTANTIATE_TEST_SUITE_P(Shapes, IniFileMemoryTest, ::testing::ValuesIn(testsupport::kIniShapes),
                         [](const ::testing::TestParamInfo<IniShape> &info) {
                           return std::string(testsupport::IniShapeName(info.param));
                         });

}  // namespace
