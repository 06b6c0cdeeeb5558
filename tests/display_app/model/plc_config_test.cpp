// Reading "User.ini" into controller records and writing single keys back.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

#include "display_app/model/plc_config.h"
#include "platform/file_io.h"
#include "tests/display_app/model/model_fixture.h"
#include "tests/support/temp_dir.h"

namespace morvit::testing {
namespace {

// Each fixture owns its own temporary directory and writes the UTF-8 text through Gbk into
// User.ini there. The path is built from dir in the initializer list, which works only because dir
// is declared before path; swapping the two fields would read a TempDir that has not been
// constructed yet.
struct IniFixture {
  explicit IniFixture(const std::string &utf8) : path((dir / "User.ini").string()) { WriteBytes(path, Gbk(utf8)); }
  testsupport::TempDir dir;
  std::string path;
};

TEST(LoadControllers, MissingSectionGivesNothing) {
  // The file has [Parms] and [DeviceParms] but no [PLCParms]. A device entry that names PLC_ID 0
  // must therefore not produce a controller.
  IniFixture ini("[Parms]\r\nTemWarn=60\r\n[DeviceParms]\r\nCount=1\r\nName0=x\r\nPLC_ID0=0\r\n");
  auto config = loadControllers(ini.path);
  ASSERT_TRUE(config.ok());
  EXPECT_TRUE(config.value().Controllers.empty());

  // The model must agree with the free function. With no controller it selects none (-1), lists no
  // devices and never opens the link, so FakePlcApi records no PLC_OpenDev.
  tarnex_client::testing::FakePlcApi api;
  PowerManagementModel model(api, tarnex_client::PlcLinkSettings{0, 9600});
  ASSERT_TRUE(model.loadControllers(ini.path).ok());
  EXPECT_TRUE(model.controllers().empty());
  EXPECT_TRUE(model.devices().empty());
  EXPECT_EQ(model.selectedController(), -1);
  EXPECT_TRUE(api.callsNamed("PLC_OpenDev").empty());
}

TEST(LoadControllers, MissingFileGivesDefaults) {
  testsupport::TempDir dir;
  auto config = loadControllers((dir / "User.ini").string());
  ASSERT_TRUE(config.ok());
  EXPECT_TRUE(config.value().Controllers.empty());
  EXPECT_EQ(config.value().AlarmTemperature, 54);
  EXPECT_FALSE(std::filesystem::exists(dir / "User.ini"));
}

// A file that is there but names no controller says so in the status bar;
// no file at all shows nothing.
TEST(LoadControllers, AFileWithoutControllersSaysSo) {
  // When bytes is nullopt, nothing is written, so that case has no file at all. The random-bytes
  // string is built with an explicit length of 13 (4 bytes, 7 letters, 2 bytes) because it holds a
  // NUL that would otherwise end the literal early.
  struct Case {
    const char *what;
    std::optional<std::string> bytes;
    const char *text;
  } cases[] = {
      {"random bytes",
       std::string("\x8F\x00\xFF\x13"
                   "garbage\x01\x02",
                   13),
       "User.ini 中没有可用的控制器。"},
      {"no controller section", std::string("[Parms]\r\nTemWarn=60\r\n"), "User.ini 中没有可用的控制器。"},
      {"no file", std::nullopt, ""},
  };
  // Each case gets a fresh directory, fake API and model, so no status text or calls carry over
  // between cases. The streamed c.what names the failing case.
  for (const Case &c : cases) {
    testsupport::TempDir dir;
    const std::string path = (dir / "User.ini").string();
    if (c.bytes) WriteBytes(path, *c.bytes);
    tarnex_client::testing::FakePlcApi api;
    PowerManagementModel model(api, tarnex_client::PlcLinkSettings{0, 9600});
    ASSERT_TRUE(model.loadControllers(path).ok()) << c.what;
    EXPECT_TRUE(model.controllers().empty()) << c.what;
    // Only a file that exists but yields no controller sets the panel message; the no-file case
    // expects an empty status text.
    EXPECT_EQ(model.statusText(kPanelAction), c.text) << c.what;
  }
}

TEST(LoadControllers, FieldsAndDefaults) {
  // Controller 2 has only an Addr2 key. It still counts, because Count=3 and the entry index is
  // below it, so it gets a default Name.
  IniFixture ini(
      "[PLCParms]\r\nCount=3\r\n"
      "Name0=风扇柜\r\nAddr0=300\r\nComm0=$10\r\nConnMode0=1\r\nIP0=10.0.0.7\r\nPort0=0x1F90\r\n"
      "Name1=B\r\nAddr1=-1\r\nComm1=abc\r\n"
      "Addr2=70000\r\n");
  auto config = loadControllers(ini.path);
  ASSERT_TRUE(config.ok());
  const auto &c = config.value().Controllers;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].Name, "风扇柜");
  EXPECT_EQ(c[0].Addr, 300);  // kept whole; replies compare its low 8 bits
  // "$10" is read as hexadecimal, giving 16.
  EXPECT_EQ(c[0].Comm, 16);
  EXPECT_EQ(c[0].ConnMode, 1);
  EXPECT_EQ(c[0].IP, "10.0.0.7");
  // The 0x prefix is also hexadecimal: 0x1F90 is 8080. A value that is not a number, such as
  // Comm1=abc, becomes the default 0.
  EXPECT_EQ(c[0].Port, 8080);
  // The 16-bit fields keep the low 16 bits; anything else is the default.
  EXPECT_EQ(c[1].Addr, 0xFFFF);
  // Controller 1 has no IP1 or Port1 keys, so it gets the defaults shown here. Its Addr1=-1 keeps
  // the low 16 bits of the two's-complement value, which is 0xFFFF.
  EXPECT_EQ(c[1].Comm, 0);
  EXPECT_EQ(c[1].IP, "192.168.0.1");
  EXPECT_EQ(c[1].Port, 6666);
  // 70000 does not fit in 16 bits; 70000 − 65536 leaves 4464.
  EXPECT_EQ(c[2].Addr, 70000 & 0xFFFF);
  EXPECT_EQ(c[2].Name, "");
}

