/*
 * Runs the skin tool's command line and turns the result into the process's exit status. RunTool
 * parses and checks the arguments first, and creates the platform after they pass, handing it to
 * the check, preview, map, new or watch code. A wrong command line goes through UsageError and
 * gives 2; otherwise the status comes from the chosen command. Watch differs in that it loops,
 * comparing each check report with the previous one and writing the preview again until the folder
 * watch ends.
 */
#include "tools/skin_tool/tool_main.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "tesk_version.h"
#include "tools/skin_tool/check.h"
#include "tools/skin_tool/map.h"
#include "tools/skin_tool/new_skin.h"
#include "tools/skin_tool/output_file.h"
#include "tools/skin_tool/preview.h"
#include "tools/skin_tool/utf8_paths.h"
#include "tools/skin_tool/watch.h"

namespace skintool {

// The limits and defaults quoted here (1 to 8192, 1 to 16, map's 2) are separate copies of those
// in ParseSize, ParseScale, RunTool and its messages, so a change to one has to be made in all of
// them.
const char* const kHelp =
    "Usage: tesk-skin-tool check DIR [--json]\n"
    "  or:  tesk-skin-tool preview DIR -o OUT.png [--size WxH] [--scale N]\n"
    "  or:  tesk-skin-tool map [DIR] -o OUT.png [--scale N]\n"
    "  or:  tesk-skin-tool new DIR\n"
    "  or:  tesk-skin-tool watch DIR -o OUT.png [--size WxH] [--scale N]\n"
    "Check, preview and map a skin of Tesk Skin without a display: the program\n"
    "itself runs with the skin's files, read by its own readers.\n"
    "DIR is a program folder: it holds skin/ and wav/.\n"
    "\n"
    "Commands:\n"
    "  check DIR      every file the program uses, its verdict (ok, warning, error)\n"
    "                 and hints on what to do, when it is first used, and whether\n"
    "                 the program runs with the skin to the end\n"
    "  preview DIR    the window as the program draws it, in both looks and every\n"
    "                 button state, at the start-up size and the minimum; a file\n"
    "                 that would end the program is drawn as a hatched placeholder\n"
    "  map [DIR]      where each tile goes and how large each part is, on the skin\n"
    "                 of DIR (without DIR, the default skin beside the tool)\n"
    "  new DIR        a new skin folder DIR (new or empty) with the default skin's\n"
    "                 files and SKIN.txt, what each file is and where it is drawn\n"
    "  watch DIR      writes the preview again whenever a file of the skin changes,\n"
    "                 printing what the check says differently; Ctrl+C ends it\n"
    "\n"
    "Options:\n"
    "  --json         check: the report as one JSON object, every hint included\n"
    "  -o OUT.png     the picture to write: a regular file (replaced) or a new one\n"
    "  --size WxH     preview, watch: the first size in pixels instead of the\n"
    "                 start-up size, each 1 to 8192\n"
    "  --scale N      preview, map, watch: every pixel N x N, 1 to 16 (map: 2)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status: 0 the skin works (warnings too), 1 a file of the skin ends the\n"
    "program or a picture could not be written, 2 a wrong command line.\n";

namespace {

constexpr const char* kTryHelp = "; see 'tesk-skin-tool --help'";

// Returns the status so that a caller can report and leave in one statement. The reason needs no
// closing punctuation, since the pointer to --help is appended with its own semicolon.
int UsageError(const std::string& why) {
  std::fprintf(stderr, "tesk-skin-tool: %s%s\n", why.c_str(), kTryHelp);
  return 2;
}

// The folder as the program would have it: absolute, no trailing separator
// (the root is the empty folder, so that its files are "/skin/..."); or why
// it is not one.
std::optional<std::string> SkinFolder(const std::string& given, std::string& problem) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(FromUtf8(given), error);
  // The error_code overloads keep a bad path from throwing; the outcome is read from the file
  // type, not from the code.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    problem = "'" + given + "' does not exist (DIR is a program folder holding skin/ and wav/)";
    return std::nullopt;
  }
  if (status.type() != std::filesystem::file_type::directory) {
    problem = "'" + given +
              "' is a file, not a folder (DIR is a program folder holding skin/ "
              "and wav/)";
    return std::nullopt;
  }
  // Normalising can itself leave a trailing separator, so the stripping comes after it: "." in
  // /home/u becomes "/home/u/" and then "/home/u", while "/" ends up empty.
  std::string text = ToUtf8(path.lexically_normal());
  while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

// Writes w and h only on success, and then both are at least 1, which lets RunTool keep 0 for "no
// --size given".
bool ParseSize(const std::string& text, int32_t& w, int32_t& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  // The fourth conversion is there to catch trailing text. "600x400" fills three fields and
  // passes, "600x400px" fills four and is refused, and "600x" fills two.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (a <= 0 || b <= 0 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

bool ParseScale(const std::string& text, int& scale) {
  int n = 0;
  char extra = 0;
  // As in ParseSize, the extra character must stay unread: "2" converts one field, "2.5" converts
  // two and is refused. Zero is refused too, so it can mean "no --scale given".
  if (std::sscanf(text.c_str(), "%d%c", &n, &extra) != 1 || n < 1 || n > 16) return false;
  scale = n;
  return true;
}

std::string Version() {
  return std::string("tesk-skin-tool (") + TESK_PRODUCT_NAME + ") " +
         std::to_string(TESK_VERSION_MAJOR) + "." + std::to_string(TESK_VERSION_MINOR) + "." +
         std::to_string(TESK_VERSION_PATCH) + "\nMade by " + TESK_MAKER + ", " + TESK_MAKER_URL +
         "\n";
}

// Flushed at once because stdout may be a pipe or file, where a running watch's messages would
// otherwise sit in the buffer.
void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The lines of a check report, by file (the summary under "summary").
std::map<std::string, std::string> ReportLines(const std::string& report) {
  std::map<std::string, std::string> lines;
  size_t at = 0;
  while (at < report.size()) {
    const size_t end = report.find('\n', at);
    const std::string line = report.substr(at, end - at);
    // The first ": " ends the key, so "a.bmp: x: y" is filed under "a.bmp". A line without one is
    // its own key, as npos makes substr take it whole. Of two lines with the same key, the later
    // is kept.
    const size_t colon = line.find(": ");
    lines[line.substr(0, colon)] = line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Returns 1 if the folder cannot be watched and 0 once the watch ends. A skin that fails its check
// or preview does not stop the loop, so its files can be corrected while it runs.
int Watch(SkinPlatform& platform, const std::string& dir, const std::string& out,
          const PreviewOptions& options) {
  std::string why;
  // Set up before the first check, so a folder that cannot be watched is reported before any
  // picture is written.
  const std::unique_ptr<FolderWatch> watch = WatchFolder(dir, why);
  if (!watch) {
    std::fprintf(stderr, "tesk-skin-tool: cannot watch %s: %s\n", dir.c_str(), why.c_str());
    return 1;
  }
  std::map<std::string, std::string> last;
  for (bool first = true;; first = false) {
    const std::string report = PlainReport(CheckSkin(platform, dir));
    const std::map<std::string, std::string> lines = ReportLines(report);
    if (first) {
      Print(report);
    } else {
      // What the check says differently: each changed or new line, and the
      // files that are gone.
      std::string changes;
      // The summary is held back here and added after the files. The map orders the changes by
      // file name, not by their order in the report.
      for (const auto& [file, line] : lines)
        if (file != "summary" && (!last.count(file) || last.at(file) != line))
          changes += line + "\n";
      for (const auto& [file, line] : last)
        if (!lines.count(file)) changes += file + ": gone\n";
      // at() throws on a missing key, so every plain report must contain a summary line.
      if (lines.at("summary") != last.at("summary")) changes += lines.at("summary") + "\n";
      Print(changes.empty() ? "no change in the check\n" : changes);
    }
    last = lines;
    // The preview's own messages (the failing files) go to stderr as always.
    WritePreview(platform, dir, out, options);
    Print("wrote " + out + "; watching " + (dir.empty() ? "/" : dir) + " (Ctrl+C ends)\n");
    if (watch->wait(-1) == FolderWatch::Event::Ended) return 0;
    // A save is often several writes: wait for 150 ms of quiet first.
    for (;;) {
      // Each further change starts a new 150 ms wait: writes at 0, 100 and 200 ms lead to one new
      // check, at about 350 ms.
      const FolderWatch::Event event = watch->wait(150);
      if (event == FolderWatch::Event::Ended) return 0;
      if (event == FolderWatch::Event::Quiet) break;
    }
  }
}

}  // namespace

// Takes the arguments without the program's name; args[0] is the command. The factory is not
// called for --help, --version or a refused command line.
int RunTool(const std::vector<std::string>& args,
            const std::function<std::unique_ptr<SkinPlatform>()>& makePlatform) {
  // Scanned ahead of all parsing, so --help works after any mistake, even in the place of an
  // option's value. If both options are present, the first one wins.
  for (const std::string& a : args) {
    if (a == "--help") {
      Print(kHelp);
      return 0;
    }
    if (a == "--version") {
      Print(Version());
      return 0;
    }
  }
  if (args.empty()) return UsageError("no command");
  const std::string& command = args[0];
  const bool pictures = command == "preview" || command == "map" || command == "watch";
  if (command != "check" && command != "new" && !pictures)
    return UsageError(command[0] == '-' ? "unknown option '" + command + "'"
                                        : "unknown command '" + command + "'");
  std::optional<std::string> folder, out;
  bool json = false;
  int32_t width = 0, height = 0;
  int scale = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--json" && command == "check") {
      json = true;
    } else if (a == "-o" && pictures) {
      if (!hasValue) return UsageError("-o needs the picture's file name");
      out = args[++i];
    } else if (a == "--size" && (command == "preview" || command == "watch")) {
      // ParseSize's argument advances i, but only when a value exists. The message therefore names
      // the value if there was one and stays blank otherwise.
      if (!hasValue || !ParseSize(args[++i], width, height))
        return UsageError("--size " + (hasValue ? args[i] : std::string()) +
                          ": takes WxH, each 1 to 8192 pixels (e.g. 600x400)");
    } else if (a == "--scale" && pictures) {
      if (!hasValue || !ParseScale(args[++i], scale))
        return UsageError("--scale " + (hasValue ? args[i] : std::string()) +
                          ": takes a whole number from 1 to 16");
    } else if (!a.empty() && a[0] == '-') {
      // Also reached by a known option that does not fit the command, such as --json with preview.
      // A folder whose name starts with a dash has to be given as "./-name".
      return UsageError("unknown option '" + a + "' for " + command);
    } else if (!folder) {
      folder = a;
    } else {
      return UsageError("unexpected argument '" + a + "'");
    }
  }
  // From here on, folder is set for every command but map, and out for every picture command; the
  // dereferences below rely on it.
  if (!folder && command != "map") return UsageError(command + " needs a program folder DIR");
  if (pictures && !out) return UsageError(command + " needs -o OUT.png");
  if (out) {
    if (const auto problem = OutputProblem(*out)) return UsageError("-o " + *out + ": " + *problem);
  }
  std::optional<std::string> dir;
  std::string problem;
  if (command == "new") {
    // The folder for "new" may not exist yet, so it skips SkinFolder, which demands an existing
    // one, and dir stays unset.
    if (const auto refusal = NewSkinProblem(*folder)) return UsageError(*refusal);
  } else if (folder) {
    dir = SkinFolder(*folder, problem);
    if (!dir) return UsageError(problem);
  }

  const std::unique_ptr<SkinPlatform> platform = makePlatform();
  PreviewOptions options;
  options.widthPx = width;
  options.heightPx = height;
  options.scale = scale == 0 ? 1 : scale;
  if (command == "check") {
    const CheckReport report = CheckSkin(*platform, *dir);
    Print(json ? JsonReport(report) : PlainReport(report));
    return report.exitStatus();
  }
  if (command == "preview") return WritePreview(*platform, *dir, *out, options);
  if (command == "watch") return Watch(*platform, *dir, *out, options);
  if (command == "new") return MakeNewSkin(*platform, *folder);
  // Tests whether dir is set, not whether it is empty: the root folder is an empty string and
  // still counts as given.
  return WriteMap(*platform, dir ? *dir : platform->executableFolder(), *out,
                  scale == 0 ? 2 : scale);
}

}  // namespace skintool
