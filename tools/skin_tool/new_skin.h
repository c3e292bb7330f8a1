// tesk-skin-tool new: a skin folder of one's own to start from, the default
// skin's files with SKIN.txt beside them (each file's size, what it is and
// where the frame draws it, from the check's own report of it).
#pragma once

#include <optional>
#include <string>

#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// Why a new skin cannot be made at `folder` (it holds files, it is a file,
// its parent does not exist), or nothing.
std::optional<std::string> NewSkinProblem(const std::string& folder);

// Makes it; 0 made and the check passes, 1 not (the reason on stderr).
int MakeNewSkin(SkinPlatform& platform, const std::string& folder);

// SKIN.txt's text for a checked skin.
std::string SkinText(const struct CheckReport& report);

}  // namespace skintool
