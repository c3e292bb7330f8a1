// tesk-skin-tool check: every file the program uses, with its verdict, and
// whether the program runs with the skin to the end.
//
// The files, the step of their first use and what becomes of a bad one come
// from running the program itself on the tool's host (session.h); the
// blocks the frame relies on from the painters' own table (frame_tiles.h);
// the icon's and buttons' rooms from the window's design.
#pragma once

#include <string>
#include <vector>

#include "tools/skin_tool/skin_platform.h"

namespace skintool {

struct FileVerdict {
  std::string file;     // "skin/icon.bmp", as under the skin's folder
  std::string verdict;  // "ok", "warning" or "error"
  std::string detail;   // what was found, and what it does
  std::string role;     // what the program uses it for
  std::string use;      // "first used at start-up", "played at the first click of ..."
  int firstStep = 0;
  bool sound = false;
  int32_t width = 0, height = 0;  // a bitmap that decodes
  std::string format;             // "24-bit", "PCM 16-bit mono 22050 Hz"
  int durationMs = 0;             // a sound that plays
  std::string error;              // the program's run-time error, on one line
};

struct CheckReport {
  std::string folder;
  std::string platform;
  std::vector<FileVerdict> files;  // in the order of first use
  bool runsToTheEnd = true;
  std::string failsWhen;  // StepText of the step that ends the program
  std::string failFile;   // which file, and the error the program shows
  std::string failError;
  int warnings = 0;
  int exitStatus() const { return runsToTheEnd ? 0 : 1; }
};

CheckReport CheckSkin(SkinPlatform& platform, const std::string& folder);

// One line per file ("skin/top_a.bmp: warning: ..."), then "summary: ...".
std::string PlainReport(const CheckReport& report);
std::string JsonReport(const CheckReport& report);

}  // namespace skintool
