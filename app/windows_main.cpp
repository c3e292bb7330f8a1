// Tesk-Skin.exe: the program on the Windows host (GDI, USER, winmm).
#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/win32/win32_host.h"

int main() {
  win32host::Win32Host host;
  forms::Runtime runtime(host);
  host.attach(runtime);
  TeskSkinProgram program(runtime);
  if (!program.start()) return runtime.exitCode();
  return host.runMessageLoop();
}
