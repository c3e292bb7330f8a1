// The skin tool's host: the program runs on it with no window, its bitmaps
// decoded and its labels drawn by the platform's own code (SkinPlatform),
// every load and sound request recorded with the step of the session that
// made it.
//
// Provides: fixed screen metrics (96 dpi, 1280 x 1024), bitmaps three ways
// (Mode), text in the platform's font, scripted answers for the popup menu,
// the composite through the form itself.
// Lacks: a real window, real sound, message boxes (answered at once).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/host.h"
#include "forms/runtime_error.h"
#include "tools/skin_tool/skin_platform.h"

namespace skintool {

class ToolHost : public forms::Host {
 public:
  enum class Mode {
    // A file that does not decode is the run-time error, as in the program.
    Strict,
    // A file that does not decode is recorded and stands in as a small
    // blank image, so the session goes on and every file's first use is seen.
    Lenient,
    // Frame tiles come back as coded images (see CodedTile) so that where
    // each copy of them lands can be read off the composite; no text is drawn.
    Coded,
  };

  struct Load {
    std::string path;
    int step = 0;
    std::optional<forms::RuntimeError> error;
    int32_t width = 0, height = 0;  // the decoded image's size
  };
  struct Sound {
    std::string path;
    int step = 0;
  };

  ToolHost(SkinPlatform& platform, forms::AppInfo app, Mode mode);

  // The step of the session now running; every record carries it.
  void setStep(int step) { step_ = step; }
  const std::vector<Load>& loads() const { return loads_; }
  const std::vector<Sound>& sounds() const { return sounds_; }
  // The file a picture came from (Lenient mode tags each picture it hands out).
  std::optional<std::string> fileOf(const forms::Image& picture) const;
  // In Coded mode, the files whose images are coded, by their code number.
  std::vector<std::string> codedFiles;

  std::function<void()> onPopupMenu;  // runs while the menu is open; no entry is chosen
  bool ended() const { return ended_; }
  const std::optional<forms::RuntimeError>& lastError() const { return lastError_; }
  uint64_t now() const { return nowMs_; }
  void advance(uint64_t ms) { nowMs_ += ms; }

  // --- forms::Host
  forms::ScreenMetrics screenMetrics() override { return screen_; }
  forms::DoubleClickSettings doubleClickSettings() override { return {500, 4}; }
  forms::AppInfo appInfo() override { return app_; }
  void setWindowGeometry(const forms::PixelRect&) override {}
  void setWindowState(forms::WindowState) override {}
  void setWindowCaption(const std::string&) override {}
  void setWindowMinimumSize(int32_t, int32_t) override {}
  void setWindowShape(const forms::Region&) override {}
  void setCursor(forms::MousePointer) override {}
  void showWindow() override {}
  void present(const forms::Image&, const forms::PixelRect&) override {}
  forms::Image loadBitmap(const std::string& path) override;
  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override;
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override;
  int popupMenu(const std::vector<forms::MenuEntry>& entries) override;
  void messageBox(const forms::MessageBoxRequest&) override {}
  void beep() override {}
  void playSound(const forms::SoundRequest& sound) override;
  void reportError(const forms::RuntimeError& error) override { lastError_ = error; }
  void endProgram(int) override { ended_ = true; }

 private:
  forms::Image decode(const std::string& path);

  SkinPlatform& platform_;
  forms::AppInfo app_;
  Mode mode_;
  forms::ScreenMetrics screen_{15.0f, 15.0f, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
  int step_ = 0;
  uint64_t nowMs_ = 1000;
  std::vector<Load> loads_;
  std::vector<Sound> sounds_;
  std::map<std::string, uint8_t> tags_;  // Lenient: file -> the tag in its pictures
  bool ended_ = false;
  std::optional<forms::RuntimeError> lastError_;
};

// Coded tiles: pixel (x, y) of coded file n is 0xFFA0_0000 | n << 16 | x << 8 | y
// (n < 16, x and y < 256). No colour of the frame's own starts with 0xA in its
// red nibble: the window's and edges' greys, the light blue, the bars' face.
forms::Image CodedTile(int number, int32_t width, int32_t height);
struct TileCode {
  int number;
  int32_t x, y;
};
std::optional<TileCode> ReadTileCode(forms::Pixel pixel);

}  // namespace skintool
