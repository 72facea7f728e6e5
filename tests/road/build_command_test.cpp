#include "road/build_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/exception.h"
#include "numbers/format_settings.h"

namespace goniogrid::road {
namespace {

using F = TField;

// Records what a build hands over, in order, as the two lists would show it.
class TRecordingTarget : public TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    List1.push_back(x);
    List2.push_back(y);
    Log.push_back(u"A");
  }
  void ProcessEvents() override {
    ++Events;
    Log.push_back(u"P");
  }
  void EndCurve(const std::u16string& angle) override {
    List1.push_back(angle);
    List2.push_back(angle);
    Log.push_back(u"E");
  }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    Caption1 = start_caption;
    Caption2 = end_caption;
    Log.push_back(u"L");
  }
  void RunCompleted(const TRunRecord& record) override {
    Records.push_back(record);
    Log.push_back(u"C");
  }

  std::vector<std::u16string> List1, List2, Log;
  std::vector<TRunRecord> Records;
  int Events = 0;
  std::u16string Caption1 = u"Левый пункт";
  std::u16string Caption2 = u"Правый пункт";
};

class BuildCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { FormatSettings.DecimalSeparator = u'.'; }
  void TearDown() override { FormatSettings.DecimalSeparator = u'.'; }
};

TEST_F(BuildCommandTest, DefaultFieldsFillBothListsCurveByCurve) {
  TRecordingTarget t;
  RunBuild(DefaultFieldTexts(), t);
  const std::vector<std::u16string> head1 = {u"24",
                                             u"20.0238891601563",
                                             u"15.5742053222656",
                                             u"11.0677404785156",
                                             u"6.5262109375",
                                             u"1.97193328857422",
                                             u"23"};
  const std::vector<std::u16string> head2 = {u"24",
                                             u"0.00446917146444321",
                                             u"0.975417938232422",
                                             u"1.63374008178711",
                                             u"1.97595321655273",
                                             u"2.00063781738281",
                                             u"23"};
  ASSERT_EQ(t.List1.size(), 83u);
  ASSERT_EQ(t.List2.size(), 83u);
  EXPECT_EQ(std::vector(t.List1.begin(), t.List1.begin() + 7), head1);
  EXPECT_EQ(std::vector(t.List2.begin(), t.List2.begin() + 7), head2);
  EXPECT_EQ(t.List1.back(), u"15");
  EXPECT_EQ(t.List2.back(), u"15");
  EXPECT_EQ(t.Caption1, u"Начальный угол 24");
  EXPECT_EQ(t.Caption2, u"Конечный угол 14");
  // Events only after a point: 73 points.
  EXPECT_EQ(t.Events, 73);
  const std::vector<std::u16string> start = {u"E", u"A", u"P", u"A", u"P"};
  EXPECT_EQ(std::vector(t.Log.begin(), t.Log.begin() + 5), start);
  const std::vector<std::u16string> end = {u"A", u"P", u"E", u"L", u"C"};
  EXPECT_EQ(std::vector(t.Log.end() - 5, t.Log.end()), end);
}

TEST_F(BuildCommandTest, CompletedRunRecordsEachCurveWithItsPoints) {
  TRecordingTarget t;
  RunBuild(DefaultFieldTexts(), t);
  ASSERT_EQ(t.Records.size(), 1u);
  const TRunRecord& r = t.Records[0];
  EXPECT_EQ(r.ScaleDenominator, 10000.0);
  EXPECT_EQ(r.Geometry.Umin, 24.0f);
  EXPECT_EQ(r.Geometry.Umax, 14.0f);
  ASSERT_EQ(r.Curves.size(), 10u);
  EXPECT_EQ(r.Curves[0].U, 24.0f);
  EXPECT_TRUE(r.Curves[0].Points.empty());
  EXPECT_EQ(r.Curves[1].U, 23.0f);
  EXPECT_EQ(r.Curves[1].Points.size(), 5u);
  size_t points = 0;
  for (const TRunCurve& c : r.Curves) points += c.Points.size();
  EXPECT_EQ(points, 73u);
}

