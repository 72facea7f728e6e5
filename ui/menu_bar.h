// The main window's menu bar: "Файл" (the board files), "Сетка" (the grid's
// entries, the same actions as the context menus and the "Сетка" window's)
// and "Справка", with underlined letters and the usual shortcuts.
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace goniogrid::ui {

class TForm1;

class TMenuBar : public QObject {
  Q_OBJECT

 public:
  // Fills the form's menu bar; "Файл" opens and saves through the form's
  // board files.
  explicit TMenuBar(TForm1& form);

  QMenu* FileMenu() const { return file_; }
  QMenu* GridMenu() const { return grid_; }
  QMenu* HelpMenu() const { return help_; }
  QMenu* RecentMenu() const { return recent_; }

  // The grid menu for the run that completed last, and the recent boards
  // as they are now.
  void FillGridMenu();
  void FillRecentMenu();

 private:
  TForm1& form_;
  QMenu* file_;
  QMenu* grid_;
  QMenu* help_;
  QMenu* recent_;
};

// Gives the context menus' entries in `menu` and its submenus their
// underlined letters and shortcuts ("Печать…" becomes "П&ечать…", Ctrl+P).
void UnderlineEntries(QMenu* menu);

}  // namespace goniogrid::ui
