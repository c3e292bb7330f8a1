// tesk-skin: the program on the Linux desktop host (Qt 6).
#include <memory>

#include "app/linux_startup.h"
#include "hosts/qt/qt_host.h"

int main(int argc, char** argv) {
  app::RunLinuxProgram(argc, argv, [](forms::AppInfo app) {
    return std::make_unique<qthost::QtHost>(std::move(app));
  });
}
