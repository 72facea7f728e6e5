// The two lists as text for the clipboard: a line pair to a line, its x and y
// texts separated by a tab, so that it pastes into two spreadsheet columns.
#pragma once

#include <QString>

namespace goniogrid::ui {

class TLineList;

// Every line pair, each followed by "\n". A line without its partner (a list
// that could take no more lines) leaves the other column empty.
QString AllPairsText(const TLineList& list1, const TLineList& list2);

// The pair of one row, "x<TAB>y" without a line end; empty for a row that is
// in neither list.
QString PairText(const TLineList& list1, const TLineList& list2, int row);

// Puts text on the clipboard.
void CopyText(const QString& text);

}  // namespace goniogrid::ui
