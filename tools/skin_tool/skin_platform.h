// What the skin tool takes from the platform it runs on: the program's own
// bitmap decoder, wave reader and label font there, and a PNG writer. Each
// probe is one small function, so that it follows the host's own reading of
// the files as that changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/host.h"
#include "forms/image.h"

namespace skintool {

// What the platform's wave player makes of a file.
struct WaveProbe {
  bool playable = false;
  std::string encoding;  // "PCM 16-bit mono 22050 Hz", when the header says
  int durationMs = 0;
  std::string problem;  // why it plays nothing, when it does not
};

class SkinPlatform {
 public:
  virtual ~SkinPlatform() = default;

  // "Linux (Qt 6)" or "Windows": whose decoder and player the verdicts are.
  virtual std::string name() const = 0;
  virtual char pathSeparator() const = 0;
  // The folder of the tool's executable (where the default skin lies beside it).
  virtual std::string executableFolder() const = 0;

  // The host's own BMP decoder; throws forms::RuntimeError as the program's host does.
  virtual forms::Image decodeBitmap(const std::string& path) = 0;
  // The host's own reading of a wave file, as its player would take it.
  virtual WaveProbe probeWave(const std::string& path) = 0;

  // The labels' real font on this platform.
  virtual forms::TextExtent measureText(const std::string& text, const forms::Font& font) = 0;
  virtual void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font, forms::Pixel color) = 0;

  virtual bool savePng(const forms::Image& image, const std::string& path) = 0;
};

// The platform this build runs on (one implementation per build).
std::unique_ptr<SkinPlatform> MakePlatform();

}  // namespace skintool
