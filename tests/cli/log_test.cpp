// goniogrid-cli fix --log: a survey log answered row by row, against fix
// itself run on each row alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using nlohmann::json;
using test::RunCli;
using test::TRun;

const std::string kCsvLog = std::string(GONIOGRID_TEST_DATA) + "/survey_log.csv";
const std::string kJsonLog = std::string(GONIOGRID_TEST_DATA) + "/survey_log.jsonl";
const std::vector<std::string> kMarkC = {"--xc", "6257000", "--yc", "4570000"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<json> JsonRows(const TRun& run) {
  std::vector<json> rows;
  for (const std::string& line : run.Lines()) rows.push_back(json::parse(line));
  return rows;
}

// The CSV cells of a line split at ";" (the answers quote a cell with ";").
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ';' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// The answers of the worked example's log, written out by hand from the
// rows: which rows give a fix and what each failing row is told.
struct TExpected {
  std::string id;
  std::string error;  // empty: a fix
};
const TExpected kExpected[] = {
    {"1", ""},
    {"2", "строка 3: β «115 61» — минуты должны быть меньше 60"},
    {"3", "строка 4: нет β"},
    {"4", "строка 5: у знака C нет yc"},
    {"5", "строка 6: глубина «1,5» — не число"},
    {"6", ""},
    {"7", "строка 8: Знаки A, B и C лежат на одной прямой"},
    {"", "строка 9: пустая строка"},
    {"", "строка 10: полей 1, а столбцов в заголовке 10 (разделитель «;»)"},
    {"10",
     "строка 11: Точка близка к опасной окружности: засечка ненадёжна (окружности "
     "пересекаются под углом 0.65°, меньше 1°)"},
    {"11", ""},
    {"12", ""},
};

// Each row in order with its own answer; the README's fix on the first row
// (and on the last, its angle in seconds); a failing row makes the status 1
// and stops none of the rest.
TEST(CliLogTest, EveryRowGetsItsOwnAnswerInOrder) {
  const TRun run = RunCli(With({"fix", "--log", kCsvLog}, kMarkC));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "goniogrid-cli: fix: '" + kCsvLog + "': CSV, separator ';'\n");
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), std::size(kExpected) + 1);
  EXPECT_EQ(lines[0], "id;X;Y;x_cm;y_cm;crossing;major;minor;bearing;near_danger;depth;error");
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const std::vector<std::string> cells = Cells(lines[i + 1]);
    ASSERT_EQ(cells.size(), 12u) << lines[i + 1];
    EXPECT_EQ(cells[0], kExpected[i].id);
    EXPECT_EQ(cells[11], kExpected[i].error);
    EXPECT_EQ(cells[1].empty(), !kExpected[i].error.empty()) << lines[i + 1];
  }
  // The worked example: X 6262140.039, Y 4552379.923, x 21.40 cm, y 23.80 cm.
  for (const size_t row : {1u, 12u}) {
    const std::vector<std::string> cells = Cells(lines[row]);
    EXPECT_NEAR(std::stod(cells[1]), 6262140.039, 0.0005);
    EXPECT_NEAR(std::stod(cells[2]), 4552379.923, 0.0005);
    EXPECT_NEAR(std::stod(cells[3]), 21.40, 0.005);
    EXPECT_NEAR(std::stod(cells[4]), 23.80, 0.005);
    EXPECT_EQ(cells[9], "false");
  }
  EXPECT_EQ(Cells(lines[1])[10], "12.4");
  EXPECT_EQ(Cells(lines[11])[9], "true");  // α + β close to the danger circle
  EXPECT_EQ(Cells(lines[2])[10], "3.1");   // the depth kept on a failing row

  // Every row good: status 0.
  const std::string dir = test::MakeTempDir();
  std::ofstream(dir + "good.csv") << "alpha,beta\n17 49.8,115 56.0\n20,120\n";
  const TRun good = RunCli(With({"fix", "--log", dir + "good.csv"}, kMarkC));
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_EQ(good.Lines().size(), 3u);
}

