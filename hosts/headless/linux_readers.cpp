// The windowless host with the Linux hosts' readers: bitmaps by the Qt host's
// decoder (hosts/qtimage), sounds judged by the Linux player's wave reader
// (hosts/wave, libsndfile); and PNG dumps through Qt.
#include <QImage>

#include "hosts/headless/headless_host.h"
#include "hosts/qtimage/bitmap_decoder.h"
#include "hosts/wave/wave_decoder.h"

namespace headless {

namespace {

// A sound plays as long as it decodes to; a file the checks refuse, or one
// libsndfile cannot read, is silence.
SoundVerdict JudgeWave(const std::string& path) {
  const wave::PlayerSound played = wave::ReadPlayerSound(path);
  SoundVerdict verdict;
  if (!played.file.refusal.empty()) {
    verdict.problem = played.file.refusal;
    return verdict;
  }
  verdict.format = wave::DescribeFormat(played.file.format);
  if (!played.sound) {
    verdict.problem = "an encoding the Linux player cannot decode";
    return verdict;
  }
  verdict.plays = true;
  verdict.durationMs = played.sound->durationMs();
  return verdict;
}

}  // namespace

Readers LinuxReaders() { return {qtimage::DecodeBmpFile, JudgeWave}; }

bool HeadlessHost::savePng(const forms::Image& image, const std::string& path) {
  QImage out(image.width(), image.height(), QImage::Format_ARGB32);
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) out.setPixel(x, y, image.at(x, y));
  return out.save(QString::fromStdString(path), "PNG");
}

}  // namespace headless
