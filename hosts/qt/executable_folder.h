// The folder of the running executable: App.Path of the program.
//
// Provides: the real folder behind /proc/self/exe, every symbolic link on
// the way resolved (an installed bin/tesk-skin link leads to the program
// folder with skin/ and wav/); the current directory is never used.
// Lacks: systems without /proc (the Linux host needs none other).
#pragma once

#include <string>

namespace qthost {

// The executable's folder without a trailing separator; empty if unknown.
std::string ExecutableFolder();

}  // namespace qthost
