#include "formats/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "numbers/utf.h"

namespace goniogrid::formats {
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
    EXPECT_EQ(std::system(("chmod -R u+w '" + dir_ + "' && rm -rf '" + dir_ + "'").c_str()), 0);
  }
  // Writes with the ops of the test.
  void Save(const std::string& path, std::string_view bytes) { SafeWriteFile(path, bytes, ops_); }

  std::string dir_;
  mode_t old_mask_ = 022;
  TFileOps ops_ = SystemFileOps();
};

int NoUnnamedFiles(const char*) {
  errno = EOPNOTSUPP;
  return -1;
}

// Each behaviour holds both when the bytes go to an unnamed file (O_TMPFILE)
// and when the file system needs a named temporary file from the start.
class SafeWriteEachWay : public SafeWriteTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SafeWriteTest::SetUp();
    if (!Unnamed()) ops_.OpenUnnamed = NoUnnamedFiles;
  }
  bool Unnamed() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Ways, SafeWriteEachWay, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(SafeWriteEachWay, NewFileHasTheBytesAndTheUsualModeAndNothingElseIsLeft) {
  const std::string path = dir_ + "/сетка.csv";
  Save(path, "U;x_cm;y_cm\n");
  EXPECT_EQ(Slurp(path), "U;x_cm;y_cm\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"сетка.csv"});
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

TEST_P(SafeWriteEachWay, FolderWithoutWritePermissionLeavesNoFile) {
  const std::string locked = dir_ + "/locked";
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  ::chmod(locked.c_str(), 0555);
  const std::string path = locked + "/grid.pdf";
  const std::string message =
      AsUnprivilegedUser([&] { return Message([&] { Save(path, "%PDF-1.4"); }); });
  EXPECT_EQ(message, "Не удалось сохранить файл «" + path + "»: нет прав на запись");
  EXPECT_TRUE(Entries(locked).empty());
}

TEST_P(SafeWriteEachWay, MissingFolderOrAFolderInTheWay) {
  EXPECT_EQ(Message([&] { Save(dir_ + "/nowhere/grid.csv", "x"); }),
            "Не удалось сохранить файл «" + dir_ + "/nowhere/grid.csv»: папка не найдена");
  const std::string folder = dir_ + "/grid.csv";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(Message([&] { Save(folder, "x"); }),
            "Не удалось сохранить файл «" + folder + "»: под этим именем уже есть папка");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"});
  EXPECT_TRUE(Entries(folder).empty());
  // A name ending in "/" is a folder's, whether one is there or not.
  EXPECT_EQ(Message([&] { Save(folder + "/", "x"); }),
            "Не удалось сохранить файл «" + folder + "/»: под этим именем уже есть папка");
  EXPECT_EQ(Message([&] { Save(dir_ + "/newname/", "x"); }),
            "Не удалось сохранить файл «" + dir_ +
                "/newname/»: имя оканчивается на «/»: это имя папки, а не файла");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"});
}

// The system would take a name only up to a NUL byte and write another file.
TEST_P(SafeWriteEachWay, NameWithANulByteIsRefused) {
  const std::string path = dir_ + std::string("/nul.csv\0.txt", 13);
  EXPECT_EQ(Message([&] { Save(path, "x"); }),
            "Не удалось сохранить файл «" + path + "»: в имени есть нулевой байт");
  EXPECT_TRUE(Entries(dir_).empty());
}

// In a folder with the sticky bit only the owner of a file or of the folder
// may replace the file. A batch finds a file it may not replace when the
// file is added, so no file of it is put in place.
TEST_P(SafeWriteEachWay, FileTheRenameMayNotReplaceIsRefusedBeforeAnyIsInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
  const struct {
    const char* name;
    mode_t folder_mode;
    uid_t folder_owner, file_owner;
    bool replaced;
  } cases[] = {
      {"another user's file in a sticky folder", 01777, 0, 0, false},
      {"the user's own file in a sticky folder", 01777, 0, 65534, true},
      {"another user's file in the user's sticky folder", 01777, 65534, 0, true},
      {"another user's file in a folder open to all", 0777, 0, 0, true},
  };
  for (const auto& c : cases) {
    const std::string shared = dir_ + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folder_owner, 0), 0);
    Spit(shared + "/b.dxf", "old");
    ASSERT_EQ(::chmod((shared + "/b.dxf").c_str(), 0666), 0);
    ASSERT_EQ(::chown((shared + "/b.dxf").c_str(), c.file_owner, 0), 0);
    const std::string message = AsUnprivilegedUser([&] {
      return Message([&] {
        TFileBatch batch(ops_);
        batch.Add(shared + "/a.csv", "new a");
        batch.Add(shared + "/b.dxf", "new b");
        batch.Commit();
      });
    });
    if (c.replaced) {
      EXPECT_EQ(message, "(saved)") << c.name;
      EXPECT_EQ(Slurp(shared + "/a.csv"), "new a") << c.name;
      EXPECT_EQ(Slurp(shared + "/b.dxf"), "new b") << c.name;
    } else {
      EXPECT_EQ(message, "Не удалось сохранить файл «" + shared + "/b.dxf»: нет прав на запись")
          << c.name;
      EXPECT_EQ(Entries(shared), std::vector<std::string>{"b.dxf"}) << c.name;
      EXPECT_EQ(Slurp(shared + "/b.dxf"), "old") << c.name;
    }
    std::filesystem::remove_all(shared);
  }
}

