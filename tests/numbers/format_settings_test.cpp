// The decimal separator taken from the user's locale.
#include "numbers/format_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace goniogrid {
namespace {

// Sets an environment variable for one scope.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvGuard() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Compiles locales into a private directory (LOCPATH), so the test does not
// depend on the locales installed on the machine.
class LocaleSeparator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("goniogrid-locales-" + std::to_string(getpid())));
    std::filesystem::create_directories(*dir_);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(*dir_, ignored);
    delete dir_;
    dir_ = nullptr;
  }

  // The separator with LC_ALL naming `name` compiled for UTF-8 into the
  // private directory; 0 when localedef cannot build it.
  static char16_t SeparatorOf(const char* name) {
    const std::string locale = std::string(name) + ".UTF-8";
    const std::string path = (*dir_ / locale).string();
    const std::string command =
        std::string("localedef -i ") + name + " -f UTF-8 '" + path + "' >/dev/null 2>&1";
    // Whether it worked is told by the folder it makes (its status is 1 for
    // a warning too).
    const int status = std::system(command.c_str());
    (void)status;
    if (!std::filesystem::exists(path)) return 0;
    EnvGuard locpath("LOCPATH", dir_->c_str());
    EnvGuard all("LC_ALL", locale.c_str());
    return LocaleDecimalSeparator();
  }

  static std::filesystem::path* dir_;
};

std::filesystem::path* LocaleSeparator::dir_ = nullptr;

TEST_F(LocaleSeparator, CommaLocale) {
  const char16_t separator = SeparatorOf("de_DE");
  if (separator == 0) GTEST_SKIP() << "localedef could not build de_DE";
  EXPECT_EQ(separator, u',');
  // Reading it left the process in the "C" locale.
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
  EXPECT_STREQ(buffer, "1.5");
}

TEST_F(LocaleSeparator, MultiByteSeparatorIsDecoded) {
  // The Pashto locale's separator is U+066B, two bytes in UTF-8.
  const char16_t separator = SeparatorOf("ps_AF");
  if (separator == 0) GTEST_SKIP() << "localedef could not build ps_AF";
  EXPECT_EQ(separator, u'\u066B');
}

TEST_F(LocaleSeparator, DotLocale) {
  const char16_t separator = SeparatorOf("en_US");
  if (separator == 0) GTEST_SKIP() << "localedef could not build en_US";
  EXPECT_EQ(separator, u'.');
}

TEST(LocaleSeparatorFallback, CAndUnknownLocalesGiveDot) {
  {
    EnvGuard all("LC_ALL", "C");
    EXPECT_EQ(LocaleDecimalSeparator(), u'.');
  }
  {
    EnvGuard all("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(LocaleDecimalSeparator(), u'.');
  }
}

}  // namespace
}  // namespace goniogrid
