// The parts of the safe writing that every system shares: the reasons told
// for errno values, one file alone, the standard streams.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/safe_write.h"
#include "numbers/utf.h"

namespace goniogrid::formats {

// Each errno value listed here has its own Russian reason, and EACCES and EPERM share one.
std::u16string ErrnoReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return u"нет прав на запись";
    case ENOSPC:
      return u"на диске нет места";
#ifdef EDQUOT  // not in the Windows C runtime, where a quota is told as a full disk
    case EDQUOT:
      return u"превышена дисковая квота";
#endif
    case EROFS:
      return u"диск доступен только для чтения";
    case ENOENT:
      return u"папка не найдена";
    case ENOTDIR:
      return u"путь к папке неверен";
    case EISDIR:
      return u"под этим именем уже есть папка";
    case ENAMETOOLONG:
      return u"слишком длинное имя";
    case ELOOP:
      return u"символические ссылки образуют петлю";
    case EIO:
      return u"ошибка ввода-вывода";
    // Any other value gives its decimal number and the C library's strerror text, both converted
    // from UTF-8 to UTF-16.
    default:
      return u"ошибка " + Utf8ToUtf16(std::to_string(error)) + u" (" +
             Utf8ToUtf16(std::strerror(error)) + u")";
  }
}

// The path is converted from UTF-8 and set between guillemets before the reason.
std::u16string SaveErrorMessage(std::string_view path, int error) {
  return u"Не удалось сохранить файл «" + Utf8ToUtf16(path) + u"»: " + ErrnoReason(error);
}

// When Add or Commit throws, the batch's destructor drops whatever temporary file is still staged.
void SafeWriteFile(const std::string& path, std::string_view bytes, const TFileOps& ops) {
  TFileBatch batch(ops);
  batch.Add(path, bytes);
  batch.Commit();
}

std::u16string StdoutErrorMessage(int error) {
  return u"Не удалось записать в стандартный вывод: " + ErrnoReason(error);
}

namespace {

// errno is cleared first so that a stale value is not reported. A short fwrite skips the flush.
// When a failure leaves errno at 0, the message uses EIO.
void WriteStream(std::FILE* stream, std::string_view bytes, std::u16string (*message)(int)) {
  errno = 0;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
  const bool ok = written == bytes.size() && std::fflush(stream) == 0;
  if (!ok) throw ESaveError(message(errno != 0 ? errno : EIO));
}

}  // namespace

void WriteStdout(std::string_view bytes) {
  WriteStream(stdout, bytes, StdoutErrorMessage);
}

void WriteStderr(std::string_view bytes) {
  // The lambda captures nothing, so it converts to the function pointer WriteStream takes.
  WriteStream(stderr, bytes, [](int error) {
    return u"Не удалось записать в стандартный поток ошибок: " + ErrnoReason(error);
  });
}

}  // namespace goniogrid::formats
