#include "hosts/qt/screen_watch.h"

#include <QGuiApplication>
#include <QScreen>

namespace qthost {

ScreenWatch::ScreenWatch() {
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  QObject::connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    watch(screen);
    changed();
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, this, [this] { changed(); });
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { changed(); });
}

void ScreenWatch::watch(QScreen* screen) {
  // Posted at once, in the order Qt reports it among the window's own
  // events: a size the window manager gives for the new screen may come
  // before or after it, and the runtime takes either order.
  QObject::connect(screen, &QScreen::geometryChanged, this, [this] { changed(); });
  QObject::connect(screen, &QScreen::availableGeometryChanged, this, [this] { changed(); });
}

void ScreenWatch::changed() {
  if (events_ != nullptr) events_->PostScreensChanged();
}

}  // namespace qthost
