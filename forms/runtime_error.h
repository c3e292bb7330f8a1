// The run-time error: what ends the program when something the program relies
// on (a skin bitmap, for one) cannot be had. Nothing in the program traps it;
// the runtime reports it through the host and ends the process non-zero.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

struct RuntimeErrorCode {
  static constexpr int kFileNotFound = 53;
  static constexpr int kInvalidPicture = 481;
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::string description, std::string file);

  int number() const { return number_; }
  const std::string& description() const { return description_; }
  const std::string& file() const { return file_; }

  // The text the error report shows, e.g.
  //   Run-time error '53':
  //
  //   File not found: /opt/tesk-skin/skin/icon.bmp
  std::string report() const;

 private:
  int number_;
  std::string description_;
  std::string file_;
};

}  // namespace forms
