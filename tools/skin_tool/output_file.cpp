/*
 * Decides whether a path can take a picture and puts the picture there in two steps, a temporary
 * file and a rename. SavePicture asks OutputProblem itself, so callers need not do so first.
 */
#include "tools/skin_tool/output_file.h"

#include <filesystem>
#include <random>

#include "tools/skin_tool/utf8_paths.h"

namespace skintool {

namespace fs = std::filesystem;

std::optional<std::string> OutputProblem(const std::string& path) {
  const fs::path out = FromUtf8(path);
  std::error_code error;
  // Not followed: a symlink is replaced, never written through.
  const fs::file_status status = fs::symlink_status(out, error);
  // Tested before `error`, because a missing file may set that as well. A bare file name has no
  // parent path, so the current folder stands in.
  if (status.type() == fs::file_type::not_found) {
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "its folder " + ToUtf8(folder) + " does not exist";
    return std::nullopt;
  }
  if (error) return "cannot be looked at (" + error.message() + ")";
  if (status.type() == fs::file_type::regular || status.type() == fs::file_type::symlink)
    return std::nullopt;
  return "not a regular file (a picture is written to a regular file or a new one)";
}

bool SavePicture(SkinPlatform& platform, const forms::Image& image, const std::string& path,
                 std::string& error) {
  if (const auto problem = OutputProblem(path)) {
    error = *problem;
    return false;
  }
  const fs::path out = FromUtf8(path);
  std::random_device seed;
  // In the same folder as the target, so the rename stays on one file system; the random number
  // keeps two runs from sharing a part file.
  fs::path part = out;
  part += FromUtf8(".part-" + std::to_string(seed()));
  if (!platform.savePng(image, ToUtf8(part))) {
    std::error_code ignored;
    fs::remove(part, ignored);
    error = "the picture could not be written";
    return false;
  }
  std::error_code failed;
  fs::rename(part, out, failed);
  if (failed) {
    // Where a rename does not replace a file, the old one goes first.
    std::error_code ignored;
    fs::remove(out, ignored);
    fs::rename(part, out, failed);
  }
  if (failed) {
    std::error_code ignored;
    // The part file is removed on failure so that no stray copy stays beside the target.
    fs::remove(part, ignored);
    error = failed.message();
    return false;
  }
  return true;
}

}  // namespace skintool
