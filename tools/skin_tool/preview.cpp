#include "tools/skin_tool/preview.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "frame/app_file.h"
#include "frame/frame_tiles.h"
#include "tools/skin_tool/output_file.h"
#include "tools/skin_tool/session.h"
#include "tools/skin_tool/sheet_drawing.h"
#include "window/button_images.h"

namespace skintool {

namespace {

constexpr int32_t kMargin = 10;
constexpr int32_t kGap = 10;
constexpr int32_t kLabelBand = 16;
constexpr int32_t kButtonCellWidth = 84;  // wide enough for "close clicked"
constexpr int32_t kButtonMargin = 3;      // of title bar shown on each side of the buttons

const char* const kButtonNames[3] = {"min", "max", "close"};

}  // namespace

namespace {

// The room the frame gives each of its bitmaps: the block it copies of a
// tile, the design room of the icon and of a button.
std::map<std::string, std::pair<int32_t, int32_t>> Rooms(ToolProgram& p) {
  // Keys are full paths as AppFile builds them, because Capture looks a path up by plain string
  // comparison. If two entries name the same file, the one written last wins.
  std::map<std::string, std::pair<int32_t, int32_t>> rooms;
  auto file = [&](std::string_view rel) { return mdlDeclarations::AppFile(p.runtime.App, rel); };
  for (const mdlDeclarations::BarTiles* bar :
       {&mdlDeclarations::kTitleBarTiles, &mdlDeclarations::kBottomBarTiles})
    for (const mdlDeclarations::LookTiles* look : {&bar->active, &bar->passive})
      for (std::string_view rel : {look->leftCorner, look->middle, look->rightCorner})
        rooms[file(rel)] = {bar->blockWidth, bar->blockHeight};
  rooms[file(mdlDeclarations::kScrollStripTile)] = {mdlDeclarations::kScrollStripBlock,
                                                    mdlDeclarations::kScrollStripBlock};
  // Capture calls this before RunSession starts the program, so these are the controls' sizes
  // before start-up or any size setting has touched them.
  window::FrmMain& w = p.frmMain();
  const forms::PixelRect icon = w.pctIco.wholePixelRect();
  rooms[file("\\skin\\icon.bmp")] = {icon.width, icon.height};
  const std::pair<forms::PictureBox*, std::array<std::string_view, 3>> buttons[] = {
      {&w.pctMin, {window::kMinNormal, window::kMinOver, window::kMinClicked}},
      {&w.pctMax, {window::kMaxNormal, window::kMaxOver, window::kMaxClicked}},
      {&w.pctClose, {window::kCloseNormal, window::kCloseOver, window::kCloseClicked}}};
  for (const auto& [box, files] : buttons)
    for (std::string_view rel : files)
      rooms[file(rel)] = {box->wholePixelRect().width, box->wholePixelRect().height};
  return rooms;
}

// A placeholder: stripes, the same for every file and every copy.
forms::Image Hatched(int32_t width, int32_t height) {
  forms::Image image(width, height);
  // x + y is constant along a diagonal, and the division makes each stripe three pixels wide along
  // a row: sums 0 to 2 give kHatchColour, 3 to 5 kHatchGround, 6 to 8 kHatchColour again.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      image.set(x, y, (x + y) / 3 % 2 == 0 ? kHatchColour : kHatchGround);
  return image;
}

// One run of the session, each look and state as the window shows it. With
// `coded`, no text is drawn and a stand-in's pixels name their file (to find
// where its copies went); otherwise a stand-in is hatched.
WindowStates Capture(SkinPlatform& platform, const std::string& folder, int32_t widthPx,
                     int32_t heightPx, bool coded, FileUses*& files,
                     std::unique_ptr<ToolProgram>& keep) {
  // The caller holds the program through `keep`, because `files` points into it and is still read
  // after this function returns. `keep` must therefore live at least as long as `files` is used.
  keep = std::make_unique<ToolProgram>(platform, folder, FileUses::BadFile::StandsIn, !coded);
  ToolProgram& p = *keep;
  files = &p.files;
  const auto rooms = Rooms(p);
  // The table is captured by value: the callback is stored in the program, which outlives this
  // function's locals. A path without an entry gets 16 x 16.
  p.files.standInSize = [rooms](const std::string& path) {
    const auto room = rooms.find(path);
    return room != rooms.end() ? room->second : std::make_pair(16, 16);
  };
  if (!coded) p.files.standIn = Hatched;
  window::FrmMain& w = p.frmMain();
  WindowStates states;
  SessionHooks hooks;
  // The hooks capture locals by reference, which holds because they are called only while
  // RunSession below is running.
  hooks.afterStartUp = [&] {
    states.active = w.composite();
    states.shape = w.shape();
    forms::PixelRect area{};
    for (forms::PictureBox* b : CaptionButtons(w)) {
      float x = 0, y = 0;
      w.originOf(*b, x, y);
      const forms::PixelRect r{int32_t(x), int32_t(y), b->wholePixelRect().width,
                               b->wholePixelRect().height};
      if (area.empty()) {
        area = r;
      } else {
        // The far edges are taken before x and y move, since they depend on the old values.
        // Buttons at x 150 and 170, each 16 wide, give right = 186, then x = 150 and width = 36.
        const int32_t right = std::max(area.x + area.width, r.x + r.width);
        const int32_t bottom = std::max(area.y + area.height, r.y + r.height);
        area.x = std::min(area.x, r.x);
        area.y = std::min(area.y, r.y);
        area.width = right - area.x;
        area.height = bottom - area.y;
      }
    }
    const forms::PixelRect title = w.pctTitle.wholePixelRect();
    // The crop adds the margin at both sides but takes its top and height from the title bar, not
    // from the buttons: an area from x 150 with width 36 becomes x 147 with width 42.
    states.buttons = {area.x - kButtonMargin, title.y, area.width + 2 * kButtonMargin,
                      title.height};
  };
  hooks.whileMenuIsOpen = [&] { states.passive = w.composite(); };
  hooks.afterStep = [&](int step) {
    // The index relies on the three hover steps, and likewise the three click steps, being
    // consecutive in Step and in button order: kHoverMax - kHoverMin is 1, the maximize slot.
    if (step >= kHoverMin && step <= kHoverClose)
      states.over[size_t(step - kHoverMin)] = w.composite();
    if (step >= kClickMin && step <= kClickClose)
      states.clicked[size_t(step - kClickMin)] = w.composite();
  };
  // A step that is never reached leaves its image empty, so callers must accept empty composites.
  RunSession(p, hooks, widthPx, heightPx);
  return states;
}

// Each placeholder's file name over the place its copies take in the
// window (found in the coded twin of the same state).
void NamePlaceholders(SkinPlatform& platform, forms::Image& shown, const forms::Image& coded,
                      const FileUses& files, const std::string& folder,
                      std::set<std::string>& names) {
  // One bounding box per code number. A file copied to several places, such as a repeated tile,
  // gets a single box round all its copies and so a single name.
  std::map<int, forms::PixelRect> places;
  for (int32_t y = 0; y < coded.height(); ++y)
    for (int32_t x = 0; x < coded.width(); ++x) {
      const auto code = ReadPixelCode(coded.at(x, y));
      // Pixels that carry no code, or a number with no entry in codedFiles, belong to no
      // placeholder.
      if (!code || size_t(code->number) >= files.codedFiles.size()) continue;
      forms::PixelRect& r = places[code->number];
      if (r.empty()) {
        r = {x, y, 1, 1};
      } else {
        const int32_t right = std::max(r.x + r.width, x + 1);
        const int32_t bottom = std::max(r.y + r.height, y + 1);
        r.x = std::min(r.x, x);
        r.y = std::min(r.y, y);
        r.width = right - r.x;
        r.height = bottom - r.y;
      }
    }
  for (const auto& [number, place] : places) {
    const std::string& path = files.fileOf(number);
    // Drops the folder and the separator after it, then uses forward slashes, so the name reads
    // like "skin/bot_a.bmp". The min keeps substr from throwing when the path is shorter than that
    // prefix.
    std::string name = path.substr(std::min(path.size(), folder.size() + 1));
    std::replace(name.begin(), name.end(), platform.pathSeparator(), '/');
    names.insert(name);
    // A quarter of the way along, clear of a centred caption, on a plain ground.
    const forms::TextExtent extent = platform.measureText(name, LabelFont());
    // The text is centred on the quarter point but never starts left of the place: place.x 100,
    // width 200 and a text 40 wide give 100 + 50 - 20 = 130; with a text 120 wide, 90 is raised to
    // 100.
    const int32_t x = std::max(place.x, place.x + place.width / 4 - extent.width / 2);
    const int32_t y = place.y + (place.height - extent.height) / 2;
    // The ground reaches two pixels past the text on each side, cut to the place so that it does
    // not paint over neighbouring parts of the window.
    const forms::PixelRect ground =
        forms::Intersect({x - 2, y, extent.width + 4, extent.height}, place);
    shown.fill(forms::Intersect(ground, shown.bounds()), kHatchGround);
    platform.drawText(shown, place, x, y, name, LabelFont(), kLabelColour);
  }
}

}  // namespace

WindowStates RenderStates(SkinPlatform& platform, const std::string& folder, int32_t widthPx,
                          int32_t heightPx, std::vector<std::string>& failures) {
  FileUses* files = nullptr;
  std::unique_ptr<ToolProgram> run;
  WindowStates states = Capture(platform, folder, widthPx, heightPx, false, files, run);
  for (const FileUses::Load& load : files->loads())
    if (load.error) {
      const std::string line = OneLineReport(*load.error);
      // A file can fail in more than one load and at both sizes; each distinct report is kept
      // once, at the position of its first appearance.
      if (std::find(failures.begin(), failures.end(), line) == failures.end())
        failures.push_back(line);
    }
  // The coded run costs a whole second session, so it is skipped while nothing has failed. The
  // list carries over from earlier calls, so a failure at the first size also brings a coded run
  // at the second.
  if (failures.empty()) return states;
  std::unique_ptr<ToolProgram> codedRun;
  FileUses* codedFiles = nullptr;
  // Same folder and same size as the first run, so that a pixel's position in a coded composite is
  // also its position in the shown one.
  const WindowStates coded =
      Capture(platform, folder, widthPx, heightPx, true, codedFiles, codedRun);
  auto name = [&](forms::Image& shown, const forms::Image& twin) {
    NamePlaceholders(platform, shown, twin, *codedFiles, folder, states.placeholders);
  };
  name(states.active, coded.active);
  name(states.passive, coded.passive);
  for (size_t i = 0; i < 3; ++i) {
    name(states.over[i], coded.over[i]);
    name(states.clicked[i], coded.clicked[i]);
  }
  return states;
}

// Works in two passes: first every rectangle is planned while y and width grow, then the image is
// created at its final size and drawn. Needs one heading for each entry of `sizes`.
Sheet ComposeSheet(SkinPlatform& platform, const std::vector<WindowStates>& sizes,
                   const std::vector<std::string>& headings) {
  Sheet sheet;
  int32_t width = 0, y = kMargin;
  // What to paste into the cell with the same index in sheet.cells; every push to one list must be
  // matched by a push to the other. The pointers refer into `sizes`, which the caller keeps alive.
  struct Planned {
    const forms::Image* image;
    const forms::Region* shape;
  };
  std::vector<Planned> pictures;
  std::vector<std::string> headingTexts;
  std::vector<forms::PixelRect> headingPlaces;
  for (size_t s = 0; s < sizes.size(); ++s) {
    const WindowStates& st = sizes[s];
    const int32_t w = st.active.width(), h = st.active.height();
    headingTexts.push_back(headings[s]);
    headingPlaces.push_back({kMargin, y, 2 * w + kGap, kLabelBand});
    y += kLabelBand;
    const forms::PixelRect whole{0, 0, w, h};
    sheet.cells.push_back(
        {"active", {kMargin, y, w, kLabelBand}, {kMargin, y + kLabelBand, w, h}, whole});
    pictures.push_back({&st.active, &st.shape});
    sheet.cells.push_back({"passive (menu open)",
                           {kMargin + w + kGap, y, w, kLabelBand},
                           {kMargin + w + kGap, y + kLabelBand, w, h},
                           whole});
    pictures.push_back({&st.passive, &st.shape});
    // For a window 200 wide: 10 + 400 + 10 + 10 = 430, the last 10 being the right margin.
    width = std::max(width, kMargin + 2 * w + kGap + kMargin);
    y += kLabelBand + h + kGap;

    const forms::PixelRect crop = st.buttons;
    // A cell is at least wide enough for its label, while the picture in it keeps the crop's own
    // width and sits at the cell's left.
    const int32_t cell = std::max(kButtonCellWidth, crop.width);
    int32_t x = kMargin;
    for (int b = 0; b < 3; ++b) {
      // The normal picture is the same active composite for all three buttons; only over and
      // clicked differ per button.
      const forms::Image* states[3] = {&st.active, &st.over[size_t(b)], &st.clicked[size_t(b)]};
      const char* stateNames[3] = {"normal", "over", "clicked"};
      for (int k = 0; k < 3; ++k) {
        sheet.cells.push_back({std::string(kButtonNames[b]) + " " + stateNames[k],
                               {x, y, cell, kLabelBand},
                               {x, y + kLabelBand, crop.width, crop.height},
                               crop});
        pictures.push_back({states[k], &st.shape});
        x += cell + kGap;
      }
    }
    // x already stands one gap past the last cell, so that gap is taken back before the margin is
    // added. With cells of 84, x ends at 10 + 9 * 94 = 856 and the width is 856.
    width = std::max(width, x - kGap + kMargin);
    y += kLabelBand + crop.height + 2 * kGap;
  }
  // The last size left y two gaps below its pictures; taking both off and adding the margin ends
  // the sheet kMargin below the last row.
  sheet.image = forms::Image(width, y - kGap + kMargin - kGap, kSheetBackground);
  for (size_t i = 0; i < headingTexts.size(); ++i)
    DrawLabel(platform, sheet.image, headingPlaces[i], headingTexts[i]);
  for (size_t i = 0; i < sheet.cells.size(); ++i) {
    const SheetCell& c = sheet.cells[i];
    DrawLabel(platform, sheet.image, c.labelPlace, c.label);
    PasteWindow(sheet.image, c.place.x, c.place.y, *pictures[i].image, c.source,
                *pictures[i].shape);
  }
  return sheet;
}

int WritePreview(SkinPlatform& platform, const std::string& folder, const std::string& out,
                 const PreviewOptions& options) {
  std::vector<std::string> failures;
  std::vector<WindowStates> sizes;
  std::vector<std::string> headings;
  for (int pass = 0; pass < 2; ++pass) {
    // The minimum size is whatever the program's Resize handling makes of a
    // 1 x 1 setting.
    const int32_t w = pass == 0 ? options.widthPx : 1, h = pass == 0 ? options.heightPx : 1;
    // A width and height of 0 leave the start-up size alone, since RunSession sets a size only
    // when both are positive.
    WindowStates states = RenderStates(platform, folder, w, h, failures);
    const std::string size =
        std::to_string(states.active.width()) + " x " + std::to_string(states.active.height());
    std::string heading = pass == 1             ? "Minimum size, " + size
                          : options.widthPx > 0 ? "Asked size, " + size
                                                : "Start-up size, " + size;
    // Must come before the move into `sizes` below, which may empty the placeholder set.
    if (!states.placeholders.empty()) {
      heading += "; hatched, files that end the program:";
      for (const std::string& name : states.placeholders) heading += " " + name;
    }
    headings.push_back(heading);
    sizes.push_back(std::move(states));
  }
  const Sheet sheet = ComposeSheet(platform, sizes, headings);
  std::string error;
  if (!SavePicture(platform, Enlarge(sheet.image, options.scale), out, error)) {
    std::fprintf(stderr, "tesk-skin-tool: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  // Even with the sheet written, a skin with failures returns 1, so a calling script can tell it
  // from a working one.
  if (failures.empty()) return 0;
  std::fprintf(stderr,
               "tesk-skin-tool: the program ends with this skin; %s shows placeholders for:\n",
               out.c_str());
  for (const std::string& line : failures) std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace skintool
