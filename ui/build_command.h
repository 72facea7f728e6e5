// The road of one build, without widgets: shared by the main window and the
// command-line companion.
#pragma once

#include <array>
#include <string>

namespace goniogrid {

// The nine field texts, Edit1 .. Edit9 at indices 0 .. 8.
using TFieldTexts = std::array<std::u16string, 9>;

// The defaults of the nine fields.
TFieldTexts DefaultFieldTexts();

enum class TListId { ListBox1, ListBox2 };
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
};

// Reads Edit2, Edit1, Edit3 .. Edit8 into single precision, prepares the grid,
// only then reads Edit9, sweeps, appending each point's x text to ListBox1 and
// y text to ListBox2 (then processing events), and each curve end's angle text
// to both lists; on completion sets the two captions. Catches nothing: any
// goniogrid::Exception propagates with the lines already appended left in place.
void RunBuild(const TFieldTexts& fields, TBuildTarget& target);

}  // namespace goniogrid
