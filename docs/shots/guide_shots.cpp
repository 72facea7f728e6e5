// Takes the pictures of the user guide from the real window: the form after
// a build, the error box, the lists' menu, the "Сетка" window, the paper
// dialog of the PDF by pages, the fix and two families laid over with it. Run
// offscreen at scale 1 by docs/make-guide-shots, which also shrinks them.
//
//   goniogrid_guide_shots IMAGES_DIR            the guide's pictures
//   goniogrid_guide_shots --help-window DIR     the help window and the
//                                               About box (for a look)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "survey/resection.h"
#include "ui/about_box.h"
#include "ui/application.h"
#include "ui/edit_field.h"
#include "ui/fix_window.h"
#include "ui/grid_menus.h"
#include "ui/help.h"
#include "ui/help_window.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/picture_window.h"
#include "ui/push_button.h"
#include "ui/qtext.h"
#include "ui/texts.h"

static void InitResources() {
  Q_INIT_RESOURCE(goniogrid);
}

namespace {

using namespace goniogrid;

QDir out_dir;
bool failed = false;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Save(QWidget* widget, const char* name) {
  if (widget == nullptr) {
    std::fprintf(stderr, "guide_shots: no window for %s\n", name);
    failed = true;
    return;
  }
  Settle();
  const QString path = out_dir.filePath(QString::fromLatin1(name));
  if (!widget->grab().save(path, "PNG")) {
    std::fprintf(stderr, "guide_shots: cannot write %s\n", qPrintable(path));
    failed = true;
  }
}

// Runs `action`, which opens a modal window; takes its picture as `name`
// and closes it.
void SaveModalDuring(const std::function<void()>& action, const char* name) {
  bool taken = false;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (taken || modal == nullptr) return;
    taken = true;
    Save(modal, name);
    modal->close();
  });
  poll.start();
  action();
  if (!taken) {
    std::fprintf(stderr, "guide_shots: %s did not open\n", name);
    failed = true;
  }
}

void SetFields(ui::TForm1& form, const char* xa, const char* ya, const char* xb, const char* yb) {
  form.Edit5->setText(QString::fromLatin1(xa));
  form.Edit6->setText(QString::fromLatin1(ya));
  form.Edit7->setText(QString::fromLatin1(xb));
  form.Edit8->setText(QString::fromLatin1(yb));
}

void Build(ui::TForm1& form) {
  form.Button1->click();
  Settle();
}

QAction* EntryOf(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

void GuidePictures(ui::TForm1& form) {
  auto* menus = form.findChild<ui::TGridMenus*>();

  Build(form);
  Save(&form, "main.png");

  const QString edge = form.Edit1->text();
  form.Edit1->setText(QStringLiteral("6260000,5"));
  SaveModalDuring([&] { form.Button1->click(); }, "error.png");
  form.Edit1->setText(edge);

  QMenu* list_menu = menus->ListMenu();
  list_menu->popup(form.ListBox1->mapToGlobal(QPoint(20, 20)));
  Save(list_menu, "list_menu.png");
  list_menu->close();
  SaveModalDuring([&] { EntryOf(*list_menu, ui::Q(ui::texts::kSaveTiledPdf))->trigger(); },
                  "tiles.png");
  delete list_menu;

  menus->ShowPicture();
  ui::TPictureWindow* picture = ui::TPictureWindow::Current();
  Save(picture, "picture.png");

  // The family B–C, then A–B again: the worked example of the fix.
  SetFields(form, "6254000", "4545000", "6257000", "4570000");
  Build(form);
  SetFields(form, "6255000", "4540000", "6254000", "4545000");
  Build(form);
  picture->resize(640, 640);
  picture->SetOverlay(true);

  ui::TFixWindow* fix = picture->OpenFix();
  fix->Field(survey::TFixField::Xc)->setText(QStringLiteral("6257000"));
  fix->Field(survey::TFixField::Yc)->setText(QStringLiteral("4570000"));
  fix->Field(survey::TFixField::Alpha)->setText(QStringLiteral("17°49.8'"));
  fix->Field(survey::TFixField::Beta)->setText(QStringLiteral("115 56.0"));
  fix->Compute();
  Save(fix, "fix.png");
  // Both families with the fix's P, its ellipse and circles.
  Save(picture, "overlay.png");
}

void HelpPictures(ui::TForm1& form) {
  ui::ShowUserGuide(&form);
  ui::THelpWindow* help = ui::THelpWindow::Current();
  Save(help, "help_window.png");
  help->Browser()->setSource(QUrl(QStringLiteral("#fix")));
  Save(help, "help_window_fix.png");
  ui::ShowAboutBox(&form);
  Save(form.findChild<ui::TAboutBox*>(QStringLiteral("AboutBox")), "about_box.png");
}

}  // namespace

int main(int argc, char** argv) {
  ui::TApplication application(argc, argv);
  InitResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/goniogrid/goniogrid.svg")));
  const bool help = argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--help-window");
  if (argc != 2 && !help) {
    std::fputs("usage: goniogrid_guide_shots [--help-window] DIR\n", stderr);
    return 2;
  }
  out_dir = QDir(QString::fromLocal8Bit(argv[argc - 1]));
  if (!out_dir.mkpath(QStringLiteral("."))) return 1;

  ui::TForm1 form;
  ui::Form1 = &form;
  form.show();
  Settle();
  if (help)
    HelpPictures(form);
  else
    GuidePictures(form);
  ui::Form1 = nullptr;
  return failed ? 1 : 0;
}
