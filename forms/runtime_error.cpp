#include "forms/runtime_error.h"

namespace forms {

namespace {
std::string Compose(int number, const std::string& description, const std::string& file) {
  std::string text = "Run-time error '" + std::to_string(number) + "':\n\n" + description;
  if (!file.empty()) text += ": " + file;
  return text;
}
}  // namespace

RuntimeError::RuntimeError(int number, std::string description, std::string file)
    : std::runtime_error(Compose(number, description, file)),
      number_(number),
      description_(std::move(description)),
      file_(std::move(file)) {}

std::string RuntimeError::report() const { return what(); }

}  // namespace forms
