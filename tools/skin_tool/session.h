// A person's first minutes with the program, step by step, on the windowless
// host with the platform's readers: start-up, the icon menu, the pointer over each caption button,
// and a click on each button (minimize and a restore by the system, maximize and restore, close).
// Every file the program uses is first used in one of these steps, which is when a bad file ends
// it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/program.h"
#include "forms/picture_box.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "tools/skin_tool/file_uses.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

enum Step : int {
  kStartUp,
  kFirstMenu,
  kHoverMin,
  kHoverMax,
  kHoverClose,
  kClickMin,
  kClickMax,
  kClickClose,
  kStepCount
};

// "at start-up", "at the first hover of the close button", ...
std::string StepText(int step);

// The version the program carries, and the skin folder it runs with.
forms::AppInfo ProgramAppInfo(const std::string& folder, char pathSeparator);

// The program on the windowless host, not yet started. Its text is the
// platform's font; `drawText` false draws none (the labels keep their sizes).
struct ToolProgram {
  ToolProgram(SkinPlatform& platform, const std::string& folder, FileUses::BadFile badFile,
              bool drawText = true);
  FileUses files;
  headless::HeadlessHost host;
  forms::Runtime runtime;
  TeskSkinProgram program;
  window::FrmMain& frmMain() { return program.frmMain; }
};

// What a caller may look at after each step (the program may have ended).
struct SessionHooks {
  std::function<void()> afterStartUp;       // the window at its size, active look
  std::function<void()> whileMenuIsOpen;    // the passive look
  std::function<void(int step)> afterStep;  // after each later step
};

// Runs the steps in order. `size`, when given, is set (in pixels) right
// after start-up, before any look is taken. Returns false when the program
// ended before the close button's click (a run-time error).
bool RunSession(ToolProgram& p, const SessionHooks& hooks, int32_t widthPx = 0,
                int32_t heightPx = 0);

// The program's own report of a run-time error, on one line.
std::string OneLineReport(const forms::RuntimeError& error);

// The three caption buttons, left to right.
std::array<forms::PictureBox*, 3> CaptionButtons(window::FrmMain& frmMain);

}  // namespace skintool
