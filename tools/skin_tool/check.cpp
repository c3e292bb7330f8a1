/*
 * Runs the program over a skin folder in two scripted sessions, one at its start-up size and one
 * at its minimum, and turns what was loaded, played and shown into a verdict per file. The roles
 * of the known paths are catalogued first; the session hooks then record sizes, layouts, visible
 * pixels and the caption's contrast, and the verdicts are written from those records once both
 * sessions are over. Name hints come next because they read the finished verdicts, and the closing
 * pass folds hints into the detail text. The report is then plain data, which two formatters write
 * as text or as JSON.
 */
#include "tools/skin_tool/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "forms/picture_box.h"
#include "frame/app_file.h"
#include "frame/frame_tiles.h"
#include "hosts/files/skin_bitmap.h"
#include "tools/skin_tool/bitmap_hints.h"
#include "tools/skin_tool/name_hints.h"
#include "tools/skin_tool/seen_pixels.h"
#include "tools/skin_tool/session.h"
#include "window/button_images.h"

namespace skintool {

namespace {

using mdlDeclarations::BarTiles;

// How the frame uses a tile it copies blocks of, or sets as a bar's picture.
struct TileUse {
  // Goes into the report as it stands, so the look is part of the text.
  std::string role;
  // Decides the wording for a small or partly unseen tile: a left corner is drawn whole and then
  // partly covered, the others have one block copied out of them.
  enum class Kind { LeftCorner, Middle, RightCorner, Strip } kind;
  // In pixels. For a left corner the width is the part the middle tiles leave visible.
  int32_t blockWidth, blockHeight;
  forms::PictureBox* piece;  // the frame piece it is drawn on
};

// The normal image has an entry too, naming itself; judgePicture tells an over or clicked image by
// its path differing from the path of normal.
struct ButtonUse {
  std::string role;
  forms::PictureBox* button;
  std::string_view normal;  // the normal image of the same button
};

std::string Dimensions(int32_t w, int32_t h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// A forms::Color keeps red in its lowest byte, so the bytes are printed from the low end up:
// 0x0000FF gives #FF0000.
std::string ColourText(forms::Color bgr) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(bgr & 0xFF), unsigned(bgr >> 8 & 0xFF),
                unsigned(bgr >> 16 & 0xFF));
  return text;
}

// The file as the program's reader and checks take it; nothing when they refuse it.
std::optional<hostfiles::CheckedBitmap> CheckedBytes(const std::string& path) {
  // A refusal is no failure of the check: the verdict's error comes from the load the session
  // recorded, and the file merely goes without a format and without the hints read from its bytes.
  // Exceptions of other types pass through.
  try {
    return hostfiles::ReadSkinBitmap(path);
  } catch (const forms::RuntimeError&) {
    return std::nullopt;
  }
}

// Rounded for reading; bitmapVerdict compares the unrounded ratio with the limit.
std::string Ratio(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f:1", ratio);
  return text;
}

std::string Seconds(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", ms / 1000.0);
  return text;
}

// Good for one run: the hooks add to the members and nothing resets them. The maps hold pointers
// to the boxes of p_'s window, so they are valid as long as p_ is.
class Checker {
 public:
  Checker(SkinPlatform& platform, const std::string& folder)
      : platform_(platform),
        folder_(folder),
        p_(platform, folder, FileUses::BadFile::StandsIn, false),
        smallest_(platform, folder, FileUses::BadFile::StandsIn, false) {
    // Set before the sessions, since the coded pixels are what lets measureCaption trace a pixel
    // of the composite to its file and get back its real colour.
    p_.files.codeEveryFile = true;
    smallest_.files.codeEveryFile = true;
  }

