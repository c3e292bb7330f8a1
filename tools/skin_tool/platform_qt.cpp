// The skin tool on Linux: the Linux hosts' readers (the Qt host's BMP decoder,
// the Linux player's wave reader) and the Qt host's label font (Qt's text
// renderer on the offscreen platform: no display needed).
#include <QImage>

#include "hosts/files/skin_home.h"
#include "hosts/qt/executable_folder.h"
#include "hosts/qt/text_renderer.h"
#include "tesk_layout.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

namespace {

class QtPlatform : public PlatformWithText<qthost::TextRenderer> {
 public:
  QtPlatform() : PlatformWithText(96.0) {}

  std::string name() const override { return "Linux, Qt 6 host"; }
  char pathSeparator() const override { return '/'; }
  // The default skin: beside the tool, or the installed one (as the program).
  std::string executableFolder() const override {
    return hostfiles::SkinHome(qthost::ExecutableFolder(), TESK_DATA_FROM_PROGRAM_FOLDER);
  }

  headless::Readers readers() override { return headless::LinuxReaders(); }

  bool savePng(const forms::Image& image, const std::string& path) override {
    // RGB32 ignores the alpha byte, so the saved picture is opaque whatever the image's pixels
    // hold there.
    QImage out(image.width(), image.height(), QImage::Format_RGB32);
    for (int32_t y = 0; y < image.height(); ++y)
      for (int32_t x = 0; x < image.width(); ++x) out.setPixel(x, y, image.at(x, y));
    // Naming the format makes the output PNG whatever the path's extension is.
    return out.save(QString::fromStdString(path), "PNG");
  }
};

}  // namespace

std::unique_ptr<SkinPlatform> MakePlatform() { return std::make_unique<QtPlatform>(); }

}  // namespace skintool
