// tesk-skin-tool preview: the window as the program composes it, in each
// look and each caption button's three states, at the start-up size and at
// the minimum size, on one labelled sheet.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/image.h"
#include "forms/region.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

struct PreviewOptions {
  int32_t widthPx = 0, heightPx = 0;  // the first size instead of the start-up size
  int scale = 1;
};

// What the program shows at one size, each a whole-window composite.
struct WindowStates {
  forms::Image active;                        // after start-up (and the size setting)
  forms::Image passive;                       // while the icon menu is open
  std::array<forms::Image, 3> over, clicked;  // minimize, maximize, close
  forms::Region shape;
  forms::PixelRect buttons;            // the caption buttons' part of the title bar
  std::set<std::string> placeholders;  // the files drawn as placeholders ("skin/bot_a.bmp")
};

// Runs the program on the windowless host with the skin's real files. A
// file that would end the program stands in as a placeholder of the size
// the frame gives it (hatched, with the file's name); `failures` then holds
// the program's own error, one line per such file, in the order of use.
WindowStates RenderStates(SkinPlatform& platform, const std::string& folder, int32_t widthPx,
                          int32_t heightPx, std::vector<std::string>& failures);

// The placeholders' stripes.
inline constexpr forms::Pixel kHatchColour = 0xFFE8304Au;
inline constexpr forms::Pixel kHatchGround = 0xFFFFFFFFu;

struct SheetCell {
  std::string label;
  forms::PixelRect labelPlace;
  forms::PixelRect place;   // where the picture lies on the sheet
  forms::PixelRect source;  // which part of the window it shows
};
struct Sheet {
  forms::Image image;
  std::vector<SheetCell> cells;
};

// The sheet at scale 1: per size a heading, the two looks, then the nine
// button states (normal, over, clicked of each button, cropped to the buttons).
Sheet ComposeSheet(SkinPlatform& platform, const std::vector<WindowStates>& sizes,
                   const std::vector<std::string>& headings);

// The whole command: the sheet is written whatever the skin; 0 written, 1
// the skin ends the program (its error on stderr) or the file could not be
// written.
int WritePreview(SkinPlatform& platform, const std::string& folder, const std::string& out,
                 const PreviewOptions& options);

}  // namespace skintool
