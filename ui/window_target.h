// What a build does to the main window: its lists, its labels, its events.
#pragma once

#include "ui/build_command.h"

namespace goniogrid {

class TLastRun;
class TLineList;
class TSizeLabel;

class TWindowBuildTarget : public TBuildTarget {
 public:
  // A completed run is kept in `last_run` when one is given.
  TWindowBuildTarget(TLineList& list1, TLineList& list2, TSizeLabel& label1, TSizeLabel& label2,
                     TLastRun* last_run = nullptr);

  void AppendLine(TListId list, const std::u16string& text) override;
  // QCoreApplication::processEvents(): repaints, input, timers, and whatever
  // they start, a nested build included.
  void ProcessEvents() override;
  void SetCaption(TLabelId label, const std::u16string& text) override;
  // Keeps the run for the picture, the table and the sheets.
  void RunCompleted(const TRunRecord& record) override;

 private:
  TLineList& list1_;
  TLineList& list2_;
  TSizeLabel& label1_;
  TSizeLabel& label2_;
  TLastRun* last_run_;
};

}  // namespace goniogrid
