// The run that completed last in the main window: what the picture, the
// table and the sheets show.
#pragma once

#include <QObject>
#include <memory>

#include "road/build_command.h"

namespace goniogrid::ui {

class TLastRun : public QObject {
  Q_OBJECT

 public:
  explicit TLastRun(QObject* parent = nullptr);

  // Null until a run has completed.
  std::shared_ptr<const road::TRunRecord> Get() const { return run_; }
  // The run that completed before it; null until two have.
  std::shared_ptr<const road::TRunRecord> Previous() const { return previous_; }
  // Keeps a newly completed run and tells the ones who show it.
  void Set(const road::TRunRecord& run);

 Q_SIGNALS:
  void Changed();

 private:
  std::shared_ptr<const road::TRunRecord> run_;
  std::shared_ptr<const road::TRunRecord> previous_;
};

}  // namespace goniogrid::ui
