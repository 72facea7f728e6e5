// The window "Засечка": the position from two angles measured between three
// marks, on the board of the run the picture shows.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "road/run_record.h"
#include "survey/resection.h"

class QLabel;
class QLineEdit;

namespace goniogrid::ui {

class TFixWindow : public QWidget {
  Q_OBJECT

 public:
  // The marks A and B are the run's base points, shown and not typed; C
  // starts as `third` when given, σ as one minute.
  TFixWindow(QWidget* owner, std::shared_ptr<const road::TRunRecord> run,
             std::optional<plot::TGroundPoint> third);

  // The field of the window: its text as typed.
  QLineEdit* Field(survey::TFixField field) const;

  // The marks read at the last "Вычислить", null when the input was bad; the
  // fix, null when there was none (bad input or refused).
  const survey::TFixInput* Marks() const { return marks_ ? &*marks_ : nullptr; }
  const survey::TFix* Fix() const { return fix_ ? &*fix_ : nullptr; }
  // What the window shows under the fields: the report, or the message.
  QString ResultText() const;

  // Reads the fields and computes ("Вычислить").
  void Compute();
  // The run of the grid shown: its board for the map centimetres, its base
  // points as A and B; a fix computed before is computed again for them.
  void SetRun(std::shared_ptr<const road::TRunRecord> run);

 Q_SIGNALS:
  // The marks or the fix changed.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowReport();
  // The run's base points in the fields of A and B.
  void ShowBase();

  std::array<QLineEdit*, survey::kFixFieldCount> fields_{};
  QLabel* result_ = nullptr;
  std::shared_ptr<const road::TRunRecord> run_;
  std::optional<survey::TFixInput> marks_;
  std::optional<survey::TFix> fix_;
};

}  // namespace goniogrid::ui
