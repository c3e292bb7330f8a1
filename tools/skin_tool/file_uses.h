// What the program reads on the windowless host, as the tool sees it: every
// bitmap load and sound request with the session's step that made it, through
// the platform's own readers (the program's), and what the tool hands the
// program back in their place: the real picture, a coded one whose pixels
// say where each of its pixels landed, or a stand-in for a file that would
// end the program.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/image.h"
#include "forms/runtime_error.h"
#include "hosts/headless/headless_host.h"

namespace skintool {

// Coded pictures: pixel (x, y) of coded file n is (n + 1) << 24 | x << 12 | y
// (n < 254, x and y < 4096). Every colour of the program's own is opaque
// (alpha 0xFF) and nothing the tool composes in this mode blends, so a pixel
// of the composite with another alpha names the file and the pixel it shows.
forms::Image CodedPicture(int number, int32_t width, int32_t height);
struct PixelCode {
  int number;
  int32_t x, y;
};
std::optional<PixelCode> ReadPixelCode(forms::Pixel pixel);

class FileUses {
 public:
  // What a bitmap that does not load becomes.
  enum class BadFile {
    Ends,      // the run-time error, as in the program
    StandsIn,  // recorded, and a coded picture of its stand-in size instead
  };

  struct Load {
    std::string path;
    int step = 0;
    std::optional<forms::RuntimeError> error;
    int32_t width = 0, height = 0;  // the decoded picture's size
  };
  struct Sound {
    std::string path;
    int step = 0;
    headless::SoundVerdict verdict;
  };

  FileUses(headless::Readers platform, BadFile badFile)
      : platform_(std::move(platform)), badFile_(badFile) {}

  // The platform's readers, each use recorded (and coded, as asked).
  headless::Readers readers();

  // The step of the session now running; every record carries it.
  void setStep(int step) { step_ = step; }
  const std::vector<Load>& loads() const { return loads_; }
  const std::vector<Sound>& sounds() const { return sounds_; }
  // The first load that failed, if any.
  const Load* firstFailure() const;

  // Coding: the files whose pictures come back coded, by their number (all
  // files, numbered as first loaded, with codeEveryFile).
  std::vector<std::string> codedFiles;
  bool codeEveryFile = false;
  // The size a bad file's stand-in takes (16 x 16 when the function is not set).
  std::function<std::pair<int32_t, int32_t>(const std::string& path)> standInSize;
  // The stand-in's picture, when it is not to be coded.
  std::function<forms::Image(int32_t width, int32_t height)> standIn;

  // The real picture of a coded file (empty for a stand-in), and the file of a number.
  const forms::Image& realPicture(int number) const;
  const std::string& fileOf(int number) const { return codedFiles[size_t(number)]; }
  // The file a coded picture shows (its top-left pixel's code).
  std::optional<std::string> fileOf(const forms::Image& picture) const;
  // A coded pixel as the real picture shows it; other pixels as they are.
  forms::Pixel realColour(forms::Pixel pixel) const;

 private:
  forms::Image load(const std::string& path);
  int codeOf(const std::string& path);

  headless::Readers platform_;
  BadFile badFile_;
  int step_ = 0;
  std::vector<Load> loads_;
  std::vector<Sound> sounds_;
  std::map<int, forms::Image> real_;
};

}  // namespace skintool
