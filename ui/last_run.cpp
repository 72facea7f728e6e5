#include "ui/last_run.h"

namespace goniogrid::ui {

TLastRun::TLastRun(QObject* parent) : QObject(parent) {}

void TLastRun::Set(const road::TRunRecord& run) {
  previous_ = std::move(run_);
  run_ = std::make_shared<const road::TRunRecord>(run);
  Q_EMIT Changed();
}

}  // namespace goniogrid::ui
