// Which pixels of each picture the program ever shows: its coded composites
// (file_uses.h) name, at every pixel, the file and the pixel of it there.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/image.h"
#include "tools/skin_tool/file_uses.h"

namespace skintool {

class SeenPixels {
 public:
  // Every coded pixel of `area` of the image counts as seen, for the file of
  // `files` with that number, when `counts` takes the file.
  void add(const forms::Image& image, const forms::PixelRect& area, const FileUses& files,
           const std::function<bool(const std::string& file)>& counts);

  // Where the seen pixels of a w x h picture lie, when some are never seen
  // ("only its top-left 6 x 24 is ever shown"); nothing when all are.
  std::optional<std::string> unseen(const std::string& file, int32_t width, int32_t height) const;

 private:
  std::map<std::string, std::vector<bool>> seen_;
  std::map<std::string, int32_t> widths_;
};

}  // namespace skintool
