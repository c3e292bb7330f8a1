#include "hosts/qtimage/bitmap_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <optional>
#include <utility>

#include "hosts/files/direct_decode.h"

namespace qtimage {

forms::Image DecodeBmpFile(const std::string& path) {
  const hostfiles::CheckedBitmap bitmap = hostfiles::ReadSkinBitmap(path);
  return hostfiles::DecodeSkinBitmap(path, [&] {
    if (std::optional<forms::Image> direct = hostfiles::DecodeDirectly(bitmap))
      return std::move(*direct);
    return DecodeWithQt(path, bitmap);
  });
}

forms::Image DecodeWithQt(const std::string& path, const hostfiles::CheckedBitmap& bitmap) {
  return hostfiles::DecodeSkinBitmap(path, [&] {
    // Qt reads the checked bytes in place; nothing is copied or read again.
    const QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(bitmap.bytes.data()), qsizetype(bitmap.bytes.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is fixed to BMP: a PNG or JPEG renamed .bmp is not a bitmap.
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage decoded = reader.read();
    if (decoded.isNull()) hostfiles::FailUndecodable(path);
    if (decoded.width() != bitmap.layout.width || decoded.height() != bitmap.layout.height)
      hostfiles::FailUndecodable(path);

    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    forms::Image image(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      forms::Pixel* out = image.row(y);
      for (int x = 0; x < rgb.width(); ++x) out[x] = 0xFF000000u | (line[x] & 0x00FFFFFFu);
    }
    return image;
  });
}

}  // namespace qtimage
