// A survey log: one fix per row, each row with its own answer or its own
// message naming the row and the field.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "survey/resection.h"
#include "x87/ext.h"

namespace goniogrid::survey {

// The marks' coordinates in the order of the columns xa ya xb yb xc yc.
inline constexpr std::size_t kLogMarkCount = 6;
using TLogMarkTexts = std::array<std::optional<std::u16string>, kLogMarkCount>;

// The columns of a log, in the order of a CSV answer's own: "id", "alpha",
// "beta", "depth", then the marks "xa" … "yc".
enum class TLogColumn { Id, Alpha, Beta, Depth, Xa, Ya, Xb, Yb, Xc, Yc };
inline constexpr std::size_t kLogColumnCount = 10;
constexpr std::size_t Index(TLogColumn column) {
  return static_cast<std::size_t>(column);
}
inline constexpr std::array<std::string_view, kLogColumnCount> kLogColumnNames = {
    "id", "alpha", "beta", "depth", "xa", "ya", "xb", "yb", "xc", "yc"};

// A row as the reader found it: the line of the file it starts on, its
// cells (none for a column it lacks or a cell left empty), or why it could
// not be read at all (a blank line, too few cells, not JSON: the reason
// after "строка N: ").
struct TLogRow {
  std::uint64_t Line = 0;
  std::array<std::optional<std::u16string>, kLogColumnCount> Cells;
  std::u16string Problem;

  const std::optional<std::u16string>& Cell(TLogColumn column) const {
    return Cells[Index(column)];
  }
};

// What holds for every row: the marks of the whole log (C may be missing
// when each row gives its own), and the standard error of an angle. They are
// checked once, before the first row (CheckLogDefaults).
struct TLogDefaults {
  TLogMarkTexts Marks;
  std::u16string Sigma = std::u16string(kDefaultSigma);
};

// Throws EFixInput, named as the options name them ("Поле «--xa»: не
// число"), when a mark of the whole log or σ cannot be read.
void CheckLogDefaults(const TLogDefaults& defaults);

// The answer to one row: its identifier as given, its depth when given, the
// marks and angles read and the fix; or the message "строка N: …".
struct TLogAnswer {
  std::uint64_t Line = 0;
  std::u16string Id;
  std::optional<ext::Ext> Depth;
  std::optional<TFixInput> Input;
  std::optional<TFix> Fix;
  std::u16string Error;
};

// The row's fix, with the marks it gives and the log's for those it leaves
// out (a mark is both of its columns or neither). Checks, in this order: the
// row was read, α and β are there, each mark is whole, C is known, the depth
// is a number, then the fix's own checks (ReadFixInput, Resect). A cell's
// problem is told as "строка 17: β «115 61» — минуты должны быть меньше 60";
// the problems of the marks together and of the fix as the fix tells them,
// after "строка N: ". Never throws for a bad row.
TLogAnswer SolveLogRow(const TLogRow& row, const TLogDefaults& defaults);

// "строка N: " + reason.
std::u16string RowMessage(std::uint64_t line, std::u16string_view reason);

}  // namespace goniogrid::survey
