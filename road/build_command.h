// The road of one build, without widgets: shared by the main window and the
// command-line companion.
#pragma once

#include <optional>
#include <string>

#include "road/fields.h"
#include "road/run_record.h"

namespace goniogrid::road {

// What a build hands over, entry by entry, in the order of the lists.
class TBuildTarget {
 public:
  virtual ~TBuildTarget() = default;
  // A grid point: its x text (north of the south edge) and y text (east of
  // the west edge), in map centimetres.
  virtual void AddPoint(const std::u16string& x, const std::u16string& y) = 0;
  // Called after every grid point, never after a curve end: the window
  // processes all pending events here and returns.
  virtual void ProcessEvents() = 0;
  // The end of a curve: the text of its angle.
  virtual void EndCurve(const std::u16string& angle) = 0;
  // The captions of the start and end angles when the run has completed; not
  // called for a run that failed.
  virtual void Completed(const std::u16string& start_caption,
                         const std::u16string& end_caption) = 0;
  // Called once after the captions when the run has completed.
  virtual void RunCompleted(const TRunRecord& /*record*/) {}
  // Called before each field's text is read and converted, in the reading
  // order, and with no field once the fields the next steps need are read: a
  // failure between the two is that field's (a text that is not a number, a
  // coordinate beyond the single range, a negative scale).
  virtual void ReadingField(std::optional<TField> /*field*/) {}

 protected:
  // Copied and moved only as part of a derived target, never sliced.
  TBuildTarget() = default;
  TBuildTarget(const TBuildTarget&) = default;
  TBuildTarget(TBuildTarget&&) = default;
  TBuildTarget& operator=(const TBuildTarget&) = default;
  TBuildTarget& operator=(TBuildTarget&&) = default;
};

// Reads Xn, Xs, Yw .. Yb into single precision, prepares the grid, only then
// reads the scale, sweeps, handing over each point's texts (then the event
// pump) and each curve end's angle text; on completion hands over the two
// captions and the run record. Catches nothing: any goniogrid::Exception
// propagates with the entries already handed over left in place.
void RunBuild(const TFieldTexts& fields, TBuildTarget& target);

}  // namespace goniogrid::road