TEST(LoadControllers, AlarmTemperatureIsReadAsAFloat) {
  // The value is parsed as a floating-point number. Text that is not a number, "nan", a missing
  // key and an empty file all fall back to 54. The comparison is exact, which is sound because
  // 54.5 is representable in binary.
  struct Case {
    const char *file;
    double expect;
  } cases[] = {
      {"[Parms]\r\nTemWarn=60\r\n", 60},
      {"[Parms]\r\nTemWarn=54.5\r\n", 54.5},
      {"[Parms]\r\nTemWarn=abc\r\n", 54},
      {"[Parms]\r\nTemWarn=nan\r\n", 54},
      {"[Parms]\r\n", 54},
      {"", 54},
  };
  for (const Case &c : cases) {
    IniFixture ini(c.file);
    auto config = loadControllers(ini.path);
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(config.value().AlarmTemperature, c.expect) << c.file;
  }
}

// Counts are bounded by the view's tables (256 controllers of 32 status
// items) and by the entries the file holds: a huge count in a small file
// reads only what is there.
TEST(LoadControllers, CountsAreBoundedByTablesAndEntries) {
  // Together the cases show how the count is taken. It is the smallest of the Count key, the
  // highest entry index present plus one, and the table size. In "huge counts, two entries", Name0
  // and Addr1 give 2 controllers, while item sections 0 and 2 give 3 items because the gap at 1
  // still counts. A [PLC0] section alone is enough to make controller 0 exist.
  struct Case {
    const char *what;
    std::string file;
    size_t controllers;
    size_t items;  // of controller 0
  } cases[] = {
      {"negative", "[PLCParms]\r\nCount=-1\r\nName0=a\r\n[PLC0]\r\nCount=-1\r\n[PLC0ItemStatus0]\r\n", 0, 0},
      {"not a number", "[PLCParms]\r\nCount=zz\r\nName0=a\r\n", 0, 0},
      {"no entries", "[PLCParms]\r\nCount=2147483647\r\n[PLC0]\r\nCount=2147483647\r\n", 1, 0},
      {"huge counts, two entries",
       "[PLCParms]\r\nCount=2147483647\r\nName0=a\r\nAddr1=2\r\n"
       "[PLC0]\r\nCount=2147483647\r\n[PLC0ItemStatus0]\r\nstType=4\r\n[PLC0ItemStatus2]\r\nstType=6\r\n",
       2, 3},
      {"count below the entries", "[PLCParms]\r\nCount=1\r\nName0=a\r\nName1=b\r\n", 1, 0},
  };
  // Entries past the tables' ends are not read.
  std::string full = "[PLCParms]\r\nCount=100000\r\n";
  // 300 Addr entries is more than the 256 the table holds, so only the first kMaxControllers are
  // read.
  for (int i = 0; i < 300; ++i) full += "Addr" + std::to_string(i) + "=1\r\n";
  full += "[PLC0]\r\nCount=100000\r\n";
  // 40 item sections for controller 0 against a limit of 32 status items.
  for (int j = 0; j < 40; ++j) full += "[PLC0ItemStatus" + std::to_string(j) + "]\r\nstType=1\r\n";
  for (const Case &c : cases) {
    IniFixture ini(c.file);
    auto config = loadControllers(ini.path);
    ASSERT_TRUE(config.ok()) << c.what;
    EXPECT_EQ(config.value().Controllers.size(), c.controllers) << c.what;
    // Items holds one list per controller, including empty ones. This is an ASSERT because
    // Items[0] is indexed just below.
    ASSERT_EQ(config.value().Items.size(), c.controllers) << c.what;
    if (c.controllers > 0) {
      EXPECT_EQ(config.value().Items[0].size(), c.items) << c.what;
    }
  }
  IniFixture ini(full);
  auto config = loadControllers(ini.path);
  ASSERT_TRUE(config.ok());
  EXPECT_EQ(config.value().Controllers.size(), static_cast<size_t>(kMaxControllers));
  EXPECT_EQ(config.value().Items.at(0).size(), static_cast<size_t>(kMaxStatusItems));
  // Controller 1 has an Addr1 entry but no [PLC1] section, so its item list is empty.
  EXPECT_EQ(config.value().Items.at(1).size(), 0u);
}

