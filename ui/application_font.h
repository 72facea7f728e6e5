// The one font of the whole application: Tahoma with a pixel size of 11.
#pragma once

class QFont;

namespace goniogrid::ui {

// Registers the Tahoma of the configured font folder with the application
// when the system has none (fontconfig does not index Debian's fonts-wine).
// Returns false when no Tahoma is available either way.
bool EnsureTahoma();

// Tahoma, 11 pixels (8 points at 96 pixels per inch).
QFont ApplicationFont();

}  // namespace goniogrid::ui
