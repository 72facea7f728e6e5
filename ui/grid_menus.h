// The context menus of the main window: the board panel's and the two
// lists' (also on Shift+F10 in a list), and Ctrl+C in a list. Nothing else of the window changes.
#pragma once

#include <QObject>
#include <QPoint>

class QMenu;
class QWidget;

namespace goniogrid::ui {

class TLastRun;
class TLineList;

class TGridMenus : public QObject {
  Q_OBJECT

 public:
  // Attaches the menus to the panel and the lists; `last` is the run the
  // picture, the table and the sheets show.
  TGridMenus(QWidget* window, QWidget* panel, TLineList* list1, TLineList* list2, TLastRun* last);

  // The menus as they open now, owned by the caller:
  // the panel's: "Показать сетку…";
  // the lists': "Показать сетку…", "Копировать всё", "Сохранить таблицу…",
  // "Сохранить как PDF…", "Сохранить как SVG…", "Сохранить PDF по листам…",
  // "Печать…", "Экспорт для САПР/ГИС".
  // What needs a completed run is disabled before the first one.
  QMenu* PanelMenu();
  QMenu* ListMenu();

  void ShowPicture();
  // Every line pair of the lists on the clipboard.
  void CopyAll();
  // The line pair of the list's selected row on the clipboard; nothing when no
  // row is selected.
  void CopySelected(const TLineList* list);

 private:
  void AddShowPicture(QMenu* menu);
  void OpenMenu(QMenu* menu, QWidget* widget, const QPoint& pos);

  QWidget* window_;
  TLineList* list1_;
  TLineList* list2_;
  TLastRun* last_;
};

}  // namespace goniogrid::ui
