// Base of every failure the program reports in its error box.
#pragma once

#include <exception>
#include <string>

namespace goniogrid {

// A failure with a message in UTF-16, shown as it stands (plus the final
// period of the error box) to the user.
class Exception : public std::exception {
 public:
  explicit Exception(std::u16string message);
  const std::u16string& Message() const noexcept { return message_; }
  // The message in UTF-8.
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::string utf8_;
};

// A text that is not a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace goniogrid
