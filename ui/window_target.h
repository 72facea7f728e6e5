// What a build does to the main window: its lists, its labels, its events.
#pragma once

#include "ui/build_command.h"

namespace goniogrid {

class TLineList;
class TSizeLabel;

class TWindowBuildTarget : public TBuildTarget {
 public:
  TWindowBuildTarget(TLineList& list1, TLineList& list2, TSizeLabel& label1, TSizeLabel& label2);

  void AppendLine(TListId list, const std::u16string& text) override;
  // QCoreApplication::processEvents(): repaints, input, timers, and whatever
  // they start, a nested build included.
  void ProcessEvents() override;
  void SetCaption(TLabelId label, const std::u16string& text) override;

 private:
  TLineList& list1_;
  TLineList& list2_;
  TSizeLabel& label1_;
  TSizeLabel& label2_;
};

}  // namespace goniogrid