  // The order matters: roles before the hooks, because lookAt asks tiles_ which files are tiles;
  // both sessions before the verdicts, because a row of a picture may show at one size and not at
  // the other.
  CheckReport run() {
    window::FrmMain& w = p_.frmMain();
    catalogueRoles();
    // Taken before the session starts, so that judgePicture measures a picture against the box it
    // was given and not against a box already sized to a picture.
    for (forms::PictureBox* box : {&w.pctIco, &w.pctMin, &w.pctMax, &w.pctClose})
      designRoom_[box] = box->wholePixelRect();

    // At the start-up size: every file's first use, what each picture area
    // shows, the caption against its tiles in both looks.
    SessionHooks hooks;
    // The places kept here are those of the start-up layout. A later step can resize a button, so
    // the gaps between the buttons have to be read now.
    hooks.afterStartUp = [&] {
      noteShownPictures();
      for (forms::PictureBox* b : CaptionButtons(w)) startLayout_[b] = b->wholePixelRect();
      titleWidth_ = w.pctTitle.wholePixelRect().width;
      titleHeight_ = w.pctTitle.wholePixelRect().height;
      startSize_ = w.windowPixels();
      lookAt(p_);
      measureCaption("active");
    };
    // An open menu puts the frame in its passive look, so this is where the passive tiles are seen
    // and measured under the caption.
    hooks.whileMenuIsOpen = [&] {
      lookAt(p_);
      measureCaption("passive");
    };
    // Pictures that appear in the course of the steps, such as a button's over image, get into
    // shownIn_ here.
    hooks.afterStep = [&](int) {
      noteShownPictures();
      lookAt(p_);
    };
    RunSession(p_, hooks);
    // At the minimum size (what the Resize handling makes of a 1 x 1 setting):
    // what else of each picture shows.
    SessionHooks small;
    // This session adds seen pixels and the minimum size and nothing else; roles, layout and
    // contrast stay those of the start-up size.
    small.afterStartUp = [&] {
      minimumSize_ = smallest_.frmMain().windowPixels();
      lookAt(smallest_);
    };
    small.whileMenuIsOpen = [&] { lookAt(smallest_); };
    small.afterStep = [&](int) { lookAt(smallest_); };
    RunSession(smallest_, small, 1, 1);

    CheckReport report;
    report.folder = folder_.empty() ? "/" : folder_;
    report.platform = platform_.name();
    report.contrast = contrast_;
    // A file used several times gets one verdict, from its first load or sound, so its step is the
    // first use. The set is shared by both loops.
    std::set<std::string> seen;
    for (const FileUses::Load& load : p_.files.loads()) {
      if (!seen.insert(load.path).second) continue;
      report.files.push_back(bitmapVerdict(load));
    }
    for (const FileUses::Sound& sound : p_.files.sounds()) {
      if (!seen.insert(sound.path).second) continue;
      report.files.push_back(soundVerdict(sound));
    }
    // Taken from the bitmap loads: a sound that cannot play is a warning and does not end the
    // program.
    if (const FileUses::Load* failed = p_.files.firstFailure()) {
      report.runsToTheEnd = false;
      report.failsWhen = StepText(failed->step);
      report.failFile = relative(failed->path);
      report.failError = OneLineReport(*failed->error);
    }
    // Before finish, which gives these added entries their verdict too, and after both loops,
    // since it recognises missing files by the errors and hints written there.
    addNameHints(report);
    for (FileVerdict& v : report.files) finish(v);
    // The comparison adds 0 or 1. It needs the verdicts finish has set, and a file with an error
    // does not count as a warning.
    for (const FileVerdict& v : report.files) report.warnings += v.verdict == "warning";
    return report;
  }

 private:
  // Builds the path with the program's own function, so that it equals the path a load records;
  // the role maps are looked up by that string.
  std::string full(std::string_view rel) { return mdlDeclarations::AppFile(p_.runtime.App, rel); }

  // Cuts the folder and one separator by length, without comparing the text: with the folder C:\s,
  // C:\s\skin\a.bmp becomes skin/a.bmp. The min keeps substr in range for a path shorter than the
  // folder, so an empty path stays empty, which measureCaption relies on.
  std::string relative(const std::string& path) const {
    std::string rel = path.substr(std::min(path.size(), folder_.size() + 1));
    std::replace(rel.begin(), rel.end(), platform_.pathSeparator(), '/');
    return rel;
  }

