/*
 * Draws the program's window with the place of each visible frame tile outlined, numbered and
 * listed in a legend. TileCopies starts the program with the frame tiles coded and folds the
 * composite's pixels into one rectangle per placed copy. WriteMap takes those copies, starts the
 * program again for the picture underneath, and reads the icon, buttons, caption and edges off its
 * controls. Both functions take their file list from FrameTileFiles, whose order gives the code
 * numbers in the first and the pairing of active and passive files in the second.
 */
#include "tools/skin_tool/map.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "frame/app_file.h"
#include "frame/frame_tiles.h"
#include "tools/skin_tool/output_file.h"
#include "tools/skin_tool/session.h"
#include "tools/skin_tool/sheet_drawing.h"

namespace skintool {

namespace {

constexpr int32_t kMargin = 12;
constexpr int32_t kLineHeight = 16;
// Used for the number on the window and for the swatch in the legend; like the margin and line
// height it is not multiplied by the scale.
constexpr int32_t kTagWidth = 16, kTagHeight = 11;

// Outline colours, one per entry of the legend.
constexpr forms::Pixel kPalette[] = {0xFFE6194B, 0xFF3CB44B, 0xFF4363D8, 0xFFF58231,
                                     0xFF911EB4, 0xFF008080, 0xFFB8860B, 0xFF800000,
                                     0xFF000075, 0xFFF032E6, 0xFF808000, 0xFF000000};

// The order is a contract: title bar active (0 to 2) and passive (3 to 5), bottom bar active (6 to
// 8) and passive (9 to 11), then the scroll strip (12). WriteMap finds a passive twin by adding 3
// to the index.
std::vector<std::string> FrameTileFiles(const forms::AppObject& app) {
  std::vector<std::string> files;
  for (const mdlDeclarations::BarTiles* bar :
       {&mdlDeclarations::kTitleBarTiles, &mdlDeclarations::kBottomBarTiles})
    for (const mdlDeclarations::LookTiles* look : {&bar->active, &bar->passive})
      for (std::string_view rel : {look->leftCorner, look->middle, look->rightCorner})
        files.push_back(mdlDeclarations::AppFile(app, rel));
  files.push_back(mdlDeclarations::AppFile(app, mdlDeclarations::kScrollStripTile));
  return files;
}

// Drops the folder and the one separator after it, so `folder` must come without a trailing one:
// "/a/b/skin/x.bmp" under "/a/b" gives "skin/x.bmp". An empty folder stands for the root. The min
// keeps substr from throwing when the path is shorter than that.
std::string Relative(const std::string& path, const std::string& folder, char separator) {
  std::string rel = path.substr(std::min(path.size(), folder.size() + 1));
  std::replace(rel.begin(), rel.end(), separator, '/');
  return rel;
}

std::string Dim(int32_t w, int32_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Red is the low byte, so 0x0000FF prints as #FF0000.
std::string Colour(forms::Color bgr) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(bgr & 0xFF), unsigned(bgr >> 8 & 0xFF),
                unsigned(bgr >> 16 & 0xFF));
  return text;
}

// The element's rectangle in window pixels.
forms::PixelRect InWindow(window::FrmMain& w, forms::Control& c) {
  // Only the size is taken from the control's own rectangle; the position comes from originOf, its
  // fraction cut off.
  float x = 0, y = 0;
  w.originOf(c, x, y);
  const forms::PixelRect r = c.wholePixelRect();
  return {int32_t(x), int32_t(y), r.width, r.height};
}

}  // namespace

