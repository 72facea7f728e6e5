// Whole builds compared line for line with an independent exact-arithmetic
// model of the grid (reference_model.py, cases written by make_golden.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"

namespace goniogrid::road {
namespace {

// The lines of a run as goniogrid-cli prints them: "x<TAB>y" per grid
// point, "U<TAB>U" per curve end, then the two captions.
class TTextTarget : public TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    Lines.push_back(Utf16ToUtf8(x) + "\t" + Utf16ToUtf8(y));
  }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { AddPoint(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    Lines.push_back(Utf16ToUtf8(start_caption));
    Lines.push_back(Utf16ToUtf8(end_caption));
  }
  std::vector<std::string> Lines;
};

std::vector<std::filesystem::path> CaseFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(GOLDEN_DIR)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class GoldenTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(GoldenTest, BuildMatchesTheReferenceModel) {
  std::ifstream in(GetParam());
  std::string header;
  std::getline(in, header);
  TFieldTexts fields;
  std::istringstream hs(header);
  for (const TFieldInfo& info : kFields) {
    std::string word;
    hs >> word;
    fields[info.Field] = Utf8ToUtf16(word);
  }
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);

  FormatSettings.DecimalSeparator = u'.';
  TTextTarget target;
  try {
    RunBuild(fields, target);
  } catch (const Exception& e) {
    target.Lines.push_back("error: " + Utf16ToUtf8(ErrorBoxText(e.Message())));
  }
  ASSERT_EQ(target.Lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(target.Lines[i], expected[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(CaseFiles()),
                         [](const auto& info) { return info.param.stem().string(); });

}  // namespace
}  // namespace goniogrid::road
