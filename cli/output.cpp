#include "cli/output.h"

#include <algorithm>
#include <cerrno>

#include "formats/safe_write.h"
#include "numbers/utf.h"
#include "road/error_text.h"

namespace goniogrid::cli {
namespace {

constexpr char kProgram[] = "goniogrid-cli";

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

void Write(std::FILE* out, std::u16string_view text) {
  constexpr size_t kPiece = 1 << 16;
  for (size_t i = 0; i < text.size();) {
    size_t n = std::min(kPiece, text.size() - i);
    if (i + n < text.size() && IsHighSurrogate(text[i + n - 1])) --n;  // keep a pair whole
    const std::string utf8 = Utf16ToUtf8(text.substr(i, n));
    (void)std::fwrite(utf8.data(), 1, utf8.size(), out);
    i += n;
  }
}

void TStdout::Put(std::u16string_view text) {
  errno = 0;
  Write(stdout, text);
  if (std::ferror(stdout)) Note();
}

void TStdout::Put(const char* bytes) {
  errno = 0;
  if (std::fputs(bytes, stdout) == EOF) Note();
}

void TStdout::Put(char c) {
  errno = 0;
  if (std::fputc(c, stdout) == EOF) Note();
}

void TStdout::Check() const {
  if (error_ != 0) throw formats::ESaveError(formats::StdoutErrorMessage(error_));
}

void TStdout::Finish() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) Note();
  Check();
}

void TStdout::Note() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void PrintDiagnostic(const std::string& message) {
  (void)std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

void ReportFailure(const Exception& e) {
  // The final period depends on the last character only.
  (void)std::fflush(stdout);
  const std::u16string_view message = e.Message();
  const size_t last = message.empty() ? 0 : message.size() - 1;
  (void)std::fprintf(stderr, "%s: ", kProgram);
  Write(stderr, message.substr(0, last));
  Write(stderr, road::ErrorBoxText(std::u16string(message.substr(last))));
  (void)std::fputc('\n', stderr);
}

}  // namespace goniogrid::cli
