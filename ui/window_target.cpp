/*
 * Forwards a build's callbacks to the main window's two line lists and two size labels. Each point
 * and each curve's end appends one line to both lists, so the lists stay row for row in step. The
 * widgets are held by reference and must outlive the target.
 */
#include "ui/window_target.h"

#include <QString>

#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/pending_events.h"
#include "ui/size_label.h"

namespace goniogrid::ui {

TWindowBuildTarget::TWindowBuildTarget(TLineList& list1, TLineList& list2, TSizeLabel& label1,
                                       TSizeLabel& label2, TLastRun* last_run)
    : list1_(list1), list2_(list2), label1_(label1), label2_(label2), last_run_(last_run) {}

void TWindowBuildTarget::AddPoint(const std::u16string& x, const std::u16string& y) {
  list1_.AppendLine(QString::fromStdU16String(x));
  list2_.AppendLine(QString::fromStdU16String(y));
}

void TWindowBuildTarget::ProcessEvents() {
  MainThreadEvents().Process();
}

void TWindowBuildTarget::EndCurve(const std::u16string& angle) {
  const QString text = QString::fromStdU16String(angle);
  list1_.AppendLine(text);
  // The same angle text goes to both lists so their rows stay aligned.
  list2_.AppendLine(text);
}

void TWindowBuildTarget::Completed(const std::u16string& start_caption,
                                   const std::u16string& end_caption) {
  label1_.SetCaption(QString::fromStdU16String(start_caption));
  label2_.SetCaption(QString::fromStdU16String(end_caption));
}

void TWindowBuildTarget::RunCompleted(const road::TRunRecord& record) {
  // Without a TLastRun the completed run is not kept.
  if (last_run_ != nullptr) last_run_->Set(record);
}

}  // namespace goniogrid::ui
