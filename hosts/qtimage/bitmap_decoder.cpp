#include "hosts/qtimage/bitmap_decoder.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstring>

#include "forms/runtime_error.h"

namespace qtimage {

forms::Image DecodeBmpFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QFileInfo info(file);
  if (!info.exists() || !info.isFile())
    throw forms::RuntimeError(forms::RuntimeErrorCode::kFileNotFound, "File not found", path);

  // The format is fixed to BMP: a PNG or JPEG renamed .bmp is not a bitmap.
  QImageReader reader(file, "bmp");
  reader.setDecideFormatFromContent(false);
  QImage decoded = reader.read();
  if (decoded.isNull())
    throw forms::RuntimeError(forms::RuntimeErrorCode::kInvalidPicture, "Invalid picture", path);

  const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
  forms::Image image(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    forms::Pixel* out = image.row(y);
    for (int x = 0; x < rgb.width(); ++x) out[x] = 0xFF000000u | (line[x] & 0x00FFFFFFu);
  }
  return image;
}

}  // namespace qtimage