std::vector<TileCopy> TileCopies(SkinPlatform& platform, const std::string& folder) {
  ToolProgram p(platform, folder, FileUses::BadFile::Ends, false);
  // A file's index in this list is the number its pixels carry, which is how a code is turned back
  // into a name below.
  p.files.codedFiles = FrameTileFiles(p.runtime.App);
  // Start-up is enough: it paints every piece in the active look.
  if (!p.program.start()) return {};
  window::FrmMain& w = p.frmMain();
  const forms::Image composite = w.composite();
  // The icon and the buttons have pictures of their own over the tiles.
  std::vector<forms::PixelRect> covered;
  for (forms::PictureBox* box : {&w.pctIco, &w.pctMin, &w.pctMax, &w.pctClose})
    covered.push_back(InWindow(w, *box));

  // Keyed by file number and by where the tile's top-left pixel would lie. Window pixel (37, 5)
  // showing tile pixel (7, 5) gives origin (30, 0), and so does every other pixel of that copy,
  // while the next copy in a run has another origin. This separates copies that touch.
  std::map<std::pair<int, std::pair<int32_t, int32_t>>, forms::PixelRect> copies;
  for (int32_t y = 0; y < composite.height(); ++y)
    for (int32_t x = 0; x < composite.width(); ++x) {
      const auto code = ReadPixelCode(composite.at(x, y));
      if (!code || size_t(code->number) >= p.files.codedFiles.size()) continue;
      if (std::any_of(covered.begin(), covered.end(),
                      [&](const forms::PixelRect& r) { return r.contains(x, y); }))
        continue;
      // A new key starts with an empty rectangle, which marks the copy's first pixel.
      forms::PixelRect& r = copies[{code->number, {x - code->x, y - code->y}}];
      if (r.empty()) {
        r = {x, y, 1, 1};
      } else {
        // The far edges are worked out before x and y move, because they depend on the old corner.
        // {30, 0, 1, 1} joined with pixel (31, 0) has right = 32 and so width 2. A lower row may
        // begin further left, which is why x can still shrink.
        const int32_t right = std::max(r.x + r.width, x + 1),
                      bottom = std::max(r.y + r.height, y + 1);
        r.x = std::min(r.x, x);
        r.y = std::min(r.y, y);
        r.width = right - r.x;
        r.height = bottom - r.y;
      }
    }
  std::vector<TileCopy> out;
  for (const auto& [key, shown] : copies)
    out.push_back(
        {Relative(p.files.codedFiles[size_t(key.first)], folder, platform.pathSeparator()), shown,
         key.second.first, key.second.second});
  return out;
}

