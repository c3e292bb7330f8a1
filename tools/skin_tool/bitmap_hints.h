// What a bitmap's bytes say that its author may not know, read with the
// program's own reader and checks (hosts/files): transparency the program
// drops, and the variants the two platforms' decoders read differently (as
// measured: Qt's reader on Linux, GDI on Windows).
#pragma once

#include <optional>
#include <string>

#include "hosts/files/skin_bitmap.h"

namespace skintool {

// The alpha channel of a 32-bit picture (or of bit fields with an alpha
// mask) that some pixel uses: every pixel is drawn opaque.
std::optional<std::string> DroppedTransparency(const hostfiles::CheckedBitmap& bitmap);

// A palette or depth read differently on Linux and Windows.
std::optional<std::string> ReadDifferently(const hostfiles::BitmapLayout& layout);

}  // namespace skintool
