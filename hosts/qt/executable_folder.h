// The folder of the running executable: App.Path of the program.
//
// Provides: the real folder behind /proc/self/exe, every symbolic link on
// the way resolved (an installed bin/tesk-skin link leads to the program
// folder with skin/ and wav/); the current directory is never used, nor any
// other folder when this one cannot be had (the executable deleted or
// replaced while it runs, no /proc): the caller then ends with the error.
// Lacks: systems without /proc (the Linux host needs none other).
#pragma once

#include <string>

namespace qthost {

// The link the folder is read from.
inline constexpr const char* kExecutableLink = "/proc/self/exe";

// The executable's folder without a trailing separator; empty if it cannot
// be resolved, and then `problem` (when given) says why, naming what the
// link leads to where it can be read. `link` is for the tests.
std::string ExecutableFolder(std::string* problem = nullptr, const char* link = kExecutableLink);

}  // namespace qthost
