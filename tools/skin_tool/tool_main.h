// The command line of tesk-skin-tool, the same on every platform.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/skin_tool/skin_platform.h"

namespace skintool {

// Runs one command; returns the exit status (0 fine, 1 the skin fails or
// the output could not be written, 2 a usage error). The platform is made
// only for a command that needs it (--help and --version need none).
int RunTool(const std::vector<std::string>& args,
            const std::function<std::unique_ptr<SkinPlatform>()>& makePlatform);

// The --help text.
extern const char* const kHelp;

}  // namespace skintool
