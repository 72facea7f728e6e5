// goniogrid-cli loads Qt only for a sheet and PROJ only for GeoJSON or KML:
// its text outputs run without either, and a missing or unusable module is
// told plainly.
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

// Whether the dynamic loader mapped the shared object, from its
// LD_DEBUG=files report on stderr.
bool Maps(const TRun& run, const std::string& library) {
  return run.err.find("file=" + library) != std::string::npos;
}

const std::vector<std::string> kGis = {"--crs", "EPSG:28404"};

TEST(CliModulesTest, EachOutputLoadsOnlyWhatItNeeds) {
  const std::string dir = MakeTempDir();
  struct Case {
    std::vector<std::string> args;
    bool qt, proj;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"--json"}, false, false},
      {{"--csv", "-"}, false, false},
      {{"--dxf", dir + "grid.dxf"}, false, false},
      {{"--geojson", dir + "grid.geojson", "--crs", "EPSG:28404"}, false, true},
      {{"--kml", "-", "--crs", "EPSG:28404"}, false, true},
#ifdef GONIOGRID_SHEETS_MODULE
      {{"--svg", dir + "grid.svg"}, true, false},
#endif
  };
  for (const Case& c : cases) {
    const TRun r = RunProgram(GONIOGRID_CLI, c.args, "LD_DEBUG=files");
    const std::string name = c.args.empty() ? "defaults" : c.args[0];
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_TRUE(Maps(r, "libc.so.6")) << name << ": LD_DEBUG reported nothing";
    EXPECT_EQ(Maps(r, "libQt6Gui.so.6"), c.qt) << name;
    EXPECT_EQ(Maps(r, "libproj.so"), c.proj) << name;
    EXPECT_EQ(Maps(r, "libxml2.so"), c.proj) << name;
  }
  EXPECT_EQ(Slurp(dir + "grid.geojson").substr(0, 1), "{");
#ifdef GONIOGRID_SHEETS_MODULE
  EXPECT_EQ(Slurp(dir + "grid.svg").substr(0, 5), "<?xml");
#endif
}

// A copy of the program in a folder of its own, with or without something
// named as its modules beside it.
class CliMissingModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    program_ = dir_ + "goniogrid-cli";
    std::filesystem::copy_file(GONIOGRID_CLI, program_);
  }

  std::string dir_, program_;
};

TEST_F(CliMissingModuleTest, ItsOutputsAreRefusedWithTheReasonTheOthersStillWork) {
  struct Module {
    const char* file;
    std::vector<std::vector<std::string>> asking;  // the options that need it
    const char* cannot;
  };
  std::vector<Module> modules = {
      {"goniogrid-gis.so",
       {{"--geojson", "grid", "--crs", "EPSG:28404"}, {"--kml", "grid", "--crs", "EPSG:28404"}},
       "cannot write GeoJSON or KML: "},
  };
#ifdef GONIOGRID_SHEETS_MODULE
  modules.push_back(
      {"goniogrid-sheets.so", {{"--svg", "grid"}, {"--pdf", "grid"}}, "cannot draw PDF or SVG: "});
#endif
  struct Case {
    const char* name;
    void (*place)(const std::string& module);
    std::string reason;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}, " is missing (looked for in "},
      {"not a shared object",
       [](const std::string& module) { std::ofstream(module) << "not a module\n"; },
       "cannot load "},
      {"another version",
       [](const std::string& module) {
         std::filesystem::copy_file(GONIOGRID_OTHER_MODULE, module);
       },
       " is not of this version"},
  };
  const std::string expected_text = RunProgram(GONIOGRID_CLI, {}).out;
  const std::string expected_csv = RunProgram(GONIOGRID_CLI, {"--csv", "-"}).out;
  ASSERT_FALSE(expected_text.empty());
  for (const Module& m : modules) {
    for (const Case& c : cases) {
      const std::string module = dir_ + m.file;
      std::filesystem::remove(module);
      c.place(module);
      for (std::vector<std::string> args : m.asking) {
        const std::string option = args[0];
        args[1] = dir_ + "grid";
        const TRun r = RunProgram(program_, args);
        const std::string start = "goniogrid-cli: " + option + ": " + m.cannot;
        EXPECT_EQ(r.status, 2) << m.file << ", " << c.name;
        EXPECT_EQ(r.out, "") << m.file << ", " << c.name;
        EXPECT_EQ(r.err.rfind(start, 0), 0u) << m.file << ", " << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason, start.size()), std::string::npos)
            << m.file << ", " << c.name << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir_ + "grid")) << m.file << ", " << c.name;
      }
      const TRun text = RunProgram(program_, {});
      EXPECT_EQ(text.status, 0) << c.name;
      EXPECT_EQ(text.out, expected_text) << c.name;
      EXPECT_EQ(RunProgram(program_, {"--csv", "-"}).out, expected_csv) << c.name;
      std::filesystem::remove(module);
    }
  }
}

}  // namespace
