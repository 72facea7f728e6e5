// goniogrid-cli run as a user runs it: the plain output, the field texts,
// the files and the standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using test::RunCli;
using test::Slurp;
using test::TRun;

TEST(CliTest, DefaultsPrintTheGridThenTheCaptions) {
  const TRun r = RunCli({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const auto lines = r.Lines();
  ASSERT_EQ(lines.size(), 85u);
  EXPECT_EQ(lines[0], "24\t24");
  EXPECT_EQ(lines[1], "20.0238891601563\t0.00446917146444321");
  EXPECT_EQ(lines[4], "6.5262109375\t1.97595321655273");
  EXPECT_EQ(lines[6], "23\t23");
  EXPECT_EQ(lines[82], "15\t15");
  EXPECT_EQ(lines[83], "Начальный угол 24");
  EXPECT_EQ(lines[84], "Конечный угол 14");
}

TEST(CliTest, OptionsGiveTheFieldTextsAsTheyStand) {
  // Both spellings, and values that are empty or start with "-".
  EXPECT_EQ(RunCli({"--scale", "10000", "--xs=6260000"}).out, RunCli({}).out);
  struct Case {
    std::vector<std::string> args;
    std::string out, err;
  };
  const Case cases[] = {
      {{"--xs="}, "", "'' is not a valid floating point value.\n"},
      {{"--xs", ""}, "", "'' is not a valid floating point value.\n"},
      {{"--xn", "-abc"}, "", "'-abc' is not a valid floating point value.\n"},
      {{"--xs", " 6260000,5"}, "", "' 6260000,5' is not a valid floating point value.\n"},
      {{"--scale=абв"}, "", "'абв' is not a valid floating point value.\n"},
      {{"--xs", "1e39"}, "", "Floating point overflow.\n"},
      {{"--xb", "6255000", "--scale", "abc"}, "", "Floating point division by zero.\n"},
      {{"--scale=0"}, "24\t24\n", "Floating point division by zero.\n"},
      {{"--scale=-100"}, "", "Знаменатель масштаба не может быть отрицательным.\n"},
      {{"--scale", "-10000"}, "", "Знаменатель масштаба не может быть отрицательным.\n"},
  };
  // The error box's text, after the program's name.
  for (const Case& c : cases) {
    const TRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "goniogrid-cli: " + c.err) << c.args[0];
  }
}

// A field text as long as one argument may be is quoted whole, to the byte,
// also where a character outside the basic plane stands at a boundary of
// the message's conversion.
TEST(CliTest, LongFieldTextIsQuotedWhole) {
  const std::string digits(120000, '9');
  const std::string letters = std::string(65534, 'a') + "\xF0\x9F\x98\x80" + std::string(1000, 'b');
  for (const std::string& text : {digits, letters, "1" + std::string(4933, '0')}) {
    const TRun r = RunCli({"--xs", text});
    EXPECT_EQ(r.status, 1) << text.size();
    EXPECT_EQ(r.out, "") << text.size();
    EXPECT_TRUE(r.err == "goniogrid-cli: '" + text + "' is not a valid floating point value.\n")
        << text.size();
  }
}

// Output that cannot be written (a full disk) fails the run, whether the
// error comes at a write during the build or at the final flush.
TEST(CliTest, OutputThatCannotBeWrittenIsAnError) {
  for (const auto& args : {std::vector<std::string>{},
                           {"--help"},
                           {"--scale", "1000"},  // 157 lines, more than one buffer
                           {"--csv", "-"},
                           {"--svg", "-"},
                           {"--version"},
                           {"--json"},
                           {"--json", "--scale", "1000"},
                           {"--json", "--scale", "0"}}) {
    const std::string name = args.empty() ? "(defaults)" : args[0] + " " + args.back();
    if (!test::kDrawsSheets && name == "--svg -") continue;
    const TRun r = RunCli(args, "/dev/full");
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err,
              "goniogrid-cli: Не удалось записать в стандартный вывод: на диске нет места.\n")
        << name;
  }
}

