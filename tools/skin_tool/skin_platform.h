// What the skin tool takes from the platform it runs on: the program's own
// readers there (the host's bitmap decoder and its player's judgement of a
// wave, both reading through hosts/files), plugged into the windowless host;
// the labels' font; and a PNG writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "forms/host.h"
#include "forms/image.h"
#include "hosts/headless/headless_host.h"

namespace skintool {

class SkinPlatform {
 public:
  virtual ~SkinPlatform() = default;

  // "Linux, Qt 6 host" or "Windows, Win32 host": whose readers the verdicts are.
  virtual std::string name() const = 0;
  virtual char pathSeparator() const = 0;
  // The folder of the tool's executable (where the default skin lies beside it).
  virtual std::string executableFolder() const = 0;

  // The host's own bitmap loading and sound judgement.
  virtual headless::Readers readers() = 0;

  // The labels' real font on this platform.
  virtual forms::TextExtent measureText(const std::string& text, const forms::Font& font) = 0;
  virtual void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font, forms::Pixel color) = 0;

  virtual bool savePng(const forms::Image& image, const std::string& path) = 0;
};

// A platform whose labels are drawn by a host's text renderer.
template <typename Renderer>
class PlatformWithText : public SkinPlatform {
 public:
  template <typename... Args>
  explicit PlatformWithText(Args&&... args) : text_(std::forward<Args>(args)...) {}
  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override {
    return text_.measure(text, font);
  }
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override {
    text_.draw(target, clip, x, y, text, font, color);
  }

 private:
  Renderer text_;
};

// The platform this build runs on (one implementation per build).
std::unique_ptr<SkinPlatform> MakePlatform();

}  // namespace skintool