  // What of each picture the window shows now: the frame tiles as the
  // painters left them in their pieces (the icon and the buttons lie over
  // the title bar by design), the other pictures in the whole window.
  void lookAt(ToolProgram& p) {
    // The two filters are opposites, so a file is looked for either in the pieces or in the
    // composite. The pixels are read with the files of the same program p that drew them.
    window::FrmMain& w = p.frmMain();
    auto isTile = [&](const std::string& file) { return tiles_.count(file) > 0; };
    for (forms::PictureBox* piece : {&w.pctTitle, &w.pctBottom, &w.pctScrool}) {
      const forms::PixelRect r = piece->wholePixelRect();
      seen_.add(piece->image(), {0, 0, r.width, r.height}, p.files, isTile);
    }
    const forms::Image composite = w.composite();
    seen_.add(composite, composite.bounds(), p.files,
              [&](const std::string& file) { return !isTile(file); });
  }

  // Needs both sessions' start-up hooks to have run, as they set the two sizes.
  std::string sizesText() const {
    return "at the start-up size " + Dimensions(startSize_.width, startSize_.height) +
           " or the minimum " + Dimensions(minimumSize_.width, minimumSize_.height);
  }

  // Maps the full path of each known tile and button image to its role. A path entered twice keeps
  // the role written last.
  void catalogueRoles() {
    window::FrmMain& w = p_.frmMain();
    struct Bar {
      const BarTiles& tiles;
      const char* name;
      forms::PictureBox* piece;
    };
    for (const Bar& bar : {Bar{mdlDeclarations::kTitleBarTiles, "title bar", &w.pctTitle},
                           Bar{mdlDeclarations::kBottomBarTiles, "bottom bar", &w.pctBottom}}) {
      for (int active = 1; active >= 0; --active) {
        const mdlDeclarations::LookTiles& look = active ? bar.tiles.active : bar.tiles.passive;
        const std::string suffix = active ? ", active look" : ", passive look (menu open)";
        const int32_t bw = bar.tiles.blockWidth, bh = bar.tiles.blockHeight;
        tiles_[full(look.leftCorner)] = {std::string(bar.name) + " left corner" + suffix,
                                         TileUse::Kind::LeftCorner, bw, bh, bar.piece};
        tiles_[full(look.middle)] = {std::string(bar.name) + " middle tile" + suffix,
                                     TileUse::Kind::Middle, bw, bh, bar.piece};
        tiles_[full(look.rightCorner)] = {std::string(bar.name) + " right corner" + suffix,
                                          TileUse::Kind::RightCorner, bw, bh, bar.piece};
      }
    }
    // The strip has a single tile for both looks, and its block is square.
    tiles_[full(mdlDeclarations::kScrollStripTile)] = {
        "right-hand strip tile", TileUse::Kind::Strip, mdlDeclarations::kScrollStripBlock,
        mdlDeclarations::kScrollStripBlock, &w.pctScrool};

    struct Button {
      forms::PictureBox* box;
      const char* name;
      std::string_view n, o, c;
    };
    for (const Button& b : {Button{&w.pctMin, "minimize button", window::kMinNormal,
                                   window::kMinOver, window::kMinClicked},
                            Button{&w.pctMax, "maximize button", window::kMaxNormal,
                                   window::kMaxOver, window::kMaxClicked},
                            Button{&w.pctClose, "close button", window::kCloseNormal,
                                   window::kCloseOver, window::kCloseClicked}}) {
      // All three entries point to the normal image b.n, the size the other two are held against.
      buttons_[full(b.n)] = {std::string(b.name) + ", normal", b.box, b.n};
      buttons_[full(b.o)] = {std::string(b.name) + ", pointer over", b.box, b.n};
      buttons_[full(b.c)] = {std::string(b.name) + ", clicked", b.box, b.n};
    }
  }

  // Which file each picture area that sizes itself to its picture shows now.
  void noteShownPictures() {
    window::FrmMain& w = p_.frmMain();
    for (forms::PictureBox* box : {&w.pctIco, &w.pctMin, &w.pctMax, &w.pctClose}) {
      // A box that is hidden, empty or of fixed size says nothing about how its picture fits. A
      // file shown in several boxes keeps the one noted last.
      if (!box->Picture() || !box->AutoSize() || !box->Visible()) continue;
      if (const auto file = p_.files.fileOf(*box->Picture())) shownIn_[*file] = box;
    }
  }

