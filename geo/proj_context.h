// A PROJ context of the program's own and the small helpers every file of
// geo/ that talks to PROJ shares: the owning pointer of PROJ's objects, the
// names PROJ gives them, the numbers of the messages.
#pragma once

#include <proj.h>

#include <memory>
#include <string>
#include <string_view>

#include "geo/proj_files.h"
#include "x87/ext.h"

namespace goniogrid::geo {

struct TPjDelete {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using TPj = std::unique_ptr<PJ, TPjDelete>;

// A PROJ context of its own, whose error log is kept rather than printed.
// It never reaches for the network, whatever PROJ_NETWORK or proj.ini say,
// keeps no cache of grids, and opens only regular files (geo/proj_files.h).
class TContext {
 public:
  TContext();
  ~TContext();
  TContext(const TContext&) = delete;
  TContext& operator=(const TContext&) = delete;
  TContext(TContext&&) = delete;
  TContext& operator=(TContext&&) = delete;

  PJ_CONTEXT* get() const { return ctx_; }
  void ClearLog() const { log_.clear(); }
  // The last file PROJ was refused for not being a regular file, or "".
  const std::string& NotRegular() const { return files_.NotRegular; }

  // Why the last call failed: what PROJ logged, without the name of the
  // function that logged it, else the text of its error number.
  std::u16string Reason(int error) const;

 private:
  static void Log(void* data, int level, const char* message);

  PJ_CONTEXT* ctx_;
  mutable std::string log_;
  TProjFiles files_;
};

// PROJ's name of the object, "" when it has none.
std::u16string NameOf(const PJ* obj);

// Whether the two ASCII texts are the same but for the case of letters.
bool SameName(std::string_view a, std::string_view b);

// Numbers in messages: metres to the millimetre, degrees to 6 decimals, a
// bound of an area of use as short as it is given (24, 30.01).
std::u16string Metres(ext::Ext v);
std::u16string Degrees(double v);
std::u16string Bound(double v);

}  // namespace goniogrid::geo
