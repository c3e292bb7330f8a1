// Where the tool writes its pictures: a regular file or a new one, never a
// FIFO, device or folder (a FIFO would block the writer for good). The
// picture is written beside it under a name of its own and then renamed
// over it, so a viewer never reads half a picture and nothing at the name
// is ever opened.
#pragma once

#include <optional>
#include <string>

#include "forms/image.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// Why `path` cannot take a picture ("not a regular file", "its folder ...
// does not exist"), or nothing when it can.
std::optional<std::string> OutputProblem(const std::string& path);

// Writes the picture as PNG at `path`; false with the reason in `error`.
bool SavePicture(SkinPlatform& platform, const forms::Image& image, const std::string& path,
                 std::string& error);

}  // namespace skintool