  // The caption and its shadow against the mean luminance of what lies under
  // the caption's box in the composite (drawn without text): the tiles' real
  // colours, through the coded pixels.
  void measureCaption(const char* look) {
    // Averages the luminance of the pixels, not their colours, and names the file that covers most
    // of the box. A call adds at most one entry to contrast_.
    window::FrmMain& w = p_.frmMain();
    const forms::Image composite = w.composite();
    float x = 0, y = 0;
    w.originOf(w.lblTitle, x, y);
    // Clipped to the composite so that the loops read no pixel outside it, even when the caption
    // reaches past the window.
    const forms::PixelRect box =
        forms::Intersect({int32_t(x), int32_t(y), w.lblTitle.wholePixelRect().width,
                          w.lblTitle.wholePixelRect().height},
                         composite.bounds());
    // With nothing of the caption in the window there is no entry for this look, and the mean
    // below is spared a division by zero.
    if (box.empty()) return;
    double luminance = 0;
    std::map<std::string, int> under;
    for (int32_t py = box.y; py < box.y + box.height; ++py)
      for (int32_t px = box.x; px < box.x + box.width; ++px) {
        const forms::Pixel pixel = composite.at(px, py);
        luminance += RelativeLuminance(p_.files.realColour(pixel));
        // A pixel without a code still counts in the mean but is credited to no file.
        if (const auto code = ReadPixelCode(pixel)) ++under[p_.files.fileOf(code->number)];
      }
    luminance /= double(box.width) * double(box.height);
    CaptionContrast c;
    c.look = look;
    if (!under.empty())
      c.file = std::max_element(under.begin(), under.end(), [](const auto& a, const auto& b) {
                 // On a tie the path that sorts first wins, as the map is ordered and max_element
                 // keeps the first of equals.
                 return a.second < b.second;
               })->first;
    c.file = relative(c.file);
    // ToPixel is needed because RelativeLuminance expects red in the high byte, where a
    // forms::Color has blue.
    c.caption = ContrastRatio(RelativeLuminance(forms::ToPixel(w.lblTitle.ForeColor())), luminance);
    c.shadow = ContrastRatio(RelativeLuminance(forms::ToPixel(w.lblTitleS.ForeColor())), luminance);
    captionColour_ = w.lblTitle.ForeColor();
    shadowColour_ = w.lblTitleS.ForeColor();
    contrast_.push_back(c);
  }

  // The size from the first load that succeeded; nothing when the file was never loaded or always
  // failed.
  std::optional<std::pair<int32_t, int32_t>> decodedSize(const std::string& path) const {
    for (const FileUses::Load& load : p_.files.loads())
      if (load.path == path && !load.error) return std::make_pair(load.width, load.height);
    return std::nullopt;
  }

