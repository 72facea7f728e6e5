// The road of one build, without widgets: shared by the main window and the
// command-line companion.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "compute/grid.h"

namespace goniogrid {

// The nine field texts, Edit1 .. Edit9 at indices 0 .. 8.
using TFieldTexts = std::array<std::u16string, 9>;

// The defaults of the nine fields.
TFieldTexts DefaultFieldTexts();

enum class TListId { ListBox1, ListBox2 };

// One traced curve of a completed run: its angle and its points on the board,
// in map centimetres, as the lists show them.
struct TRunCurve {
  float U = 0;
  std::vector<std::pair<long double, long double>> Points;  // (x_cm, y_cm)
};

// What a completed run computed, for pictures and exports.
struct TRunRecord {
  TGridGeometry Geometry;
  long double ScaleDenominator = 0;
  std::vector<TRunCurve> Curves;  // in the order of the lists
};
enum class TLabelId { Label1, Label2 };

// What a build does to the window.
class TBuildTarget {
 public:
  virtual ~TBuildTarget() = default;
  // Appends one line at the end of a list.
  virtual void AppendLine(TListId list, const std::u16string& text) = 0;
  // Processes all pending window events and returns.
  virtual void ProcessEvents() = 0;
  // Sets a label's caption.
  virtual void SetCaption(TLabelId label, const std::u16string& text) = 0;
  // Called once after the captions when the run has completed; not called
  // for a run that failed.
  virtual void RunCompleted(const TRunRecord& /*record*/) {}

 protected:
  // Copied and moved only as part of a derived target, never sliced.
  TBuildTarget() = default;
  TBuildTarget(const TBuildTarget&) = default;
  TBuildTarget(TBuildTarget&&) = default;
  TBuildTarget& operator=(const TBuildTarget&) = default;
  TBuildTarget& operator=(TBuildTarget&&) = default;
};

// Reads Edit2, Edit1, Edit3 .. Edit8 into single precision, prepares the grid,
// only then reads Edit9, sweeps, appending each point's x text to ListBox1 and
// y text to ListBox2 (then processing events), and each curve end's angle text
// to both lists; on completion sets the two captions. Catches nothing: any
// goniogrid::Exception propagates with the lines already appended left in place.
void RunBuild(const TFieldTexts& fields, TBuildTarget& target);

}  // namespace goniogrid
