// The skin tool on Windows: the Win32 host's own bitmap loader and GDI text;
// a wave is read as the Win32 player reads it (hosts/wave: the checks and the
// canonical copy PlaySound is given), then its format is asked of winmm's
// wave mapper (which plays through the ACM codecs).
#include <memory>

#include "hosts/wave/wave_file.h"
#include "hosts/win32/app_info.h"
#include "hosts/win32/bitmap_loader.h"
#include "hosts/win32/text_renderer.h"
#include "tools/skin_tool/png_writer.h"
#include "tools/skin_tool/skin_platform.h"
// Last: <mmsystem.h> makes macros of names the runtime's headers use.
#include "hosts/win32/winmm_api.h"

namespace skintool {

namespace {

headless::SoundVerdict JudgeWave(const std::string& path) {
  const wave::WaveFile file = wave::ReadWaveForPlayer(path);
  headless::SoundVerdict verdict;
  if (!file.refusal.empty()) {
    verdict.problem = file.refusal;
    return verdict;
  }
  verdict.format = wave::DescribeFormat(file.format);
  // Without a sound device there is no one to ask, and the checks' word stands.
  WAVEFORMATEX format{};
  format.wFormatTag = file.format.encoding;
  format.nChannels = file.format.channels;
  format.nSamplesPerSec = file.format.sampleRate;
  format.nAvgBytesPerSec = file.format.bytesPerSecond;
  format.nBlockAlign = file.format.blockAlign;
  format.wBitsPerSample = file.format.bitsPerSample;
  if (waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == WAVERR_BADFORMAT) {
    verdict.problem = "an encoding this system does not play";
    return verdict;
  }
  verdict.plays = true;
  verdict.durationMs = wave::PlayingTimeMs(file);
  return verdict;
}

class Win32Platform : public PlatformWithText<win32host::TextRenderer> {
 public:
  std::string name() const override { return "Windows, Win32 host"; }
  char pathSeparator() const override { return '\\'; }
  std::string executableFolder() const override { return win32host::ReadAppInfo().path; }

  headless::Readers readers() override {
    // One decoder for the tool's life, as the host keeps one.
    return {[decoder = decoder_](const std::string& path) { return decoder->load(path); },
            JudgeWave};
  }

  bool savePng(const forms::Image& image, const std::string& path) override {
    return WritePng(image, path);
  }

 private:
  std::shared_ptr<win32host::BitmapDecoder> decoder_ = std::make_shared<win32host::BitmapDecoder>();
};

}  // namespace

std::unique_ptr<SkinPlatform> MakePlatform() { return std::make_unique<Win32Platform>(); }

}  // namespace skintool