int WriteMap(SkinPlatform& platform, const std::string& folder, const std::string& out, int scale) {
  // A failed start in there gives an empty list and no message; the start below has its own check,
  // which prints the program's error report.
  const std::vector<TileCopy> copies = TileCopies(platform, folder);

  // The real default window, for the picture under the outlines.
  ToolProgram p(platform, folder, FileUses::BadFile::Ends);
  if (!p.program.start()) {
    std::fprintf(stderr, "tesk-skin-tool: the skin in %s ends the program at start-up:\n%s\n",
                 folder.empty() ? "/" : folder.c_str(), p.host.lastErrorReport().c_str());
    return 1;
  }
  window::FrmMain& w = p.frmMain();
  const forms::Image window = w.composite();

  struct Entry {
    std::string text;
    std::vector<forms::PixelRect> places;
  };
  std::vector<Entry> entries;
  // The frame tiles, in the painters' order; the passive twin shares the places.
  const std::vector<std::string> files = FrameTileFiles(p.runtime.App);
  auto relative = [&](const std::string& f) {
    return Relative(f, folder, platform.pathSeparator());
  };
  // Index 4 is passive (4 % 6 >= 3) and skipped; index 7 is active and names file 10 as its twin.
  // The scroll strip, index 12, lies past both bars and has no twin.
  const size_t perBar = 6, perLook = 3;
  for (size_t i = 0; i < files.size(); ++i) {
    const bool passive = i < 2 * perBar && (i % perBar) >= perLook;
    if (passive) continue;
    const std::string file = relative(files[i]);
    std::vector<TileCopy> mine;
    for (const TileCopy& c : copies)
      if (c.file == file) mine.push_back(c);
    // A tile that shows nowhere gets no entry, so every entry has at least one place and mine[0]
    // below exists.
    if (mine.empty()) continue;
    // Ordered by row, then column, so the first two copies are neighbours and their distance is
    // the step of the run.
    std::sort(mine.begin(), mine.end(), [](const TileCopy& a, const TileCopy& b) {
      return std::tie(a.originY, a.originX) < std::tie(b.originY, b.originX);
    });
    // The largest visible width and height stand for the block, since a copy may be partly covered
    // or cut off.
    int32_t bw = 0, bh = 0;
    for (const TileCopy& c : mine) {
      bw = std::max(bw, c.shown.width);
      bh = std::max(bh, c.shown.height);
    }
    std::string text = file;
    if (i < 2 * perBar) text += " (passive: " + relative(files[i + perLook]) + ")";
    if (mine.size() == 1) {
      text += ": at " + std::to_string(mine[0].originX) + ", " + std::to_string(mine[0].originY) +
              ", " + Dim(mine[0].shown.width, mine[0].shown.height) + " shown";
    } else {
      // Origins (30, 0) and (50, 0) share a row: every 20 px across. (0, 30) and (0, 50) do not:
      // every 20 px down.
      const bool across = mine[1].originY == mine[0].originY;
      const int32_t step =
          across ? mine[1].originX - mine[0].originX : mine[1].originY - mine[0].originY;
      text += ": block " + Dim(bw, bh) + " repeated every " + std::to_string(step) + " px " +
              (across ? "across" : "down") + ", " + std::to_string(mine.size()) +
              " copies shown at this size";
    }
    Entry e{text, {}};
    for (const TileCopy& c : mine) e.places.push_back(c.shown);
    entries.push_back(e);
  }
  struct Picture {
    forms::PictureBox* box;
    std::string text;
  };
  for (const Picture& pic :
       {Picture{&w.pctIco, "skin/icon.bmp: the window icon, its own size"},
        Picture{&w.pctMin, "skin/min_n/o/c.bmp: minimize button, its own size"},
        Picture{&w.pctMax, "skin/max_n/o/c.bmp: maximize button, its own size"},
        Picture{&w.pctClose,
                "skin/close_n/o/c.bmp: close button, its own size; the buttons "
                "are placed from the right end by their widths"}}) {
    const forms::PixelRect r = InWindow(w, *pic.box);
    entries.push_back({pic.text + " (" + Dim(r.width, r.height) + " here)", {r}});
  }
  {
    const forms::PixelRect caption = InWindow(w, w.lblTitle);
    const forms::Font& font = w.lblTitle.Font();
    char size[16];
    std::snprintf(size, sizeof size, "%g", double(font.sizePoints));
    entries.push_back({"caption: text, not skinnable (" + font.name + " " + size + " pt, colour " +
                           Colour(w.lblTitle.ForeColor()) + ", shadow " +
                           Colour(w.lblTitleS.ForeColor()) + ")",
                       {caption}});
    // One entry with two places, the left and the right edge; both are outlined, and the tag goes
    // on the first.
    entries.push_back({"edges and middle: colours, not skinnable (edges " +
                           Colour(w.pctLeft.BackColor()) +
                           ", light blue while the menu is open; "
                           "middle " +
                           Colour(w.BackColor()) + ")",
                       {InWindow(w, w.pctLeft), InWindow(w, w.pctRight)}});
  }
  const forms::PixelRect windowPlace{kMargin, kMargin, window.width() * scale,
                                     window.height() * scale};
  const int32_t legendTop = windowPlace.y + windowPlace.height + kMargin;
  const int32_t height = legendTop + int32_t(entries.size()) * kLineHeight + kMargin;
  // The legend shares the map's width, so a small window still gets 760 pixels for its text.
  const int32_t width = std::max(windowPlace.width + 2 * kMargin, 760);
  forms::Image map(width, height, kSheetBackground);
  const forms::Image big = Enlarge(window, scale);
  forms::Region shape = w.shape();
  // Pixels outside the window's shape keep the sheet's background; an empty region means there is
  // no shape to cut to. Dividing by the scale leads back to the window's pixel: at scale 3, x = 7
  // belongs to column 2.
  for (int32_t y = 0; y < big.height(); ++y)
    for (int32_t x = 0; x < big.width(); ++x)
      if (shape.empty() || shape.contains(x / scale, y / scale))
        map.set(windowPlace.x + x, windowPlace.y + y, big.at(x, y));

  for (size_t i = 0; i < entries.size(); ++i) {
    // Twelve colours, reused from the start: a thirteenth entry gets the first one again, and its
    // number tells the two apart.
    const forms::Pixel colour = kPalette[i % std::size(kPalette)];
    for (const forms::PixelRect& r : entries[i].places)
      DrawOutline(map,
                  {windowPlace.x + r.x * scale, windowPlace.y + r.y * scale, r.width * scale,
                   r.height * scale},
                  colour);
    // A numbered tag on the middle copy of a run (clear of its corners' tags),
    // else on the first place, and the same number in the legend.
    const std::vector<forms::PixelRect>& places = entries[i].places;
    // Five places put the tag on index 2; one or two places put it on index 0.
    const forms::PixelRect first = places[places.size() > 2 ? places.size() / 2 : 0];
    const forms::PixelRect tag{windowPlace.x + first.x * scale + 1,
                               windowPlace.y + first.y * scale + 1, kTagWidth, kTagHeight};
    map.fill(forms::Intersect(tag, map.bounds()), colour);
    const std::string number = std::to_string(i + 1);
    platform.drawText(map, tag, tag.x + 2, tag.y - 1, number, LabelFont(), kSheetBackground);
    const int32_t line = legendTop + int32_t(i) * kLineHeight;
    map.fill({kMargin, line + 2, kTagWidth, kTagHeight}, colour);
    platform.drawText(map, {kMargin, line + 2, kTagWidth, kTagHeight}, kMargin + 2, line + 1,
                      number, LabelFont(), kSheetBackground);
    DrawLabel(platform, map, {kMargin + kTagWidth + 6, line, width - kMargin, kLineHeight},
              entries[i].text);
  }
  std::string error;
  if (!SavePicture(platform, map, out, error)) {
    std::fprintf(stderr, "tesk-skin-tool: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace skintool
