// "Сохранить таблицу…", "Сохранить как PDF…", "Сохранить как SVG…" and the
// files for CAD and GIS: a file name from the save dialog, then the file,
// written safely.
#pragma once

#include <QString>
#include <functional>

#include "road/build_command.h"
#include "survey/fix_given.h"

class QWidget;

namespace goniogrid::ui {

enum class TSaveKind { Table, Pdf, Svg, TiledPdf, Dxf, GeoJson, Kml };

// Asks for the file name and writes the run's table, sheet or file there;
// for GeoJSON and KML it first asks for the board's coordinate system
// (AskCrs) and transforms the grid, so that a board the system cannot hold
// is reported before any file is chosen. Does nothing when a dialog is
// cancelled. Throws goniogrid::Exception with a
// message for the error box when the file cannot be made or written; the
// target is then left as it was. A sheet (PDF, SVG, tiled PDF) and the DXF
// carry `earlier`, a run on the same board, as a second family; they, the
// GeoJSON and the KML carry `fix` as the "Сетка" window draws it.
void SaveRunAs(QWidget* parent, const road::TRunRecord& run, TSaveKind kind,
               const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);

// The file name from the save dialog of the kind; empty when cancelled.
QString AskSaveName(QWidget* parent, TSaveKind kind);

// Answers in place of the save dialog while set (tests); an empty name
// cancels. Pass nullptr to bring the dialog back.
void SetSaveNameHook(std::function<QString(TSaveKind)> hook);

}  // namespace goniogrid::ui
