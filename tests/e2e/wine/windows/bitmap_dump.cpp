// Decodes BMP files with the Windows host's loader (LoadImageW, GetDIBits)
// and writes each as a binary PPM, for the Wine test that holds the loader
// against the reference decoder and the bmpsuite corpus.
//
//   bitmap_dump <out folder> <file.bmp>...
// Prints one line per file, as soon as it is done:
//   ok <file> <width> <height>        (the image is in <out folder>\<n>.ppm, n from 0)
//   error <file> <number>             (the run-time error the loader threw)
#include <cstdio>
#include <fstream>
#include <string>

#include "forms/runtime_error.h"
#include "hosts/win32/bitmap_loader.h"

namespace {

void WritePpm(const forms::Image& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) {
      const forms::Pixel p = image.at(x, y);
      const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
      out.write(rgb, 3);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bitmap_dump <out folder> <file.bmp>...\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    try {
      const forms::Image image = win32host::LoadBitmapFile(argv[i]);
      WritePpm(image, folder + "\\" + std::to_string(i - 2) + ".ppm");
      std::printf("ok %s %d %d\n", argv[i], image.width(), image.height());
    } catch (const forms::RuntimeError& error) {
      std::printf("error %s %d\n", argv[i], error.number());
    }
    std::fflush(stdout);
  }
  return 0;
}