// Device and output entries the file does not hold are no devices, however
// large the counts.
TEST(LoadDevices, HugeCountsReadOnlyTheEntriesPresent) {
  // Output 0 joins device 0 because it carries the same PLC_ID and an LC_ID equal to the device's
  // ID0.
  IniFixture ini(
      "[DeviceParms]\r\nCount=2147483647\r\nName0=A\r\nPLC_ID0=0\r\nID0=0\r\n"
      "[DoParms]\r\nCount=2147483647\r\nPLC_ID0=0\r\nLC_ID0=0\r\nOutput0=3\r\n");
  auto devices = loadDevices(ini.path, 0);
  ASSERT_TRUE(devices.ok());
  ASSERT_EQ(devices.value().size(), 1u);
  EXPECT_EQ(devices.value()[0].Name, "A");
  ASSERT_EQ(devices.value()[0].Outputs.size(), 1u);
  EXPECT_EQ(devices.value()[0].Outputs[0].Output, 3);
}

TEST(LoadControllers, StatusItemsAndCodePage936Names) {
  const std::string longName(200, 'n');
  IniFixture ini(
      "[PLCParms]\r\nCount=1\r\n[PLC0]\r\nCount=2\r\n"
      "[PLC0ItemStatus0]\r\nstType=6\r\nstName=柜内温度\r\nstID=1\r\nstPrecision=1\r\n"
      "stParm1=-20\r\nstParm2=0.5\r\nstParm3=10\r\n"
      "[PLC0ItemStatus1]\r\nstType=x\r\nstName=" +
      longName + "\r\n");
  auto config = loadControllers(ini.path);
  ASSERT_TRUE(config.ok());
  const auto &items = config.value().Items.at(0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Type, 6);
  EXPECT_EQ(items[0].Name, "柜内温度");
  EXPECT_EQ(items[0].Channel, 1);
  EXPECT_EQ(items[0].Precision, 1);
  EXPECT_EQ(items[0].Base, -20);
  EXPECT_EQ(items[0].Offset, 0.5);
  EXPECT_EQ(items[0].Gain, 10);
  EXPECT_EQ(items[1].Type, 0);
  EXPECT_EQ(items[1].Name, longName);  // no fixed-size name field

  // The raw bytes B7 E7 C9 C8 are 风扇 in code page 936.
  testsupport::TempDir dir;
  const std::string path = (dir / "User.ini").string();
  // These raw bytes skip Gbk, so the loader's own decoding of the file is what gets tested.
  WriteBytes(path, "[PLCParms]\r\nCount=1\r\nName0=\xB7\xE7\xC9\xC8\r\n");
  auto raw = loadControllers(path);
  ASSERT_TRUE(raw.ok());
  EXPECT_EQ(raw.value().Controllers.at(0).Name, "风扇");
}