// A reader that has gone away ends the program by SIGPIPE, as usual for a
// filter, without a message.
TEST(CliTest, ClosedPipeEndsTheProgramBySigpipe) {
  for (const auto& args : {std::vector<std::string>{}, {"--help"}, {"--csv", "-"}}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const std::string err = ::testing::TempDir() + "cli_pipe_err_" + std::to_string(getpid());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      ::dup2(fds[1], 1);
      if (std::freopen(err.c_str(), "w", stderr) == nullptr) ::_exit(120);
      std::vector<char*> argv{const_cast<char*>(GONIOGRID_CLI)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(GONIOGRID_CLI, argv.data());
      ::_exit(121);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string name = args.empty() ? "(defaults)" : args[0];
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << name << " " << status;
    EXPECT_EQ(Slurp(err), "") << name;
    std::remove(err.c_str());
  }
}

// The CSV that the printed list pairs stand for: each point pair with the angle
// of the curve end (the same text in both columns) that closes its block.
std::string CsvOfPrintedLines(const std::vector<std::string>& lines) {
  std::string csv = "U;x_cm;y_cm\n";
  std::vector<std::string> block;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;  // a caption
    const std::string x = line.substr(0, tab), y = line.substr(tab + 1);
    if (x != y) {
      block.push_back(x + ";" + y + "\n");
      continue;
    }
    for (const std::string& row : block) csv += x + ";" + row;
    block.clear();
  }
  return csv;
}

// The CSV with each line cut after its third column (U;x_cm;y_cm).
std::string FirstThreeColumns(const std::string& csv) {
  std::string cut;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    size_t end = std::string::npos;
    for (size_t from = 0, i = 0; i < 3; ++i, from = end + 1)
      if ((end = line.find(';', from)) == std::string::npos) break;
    cut += line.substr(0, end) + "\n";
  }
  return cut;
}

// The MediaBox of a PDF's page, in points.
std::vector<double> MediaBox(const std::string& pdf) {
  std::smatch m;
  static const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))");
  if (!std::regex_search(pdf, m, box)) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

class CliFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeTempDir();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CliFilesTest, CsvHasTheRowsOfThePrintedLines) {
  const std::vector<std::string> north_east = {"--xa", "6270000", "--ya", "4565000",
                                               "--xb", "6272000", "--yb", "4562000"};
  for (const auto& fields : {std::vector<std::string>{}, north_east}) {
    std::vector<std::string> args = fields;
    args.insert(args.end(), {"--csv", "-"});
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FirstThreeColumns(r.out), CsvOfPrintedLines(RunCli(fields).Lines()));
  }
  const std::string csv = RunCli({"--csv", "-"}).out;
  EXPECT_EQ(csv.rfind("U;x_cm;y_cm;X_m;Y_m\n"
                      "23;20.0238891601563;0.00446917146444321;6262002.389;4550000.447\n",
                      0),
            0u);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 73);
  std::vector<std::string> north_east_csv = north_east;
  north_east_csv.insert(north_east_csv.end(), {"--csv", "-"});
  const std::string ne = RunCli(north_east_csv).out;
  EXPECT_EQ(std::count(ne.begin(), ne.end(), '\n'), 1 + 55);
}

TEST_F(CliFilesTest, FilesForTheDefaults) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const TRun r =
      RunCli({"--csv", dir_ + "grid.csv", "--pdf", dir_ + "grid.pdf", "--svg", dir_ + "grid.svg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(dir_ + "grid.csv"), RunCli({"--csv", "-"}).out);

  // 50 x 50 cm of board at 1:10000, plus 25 mm of margin on each side, in
  // points, rounded up to a whole point.
  const double side = (500 + 2 * 25) * 72 / 25.4;
  const std::vector<double> box = MediaBox(Slurp(dir_ + "grid.pdf"));
  ASSERT_EQ(box.size(), 4u);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[1], 0);
  EXPECT_GE(box[2], side);
  EXPECT_LT(box[2], side + 1);
  EXPECT_EQ(box[3], box[2]);

  const std::string svg = Slurp(dir_ + "grid.svg");
  std::smatch size;
  ASSERT_TRUE(std::regex_search(svg, size,
                                std::regex(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm")re")));
  EXPECT_NEAR(std::stod(size[1]), box[2] * 25.4 / 72, 0.001);
  EXPECT_NEAR(std::stod(size[2]), box[3] * 25.4 / 72, 0.001);
  EXPECT_EQ(RunCli({"--svg", "-"}).out.substr(0, 5), "<?xml");
}

