// Telling the runtime when the screens change: a screen's size or work area
// (xrandr, a panel that comes or goes), a screen added or removed, another
// primary screen. Each is posted as the one fact of a screen change; the
// runtime reads the metrics again and decides what follows.
//
// Provides: every QScreen's geometry and available geometry, the screens
// added and removed, the primary screen.
// Lacks: a change of a screen's device pixel ratio (Qt 6.4 signals none).
#pragma once

#include <QObject>

#include "forms/host_events.h"

class QScreen;

namespace qthost {

class ScreenWatch : public QObject {
 public:
  // Needs the QGuiApplication to exist.
  ScreenWatch();

  // Where the fact goes; nothing is posted while there is none.
  void attach(forms::HostEvents* events) { events_ = events; }

 private:
  void watch(QScreen* screen);
  void changed();

  forms::HostEvents* events_ = nullptr;
};

}  // namespace qthost
