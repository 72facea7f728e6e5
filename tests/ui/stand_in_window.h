// A stand-in for the main window in the menu tests: the board panel and the
// two lists with their menus, at the main window's places.
#pragma once

#include <QWidget>

#include "ui/grid_menus.h"
#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {

struct TStandInWindow {
  TStandInWindow() {
    window.resize(433, 320);
    panel = new QWidget(&window);
    panel->setGeometry(112, 40, 200, 200);
    list1 = new TLineList(&window);
    list1->setGeometry(8, 67, 98, 200);
    list2 = new TLineList(&window);
    list2->setGeometry(318, 67, 107, 200);
    menus = new TGridMenus(&window, panel, list1, list2, &last);
    window.show();
  }
  // What a completed build leaves: its lines in the lists, its record kept.
  void Build(const test::TCapturedRun& run) {
    for (const auto& line : run.List1) list1->AppendLine(QString::fromStdU16String(line));
    for (const auto& line : run.List2) list2->AppendLine(QString::fromStdU16String(line));
    last.Set(run.Record);
  }

  QWidget window;
  TLastRun last;
  QWidget* panel;
  TLineList* list1;
  TLineList* list2;
  TGridMenus* menus;
};

}  // namespace goniogrid::ui
