// "Сохранить таблицу…", "Сохранить как PDF…", "Сохранить как SVG…": a file
// name from the save dialog, then the file, written safely.
#pragma once

#include <QString>
#include <functional>

#include "road/build_command.h"

class QWidget;

namespace goniogrid::ui {

enum class TSaveKind { Table, Pdf, Svg };

// Asks for the file name and writes the run's table or sheet there; does
// nothing when the dialog is cancelled. Throws goniogrid::Exception with a
// message for the error box when the file cannot be made or written; the
// target is then left as it was. A sheet carries `earlier`, a run on the same
// board, as a second family.
void SaveRunAs(QWidget* parent, const road::TRunRecord& run, TSaveKind kind,
               const road::TRunRecord* earlier = nullptr);

// Answers in place of the save dialog while set (tests); an empty name
// cancels. Pass nullptr to bring the dialog back.
void SetSaveNameHook(std::function<QString(TSaveKind)> hook);

}  // namespace goniogrid::ui