// Paths that reach one folder and name one file there have one place,
// symbolic links followed, whether the file is there or not; hard links
// are files of their own to a rename.
TEST_F(SafeWriteTest, PlaceOfAFileIsItsFolderAndName) {
  ASSERT_EQ(::mkdir((dir_ + "/sub").c_str(), 0755), 0);
  Spit(dir_ + "/same", "x");
  ASSERT_EQ(::symlink("same", (dir_ + "/link").c_str()), 0);
  ASSERT_EQ(::symlink((dir_ + "/sub").c_str(), (dir_ + "/sublink").c_str()), 0);
  ASSERT_EQ(::link((dir_ + "/same").c_str(), (dir_ + "/hard").c_str()), 0);
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"/same", "/./same", true},    {"/same", "/sub/../same", true},
      {"/same", "/link", true},      {"/sub/new", "/sublink/new", true},
      {"/new", "//new", true},       {"/same", "/hard", false},
      {"/same", "/sub/same", false}, {"/new", "/New", false},
  };
  for (const auto& c : cases) {
    const std::optional<TFilePlace> a = PlaceOf(dir_ + c.a), b = PlaceOf(dir_ + c.b);
    ASSERT_TRUE(a && b) << c.b;
    EXPECT_EQ(*a == *b, c.same) << c.a << " " << c.b;
  }
  // No place: no folder, or no file name.
  for (const std::string& path : {dir_ + "/missing/new", dir_ + "/sub/", std::string()})
    EXPECT_FALSE(PlaceOf(path)) << path;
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
int LinkFails(int, const char*) {
  errno = EPERM;
  return -1;
}

TEST_P(SafeWriteEachWay, FailureAtAnyStepLeavesTheTargetAsItWasAndNoTemporaryFile) {
  full_fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full_fd, 0);
  struct Case {
    std::string step;
    std::string reason;
  };
  const Case cases[] = {
      {"write", "на диске нет места"},
      {"fsync", "ошибка ввода-вывода"},
      {"rename", "ошибка " + std::to_string(EXDEV) + " (" + std::strerror(EXDEV) + ")"},
      {"link", "нет прав на запись"},
  };
  for (const bool existing : {false, true}) {
    for (const Case& c : cases) {
      TFileOps ops = ops_;
      if (c.step == "write") ops.Write = WriteToFullDisk;
      if (c.step == "fsync") ops.Fsync = FsyncFails;
      if (c.step == "rename") ops.Rename = RenameFails;
      if (c.step == "link") ops.Link = LinkFails;
      // A named temporary file is never linked; a new unnamed one is linked
      // under the target's name and never renamed.
      if (c.step == "link" && !Unnamed()) continue;
      if (c.step == "rename" && Unnamed() && !existing) continue;
      const std::string path = dir_ + "/grid.csv";
      if (existing) Spit(path, "the previous table");
      EXPECT_EQ(Message([&] { SafeWriteFile(path, "U;x_cm;y_cm\n23;1;2\n", ops); }),
                "Не удалось сохранить файл «" + path + "»: " + c.reason)
          << c.step;
      if (existing) {
        EXPECT_EQ(Slurp(path), "the previous table") << c.step;
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"}) << c.step;
      } else {
        EXPECT_TRUE(Entries(dir_).empty()) << c.step;
      }
    }
  }
  ::close(full_fd);
}

