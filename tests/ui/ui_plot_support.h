// Helpers of the picture and menu tests: runs, answering the error box and
// reading a context menu while it is open, and the tests' main().
#pragma once

#include <QString>
#include <QtTest/QtTest>
#include <functional>
#include <vector>

#include "run_capture.h"
#include "ui/application.h"

namespace goniogrid::test {

// The text of the error box that `action` shows (answered with OK at once);
// empty when none opened.
QString ErrorBoxDuring(const std::function<void()>& action);

// One entry of a menu as it opened.
struct TMenuEntry {
  QString Text;
  bool Enabled = false;
  bool operator==(const TMenuEntry&) const = default;
};

// The entries of the context menu that `action` opens (closed again at once).
std::vector<TMenuEntry> MenuDuring(const std::function<void()>& action);

// Chooses the entry with this text in the context menu that `action` opens
// (or in one of its submenus);
// false when no menu opened or it had no such entry.
bool ChooseDuring(const std::function<void()>& action, const QString& entry);

}  // namespace goniogrid::test

#define GONIOGRID_UI_PLOT_TEST_MAIN(TestClass)                                                   \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    goniogrid::ui::TApplication application(argc, argv);                                         \
    TestClass test;                                                                              \
    return QTest::qExec(&test, argc, argv);                                                      \
  }
