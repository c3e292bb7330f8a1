// Starts the program on the headless host and writes what its window shows,
// as the reference the end-to-end tests hold the real window against.
//
//   headless_composite <program folder> <out.ppm> [options]
//     --screen WxH          the screen (default 1280x1024)
//     --work-area X,Y,W,H   the work area (default: the whole screen)
//     --size WxH            set the window to this size in pixels after start
//     --maximize            maximize the window after start
//     --scale F             compose at F device pixels per logical pixel
//     --text                draw the labels' text with the Qt host's renderer
//     --tabs N              press Tab N times after start (the focus mark)
//   headless_composite --decode <file.bmp> <out.ppm>
//
// Labels are measured with the Qt host's text measure, so they are placed as
// on the desktop; their text is drawn by the headless host (so the tests
// leave their rectangles out), or with --text by the Qt host's renderer.
// Prints one JSON object: the window's geometry, the labels' rectangles and
// the shape as rectangles, all in logical window pixels.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "forms/form.h"
#include "forms/label.h"
#include "hosts/headless/headless_host.h"
#include "hosts/qt/text_renderer.h"
#include "hosts/qtimage/bitmap_decoder.h"
#include "tesk_version.h"
#include "tests/e2e/common/ppm_file.h"

namespace {

std::string Json(const forms::PixelRect& r) {
  std::ostringstream s;
  s << "[" << r.x << "," << r.y << "," << r.width << "," << r.height << "]";
  return s.str();
}

void CollectLabels(forms::Form& form, forms::Element& container,
                   std::vector<forms::PixelRect>& out) {
  for (forms::Control* child : container.children()) {
    if (dynamic_cast<forms::Label*>(child) != nullptr && child->Visible()) {
      float wx = 0, wy = 0;
      form.originOf(*child, wx, wy);
      const forms::RectF& r = child->pixelRect();
      // Whole pixels that the text may touch.
      const int32_t x0 = int32_t(wx) - 1, y0 = int32_t(wy) - 1;
      out.push_back({x0, y0, int32_t(r.width) + 3, int32_t(r.height) + 3});
    }
    CollectLabels(form, *child, out);
  }
}

bool ParsePair(const char* text, char separator, int32_t& a, int32_t& b) {
  char sep = 0;
  std::istringstream in(text);
  return bool(in >> a >> sep >> b) && sep == separator;
}

int Usage() {
  std::fprintf(stderr,
               "usage: headless_composite <program folder> <out.ppm> [--screen WxH] "
               "[--work-area X,Y,W,H] [--size WxH] [--maximize] [--scale F] [--text] [--tabs N]\n"
               "       headless_composite --decode <file.bmp> <out.ppm>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  if (argc < 3) return Usage();
  const std::string first = argv[1];
  if (first == "--decode") {
    if (argc != 4) return Usage();
    try {
      return e2e::WritePpm(qtimage::DecodeBmpFile(argv[2]), argv[3]) ? 0 : 1;
    } catch (const forms::RuntimeError& error) {
      std::fprintf(stderr, "%s\n", error.report().c_str());
      return 1;
    }
  }

  headless::Config config;
  config.app = {first, '/', TESK_PRODUCT_NAME, TESK_VERSION_MAJOR, TESK_VERSION_MINOR};
  int32_t sizeW = 0, sizeH = 0;
  bool maximize = false, workAreaGiven = false, realText = false;
  int tabs = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--screen" && hasValue) {
      if (!ParsePair(argv[++i], 'x', config.screen.screen.width, config.screen.screen.height))
        return Usage();
    } else if (option == "--work-area" && hasValue) {
      forms::PixelRect& a = config.screen.workArea;
      char c1 = 0, c2 = 0, c3 = 0;
      std::istringstream in(argv[++i]);
      if (!(in >> a.x >> c1 >> a.y >> c2 >> a.width >> c3 >> a.height)) return Usage();
      workAreaGiven = true;
    } else if (option == "--size" && hasValue) {
      if (!ParsePair(argv[++i], 'x', sizeW, sizeH)) return Usage();
    } else if (option == "--maximize") {
      maximize = true;
    } else if (option == "--scale" && hasValue) {
      config.screen.deviceScale = std::atof(argv[++i]);
    } else if (option == "--text") {
      realText = true;
    } else if (option == "--tabs" && hasValue) {
      tabs = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (!workAreaGiven) config.screen.workArea = config.screen.screen;

  headless::HeadlessHost host(config);
  const qthost::TextRenderer text(96.0);
  host.measure = [&text](const std::string& s, const forms::Font& f) { return text.measure(s, f); };
  if (realText) {
    host.draw = [&text](forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                        const std::string& s, const forms::Font& f,
                        forms::Pixel color) { text.draw(target, clip, x, y, s, f, color); };
  }
  forms::Runtime runtime(host);
  TeskSkinProgram program(runtime);
  if (!program.start()) {
    std::fprintf(stderr, "the program ended at start: %s\n", host.lastErrorReport().c_str());
    return 1;
  }
  forms::Form& window = program.frmMain;
  if (sizeW > 0 && sizeH > 0) {
    window.SetWidth(float(sizeW) * runtime.Screen.TwipsPerPixelX);
    window.SetHeight(float(sizeH) * runtime.Screen.TwipsPerPixelY);
  }
  if (maximize) window.SetWindowState(forms::WindowState::Maximized);
  for (int i = 0; i < tabs; ++i) runtime.PostKeyDown(forms::Key::Tab, 0, false);
  runtime.flush();

  if (!e2e::WritePpm(window.composite(), argv[2])) return 1;
  std::vector<forms::PixelRect> labels;
  CollectLabels(window, window, labels);
  std::ostringstream json;
  json << "{\"geometry\":" << Json(window.windowPixels()) << ",\"labels\":[";
  for (size_t i = 0; i < labels.size(); ++i) json << (i ? "," : "") << Json(labels[i]);
  json << "],\"shape\":[";
  const std::vector<forms::PixelRect> shape = window.shape().rects();
  for (size_t i = 0; i < shape.size(); ++i) json << (i ? "," : "") << Json(shape[i]);
  json << "]}\n";
  std::cout << json.str();
  return 0;
}
