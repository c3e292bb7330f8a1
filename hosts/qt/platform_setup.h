// Process-wide Qt settings the host relies on, split by when they must be made.
//
// Provides: the platform chosen by the session (native Wayland on a Wayland
// session, X11 where only an X server is reachable, an explicit
// QT_QPA_PLATFORM left alone); pointer movements delivered unmerged; the
// end left to the program;
// a platform that cannot start reported as a clear error, not an abort.
// Lacks: any setting of high-DPI scaling (Qt's defaults stand).
#pragma once

#include <optional>
#include <string>

namespace qthost {

// The QT_QPA_PLATFORM to set for a session with these variables (null when
// unset), or nothing to leave Qt's choice alone. On a Wayland session the
// window is a native Wayland client (XWayland draws it blurred at
// fractional scales, and may be absent), falling back to X11 where Qt's
// Wayland platform is missing.
std::optional<std::string> PlatformForSession(const char* qtQpaPlatform, const char* waylandDisplay,
                                              const char* display);

// Before the QApplication exists: sets QT_QPA_PLATFORM as above.
void PreparePlatform();

// While it lives (around the QApplication's construction), a platform that
// cannot start ends the program with one line on stderr naming the display it
// looked for, and status 1: no display at all, an X server that does not
// answer, a Wayland socket that is gone. Qt would abort with a core dump.
class PlatformStartGuard {
 public:
  explicit PlatformStartGuard(const char* program);
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// After the QApplication exists: deliver every pointer movement (Qt merges
// them otherwise, and the program applies each one), and leave ending the
// program to the program rather than to the last window closing.
void ConfigureApplication();

}  // namespace qthost
