// The application object's facts, read from the executable itself.
//
// Provides: the folder of the executable (GetModuleFileNameW, UTF-8, no
// trailing backslash), and the product name, major and minor version from
// the executable's own VERSIONINFO resource (GetFileVersionInfoW).
// Lacks: nothing; an executable without a version block reads as version 0.0
// with an empty product name.
#pragma once

#include "forms/vocabulary.h"

namespace win32host {

forms::AppInfo ReadAppInfo();

}  // namespace win32host
