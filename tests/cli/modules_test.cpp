// goniogrid-cli loads Qt only for a sheet and PROJ only for GeoJSON or KML:
// its text outputs run without either, and a missing or unusable module is
// told plainly.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/modules.h"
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
#ifdef GONIOGRID_GIS_MODULE
      {{"--geojson", dir + "grid.geojson", "--crs", "EPSG:28404"}, false, true},
      {{"--kml", "-", "--crs", "EPSG:28404"}, false, true},
#endif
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
#ifdef GONIOGRID_GIS_MODULE
  EXPECT_EQ(Slurp(dir + "grid.geojson").substr(0, 1), "{");
#endif
#ifdef GONIOGRID_SHEETS_MODULE
  EXPECT_EQ(Slurp(dir + "grid.svg").substr(0, 5), "<?xml");
#endif
}

// A copy of the program in a folder of its own, with or without something
// named as its modules beside it.
class CliMissingModuleTest : public ::testing::Test {
 protected:
  struct TModule {
    const char* file;
    const char* built;                             // the module as built
    std::vector<std::vector<std::string>> asking;  // the options that need it
    const char* cannot;
  };

  void SetUp() override {
    dir_ = MakeTempDir();
    program_ = dir_ + "goniogrid-cli";
    std::filesystem::copy_file(GONIOGRID_CLI, program_);
#ifdef GONIOGRID_GIS_MODULE
    modules_.push_back({"goniogrid-gis.so",
                        GONIOGRID_GIS_MODULE,
                        {{"--geojson", "grid", "--crs", "EPSG:28404"},
                         {"--kml", "grid", "--crs", "EPSG:28404"}},
                        "cannot write GeoJSON or KML: "});
#endif
#ifdef GONIOGRID_SHEETS_MODULE
    modules_.push_back({"goniogrid-sheets.so",
                        GONIOGRID_SHEETS_MODULE,
                        {{"--svg", "grid"}, {"--pdf", "grid"}},
                        "cannot draw PDF or SVG: "});
#endif
    // A build without Qt and PROJ (a cross build) has no module.
    if (modules_.empty()) GTEST_SKIP() << "no module is built";
  }

  // Each option that needs the module is refused before anything is
  // written: status 1 (the installation is at fault, not the command line),
  // the option, what cannot be done, then `reason`; the other outputs work
  // as ever. A run that hangs is ended after 20 s and fails.
  void ExpectRefused(const TModule& m, const std::string& reason, const std::string& label) {
    for (std::vector<std::string> args : m.asking) {
      const std::string option = args[0];
      args[1] = dir_ + "grid";
      const TRun r = RunProgram(program_, args, "timeout 20");
      const std::string start = "goniogrid-cli: " + option + ": " + m.cannot;
      EXPECT_EQ(r.status, 1) << label << ": " << r.err;
      EXPECT_EQ(r.out, "") << label;
      EXPECT_EQ(r.err.rfind(start, 0), 0u) << label << ": " << r.err;
      EXPECT_NE(r.err.find(reason, start.size()), std::string::npos) << label << ": " << r.err;
      EXPECT_EQ(r.err.find("Try '"), std::string::npos) << label << ": " << r.err;
      EXPECT_FALSE(std::filesystem::exists(dir_ + "grid")) << label;
    }
    const TRun text = RunProgram(program_, {});
    EXPECT_EQ(text.status, 0) << label;
    EXPECT_EQ(text.out, expected_text_) << label;
    EXPECT_EQ(RunProgram(program_, {"--csv", "-"}).out, expected_csv_) << label;
  }

  std::string dir_, program_;
  std::vector<TModule> modules_;
  const std::string expected_text_ = RunProgram(GONIOGRID_CLI, {}).out;
  const std::string expected_csv_ = RunProgram(GONIOGRID_CLI, {"--csv", "-"}).out;
};

TEST_F(CliMissingModuleTest, ItsOutputsAreRefusedWithTheReasonTheOthersStillWork) {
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
      // The loader would wait for a writer.
      {"a FIFO", [](const std::string& module) { ASSERT_EQ(::mkfifo(module.c_str(), 0644), 0); },
       " is not a regular file"},
      {"a folder", [](const std::string& module) { std::filesystem::create_directory(module); },
       " is not a regular file"},
  };
  ASSERT_FALSE(expected_text_.empty());
  for (const TModule& m : modules_) {
    for (const Case& c : cases) {
      const std::string module = dir_ + m.file;
      std::filesystem::remove(module);
      c.place(module);
      ExpectRefused(m, c.reason, std::string(m.file) + ", " + c.name);
      std::filesystem::remove(module);
    }
  }
}

