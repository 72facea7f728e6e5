// The one font of the whole application: Tahoma with a pixel size of 11.
#pragma once

#include <QString>
#include <QStringList>

class QFont;

namespace goniogrid::ui {

// The folders where a Tahoma that fontconfig does not index may lie, most
// likely first: the folder configured at build time (GONIOGRID_TAHOMA_DIR),
// `wine/fonts` under each XDG data folder (Debian's fonts-wine puts it in
// /usr/share/wine/fonts), then the share folders of WineHQ's builds in /opt.
// Without duplicates.
QStringList TahomaFolders();

// The first of the folders that holds tahoma.ttf; empty when none does.
QString FirstTahomaFolder(const QStringList& folders);

// Registers the Tahoma of the first such folder with the application when
// the system has none. Returns false when no Tahoma is available either way.
bool EnsureTahoma();

// Tahoma, 11 pixels (8 points at 96 pixels per inch).
QFont ApplicationFont();

}  // namespace goniogrid::ui
