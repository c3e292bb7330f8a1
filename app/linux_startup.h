// The whole life of the Linux program, from main() to the end of the
// process: the shipped tesk-skin and the bench's counted copy of it both run
// it, each with the Qt host it makes.
#pragma once

#include <functional>
#include <memory>

#include "forms/host.h"
#include "hosts/qt/qt_host.h"

namespace app {

// Makes the host once the QApplication exists; `app` names the program.
using MakeQtHost = std::function<std::unique_ptr<qthost::QtHost>(forms::AppInfo app)>;

// Sets up Qt for the program, runs it on the host `makeHost` makes until it
// ends, tears it down in order and ends the process with its status.
[[noreturn]] void RunLinuxProgram(int argc, char** argv, const MakeQtHost& makeHost);

}  // namespace app
