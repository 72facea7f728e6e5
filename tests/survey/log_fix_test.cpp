// A survey log's row solved as a fix: its marks, and the message of each
// kind of problem, naming the row and the cell.
#include "survey/log_fix.h"

#include <gtest/gtest.h>

#include "numbers/utf.h"
#include "survey/resection.h"

namespace goniogrid::survey {
namespace {

// The marks of the README's worked example: A and B of the default board,
// C east of it.
TLogDefaults Defaults() {
  TLogDefaults defaults;
  defaults.Marks = {u"6255000", u"4540000", u"6254000", u"4545000", u"6257000", u"4570000"};
  return defaults;
}

TLogRow Row(std::uint64_t line, std::u16string alpha, std::u16string beta) {
  TLogRow row;
  row.Line = line;
  row.Cells[Index(TLogColumn::Id)] = u"P" + alpha;
  if (!alpha.empty()) row.Cells[Index(TLogColumn::Alpha)] = alpha;
  if (!beta.empty()) row.Cells[Index(TLogColumn::Beta)] = beta;
  return row;
}

// The worked example's row: the position the fix gives (X 6262140.039,
// Y 4552379.923), the depth read, the id kept.
TEST(LogFixTest, ARowIsTheFixOfItsAngles) {
  TLogRow row = Row(2, u"17°49.8'", u"115 56.0");
  row.Cells[Index(TLogColumn::Depth)] = u" 12.4 ";
  const TLogAnswer answer = SolveLogRow(row, Defaults());
  ASSERT_TRUE(answer.Fix) << Utf16ToUtf8(answer.Error);
  EXPECT_EQ(answer.Error, u"");
  EXPECT_EQ(answer.Id, u"P17°49.8'");
  EXPECT_NEAR(static_cast<double>(answer.Fix->P.X), 6262140.039, 0.0005);
  EXPECT_NEAR(static_cast<double>(answer.Fix->P.Y), 4552379.923, 0.0005);
  ASSERT_TRUE(answer.Depth);
  EXPECT_EQ(*answer.Depth, ext::Ext(124) / 10);
}

// A row's marks take the place of the log's, mark by mark: C alone moved
// gives the fix computed with that C.
TEST(LogFixTest, TheRowsMarksBeforeTheLogs) {
  TLogRow row = Row(5, u"20", u"120");
  row.Cells[Index(TLogColumn::Xc)] = u"6258000";
  row.Cells[Index(TLogColumn::Yc)] = u"4568000";
  const TLogAnswer answer = SolveLogRow(row, Defaults());
  ASSERT_TRUE(answer.Fix) << Utf16ToUtf8(answer.Error);
  TFixInput input;
  input.A = {6255000, 4540000};
  input.B = {6254000, 4545000};
  input.C = {6258000, 4568000};
  input.Alpha = 20;
  input.Beta = 120;
  input.Sigma = ext::Ext(1) / 60;
  const TFix alone = Resect(input);
  EXPECT_EQ(answer.Fix->P.X, alone.P.X);
  EXPECT_EQ(answer.Fix->P.Y, alone.P.Y);
  EXPECT_EQ(answer.Input->C.X, 6258000);
  // The angle the position sees B–C under is the row's β, with the row's C.
  EXPECT_NEAR(static_cast<double>(SeenAngle(answer.Fix->P, input.B, input.C)), 120, 1e-9);
}

// Each kind of problem its own message, "строка N: …", naming the cell and
// quoting its text.
TEST(LogFixTest, EachProblemItsMessage) {
  struct TCase {
    TLogRow row;
    std::u16string message;
  };
  const auto with = [](TLogRow row, TLogColumn column, std::u16string text) {
    row.Cells[Index(column)] = std::move(text);
    return row;
  };
  TLogRow unread = Row(9, u"1", u"2");
  unread.Problem = u"пустая строка";
  const TCase cases[] = {
      {Row(17, u"17 49.8", u"115 61"), u"строка 17: β «115 61» — минуты должны быть меньше 60"},
      {Row(3, u"17 49 60", u"115"), u"строка 3: α «17 49 60» — секунды должны быть меньше 60"},
      {Row(3, u"17.5 49", u"115"),
       u"строка 3: α «17.5 49» — дробная часть бывает только у последнего числа"},
      {Row(3, u"17", u"5' 115°"),
       u"строка 3: β «5' 115°» — единицы идут по порядку: градусы, минуты, секунды"},
      {Row(3, u"1 2 3 4", u"115"),
       u"строка 3: α «1 2 3 4» — не больше трёх чисел: градусы, минуты, секунды"},
      {Row(4, u"x", u"115"), u"строка 4: α «x» — не угол (пример: 32.5, 32°15.5', 32 15 30)"},
      {Row(4, u"17", u"180"), u"строка 4: β «180» — угол должен быть больше 0° и меньше 180°"},
      {Row(5, u"17", u""), u"строка 5: нет β"},
      {Row(5, u"", u"17"), u"строка 5: нет α"},
      {with(Row(6, u"17", u"115"), TLogColumn::Xb, u"1"), u"строка 6: у знака B нет yb"},
      {with(Row(6, u"17", u"115"), TLogColumn::Yc, u"1"), u"строка 6: у знака C нет xc"},
      {with(with(Row(7, u"17", u"115"), TLogColumn::Xa, u"6255000,5"), TLogColumn::Ya, u"1"),
       u"строка 7: xa «6255000,5» — не число"},
      {with(Row(8, u"17", u"115"), TLogColumn::Depth, u"1,5"),
       u"строка 8: глубина «1,5» — не число"},
      {with(with(Row(8, u"17", u"115"), TLogColumn::Xc, u"6254000"), TLogColumn::Yc, u"4545000"),
       u"строка 8: Знаки B и C совпадают"},
      {Row(10, u"10", u"10"),
       u"строка 10: Нет точки, из которой A–B видна под углом α, а B–C под углом β "
       u"(справа налево: A, B, C)"},
      {unread, u"строка 9: пустая строка"},
  };
  for (const TCase& c : cases) {
    const TLogAnswer answer = SolveLogRow(c.row, Defaults());
    EXPECT_EQ(Utf16ToUtf8(answer.Error), Utf16ToUtf8(c.message));
    EXPECT_FALSE(answer.Fix);
    EXPECT_EQ(answer.Line, c.row.Line);
  }

  // Without a C for the log, a row must give it.
  TLogDefaults no_c = Defaults();
  no_c.Marks[4].reset();
  no_c.Marks[5].reset();
  EXPECT_EQ(Utf16ToUtf8(SolveLogRow(Row(2, u"17", u"115"), no_c).Error),
            "строка 2: нет знака C: столбцов xc и yc или --xc и --yc");
}

// The log's own marks and σ are checked once, named by their options.
TEST(LogFixTest, TheLogsMarksAndSigmaChecked) {
  EXPECT_NO_THROW(CheckLogDefaults(Defaults()));
  struct TCase {
    std::size_t mark;  // kLogMarkCount: σ
    std::u16string text;
    std::u16string message;
  };
  const TCase cases[] = {
      {0, u"abc", u"Поле «--xa»: не число"},
      {5, u"1E39", u"Поле «--yc»: координата должна быть по модулю не больше 3.4E38 м"},
      {kLogMarkCount, u"0", u"Поле «--sigma»: ошибка угла должна быть больше 0° и меньше 10°"},
      {kLogMarkCount, u"1 60", u"Поле «--sigma»: не угол (пример: 32.5, 32°15.5', 32 15 30)"},
  };
  for (const TCase& c : cases) {
    TLogDefaults defaults = Defaults();
    if (c.mark == kLogMarkCount) {
      defaults.Sigma = c.text;
    } else {
      defaults.Marks[c.mark] = c.text;
    }
    try {
      CheckLogDefaults(defaults);
      ADD_FAILURE() << Utf16ToUtf8(c.text);
    } catch (const EFixInput& e) {
      EXPECT_EQ(Utf16ToUtf8(e.Message()), Utf16ToUtf8(c.message));
    }
  }
}

}  // namespace
}  // namespace goniogrid::survey
