// goniogrid-cli's files for CAD and GIS: --dxf, --geojson, --kml and --crs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct TRun {
  int status;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CliGisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "cli_gis_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs goniogrid-cli in the test's folder.
  TRun Run(const std::vector<std::string>& args) const {
    std::string cmd = "cd " + Quote(dir_) + " && " + Quote(GONIOGRID_CLI);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(dir_ + ".out") + " 2>" + Quote(dir_ + ".err");
    const int rc = std::system(cmd.c_str());
    TRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Slurp(dir_ + ".out"), Slurp(dir_ + ".err")};
    std::filesystem::remove(dir_ + ".out");
    std::filesystem::remove(dir_ + ".err");
    return r;
  }
  // The files the test's folder holds.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

// The README's example, and every file at once; "-" gives the same bytes.
TEST_F(CliGisTest, FilesOfTheDefaults) {
  const TRun example = Run({"--crs", "EPSG:28404", "--geojson", "grid.geojson"});
  EXPECT_EQ(example.status, 0);
  EXPECT_EQ(example.out, "");
  EXPECT_EQ(example.err, "");
  const std::string geojson = Slurp(dir_ + "grid.geojson");
  EXPECT_EQ(
      geojson.rfind("{\"type\":\"FeatureCollection\",\"name\":\"goniogrid\",\"features\":[", 0),
      0u);
  EXPECT_EQ(Count(geojson, "\"kind\":\"point\""), 73u);
  EXPECT_EQ(Count(geojson, "\"kind\":\"board\""), 1u);
  EXPECT_EQ(Count(geojson, "\"kind\":\"base\""), 2u);

  const TRun all = Run({"--crs=EPSG:28404", "--dxf", "grid.dxf", "--kml=grid.kml", "--geojson",
                        "again.geojson", "--csv", "grid.csv"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"again.geojson", "grid.csv", "grid.dxf",
                                               "grid.geojson", "grid.kml"}));
  EXPECT_EQ(Slurp(dir_ + "again.geojson"), geojson);
  const std::string dxf = Slurp(dir_ + "grid.dxf");
  EXPECT_EQ(dxf.rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n", 0), 0u);
  EXPECT_EQ(Count(dxf, "\nPOINT\n  8\nGRID_POINTS\n"), 73u);
  EXPECT_TRUE(dxf.size() > 8 && dxf.substr(dxf.size() - 8) == "  0\nEOF\n")
      << dxf.substr(dxf.size() - 20);
  const std::string kml = Slurp(dir_ + "grid.kml");
  EXPECT_EQ(Count(kml, "<SimpleData name=\"kind\">point</SimpleData>"), 73u);
  EXPECT_NE(kml.find("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  const Case to_stdout[] = {
      {{"--dxf", "-"}, "grid.dxf"},
      {{"--crs", "EPSG:28404", "--geojson", "-"}, "grid.geojson"},
      {{"--crs", "EPSG:28404", "--kml", "-", "--dxf", "other.dxf"}, "grid.kml"},
  };
  for (const Case& c : to_stdout) {
    const TRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.file;
    EXPECT_EQ(r.err, "") << c.file;
    EXPECT_EQ(r.out, Slurp(dir_ + c.file)) << c.file;
  }
  EXPECT_EQ(Slurp(dir_ + "other.dxf"), dxf);

  // GDAL's own reader opens each, when it is installed.
  if (std::system("command -v ogrinfo >/dev/null 2>&1") == 0) {
    for (const char* file : {"grid.dxf", "grid.geojson", "grid.kml"}) {
      const std::string command = "ogrinfo -ro -q " + Quote(dir_ + file) + " >/dev/null 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
  }
}

// A bad option: status 2 and the usage, nothing written.
TEST_F(CliGisTest, BadOptionsExitTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--geojson", "grid.geojson"},
       "goniogrid-cli: --geojson and --kml write longitude and latitude and need the coordinate "
       "system the\nboard's coordinates are in: give it with --crs, for example --crs EPSG:28404\n"
       "(an EPSG code, a PROJ string or WKT)\n"},
      {{"--kml", "grid.kml", "--dxf", "grid.dxf"},
       "give it with --crs, for example --crs EPSG:28404"},
      {{"--crs=", "--kml", "grid.kml"}, "goniogrid-cli: option --crs needs a coordinate system\n"},
      {{"--dxf", "-", "--csv", "-"},
       "goniogrid-cli: only one of --csv, --svg, --dxf, --geojson and --kml can write to the "
       "standard output\n"},
      {{"--crs", "EPSG:28404", "--geojson", "-", "--kml", "-"}, "can write to the standard output"},
      {{"--dxf"}, "goniogrid-cli: option --dxf needs a value\n"},
  };
  for (const Case& c : cases) {
    const TRun r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage: goniogrid-cli"), std::string::npos) << c.args[0];
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.args[0];
  }
  const TRun help = Run({"--help"});
  for (const char* option : {"--dxf FILE", "--geojson FILE", "--kml FILE", "--crs CRS"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A system PROJ refuses, or a board outside it: the message on stderr,
// status 1, and no file at all, not even those that needed no system.
TEST_F(CliGisTest, RefusedSystemWritesNoFile) {
  struct Case {
    std::string crs;
    std::string message;  // its beginning
  };
  const Case cases[] = {
      {"EPSG:999999", "PROJ не знает системы координат «EPSG:999999»: crs not found.\n"},
      {"EPSG:4326", "«EPSG:4326» (WGS 84) — географическая система координат, в градусах; "},
      {"EPSG:28405",
       "Точка X 6260000.000, Y 4550000.000 лежит вне области действия системы координат "
       "«Pulkovo 1942 / Gauss-Kruger zone 5» ("},
  };
  for (const Case& c : cases) {
    const TRun r =
        Run({"--crs", c.crs, "--csv", "grid.csv", "--dxf", "grid.dxf", "--kml", "grid.kml"});
    EXPECT_EQ(r.status, 1) << c.crs;
    EXPECT_EQ(r.out, "") << c.crs;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.crs;
  }
}

}  // namespace
