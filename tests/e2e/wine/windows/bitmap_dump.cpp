// Decodes BMP files with the Windows host's loader (checks, then GDI)
// and writes each as a binary PPM, for the Wine test that holds the loader
// against the reference decoder and the bmpsuite corpus.
//
//   bitmap_dump <out folder> <file.bmp>...
// Prints one line per file, as soon as it is done:
//   ok <file> <width> <height>        (the image is in <out folder>\<n>.ppm, n from 0)
//   error <file> <number> <reason>    (the run-time error the loader threw)
#include <cstdio>
#include <string>

#include "forms/runtime_error.h"
#include "hosts/win32/bitmap_loader.h"
#include "tests/e2e/common/ppm_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bitmap_dump <out folder> <file.bmp>...\n");
    return 2;
  }
  const std::string folder = argv[1];
  // One decoder for every file, as the host keeps one: what it keeps from one
  // picture must never show in the next.
  win32host::BitmapDecoder decoder;
  for (int i = 2; i < argc; ++i) {
    try {
      const forms::Image image = decoder.load(argv[i]);
      e2e::WritePpm(image, folder + "\\" + std::to_string(i - 2) + ".ppm");
      std::printf("ok %s %d %d\n", argv[i], image.width(), image.height());
    } catch (const forms::RuntimeError& error) {
      std::printf("error %s %d %s\n", argv[i], error.number(), error.reason().c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
