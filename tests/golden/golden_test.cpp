// Whole builds compared with an independent exact-arithmetic model of the
// grid (reference_model.py; cases/*.txt and boards.txt written by
// make_golden.py): the hand-made cases line for line, the random boards by
// line count and hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The nine field texts, separated by blanks.
TFieldTexts ParseFields(const std::string& line) {
  TFieldTexts fields;
  std::istringstream words(line);
  for (const TFieldInfo& info : kFields) {
    std::string word;
    words >> word;
    fields[info.Field] = Utf8ToUtf16(word);
  }
  return fields;
}

// The lines a build shows: list line pairs, then the two captions, or the
// error box's text after the lines appended before the failure.
std::vector<std::string> BuildLines(const TFieldTexts& fields) {
  FormatSettings.DecimalSeparator = u'.';
  TTextTarget target;
  try {
    RunBuild(fields, target);
  } catch (const Exception& e) {
    target.Lines.push_back("error: " + Utf16ToUtf8(ErrorBoxText(e.Message())));
  }
  return target.Lines;
}

std::vector<std::filesystem::path> CaseFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(GOLDEN_DIR "/cases"))
    files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class GoldenTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(GoldenTest, BuildMatchesTheReferenceModel) {
  std::ifstream in(GetParam());
  std::string header;
  // An optional first line "# ..." says what the case pins.
  while (std::getline(in, header) && header.rfind('#', 0) == 0) {
  }
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);

  const std::vector<std::string> lines = BuildLines(ParseFields(header));
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(CaseFiles()),
                         [](const auto& info) { return info.param.stem().string(); });

// 64-bit FNV-1a over the lines, each followed by a line feed.
std::uint64_t LinesHash(const std::vector<std::string>& lines) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const std::string& l : lines) {
    for (const char ch : l + "\n") {
      h ^= static_cast<unsigned char>(ch);
      h *= 0x100000001b3u;
    }
  }
  return h;
}

struct TBoard {
  std::string Name, Fields, LastLine;
  size_t Lines = 0;
  std::uint64_t Hash = 0;
};

void PrintTo(const TBoard& b, std::ostream* os) {
  *os << b.Name << ": " << b.Fields;
}

std::vector<TBoard> Boards() {
  std::vector<TBoard> boards;
  std::ifstream in(GOLDEN_DIR "/boards.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) parts.push_back(cell);
    if (parts.size() == 4) parts.emplace_back();
    if (parts.size() != 5) {  // shows as a failing board
      boards.push_back({"malformed_" + std::to_string(boards.size()), line, "", 0, 0});
      continue;
    }
    boards.push_back(
        {parts[0], parts[1], parts[4], std::stoul(parts[2]), std::stoull(parts[3], nullptr, 16)});
  }
  return boards;
}

class GoldenBoardTest : public ::testing::TestWithParam<TBoard> {};

TEST_P(GoldenBoardTest, BuildMatchesTheReferenceModel) {
  const TBoard& b = GetParam();
  const std::vector<std::string> lines = BuildLines(ParseFields(b.Fields));
  std::string cli = "goniogrid-cli";
  std::istringstream words(b.Fields);
  for (const char* option : {"xs", "xn", "yw", "ye", "xa", "ya", "xb", "yb", "scale"}) {
    std::string word;
    words >> word;
    cli += std::string(" --") + option + "=" + word;
  }
  const std::string compare =
      "compare: python3 tests/golden/reference_model.py " + b.Fields + "\nwith: " + cli;
  EXPECT_EQ(lines.size(), b.Lines) << compare;
  EXPECT_EQ(lines.empty() ? std::string() : lines.back(), b.LastLine) << compare;
  EXPECT_EQ(LinesHash(lines), b.Hash) << compare;
}

INSTANTIATE_TEST_SUITE_P(Random, GoldenBoardTest, ::testing::ValuesIn(Boards()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace goniogrid::road
