#include "ui/application.h"

#include <QMessageBox>
#include <QWidget>
#include <clocale>
#include <exception>

#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/error_text.h"
#include "ui/application_font.h"
#include "ui/field_help.h"
#include "ui/qt_translation.h"

namespace goniogrid::ui {
namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

QString TitleOf(const QString& executable_path) {
  return ToQString(road::ApplicationTitle(executable_path.toStdU16String()));
}

// Runs the body; what escapes it is shown in the error box.
template <typename Body>
void ShowFailureOf(Body&& body) {
  std::u16string message;
  TFieldHelp help;
  try {
    body();
    return;
  } catch (const Exception& failure) {
    message = failure.Message();
    help = TakeFieldHelp(failure);
  } catch (const std::exception& failure) {
    message = Utf8ToUtf16(failure.what());
    WithdrawFieldHelp();
  }
  // Shown after the exception is gone, so that a failure inside the box's own
  // event loop starts from a clean state.
  ShowErrorBox(message, help);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(TitleOf(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString())) {
  // Qt has set the C library's locale from the environment; numbers are read
  // and written by the program's own conversions, and nothing of the C
  // library may see a comma for a decimal point.
  (void)std::setlocale(LC_NUMERIC, "C");
  EnsureTahoma();
  setFont(ApplicationFont());
  InstallQtTranslation(*this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = true;
  ShowFailureOf([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void ShowErrorBox(const std::u16string& message, const TFieldHelp& help) {
  const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
  const QString title = application != nullptr ? application->Title()
                                               : TitleOf(QCoreApplication::arguments().value(0));
  const std::u16string full = road::ErrorBoxText(message);
  const std::u16string shown = road::ShortErrorBoxText(message);
  QMessageBox box(QMessageBox::Critical, title, ToQString(shown), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // A huge field text is shown by its beginning and end; the whole message
  // stays at hand under "Show Details".
  if (shown != full) box.setDetailedText(ToQString(full));
  // Which field failed and its rule, in Russian, under the message.
  if (!help.Text.isEmpty()) box.setInformativeText(help.Text);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (help.Edit != nullptr) {
    help.Edit->setFocus(Qt::OtherFocusReason);
    help.Edit->selectAll();
  }
}

void CallHandler(const std::function<void()>& handler) {
  ShowFailureOf(handler);
}

}  // namespace goniogrid::ui