TEST(LoadDevices, SelectsTheControllersDevicesAndJoinsOutputs) {
  // Controller 1 owns entries 0, 2 and 3, because 65537 & 0xFFFF is 1. PositionInFile is the
  // entry's index in [DeviceParms]; writeDeviceName later uses it to choose the NameN key. Outputs
  // join on both PLC_ID and LC_ID = device ID, so output 2 (PLC_ID 0) is not given to 甲 or 丙.
  IniFixture ini(
      "[DeviceParms]\r\nCount=4\r\n"
      "Name0=甲\r\nPLC_ID0=1\r\nID0=5\r\n"
      "Name1=乙\r\nPLC_ID1=0\r\nID1=5\r\n"
      "Name2=丙\r\nPLC_ID2=1\r\nID2=5\r\n"
      "Name3=丁\r\nPLC_ID3=65537\r\nID3=2\r\n"
      "[DoParms]\r\nCount=4\r\n"
      "PLC_ID0=1\r\nLC_ID0=5\r\nOutput0=3\r\n"
      "PLC_ID1=1\r\nLC_ID1=9\r\nOutput1=4\r\n"  // no device 9: ignored
      "PLC_ID2=0\r\nLC_ID2=5\r\nOutput2=6\r\n"  // controller 0's device
      "PLC_ID3=1\r\nLC_ID3=2\r\nOutput3=7\r\n");
  auto devices = loadDevices(ini.path, 1);
  ASSERT_TRUE(devices.ok());
  const auto &d = devices.value();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].Name, "甲");
  EXPECT_EQ(d[0].PositionInFile, 0);
  EXPECT_EQ(d[1].Name, "丙");
  EXPECT_EQ(d[1].PositionInFile, 2);
  EXPECT_EQ(d[2].Name, "丁");  // PLC_ID 65537 keeps its low 16 bits
  // An output whose LC_ID two devices share belongs to both.
  for (int i : {0, 1}) {
    ASSERT_EQ(d[static_cast<size_t>(i)].OutputCount(), 1) << i;
    EXPECT_EQ(d[static_cast<size_t>(i)].Outputs[0].Output, 3);
    // A freshly loaded output starts with State 0.
    EXPECT_EQ(d[static_cast<size_t>(i)].Outputs[0].State, 0);
  }
  ASSERT_EQ(d[2].OutputCount(), 1);
  EXPECT_EQ(d[2].Outputs[0].Output, 7);

  // Controller 0 has one device, read under position 1.
  auto zero = loadDevices(ini.path, 0);
  ASSERT_TRUE(zero.ok());
  ASSERT_EQ(zero.value().size(), 1u);
  EXPECT_EQ(zero.value()[0].PositionInFile, 1);
  EXPECT_EQ(zero.value()[0].Outputs.at(0).Output, 6);

  // Neither number matches any device's PLC_ID; 70000 cut to 16 bits is 4464. The loader still
  // returns ok, with an empty list, rather than an error.
  for (int32_t n : {-1, 70000}) {
    auto none = loadDevices(ini.path, n);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().empty()) << n;
  }
}

