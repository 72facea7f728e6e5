#include "plot/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "numbers/utf.h"

namespace goniogrid::plot {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Message(const std::function<void()>& save) {
  try {
    save();
  } catch (const ESaveError& e) {
    return Utf16ToUtf8(e.Message());
  }
  return "(saved)";
}

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "safe_write_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // Reachable by an unprivileged user too.
    ::chmod(dir_.c_str(), 0755);
    old_mask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(old_mask_);
    std::system(("chmod -R u+w '" + dir_ + "' && rm -rf '" + dir_ + "'").c_str());
  }
  std::string dir_;
  mode_t old_mask_ = 022;
};

TEST_F(SafeWriteTest, NewFileHasTheBytesAndTheUsualModeAndNothingElseIsLeft) {
  const std::string path = dir_ + "/сетка.csv";
  SafeWriteFile(path, "U;x_cm;y_cm\n");
  EXPECT_EQ(Slurp(path), "U;x_cm;y_cm\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"сетка.csv"});
}

TEST_F(SafeWriteTest, ReplacedFileKeepsItsMode) {
  const std::string path = dir_ + "/grid.svg";
  Spit(path, "old content that is longer than the new one");
  ::chmod(path.c_str(), 0600);
  SafeWriteFile(path, "new");
  EXPECT_EQ(Slurp(path), "new");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.svg"});
}

// Runs `action` as an unprivileged user when the test runs as root (root
// writes anywhere), and hands back the text it returned.
std::string AsUnprivilegedUser(const std::function<std::string()>& action) {
  if (::geteuid() != 0) return action();
  int fds[2];
  if (::pipe(fds) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string text = "(could not drop privileges)";
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) text = action();
    (void)!::write(fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return text;
}

TEST_F(SafeWriteTest, FolderWithoutWritePermissionLeavesNoFile) {
  const std::string locked = dir_ + "/locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  ::chmod(locked.c_str(), 0555);
  const std::string path = locked + "/grid.pdf";
  const std::string message =
      AsUnprivilegedUser([&] { return Message([&] { SafeWriteFile(path, "%PDF-1.4"); }); });
  EXPECT_EQ(message, "Не удалось сохранить файл «" + path + "»: нет прав на запись");
  EXPECT_TRUE(Entries(locked).empty());
}

TEST_F(SafeWriteTest, MissingFolderOrAFolderInTheWay) {
  EXPECT_EQ(Message([&] { SafeWriteFile(dir_ + "/nowhere/grid.csv", "x"); }),
            "Не удалось сохранить файл «" + dir_ + "/nowhere/grid.csv»: папка не найдена");
  const std::string folder = dir_ + "/grid.csv";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(Message([&] { SafeWriteFile(folder, "x"); }),
            "Не удалось сохранить файл «" + folder + "»: под этим именем уже есть папка");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"});
  EXPECT_TRUE(Entries(folder).empty());
}

// The write step goes to /dev/full: the disk is full half way through.
int full_fd = -1;
ssize_t WriteToFullDisk(int fd, const void* data, size_t size) {
  if (size > 4) return ::write(fd, data, 4);  // some bytes reach the file first
  return ::write(full_fd, data, size);
}
int FsyncFails(int) {
  errno = EIO;
  return -1;
}
int RenameFails(const char*, const char*) {
  errno = EXDEV;
  return -1;
}

TEST_F(SafeWriteTest, FailureAtAnyStepLeavesTheTargetAsItWasAndNoTemporaryFile) {
  full_fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full_fd, 0);
  const TFileOps system = SystemFileOps();
  struct Case {
    TFileOps ops;
    std::string reason;
  };
  const Case cases[] = {
      {{WriteToFullDisk, system.Fsync, system.Rename}, "на диске нет места"},
      {{system.Write, FsyncFails, system.Rename}, "ошибка ввода-вывода"},
      {{system.Write, system.Fsync, RenameFails},
       "ошибка " + std::to_string(EXDEV) + " (" + std::strerror(EXDEV) + ")"},
  };
  for (const bool existing : {false, true}) {
    for (const Case& c : cases) {
      const std::string path = dir_ + "/grid.csv";
      if (existing) Spit(path, "the previous table");
      EXPECT_EQ(Message([&] { SafeWriteFile(path, "U;x_cm;y_cm\n23;1;2\n", c.ops); }),
                "Не удалось сохранить файл «" + path + "»: " + c.reason);
      if (existing) {
        EXPECT_EQ(Slurp(path), "the previous table") << c.reason;
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"}) << c.reason;
      } else {
        EXPECT_TRUE(Entries(dir_).empty()) << c.reason;
      }
    }
  }
  ::close(full_fd);
}

}  // namespace
}  // namespace goniogrid::plot
