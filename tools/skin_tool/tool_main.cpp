/*
 * Turns a command line into one run of the skin check, the preview or the map, and returns its
 * exit status. One loop reads the arguments, then the command is dispatched, so a missing folder
 * or output file is noticed only once the whole line has been read. Width, height and scale start
 * at zero, which means not given; the parsers accept only positive numbers, so no typed value can
 * be mistaken for it.
 */
#include "tools/skin_tool/tool_main.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "tools/skin_tool/check.h"
#include "tools/skin_tool/map.h"
#include "tools/skin_tool/preview.h"

namespace skintool {

namespace {

constexpr const char* kUsage =
    "usage: tesk-skin-tool check DIR [--json]\n"
    "       tesk-skin-tool preview DIR -o OUT.png [--size WxH] [--scale N]\n"
    "       tesk-skin-tool map -o OUT.png [--scale N]\n"
    "DIR is a program folder: it holds skin/ and wav/.\n";

int UsageError(const std::string& why) {
  std::fprintf(stderr, "tesk-skin-tool: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Going through char8_t makes the path read the bytes as UTF-8 on every platform; a plain char
// string would be taken in the platform's own narrow encoding.
std::filesystem::path FromUtf8(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string ToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The folder as the program would have it: absolute, no trailing separator.
std::optional<std::string> SkinFolder(const std::string& given) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(FromUtf8(given), error);
  // The error_code overloads report failure without throwing, so a missing path and an ordinary
  // file both end as nullopt.
  if (error || !std::filesystem::is_directory(path, error)) return std::nullopt;
  // Works on the text alone, without resolving links: "/data/old/../tesk/" becomes "/data/tesk/",
  // and the loop below then drops the last separator. A lone "/" is kept.
  path = path.lexically_normal();
  std::string text = ToUtf8(path);
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

bool ParseSize(const std::string& text, int32_t& w, int32_t& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  // The fourth conversion catches trailing text: "600x400" converts 3 items, "600x400px" 4 and
  // "600x" only 2, so just the first passes.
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
  // As in ParseSize, "2" converts one item but "2x" two, and is refused.
  if (std::sscanf(text.c_str(), "%d%c", &n, &extra) != 1 || n < 1 || n > 16) return false;
  scale = n;
  return true;
}

}  // namespace

int RunTool(const std::vector<std::string>& args, SkinPlatform& platform) {
  if (args.empty()) return UsageError("no command");
  const std::string& command = args[0];
  std::optional<std::string> folder, out;
  bool json = false;
  int32_t width = 0, height = 0;
  int scale = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that ends the line has no value and falls through to the unexpected-argument
    // error.
    const bool hasValue = i + 1 < args.size();
    if (a == "--json" && command == "check") {
      json = true;
    } else if (a == "-o" && hasValue && command != "check") {
      out = args[++i];
    } else if (a == "--size" && hasValue && command == "preview") {
      if (!ParseSize(args[++i], width, height)) return UsageError("--size takes WxH, e.g. 600x400");
    } else if (a == "--scale" && hasValue && command != "check") {
      if (!ParseScale(args[++i], scale)) return UsageError("--scale takes a whole number, 1 to 16");
    } else if (!a.empty() && a[0] != '-' && !folder && command != "map") {
      // Taken once: a second folder is an unexpected argument.
      folder = a;
    } else {
      return UsageError("unexpected argument '" + a + "'");
    }
  }

  if (command == "check" || command == "preview") {
    if (!folder) return UsageError(command + " needs a program folder");
    const std::optional<std::string> dir = SkinFolder(*folder);
    if (!dir) return UsageError("'" + *folder + "' is not a folder");
    if (command == "check") {
      const CheckReport report = CheckSkin(platform, *dir);
      const std::string text = json ? JsonReport(report) : PlainReport(report);
      std::fwrite(text.data(), 1, text.size(), stdout);
      return report.exitStatus();
    }
    if (!out) return UsageError("preview needs -o OUT.png");
    PreviewOptions options;
    options.widthPx = width;
    options.heightPx = height;
    options.scale = scale == 0 ? 1 : scale;
    return WritePreview(platform, *dir, *out, options);
  }
  // Takes no folder argument; the platform's executable folder is used, and the default scale is
  // 2, not preview's 1.
  if (command == "map") {
    if (!out) return UsageError("map needs -o OUT.png");
    return WriteMap(platform, platform.executableFolder(), *out, scale == 0 ? 2 : scale);
  }
  return UsageError("unknown command '" + command + "'");
}

}  // namespace skintool
