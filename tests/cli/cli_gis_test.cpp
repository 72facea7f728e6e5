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

  // Runs goniogrid-cli in the test's folder; `before` goes in front of it
  // in the shell ("NAME=value", "timeout 20", "cat file |").
  TRun Run(const std::vector<std::string>& args, const std::string& before = "") const {
    std::string cmd = "cd " + Quote(dir_) + " && " + before + " " + Quote(GONIOGRID_CLI);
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
  // PROJ's default for the board (projinfo -s EPSG:28404 -t EPSG:4326 --bbox
  // 21.8,56.45,21.9,56.51 lists it first): EPSG:5044, 3 m.
  EXPECT_EQ(geojson.rfind("{\"type\":\"FeatureCollection\",\"name\":\"goniogrid\",\"crs_operation\":{"
                          "\"name\":\"Pulkovo 1942 to WGS 84 (20)\",\"code\":\"EPSG:5044\","
                          "\"accuracy_m\":3},\"features\":[",
                          0),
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

// A bad command line: status 2, the reason and the hint, nothing written.
TEST_F(CliGisTest, BadOptionsExitTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string needs_crs =
      " needs the coordinate system of the board: give it with --crs, for example EPSG:28404 "
      "(an EPSG code, a PROJ string or WKT)\n";
  const Case cases[] = {
      {{"--geojson", "grid.geojson"}, "goniogrid-cli: --geojson" + needs_crs},
      {{"--kml", "grid.kml", "--dxf", "grid.dxf"}, "goniogrid-cli: --kml" + needs_crs},
      {{"--crs=", "--kml", "grid.kml"},
       "goniogrid-cli: option '--crs' needs a coordinate system\n"},
      {{"--dxf", "-", "--csv", "-"},
       "goniogrid-cli: --csv and --dxf both write to the standard output\n"},
      {{"--crs", "EPSG:28404", "--geojson", "-", "--kml", "-"},
       "goniogrid-cli: --geojson and --kml both write to the standard output\n"},
      {{"--json", "--crs", "EPSG:28404", "--kml", "-"},
       "goniogrid-cli: --kml cannot write to the standard output, which carries the JSON\n"},
      {{"--crs-operation", "EPSG:15865", "--geojson", "grid.geojson"},
       "goniogrid-cli: --geojson" + needs_crs},
      {{"--crs-operation", "EPSG:15865"}, "goniogrid-cli: --crs-operation" + needs_crs},
      {{"--crs", "EPSG:28404", "--crs-operation=", "--kml", "grid.kml"},
       "goniogrid-cli: option '--crs-operation' needs an operation: a code or a name "
       "--list-operations prints\n"},
      {{"--list-operations"},
       "goniogrid-cli: --list-operations needs the coordinate system of the board: give it with "
       "--crs, for example EPSG:28404\n"},
      {{"--list-operations", "--crs", "EPSG:28404", "--json"},
       "goniogrid-cli: --list-operations prints the operations alone: it cannot be given with "
       "--json\n"},
      {{"--list-operations", "--crs", "EPSG:28404", "--geojson", "grid.geojson"},
       "goniogrid-cli: --list-operations prints the operations alone: it cannot be given with "
       "a file option\n"},
  };
  for (const Case& c : cases) {
    const TRun r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    EXPECT_EQ(r.err, c.message + "Try 'goniogrid-cli --help' for more information.\n");
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.args[0];
  }
  const TRun help = Run({"--help"});
  for (const char* option : {"--dxf FILE", "--geojson FILE", "--kml FILE", "--crs CRS",
                             "--crs-operation OP\n", "--list-operations\n"})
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
      {"EPSG:999999",
       "goniogrid-cli: PROJ не знает системы координат «EPSG:999999»: crs not found.\n"},
      {"EPSG:4326",
       "goniogrid-cli: «EPSG:4326» (WGS 84) — географическая система координат, в градусах; "},
      {"EPSG:28405",
       "goniogrid-cli: Точка X 6260000.000, Y 4550000.000 лежит вне области действия системы "
       "координат «Pulkovo 1942 / Gauss-Kruger zone 5» ("},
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

// The operations to WGS 84: listed for the board, the default marked (the
// lines by hand from projinfo's list for the board's area and EPSG's codes
// of those names); one chosen by its code, on the command line or as the
// batch key "crs-operation", named in the file; one PROJ does not offer for
// the board, and a zone the board is not in, refused with status 1.
TEST_F(CliGisTest, OperationsListedAndChosen) {
  const TRun listed = Run({"--crs", "EPSG:28404", "--list-operations"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.out,
            "1\tEPSG:5044\t3\tPulkovo 1942 to WGS 84 (20)\tRussian Federation - onshore\tdefault\n"
            "2\tEPSG:1290\t4\tPulkovo 1942 to WGS 84 (6)\tLatvia - onshore\n"
            "3\tEPSG:15865\t4.5\tPulkovo 1942 to WGS 84 (16)\tArmenia; Azerbaijan; Belarus; "
            "Estonia - onshore; Georgia - onshore; Kazakhstan; Kyrgyzstan; Latvia - onshore; "
            "Lithuania - onshore; Moldova; Russian Federation - onshore; Tajikistan; "
            "Turkmenistan; Ukraine - onshore; Uzbekistan\n"
            "4\tEPSG:1254\t999\tPulkovo 1942 to WGS 84 (1)\tRussian Federation - onshore\n");
  // A system with no datum to shift: its one conversion, no code.
  const TRun utm = Run({"--crs", "EPSG:32634", "--yw", "500000", "--ye", "505000", "--ya",
                        "490000", "--yb", "495000", "--list-operations"});
  EXPECT_EQ(utm.status, 0) << utm.err;
  EXPECT_EQ(utm.out,
            "1\t-\tunknown\tInverse of UTM zone 34N\tBetween 18°E and 24°E, northern "
            "hemisphere between equator and 84°N, onshore and offshore\tdefault\n");

  const TRun chosen =
      Run({"--crs", "EPSG:28404", "--crs-operation", "EPSG:15865", "--geojson", "-"});
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(chosen.out.rfind("{\"type\":\"FeatureCollection\",\"name\":\"goniogrid\","
                             "\"crs_operation\":{\"name\":\"Pulkovo 1942 to WGS 84 (16)\","
                             "\"code\":\"EPSG:15865\",\"accuracy_m\":4.5},\"features\":[",
                             0),
            0u)
      << chosen.out.substr(0, 200);
  EXPECT_NE(chosen.out, Run({"--crs", "EPSG:28404", "--geojson", "-"}).out);
  {
    std::ofstream lines(dir_ + "boards.jsonl");
    lines << R"({"crs":"EPSG:28404","crs-operation":"EPSG:15865","geojson":")" << dir_
          << "b.geojson\"}\n";
  }
  const TRun batch = Run({"--batch", dir_ + "boards.jsonl"});
  EXPECT_EQ(batch.status, 0) << batch.out;
  EXPECT_EQ(Slurp(dir_ + "b.geojson"), chosen.out);
  // A board file carries it beside its system.
  {
    std::ofstream board(dir_ + "b.goniogrid");
    board << R"({"format": "goniogrid-board 1", "crs": "EPSG:28404", "crs-operation": )"
          << R"("EPSG:15865"})" << '\n';
  }
  const TRun from_file = Run({"--board", "b.goniogrid", "--geojson", "-"});
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  EXPECT_EQ(from_file.out, chosen.out);
  std::filesystem::remove(dir_ + "b.goniogrid");
  // A fix's files take it as a build's do.
  const TRun fix = Run({"fix", "--xc", "6257000", "--yc", "4570000", "--alpha", "17 49.8",
                        "--beta", "115 56.0", "--crs", "EPSG:28404", "--crs-operation",
                        "EPSG:15865", "--geojson", "fix.geojson"});
  EXPECT_EQ(fix.status, 0) << fix.err;
  const std::string head = chosen.out.substr(0, chosen.out.find("\"features\""));
  EXPECT_EQ(Slurp(dir_ + "fix.geojson").rfind(head, 0), 0u);
  std::filesystem::remove(dir_ + "fix.geojson");
  const TRun kml = Run({"--crs", "EPSG:28404", "--crs-operation", "Pulkovo 1942 to WGS 84 (6)",
                        "--kml", "-"});
  EXPECT_EQ(kml.status, 0) << kml.err;
  EXPECT_NE(kml.out.find("<description>Система координат планшета: Pulkovo 1942 / "
                         "Gauss-Kruger zone 4. Пересчёт в WGS 84: Pulkovo 1942 to WGS 84 (6) "
                         "(EPSG:1290), точность 4 м</description>"),
            std::string::npos);

  const std::string zone5 =
      " X 6260000.000, Y 4550000.000 лежит вне области действия системы координат «Pulkovo "
      "1942 / Gauss-Kruger zone 5» (Estonia; Latvia and Lithuania - onshore east of 24°E; "
      "Belarus, Moldova, Russian Federation and Ukraine - onshore 24°E to 30°E: долгота от 24 до "
      "30.01°, широта от 45.18 до 69.47°)";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case refused[] = {
      {{"--crs", "EPSG:28405", "--list-operations"},
       "goniogrid-cli: Угол планшета" + zone5 +
           ": в ней он пришёлся бы на долготу 11.891539°, широту 55.524391°. Это другая система "
           "координат (для проекции Гаусса — Крюгера — другая зона)\n"},
      {{"--crs", "EPSG:28405", "--geojson", "grid.geojson"},
       "goniogrid-cli: Точка" + zone5 +
           "; она пришлась бы на долготу 11.891539°, широту 55.524391°. Файл не записан.\n"},
      {{"--crs", "EPSG:28404", "--crs-operation", "EPSG:1679", "--kml", "grid.kml"},
       "goniogrid-cli: PROJ не предлагает для этого планшета пересчёта «EPSG:1679» из системы "
       "координат «Pulkovo 1942 / Gauss-Kruger zone 4» в WGS 84; он предлагает: EPSG:5044 "
       "(Pulkovo 1942 to WGS 84 (20)); EPSG:1290 (Pulkovo 1942 to WGS 84 (6)); EPSG:15865 "
       "(Pulkovo 1942 to WGS 84 (16)); EPSG:1254 (Pulkovo 1942 to WGS 84 (1))\n"},
  };
  // The message as the error box ends it: no full stop after a ")".
  for (const Case& c : refused) {
    const TRun r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args.back();
    EXPECT_EQ(r.out, "") << c.args.back();
    EXPECT_EQ(r.err, c.message);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"b.geojson", "boards.jsonl"}));
}

// --batch: the keys are the option names; each line's files as its options
// would write them.
TEST_F(CliGisTest, BatchKeys) {
  {
    std::ofstream lines(dir_ + "boards.jsonl");
    lines << R"({"crs":"EPSG:28404","geojson":")" << dir_ << R"(b1.geojson","dxf":")" << dir_
          << "b1.dxf\"}\n";
    lines << R"({"geojson":")" << dir_ << "b2.geojson\"}\n";
    lines << R"({"crs":"EPSG:999999","kml":")" << dir_ << "b3.kml\"}\n";
  }
  const TRun r = Run({"--batch", dir_ + "boards.jsonl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  std::string json = Run({"--json"}).out;
  json.resize(json.size() - 1);
  // A grid built whose files cannot be made: its answer, and the error.
  const std::string refused = json.substr(0, json.size() - 1) +
                              ",\"error\":\"PROJ не знает системы координат «EPSG:999999»: crs "
                              "not found.\"}\n";
  EXPECT_EQ(r.out, json + "\n" +
                       "{\"format\":1,\"error\":\"line 2: \\\"geojson\\\" needs the coordinate system of the "
                       "board: give it with \\\"crs\\\", for example EPSG:28404 (an EPSG code, a "
                       "PROJ string or WKT)\"}\n" +
                       refused);
  EXPECT_EQ(Slurp(dir_ + "b1.geojson"), Run({"--crs", "EPSG:28404", "--geojson", "-"}).out);
  EXPECT_EQ(Slurp(dir_ + "b1.dxf"), Run({"--dxf", "-"}).out);
  EXPECT_EQ(Files(), (std::vector<std::string>{"b1.dxf", "b1.geojson", "boards.jsonl"}));
}

// PROJ as the program uses it reaches for no network, whatever PROJ_NETWORK
// says, and opens grids only when they are regular files: a FIFO hung the
// run, /dev/stdin took the lines of the batch behind the one naming it. A
// missing grid, a missing PROJ database and a point outside the area each
// have their own message (the last: RefusedSystemWritesNoFile).
TEST_F(CliGisTest, ProjStaysOffTheNetworkAndAwayFromSpecialFiles) {
  const std::string crs =
      "+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 +ellps=krass +units=m "
      "+nadgrids=";
  const std::string not_regular = "», нужный для пересчёта из системы координат «unknown» в "
                                  "WGS 84, — не обычный файл.\n";

  // A grid PROJ would fetch from its CDN (its download cache in the home
  // folder); the endpoint is a closed local port, should it try.
  const std::string home = dir_ + "home/";
  std::filesystem::create_directory(home);
  const std::string network = "PROJ_NETWORK=ON PROJ_NETWORK_ENDPOINT=http://127.0.0.1:9 HOME=" +
                              Quote(home) + " XDG_DATA_HOME=" + Quote(home);
  const TRun fetched =
      Run({"--crs", crs + "uk_os_OSTN15_NTv2_OSGBtoETRS.tif", "--geojson", "grid.geojson"},
          network);
  EXPECT_EQ(fetched.status, 1);
  EXPECT_EQ(fetched.err,
            "goniogrid-cli: PROJ не нашёл файла сетки «uk_os_OSTN15_NTv2_OSGBtoETRS.tif», нужного "
            "для пересчёта из системы координат «unknown» в WGS 84 (из сети файлы сеток не "
            "загружаются)\n");
  EXPECT_TRUE(std::filesystem::is_empty(home));
  const TRun plain = Run({"--crs", "EPSG:28404", "--geojson", "-"}, network);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, Run({"--crs", "EPSG:28404", "--geojson", "-"}).out);
  EXPECT_TRUE(std::filesystem::is_empty(home));

  ASSERT_EQ(::mkfifo((dir_ + "grid.fifo").c_str(), 0644), 0);
  const TRun fifo =
      Run({"--crs", crs + dir_ + "grid.fifo", "--geojson", "grid.geojson"}, "timeout 20");
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "goniogrid-cli: Файл сетки «" + dir_ + "grid.fifo" + not_regular);

  // The batch through a pipe, as /dev/stdin.
  constexpr int kLines = 2000;
  {
    std::ofstream lines(dir_ + "boards.jsonl");
    lines << R"({"crs":")" << crs << R"(/dev/stdin","geojson":"grid.geojson"})" << '\n';
    for (int i = 1; i < kLines; ++i) lines << "{}\n";
  }
  const TRun batch = Run({"--batch"}, "timeout 60 cat boards.jsonl |");
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(Count(batch.out, "\n"), static_cast<size_t>(kLines));
  EXPECT_EQ(Count(batch.out, "Файл сетки «/dev/stdin" + not_regular.substr(0, not_regular.size() - 1)),
            1u);
  std::string json = Run({"--json"}).out;
  EXPECT_EQ(Count(batch.out, json), static_cast<size_t>(kLines - 1));

  const TRun database =
      Run({"--crs", "EPSG:28404", "--geojson", "grid.geojson"}, "PROJ_DATA=/nonexistent");
  EXPECT_EQ(database.status, 1);
  EXPECT_EQ(database.err.rfind(
                "goniogrid-cli: PROJ не нашёл своей базы данных систем координат proj.db (искал в "
                "папках ",
                0),
            0u)
      << database.err;
  EXPECT_NE(database.err.find("/nonexistent)"), std::string::npos) << database.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "grid.geojson"));
}

}  // namespace
