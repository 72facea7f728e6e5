// The dialog of "Сохранить PDF по листам…": the paper, its orientation, the
// printer's margin and the pages' overlap, with the pages it makes and the
// note to print at 100 %.
#pragma once

#include <QDialog>

#include "picture/tiled_sheet.h"
#include "road/run_record.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

namespace goniogrid::ui {

class TTileDialog : public QDialog {
  Q_OBJECT

 public:
  TTileDialog(const road::TRunRecord& run, QWidget* parent);

  picture::TTileOptions Options() const;
  void SetOptions(const picture::TTileOptions& options);

  // What the pages would be, or why there are none.
  QString PagesText() const;
  QString NoteText() const;
  // Whether the choices make pages (OK is enabled).
  bool MakesPages() const;

  // OK: with more pages than plot::kManyPages, only when the user says yes
  // to the question.
  void accept() override;

 private:
  void Update();

  const road::TRunRecord& run_;
  QComboBox* paper_;
  QComboBox* orientation_;
  QDoubleSpinBox* margin_;
  QDoubleSpinBox* overlap_;
  QLabel* pages_;
  QLabel* note_;
  QDialogButtonBox* buttons_;
  // The pages the choices make, the assembly page included; 0 for none.
  size_t page_count_ = 0;
};

}  // namespace goniogrid::ui
