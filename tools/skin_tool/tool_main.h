// The command line of tesk-skin-tool, the same on every platform.
#pragma once

#include <string>
#include <vector>

#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// Runs one command; returns the exit status (0 fine, 1 the skin fails or
// the output could not be written, 2 a usage error).
int RunTool(const std::vector<std::string>& args, SkinPlatform& platform);

}  // namespace skintool
