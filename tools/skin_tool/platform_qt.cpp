// The skin tool on Linux: the Qt host's own BMP decoder, the Linux host's
// wave reader and the Qt host's label font (Qt's text renderer on the offscreen platform: no
// display needed).
#include <QImage>

#include "hosts/files/skin_home.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/text_renderer.h"
#include "hosts/qtimage/bitmap_decoder.h"
#include "hosts/wave/wave_decoder.h"
#include "tesk_layout.h"
#include "tools/skin_tool/file_headers.h"
#include "tools/skin_tool/file_probe.h"
#include "tools/skin_tool/skin_platform.h"
#include "tools/skin_tool/wave_refusal.h"

namespace skintool {

namespace {

class QtPlatform : public SkinPlatform {
 public:
  QtPlatform() : text_(96.0) {}

  std::string name() const override { return "Linux, Qt 6 host"; }
  char pathSeparator() const override { return '/'; }
  // The default skin: beside the tool, or the installed one (as the program).
  std::string executableFolder() const override {
    return hostfiles::SkinHome(qthost::ExecutableFolder(), TESK_DATA_FROM_PROGRAM_FOLDER);
  }

  forms::Image decodeBitmap(const std::string& path) override {
    return qtimage::DecodeBmpFile(path);
  }

  WaveProbe probeWave(const std::string& path) override {
    WaveProbe probe;
    const FileProbe file = ProbeFile(path, wave::kLargestWaveFile);
    std::string problem;
    const std::optional<WaveHeader> header = ParseWave(file.head, problem);
    if (header) probe.encoding = DescribeWave(*header);
    const std::optional<wave::DecodedSound> sound = wave::ReadWaveFile(path);
    if (sound) {
      probe.playable = true;
      probe.durationMs = int(sound->durationMs());
    } else if (!header) {
      probe.problem = "not a wave file (" + problem + ")";
    } else {
      const std::string refusal = WaveRefusal(path);
      probe.problem = probe.encoding + ", " +
                      (refusal.empty() ? "a wave the Linux host cannot decode" : refusal);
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
