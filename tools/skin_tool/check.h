// tesk-skin-tool check: every file the program uses, with its verdict and
// the hints that say what to do, and whether the program runs with the skin
// to the end.
//
// The files, the step of their first use and what becomes of a bad one come
// from running the program itself on the windowless host with the
// platform's readers (session.h); the blocks the frame relies on from the
// painters' own table (frame_tiles.h); the icon's and buttons' rooms from
// the window's design; what of each picture is ever seen from where its
// pixels land in the program's own composites (coded pictures, file_uses.h).
#pragma once

#include <string>
#include <vector>

#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// Something the author should know of a file, and what to do.
struct Hint {
  // "case", "unknown", "small", "room", "state_size", "unseen", "alpha",
  // "platforms", "contrast", "silent"
  std::string kind;
  std::string text;
};

struct FileVerdict {
  std::string file;     // "skin/icon.bmp", as under the skin's folder
  std::string verdict;  // "ok", "warning" or "error"
  std::string detail;   // what was found, its hints, and how the frame draws it
  std::string role;     // what the program uses it for
  std::string use;      // "first used at start-up", "played at the first click of ..."
  std::vector<Hint> hints;
  std::string drawn;   // how the frame draws it ("repeated every 6 px across the bar")
  int firstStep = -1;  // -1: a file the program never reads
  bool sound = false;
  int32_t width = 0, height = 0;  // a bitmap that decodes
  std::string format;             // "24-bit", "PCM 16-bit mono 22050 Hz"
  int durationMs = 0;             // a sound that plays
  std::string error;              // the program's run-time error, on one line
};

// The caption against the title tiles under it, in one look (WCAG 2 contrast ratios).
struct CaptionContrast {
  std::string look;  // "active", "passive"
  std::string file;  // the tile most of the caption lies on
  double caption = 0, shadow = 0;
};

struct CheckReport {
  std::string folder;
  std::string platform;
  std::vector<FileVerdict> files;  // in the order of first use, then the files never read
  std::vector<CaptionContrast> contrast;
  bool runsToTheEnd = true;
  std::string failsWhen;  // StepText of the step that ends the program
  std::string failFile;   // which file, and the error the program shows
  std::string failError;
  int warnings = 0;
  int exitStatus() const { return runsToTheEnd ? 0 : 1; }
};

// Below this the caption is hard to read on its tiles.
inline constexpr double kLeastCaptionContrast = 3.0;

CheckReport CheckSkin(SkinPlatform& platform, const std::string& folder);

// One line per file ("skin/top_a.bmp: warning: ..."), then "summary: ...".
std::string PlainReport(const CheckReport& report);
std::string JsonReport(const CheckReport& report);

// The WCAG 2 relative luminance of an sRGB colour (0xAARRGGBB) and the
// contrast ratio of two luminances, 1 to 21.
double RelativeLuminance(forms::Pixel pixel);
double ContrastRatio(double a, double b);

}  // namespace skintool
