#include "road/fields.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/utf.h"

namespace goniogrid::road {
namespace {

// The cells of a Markdown table row, trimmed.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) {
    const size_t first = cell.find_first_not_of(' ');
    const size_t last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

// The README's table of inputs: a row "| `--xs` | where | meaning | default |"
// for each field, in the order of the edit fields.
TEST(FieldsTest, ReadmeInputTableAgreesWithTheFieldTable) {
  std::ifstream readme(GONIOGRID_README);
  ASSERT_TRUE(readme) << GONIOGRID_README;
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(readme, line);)
    if (line.rfind("| `--", 0) == 0) rows.push_back(Cells(line));
  ASSERT_EQ(rows.size(), kFieldCount);
  for (size_t i = 0; i < kFieldCount; ++i) {
    const TFieldInfo& info = kFields[i];
    SCOPED_TRACE(std::string(info.Option));
    ASSERT_GE(rows[i].size(), 4u);
    EXPECT_EQ(rows[i][0], "`--" + std::string(info.Option) + "`");
    EXPECT_NE(rows[i][1].find("Edit" + std::to_string(i + 1)), std::string::npos);
    std::string meaning(info.Meaning);
    if (!info.Unit.empty()) meaning += ", " + std::string(info.Unit);
    EXPECT_EQ(rows[i][2], meaning);
    EXPECT_EQ(rows[i][3], Utf16ToUtf8(std::u16string(info.Default)));
  }
}

// The table is indexed by the field it describes, and the defaults are the
// board of the example: 83 lines, angles 24 to 14.
TEST(FieldsTest, TableFollowsTheEditOrderWithTheExampleDefaults) {
  const char16_t* const expected[] = {u"6260000", u"6265000", u"4550000", u"4555000", u"6255000",
                                      u"4540000", u"6254000", u"4545000", u"10000"};
  const TFieldTexts defaults = DefaultFieldTexts();
  for (size_t i = 0; i < kFieldCount; ++i) {
    EXPECT_EQ(Index(kFields[i].Field), i);
    EXPECT_EQ(defaults[kFields[i].Field], expected[i]);
  }
}

}  // namespace
}  // namespace goniogrid::road