  // Sets the role before looking at the error, so that a broken file is still named by its use.
  // The verdict stays empty unless the load failed; finish then decides it by whether there are
  // hints.
  FileVerdict bitmapVerdict(const FileUses::Load& load) {
    FileVerdict v;
    v.file = relative(load.path);
    v.firstStep = load.step;
    v.use = "first used " + StepText(load.step);
    // Reads the file again from the disk: the recorded load has the size and the error, but the
    // format and the alpha channel are in the bytes.
    const std::optional<hostfiles::CheckedBitmap> bytes = CheckedBytes(load.path);
    if (bytes) v.format = hostfiles::DescribeLayout(bytes->layout);

    if (const auto tile = tiles_.find(load.path); tile != tiles_.end()) {
      v.role = tile->second.role;
    } else if (const auto button = buttons_.find(load.path); button != buttons_.end()) {
      v.role = button->second.role;
    } else if (const auto shown = shownIn_.find(load.path); shown != shownIn_.end()) {
      v.role = shown->second == &p_.frmMain().pctIco ? "window icon, opens the menu"
                                                     : "picture of " + shown->second->Name();
    } else {
      v.role = "bitmap";
    }

    // Returns before any size or hint: there is no picture to judge, and JsonReport leaves out the
    // width and height of an error.
    if (load.error) {
      v.verdict = "error";
      v.error = OneLineReport(*load.error);
      v.detail = v.error + "; the program ends there";
      return v;
    }
    v.width = load.width;
    v.height = load.height;
    v.detail = Dimensions(v.width, v.height) + (v.format.empty() ? "" : ", " + v.format + " BMP");

    // A tile is judged by its block even if a box shows it as well. A button image that was loaded
    // but never noted in a box gets no size hints.
    if (const auto tile = tiles_.find(load.path); tile != tiles_.end())
      judgeTile(tile->second, v);
    else if (const auto shown = shownIn_.find(load.path); shown != shownIn_.end())
      judgePicture(load.path, *shown->second, v);
    if (const auto hidden = seen_.unseen(load.path, v.width, v.height))
      v.hints.push_back({"unseen", *hidden + " " + sizesText() + unseenReason(load.path)});
    if (bytes) {
      if (const auto alpha = DroppedTransparency(*bytes)) v.hints.push_back({"alpha", *alpha});
      if (const auto differs = ReadDifferently(bytes->layout))
        v.hints.push_back({"platforms", *differs});
    }
    // Both names are relative to the folder. A file under the caption in both looks can get two
    // hints; the shadow's ratio is told but does not raise one.
    for (const CaptionContrast& c : contrast_)
      if (c.file == v.file && c.caption < kLeastCaptionContrast)
        v.hints.push_back(
            {"contrast", "the caption (" + ColourText(captionColour_) + ") lies on it in the " +
                             c.look + " look with a contrast of only " + Ratio(c.caption) +
                             " (its shadow " + ColourText(shadowColour_) + ": " + Ratio(c.shadow) +
                             "), below the " + Ratio(kLeastCaptionContrast) +
                             " that keeps it legible: make the tile lighter or darker"});
    return v;
  }

  // Explains the unseen part by the way the file is drawn, so it has to agree with how the frame
  // copies its tiles.
  std::string unseenReason(const std::string& path) const {
    if (const auto tile = tiles_.find(path); tile != tiles_.end()) {
      const TileUse& use = tile->second;
      const std::string block = Dimensions(use.blockWidth, use.blockHeight);
      if (use.kind == TileUse::Kind::LeftCorner)
        return " (the middle tiles cover it beyond its " + std::to_string(use.blockWidth) +
               " left columns, and the bar ends below)";
      return " (the frame copies only its top-left " + block + " block)";
    }
    return " (cut off by the title bar's edge, or covered by what lies over it)";
  }

  // Adds the sentence on how the tile is drawn, and a hint when it is too small. A tile larger
  // than its block gets none here; what is cut off is reported as unseen.
  void judgeTile(const TileUse& use, FileVerdict& v) {
    const std::string block = Dimensions(use.blockWidth, use.blockHeight);
    const std::string bufferColour = ColourText(p_.frmMain().pctCont.BackColor());
    // One short side is enough: for a block of 10 x 20, a tile of 12 x 18 is small.
    const bool small = v.width < use.blockWidth || v.height < use.blockHeight;
    switch (use.kind) {
      case TileUse::Kind::LeftCorner:
        v.drawn = "drawn at its natural size; its " + std::to_string(use.blockWidth) +
                  " left columns stay visible";
        // This tile is drawn straight onto its piece, so the gap shows the piece's colour; the
        // other kinds are copied from the tile buffer and show the buffer's.
        if (small)
          v.hints.push_back({"small", "smaller than the " + block +
                                          " the frame relies on: the rest of its " + block +
                                          " shows the bar's colour " +
                                          ColourText(use.piece->BackColor())});
        break;
      case TileUse::Kind::Middle:
      case TileUse::Kind::RightCorner:
      case TileUse::Kind::Strip: {
        const std::string where =
            use.kind == TileUse::Kind::Middle
                ? "repeated every " + std::to_string(use.blockWidth) + " px across the bar"
            : use.kind == TileUse::Kind::Strip
                ? "repeated every " + std::to_string(use.blockHeight) + " px down the strip"
                : "drawn once at the bar's right end";
        v.drawn = "its top-left " + block + " block is " + where;
        if (small)
          v.hints.push_back(
              {"small", "smaller than its " + block +
                            " block: the rest of every copy shows the "
                            "tile buffer's colour " +
                            bufferColour +
                            (use.kind == TileUse::Kind::RightCorner ? "" : " (stripes)")});
        break;
      }
    }
  }