// Without XDG_RUNTIME_DIR the sheets leave nothing in the temporary folder
// (Qt would make itself a runtime-USER there and keep it).
TEST_F(CliFilesTest, SheetsLeaveNoRuntimeFolderBehind) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string tmp = dir_ + "tmp";
  ASSERT_TRUE(std::filesystem::create_directory(tmp));
  const TRun r =
      test::RunProgram(GONIOGRID_CLI, {"--pdf", dir_ + "grid.pdf", "--svg", dir_ + "grid.svg"},
                       "env -u XDG_RUNTIME_DIR TMPDIR=" + tmp);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(Slurp(dir_ + "grid.pdf").empty());
  EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(CliFilesTest, FailuresWriteNoFile) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  // The build fails: nothing printed, nothing written.
  const TRun failed = RunCli({"--scale=0", "--csv", dir_ + "grid.csv", "--pdf", dir_ + "grid.pdf"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "goniogrid-cli: Floating point division by zero.\n");
  // A folder that is not there.
  const std::string missing = dir_ + "missing/grid.pdf";
  const TRun unwritable = RunCli({"--pdf", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "goniogrid-cli: Не удалось сохранить файл «" + missing + "»: папка не найдена.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// The PDF on pages of office paper. By hand, for the defaults: the sheet is
// 550.33 mm square; a page shows the paper less the margins, 9 mm above and
// below and 5 mm at each side for its notes, stepping by that less the
// overlap. A4 upright, 10 mm margin and overlap: 180 x 259, 4 x 3 pages; A3
// across: 390 x 259, 2 x 3. A4 with a 5 mm margin and no overlap: upright
// 190 x 269, 3 x 3; across 277 x 182, 2 x 4, the fewer. At 1:990 the sheet
// (5100.7 mm) is too large for one PDF page, not for pages of A3: upright
// 267 x 382, 20 x 14; across 390 x 259, 14 x 21. The assembly page comes
// first.
TEST_F(CliFilesTest, PdfOnPagesOfPaper) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  struct Case {
    std::vector<std::string> args;
    size_t pages;
    double width, height;  // points
  };
  const Case cases[] = {
      {{"--paper", "A4", "--orientation", "portrait"}, 13, 595, 842},
      {{"--paper", "A4"}, 13, 595, 842},
      {{"--paper=a3", "--orientation=landscape"}, 7, 1191, 842},
      {{"--paper", "A4", "--margin", "5", "--overlap", "0"}, 9, 842, 595},
      {{"--paper", "A4", "--margin", "5", "--overlap", "0", "--orientation", "portrait"},
       10,
       595,
       842},
      {{"--paper", "Letter", "--orientation", "portrait"}, 13, 612, 792},
      {{"--scale", "990", "--paper", "A3"}, 281, 842, 1191},
  };
  static const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--pdf", dir_ + "pages.pdf"});
    const TRun r = RunCli(args);
    EXPECT_EQ(r.status, 0) << c.args[1];
    EXPECT_EQ(r.err, "") << c.args[1];
    const std::string pdf = Slurp(dir_ + "pages.pdf");
    size_t pages = 0;
    for (auto m = std::sregex_iterator(pdf.begin(), pdf.end(), box); m != std::sregex_iterator();
         ++m, ++pages) {
      EXPECT_EQ(std::stod((*m)[1]), c.width) << c.args[1];
      EXPECT_EQ(std::stod((*m)[2]), c.height) << c.args[1];
    }
    EXPECT_EQ(pages, c.pages) << c.args[1];
  }
  // Margins that leave no room are a wrong command line: status 2, no file.
  std::filesystem::remove(dir_ + "pages.pdf");
  const TRun r = RunCli({"--paper", "A4", "--margin", "200", "--pdf", dir_ + "pages.pdf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "goniogrid-cli: --margin leaves no room for the grid on a page of A4 paper\n"
            "Try 'goniogrid-cli --help' for more information.\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// More than 500 pages only when forced. By hand, as above: a board 3.3 km
// wide and 6.1 km high at 1:1000 is a sheet of 3350.33 x 6150.33 mm; on A4
// upright 20 x 25 windows (step 170 x 249), 500 pages and the assembly page;
// across 13 x 38 (step 257 x 162), 494 and the assembly page, the fewer. The
// default board at 1:1000 (5050.33 mm square) takes 30 x 21 upright, 20 x 32
// across: 630 pages and the assembly page.
TEST_F(CliFilesTest, ManyPagesOnlyWhenForced) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string pdf = dir_ + "pages.pdf";
  const auto pages = [](const std::string& path) {
    const std::string text = Slurp(path);
    size_t n = 0;
    for (size_t at = text.find("/MediaBox"); at != std::string::npos;
         at = text.find("/MediaBox", at + 1))
      ++n;
    return n;
  };
  const std::vector<std::string> tall = {"--scale", "1000",    "--ye", "4553300", "--xn",
                                         "6266100", "--paper", "A4",   "--pdf",   pdf};
  const TRun across = RunCli(tall);
  EXPECT_EQ(across.status, 0);
  EXPECT_EQ(across.err, "");
  EXPECT_EQ(pages(pdf), 495u);

  // Refused before anything is written: the file keeps its content.
  std::vector<std::string> upright = tall;
  upright.insert(upright.end(), {"--orientation", "portrait"});
  const std::string before = Slurp(pdf);
  const TRun refused = RunCli(upright);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "goniogrid-cli: --paper A4 makes 501 pages (more than 500): use a larger paper or a "
            "smaller scale (a larger --scale), or give --force.\n");
  EXPECT_EQ(Slurp(pdf), before);
  const TRun defaults = RunCli({"--scale", "1000", "--paper", "A4", "--pdf", dir_ + "d.pdf"});
  EXPECT_EQ(defaults.status, 1);
  EXPECT_NE(defaults.err.find("--paper A4 makes 631 pages (more than 500)"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "d.pdf"));

  upright.push_back("--force");
  const TRun forced = RunCli(upright);
  EXPECT_EQ(forced.status, 0);
  EXPECT_EQ(forced.err, "");
  EXPECT_EQ(pages(pdf), 501u);

  // In a batch: the key "force", "yes" or "no"; the refusal is that line's.
  const std::string input = dir_ + "boards.jsonl";
  {
    std::ofstream lines(input);
    for (const std::string& line :
         {R"({"scale":"1000","paper":"A4","pdf":")" + dir_ + R"(b1.pdf"})",
          R"({"scale":"1000","paper":"A4","force":"yes","pdf":")" + dir_ + R"(b2.pdf"})",
          R"({"scale":"1000","paper":"A4","force":"no","pdf":")" + dir_ + R"(b3.pdf"})",
          std::string(R"({"paper":"A4","force":"sure","pdf":"b4.pdf"})"),
          std::string(R"({"force":"yes"})")})
      lines << line << "\n";
  }
  const TRun batch = test::RunCliWithInput({"--batch"}, input);
  EXPECT_EQ(batch.status, 1);
  const std::vector<std::string> answers = batch.Lines();
  ASSERT_EQ(answers.size(), 5u);
  const std::string refusal =
      R"("error":"--paper A4 makes 631 pages (more than 500): use a larger paper or a smaller )"
      R"(scale (a larger --scale), or give --force."})";
  EXPECT_NE(answers[0].find(refusal), std::string::npos) << answers[0];
  EXPECT_EQ(answers[1].find("\"error\""), std::string::npos) << answers[1];
  EXPECT_NE(answers[2].find(refusal), std::string::npos) << answers[2];
  EXPECT_EQ(answers[3], R"({"format":1,"error":"line 4: \"force\" must be yes or no"})");
  EXPECT_EQ(answers[4], R"({"format":1,"error":"line 5: \"force\" needs \"paper\""})");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "b1.pdf"));
  EXPECT_EQ(pages(dir_ + "b2.pdf"), 631u);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "b3.pdf"));
}