TEST_F(BuildCommandTest, RunsAppendAfterEarlierRuns) {
  TRecordingTarget t;
  RunBuild(DefaultFieldTexts(), t);
  RunBuild(DefaultFieldTexts(), t);
  ASSERT_EQ(t.List1.size(), 166u);
  EXPECT_EQ(t.List1[83], u"24");
  EXPECT_EQ(t.List2[84], u"0.00446917146444321");
}

TEST_F(BuildCommandTest, BaseReversedGivesOnlyCurveEnds) {
  TFieldTexts f = DefaultFieldTexts();
  std::swap(f[F::Xa], f[F::Xb]);
  std::swap(f[F::Ya], f[F::Yb]);
  TRecordingTarget t;
  RunBuild(f, t);
  const std::vector<std::u16string> ends = {u"24", u"23", u"22", u"21", u"20",
                                            u"19", u"18", u"17", u"16", u"15"};
  EXPECT_EQ(t.List1, ends);
  EXPECT_EQ(t.List2, ends);
  EXPECT_EQ(t.Caption1, u"Начальный угол 24");
  EXPECT_EQ(t.Caption2, u"Конечный угол 14");
}

TEST_F(BuildCommandTest, CommaSeparatorReadsAndWritesWithComma) {
  FormatSettings.DecimalSeparator = u',';
  TFieldTexts f = DefaultFieldTexts();
  f[F::Scale] = u"10000,0";
  TRecordingTarget t;
  RunBuild(f, t);
  ASSERT_GT(t.List1.size(), 2u);
  EXPECT_EQ(t.List1[1], u"20,0238891601563");
  EXPECT_EQ(t.List2[1], u"0,00446917146444321");
}

// Scales that single precision does not hold: the scale is kept extended and
// only c = scale / 100 is rounded to single. First list lines from
// tests/golden/reference_model.py.
TEST_F(BuildCommandTest, FractionalScalesKeepTheirExtendedValue) {
  struct Case {
    std::u16string scale;
    size_t lines;
    std::vector<std::u16string> head1, head2;
  };
  const Case cases[] = {
      {u"25000.1",
       45,
       {u"24", u"6.22965703385228", u"2.61047385917513", u"23"},
       {u"24", u"0.390165603580943", u"0.790378102724928", u"23"}},
      {u"9876.54321",
       83,
       {u"24", u"20.2741873299539", u"15.7688825429112", u"11.2060869886971"},
       {u"24", u"0.0045250360084943", u"0.987610640797572", u"1.65416179652622"}},
  };
  for (const Case& c : cases) {
    TFieldTexts f = DefaultFieldTexts();
    f[F::Scale] = c.scale;
    TRecordingTarget t;
    RunBuild(f, t);
    ASSERT_EQ(t.List1.size(), c.lines);
    EXPECT_EQ(std::vector(t.List1.begin(), t.List1.begin() + 4), c.head1);
    EXPECT_EQ(std::vector(t.List2.begin(), t.List2.begin() + 4), c.head2);
  }
}

// Every coordinate overflows at its own store, before the field read after it.
TEST_F(BuildCommandTest, EachCoordinateOverflowsBeforeTheNextFieldIsRead) {
  const TField reading_order[] = {F::Xn, F::Xs, F::Yw, F::Ye, F::Xa, F::Ya, F::Xb, F::Yb, F::Scale};
  for (int i = 0; i + 1 < 9; ++i) {
    for (const char16_t* big : {u"1e39", u"-4e38"}) {
      TFieldTexts f = DefaultFieldTexts();
      f[reading_order[i]] = big;
      f[reading_order[i + 1]] = u"abc";
      TRecordingTarget t;
      try {
        RunBuild(f, t);
        ADD_FAILURE() << "field " << i << " in the reading order: no failure";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Floating point overflow")
            << "field " << i << " in the reading order";
      }
      EXPECT_TRUE(t.List1.empty());
    }
  }
}

