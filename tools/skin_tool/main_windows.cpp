// tesk-skin-tool.exe: the arguments taken as UTF-16 and handed on as UTF-8,
// so folders with names outside the system's code page work.
#include <string>
#include <vector>

#include "hosts/win32/utf.h"
#include "tools/skin_tool/tool_main.h"
// Last, and in this order: shellapi.h needs windows.h.
#include "hosts/win32/windows_api.h"
// clang-format off
#include <shellapi.h>
// clang-format on

int main() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(win32host::Narrow(wide[i]));
  LocalFree(wide);
  return skintool::RunTool(args, [] { return skintool::MakePlatform(); });
}
