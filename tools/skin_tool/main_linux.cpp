// tesk-skin-tool on Linux: Qt without a display (the offscreen platform
// still gives the real fonts).
#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/skin_tool/tool_main.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto platform = skintool::MakePlatform();
  return skintool::RunTool(args, *platform);
}
