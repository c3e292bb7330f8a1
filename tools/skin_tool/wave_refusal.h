// Why the program's wave checks (hosts/wave/wave_checks.h), which both hosts
// run before their player, refuse a file: the tool's words for it.
#pragma once

#include <string>

namespace skintool {

// Empty when the checks accept the file; otherwise the reason ("a sample rate
// outside 1000 to 384000 Hz", "not a regular file", ...).
std::string WaveRefusal(const std::string& path);

}  // namespace skintool