// A module cut short (a broken copy, a full disk) is mapped by the loader
// past its end: the program died of SIGBUS with no word. Its own headers
// tell how long it is: the section headers lie at its very end.
TEST_F(CliMissingModuleTest, AModuleCutShortIsRefusedAsDamaged) {
  for (const TModule& m : modules_) {
    const std::string whole = Slurp(m.built);
    ASSERT_GT(whole.size(), 200000u) << m.built;
    for (size_t cut : {1000, 4096, 5000, 65536, 200000, static_cast<int>(whole.size()) - 1}) {
      std::ofstream(dir_ + m.file, std::ios::binary) << whole.substr(0, cut);
      ExpectRefused(m,
                    dir_ + m.file + " is damaged (cut short: " + std::to_string(cut) + " of " +
                        std::to_string(whole.size()) + " bytes)",
                    std::string(m.file) + " cut at " + std::to_string(cut));
    }
    std::filesystem::remove(dir_ + m.file);
  }
}

// Installing with --strip rewrites the modules: still whole, still loaded.
TEST_F(CliMissingModuleTest, AStrippedModuleIsWhole) {
  if (std::system("strip --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strip";
  for (const TModule& m : modules_) {
    const std::string module = dir_ + m.file;
    ASSERT_EQ(std::system(("strip --strip-unneeded -o '" + module + "' '" + m.built + "'").c_str()),
              0);
    ASSERT_LT(std::filesystem::file_size(module), std::filesystem::file_size(m.built));
    std::vector<std::string> args = m.asking[0];
    args[1] = dir_ + "grid";
    const TRun r = RunProgram(program_, args);
    EXPECT_EQ(r.status, 0) << m.file << ": " << r.err;
    EXPECT_GT(std::filesystem::file_size(dir_ + "grid"), 0u) << m.file;
    std::filesystem::remove(dir_ + "grid");
  }
}

// Where the modules are looked for. The program's folder comes from
// /proc/self/exe; without /proc (a chroot) there was no folder at all, and
// the message read "looked for in  and ../lib/...".
TEST(ModuleFoldersTest, FromTheProgramOrWhereInstallingPutsThem) {
  const std::filesystem::path installed = GONIOGRID_MODULE_INSTALL_PATH;
  const std::filesystem::path prefix = GONIOGRID_INSTALL_PREFIX;
  const std::filesystem::path packaged = GONIOGRID_MODULE_PACKAGE_PATH;
  ASSERT_TRUE(installed.is_absolute());
  // Without /proc: where installing puts them, then where the Debian
  // packages do (below /usr), once when they are one folder.
  std::vector<std::filesystem::path> fallback{installed};
  if (packaged != installed) fallback.push_back(packaged);
  EXPECT_EQ(goniogrid::cli::ModuleFolders("/nonexistent/proc/self/exe"), fallback);
  EXPECT_EQ(fallback.back().string().rfind("/usr/lib/", 0), 0u);

  // A program installed under another prefix finds them under that prefix.
  const std::string dir = MakeTempDir();
  const std::string link = dir + "exe";
  std::filesystem::create_symlink(dir + "usr/bin/goniogrid-cli", link);
  const std::filesystem::path moved =
      std::filesystem::path(dir + "usr") / installed.lexically_relative(prefix);
  EXPECT_EQ(goniogrid::cli::ModuleFolders(link.c_str()),
            (std::vector<std::filesystem::path>{dir + "usr/bin", moved}));

  // Without /proc the message names the folders looked in.
  const goniogrid::cli::TModuleEntry missing = goniogrid::cli::LoadModule(
      "goniogrid-none.so", "goniogrid_none", "do this", "/nonexistent/proc/self/exe");
  EXPECT_EQ(missing.Entry, nullptr);
  EXPECT_EQ(missing.Missing,
            "cannot do this: goniogrid-none.so is missing (looked for in " + installed.string() +
                (packaged != installed ? " and " + packaged.string() : "") +
                "); it comes with the package goniogrid-none");

  // A module found beside the program read from the link is loaded; where
  // none is built, one of another version put there is found and refused.
  std::filesystem::create_directories(dir + "usr/bin");
#ifdef GONIOGRID_GIS_MODULE
  std::filesystem::copy_file(GONIOGRID_GIS_MODULE, dir + "usr/bin/goniogrid-gis.so");
  const goniogrid::cli::TModuleEntry gis = goniogrid::cli::LoadModule(
      "goniogrid-gis.so", "goniogrid_gis_texts", "write GeoJSON or KML", link.c_str());
  EXPECT_NE(gis.Entry, nullptr) << gis.Missing;
#else
  std::filesystem::copy_file(GONIOGRID_OTHER_MODULE, dir + "usr/bin/goniogrid-gis.so");
  const goniogrid::cli::TModuleEntry gis = goniogrid::cli::LoadModule(
      "goniogrid-gis.so", "goniogrid_gis_texts", "write GeoJSON or KML", link.c_str());
  EXPECT_EQ(gis.Entry, nullptr);
  EXPECT_EQ(gis.Missing.rfind("cannot write GeoJSON or KML: " + dir +
                                  "usr/bin/goniogrid-gis.so is not of this version (",
                              0),
            0u)
      << gis.Missing;
#endif
}

}  // namespace
