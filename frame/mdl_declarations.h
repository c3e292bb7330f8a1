// The shared procedures of the skin: the wave player, the three frame
// painters and the window shape. None of them keeps state or caches a file:
// every call reloads what it uses, so a skin file replaced while the program
// runs shows at its next use. None traps errors: a bitmap that cannot be
// loaded ends the program through the runtime.
#pragma once

#include <string>

#include "forms/runtime.h"
#include "frame/app_file.h"
#include "frame/frame_parts.h"

namespace mdlDeclarations {

// SND_ASYNC | SND_NODEFAULT | SND_NOSTOP: play in the background, a missing
// file is silence rather than the system's default sound, and a sound
// already playing is left alone (this one is dropped, not queued).
inline constexpr uint32_t kPlayWaveFlags =
    forms::SND_ASYNC | forms::SND_NODEFAULT | forms::SND_NOSTOP;

// Starts the wave file and returns at once. FileName is the full path, UTF-8;
// turning it into what the platform's player takes is the host's business.
void PlayWave(forms::Runtime& runtime, const std::string& FileName);

// Recomposes the title bar in the active (True) or passive (False) look: the
// left corner as its picture (which resets the image), 6 x 24 middle tiles
// from x = 6 while x <= W - 6, the right corner at W - 6.
void PaintTitleBar(const FrameParts& parts, bool Active);

// Recomposes the bottom bar: the left corner as its picture, 7 x 7 middle
// tiles from x = 7 while x < W (the last one clipped), the right corner at W - 7.
void PaintBottomBar(const FrameParts& parts, bool Active);

// Tiles the strip with 15 x 15 blocks down from y = 0 while y <= H, over what
// it already shows (its image is not reset).
void PaintScrollStrip(const FrameParts& parts);

// Gives the window its rounded-rectangle shape (10 x 10 corner ellipse) for
// its current size.
void ApplyRoundRegion(const FrameParts& parts);

}  // namespace mdlDeclarations
