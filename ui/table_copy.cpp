#include "ui/table_copy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "ui/line_list.h"

namespace goniogrid::ui {
namespace {

QString LineOf(const TLineList& list, int row) {
  return row >= 0 && row < list.Count() ? list.Line(row) : QString();
}

}  // namespace

QString AllPairsText(const TLineList& list1, const TLineList& list2) {
  QString text;
  const int rows = std::max(list1.Count(), list2.Count());
  for (int row = 0; row < rows; ++row) {
    text += LineOf(list1, row);
    text += QLatin1Char('\t');
    text += LineOf(list2, row);
    text += QLatin1Char('\n');
  }
  return text;
}

QString PairText(const TLineList& list1, const TLineList& list2, int row) {
  if (row < 0 || row >= std::max(list1.Count(), list2.Count())) return QString();
  return LineOf(list1, row) + QLatin1Char('\t') + LineOf(list2, row);
}

void CopyText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace goniogrid::ui