// A file handed over piece by piece is the pieces in order; a producer that
// fails part-way (its own exception, or a write that fails after a first
// piece went out) leaves the target as it was and no temporary file, and the
// batch goes on with the next file.
TEST_P(SafeWriteEachWay, StreamedFileIsItsPiecesOrNothing) {
  const std::string path = dir_ + "/grid.svg";
  {
    TFileBatch batch(ops_);
    batch.Add(path, [](const TPieceWriter& write) {
      write("<svg>");
      for (int i = 0; i < 3; ++i) write("<circle/>");
      write("");
      write("</svg>\n");
    });
    batch.Commit();
  }
  EXPECT_EQ(Slurp(path), "<svg><circle/><circle/><circle/></svg>\n");

  full_fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full_fd, 0);
  for (const bool disk_full : {false, true}) {
    TFileOps ops = ops_;
    if (disk_full) ops.Write = WriteToFullDisk;
    TFileBatch batch(ops);
    std::string message = "(saved)";
    try {
      batch.Add(path, [disk_full](const TPieceWriter& write) {
        write("<svg>");
        if (!disk_full) throw Exception(u"the drawing failed");
        write("</svg>");
      });
    } catch (const Exception& e) {
      message = Utf16ToUtf8(e.Message());
    }
    EXPECT_EQ(message, disk_full ? "Не удалось сохранить файл «" + path + "»: на диске нет места"
                                 : std::string("the drawing failed"));
    EXPECT_EQ(Slurp(path), "<svg><circle/><circle/><circle/></svg>\n");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.svg"});
  }
  ::close(full_fd);
}

// The hidden temporary files of the writes in a folder.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> names;
  for (const std::string& name : Entries(dir))
    if (name[0] == '.') names.push_back(name);
  return names;
}

std::string LinkText(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  return n < 0 ? "(not a link)" : std::string(buffer, n);
}

TEST_P(SafeWriteEachWay, SymbolicLinkIsWrittenThroughAndStays) {
  ASSERT_EQ(::mkdir((dir_ + "/real").c_str(), 0755), 0);
  struct Case {
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::string file;  // the file the first link resolves to, under dir_
    bool exists;
  };
  const Case cases[] = {
      {{{"grid.csv", "real/grid.csv"}}, "real/grid.csv", true},
      {{{"grid.csv", dir_ + "/real/grid.csv"}}, "real/grid.csv", true},
      {{{"grid.csv", "chain"}, {"chain", "real/../real/grid.csv"}}, "real/grid.csv", true},
      {{{"grid.csv", "real/made.csv"}}, "real/made.csv", false},
      {{{"grid.csv", "chain"}, {"chain", "real/made.csv"}}, "real/made.csv", false},
  };
  for (const Case& c : cases) {
    const std::string file = dir_ + "/" + c.file;
    if (c.exists) {
      Spit(file, "the previous table, longer than the new one");
      ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    }
    for (const auto& [name, to] : c.links)
      ASSERT_EQ(::symlink(to.c_str(), (dir_ + "/" + name).c_str()), 0);

    const std::string path = dir_ + "/" + c.links[0].first;
    EXPECT_EQ(Message([&] { Save(path, "U;x_cm;y_cm\n"); }), "(saved)") << c.file;
    for (const auto& [name, to] : c.links) EXPECT_EQ(LinkText(dir_ + "/" + name), to) << c.file;
    EXPECT_EQ(Slurp(file), "U;x_cm;y_cm\n") << c.file;
    struct stat st;
    ASSERT_EQ(::lstat(file.c_str(), &st), 0) << c.file;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << c.file;
    EXPECT_EQ(st.st_mode & 07777, c.exists ? 0640u : 0644u) << c.file;
    EXPECT_EQ(Temporaries(dir_), std::vector<std::string>{}) << c.file;
    EXPECT_EQ(Temporaries(dir_ + "/real"), std::vector<std::string>{}) << c.file;

    for (const auto& link : c.links) ::unlink((dir_ + "/" + link.first).c_str());
    ::unlink(file.c_str());
  }
}