// Several outputs are written all or none: when one of them cannot be made
// or written, no file is written, an existing one keeps its content, and
// nothing goes to the standard output.
TEST_F(CliFilesTest, SeveralOutputsAreWrittenAllOrNone) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  // At 1:990 the 5 km board is 505 cm, more than the largest PDF page.
  const std::string too_large = "больше наибольшего листа PDF";
  const std::string missing = dir_ + "missing/grid.pdf";
  struct Case {
    std::vector<std::string> args;
    std::string err_part;
    std::string stdout_to;
  };
  const Case cases[] = {
      {{"--scale", "990", "--csv", dir_ + "p.csv", "--svg", dir_ + "p.svg", "--pdf",
        dir_ + "p.pdf"},
       too_large,
       ""},
      {{"--scale", "990", "--svg", dir_ + "p.svg", "--pdf", dir_ + "p.pdf"}, too_large, ""},
      {{"--scale", "990", "--csv", "-", "--pdf", dir_ + "p.pdf"}, too_large, ""},
      {{"--scale", "990", "--svg", "-", "--csv", dir_ + "p.csv", "--pdf", dir_ + "p.pdf"},
       too_large,
       ""},
      {{"--csv", dir_ + "p.csv", "--svg", dir_ + "p.svg", "--pdf", missing},
       "«" + missing + "»: папка не найдена",
       ""},
      {{"--csv", dir_ + "p.csv", "--svg", "-"},
       "стандартный вывод: на диске нет места",
       "/dev/full"},
  };
  for (const bool existing : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = c.args[1] + " " + c.args[3] + (existing ? " over old files" : "");
      for (const char* file : {"p.csv", "p.svg", "p.pdf"}) {
        std::filesystem::remove(dir_ + file);
        if (existing) std::ofstream(dir_ + file) << "old " << file;
      }
      const TRun r = RunCli(c.args, c.stdout_to);
      EXPECT_EQ(r.status, 1) << name;
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << name << ": " << r.err;
      EXPECT_EQ(r.out, "") << name;
      for (const std::string file : {"p.csv", "p.svg", "p.pdf"}) {
        if (existing) {
          EXPECT_EQ(Slurp(dir_ + file), "old " + file) << name;
        } else {
          EXPECT_FALSE(std::filesystem::exists(dir_ + file)) << name << ": " << file;
        }
      }
      std::vector<std::string> entries;
      for (const auto& entry : std::filesystem::directory_iterator(dir_))
        entries.push_back(entry.path().filename());
      EXPECT_EQ(entries.size(), existing ? 3u : 0u) << name;
    }
  }
}

