// goniogrid-cli loads Qt only for a sheet: its text outputs run without it,
// and a missing or unusable sheets module is told plainly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::MakeTempDir;
using test::RunProgram;
using test::Slurp;
using test::TRun;

// Every shared object the dynamic loader maps, from its LD_DEBUG=files
// report on stderr.
bool Maps(const TRun& run, const std::string& library) {
  return run.err.find("file=" + library) != std::string::npos;
}

TEST(CliSheetsModuleTest, TextOutputsLoadNoQt) {
  const std::string dir = MakeTempDir();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--json"},
      {"--csv", "-"},
      {"--dxf", dir + "grid.dxf"},
      {"--geojson", dir + "grid.geojson", "--kml", dir + "grid.kml", "--crs", "EPSG:28404"},
  };
  for (const std::vector<std::string>& args : cases) {
    const TRun r = RunProgram(GONIOGRID_CLI, args, "LD_DEBUG=files");
    const std::string name = args.empty() ? "defaults" : args[0];
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_TRUE(Maps(r, "libc.so.6")) << name << ": LD_DEBUG reported nothing";
    EXPECT_FALSE(Maps(r, "libQt6")) << name;
    EXPECT_EQ(r.err.find("goniogrid-sheets"), std::string::npos) << name;
  }
  // A sheet loads the module, and the module Qt.
  const TRun svg = RunProgram(GONIOGRID_CLI, {"--svg", dir + "grid.svg"}, "LD_DEBUG=files");
  EXPECT_EQ(svg.status, 0);
  EXPECT_TRUE(Maps(svg, "libQt6Gui.so.6"));
  EXPECT_EQ(Slurp(dir + "grid.svg").substr(0, 5), "<?xml");
}

// A copy of the program in a folder of its own, with or without something
// named as its module beside it.
class CliMissingModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    program_ = dir_ + "goniogrid-cli";
    std::filesystem::copy_file(GONIOGRID_CLI, program_);
  }

  std::string dir_, program_;
};

TEST_F(CliMissingModuleTest, SheetsAreRefusedWithTheReasonTextsStillWork) {
  struct Case {
    const char* name;
    void (*place)(const std::string& module);
    std::string reason;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {},
       "goniogrid-sheets.so is missing (looked for in "},
      {"not a shared object",
       [](const std::string& module) { std::ofstream(module) << "not a module\n"; },
       "cannot load "},
      {"another version",
       [](const std::string& module) {
         std::filesystem::copy_file(GONIOGRID_OTHER_SHEETS_MODULE, module);
       },
       "goniogrid-sheets.so is not of this version"},
  };
  const std::string expected_text = RunProgram(GONIOGRID_CLI, {}).out;
  ASSERT_FALSE(expected_text.empty());
  for (const Case& c : cases) {
    const std::string module = dir_ + "goniogrid-sheets.so";
    std::filesystem::remove(module);
    c.place(module);
    for (const char* option : {"--svg", "--pdf"}) {
      const TRun r = RunProgram(program_, {option, dir_ + "grid"});
      EXPECT_EQ(r.status, 2) << c.name;
      EXPECT_EQ(r.out, "") << c.name;
      const std::string start =
          std::string("goniogrid-cli: ") + option + ": cannot draw PDF or SVG: ";
      EXPECT_EQ(r.err.rfind(start, 0), 0u) << c.name << ": " << r.err;
      EXPECT_NE(r.err.find(c.reason, start.size()), std::string::npos) << c.name << ": " << r.err;
      EXPECT_FALSE(std::filesystem::exists(dir_ + "grid")) << c.name;
    }
    const TRun text = RunProgram(program_, {});
    EXPECT_EQ(text.status, 0) << c.name;
    EXPECT_EQ(text.out, expected_text) << c.name;
  }
}

}  // namespace
