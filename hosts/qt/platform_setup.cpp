#include "hosts/qt/platform_setup.h"

#include <QApplication>
#include <cstdlib>

namespace qthost {

void PreparePlatform() {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0' && std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "xcb", 0);
}

void ConfigureApplication() {
  // Only takes effect once the application object exists.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace qthost
