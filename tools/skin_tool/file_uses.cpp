/*
 * Records each bitmap load and sound request with the current step, and can hand back bitmaps
 * whose pixels name their file and position. A load keeps the decoded picture aside under its code
 * number and returns a coded one of the same size. Pixels found later in a composite then lead
 * back to the file, the spot in it and its real colour.
 */
#include "tools/skin_tool/file_uses.h"

#include <algorithm>

namespace skintool {

namespace {
// A stand-in with no size of its own: small enough to place nowhere
// special, large enough for the pointer to reach it when it is a button.
constexpr int32_t kStandInSide = 16;
// Tags run from 1 to 254, since 0 and 0xFF in the top byte mean an uncoded pixel.
constexpr int kMostCodes = 254;
}  // namespace

forms::Image CodedPicture(int number, int32_t width, int32_t height) {
  forms::Image image(width, height);
  // Number 2 at x 5, y 7 gives 0x03005007: number plus one, then 12 bits each for x and y.
  const uint32_t tag = uint32_t(number + 1) << 24;
  for (int32_t y = 0; y < height; ++y) {
    forms::Pixel* row = image.row(y);
    for (int32_t x = 0; x < width; ++x)
      row[x] = tag | uint32_t(x & 4095) << 12 | uint32_t(y & 4095);
  }
  return image;
}

std::optional<PixelCode> ReadPixelCode(forms::Pixel pixel) {
  const uint32_t tag = pixel >> 24;
  if (tag == 0 || tag == 0xFF) return std::nullopt;
  return PixelCode{int(tag) - 1, int32_t(pixel >> 12 & 4095), int32_t(pixel & 4095)};
}

headless::Readers FileUses::readers() {
  return {[this](const std::string& path) { return load(path); },
          [this](const std::string& path) {
            headless::SoundVerdict verdict = platform_.sound(path);
            sounds_.push_back({path, step_, verdict});
            return verdict;
          }};
}

const FileUses::Load* FileUses::firstFailure() const {
  for (const Load& load : loads_)
    if (load.error) return &load;
  return nullptr;
}

int FileUses::codeOf(const std::string& path) {
  const auto at = std::find(codedFiles.begin(), codedFiles.end(), path);
  // The index is the code number, so reordering or removing entries would break pictures already
  // handed out.
  if (at != codedFiles.end()) return int(at - codedFiles.begin());
  if (!codeEveryFile || codedFiles.size() >= size_t(kMostCodes)) return -1;
  codedFiles.push_back(path);
  return int(codedFiles.size()) - 1;
}

forms::Image FileUses::load(const std::string& path) {
  const int code = codeOf(path);
  try {
    forms::Image image = platform_.bitmap(path);
    loads_.push_back({path, step_, std::nullopt, image.width(), image.height()});
    if (code < 0) return image;
    // The size is read before the move below empties the image.
    const int32_t w = image.width(), h = image.height();
    real_[code] = std::move(image);
    return CodedPicture(code, w, h);
  } catch (const forms::RuntimeError& error) {
    // Recorded before the rethrow, so firstFailure can still find the error that ended the run.
    loads_.push_back({path, step_, error});
    if (badFile_ == BadFile::Ends) throw;
    auto [w, h] = standInSize ? standInSize(path) : std::make_pair(kStandInSide, kStandInSide);
    if (standIn) return standIn(w, h);
    // Always coded, so that where the stand-in went can be found.
    int number = code;
    if (number < 0 && codedFiles.size() < size_t(kMostCodes)) {
      codedFiles.push_back(path);
      number = int(codedFiles.size()) - 1;
    }
    return number >= 0 ? CodedPicture(number, w, h) : forms::Image(w, h, forms::Rgb(0xFF, 0, 0xFF));
  }
}

const forms::Image& FileUses::realPicture(int number) const {
  static const forms::Image none;
  const auto at = real_.find(number);
  return at == real_.end() ? none : at->second;
}

std::optional<std::string> FileUses::fileOf(const forms::Image& picture) const {
  if (picture.empty()) return std::nullopt;
  const auto code = ReadPixelCode(picture.at(0, 0));
  if (!code || size_t(code->number) >= codedFiles.size()) return std::nullopt;
  return codedFiles[size_t(code->number)];
}

forms::Pixel FileUses::realColour(forms::Pixel pixel) const {
  const auto code = ReadPixelCode(pixel);
  if (!code) return pixel;
  const forms::Image& real = realPicture(code->number);
  if (code->x >= real.width() || code->y >= real.height()) return pixel;
  return real.at(code->x, code->y);
}

}  // namespace skintool
