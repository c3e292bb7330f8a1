// Tesk-Skin.exe: the program on the Windows host (GDI, USER, winmm).
#include "app/program.h"
#include "forms/runtime.h"
#include "forms/runtime_error.h"
#include "hosts/win32/end_bound.h"
#include "hosts/win32/win32_host.h"

namespace {

int RunProgram() {
  win32host::Win32Host host;
  forms::Runtime runtime(host);
  if (runtime.App.Path.empty()) {
    // Every file the program reads lies in its own folder: without it,
    // nothing is read at all (a folder of "" would read \skin of the drive).
    host.reportError(forms::RuntimeError(forms::RuntimeErrorCode::kPathNotFound, "Path not found",
                                         "Tesk-Skin.exe",
                                         "the program's own folder: the system gave no path"));
    return 1;
  }
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return host.runMessageLoop();
}

}  // namespace

int main() {
  // Everything of the program has been torn down in order by now; the
  // process ends without the libraries' detaching (see end_bound.h).
  win32host::EndProcessNow(RunProgram());
}
