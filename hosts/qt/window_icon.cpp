/*
 * Gives a window its icon from PNG files by one of two routes. With an X11 connection, the decoded
 * pictures are packed into one array and set as a property of that window; without one, they
 * become the whole application's icon through Qt. SetX11Icon's result picks the route: it tells
 * whether X11 is in use, not whether an icon was written.
 */
#include "hosts/qt/window_icon.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qthost {

namespace {

QImage ReadPng(const QString& file) {
  // The format is named: no image format plugin is asked whether it is one.
  QImageReader reader(file, "png");
  reader.setDecideFormatFromContent(false);
  return reader.read();
}

// _NET_WM_ICON: for each picture its width, its height, then its pixels as
// 32-bit 0xAARRGGBB, row by row.
std::vector<uint32_t> NetWmIcon(const QStringList& pngFiles) {
  std::vector<uint32_t> data;
  for (const QString& file : pngFiles) {
    const QImage image = ReadPng(file).convertToFormat(QImage::Format_ARGB32);
    // A file that fails to decode stays null through the conversion and adds nothing; a 16x16
    // picture adds 2 + 256 = 258 values.
    if (image.isNull()) continue;
    data.push_back(uint32_t(image.width()));
    data.push_back(uint32_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
      data.insert(data.end(), row, row + image.width());
    }
  }
  return data;
}

bool SetX11Icon(QWindow& window, const QStringList& pngFiles) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const std::vector<uint32_t> data = NetWmIcon(pngFiles);
  // With no picture decoded, the window's property stays as it was.
  if (data.empty()) return true;
  static constexpr char kName[] = "_NET_WM_ICON";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (atom == nullptr) return true;
  // The length counts 32-bit values, not bytes.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom->atom,
                      XCB_ATOM_CARDINAL, 32, uint32_t(data.size()), data.data());
  std::free(atom);
  // xcb queues requests, so the flush sends this one now.
  xcb_flush(connection);
  return true;
}

}  // namespace

void SetWindowIcon(QWindow& window, const QStringList& pngFiles) {
  if (SetX11Icon(window, pngFiles)) return;
  QIcon icon;
  for (const QString& file : pngFiles) icon.addPixmap(QPixmap::fromImage(ReadPng(file)));
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace qthost
