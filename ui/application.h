// The application object: the one font, the title, Qt's own texts in Russian
// for a Russian-speaking user, and the error box that shows every failure
// escaping an event handler.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <string>

namespace goniogrid::ui {

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // The title is taken from argv[0], the executable as it was started.
  TApplication(int& argc, char** argv);

  // The executable's file name without its folder, cut at its first ".", in
  // lower case after the first character: the caption of the error box.
  const QString& Title() const { return title_; }

  // The last line of defence: a failure that escapes an event handler called
  // by Qt itself is shown in the error box, and the event counts as handled.
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QString title_;
};

struct TFieldHelp;

// Shows the modal error box for a failure's message: stop icon, one OK
// button, the application's title as caption, the message with its final
// period; with a field's help, its line under the message, and after OK the
// focus on the field with its text selected. Returns after OK.
void ShowErrorBox(const std::u16string& message, const TFieldHelp& help);

// Runs an event handler of the window. A failure escaping it is shown in the
// error box here, so that no exception unwinds through Qt's own event
// dispatch; the program then goes on with the next event.
void CallHandler(const std::function<void()>& handler);

}  // namespace goniogrid::ui
