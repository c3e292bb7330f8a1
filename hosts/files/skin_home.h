// Which folder's skin/ and wav/ a program reads: App.Path of the program.
//
// The program reads its skin beside its executable. An installed program
// keeps the default skin in a shared data folder instead (share/tesk-skin,
// while the executables lie in lib/tesk-skin), at one fixed path relative
// to the program folder. That data folder is taken only when the program
// folder has neither a skin nor a wav entry of its own, so a copy of the
// program folder with a skin/ of the user's reads that skin, and one
// without reads the installation's default skin.
#pragma once

#include <string>

namespace hostfiles {

// `programFolder`: the executable's folder, absolute, no trailing
// separator. `dataFolderFromProgram`: the data folder relative to it
// ("../../share/tesk-skin"), or empty where the skin always lies beside
// the executable. Returns the folder to read skin/ and wav/ from, without a
// trailing separator: the data folder only if the program folder has
// neither entry and the data folder has one; otherwise the program folder,
// so that a missing skin is reported where the program looked first.
std::string SkinHome(const std::string& programFolder, const std::string& dataFolderFromProgram);

}  // namespace hostfiles
