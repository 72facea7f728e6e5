#include "ui_plot_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <vector>

namespace goniogrid::test {
namespace {

// Polls the event loop while `action` runs, until `found` returns true.
void WatchDuring(const std::function<void()>& action, const std::function<bool()>& found) {
  QTimer timer;
  bool done = false;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!done && found()) done = true;
  });
  timer.start(10);
  action();
  timer.stop();
}

}  // namespace

QString ErrorBoxDuring(const std::function<void()>& action) {
  QString text;
  WatchDuring(action, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    text = box->text();
    box->button(QMessageBox::Ok)->click();
    return true;
  });
  return text;
}

std::vector<TMenuEntry> MenuDuring(const std::function<void()>& action) {
  std::vector<TMenuEntry> entries;
  WatchDuring(action, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) entries.push_back({a->text(), a->isEnabled()});
    menu->close();
    return true;
  });
  return entries;
}

bool ChooseDuring(const std::function<void()>& action, const QString& entry) {
  bool chosen = false;
  WatchDuring(action, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    menu->close();
    // The menu's own entries, then those of its submenus.
    std::vector<QAction*> actions;
    for (QAction* a : menu->actions()) actions.push_back(a);
    for (QAction* a : menu->actions())
      if (a->menu() && a->isEnabled())
        for (QAction* sub : a->menu()->actions()) actions.push_back(sub);
    for (QAction* a : actions) {
      if (a->text() == entry && a->isEnabled()) {
        a->trigger();
        chosen = true;
        break;
      }
    }
    return true;
  });
  return chosen;
}

}  // namespace goniogrid::test
