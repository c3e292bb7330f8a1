#include "hosts/qt/platform_setup.h"

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace qthost {

namespace {
bool Set(const char* value) { return value != nullptr && *value != '\0'; }

const char* guardedProgram = nullptr;
QtMessageHandler handlerBeforeGuard = nullptr;

// What the session names as its display, for the message.
std::string DisplaysNamed() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if (!Set(wayland) && !Set(x11)) return "neither WAYLAND_DISPLAY nor DISPLAY is set";
  std::string named;
  if (Set(wayland)) named += std::string("WAYLAND_DISPLAY=") + wayland;
  if (Set(x11)) named += std::string(named.empty() ? "" : ", ") + "DISPLAY=" + x11;
  return named;
}

void EndOnFatalStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (handlerBeforeGuard != nullptr) handlerBeforeGuard(type, context, message);
    return;
  }
  // Qt has said what it tried (its warnings came before); the user needs
  // to know that there is no display to show the window on.
  std::fprintf(stderr, "%s: no display to show the window on (%s)\n", guardedProgram,
               DisplaysNamed().c_str());
  std::fflush(stderr);
  std::_Exit(1);
}
}  // namespace

PlatformStartGuard::PlatformStartGuard(const char* program) {
  guardedProgram = program;
  handlerBeforeGuard = qInstallMessageHandler(EndOnFatalStart);
}

PlatformStartGuard::~PlatformStartGuard() { qInstallMessageHandler(handlerBeforeGuard); }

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
