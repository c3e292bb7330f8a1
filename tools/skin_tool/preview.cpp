#include "tools/skin_tool/preview.h"

#include <algorithm>
#include <cstdio>

#include "tools/skin_tool/session.h"
#include "tools/skin_tool/sheet_drawing.h"

namespace skintool {

namespace {

constexpr int32_t kMargin = 10;
constexpr int32_t kGap = 10;
constexpr int32_t kLabelBand = 16;
constexpr int32_t kButtonCellWidth = 84;  // wide enough for "close clicked"
constexpr int32_t kButtonMargin = 3;      // of title bar shown on each side of the buttons

const char* const kButtonNames[3] = {"min", "max", "close"};

}  // namespace

std::optional<WindowStates> RenderStates(SkinPlatform& platform, const std::string& folder,
                                         int32_t widthPx, int32_t heightPx, std::string& error) {
  ToolProgram p(platform, folder, FileUses::BadFile::Ends);
  window::FrmMain& w = p.frmMain();
  WindowStates states;
  SessionHooks hooks;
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
        const int32_t right = std::max(area.x + area.width, r.x + r.width);
        const int32_t bottom = std::max(area.y + area.height, r.y + r.height);
        area.x = std::min(area.x, r.x);
        area.y = std::min(area.y, r.y);
        area.width = right - area.x;
        area.height = bottom - area.y;
      }
    }
    const forms::PixelRect title = w.pctTitle.wholePixelRect();
    states.buttons = {area.x - kButtonMargin, title.y, area.width + 2 * kButtonMargin,
                      title.height};
  };
  hooks.whileMenuIsOpen = [&] { states.passive = w.composite(); };
  hooks.afterStep = [&](int step) {
    if (step >= kHoverMin && step <= kHoverClose)
      states.over[size_t(step - kHoverMin)] = w.composite();
    if (step >= kClickMin && step <= kClickClose)
      states.clicked[size_t(step - kClickMin)] = w.composite();
  };
  if (!RunSession(p, hooks, widthPx, heightPx)) {
    error = p.host.lastErrorReport().empty() ? "the program ended" : p.host.lastErrorReport();
    return std::nullopt;
  }
  return states;
}

Sheet ComposeSheet(SkinPlatform& platform, const std::vector<WindowStates>& sizes,
                   const std::vector<std::string>& headings) {
  Sheet sheet;
  int32_t width = 0, y = kMargin;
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
    width = std::max(width, kMargin + 2 * w + kGap + kMargin);
    y += kLabelBand + h + kGap;

    const forms::PixelRect crop = st.buttons;
    const int32_t cell = std::max(kButtonCellWidth, crop.width);
    int32_t x = kMargin;
    for (int b = 0; b < 3; ++b) {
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
    width = std::max(width, x - kGap + kMargin);
    y += kLabelBand + crop.height + 2 * kGap;
  }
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
  std::string error;
  std::vector<WindowStates> sizes;
  std::vector<std::string> headings;
  for (int pass = 0; pass < 2; ++pass) {
    // The minimum size is whatever the program's Resize handling makes of a
    // 1 x 1 setting.
    const int32_t w = pass == 0 ? options.widthPx : 1, h = pass == 0 ? options.heightPx : 1;
    std::optional<WindowStates> states = RenderStates(platform, folder, w, h, error);
    if (!states) {
      std::fprintf(stderr, "tesk-skin-tool: the program ends with this skin:\n%s\n", error.c_str());
      return 1;
    }
    const std::string size =
        std::to_string(states->active.width()) + " x " + std::to_string(states->active.height());
    headings.push_back(pass == 1             ? "Minimum size, " + size
                       : options.widthPx > 0 ? "Asked size, " + size
                                             : "Start-up size, " + size);
    sizes.push_back(std::move(*states));
  }
  const Sheet sheet = ComposeSheet(platform, sizes, headings);
  if (!platform.savePng(Enlarge(sheet.image, options.scale), out)) {
    std::fprintf(stderr, "tesk-skin-tool: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace skintool