TEST(LoadDevices, FirstDeviceOfControllerOneIsAtPositionZero) {
  // The device is found through its entry index 0, even though it belongs to controller 1 and not
  // controller 0.
  IniFixture ini("[DeviceParms]\r\nCount=2\r\nName0=A\r\nPLC_ID0=1\r\nID0=0\r\nName1=B\r\nPLC_ID1=0\r\nID1=0\r\n");
  auto devices = loadDevices(ini.path, 1);
  ASSERT_TRUE(devices.ok());
  ASSERT_EQ(devices.value().size(), 1u);
  EXPECT_EQ(devices.value()[0].Name, "A");
  EXPECT_EQ(devices.value()[0].PositionInFile, 0);
}

// The file without the lines of the given keys: what must stay byte for
// byte.
std::string WithoutKeys(const std::string &bytes, const std::set<std::string> &keys) {
  std::string out;
  size_t start = 0;
  // The text is split after each '\n' and the newline stays with its line, so CRLF and bare-LF
  // lines both compare byte for byte. A last line with no newline is kept too.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string line = bytes.substr(start, end - start);
    const size_t eq = line.find('=');
    // The key is the text before the first '=', with trailing spaces removed, so "Addr0 = 1"
    // yields "Addr0". Lines with no '=' get an empty key, which is not in the set; section
    // headers, comments and blank lines are therefore always kept.
    std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (!keys.count(key)) out += line;
    start = end;
  }
  return out;
}

TEST(WriteBack, LinkSettingsRewriteFiveKeysPerControllerOnly) {
  // The original file mixes CRLF and bare LF, has a comment line, a blank line and a spaced "Addr0
  // = 1", and lacks ConnMode0 and both controllers' IP and Port. Everything except the ten link
  // keys must come back unchanged.
  const std::string original =
      Gbk("; 由编辑器导出\r\n"
          "[PLCParms]\r\n"
          "Count=2\r\n"
          "Name0=一号\r\n"
          "Addr0 = 1\r\n"
          "Comm0=1\r\n"
          "Name1=二号\r\n"
          "Addr1=2\r\n"
          "Comm1=1\r\n"
          "ConnMode1=0\r\n"
          "\r\n"
          "[DeviceParms]\n"
          "Count=0\n");
  testsupport::TempDir dir;
  const std::string path = (dir / "User.ini").string();
  WriteBytes(path, original);
  auto config = loadControllers(path);
  ASSERT_TRUE(config.ok());
  TPlcParmArray controllers = config.value().Controllers;
  controllers[1].Addr = 7;
  controllers[1].ConnMode = 1;
  controllers[1].IP = "127.0.0.1";
  controllers[0].Port = 6001;
  // Names are not passed through the writer's keys, so Name1 must survive the rewrite untouched.
  ASSERT_TRUE(writeLinkSettings(path, controllers).ok());

  const std::string written = ReadBytes(path);
  const std::set<std::string> keys = {"Addr0", "ConnMode0", "Comm0", "IP0", "Port0",
                                      "Addr1", "ConnMode1", "Comm1", "IP1", "Port1"};
  EXPECT_EQ(WithoutKeys(written, keys), WithoutKeys(original, keys));
  auto reread = loadControllers(path);
  ASSERT_TRUE(reread.ok());
  const auto &c = reread.value().Controllers;
  EXPECT_EQ(c[0].Addr, 1);
  EXPECT_EQ(c[0].Port, 6001);
  EXPECT_EQ(c[0].IP, "192.168.0.1");
  EXPECT_EQ(c[1].Addr, 7);
  EXPECT_EQ(c[1].ConnMode, 1);
  EXPECT_EQ(c[1].IP, "127.0.0.1");
  EXPECT_EQ(c[1].Name, "二号");
  // Every key once.
  for (const std::string &key : keys) {
    size_t count = 0;
    for (size_t pos = written.find("\n" + key); pos != std::string::npos; pos = written.find("\n" + key, pos + 1))
      ++count;
    EXPECT_EQ(count, 1u) << key;
  }
}

