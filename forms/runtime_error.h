// The run-time error: what ends the program when something the program relies
// on (a skin bitmap, for one) cannot be had. Nothing in the program traps it;
// the runtime reports it through the host and ends the process non-zero.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

struct RuntimeErrorCode {
  static constexpr int kOutOfMemory = 7;
  static constexpr int kInternalError = 51;
  static constexpr int kFileNotFound = 53;
  static constexpr int kPathNotFound = 76;
  static constexpr int kInvalidPicture = 481;
};

class RuntimeError : public std::runtime_error {
 public:
  // reason, when given, says what was wrong with the file.
  RuntimeError(int number, std::string description, std::string file, std::string reason = {});

  int number() const { return number_; }
  const std::string& description() const { return description_; }
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

  // The text the error report shows, e.g.
  //   Run-time error '53':
  //
  //   File not found: /opt/tesk-skin/skin/icon.bmp
  // or, with a reason,
  //   Invalid picture: /opt/tesk-skin/skin/icon.bmp (pixel data cut short)
  std::string report() const;

 private:
  int number_;
  std::string description_;
  std::string file_;
  std::string reason_;
};

}  // namespace forms
