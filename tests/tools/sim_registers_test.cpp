// Controllers at several addresses behind one simulator, and the register
// file that loads them.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "plc_register_map.h"
#include "tests/support/temp_dir.h"
#include "tools/controller_sim/controller_sim.h"
#include "tools/controller_sim/register_file.h"
#include "tools/controller_sim/sim_core.h"

namespace controller_sim {
namespace {

// Returns the parsed file, or records a test failure with the parser's message and returns an
// empty RegisterFile so the calling test can go on checking.
RegisterFile Parsed(const std::string &text) {
  auto result = ParseRegisterFile(text);
  if (const std::string *error = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<RegisterFile>(result);
}

// Gives the parser's error text, or an empty string when the text parses, so a case that wrongly
// parses fails the line-marker search below.
std::string ErrorOf(const std::string &text) {
  auto result = ParseRegisterFile(text);
  const std::string *error = std::get_if<std::string>(&result);
  return error ? *error : "";
}

TEST(RegisterFile, SectionsSingleValuesRunsAndRanges) {
  const RegisterFile file = Parsed(
      "# two controllers\r\n"
      "address 2\r\n"
      "  17\t80   # brightness\r\n"
      "\n"
      "address 0x01\n"
      "81 0x1110 0x0011\n"
      "32-34 0\n"
      "address 2\n"  // a second section for the same address adds to it
      "255 65535");
  // Addresses are listed once each in order of first appearance: the second "address 2" section
  // adds settings but no new entry. The first line shows CRLF endings, tabs, leading spaces and
  // trailing # comments are all accepted, and the second that "0x" hex works for addresses as well
  // as values.
  EXPECT_EQ(file.addresses, (std::vector<uint8_t>{2, 1}));
  std::vector<std::tuple<int, int, int>> got;
  for (const RegisterSetting &s : file.settings) got.emplace_back(s.address, s.reg, s.value);
  // Several values after one register fill consecutive registers (81 then 82), and a range "32-34"
  // gives every register in it the single value; settings keep file order across sections.
  EXPECT_EQ(got,
            (std::vector<std::tuple<int, int, int>>{
                {2, 17, 80}, {1, 81, 0x1110}, {1, 82, 0x0011}, {1, 32, 0}, {1, 33, 0}, {1, 34, 0}, {2, 255, 65535}}));

  // Empty text and text holding only comments and blank lines both parse without error.
  EXPECT_TRUE(Parsed("").addresses.empty());
  EXPECT_TRUE(Parsed("# nothing\n\n").settings.empty());
}

TEST(RegisterFile, FaultsNameTheirLine) {
  struct Case {
    const char *text;
    const char *line;
  };
  const Case cases[] = {
      {"17 80\n", "第 1 行"},  // no address yet
      {"address 1\naddress 256\n", "第 2 行"},
      {"address\n", "第 1 行"},
      {"address 1 2\n", "第 1 行"},
      {"address 1\n\n17\n", "第 3 行"},  // no value
      {"address 1\n256 0\n", "第 2 行"},
      {"address 1\n17 65536\n", "第 2 行"},
      {"address 1\n17 -1\n", "第 2 行"},
      {"address 1\n17 8O\n", "第 2 行"},      // letter O
      {"address 1\n254 1 2 3\n", "第 2 行"},  // runs past 255
      {"address 1\n41-32 1\n", "第 2 行"},    // reversed range
      {"address 1\n32-300 1\n", "第 2 行"},
      {"address 1\n32-41 1 2\n", "第 2 行"},
      {"address 1\n32- 1\n", "第 2 行"},
  };
  for (const Case &c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(SimCoreBanks, EachAddressAnswersFromItsOwnRegisters) {
  SimCore core(1);
  core.addController(2);
  core.setReg(1, 16, 325);
  core.setReg(2, 17, 80);
  EXPECT_EQ(core.addresses(), (std::vector<uint8_t>{1, 2}));

  const auto reply = [&core](const std::string &text) {
    const std::optional<ReplyPlan> plan = core.handleText(text + "\r\n");
    return plan ? plan->shown : std::string("none");
  };
  // Each address answers from its own registers: the same read sent to addresses 1 and 2 returns
  // 325 and 80 respectively in the reply data.
  EXPECT_EQ(reply(":010300100002EA"), ":010304014501A40D");
  EXPECT_EQ(reply(":020300100002E9"), ":0203040023005084");
  // A frame for an address with no controller gets no reply, and the refusal is logged with the
  // reason "address".
  EXPECT_EQ(reply(":030300100002E8"), "none");
  EXPECT_EQ(core.log().events().back().reason, "address");

  // A group switch acts on the logic list and outputs of its own address.
  core.setReg(2, plc::kRegLogicFirst, plc::PackLogicWord(0, 1, 0));
  // After the write, only address 2's register 33 drops to 0; address 1's register 33 keeps its
  // value, so the switch never crosses into another bank.
  EXPECT_EQ(reply(":021000B0000100013C"), ":021000B000013D");
  EXPECT_EQ(core.reg(2, 33), 0);
  EXPECT_EQ(core.reg(1, 33), 1);

  // Adding an address twice keeps its registers; unknown ones are refused.
  core.addController(2);
  // A repeated addController leaves the existing bank intact rather than resetting it to defaults.
  EXPECT_EQ(core.reg(2, 17), 80);
  // Reading or writing an unknown address, or register 256 on a known one, throws
  // std::out_of_range.
  EXPECT_THROW(core.reg(3, 0), std::out_of_range);
  EXPECT_THROW(core.setReg(3, 0, 1), std::out_of_range);
  EXPECT_THROW(core.setReg(2, 256, 1), std::out_of_range);
}

TEST(ControllerSimRegisters, LoadsAFileAndRefusesABadOneWhole) {
  testsupport::TempDir dir;
  const auto write = [&dir](const std::string &name, const std::string &text) {
    // Binary mode writes the text byte for byte, so the parser sees exactly the line endings
    // given.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  ControllerSim sim(1);
  sim.loadRegisterFile(write("good.txt", "address 5\n16 7\naddress 1\n16 9\n"));
  // The address the sim was built with stays listed first, though the file names 5 before 1.
  EXPECT_EQ(sim.addresses(), (std::vector<uint8_t>{1, 5}));
  // The one-argument reg reads address 1, the controller the sim was constructed with.
  EXPECT_EQ(sim.reg(16), 9);
  EXPECT_EQ(sim.reg(5, 16), 7);
  // Registers the file leaves unset on a new address hold RegisterBank::Defaults().
  EXPECT_EQ(sim.reg(5, 17), RegisterBank::Defaults()[17]);

  // The fault is on line 3: nothing of the file is taken.
  try {
    sim.loadRegisterFile(write("bad.txt", "address 6\n16 1\n17 x\n"));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error &e) {
    EXPECT_NE(std::string(e.what()).find("第 3 行"), std::string::npos) << e.what();
  }
  EXPECT_EQ(sim.addresses(), (std::vector<uint8_t>{1, 5}));
  // A missing path and a directory both fail with std::runtime_error instead of loading nothing.
  EXPECT_THROW(sim.loadRegisterFile((dir / "missing.txt").string()), std::runtime_error);
  EXPECT_THROW(sim.loadRegisterFile(dir.str()), std::runtime_error);  // a directory
}

// The file the demo starts its controllers from.
TEST(ControllerSimRegisters, DemoFileHoldsBothControllers) {
  ControllerSim sim(1);
  // DEMO_REGISTER_FILE is a path macro supplied from outside this file.
  sim.loadRegisterFile(DEMO_REGISTER_FILE);
  EXPECT_EQ(sim.addresses(), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(sim.reg(1, 1), 1);
  EXPECT_EQ(sim.reg(1, 2), 1);
  EXPECT_EQ(sim.reg(1, 16), 325);
  EXPECT_EQ(sim.reg(1, 24), 600);
  // Registers 32 to 41 are all 1 on address 1.
  for (int r = 32; r <= 41; ++r) EXPECT_EQ(sim.reg(1, r), 1) << r;
  EXPECT_EQ(sim.reg(1, plc::kRegPlanEnable), plc::kPlanEnableOn);
  // Monday to Friday, period 0, 08:00 to 22:00.
  const uint32_t bits = sim.reg(1, 81) | uint32_t{sim.reg(1, 82)} << 16;
  // Day 0 and day 6 must have no enable bit for period 0; days 1 to 5 must have it set along with
  // the 08:00 on and 22:00 off times.
  for (int day = 0; day < plc::kPlanDayCount; ++day) {
    const bool weekday = day >= 1 && day <= 5;
    EXPECT_EQ((bits >> plc::PlanEnableBit(day, 0)) & 1, weekday ? 1u : 0u) << day;
    if (!weekday) continue;
    EXPECT_EQ(sim.reg(1, plc::PlanOnRegister(day, 0)), plc::PackPlanTime(8, 0)) << day;
    EXPECT_EQ(sim.reg(1, plc::PlanOffRegister(day, 0)), plc::PackPlanTime(22, 0)) << day;
  }
  // Any bit outside this mask must be clear, so no other day or period is enabled.
  EXPECT_EQ(bits & ~0x111110u, 0u);
  const uint16_t logic1[] = {plc::PackLogicWord(0, 0, 0), plc::PackLogicWord(0, 1, 0), plc::PackLogicWord(1, 2, 0),
                             plc::PackLogicWord(1, 3, 0)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sim.reg(1, plc::kRegLogicFirst + i), logic1[i]) << i;
  // The slot after the four logic entries holds kLogicEmpty, which ends the list.
  EXPECT_EQ(sim.reg(1, plc::kRegLogicFirst + 4), plc::kLogicEmpty);

  // Address 2 holds its own brightness and a two-entry logic list ended by kLogicEmpty.
  EXPECT_EQ(sim.reg(2, 17), 80);
  EXPECT_EQ(sim.reg(2, plc::kRegLogicFirst), plc::PackLogicWord(0, 0, 0));
  EXPECT_EQ(sim.reg(2, plc::kRegLogicFirst + 1), plc::PackLogicWord(0, 1, 0));
  EXPECT_EQ(sim.reg(2, plc::kRegLogicFirst + 2), plc::kLogicEmpty);
}

}  // namespace
}  // namespace controller_sim
