/*
 * Records which pixels of each picture turn up in coded composites and puts the rest into words.
 * SeenPixels::add decodes every pixel of an area and marks it in a mask kept per file; calls
 * accumulate, so all composites must be added before unseen is asked. unseen reads a mask row by
 * row, merges equal rows into bands and builds a sentence from them.
 */
#include "tools/skin_tool/seen_pixels.h"

#include <algorithm>

namespace skintool {

namespace {

// Bounds are inclusive: ("row", 4, 4) gives "row 4" and ("row", 2, 5) gives "rows 2 to 5".
std::string Range(const char* what, int32_t from, int32_t to) {
  return from == to ? std::string(what) + " " + std::to_string(from)
                    : std::string(what) + "s " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

void SeenPixels::add(const forms::Image& image, const forms::PixelRect& area, const FileUses& files,
                     const std::function<bool(const std::string& file)>& counts) {
  // Per code number: the mask its pixels go to (null: not counted), looked
  // up once per number, not once per pixel.
  struct Target {
    bool known = false;
    // Points into seen_. Elements of a std::map do not move when others are inserted, so the
    // pointer stays good while further files are added.
    std::vector<bool>* mask = nullptr;
    int32_t width = 0, height = 0;
  };
  std::vector<Target> targets(files.codedFiles.size());
  const forms::PixelRect within = forms::Intersect(area, image.bounds());
  for (int32_t y = within.y; y < within.y + within.height; ++y) {
    const forms::Pixel* row = image.row(y);
    for (int32_t x = within.x; x < within.x + within.width; ++x) {
      const auto code = ReadPixelCode(row[x]);
      if (!code || size_t(code->number) >= targets.size()) continue;
      Target& t = targets[size_t(code->number)];
      if (!t.known) {
        // Set before the checks, so that a file that is refused keeps a null mask and `counts` is
        // not asked again for that number in this call.
        t.known = true;
        const forms::Image& real = files.realPicture(code->number);
        const std::string& file = files.fileOf(code->number);
        if (!real.empty() && counts(file)) {
          std::vector<bool>& mask = seen_[file];
          if (mask.empty()) {
            mask.assign(size_t(real.width()) * size_t(real.height()), false);
            widths_[file] = real.width();
          }
          // A file that changed size between the sessions is left as first seen.
          if (widths_[file] == real.width() &&
              mask.size() == size_t(real.width()) * size_t(real.height()))
            t = {true, &mask, real.width(), real.height()};
        }
      }
      // The mask is stored row by row: x 3, y 2 in a picture 10 wide is entry 23. Coordinates
      // beyond the real picture would fall outside it or onto another row.
      if (t.mask == nullptr || code->x >= t.width || code->y >= t.height) continue;
      (*t.mask)[size_t(code->y) * size_t(t.width) + size_t(code->x)] = true;
    }
  }
}

std::optional<std::string> SeenPixels::unseen(const std::string& file, int32_t width,
                                              int32_t height) const {
  const auto found = seen_.find(file);
  // A mask recorded for another size counts as no record. The lookup in widths_ cannot throw here,
  // because add fills both maps together.
  if (found == seen_.end() || widths_.at(file) != width ||
      found->second.size() != size_t(width) * size_t(height))
    return "none of it is ever shown";
  const std::vector<bool>& mask = found->second;
  if (std::all_of(mask.begin(), mask.end(), [](bool b) { return b; })) return std::nullopt;
  // Rows with the same extent of seen pixels, top to bottom.
  struct Band {
    int32_t x0, x1, y0, y1;
  };
  std::vector<Band> bands;
  size_t seenCount = 0;
  for (int32_t y = 0; y < height; ++y) {
    int32_t x0 = -1, x1 = -1;
    for (int32_t x = 0; x < width; ++x)
      if (mask[size_t(y) * size_t(width) + size_t(x)]) {
        if (x0 < 0) x0 = x;
        x1 = x;
        ++seenCount;
      }
    // A row with nothing seen adds no band, and it also ends the current one, since the next row
    // no longer follows y1 directly.
    if (x0 < 0) continue;
    if (!bands.empty() && bands.back().y1 == y - 1 && bands.back().x0 == x0 &&
        bands.back().x1 == x1)
      bands.back().y1 = y;
    else
      bands.push_back({x0, x1, y, y});
  }
  if (bands.empty()) return "none of it is ever shown";
  // For a 10 x 24 picture with only its left 6 columns seen, 240 - 144 = 96.
  const size_t hidden = size_t(width) * size_t(height) - seenCount;
  std::string where;
  if (bands.size() == 1 && bands[0].x0 == 0 && bands[0].y0 == 0) {
    where = "only its top-left " + std::to_string(bands[0].x1 + 1) + " x " +
            std::to_string(bands[0].y1 + 1) + " is ever shown";
  } else {
    where = "only ";
    // At most three bands are spelled out. Three read "A, B and C"; five read "A, B, C and more",
    // as "and" is held back when the list is cut short.
    const size_t listed = std::min<size_t>(bands.size(), 3);
    for (size_t i = 0; i < listed; ++i) {
      const Band& b = bands[i];
      where += (i == 0                                      ? ""
                : i + 1 == listed && listed == bands.size() ? " and "
                                                            : ", ") +
               Range("column", b.x0, b.x1) + " of " + Range("row", b.y0, b.y1);
    }
    if (listed < bands.size()) where += " and more";
    where += " of it are ever shown";
  }
  return where + "; " + std::to_string(hidden) + " of its " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels never are";
}

}  // namespace skintool