// SIGINT, SIGTERM or SIGHUP while the SVG goes to a reader that does not
// read ends the program by that signal, with the staged CSV file neither put
// in place nor left as a temporary file.
TEST_F(CliFilesTest, SignalBeforeTheFilesArePutInPlaceWritesNone) {
  if (!test::kDrawsSheets) GTEST_SKIP() << test::kNoSheets;
  const std::string path = dir_ + "grid.csv";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::ofstream(path) << "the previous table";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // A small pipe: the SVG of the defaults (about 70 kB) fills it.
    ASSERT_GE(::fcntl(fds[1], F_SETPIPE_SZ, 4096), 4096);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::dup2(::open("/dev/null", O_WRONLY), 2);
      ::execl(GONIOGRID_CLI, GONIOGRID_CLI, "--csv", path.c_str(), "--svg", "-", nullptr);
      ::_exit(121);
    }
    ::close(fds[1]);
    // Wait until the program is writing the SVG: the pipe is full.
    int queued = 0;
    for (int i = 0; i < 1000 && queued < 4096; ++i) {
      ::usleep(10000);
      ASSERT_EQ(::ioctl(fds[0], FIONREAD, &queued), 0);
    }
    EXPECT_GE(queued, 4096) << strsignal(signal);
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_EQ(Slurp(path), "the previous table") << strsignal(signal);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"grid.csv"}) << strsignal(signal);
  }
}

}  // namespace
