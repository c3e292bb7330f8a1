#include "hosts/qt/text_renderer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace qthost {

namespace {

constexpr const char* kWineFontFolder = "/usr/share/wine/fonts/";
constexpr const char* kFallbackFamily = "DejaVu Sans";

void RegisterWineTahoma() {
  for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
    const QString path = QString(kWineFontFolder) + file;
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

bool Covers(const QString& family, int16_t charset) {
  if (!QFontDatabase::hasFamily(family)) return false;
  if (charset != forms::kCyrillicCharset) return true;
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

uint16_t BigEndian16(const QByteArray& table, int offset) {
  return uint16_t((uint8_t(table[offset]) << 8) | uint8_t(table[offset + 1]));
}

}  // namespace

TextRenderer::LineMetrics TextRenderer::lineMetrics(const QFont& font) const {
  // Windows sizes a line by the font's usWinAscent and usWinDescent (the
  // OS/2 table), where Qt may take the typographic metrics, which are
  // smaller for Tahoma (16 px against 19 at 12 points). The labels follow
  // the platform the program was made for.
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  constexpr int kWinDescentEnd = 78;
  if (os2.size() >= kWinDescentEnd && raw.unitsPerEm() > 0) {
    const double scale = raw.pixelSize() / raw.unitsPerEm();
    const int ascent = int(std::lround(BigEndian16(os2, 74) * scale));
    const int descent = int(std::lround(BigEndian16(os2, 76) * scale));
    if (ascent > 0) return {ascent, ascent + descent};
  }
  const QFontMetrics metrics(font);
  return {metrics.ascent(), metrics.height()};
}

TextRenderer::TextRenderer(double dotsPerInch) : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 96) {
  RegisterWineTahoma();
}

QString TextRenderer::familyFor(const forms::Font& font) const {
  const QString asked = QString::fromStdString(font.name);
  if (Covers(asked, font.charset)) return asked;
  if (Covers(kFallbackFamily, font.charset)) return kFallbackFamily;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont TextRenderer::toQFont(const forms::Font& font) const {
  QFont result(familyFor(font));
  // Pixels, not points: measuring (against the screen) and drawing (into an
  // image of its own DPI) must agree on one size.
  result.setPixelSize(std::max(1, int(std::lround(font.sizePoints * dotsPerInch_ / 72.0))));
  result.setWeight(QFont::Weight(std::clamp<int>(font.weight, 1, 1000)));
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strikethrough);
  return result;
}

const TextRenderer::Resolved& TextRenderer::resolve(const forms::Font& font) const {
  // A program uses a handful of fonts; a few entries cover them, and a
  // request not seen lately is resolved again.
  constexpr size_t kKept = 8;
  for (auto it = resolved_.begin(); it != resolved_.end(); ++it) {
    if (it->request != font) continue;
    if (it + 1 != resolved_.end()) std::rotate(it, it + 1, resolved_.end());
    return resolved_.back();
  }
  if (resolved_.size() == kKept) resolved_.erase(resolved_.begin());
  QFont qfont = toQFont(font);
  const LineMetrics line = lineMetrics(qfont);
  const qreal layoutAscent = QFontMetricsF(qfont).ascent();
  resolved_.push_back({font, std::move(qfont), line, layoutAscent});
  return resolved_.back();
}

const QStaticText& TextRenderer::layOut(const std::string& text, const Resolved& resolved) const {
  // A window shows a few labels; a few entries cover them, and a text or
  // font not drawn lately is laid out again.
  constexpr size_t kKept = 8;
  for (auto it = laid_.begin(); it != laid_.end(); ++it) {
    if (it->text != text || it->request != resolved.request) continue;
    if (it + 1 != laid_.end()) std::rotate(it, it + 1, laid_.end());
    return laid_.back().line;
  }
  if (laid_.size() == kKept) laid_.erase(laid_.begin());
  QStaticText line(QString::fromStdString(text));
  line.setTextFormat(Qt::PlainText);
  line.prepare(QTransform(), resolved.font);
  laid_.push_back({text, resolved.request, std::move(line)});
  return laid_.back().line;
}

forms::TextExtent TextRenderer::measure(const std::string& text, const forms::Font& font) const {
  const Resolved& resolved = resolve(font);
  const QFontMetrics metrics(resolved.font);
  return {metrics.horizontalAdvance(QString::fromStdString(text)), resolved.line.height};
}

void TextRenderer::draw(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font,
                        forms::Pixel color) const {
  const forms::PixelRect area = forms::Intersect(clip, target.bounds());
  if (area.empty() || text.empty()) return;
  // The image's pixels are 0xFFRRGGBB, which is Qt's RGB32 layout.
  QImage surface(reinterpret_cast<uchar*>(target.row(0)), target.width(), target.height(),
                 qsizetype(target.stride()) * 4, QImage::Format_RGB32);
  QPainter painter(&surface);
  painter.setClipRect(QRect(area.x, area.y, area.width, area.height));
  const Resolved& resolved = resolve(font);
  painter.setFont(resolved.font);
  painter.setPen(QColor::fromRgb(color));
  // The baseline where Windows puts it: the line's top plus usWinAscent.
  painter.drawStaticText(QPointF(x, y + resolved.line.ascent - resolved.layoutAscent),
                         layOut(text, resolved));
}

}  // namespace qthost
