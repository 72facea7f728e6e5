#include "ui/last_run.h"

namespace goniogrid {

TLastRun::TLastRun(QObject* parent) : QObject(parent) {}

void TLastRun::Set(const TRunRecord& run) {
  run_ = std::make_shared<const TRunRecord>(run);
  Q_EMIT Changed();
}

}  // namespace goniogrid