// Each row's answer is what fix --json says of that row alone: the same
// members and numbers, with "id" and "depth" beside them; a row refused by
// the fix is refused alone with the same message.
TEST(CliLogTest, EachRowAnswersAsFixAlone) {
  const TRun run = RunCli(With({"fix", "--log", kCsvLog, "--json"}, kMarkC));
  ASSERT_EQ(run.status, 1);
  const std::vector<json> rows = JsonRows(run);
  ASSERT_EQ(rows.size(), std::size(kExpected));
  for (const std::string& line : run.Lines()) EXPECT_EQ(line.rfind("{\"format\":1,\"id\":", 0), 0u);
  // The rows' own angles and marks, as fix takes them.
  const std::map<std::string, std::vector<std::string>> alone = {
      {"1", With({"--alpha", "17°49.8'", "--beta", "115 56.0"}, kMarkC)},
      {"6", {"--alpha", "20", "--beta", "120", "--xc", "6258000", "--yc", "4568000"}},
      {"7",
       {"--alpha", "20", "--beta", "120", "--xa", "6255000", "--ya", "4540000", "--xb", "6254000",
        "--yb", "4545000", "--xc", "6253000", "--yc", "4550000"}},
      {"10", With({"--alpha", "100", "--beta", "97.5"}, kMarkC)},
      {"11", With({"--alpha", "95", "--beta", "95"}, kMarkC)},
      {"12", With({"--alpha", "17°49' 48\"", "--beta", "115°56'"}, kMarkC)},
  };
  for (const json& row : rows) {
    const std::string id = row.at("id");
    const auto it = alone.find(id);
    if (it == alone.end()) {
      EXPECT_TRUE(row.contains("error")) << row;
      continue;
    }
    const TRun fix = RunCli(With({"fix", "--json"}, it->second));
    json expected = json::parse(fix.out);
    json got = row;
    got.erase("id");
    got.erase("depth");
    if (got.contains("error")) {
      EXPECT_EQ(fix.status, 1) << id;
      const std::string message = got.at("error");
      const std::string head = "строка " + std::to_string(std::stoi(id) + 1) + ": ";
      ASSERT_EQ(message.rfind(head, 0), 0u) << message;
      got["error"] = message.substr(head.size());
    } else {
      EXPECT_EQ(fix.status, 0) << id;
    }
    EXPECT_EQ(got, expected) << id;
  }
  EXPECT_EQ(rows[0].at("depth"), 12.4);
  EXPECT_EQ(rows[1].at("depth"), 3.1);
  EXPECT_FALSE(rows[2].contains("depth"));
}

// The same log as JSON Lines gives the same answers; only the line numbers
// (no header) and the line that is neither CSV nor JSON differ.
TEST(CliLogTest, JsonLinesAnswerAsCsv) {
  for (const char* form : {"--json", ""}) {
    std::vector<std::string> args = With({"fix"}, kMarkC);
    if (*form) args.push_back(form);
    const TRun csv = RunCli(With(args, {"--log", kCsvLog}));
    const TRun jsonl = RunCli(With(args, {"--log", kJsonLog}));
    EXPECT_EQ(jsonl.status, 1);
    EXPECT_EQ(jsonl.err, "goniogrid-cli: fix: '" + kJsonLog + "': JSON Lines\n");
    std::vector<std::string> a = csv.Lines(), b = jsonl.Lines();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].find("полей 1") != std::string::npos) {
        EXPECT_NE(b[i].find("строка 9: не JSON"), std::string::npos) << b[i];
        continue;
      }
      // "строка N" in the CSV is "строка N-1" in JSON Lines.
      std::string line = b[i];
      if (const size_t at = line.find("строка "); at != std::string::npos) {
        const size_t from = at + std::string("строка ").size();
        const size_t to = line.find(':', from);
        line.replace(from, to - from, std::to_string(std::stoi(line.substr(from, to - from)) + 1));
      }
      EXPECT_EQ(a[i], line);
    }
  }
}