struct TFailureCase {
  const char* name;
  std::vector<std::pair<TField, std::u16string>> fields;
  std::u16string message;
  std::vector<std::u16string> lines;  // appended to each list before the failure
};

void PrintTo(const TFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class BuildFailureTest : public BuildCommandTest,
                         public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(BuildFailureTest, ReportsTheFirstFailureAndKeepsWhatWasAppended) {
  const TFailureCase& c = GetParam();
  TFieldTexts f = DefaultFieldTexts();
  for (const auto& [field, text] : c.fields) f[field] = text;
  TRecordingTarget t;
  try {
    RunBuild(f, t);
    FAIL() << "no failure";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), c.message);
  }
  EXPECT_EQ(t.List1, c.lines);
  EXPECT_EQ(t.List2, c.lines);
  EXPECT_EQ(t.Caption1, u"Левый пункт");
  EXPECT_EQ(t.Caption2, u"Правый пункт");
  EXPECT_TRUE(t.Records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFailureTest,
    ::testing::Values(
        TFailureCase{"comma",
                     {{F::Xs, u"6260000,5"}},
                     u"'6260000,5' is not a valid floating point value",
                     {}},
        TFailureCase{"overflow at the store", {{F::Xs, u"1e39"}}, u"Floating point overflow", {}},
        // Each coordinate is checked as it is stored: Edit1 overflows before
        // Edit4 is read.
        TFailureCase{"overflow before a later bad text",
                     {{F::Xs, u"1e39"}, {F::Ye, u"abc"}},
                     u"Floating point overflow",
                     {}},
        // Just below the midpoint between the largest single and 2^128: it
        // stores the largest single, so the bad text read later is reported.
        TFailureCase{"largest single stored",
                     {{F::Xs, u"3.40282356e38"}, {F::Ye, u"abc"}},
                     u"'abc' is not a valid floating point value",
                     {}},
        // Exactly that midpoint, 2^128 - 2^103 (exact model of the text's
        // conversion): the tie rounds to even, up to 2^128, and overflows.
        TFailureCase{"midpoint above the largest single",
                     {{F::Xs, u"34028235677973366164e19"}, {F::Ye, u"abc"}},
                     u"Floating point overflow",
                     {}},
        TFailureCase{"geometry before scale",
                     {{F::Xb, u"6255000"}, {F::Scale, u"abc"}},
                     u"Floating point division by zero",
                     {}},
        TFailureCase{"north edge read first",
                     {{F::Xs, u" x "}, {F::Xn, u"y"}},
                     u"'y' is not a valid floating point value",
                     {}},
        TFailureCase{"last coordinate",
                     {{F::Yb, u"\t4545000"}},
                     u"'\t4545000' is not a valid floating point value",
                     {}},
        TFailureCase{
            "empty scale", {{F::Scale, u""}}, u"'' is not a valid floating point value", {}},
        TFailureCase{"scale 0", {{F::Scale, u"0"}}, u"Floating point division by zero", {u"24"}},
        TFailureCase{"scale -0", {{F::Scale, u"-0"}}, u"Floating point division by zero", {u"24"}},
        TFailureCase{"negative scale",
                     {{F::Scale, u"-10000"}},
                     u"Знаменатель масштаба не может быть отрицательным",
                     {}},
        TFailureCase{"negative scale with fallback steps",
                     {{F::Scale, u"-100"}},
                     u"Знаменатель масштаба не может быть отрицательным",
                     {}},
        TFailureCase{"geometry before negative scale",
                     {{F::Xb, u"6255000"}, {F::Scale, u"-5"}},
                     u"Floating point division by zero",
                     {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace goniogrid::road