TEST(WriteBack, DeviceNameAndAlarmTemperature) {
  IniFixture ini("[Parms]\r\nTemWarn=54\r\n[DeviceParms]\r\nCount=2\r\nName0=甲\r\nName1=乙\r\n");
  // Index 1 selects Name1. Comparing the whole file shows that both writes touch only their own
  // line, and that 54.5 is written in its shortest form.
  ASSERT_TRUE(writeDeviceName(ini.path, 1, "新屏").ok());
  ASSERT_TRUE(writeAlarmTemperature(ini.path, 54.5).ok());
  EXPECT_EQ(ReadBytes(ini.path),
            Gbk("[Parms]\r\nTemWarn=54.5\r\n[DeviceParms]\r\nCount=2\r\nName0=甲\r\nName1=新屏\r\n"));
  auto config = loadControllers(ini.path);
  ASSERT_TRUE(config.ok());
  EXPECT_EQ(config.value().AlarmTemperature, 54.5);
}

TEST(WriteBack, NamesTheFileCannotHoldAreRefused) {
  IniFixture ini("[DeviceParms]\r\nName0=甲\r\n");
  const std::string before = ReadBytes(ini.path);
  // The samples cover a character outside the file's encoding, a line break, leading and trailing
  // blanks, and quotes. Each is refused before any write, so the bytes stay as they were.
  for (const char *name : {"表情😀", "两\n行", " 前后空白 ", "\"引号\""}) {
    auto written = writeDeviceName(ini.path, 0, name);
    ASSERT_FALSE(written.ok()) << name;
    EXPECT_EQ(written.error().message, "名称含有无法保存的字符。");
  }
  EXPECT_EQ(ReadBytes(ini.path), before);
}

TEST(WriteBack, FailedWriteLeavesTheFileAndReportsIt) {
  IniFixture ini("[Parms]\r\nTemWarn=54\r\n");
  const std::string before = ReadBytes(ini.path);
  // The fault is switched off straight after the call and before any ASSERT, so an early return
  // cannot leave it on for later tests.
  platform::SetAtomicWriteFaultForTests(true);
  auto written = writeAlarmTemperature(ini.path, 60);
  platform::SetAtomicWriteFaultForTests(false);
  ASSERT_FALSE(written.ok());
  EXPECT_FALSE(written.error().message.empty());
  EXPECT_EQ(ReadBytes(ini.path), before);
}

TEST(WriteBack, GoesToTheFileFoundIgnoringCase) {
  testsupport::TempDir dir;
  testsupport::ExecutableDirOverride exeDir(dir.path());
  WriteBytes(dir / "user.ini", "[Parms]\r\nTemWarn=50\r\n");
  // UserIniPath must find the lower-case "user.ini". The write then lands there, and the directory
  // still holds exactly one entry, so no second "User.ini" is created beside it.
  const std::string path = UserIniPath();
  EXPECT_EQ(std::filesystem::path(path).filename(), "user.ini");
  ASSERT_TRUE(writeAlarmTemperature(path, 61.5).ok());
  EXPECT_EQ(ReadBytes(dir / "user.ini"), "[Parms]\r\nTemWarn=61.5\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace morvit::testing
