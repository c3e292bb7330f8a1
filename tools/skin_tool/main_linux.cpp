// tesk-skin-tool on Linux: Qt without a display (the offscreen platform
// still gives the real fonts), started only for a command that draws or
// reads a skin, and kept quiet: its start-up notes ("XDG_RUNTIME_DIR not
// set", ...) say nothing to a skin's author.
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/skin_tool/tool_main.h"

namespace {

void OnlyQtsFailures(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "tesk-skin-tool: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::unique_ptr<QGuiApplication> application;
  return skintool::RunTool(args, [&] {
    qInstallMessageHandler(OnlyQtsFailures);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    application = std::make_unique<QGuiApplication>(qtArgc, argv);
    return skintool::MakePlatform();
  });
}
