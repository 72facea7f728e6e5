#include "ui/window_target.h"

#include <QCoreApplication>
#include <QString>

#include "ui/last_run.h"
#include "ui/line_list.h"
#include "ui/size_label.h"

namespace goniogrid {

TWindowBuildTarget::TWindowBuildTarget(TLineList& list1, TLineList& list2, TSizeLabel& label1,
                                       TSizeLabel& label2, TLastRun* last_run)
    : list1_(list1), list2_(list2), label1_(label1), label2_(label2), last_run_(last_run) {}

void TWindowBuildTarget::AppendLine(TListId list, const std::u16string& text) {
  (list == TListId::ListBox1 ? list1_ : list2_).AppendLine(QString::fromStdU16String(text));
}

void TWindowBuildTarget::ProcessEvents() {
  QCoreApplication::processEvents();
}

void TWindowBuildTarget::SetCaption(TLabelId label, const std::u16string& text) {
  (label == TLabelId::Label1 ? label1_ : label2_).SetCaption(QString::fromStdU16String(text));
}

void TWindowBuildTarget::RunCompleted(const TRunRecord& record) {
  if (last_run_ != nullptr) last_run_->Set(record);
}

}  // namespace goniogrid
