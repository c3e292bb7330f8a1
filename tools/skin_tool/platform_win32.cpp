// The skin tool on Windows: the Win32 host's own bitmap loader and GDI text;
// waves pass the player's checks, then are asked of winmm's wave mapper
// (which plays through the ACM codecs).
#include <cstring>

#include "hosts/wave/wave_checks.h"
#include "hosts/win32/app_info.h"
#include "hosts/win32/bitmap_loader.h"
#include "hosts/win32/text_renderer.h"
#include "tools/skin_tool/file_headers.h"
#include "tools/skin_tool/file_probe.h"
#include "tools/skin_tool/png_writer.h"
#include "tools/skin_tool/skin_platform.h"
#include "tools/skin_tool/wave_refusal.h"
// Last: <mmsystem.h> makes macros of names the runtime's headers use.
#include "hosts/win32/winmm_api.h"

namespace skintool {

namespace {

class Win32Platform : public SkinPlatform {
 public:
  std::string name() const override { return "Windows, Win32 host"; }
  char pathSeparator() const override { return '\\'; }
  std::string executableFolder() const override { return win32host::ReadAppInfo().path; }

  forms::Image decodeBitmap(const std::string& path) override {
    return win32host::LoadBitmapFile(path);
  }

  WaveProbe probeWave(const std::string& path) override {
    WaveProbe probe;
    const FileProbe file = ProbeFile(path, wave::kLargestWaveFile);
    std::string problem;
    const std::optional<WaveHeader> header = ParseWave(file.head, problem);
    if (!header) {
      probe.problem = "not a wave file (" + problem + ")";
      return probe;
    }
    probe.encoding = DescribeWave(*header);
    probe.durationMs = WaveDurationMs(*header);
    // The player gives PlaySound only a wave its checks accept.
    if (const std::string refusal = WaveRefusal(path); !refusal.empty()) {
      probe.problem = probe.encoding + ", " + refusal;
      return probe;
    }
    // Ask the wave mapper whether it can play this format; without a sound
    // device there is no one to ask, and the header's word stands.
    WAVEFORMATEX format{};
    format.wFormatTag = header->formatTag;
    format.nChannels = header->channels;
    format.nSamplesPerSec = header->sampleRate;
    format.nAvgBytesPerSec = header->byteRate;
    format.nBlockAlign = WORD(header->channels * ((header->bitsPerSample + 7) / 8));
    format.wBitsPerSample = header->bitsPerSample;
    const MMRESULT answer = waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY);
    if (answer == WAVERR_BADFORMAT) {
      probe.problem = probe.encoding + ", an encoding this system does not play";
      return probe;
    }
    probe.playable = header->dataBytes > 0;
    if (!probe.playable) probe.problem = "no sound data";
    return probe;
  }

  forms::TextExtent measureText(const std::string& text, const forms::Font& font) override {
    return text_.measure(text, font);
  }
  void drawText(forms::Image& target, const forms::PixelRect& clip, int32_t x, int32_t y,
                const std::string& text, const forms::Font& font, forms::Pixel color) override {
    text_.draw(target, clip, x, y, text, font, color);
  }

  bool savePng(const forms::Image& image, const std::string& path) override {
    return WritePng(image, path);
  }

 private:
  win32host::TextRenderer text_;
};

}  // namespace

std::unique_ptr<SkinPlatform> MakePlatform() { return std::make_unique<Win32Platform>(); }

}  // namespace skintool