TEST_P(SafeWriteEachWay, LinkLoopIsReported) {
  const std::string path = dir_ + "/grid.csv";
  ASSERT_EQ(::symlink("loop", path.c_str()), 0);
  ASSERT_EQ(::symlink("grid.csv", (dir_ + "/loop").c_str()), 0);
  EXPECT_EQ(Message([&] { Save(path, "x"); }),
            "Не удалось сохранить файл «" + path + "»: символические ссылки образуют петлю");
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"grid.csv", "loop"}));
  EXPECT_EQ(LinkText(path), "loop");
}

// What stands under a name (kind, permissions, identity, device), to tell
// that it was left alone.
std::string NodeOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "(nothing)";
  std::ostringstream node;
  node << std::oct << st.st_mode << std::dec << " inode " << st.st_ino << " device "
       << ::major(st.st_rdev) << "," << ::minor(st.st_rdev);
  return node.str();
}

int MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
  return result;
}

// Each special file, made under the name itself and behind a link; it is
// refused and stays as it was, and nothing else appears in the folder.
void ExpectSpecialFileRefused(const TFileOps& ops, const std::string& dir, const std::string& name,
                              const std::function<int(const std::string&)>& make,
                              const std::string& reason) {
  for (const bool behind_link : {false, true}) {
    const std::string node = dir + "/" + name;
    ASSERT_EQ(make(node), 0) << name;
    const std::string path = behind_link ? dir + "/link" : node;
    if (behind_link) {
      ASSERT_EQ(::symlink(name.c_str(), path.c_str()), 0);
    }
    const std::string before = NodeOf(node);
    const std::vector<std::string> entries = Entries(dir);

    EXPECT_EQ(Message([&] { SafeWriteFile(path, "U;x_cm;y_cm\n", ops); }),
              "Не удалось сохранить файл «" + path + "»: " + reason)
        << name << (behind_link ? " behind a link" : "");
    EXPECT_EQ(NodeOf(node), before) << name;
    EXPECT_EQ(Entries(dir), entries) << name;
    if (behind_link) {
      EXPECT_EQ(LinkText(path), name);
    }

    ::unlink(path.c_str());
    std::remove(node.c_str());
  }
}

TEST_P(SafeWriteEachWay, ExistingTargetThatIsNotARegularFileIsRefused) {
  ExpectSpecialFileRefused(
      ops_, dir_, "grid.csv", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644); },
      "под этим именем уже есть именованный канал");
  ExpectSpecialFileRefused(ops_, dir_, "grid.svg", MakeSocket, "под этим именем уже есть сокет");
  ExpectSpecialFileRefused(
      ops_, dir_, "grid.pdf", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); },
      "под этим именем уже есть папка");
}

TEST_P(SafeWriteEachWay, DeviceNodeIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  // The same device as /dev/null.
  ExpectSpecialFileRefused(
      ops_, dir_, "grid.csv",
      [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)); },
      "под этим именем уже есть устройство");
}

TEST_P(SafeWriteEachWay, ReplacedFileKeepsItsPermissionsButNoSpecialBits) {
  const std::string path = dir_ + "/grid.svg";
  for (const mode_t mode : {0600, 0644, 0640, 0755, 04755, 02750, 06711, 01644, 07777}) {
    Spit(path, "old content that is longer than the new one");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Without root, chmod itself may drop the set-group-ID bit.
    const mode_t permissions = st.st_mode & 0777;
    Save(path, "new");
    EXPECT_EQ(Slurp(path), "new");
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, permissions) << std::oct << mode;
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.svg"});
  }
}

TEST_P(SafeWriteEachWay, NewFileModeIsTheUsualModeLessTheUmask) {
  for (const mode_t mask : {0, 02, 022, 027, 077, 0777}) {
    ::umask(mask);
    const std::string path = dir_ + "/grid.csv";
    Save(path, "x");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    ::unlink(path.c_str());
  }
}

