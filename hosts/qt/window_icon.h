// The window's icon in the task bar and the window manager's switcher.
//
// Provides: on X11, the icon at every size given written to the window's
// _NET_WM_ICON at once, the pictures freed right after (Qt would keep every
// size in memory for as long as the program runs, and load each image
// format plugin to find out that a PNG is a PNG); elsewhere the same
// pictures as the application's icon through Qt.
// Lacks: an icon for the transient windows (menu, message box) on X11,
// which task bars do not show.
#pragma once

#include <QStringList>

class QWindow;

namespace qthost {

// `pngFiles`: PNG pictures of the icon, any sizes, smallest first.
void SetWindowIcon(QWindow& window, const QStringList& pngFiles);

}  // namespace qthost
