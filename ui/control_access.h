// What the main window's controls tell a screen reader and a mouse pointer:
// the accessible names and tooltips of the nine edit fields, the names of the
// lists, the button's description; and Shift+F10 for the context menus.
#pragma once

#include <QString>
#include <Qt>

#include "road/fields.h"

class QWidget;

namespace goniogrid::ui {

class TForm1;

// The accessible name and tooltip of a field's edit: "Xs — южная граница
// планшета, м" for a coordinate, "Знаменатель масштаба, например 10000 для
// 1:10 000" for the scale. Built from road::kFields (symbol, unit, default)
// and the Russian meanings of ui/texts.h.
QString FieldDescription(road::TField field);
// The symbol of a coordinate field as the window names it: "Xs", "Ya".
QString FieldSymbol(road::TField field);

// Names the controls of the window and gives its edit fields Shift+F10. The
// design (positions, sizes, texts) stays as it is.
void DescribeControls(TForm1& form);

// Shift+F10 opens the widget's context menu as the Menu key does. A widget
// that takes no focus gets it for its whole window (Qt::WindowShortcut).
void AddShiftF10Menu(QWidget* widget, Qt::ShortcutContext context = Qt::WidgetShortcut);

}  // namespace goniogrid::ui
