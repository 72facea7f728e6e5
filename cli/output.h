// The standard output and the messages of goniogrid-cli.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "numbers/exception.h"

namespace goniogrid::cli {

// Writes the text as UTF-8 a piece at a time, so that a huge text needs no
// whole copy of its own.
void Write(std::FILE* out, std::u16string_view text);

// The standard output of printed text. A failed write or flush is kept and
// reported by Check, so that lost output never passes for success.
class TStdout {
 public:
  void Put(std::u16string_view text);
  void Put(const char* bytes);
  void Put(char c);
  // Throws formats::ESaveError when a write has failed.
  void Check() const;
  // Flushes, then Check.
  void Finish();

 private:
  void Note();
  int error_ = 0;
};

// "goniogrid-cli: " + message + "\n" on stderr.
void PrintDiagnostic(const std::string& message);

// The failure as the error box shows it, after "goniogrid-cli: ", on stderr;
// without a copy of a huge message.
void ReportFailure(const Exception& e);

}  // namespace goniogrid::cli
