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
  return DecodeCheckedBitmap(hostfiles::ReadSkinBitmap(path), path);
}

forms::Image DecodeCheckedBitmap(const hostfiles::CheckedBitmap& bitmap, const std::string& path) {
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
    const auto copy = [&](int32_t y, int32_t first, int32_t end) {
      const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      forms::Pixel* out = image.row(y);
      for (int32_t x = first; x < end; ++x) out[x] = 0xFF000000u | (line[x] & 0x00FFFFFFu);
    };
    const hostfiles::BitmapCompression compression = bitmap.layout.compression;
    if (compression == hostfiles::BitmapCompression::Rle8 ||
        compression == hostfiles::BitmapCompression::Rle4) {
      // Only what the runs set: the rest stays the new image's black, as
      // GDI leaves it.
      hostfiles::ForEachRunLengthSpan(bitmap.bytes.data(), bitmap.layout, copy);
    } else {
      for (int y = 0; y < rgb.height(); ++y) copy(y, 0, rgb.width());
    }
    return image;
  });
}

}  // namespace qtimage
