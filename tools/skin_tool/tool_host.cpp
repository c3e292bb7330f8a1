#include "tools/skin_tool/tool_host.h"

#include <algorithm>

#include "tools/skin_tool/file_probe.h"

namespace skintool {

namespace {
// A stand-in for a file that does not decode: small enough to place nowhere
// special, large enough for the pointer to reach it when it is a button.
constexpr int32_t kStandInSide = 16;
}  // namespace

ToolHost::ToolHost(SkinPlatform& platform, forms::AppInfo app, Mode mode)
    : platform_(platform), app_(std::move(app)), mode_(mode) {}

forms::Image ToolHost::decode(const std::string& path) {
  // A FIFO or device in a file's place is never opened: a reader would wait
  // on it. The program's hosts take only regular files, and name such a one
  // as not found.
  const FileProbe::Kind kind = ProbeFile(path, 0).kind;
  if (kind == FileProbe::Kind::Fifo || kind == FileProbe::Kind::Other)
    throw forms::RuntimeError(forms::RuntimeErrorCode::kFileNotFound, "File not found", path);
  return platform_.decodeBitmap(path);
}

forms::Image ToolHost::loadBitmap(const std::string& path) {
  if (mode_ == Mode::Strict) {
    loads_.push_back({path, step_, std::nullopt});
    return decode(path);
  }
  if (mode_ == Mode::Coded) {
    loads_.push_back({path, step_, std::nullopt});
    forms::Image real = decode(path);
    const auto coded = std::find(codedFiles.begin(), codedFiles.end(), path);
    if (coded == codedFiles.end()) return real;
    return CodedTile(int(coded - codedFiles.begin()), real.width(), real.height());
  }
  forms::Image image;
  try {
    image = decode(path);
    loads_.push_back({path, step_, std::nullopt, image.width(), image.height()});
  } catch (const forms::RuntimeError& error) {
    loads_.push_back({path, step_, error});
    image = forms::Image(kStandInSide, kStandInSide, forms::Rgb(0xFF, 0, 0xFF));
  }
  // The alpha byte of the first pixel says which file a picture came from;
  // nothing the tool reads in this mode looks at alpha.
  auto [tag, added] = tags_.try_emplace(path, uint8_t(tags_.size() + 1));
  (void)added;
  if (!image.empty()) image.set(0, 0, (image.at(0, 0) & 0x00FFFFFFu) | uint32_t(tag->second) << 24);
  return image;
}

std::optional<std::string> ToolHost::fileOf(const forms::Image& picture) const {
  if (picture.empty()) return std::nullopt;
  const uint8_t tag = uint8_t(picture.at(0, 0) >> 24);
  for (const auto& [path, t] : tags_)
    if (t == tag) return path;
  return std::nullopt;
}

forms::TextExtent ToolHost::measureText(const std::string& text, const forms::Font& font) {
  return platform_.measureText(text, font);
}

void ToolHost::drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& text, const forms::Font& font, forms::Pixel color) {
  if (mode_ == Mode::Coded) return;
  platform_.drawText(target, clip, x, y, text, font, color);
}

int ToolHost::popupMenu(const std::vector<forms::MenuEntry>&) {
  if (onPopupMenu) onPopupMenu();
  return -1;
}

void ToolHost::playSound(const forms::SoundRequest& sound) {
  sounds_.push_back({sound.path, step_});
}

forms::Image CodedTile(int number, int32_t width, int32_t height) {
  forms::Image image(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      image.set(
          x, y,
          0xFFA00000u | uint32_t(number & 15) << 16 | uint32_t(x & 255) << 8 | uint32_t(y & 255));
  return image;
}

std::optional<TileCode> ReadTileCode(forms::Pixel pixel) {
  if ((pixel & 0x00F00000u) != 0x00A00000u) return std::nullopt;
  return TileCode{int(pixel >> 16 & 15), int32_t(pixel >> 8 & 255), int32_t(pixel & 255)};
}

}  // namespace skintool
