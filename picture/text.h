// The texts of the grid picture: numbers as the lists write them, text
// centred on a point, and the margin texts of a sheet.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string_view>

#include "x87/ext.h"
#include "road/run_record.h"

class QPainter;

namespace goniogrid::picture {

// The family of the sheets' text, the same in the window and the command line.
QFont SheetFont(qreal point_size);

// The texts of a sheet's margin: the title with the scale, the base points,
// the angles.
QString SheetTitle(const road::TRunRecord& run);
QString SheetBasePoints(const road::TRunRecord& run);
QString SheetAngles(const road::TRunRecord& run);

// A text constant as a QString.
QString Q(std::u16string_view text);

// A number as the lists show it.
QString Text(ext::Ext value);

// Draws the text with its box's centre at a point, in the painter's font.
void DrawCentred(QPainter& painter, const QPointF& centre, const QString& text);

}  // namespace goniogrid::picture
