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

// Runs goniogrid with the arguments and no display at all (or on Qt's
// offscreen platform, where Qt starts without one).
TRun RunApp(const std::string& args, const char* platform = "xcb") {
  // The window keeps its settings between runs: none of the user's are read
  // or written here.
  const std::string cmd = std::string("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=/nonexistent "
                                      "QT_QPA_PLATFORM=") +
                          platform + " '" GONIOGRID_APP "' " + args + " 2>&1 </dev/null";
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
    EXPECT_EQ(r.out.rfind("Usage: goniogrid [OPTION]... [FILE]\n", 0), 0u) << args;
    EXPECT_NE(r.out.find("\n  -V, --version  "), std::string::npos) << args;
  }
  // After "--" an option is not the window's: Qt starts, finds no display
  // and fails.
  const TRun qt = RunApp("-- --version");
  EXPECT_NE(qt.status, 0);
  EXPECT_EQ(qt.out.find("goniogrid 1"), std::string::npos);
}

// What is neither the window's option nor Qt's nor one board file is refused
// once Qt has taken its own, with the status 2 and the words of
// goniogrid-cli; no window opens.
TEST(AppTest, UnknownArgumentsAreRefused) {
  struct TCase {
    const char* args;
    const char* said;
  };
  for (const TCase& c : {TCase{"--bogus", "goniogrid: unrecognized option '--bogus'\n"},
                         TCase{"-style fusion -x", "goniogrid: unrecognized option '-x'\n"},
                         TCase{"a.goniogrid b.goniogrid",
                               "goniogrid: unexpected argument 'b.goniogrid'\n"},
                         TCase{"a.goniogrid --bogus", "goniogrid: unrecognized option '--bogus'\n"},
                         TCase{"''", "goniogrid: unexpected argument ''\n"},
                         TCase{"-- --version", "goniogrid: unrecognized option '--version'\n"}}) {
    const TRun r = RunApp(c.args, "offscreen");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.out.find(std::string(c.said) + "Try 'goniogrid --help' for more information.\n"),
              std::string::npos)
        << c.args << ": " << r.out;
  }
}

}  // namespace
