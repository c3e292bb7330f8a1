#include "app/linux_startup.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "forms/runtime.h"
#include "forms/runtime_error.h"
#include "hosts/files/skin_home.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/platform_setup.h"
#include "tesk_layout.h"
#include "tesk_version.h"

namespace app {

namespace {

// The window icon at every size; the executable compiles them in
// (app/linux.cmake).
QStringList ProgramIconFiles() {
  QStringList files;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    files << QStringLiteral(":/icon/tesk-skin-%1.png").arg(size);
  return files;
}

int RunProgram(int argc, char** argv, const MakeQtHost& makeHost) {
  qthost::PreparePlatform();
  std::optional<qthost::PlatformStartGuard> guard(std::in_place, "tesk-skin");
  QApplication application(argc, argv);
  guard.reset();
  qthost::ConfigureApplication();
  QApplication::setApplicationName(QStringLiteral(TESK_INTERNAL_NAME));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setDesktopFileName(QStringLiteral("tesk-skin"));

  forms::AppInfo info;
  std::string folderProblem;
  const std::string programFolder = qthost::ExecutableFolder(&folderProblem);
  // The skin beside the executable, or the installed default skin when the
  // program folder has none.
  info.path = hostfiles::SkinHome(programFolder, TESK_DATA_FROM_PROGRAM_FOLDER);
  info.pathSeparator = '/';
  info.productName = TESK_PRODUCT_NAME;
  info.major = TESK_VERSION_MAJOR;
  info.minor = TESK_VERSION_MINOR;

  const bool folderKnown = !programFolder.empty();
  const std::unique_ptr<qthost::QtHost> host = makeHost(std::move(info));
  if (!folderKnown) {
    // Every file the program reads lies in its own folder: without it,
    // nothing is read at all (a folder of "" would read /skin and /wav).
    host->reportError(forms::RuntimeError(forms::RuntimeErrorCode::kPathNotFound, "Path not found",
                                          qthost::kExecutableLink,
                                          "the program's own folder: " + folderProblem));
    return 1;
  }
  forms::Runtime runtime(*host);
  host->attach(runtime);  // the host posts into the runtime's events
  // Decoding the seven sizes and handing them to the X server (350 KB of
  // pixels) took about a tenth of the time to the first frame: the icon
  // follows it at once instead of holding it up.
  host->afterFirstFrame([shown = host.get()] { shown->setIcon(ProgramIconFiles()); });
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return QApplication::exec();
}

}  // namespace

void RunLinuxProgram(int argc, char** argv, const MakeQtHost& makeHost) {
  // --help and --version are answered before Qt looks for a display.
  const CommandLineAnswer answer = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!answer.runProgram) {
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? answer.status : 1);
  }
  // Everything of the program, the audio output included, has been torn
  // down in order by now. What is left are the libraries' own globals,
  // whose destructors run in an order that is not the program's (Qt
  // Multimedia's audio engine, which the program once used, now and then
  // aborted the process from its own). The program writes no files, so
  // there is nothing left to finish: flush the output and leave without
  // running those destructors.
  const int status = RunProgram(argc, argv, makeHost);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace app
