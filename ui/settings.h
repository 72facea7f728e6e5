// What the window keeps between runs, in QSettings (on Linux
// ~/.config/goniogrid/goniogrid.conf): the folders of the save and open
// dialogs, the coordinate system, the paper of the pages, the recent boards
// and the window's geometry. The field texts are not kept: the window starts
// with a fresh board.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "picture/tiled_sheet.h"

namespace goniogrid::ui {

enum class TFolder {
  Saves,   // the files of a grid: the table, the sheets, CAD and GIS
  Boards,  // the board files opened and saved
};

// The folder the dialog opens in: the one of the last file chosen, the home
// folder at first or when that folder is gone.
QString KeptFolder(TFolder folder);
void KeepFolder(TFolder folder, const QString& path);

// The coordinate system given last; empty at first.
QString KeptCrs();
void KeepCrs(const QString& crs);

// The paper, orientation, margin and overlap chosen last for the pages;
// the defaults at first, and for what is unreadable.
picture::TTileOptions KeptTileOptions();
void KeepTileOptions(const picture::TTileOptions& options);

// The main window's geometry as QWidget::saveGeometry gives it; empty at first.
QByteArray KeptGeometry();
void KeepGeometry(const QByteArray& geometry);

// The board files opened or saved last, the newest first, at most
// kMostRecentBoards; those no longer there are dropped.
constexpr int kMostRecentBoards = 8;
QStringList RecentBoards();
// Puts the file first (its absolute path; once).
void AddRecentBoard(const QString& path);

}  // namespace goniogrid::ui