// Another thread creating files while saves run must always see the umask
// in force: reading it must not set it, even for a moment.
TEST_P(SafeWriteEachWay, SavingNeverChangesTheUmaskForOtherThreads) {
  std::atomic<bool> saving{true};
  std::atomic<int> wrong{0}, created{0};
  std::thread other([&] {
    const std::string probe = dir_ + "/probe";
    while (saving.load()) {
      const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) continue;
      struct stat st;
      if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0644) ++wrong;
      ++created;
      ::close(fd);
      ::unlink(probe.c_str());
    }
  });
  const auto start = std::chrono::steady_clock::now();
  int saves = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
    const std::string path = dir_ + "/grid" + std::to_string(saves % 8) + ".csv";
    Save(path, "x");
    ::unlink(path.c_str());
    ++saves;
  }
  saving = false;
  other.join();
  EXPECT_GT(created.load(), 0);
  EXPECT_EQ(wrong.load(), 0) << "of " << created.load() << " files made during " << saves
                             << " saves";
  EXPECT_EQ(::umask(022), 022u);
}

TEST_P(SafeWriteEachWay, LongestLegalNameIsWritten) {
  // 255 bytes: ASCII, and two-byte UTF-8 letters.
  std::string cyrillic;
  for (int i = 0; i < 127; ++i) cyrillic += "ж";
  for (const std::string& name : {std::string(251, 'g') + ".csv", cyrillic + "x"}) {
    ASSERT_EQ(name.size(), 255u);
    const std::string path = dir_ + "/" + name;
    for (const char* bytes : {"the first table", "the second"}) {
      EXPECT_EQ(Message([&] { Save(path, bytes); }), "(saved)");
      EXPECT_EQ(Slurp(path), bytes);
      EXPECT_EQ(Entries(dir_), std::vector<std::string>{name});
    }
    ::unlink(path.c_str());
  }
  const std::string too_long = dir_ + "/" + std::string(252, 'g') + ".csv";
  EXPECT_EQ(Message([&] { Save(too_long, "x"); }),
            "Не удалось сохранить файл «" + too_long + "»: слишком длинное имя");
  EXPECT_TRUE(Entries(dir_).empty());
}

// A write killed at a random moment, again and again: the target is always
// the whole old file or the whole new one (or, for a new file, absent or the
// whole new one). A temporary file can be left only by a kill between the
// last two steps, and it then holds the whole new file. GONIOGRID_KILLS sets
// the number of kills (50 unless set).
TEST_F(SafeWriteTest, KilledWriteLeavesTheWholeOldOrTheWholeNewFile) {
  const char* env = std::getenv("GONIOGRID_KILLS");
  const int wanted = env != nullptr ? std::max(1, std::atoi(env)) : 50;
  std::string old_bytes(2 << 20, 'o'), new_bytes((2 << 20) + 4099, 'n');
  for (size_t i = 0; i < new_bytes.size(); i += 4096) new_bytes[i] = char('a' + i / 4096 % 26);
  const std::string path = dir_ + "/grid.pdf";

  // How long one write takes (the middle of three), to spread the kills
  // over it.
  std::vector<long> times_us;
  for (int i = 0; i < 3; ++i) {
    Spit(path, old_bytes);
    const auto start = std::chrono::steady_clock::now();
    SafeWriteFile(path, new_bytes);
    times_us.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count());
  }
  std::sort(times_us.begin(), times_us.end());
  const long took_us = std::max<long>(200, times_us[1]);

  // Outcomes of the killed writes, replacing a file and making a new one.
  int kills = 0, finished = 0, old_kept = 0, new_in_place = 0, absent = 0, new_made = 0,
      partial = 0, temporaries = 0, partial_temporaries = 0;
  std::mt19937 random(20240611);
  for (int round = 0; kills < wanted && round < 4 * wanted; ++round) {
    const bool replacing = round % 2 == 0;
    ::unlink(path.c_str());
    if (replacing) Spit(path, old_bytes);
    std::fflush(stdout);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      try {
        SafeWriteFile(path, new_bytes);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    // Some kills come after the end, so that every step is hit.
    ::usleep(std::uniform_int_distribution<long>(0, took_us * 6 / 5)(random));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    struct stat st;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    const std::string now = exists ? Slurp(path) : "";
    if (!killed) {
      ++finished;
      if (now != new_bytes) ++partial;
    } else {
      ++kills;
      if (replacing && now == old_bytes) {
        ++old_kept;
      } else if (replacing && now == new_bytes) {
        ++new_in_place;
      } else if (!replacing && !exists) {
        ++absent;
      } else if (!replacing && now == new_bytes) {
        ++new_made;
      } else {
        ++partial;
      }
    }
    for (const std::string& name : Temporaries(dir_)) {
      ++temporaries;
      if (Slurp(dir_ + "/" + name) != new_bytes) ++partial_temporaries;
      ::unlink((dir_ + "/" + name).c_str());
    }
  }
  std::printf(
      "[ kills ] %d kills (one write %ld us; %d writes finished first): replacing, old %d, new "
      "%d; new file, absent %d, new %d; partial %d; temporaries left %d (%d not the whole new "
      "file)\n",
      kills, took_us, finished, old_kept, new_in_place, absent, new_made, partial, temporaries,
      partial_temporaries);
  std::fflush(stdout);
  EXPECT_GE(kills, wanted);
  EXPECT_EQ(partial, 0);
  EXPECT_EQ(partial_temporaries, 0);
}

