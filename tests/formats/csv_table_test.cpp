#include "formats/csv_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gis_support.h"
#include "numbers/utf.h"
#include "run_capture.h"

namespace goniogrid::formats {
namespace {

// The first three columns the lists stand for: each point pair with the
// angle of the curve end that closes its block.
std::string ColumnsFromLists(const test::TCapturedRun& run) {
  std::string csv;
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

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// U, x_cm and y_cm as the lists show them; X_m and Y_m the ground metres of
// the listed centimetres, to the millimetre.
TEST(CsvTableTest, RowsAreTheListLinesOfTheSameRunWithTheirGroundMetres) {
  for (const test::TGisBoard& board : test::GisBoards()) {
    const test::TCapturedRun run = board.Capture();
    const std::vector<std::string> rows = Split(CsvTable(run.Record), '\n');
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "U;x_cm;y_cm;X_m;Y_m");
    const std::vector<std::string> expected = Split(ColumnsFromLists(run), '\n');
    const std::vector<test::TXY> ground = test::ListedGround(run);
    ASSERT_EQ(rows.size(), expected.size() + 1) << board.Name;
    ASSERT_EQ(ground.size(), expected.size()) << board.Name;
    for (size_t i = 0; i < expected.size(); ++i) {
      const std::vector<std::string> cells = Split(rows[i + 1], ';');
      ASSERT_EQ(cells.size(), 5u) << rows[i + 1];
      EXPECT_EQ(cells[0] + ";" + cells[1] + ";" + cells[2], expected[i]);
      // Three decimals, a point as the separator.
      for (const std::string& metres : {cells[3], cells[4]}) {
        const size_t point = metres.find('.');
        ASSERT_NE(point, std::string::npos) << metres;
        EXPECT_EQ(metres.size() - point, 4u) << metres;
      }
      EXPECT_NEAR(std::stod(cells[3]), ground[i].second, 0.0005 + 1e-9) << rows[i + 1];
      EXPECT_NEAR(std::stod(cells[4]), ground[i].first, 0.0005 + 1e-9) << rows[i + 1];
    }
  }
}

TEST(CsvTableTest, DefaultsBeginWithCurve23AndEndWithCurve15) {
  const std::string csv = CsvTable(test::CaptureRun().Record);
  // x 20.0238891601563 cm at 100 m a centimetre north of 6260000 is
  // 6262002.38891601563; y 0.00446917146444321 cm east of 4550000 is
  // 4550000.446917146444321; and so on.
  EXPECT_EQ(csv.rfind("U;x_cm;y_cm;X_m;Y_m\n"
                      "23;20.0238891601563;0.00446917146444321;6262002.389;4550000.447\n"
                      "23;15.5742053222656;0.975417938232422;6261557.421;4550097.542\n",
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
  EXPECT_EQ(CsvTable(run.Record), "U;x_cm;y_cm;X_m;Y_m\n");
}

}  // namespace
}  // namespace goniogrid::formats
