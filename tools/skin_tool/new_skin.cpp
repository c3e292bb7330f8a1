/*
 * Makes a new skin folder from the default skin and describes its files in SKIN.txt. MakeNewSkin
 * copies the two folders, has CheckSkin run on the copy, and passes the report to SkinText for the
 * file and to PlainReport for the summary it prints. NewSkinProblem is a separate test that
 * MakeNewSkin does not call, so it has to be asked beforehand.
 */
#include "tools/skin_tool/new_skin.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/skin_tool/check.h"
#include "tools/skin_tool/utf8_paths.h"

namespace skintool {

namespace fs = std::filesystem;

std::optional<std::string> NewSkinProblem(const std::string& folder) {
  const fs::path path = FromUtf8(folder);
  std::error_code error;
  // The link itself is looked at, so a symlink is refused even when it leads to an empty folder.
  const fs::file_status status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) {
    // Made absolute first because a bare name such as "mine" has no parent path of its own.
    const fs::path parent = fs::absolute(path, error).parent_path();
    if (!fs::is_directory(parent, error))
      return "'" + folder + "': its folder " + ToUtf8(parent) + " does not exist";
    return std::nullopt;
  }
  if (status.type() != fs::file_type::directory)
    return "'" + folder + "' is a file: new makes a skin in a new or empty folder";
  // A folder that cannot be read is refused as well, through `error`.
  if (!fs::is_empty(path, error) || error)
    return "'" + folder + "' already holds files: new makes a skin in a new or empty folder";
  return std::nullopt;
}

std::string SkinText(const CheckReport& report) {
  std::string text =
      "Tesk Skin: the files of this skin\n"
      "\n"
      "The program reads these files of skin/ and wav/ beside it, by these names (lower\n"
      "case: Linux file names are case-sensitive), afresh at every use. Replace any of them\n"
      "with a picture or sound of your own under the same name; a picture of at least the\n"
      "size the frame draws of it works. Then:\n"
      "  tesk-skin-tool check DIR                 what the program makes of each file\n"
      "  tesk-skin-tool preview DIR -o OUT.png    the window in every look and state\n"
      "  tesk-skin-tool watch DIR -o OUT.png      the preview again at every change\n"
      "  tesk-skin-tool map DIR -o OUT.png        where each tile goes\n"
      "\n";
  for (const FileVerdict& v : report.files) {
    if (v.firstStep < 0) continue;
    std::string line = v.file + "  ";
    // A sound's line gives its format where a picture's gives its size; the colon and the drawn
    // part are left out when `drawn` is empty.
    if (v.sound)
      line += v.format + "; " + v.role + ", " + v.use;
    else
      line += std::to_string(v.width) + " x " + std::to_string(v.height) + "; " + v.role +
              (v.drawn.empty() ? "" : ": " + v.drawn) + "; " + v.use;
    text += line + "\n";
  }
  return text;
}

int MakeNewSkin(SkinPlatform& platform, const std::string& folder) {
  const fs::path from = FromUtf8(platform.executableFolder());
  const fs::path to = FromUtf8(folder);
  std::error_code error;
  // Both source folders are checked before anything is created, so a missing one leaves no
  // half-made skin behind.
  for (const char* part : {"skin", "wav"})
    if (!fs::is_directory(from / part, error)) {
      std::fprintf(stderr, "tesk-skin-tool: no default skin beside the tool (%s)\n",
                   ToUtf8(from / part).c_str());
      return 1;
    }
  fs::create_directories(to, error);
  // `error` carries over: after a failure, in create_directories or in the first copy, nothing
  // more is copied.
  for (const char* part : {"skin", "wav"})
    if (!error) fs::copy(from / part, to / part, fs::copy_options::recursive, error);
  if (error) {
    std::fprintf(stderr, "tesk-skin-tool: cannot make %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  const std::string dir = ToUtf8(fs::absolute(to, error).lexically_normal());
  // The check comes before SKIN.txt because the text is built from its report.
  const CheckReport report = CheckSkin(platform, dir);
  std::ofstream out(to / "SKIN.txt", std::ios::binary | std::ios::trunc);
  out << SkinText(report);
  // Closed before the test so that a failure in the last flush counts too; a failed open also
  // shows up here.
  out.close();
  if (!out) {
    std::fprintf(stderr, "tesk-skin-tool: cannot write %s\n", ToUtf8(to / "SKIN.txt").c_str());
    return 1;
  }
  std::printf("made %s: the default skin's %zu files, and SKIN.txt on what each is\n",
              folder.c_str(), report.files.size());
  const std::string plain = PlainReport(report);
  // Only the tail from the last "summary: " is printed. PlainReport must contain it, since substr
  // throws when rfind finds nothing.
  const size_t summary = plain.rfind("summary: ");
  std::printf("%s", plain.substr(summary).c_str());
  return report.exitStatus();
}

}  // namespace skintool
