// Bytes as a skin bitmap: the safe reader, the byte checks, the decoder and
// the frame's painters, at a window size and for a skin file that the bytes
// choose. A run-time error (a refused bitmap) is a fine outcome; a crash, a
// sanitizer report, a leak or an unbounded allocation is a finding.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/pointer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 23> kSkinFiles = {
    "tl_a",    "top_a", "tr_a",  "bl_a",    "bot_a", "br_a",   "tl_p",   "top_p",
    "tr_p",    "bl_p",  "bot_p", "br_p",    "icon",  "scrool", "min_n",  "max_n",
    "close_n", "min_o", "max_o", "close_o", "min_c", "max_c",  "close_c"};

// A private copy of the default skin, made once per fuzzing process.
class SkinFolder {
 public:
  SkinFolder() {
    char pattern[] = "/tmp/tesk-fuzz-XXXXXX";
    path_ = ::mkdtemp(pattern);
    fs::copy(fs::path(TESK_INSTALL_DIR), path_, fs::copy_options::recursive);
  }
  ~SkinFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path original(const char* name) const {
    return fs::path(TESK_INSTALL_DIR) / "skin" / (std::string(name) + ".bmp");
  }
  fs::path file(const char* name) const { return path_ / "skin" / (std::string(name) + ".bmp"); }

 private:
  fs::path path_;
};

uint64_t Hash(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SkinFolder skin;
  const uint64_t choice = Hash(data, size);
  const char* name = kSkinFiles[choice % kSkinFiles.size()];
  Write(skin.file(name), data, size);

  headless::Config config;
  config.app.path = skin.path().string();
  headless::HeadlessHost host(config);
  forms::Runtime runtime(host);
  TeskSkinProgram program(runtime);
  if (program.start()) {
    // A window from below the minimum size to twice the default, in pixels
    // (larger windows only repeat the same tiles, slower).
    const int32_t width = 100 + int32_t(choice >> 8 & 0x3FF);
    const int32_t height = 50 + int32_t(choice >> 20 & 0x1FF);
    const float twips = runtime.Screen.TwipsPerPixelX;
    program.frmMain.SetWidth(float(width) * twips);
    program.frmMain.SetHeight(float(height) * twips);
    // Hover and press each caption button and the edges, so that the over
    // and clicked images and the passive bars are painted too.
    headless::Pointer pointer(runtime, host, program.frmMain);
    const int32_t w = program.frmMain.windowPixels().width;
    for (int32_t x : {w - 49, w - 32, w - 13}) {
      if (host.programEnded()) break;
      pointer.moveTo(x, 12);
      if ((choice >> 40 & 1) != 0 && x != w - 13) {
        pointer.press();
        pointer.release();
      }
    }
    if (!host.programEnded()) pointer.moveTo(w / 2, 100);
  }

  fs::copy_file(skin.original(name), skin.file(name), fs::copy_options::overwrite_existing);
  return 0;
}
