// The small dialog that asks for the board's coordinate system before a
// GeoJSON or KML file is written: a text field checked by PROJ as it is
// typed, showing the system's name or why it is refused; OK only when valid.
// The check runs once the typing pauses: looking a name up in PROJ's
// database can take half a second.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace goniogrid::ui {

class TCrsDialog : public QDialog {
  Q_OBJECT

 public:
  TCrsDialog(QWidget* parent, const QString& text);

  QString Text() const;
  // The system's name as PROJ gives it, or why it is refused; the prompt to
  // type one while the field is empty.
  QString Status() const;
  bool CanAccept() const;
  // Whether the text typed last is still to be checked.
  bool Pending() const;

  QLineEdit* Field() const { return field_; }

 private:
  void Typed();
  void Check();

  QLineEdit* field_;
  QTimer* pause_;
  QLabel* status_;
  QDialogButtonBox* buttons_;
};

// Asks for the system, the field holding the one given last (kept between
// runs, ui/settings.h; empty at first); none when cancelled.
std::optional<std::string> AskCrs(QWidget* parent);

// Answers in place of the dialog while set (tests); none cancels. Pass
// nullptr to bring the dialog back.
void SetCrsHook(std::function<std::optional<std::string>()> hook);

}  // namespace goniogrid::ui
