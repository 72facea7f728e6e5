#include "plot/csv_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "numbers/utf.h"
#include "run_capture.h"

namespace goniogrid::plot {
namespace {

// The CSV the lists stand for: each point pair with the angle of the curve
// end that closes its block.
std::string CsvFromLists(const test::TCapturedRun& run) {
  std::string csv = "U;x_cm;y_cm\n";
  std::string block;
  for (size_t i = 0; i < run.List1.size(); ++i) {
    const std::string x = Utf16ToUtf8(run.List1[i]);
    const std::string y = Utf16ToUtf8(run.List2[i]);
    if (run.IsPoint[i]) {
      block += ";" + x + ";" + y + "\n";
      continue;
    }
    // A curve end: its angle opens each row of the block it closes.
    size_t start = 0;
    for (size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1)
      csv += x + block.substr(start, end + 1 - start);
    block.clear();
  }
  return csv;
}

TEST(CsvTableTest, RowsAreTheListLinesOfTheSameRun) {
  for (const test::TCapturedRun& run : test::SampleRuns()) {
    EXPECT_EQ(CsvTable(run.Record), CsvFromLists(run));
  }
}

TEST(CsvTableTest, DefaultsBeginWithCurve23AndEndWithCurve15) {
  const std::string csv = CsvTable(test::CaptureRun().Record);
  EXPECT_EQ(csv.rfind("U;x_cm;y_cm\n23;20.0238891601563;0.00446917146444321\n"
                      "23;15.5742053222656;0.975417938232422\n",
                      0),
            0u);
  // 73 points, one row each, after the header.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 74);
  const size_t last = csv.rfind('\n', csv.size() - 2);
  EXPECT_EQ(csv.substr(last + 1, 3), "15;");
}

TEST(CsvTableTest, RunWithoutPointsGivesTheHeaderAlone) {
  // The base points exchanged: ten curve ends and no point.
  const test::TCapturedRun run = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                   {test::F::Ya, u"4545000"},
                                                   {test::F::Xb, u"6255000"},
                                                   {test::F::Yb, u"4540000"}});
  ASSERT_EQ(run.Record.Curves.size(), 10u);
  EXPECT_EQ(CsvTable(run.Record), "U;x_cm;y_cm\n");
}

}  // namespace
}  // namespace goniogrid::plot
