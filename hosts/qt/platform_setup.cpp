#include "hosts/qt/platform_setup.h"

#include <QApplication>
#include <cstdlib>

namespace qthost {

namespace {
bool Set(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::optional<std::string> PlatformForSession(const char* qtQpaPlatform, const char* waylandDisplay,
                                              const char* display) {
  if (Set(qtQpaPlatform)) return std::nullopt;
  if (Set(waylandDisplay)) return "wayland;xcb";
  if (Set(display)) return "xcb";
  return std::nullopt;
}

void PreparePlatform() {
  const std::optional<std::string> platform = PlatformForSession(
      std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
  if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
}

void ConfigureApplication() {
  // Only takes effect once the application object exists.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace qthost
