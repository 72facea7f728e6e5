// The words of a wrong option, as goniogrid-cli prints them where
// getopt_long words them otherwise, against glibc's getopt_long itself.
#include "cli/option_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace goniogrid::cli {
namespace {

const option kLongs[] = {{"xs", required_argument, nullptr, 1},
                         {"xn", required_argument, nullptr, 2},
                         {"xa", required_argument, nullptr, 3},
                         {"scale", required_argument, nullptr, 4},
                         {"json", no_argument, nullptr, 5},
                         {"help", no_argument, nullptr, 'h'},
                         {"version", no_argument, nullptr, 'V'},
                         {"batch", optional_argument, nullptr, 'b'},
                         {nullptr, 0, nullptr, 0}};
constexpr char kShorts[] = "hVo:";

struct TScan {
  std::string Told;  // what was printed on stderr
  int Next = 0;      // optind after the '?'
  int Letter = 0;    // optopt
  std::vector<std::string> Words;  // the words as getopt_long left them
};

TScan Scan(const std::vector<std::string>& given, bool tell) {
  TScan scan;
  scan.Words = given;
  std::vector<char*> args;
  for (std::string& word : scan.Words) args.push_back(word.data());
  args.push_back(nullptr);
  optind = 0;
  opterr = tell ? 1 : 0;
  ::testing::internal::CaptureStderr();
  int code;
  while ((code = getopt_long(static_cast<int>(given.size()), args.data(), kShorts, kLongs,
                             nullptr)) != -1) {
    if (code != '?') continue;
    scan.Next = optind;
    scan.Letter = optopt;
    break;
  }
  scan.Told = ::testing::internal::GetCapturedStderr();
  opterr = 1;
  if (!tell) {
    std::vector<char*> left;
    for (std::string& word : scan.Words) left.push_back(word.data());
    scan.Told = WrongOptionText(left.data(), scan.Next, scan.Letter, kShorts, kLongs) + "\n";
  }
  return scan;
}

TEST(OptionErrors, GlibcWordsEveryFault) {
  if (!kGetoptTellsWrongOptions) GTEST_SKIP() << "glibc's getopt_long is the reference";
  const std::vector<std::vector<std::string>> cases = {
      {"goniogrid-cli", "--bad"},
      {"goniogrid-cli", "a", "--bad=1", "b"},
      {"goniogrid-cli", "--xs"},
      {"goniogrid-cli", "--xs", "1", "--sc"},        // an abbreviation's whole name
      {"goniogrid-cli", "--json=yes"},
      {"goniogrid-cli", "--js=1"},
      {"goniogrid-cli", "--x", "1"},                 // ambiguous: the three in order
      {"goniogrid-cli", "--x=1"},
      {"goniogrid-cli", "-q"},
      {"goniogrid-cli", "-hq"},
      {"goniogrid-cli", "--help", "-qh"},            // a short fault after a long option
      {"goniogrid-cli", "-o"},
      {"goniogrid-cli: fix", "--alpha", "30"},
  };
  for (const auto& words : cases) {
    const TScan glibc = Scan(words, true);
    ASSERT_FALSE(glibc.Told.empty()) << words[1];
    EXPECT_EQ(Scan(words, false).Told, glibc.Told) << words[1];
  }
}

TEST(OptionErrors, WordsByHand) {
  // Independent of any getopt_long: the words of the usual faults.
  std::string program = "goniogrid-cli", bad = "--bad=1", xs = "--xs", x = "--x", q = "-q";
  char* args[] = {program.data(), bad.data(), xs.data(), x.data(), q.data()};
  EXPECT_EQ(WrongOptionText(args, 2, 0, kShorts, kLongs),
            "goniogrid-cli: unrecognized option '--bad=1'");
  EXPECT_EQ(WrongOptionText(args, 3, 1, kShorts, kLongs),
            "goniogrid-cli: option '--xs' requires an argument");
  EXPECT_EQ(WrongOptionText(args, 4, 0, kShorts, kLongs),
            "goniogrid-cli: option '--x' is ambiguous; possibilities: '--xs' '--xn' '--xa'");
  EXPECT_EQ(WrongOptionText(args, 5, 'q', kShorts, kLongs), "goniogrid-cli: invalid option -- 'q'");
  EXPECT_EQ(WrongOptionText(args, 5, 'o', kShorts, kLongs),
            "goniogrid-cli: option requires an argument -- 'o'");
}

}  // namespace
}  // namespace goniogrid::cli
