// The skin tool on Linux: the Qt host's own BMP decoder, wave reader and
// label font (Qt's text renderer on the offscreen platform: no display needed).
#include <QImage>

#include "hosts/qt/executable_folder.h"
#include "hosts/qt/text_renderer.h"
#include "hosts/qt/wave_file.h"
#include "hosts/qtimage/bitmap_decoder.h"
#include "tools/skin_tool/file_headers.h"
#include "tools/skin_tool/file_probe.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

namespace {

// The wave reader's own bound: a larger file is no sound of the program's.
constexpr size_t kLargestWave = 64u << 20;

class QtPlatform : public SkinPlatform {
 public:
  QtPlatform() : text_(96.0) {}

  std::string name() const override { return "Linux, Qt 6 host"; }
  char pathSeparator() const override { return '/'; }
  std::string executableFolder() const override { return qthost::ExecutableFolder(); }

  forms::Image decodeBitmap(const std::string& path) override {
    return qtimage::DecodeBmpFile(path);
  }

  WaveProbe probeWave(const std::string& path) override {
    WaveProbe probe;
    const FileProbe file = ProbeFile(path, kLargestWave);
    std::string problem;
    const std::optional<WaveHeader> header = ParseWave(file.head, problem);
    if (header) probe.encoding = DescribeWave(*header);
    const std::optional<qthost::WaveFile> wave = qthost::ReadWaveFile(path);
    if (wave) {
      probe.playable = true;
      probe.durationMs = wave->durationMs;
    } else {
      probe.problem = header ? probe.encoding + ", an encoding the Linux host does not play"
                             : "not a wave file (" + problem + ")";
    }
    return probe;
  }

  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override {
    return text_.measure(text, font);
  }
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override {
    text_.draw(target, clip, x, y, text, font, color);
  }

  bool savePng(const forms::Image& image, const std::string& path) override {
    QImage out(image.width(), image.height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < image.height(); ++y)
      for (int32_t x = 0; x < image.width(); ++x) out.setPixel(x, y, image.at(x, y));
    return out.save(QString::fromStdString(path), "PNG");
  }

 private:
  qthost::TextRenderer text_;
};

}  // namespace

std::unique_ptr<SkinPlatform> MakePlatform() { return std::make_unique<QtPlatform>(); }

}  // namespace skintool
