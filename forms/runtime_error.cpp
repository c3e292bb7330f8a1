/*
 * Composes the full report text once, during construction, and stores it as the exception's
 * message, so what() and report() give the same string.
 */
#include "forms/runtime_error.h"

namespace forms {

namespace {
std::string Compose(int number, const std::string& description, const std::string& file,
                    const std::string& reason) {
  std::string text = "Run-time error '" + std::to_string(number) + "':\n\n" + description;
  if (!file.empty()) text += ": " + file;
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}
}  // namespace

// The base class is initialised before the members, so Compose reads the strings before the moves
// take them.
RuntimeError::RuntimeError(int number, std::string description, std::string file,
                           std::string reason)
    : std::runtime_error(Compose(number, description, file, reason)),
      number_(number),
      description_(std::move(description)),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

std::string RuntimeError::report() const { return what(); }

}  // namespace forms