  // Makes two separate comparisons: a normal image or the icon against the room of its box, an
  // over or clicked image against its normal image. The box is one of the four noteShownPictures
  // visits, so designRoom_ has an entry for it.
  void judgePicture(const std::string& path, forms::PictureBox& box, FileVerdict& v) {
    const forms::PixelRect room = designRoom_[&box];
    const bool isIcon = &box == &p_.frmMain().pctIco;
    // The first row below the picture. With the room at y = 3 and a height of 25 it is 28: a title
    // bar 24 high cuts rows off, one 28 high does not.
    const int32_t bottom = room.y + v.height;
    const auto button = buttons_.find(path);
    // An over or clicked image is held against the normal one below.
    const bool stateImage = button != buttons_.end() && full(button->second.normal) != path;
    if (!stateImage && (v.width > room.width || v.height > room.height)) {
      std::vector<std::string> effects;
      if (v.width > room.width)
        effects.push_back(isIcon ? "it covers the title bar to x = " +
                                       std::to_string(room.x + v.width - 1)
                                 : "the buttons are placed by their widths, so the row of "
                                   "buttons grows " +
                                       std::to_string(v.width - room.width) + " px to the left");
      if (v.height > room.height)
        effects.push_back(bottom > titleHeight_
                              ? "its rows below the title bar's " + std::to_string(titleHeight_) +
                                    " px are cut off"
                              : "it reaches " + std::to_string(v.height - room.height) +
                                    " px lower, still inside the title bar");
      std::string what = "larger than its room " + Dimensions(room.width, room.height) + ": ";
      for (size_t i = 0; i < effects.size(); ++i) what += (i ? "; " : "") + effects[i];
      v.hints.push_back({"room", what});
    }
    if (!stateImage) return;
    // Without a decoded normal image there is nothing to compare with, and that file's own error
    // tells the rest.
    const auto normal = decodedSize(full(button->second.normal));
    if (!normal || (normal->first == v.width && normal->second == v.height)) return;
    std::string what = "not the size of the normal image (" +
                       Dimensions(normal->first, normal->second) +
                       "): while it shows, the button takes this size at the same place";
    // The sideways effects follow from the width alone; an image that differs only in height gets
    // the general sentences.
    const int32_t wider = v.width - normal->first;
    if (wider > 0) {
      // What lies to the right of the button at start-up: the next button, or the bar's end.
      const auto order = CaptionButtons(p_.frmMain());
      const auto at = std::find(order.begin(), order.end(), &box) - order.begin();
      const forms::PixelRect mine = startLayout_[&box];
      // CaptionButtons is taken to run from left to right, so the next entry is the neighbour; the
      // last button has the end of the bar instead.
      const int32_t next = at + 1 < 3 ? startLayout_[order[size_t(at + 1)]].x : titleWidth_;
      // For a button at x = 410, 15 wide, with the next at 427, the gap is 2: an over image 20
      // wide reaches 5 px further and covers 3 px of its neighbour.
      const int32_t gap = next - (mine.x + mine.width);
      what += ", reaching " + std::to_string(wider) + " px further right";
      if (wider > gap)
        what += " and covering " + std::to_string(wider - gap) + " px of " +
                (at + 1 < 3 ? order[size_t(at + 1)]->Name() : std::string("the bar's end"));
    } else if (wider < 0) {
      what += ", leaving " + std::to_string(-wider) + " px of the title bar at its right";
    }
    what += "; the buttons are placed again by the widths they show at the title bar's next resize";
    v.hints.push_back({"state_size", what});
  }

