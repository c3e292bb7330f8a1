/*
 * Prepares the folders and the program that the unit tests run on. ProgramFixture writes the
 * chosen folder into the host's configuration, then builds runtime, program and pointer on that
 * host and attaches the runtime to it; starting the program is left to the test. To run on a
 * damaged skin, a test changes files in a SkinCopy and hands its path to the fixture. The changes
 * touch only that copy, so other tests still find the installed skin whole.
 */
#include "test_support.h"

#include <fstream>
#include <random>

namespace testing_support {

namespace fs = std::filesystem;

fs::path InstallDir() { return fs::path(TESK_INSTALL_DIR); }

SkinCopy::SkinCopy() {
  std::random_device seed;
  path_ = fs::temp_directory_path() / ("tesk-skin-test-" + std::to_string(seed()));
  fs::create_directories(path_);
  fs::copy(InstallDir() / "skin", path_ / "skin", fs::copy_options::recursive);
  fs::copy(InstallDir() / "wav", path_ / "wav", fs::copy_options::recursive);
}

SkinCopy::~SkinCopy() {
  // With an error code remove_all reports a failure instead of throwing, and an exception leaving
  // a destructor would end the whole test run.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void SkinCopy::remove(const std::string& relative) { fs::remove(path_ / relative); }

void SkinCopy::writeBitmap(const std::string& relative, int width, int height, uint32_t rgb) {
  // Rows are padded to a multiple of 4 bytes: a width of 6 has 18 bytes of pixels, and (18 + 3) /
  // 4 * 4 gives 20.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const uint32_t imageBytes = uint32_t(rowBytes * height);
  std::vector<unsigned char> file(54 + imageBytes, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, uint32_t(file.size()));
  // The pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in all.
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  file[26] = 1;
  file[28] = 24;
  put32(34, imageBytes);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = 54 + size_t(y * rowBytes + x * 3);
      // The bytes go out blue, green, red: 0x123456 is stored as 56 34 12.
      file[at] = static_cast<unsigned char>(rgb);
      file[at + 1] = static_cast<unsigned char>(rgb >> 8);
      file[at + 2] = static_cast<unsigned char>(rgb >> 16);
    }
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

namespace {
headless::Config WithFolder(headless::Config config, const fs::path& folder) {
  config.app.path = folder.string();
  return config;
}
}  // namespace

// Members are built in the order the struct declares them, whatever the order here. Each one takes
// references to earlier ones, so that declaration order has to stay.
ProgramFixture::ProgramFixture(const fs::path& appFolder, headless::Config config)
    : host(WithFolder(std::move(config), appFolder)),
      runtime(host),
      program(runtime),
      pointer(runtime, host, program.frmMain) {
  host.attach(runtime);  // what the test makes the system do reaches the program
}

}  // namespace testing_support
