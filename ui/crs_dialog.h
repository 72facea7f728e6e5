// The small dialog that asks for the board's coordinate system before a
// GeoJSON or KML file is written: a text field checked by PROJ as it is
// typed, showing the system's name or why it is refused; OK only when valid.
// Given the board, it refuses a system whose area of use does not hold the
// board's four corners, shows the operation PROJ uses to WGS 84 (its datum
// shift and accuracy), and lists the operations PROJ offers for the board to
// choose another. The check runs once the typing pauses: looking a name up
// in PROJ's database can take half a second.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/crs_operation.h"
#include "geo/geo_transform.h"
#include "road/run_record.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;

namespace goniogrid::ui {

class TCrsDialog : public QDialog {
  Q_OBJECT

 public:
  // `run` gives the board; without it neither the area nor the operations
  // are looked at. `operation` is the key of the operation chosen before
  // (geo::TCrsOperation::Key), selected when the system offers it.
  TCrsDialog(QWidget* parent, const QString& text, const road::TRunRecord* run = nullptr,
             const QString& operation = QString());

  QString Text() const;
  // The system's name as PROJ gives it, or why it is refused; the prompt to
  // type one while the field is empty.
  QString Status() const;
  // The operation to WGS 84 that will be used, or "" when there is none to
  // show.
  QString Shift() const;
  bool CanAccept() const;
  // Whether the text typed last is still to be checked.
  bool Pending() const;
  // The key of the operation chosen in the list; "" for PROJ's default.
  std::string Operation() const;

  QLineEdit* Field() const { return field_; }
  // The operations offered: name, accuracy, area; hidden when there are none.
  QTreeWidget* Operations() const { return operations_; }

 private:
  void Typed();
  void Check();
  void Chosen();

  QLineEdit* field_;
  QTimer* pause_;
  QLabel* status_;
  QLabel* shift_;
  QLabel* offered_;
  QTreeWidget* operations_;
  QDialogButtonBox* buttons_;
  std::optional<geo::TBoardCorners> board_;
  // The operations listed, and PROJ's default among them (-1: none).
  std::vector<geo::TCrsOperation> candidates_;
  int default_ = -1;
  std::vector<geo::TCrsOperation> used_;
  // The key of the operation chosen last, selected whenever it is offered.
  std::string wanted_;
};

// Asks for the system for the run's board (none: the system alone), the
// field holding the one given last (kept between runs, ui/settings.h; empty
// at first) and the list the operation chosen last for it; none when
// cancelled.
std::optional<geo::TCrsChoice> AskCrs(QWidget* parent, const road::TRunRecord* run = nullptr);

// The system given last and the operation chosen for it in this session (a
// board opened from a file may set them), for the next AskCrs.
geo::TCrsChoice LastCrsChoice();
void SetLastCrsChoice(const geo::TCrsChoice& choice);

// Answers in place of the dialog while set (tests); none cancels. Pass
// nullptr to bring the dialog back.
void SetCrsHook(std::function<std::optional<geo::TCrsChoice>()> hook);

}  // namespace goniogrid::ui
