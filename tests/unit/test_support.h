// What the unit tests share: the program on the headless host, a copy of the
// default skin that a test may break, and pixel helpers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "forms/image.h"
#include "forms/runtime.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/pointer.h"

namespace testing_support {

// The repository's default skin (install/, with skin/ and wav/).
std::filesystem::path InstallDir();

// A private copy of the default skin in a temporary folder, removed again
// when the test ends; a test may delete or replace files in it.
class SkinCopy {
 public:
  SkinCopy();
  ~SkinCopy();
  const std::filesystem::path& path() const { return path_; }
  void remove(const std::string& relative);  // e.g. "skin/icon.bmp"
  // Replaces a bitmap with a solid w x h 24-bit BMP of one colour (0xRRGGBB).
  void writeBitmap(const std::string& relative, int width, int height, uint32_t rgb);

 private:
  std::filesystem::path path_;
};

// The whole program on a headless host, not yet started.
struct ProgramFixture {
  explicit ProgramFixture(const std::filesystem::path& appFolder = InstallDir(),
                          headless::Config config = {});

  headless::HeadlessHost host;
  forms::Runtime runtime;
  TeskSkinProgram program;
  headless::Pointer pointer;
  window::FrmMain& frmMain() { return program.frmMain; }
};

}  // namespace testing_support
