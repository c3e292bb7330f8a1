// Files beside the executable: the path rule and the loading of a skin bitmap.
//
// The program names every file by a relative path written the Windows way,
// beginning with a backslash ("\skin\icon.bmp"); the full path is the
// application folder followed by that relative part, built afresh at every
// use. Only the relative part is converted to the platform's separator: the
// folder comes from the platform as it is.
#pragma once

#include <string>
#include <string_view>

#include "forms/image.h"
#include "forms/runtime.h"

namespace mdlDeclarations {

// App.Path followed by `relative` with its backslashes turned into App.PathSeparator.
std::string AppFile(const forms::AppObject& App, std::string_view relative);

// Reads a bitmap of the application folder from disk (nothing is cached); a
// missing or unreadable file is the run-time error that ends the program.
forms::Picture LoadAppPicture(forms::Runtime& runtime, std::string_view relative);

}  // namespace mdlDeclarations