// A child process stopped at one step of a write tells the parent through
// this pipe, then waits for a signal.
int step_fd = -1;
[[noreturn]] void TellAndWait() {
  (void)!::write(step_fd, "s", 1);
  for (;;) ::pause();
}
ssize_t WriteHalfThenWait(int fd, const void* data, size_t size) {
  (void)!::write(fd, data, size / 2);
  TellAndWait();
}
int WaitInsteadOfRename(const char*, const char*) {
  TellAndWait();
}

// Forks a child that writes `path` with `ops` after `prepare`; returns once
// the child stands at its step.
pid_t StartStoppedWrite(const std::string& path, const TFileOps& ops,
                        const std::function<void()>& prepare) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    step_fd = fds[1];
    // The test's own runner may have left signals ignored.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
    prepare();
    try {
      SafeWriteFile(path, std::string(100000, 'n'), ops);
    } catch (...) {
    }
    ::_exit(3);
  }
  ::close(fds[1]);
  char step;
  if (::read(fds[0], &step, 1) != 1) step = 0;
  ::close(fds[0]);
  return step == 's' ? pid : -1;
}

TEST_P(SafeWriteEachWay, SignalRemovesTheTemporaryFileAndEndsTheProgram) {
  const std::string path = dir_ + "/grid.csv";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    for (const bool at_rename : {false, true}) {
      const std::string name = std::string(strsignal(signal)) + (at_rename ? " at rename" : "");
      Spit(path, "the previous table");
      TFileOps ops = ops_;
      if (at_rename) {
        ops.Rename = WaitInsteadOfRename;
      } else {
        ops.Write = WriteHalfThenWait;
      }
      const pid_t pid = StartStoppedWrite(path, ops, RemoveTemporariesOnSignals);
      ASSERT_GT(pid, 0) << name;
      // An unnamed file has no name until just before the rename.
      EXPECT_EQ(Temporaries(dir_).size(), Unnamed() && !at_rename ? 0u : 1u) << name;
      ::kill(pid, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << " " << status;
      EXPECT_EQ(Entries(dir_), std::vector<std::string>{"grid.csv"}) << name;
      EXPECT_EQ(Slurp(path), "the previous table") << name;
    }
  }
}

// Under nohup SIGHUP is ignored, and stays so; the other signals still
// remove the temporary file.
TEST_F(SafeWriteTest, IgnoredSignalStaysIgnored) {
  const std::string path = dir_ + "/grid.csv";
  TFileOps ops = ops_;
  ops.OpenUnnamed = NoUnnamedFiles;
  ops.Write = WriteHalfThenWait;
  const pid_t pid = StartStoppedWrite(path, ops, [] {
    ::signal(SIGHUP, SIG_IGN);
    RemoveTemporariesOnSignals();
  });
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGHUP);
  ::usleep(100000);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0);
  EXPECT_EQ(Temporaries(dir_).size(), 1u);
  ::kill(pid, SIGTERM);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(Entries(dir_).empty());
}

}  // namespace
}  // namespace goniogrid::formats
