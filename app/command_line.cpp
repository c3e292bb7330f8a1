/*
 * Turns the argument list into a single answer: run the program, print a text, or refuse.
 * ReadCommandLine stops at the first argument that settles the matter, using Names to match
 * options and Print or Refuse to fill in the answer. Nothing is written or ended here; the caller
 * prints both texts and exits with the status when runProgram is false.
 */
#include "app/command_line.h"

#include "tesk_version.h"

namespace app {

namespace {

// The same text as the manual page (app/man/tesk-skin.1.in); a test holds
// the two together.
constexpr const char* kHelp =
    "Usage: tesk-skin [OPTION]\n"
    "Show one borderless window whose whole frame is drawn from the bitmap tiles\n"
    "in skin/ and whose caption buttons play the sounds in wav/.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The skin is read from the executable's own folder, every file again at each\n"
    "use. A program folder with neither skin/ nor wav/ reads the default skin\n"
    "installed with it (share/tesk-skin under the installation's prefix).\n"
    "Replacing the files reskins the program; tesk-skin-tool checks and previews\n"
    "a skin.\n"
    "\n"
    "Exit status: 0 when the window is closed, 1 after a run-time error (a skin\n"
    "bitmap missing or unusable), 2 for a wrong argument.\n"
    "\n"
    "Report bugs to: <" TESK_MAKER_EMAIL ">\n";

constexpr const char* kVersion =
    "tesk-skin (" TESK_PRODUCT_NAME ") " TESK_PACKAGE_VERSION "\n" TESK_COPYRIGHT
    "\n"
    "License " TESK_LICENSE
    ": the LICENSE file that comes with the program.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Whether `arg` names the long option `name` ("--help"), whole or by a
// prefix of at least one letter: the two options share no first letter.
bool Names(const std::string& arg, const std::string& name) {
  // More than two characters means at least one letter after the dashes: "--v" matches
  // "--version", while the "--" left from "--=x" matches nothing. A new option starting with h or
  // v would make short prefixes ambiguous, and the first one tested would win.
  return arg.size() > 2 && arg.size() <= name.size() && name.compare(0, arg.size(), arg) == 0;
}

CommandLineAnswer Refuse(const std::string& why) {
  CommandLineAnswer answer;
  answer.runProgram = false;
  answer.status = 2;
  answer.err = "tesk-skin: " + why + " (see tesk-skin --help)\n";
  return answer;
}

// The status keeps its default of 0.
CommandLineAnswer Print(const char* text) {
  CommandLineAnswer answer;
  answer.runProgram = false;
  answer.out = text;
  return answer;
}

}  // namespace

CommandLineAnswer ReadCommandLine(const std::vector<std::string>& args) {
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // An empty argument and a lone "-" end here too; the size test comes first, so arg[0] is
      // read only when there is one. So does a second "--".
      return Refuse("unexpected argument '" + arg +
                    "': the program reads the skin beside its executable");
    } else if (Names(arg, "--help")) {
      return Print(kHelp);
    } else if (Names(arg, "--version")) {
      return Print(kVersion);
    } else if (const size_t equals = arg.find('=');
               equals != std::string::npos && (Names(arg.substr(0, equals), "--help") ||
                                               Names(arg.substr(0, equals), "--version"))) {
      // Quotes the option as typed: "--vers=1" is reported as '--vers'.
      return Refuse("option '" + arg.substr(0, equals) + "' doesn't allow an argument");
    } else {
      // Single-dash forms such as "-h" also land here.
      return Refuse("unrecognized option '" + arg + "'");
    }
  }
  // Reached with no arguments or just one "--"; the defaults mean run.
  return {};
}

}  // namespace app