// From the standard input; a log that cannot be read at all is told once,
// naming its line, and no row is answered; the options that go with --log.
TEST(CliLogTest, InputAndRefusals) {
  const TRun piped = test::RunCliWithInput(With({"fix", "--log", "-", "--json"}, kMarkC), kCsvLog);
  const TRun named = RunCli(With({"fix", "--log", kCsvLog, "--json"}, kMarkC));
  EXPECT_EQ(piped.out, named.out);
  EXPECT_EQ(piped.err, "goniogrid-cli: fix: the standard input: CSV, separator ';'\n");

  const std::string dir = test::MakeTempDir();
  struct TCase {
    std::string text;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string log = dir + "log";
  const TCase cases[] = {
      {"", kMarkC, 1,
       "goniogrid-cli: fix: '" + log + "': строка 1: журнал пуст: нет строки заголовка\n"},
      {"id alpha beta\n", kMarkC, 1,
       "goniogrid-cli: fix: '" + log +
           "': строка 1: в заголовке нет разделителя: точки с запятой, запятой или табуляции\n"},
      {"alpha;beta;dpth\n", kMarkC, 1,
       "goniogrid-cli: fix: '" + log +
           "': строка 1: неизвестный столбец «dpth» (столбцы журнала: id, alpha, beta, depth, "
           "xa, ya, xb, yb, xc, yc)\n"},
      // Without C the rows must give it.
      {"alpha;beta\n17 49.8;115 56.0\n",
       {},
       1,
       "goniogrid-cli: fix: '" + log + "': CSV, separator ';'\n"},
      {"alpha;beta\n",
       {"--xa", "1,5", "--xc", "1", "--yc", "2"},
       1,
       "goniogrid-cli: Поле «--xa»: не число\n"},
      {"alpha;beta\n",
       {"--sigma", "10", "--xc", "1", "--yc", "2"},
       1,
       "goniogrid-cli: Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°\n"},
      {"alpha;beta\n",
       {"--alpha", "1"},
       2,
       "goniogrid-cli: fix: --log takes the angles from the log, not from --alpha and --beta\n"
       "Try 'goniogrid-cli fix --help' for more information.\n"},
      {"alpha;beta\n",
       {"--dxf", dir + "a.dxf"},
       2,
       "goniogrid-cli: fix: --log writes no files yet, only the answers\n"
       "Try 'goniogrid-cli fix --help' for more information.\n"},
  };
  for (const TCase& c : cases) {
    std::ofstream(log, std::ios::binary | std::ios::trunc) << c.text;
    const TRun r = RunCli(With({"fix", "--log", log}, c.args));
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.err, c.err) << c.text;
  }
  std::ofstream(log, std::ios::binary | std::ios::trunc) << "alpha;beta\n17 49.8;115 56.0\n";
  const TRun no_c = RunCli({"fix", "--log", log});
  EXPECT_EQ(no_c.Lines().at(1),
            ";;;;;;;;;;;строка 2: нет знака C: столбцов xc и yc или --xc и --yc");
  const TRun missing = RunCli({"fix", "--log", dir + "none.csv"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "goniogrid-cli: fix: cannot open '" + dir + "none.csv': No such file or directory\n");
}

// A long log in one process: 10,000 rows, each answered, every one the
// worked example's position.
TEST(CliLogTest, TenThousandRowsInOneRun) {
  const std::string dir = test::MakeTempDir();
  {
    std::ofstream log(dir + "long.csv");
    log << "id\talpha\tbeta\n";
    for (int i = 0; i < 10000; ++i) log << i << "\t17 49.8\t115 56.0\n";
  }
  const TRun run = RunCli(With({"fix", "--log", dir + "long.csv"}, kMarkC));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "goniogrid-cli: fix: '" + dir + "long.csv': CSV, separator tab\n");
  const std::vector<std::string> lines = run.Lines();
  ASSERT_EQ(lines.size(), 10001u);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Cells(lines[i]);
    ASSERT_EQ(cells[0], std::to_string(i - 1));
    ASSERT_EQ(cells[1], "6262140.039019024");
  }
}

// The peak memory (resident, KiB) of goniogrid-cli run with the arguments,
// its standard input from the file and its output thrown away; -1 when it
// could not be run or did not succeed.
long PeakKiB(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> words = {GONIOGRID_CLI};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Under AddressSanitizer freed memory is held back in a quarantine of up
  // to 256 MB, which would pass for growth: the child reuses it at once.
  std::vector<std::string> variables;
  bool asan = false;
  for (char** v = environ; *v; ++v) {
    variables.emplace_back(*v);
    if (variables.back().rfind("ASAN_OPTIONS=", 0) == 0) {
      variables.back() += ":quarantine_size_mb=0";
      asan = true;
    }
  }
  if (!asan) variables.emplace_back("ASAN_OPTIONS=quarantine_size_mb=0");
  std::vector<char*> env;
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// The memory of a run does not grow with the log: 100,000 rows in what
// 1,000 take, whether answered as CSV or as JSON (an answer kept per row
// would take tens of megabytes).
TEST(CliLogTest, MemoryDoesNotGrowWithTheLog) {
  const std::string dir = test::MakeTempDir();
  for (const int rows : {1000, 100000}) {
    std::ofstream log(dir + std::to_string(rows) + ".csv");
    log << "id,alpha,beta,depth\n";
    for (int i = 0; i < rows; ++i)
      log << i << ",17 " << 40 + i % 19 << ".5,115 " << 30 + i % 29 << ".0," << i % 50 << "\n";
  }
  for (const char* form : {"--log", "--json"}) {
    std::vector<std::string> args = With({"fix", "--log", "-"}, kMarkC);
    if (std::string(form) == "--json") args.push_back(form);
    const long small = PeakKiB(args, dir + "1000.csv");
    const long large = PeakKiB(args, dir + "100000.csv");
    ASSERT_GT(small, 0) << form;
    ASSERT_GT(large, 0) << form;
    EXPECT_LT(large - small, 1024) << form << ": " << small << " KiB, then " << large << " KiB";
  }
}

}  // namespace
