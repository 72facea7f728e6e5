// The safe writing on Windows (run under Wine): wide names, replacing,
// devices refused, a failed write leaving the old file whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "formats/open_file.h"
#include "formats/safe_write.h"
#include "formats/wide_path.h"
#include "numbers/utf.h"

namespace goniogrid::formats {
namespace {

class SafeWriteWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    // A fresh folder: process numbers come again under Wine.
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
      folder_ = std::wstring(temp) + L"goniogrid-test-" + std::to_wstring(random());
      if (::CreateDirectoryW(folder_.c_str(), nullptr)) break;
      ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
      ASSERT_LT(attempt, 100);
    }
    dir_ = Utf8OfWide(folder_);
  }
  void TearDown() override {
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder_ + L"\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          ::RemoveDirectoryW(path.c_str());
        } else {
          ::DeleteFileW(path.c_str());
        }
      } while (::FindNextFileW(find, &found));
      ::FindClose(find);
    }
    ::RemoveDirectoryW(folder_.c_str());
  }

  // The bytes of a file read by its wide name; "(none)" when it is absent.
  std::string Read(const std::string& name) const {
    std::FILE* in = ::_wfopen(WidePath(dir_ + "\\" + name).c_str(), L"rb");
    if (in == nullptr) return "(none)";
    std::string bytes;
    for (int c; (c = std::fgetc(in)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(in);
    return bytes;
  }

  // The names in the folder, sorted by the system, joined by "|".
  std::string Names() const {
    std::string names;
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (!names.empty()) names += "|";
      names += Utf8OfWide(name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return names;
  }

  std::wstring folder_;
  std::string dir_;
};

TEST_F(SafeWriteWindows, CyrillicNamesWrittenAndReplacedWithBothSlashes) {
  // "сетка.csv", its bytes written as given (a "\n" stays one byte).
  const std::string name = "\xD1\x81\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0.csv";
  SafeWriteFile(dir_ + "\\" + name, "x;y\n1;2\n");
  EXPECT_EQ(Read(name), "x;y\n1;2\n");
  SafeWriteFile(dir_ + "/" + name, "new\r\n");
  EXPECT_EQ(Read(name), "new\r\n");
  EXPECT_EQ(Names(), name);  // no temporary file left beside it
}

TEST_F(SafeWriteWindows, DevicesAndFoldersRefusedNothingWritten) {
  ASSERT_TRUE(::CreateDirectoryW((folder_ + L"\\sub").c_str(), nullptr));
  const struct {
    std::string path;
    std::u16string reason;
  } cases[] = {
      {"NUL", u"под этим именем уже есть устройство"},
      {"con", u"под этим именем уже есть устройство"},
      {dir_ + "\\COM1.csv", u"под этим именем уже есть устройство"},
      {dir_ + "/lpt3", u"под этим именем уже есть устройство"},
      {dir_ + "\\sub", u"под этим именем уже есть папка"},
      {dir_ + "\\missing\\grid.csv", u"папка не найдена"},
      {dir_ + "\\", u"имя оканчивается на «/»: это имя папки, а не файла"},
  };
  for (const auto& c : cases) {
    try {
      SafeWriteFile(c.path, "bytes");
      ADD_FAILURE() << c.path << " written";
    } catch (const ESaveError& e) {
      EXPECT_EQ(e.Message(), u"Не удалось сохранить файл «" + Utf8ToUtf16(c.path) + u"»: " + c.reason);
    }
  }
  EXPECT_EQ(Names(), "sub");
}

ssize_t FullDisk(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

TEST_F(SafeWriteWindows, FailedWriteLeavesTheOldFileAndNoTemporary) {
  SafeWriteFile(dir_ + "\\grid.dxf", "old bytes");
  TFileOps ops = SystemFileOps();
  ops.Write = FullDisk;
  try {
    SafeWriteFile(dir_ + "\\grid.dxf", "new bytes", ops);
    ADD_FAILURE() << "written on a full disk";
  } catch (const ESaveError& e) {
    EXPECT_EQ(e.Message(), u"Не удалось сохранить файл «" + Utf8ToUtf16(dir_) +
                               u"\\grid.dxf»: на диске нет места");
  }
  EXPECT_EQ(Read("grid.dxf"), "old bytes");
  EXPECT_EQ(Names(), "grid.dxf");
}

TEST_F(SafeWriteWindows, FileOpenElsewhereWithoutLeaveIsNotReplaced) {
  SafeWriteFile(dir_ + "\\grid.csv", "old bytes");
  // Opened as most programs open a file to read it: others may read and
  // write it, not delete or replace it.
  const HANDLE reader = ::CreateFileW(WidePath(dir_ + "\\grid.csv").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  try {
    SafeWriteFile(dir_ + "\\grid.csv", "new bytes");
    ADD_FAILURE() << "replaced while open";
  } catch (const ESaveError& e) {
    EXPECT_EQ(e.Message(), u"Не удалось сохранить файл «" + Utf8ToUtf16(dir_) +
                               u"\\grid.csv»: файл открыт другой программой");
  }
  ::CloseHandle(reader);
  EXPECT_EQ(Read("grid.csv"), "old bytes");
  EXPECT_EQ(Names(), "grid.csv");
  // Closed, it is replaced.
  SafeWriteFile(dir_ + "\\grid.csv", "new bytes");
  EXPECT_EQ(Read("grid.csv"), "new bytes");
}

TEST_F(SafeWriteWindows, ReadOnlyTargetKeptAsItIs) {
  SafeWriteFile(dir_ + "\\grid.csv", "old bytes");
  const std::wstring wide = WidePath(dir_ + "\\grid.csv");
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    SafeWriteFile(dir_ + "\\grid.csv", "new bytes");
    ADD_FAILURE() << "a read-only file replaced";
  } catch (const ESaveError& e) {
    EXPECT_EQ(e.Message(), u"Не удалось сохранить файл «" + Utf8ToUtf16(dir_) +
                               u"\\grid.csv»: нет прав на запись");
  }
  EXPECT_EQ(Read("grid.csv"), "old bytes");
  EXPECT_EQ(Names(), "grid.csv");
  ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SafeWriteWindows, FilesOpenForReadingKnownByAnyOfTheirNames) {
  SafeWriteFile(dir_ + "\\boards.jsonl", "{}\n");
  SafeWriteFile(dir_ + "\\other.jsonl", "{}\n");
  std::FILE* in = OpenForReading(dir_ + "/boards.jsonl");
  ASSERT_NE(in, nullptr);
  EXPECT_TRUE(IsOpenForReading(dir_ + "\\BOARDS.jsonl"));
  EXPECT_TRUE(IsOpenForReading(dir_ + "\\.\\boards.jsonl"));
  EXPECT_FALSE(IsOpenForReading(dir_ + "\\other.jsonl"));
  EXPECT_FALSE(IsOpenForReading(dir_ + "\\missing.jsonl"));
  // Its bytes as they are, "\n" and all.
  EXPECT_EQ(std::fgetc(in), '{');
  EXPECT_EQ(std::fgetc(in), '}');
  EXPECT_EQ(std::fgetc(in), '\n');
  EXPECT_EQ(CloseReading(in), 0);
  EXPECT_FALSE(IsOpenForReading(dir_ + "\\boards.jsonl"));
}

TEST_F(SafeWriteWindows, BatchAllOrNone) {
  SafeWriteFile(dir_ + "\\a.csv", "old a");
  {
    TFileBatch batch;
    batch.Add(dir_ + "\\a.csv", "new a");
    EXPECT_THROW(batch.Add(dir_ + "\\NUL.json", "b"), ESaveError);
    // Dropped without Commit.
  }
  EXPECT_EQ(Read("a.csv"), "old a");
  EXPECT_EQ(Names(), "a.csv");
  TFileBatch batch;
  batch.Add(dir_ + "\\a.csv", "new a");
  batch.Add(dir_ + "/b.csv", "new b");
  batch.Commit();
  EXPECT_EQ(Read("a.csv"), "new a");
  EXPECT_EQ(Read("b.csv"), "new b");
  EXPECT_EQ(Names(), "a.csv|b.csv");
}

TEST_F(SafeWriteWindows, OnePlaceWhateverTheSlashOrCase) {
  ASSERT_TRUE(::CreateDirectoryW((folder_ + L"\\sub").c_str(), nullptr));
  const auto a = PlaceOf(dir_ + "\\sub\\Grid.CSV");
  const auto b = PlaceOf(dir_ + "/sub/grid.csv");
  const auto c = PlaceOf(dir_ + "\\sub\\..\\sub\\GRID.csv");
  const auto other = PlaceOf(dir_ + "\\grid.csv");
  ASSERT_TRUE(a && b && c && other);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(*a, *c);
  EXPECT_NE(*a, *other);
  EXPECT_FALSE(PlaceOf(dir_ + "\\missing\\grid.csv"));
}

}  // namespace
}  // namespace goniogrid::formats