  FileVerdict soundVerdict(const FileUses::Sound& sound) {
    FileVerdict v;
    v.sound = true;
    v.file = relative(sound.path);
    v.firstStep = sound.step;
    v.role = "caption button sound";
    // A sound may be played many times; the set leaves one mention per step, in the order of the
    // steps.
    std::set<int> steps;
    for (const FileUses::Sound& s : p_.files.sounds())
      if (s.path == sound.path) steps.insert(s.step);
    std::string when;
    for (int step : steps) when += (when.empty() ? "" : " and ") + StepText(step);
    const headless::SoundVerdict& wave = sound.verdict;
    v.format = wave.format;
    if (wave.plays) {
      v.durationMs = int(wave.durationMs);
      v.detail = Seconds(v.durationMs) + ", " + wave.format;
      v.use = "played " + when;
      return v;
    }
    // The hint opens with the reader's problem text when there is no format. addNameHints depends
    // on that: it knows a missing sound by a single hint starting with "no such file".
    v.hints.push_back({"silent", (wave.format.empty() ? "" : wave.format + ", ") + wave.problem +
                                     ": the program plays nothing (no error)"});
    v.use = "silent " + when;
    return v;
  }

  // Names in skin/ and wav/ that the program never reads, each a file of its own.
  void addNameHints(CheckReport& report) {
    std::vector<std::string> expected;
    std::set<std::string> missing;
    for (const FileVerdict& v : report.files) {
      expected.push_back(v.file);
      // A bitmap counts as missing on run-time error 53, file not found, with no parenthesis in
      // its text; an error 53 that carries such an addition is left out. The test reads the
      // wording, so a change to the messages has to be made here as well.
      const bool notFound =
          v.sound ? v.hints.size() == 1 && v.hints[0].text.rfind("no such file", 0) == 0
                  : v.error.rfind("Run-time error '53'", 0) == 0 &&
                        v.error.find(" (") == std::string::npos;
      if (notFound) missing.insert(v.file);
    }
    // NameHints is given its own lists of names, so the loop can append to report.files while it
    // runs.
    for (const NameHint& hint : NameHints(folder_, expected, missing)) {
      FileVerdict v;
      v.file = hint.file;
      v.role = "not a file of the program";
      v.use = "never read";
      v.hints.push_back({hint.kind, hint.text});
      report.files.push_back(std::move(v));
    }
  }

  // The verdict and the line's detail from the facts and the hints.
  static void finish(FileVerdict& v) {
    // An error set earlier stays. This must run once per verdict, because the joined text replaces
    // detail and a second pass would append the hints again.
    if (v.verdict.empty()) v.verdict = v.hints.empty() ? "ok" : "warning";
    std::string detail = v.detail;
    for (const Hint& h : v.hints) detail += (detail.empty() ? "" : "; ") + h.text;
    // Needs no check for an empty detail: drawn is set for tiles that decoded, and these have
    // their dimensions there.
    if (!v.drawn.empty()) detail += "; " + v.drawn;
    v.detail = detail;
  }

