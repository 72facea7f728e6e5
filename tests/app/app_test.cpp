// goniogrid answers --version and --help before any window or display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct TRun {
  int status;
  std::string out;
};

// Runs goniogrid with the arguments and no display at all.
TRun RunApp(const std::string& args) {
  const std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" GONIOGRID_APP "' " + args +
      " 2>&1 </dev/null";
  std::FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  const int rc = ::pclose(pipe);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
}

TEST(AppTest, VersionAndHelpNeedNoDisplay) {
  const std::string version = std::string("goniogrid ") + GONIOGRID_VERSION +
                              "\nCopyright (c) The goniogrid authors. Released under the MIT License.\n"
                              "Arithmetic: " GONIOGRID_ARITHMETIC "\n";
  for (const char* args : {"--version", "-V", "-style fusion --version"}) {
    const TRun r = RunApp(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out, version) << args;
  }
  for (const char* args : {"--help", "-h"}) {
    const TRun r = RunApp(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(r.out.rfind("Usage: goniogrid [OPTION]...\n", 0), 0u) << args;
    EXPECT_NE(r.out.find("\n  -V, --version  "), std::string::npos) << args;
  }
  // After "--" an option is not the window's: Qt starts, finds no display
  // and fails.
  const TRun qt = RunApp("-- --version");
  EXPECT_NE(qt.status, 0);
  EXPECT_EQ(qt.out.find("goniogrid 1"), std::string::npos);
}

}  // namespace
