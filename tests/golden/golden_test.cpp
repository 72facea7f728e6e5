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
#include "ui/build_command.h"
#include "ui/error_text.h"

namespace goniogrid {
namespace {

class TTextTarget : public TBuildTarget {
 public:
  void AppendLine(TListId list, const std::u16string& text) override {
    if (list == TListId::ListBox1) {
      left_ = Utf16ToUtf8(text);
    } else {
      Lines.push_back(left_ + "\t" + Utf16ToUtf8(text));
    }
  }
  void ProcessEvents() override {}
  void SetCaption(TLabelId, const std::u16string& text) override {
    Lines.push_back(Utf16ToUtf8(text));
  }
  std::vector<std::string> Lines;

 private:
  std::string left_;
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
  for (auto& f : fields) {
    std::string word;
    hs >> word;
    f = Utf8ToUtf16(word);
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
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(target.Lines[i], expected[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(CaseFiles()),
                         [](const auto& info) { return info.param.stem().string(); });

}  // namespace
}  // namespace goniogrid
