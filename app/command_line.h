// What the Linux program does with its command line, before anything of Qt
// starts: the window takes nothing from it, so the only options are the
// platform's conventional --help and --version, answered without a display.
// Any other argument is a mistake worth saying (`tesk-skin myskin/` does not
// read that skin), so it is refused with one line and status 2.
#pragma once

#include <string>
#include <vector>

namespace app {

struct CommandLineAnswer {
  bool runProgram = true;  // no argument asked for anything else
  int status = 0;          // the exit status when not running
  std::string out;         // for standard output
  std::string err;         // for standard error
};

// `args`: argv without the program name. Options are read in order, as
// getopt_long reads them: the first --help or --version answers, an unknown
// option before it is the error; unambiguous prefixes (--vers) count, and
// "--" ends the options.
CommandLineAnswer ReadCommandLine(const std::vector<std::string>& args);

}  // namespace app