  // Held by reference, so the platform has to outlive the checker.
  SkinPlatform& platform_;
  std::string folder_;
  ToolProgram p_, smallest_;
  SeenPixels seen_;
  std::vector<CaptionContrast> contrast_;
  forms::Color captionColour_ = 0, shadowColour_ = 0;
  std::map<std::string, TileUse> tiles_;
  std::map<std::string, ButtonUse> buttons_;
  std::map<std::string, forms::PictureBox*> shownIn_;
  // Both are keyed by box: the room before the session starts, and the place and size right after
  // start-up.
  std::map<forms::PictureBox*, forms::PixelRect> designRoom_, startLayout_;
  int32_t titleWidth_ = 0, titleHeight_ = 0;
  forms::PixelRect startSize_{}, minimumSize_{};
};

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters. They
  // pass through unchanged, which makes the output UTF-8 only if the text was.
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      // An escape is six characters and the terminator, so it fits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

// Works on a new Checker each time, so nothing is carried from one folder to the next.
CheckReport CheckSkin(SkinPlatform& platform, const std::string& folder) {
  return Checker(platform, folder).run();
}

// One line per file and a summary. When the program fails, the summary names the first failure and
// leaves the number of warnings out.
std::string PlainReport(const CheckReport& report) {
  std::string out;
  for (const FileVerdict& v : report.files)
    out += v.file + ": " + v.verdict + ": " + v.detail + "; " + v.role + "; " + v.use + "\n";
  if (report.runsToTheEnd) {
    out += "summary: runs to the end";
    if (report.warnings > 0)
      out += ", with " + std::to_string(report.warnings) +
             (report.warnings == 1 ? " warning" : " warnings");
  } else {
    out += "summary: fails " + report.failsWhen + ": " + report.failFile + ": " + report.failError;
  }
  return out + " (" + report.platform + ")\n";
}

std::string JsonReport(const CheckReport& report) {
  std::string out = "{\"folder\":" + JsonString(report.folder) +
                    ",\"platform\":" + JsonString(report.platform) + ",\"files\":[";
  for (size_t i = 0; i < report.files.size(); ++i) {
    const FileVerdict& v = report.files[i];
    // A negative step means the program never used the file. It is tested first, so such an entry
    // is called unused whatever its sound flag says.
    out += std::string(i ? "," : "") + "{\"file\":" + JsonString(v.file) + ",\"kind\":" +
           JsonString(v.firstStep < 0 ? "unused"
                      : v.sound       ? "sound"
                                      : "bitmap") +
           ",\"verdict\":" + JsonString(v.verdict) + ",\"detail\":" + JsonString(v.detail) +
           ",\"role\":" + JsonString(v.role) + ",\"use\":" + JsonString(v.use) +
           ",\"first_use\":" + (v.firstStep < 0 ? "null" : JsonString(StepText(v.firstStep))) +
           ",\"format\":" + JsonString(v.format);
    // Sizes are written for bitmaps that decoded and a duration for sounds that play, so a reader
    // must expect these keys to be absent.
    if (!v.sound && v.firstStep >= 0 && v.verdict != "error")
      out += ",\"width\":" + std::to_string(v.width) + ",\"height\":" + std::to_string(v.height);
    if (v.sound && v.verdict == "ok") out += ",\"duration_ms\":" + std::to_string(v.durationMs);
    if (!v.error.empty()) out += ",\"error\":" + JsonString(v.error);
    out += ",\"hints\":[";
    for (size_t h = 0; h < v.hints.size(); ++h)
      out += std::string(h ? "," : "") + "{\"kind\":" + JsonString(v.hints[h].kind) +
             ",\"text\":" + JsonString(v.hints[h].text) + "}";
    out += "]}";
  }
  out += "],\"runs_to_the_end\":" + std::string(report.runsToTheEnd ? "true" : "false");
  // The key fails is present either way, as null or as an object.
  if (report.runsToTheEnd)
    out += ",\"fails\":null";
  else
    out += ",\"fails\":{\"when\":" + JsonString(report.failsWhen) +
           ",\"file\":" + JsonString(report.failFile) +
           ",\"error\":" + JsonString(report.failError) + "}";
  out += ",\"caption_contrast\":[";
  for (size_t i = 0; i < report.contrast.size(); ++i) {
    const CaptionContrast& c = report.contrast[i];
    char ratios[64];
    // Ratios lie between 1 and 21, so the text stays far below the buffer's 64 bytes.
    std::snprintf(ratios, sizeof ratios, ",\"caption\":%.2f,\"shadow\":%.2f", c.caption, c.shadow);
    out += std::string(i ? "," : "") + "{\"look\":" + JsonString(c.look) +
           ",\"file\":" + JsonString(c.file) + ratios + "}";
  }
  out += "],\"warnings\":" + std::to_string(report.warnings) +
         ",\"exit_status\":" + std::to_string(report.exitStatus()) + "}\n";
  return out;
}

// Undoes the sRGB curve per channel and weights the results; the weights add up to 1, so black
// gives 0 and white 1. A middle grey, 0x808080, gives about 0.216 and not 0.5. Expects red in bits
// 16 to 23.
double RelativeLuminance(forms::Pixel pixel) {
  auto channel = [](uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(pixel >> 16 & 0xFF) + 0.7152 * channel(pixel >> 8 & 0xFF) +
         0.0722 * channel(pixel & 0xFF);
}

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero: white on
// black is 1.05 / 0.05 = 21, and equal luminances give 1.
double ContrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace skintool
