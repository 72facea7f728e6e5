#include "survey/log_fix.h"

#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "survey/angle_text.h"
#include "survey/texts.h"

namespace goniogrid::survey {
namespace {

// The names a row's cells go by in its messages: the angles as the fix's
// window names them, the marks by their columns.
constexpr TFixNames kRowNames{u"xa", u"ya", u"xb", u"yb", u"xc", u"yc", u"α", u"β", u"--sigma"};
// The marks of the whole log by their options.
constexpr TFixNames kLogNames{u"--xa", u"--ya",    u"--xb",   u"--yb",   u"--xc",
                              u"--yc", u"--alpha", u"--beta", u"--sigma"};

constexpr TFixField kMarkFields[kLogMarkCount] = {TFixField::Xa, TFixField::Ya, TFixField::Xb,
                                                  TFixField::Yb, TFixField::Xc, TFixField::Yc};

std::u16string_view AngleProblemText(TAngleProblem problem) {
  switch (problem) {
    case TAngleProblem::TooManyNumbers:
      return texts::kTooManyNumbers;
    case TAngleProblem::EarlyFraction:
      return texts::kEarlyFraction;
    case TAngleProblem::UnitOrder:
      return texts::kUnitOrder;
    case TAngleProblem::Minutes:
      return texts::kMinutes60;
    case TAngleProblem::Seconds:
      return texts::kSeconds60;
    default:
      return texts::kNotAngle;
  }
}

// "name «text» — reason"
std::u16string CellMessage(std::u16string_view name, const std::u16string& text,
                           std::u16string_view reason) {
  return std::u16string(name) + std::u16string(texts::kQuoteOpen) + text +
         std::u16string(texts::kQuoteDash) + std::u16string(reason);
}

}  // namespace

std::u16string RowMessage(std::uint64_t line, std::u16string_view reason) {
  const std::string number = std::to_string(line);
  return std::u16string(texts::kRow) + std::u16string(number.begin(), number.end()) +
         std::u16string(texts::kRowColon) + std::u16string(reason);
}

void CheckLogDefaults(const TLogDefaults& defaults) {
  for (std::size_t i = 0; i < kLogMarkCount; ++i) {
    if (defaults.Marks[i])
      CheckFixField(kMarkFields[i], *defaults.Marks[i], kLogNames[Index(kMarkFields[i])]);
  }
  CheckFixField(TFixField::Sigma, defaults.Sigma, kLogNames[Index(TFixField::Sigma)]);
}

TLogAnswer SolveLogRow(const TLogRow& row, const TLogDefaults& defaults) {
  TLogAnswer answer;
  answer.Line = row.Line;
  if (const auto& id = row.Cell(TLogColumn::Id)) answer.Id = *id;
  const auto fail = [&](std::u16string_view reason) {
    answer.Error = RowMessage(row.Line, reason);
    return answer;
  };
  if (!row.Problem.empty()) return fail(row.Problem);
  for (const auto& [column, field] : {std::pair{TLogColumn::Alpha, TFixField::Alpha},
                                      std::pair{TLogColumn::Beta, TFixField::Beta}}) {
    if (!row.Cell(column))
      return fail(std::u16string(texts::kMissing) + std::u16string(kRowNames[Index(field)]));
  }

  TFixTexts texts;
  TFixNames names = kRowNames;
  for (std::size_t mark = 0; mark < 3; ++mark) {
    const std::size_t x = 2 * mark, y = x + 1;
    const auto& row_x = row.Cells[Index(TLogColumn::Xa) + x];
    const auto& row_y = row.Cells[Index(TLogColumn::Xa) + y];
    if (row_x.has_value() != row_y.has_value()) {
      const char16_t letter = static_cast<char16_t>(u'A' + mark);
      return fail(std::u16string(texts::kMarkHalfOpen) + letter +
                  std::u16string(texts::kMarkHalfNo) +
                  std::u16string(row_x ? kRowNames[y] : kRowNames[x]));
    }
    for (const std::size_t i : {x, y}) {
      if (row.Cells[Index(TLogColumn::Xa) + i]) {
        texts[i] = *row.Cells[Index(TLogColumn::Xa) + i];
      } else if (defaults.Marks[i]) {
        texts[i] = *defaults.Marks[i];
        names[i] = kLogNames[i];
      } else {
        return fail(texts::kNoC);
      }
    }
  }
  if (const auto& depth = row.Cell(TLogColumn::Depth)) {
    ext::Ext value = 0;
    if (!TryStrToFloat(*depth, value) || !ext::isfinite(value))
      return fail(CellMessage(texts::kDepth, *depth, texts::kNotNumber));
    answer.Depth = value;
  }
  texts[Index(TFixField::Alpha)] = *row.Cell(TLogColumn::Alpha);
  texts[Index(TFixField::Beta)] = *row.Cell(TLogColumn::Beta);
  texts[Index(TFixField::Sigma)] = defaults.Sigma;
  try {
    answer.Input = ReadFixInput(texts, names);
    answer.Fix = Resect(*answer.Input);
  } catch (const EFixInput& e) {
    answer.Input.reset();
    if (!e.Field) return fail(e.Message());
    const TFixField field = *e.Field;
    std::u16string_view reason = e.Reason;
    if ((field == TFixField::Alpha || field == TFixField::Beta) && reason == texts::kNotAngle)
      reason = AngleProblemText(ReadAngleText(texts[Index(field)]).Problem);
    return fail(CellMessage(names[Index(field)], texts[Index(field)], reason));
  } catch (const EFixRefused& e) {
    return fail(e.Message());
  }
  return answer;
}

}  // namespace goniogrid::survey
