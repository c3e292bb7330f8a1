// Label text: measuring and drawing a line in the program's font.
//
// Provides: "Tahoma" from Debian's fonts-wine (a free, metric-compatible
// Tahoma with Cyrillic that fontconfig does not scan, so it is registered
// here when present); a clean fallback to a sans face with Cyrillic (DejaVu
// Sans) when the asked face is missing or has no Cyrillic; point sizes at
// the screen's logical DPI; a line as high as Windows makes it (the font's
// usWinAscent + usWinDescent), so captions sit where they do there.
// Lacks: character sets beyond choosing a face that covers Cyrillic.
#pragma once

#include <QFont>
#include <QStaticText>
#include <string>
#include <vector>

#include "forms/image.h"
#include "forms/vocabulary.h"

namespace qthost {

class TextRenderer {
 public:
  // Registers the free Tahoma when it is installed. `dotsPerInch` is the
  // screen's logical DPI, used to turn points into pixels.
  explicit TextRenderer(double dotsPerInch);

  // The text's advance width and the font's line height, in pixels.
  forms::TextExtent measure(const std::string& text, const forms::Font& font) const;
  // Draws with a transparent background, the text's top-left at (x, y).
  void draw(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
            const std::string& text, const forms::Font& font, forms::Pixel color) const;

  // The face a font request resolves to (for tests and diagnostics).
  QString familyFor(const forms::Font& font) const;
  QFont toQFont(const forms::Font& font) const;

 private:
  struct LineMetrics {
    int ascent, height;
  };
  // A font request resolved once: the face lookup (fontconfig) and the line
  // metrics (the font's tables) cost far more than drawing a caption, and
  // every composition draws both caption labels. The text itself is drawn
  // every time; only this lookup is kept, per request.
  struct Resolved {
    forms::Font request;
    QFont font;
    LineMetrics line;
    qreal layoutAscent;  // where a laid-out line's baseline lies below its top
  };
  // A line of text laid out (shaped) once in a resolved font: shaping costs
  // more than drawing the glyphs. The glyphs are drawn every time.
  struct Laid {
    std::string text;
    forms::Font request;
    QStaticText line;
  };
  LineMetrics lineMetrics(const QFont& font) const;
  const Resolved& resolve(const forms::Font& font) const;
  const QStaticText& layOut(const std::string& text, const Resolved& resolved) const;

  double dotsPerInch_;
  mutable std::vector<Resolved> resolved_;  // the most recently used last
  mutable std::vector<Laid> laid_;          // the most recently used last
};

}  // namespace qthost
