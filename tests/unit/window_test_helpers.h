// What the program's behaviour tests share: the recorded host calls in a form
// that reads like the expectations, where things lie in the default window,
// and the skin's own images to compare with.
#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "forms/image.h"
#include "hosts/headless/headless_host.h"
#include "hosts/qtimage/bitmap_decoder.h"

namespace window_tests {

// The recorded host calls that start with one of the prefixes, with the
// application folder cut out of every path: "LoadBitmap /skin/min_n.bmp".
inline std::vector<std::string> Calls(const headless::HeadlessHost& host,
                                      const std::string& appPath,
                                      std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> out = host.callsStartingWith(prefixes);
  if (appPath.empty()) return out;
  for (std::string& call : out)
    for (size_t at = call.find(appPath); at != std::string::npos; at = call.find(appPath, at))
      call.erase(at, appPath.size());
  return out;
}

// The loads of frame tiles in a row collapse into one "Paint": a sequence of
// button effects then shows where the resize handling ran among them.
inline std::vector<std::string> WithPaintsCollapsed(std::vector<std::string> calls) {
  constexpr std::string_view kTiles[] = {"/skin/tl_",  "/skin/top_", "/skin/tr_",   "/skin/bl_",
                                         "/skin/bot_", "/skin/br_",  "/skin/scrool"};
  std::vector<std::string> out;
  for (std::string& call : calls) {
    const bool isTile = call.rfind("LoadBitmap ", 0) == 0 &&
                        std::any_of(std::begin(kTiles), std::end(kTiles), [&](std::string_view t) {
                          return call.find(t) != std::string::npos;
                        });
    if (!isTile)
      out.push_back(std::move(call));
    else if (out.empty() || out.back() != "Paint")
      out.push_back("Paint");
  }
  return out;
}

// A skin file decoded on its own, to compare with what an element shows.
inline forms::Image SkinImage(const std::filesystem::path& folder, const std::string& relative) {
  return qtimage::DecodeBmpFile((folder / relative).string());
}

// Window pixels of the default layout (465 x 256 at 15 twips per pixel, the
// default skin's 15 x 17 buttons, the headless host's 7-pixel characters).
struct Spot {
  int32_t x, y;
};
inline constexpr Spot kFreeSurface{100, 100};
inline constexpr Spot kTitleFree{100, 12};
inline constexpr Spot kCaption{230, 12};  // on lblTitle (184..281 x 3..21)
inline constexpr Spot kIcon{16, 11};
inline constexpr Spot kMinButton{417, 12};    // pctMin 410..424
inline constexpr Spot kMaxButton{434, 12};    // pctMax 427..441
inline constexpr Spot kCloseButton{453, 12};  // pctClose 446..460
inline constexpr Spot kLeftEdge{1, 100};
inline constexpr Spot kRightEdge{463, 100};
inline constexpr Spot kBottomBar{100, 250};
inline constexpr Spot kStrip{455, 100};

}  // namespace window_tests
