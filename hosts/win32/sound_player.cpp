#include "hosts/win32/sound_player.h"

#include <utility>

#include "hosts/wave/wave_file.h"
#include "hosts/win32/winmm_api.h"

namespace win32host {

namespace {

// A RIFF wave of four silent 8-bit samples: the probe of waitWhilePlaying.
constexpr unsigned char kSilentWave[] = {
    'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W',  'A',  'V',  'E',    // RIFF header
    'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,    1,    0,      // PCM, mono
    0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1,    0,    8,    0,      // 8000 Hz, 8 bits
    'd',  'a',  't', 'a', 4,    0,    0, 0, 0x80, 0x80, 0x80, 0x80};  // silence

// How long the player's end waits at most for the output's making ready.
constexpr DWORD kWarmUpWaitMs = 2000;

// Opening a wave-out device loads the audio driver and connects it to the
// system's mixer; both stay for the life of the process.
DWORD WINAPI MakeOutputReady(void*) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 44100;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 44100 * 4;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR) {
    waveOutClose(device);
  }
  return 0;
}

}  // namespace

SoundPlayer::~SoundPlayer() {
  if (!playing_.empty()) PlaySoundW(nullptr, nullptr, 0);
  if (warmUp_ != nullptr) {
    // A driver that never answers must not keep the process from ending.
    WaitForSingleObject(warmUp_, kWarmUpWaitMs);
    CloseHandle(warmUp_);
  }
}

void SoundPlayer::prepare() {
  if (warmUp_ == nullptr) warmUp_ = CreateThread(nullptr, 0, MakeOutputReady, nullptr, 0, nullptr);
}

void SoundPlayer::play(const std::string& path, unsigned flags) {
  // PlaySound parses a wave by what it says about itself: it is given only
  // a copy rebuilt from what the checks accepted, and a file refused,
  // missing, not a regular file or too large plays nothing (SND_NODEFAULT).
  wave::WaveFile file = wave::ReadWaveForPlayer(path);
  if (!file.refusal.empty()) return;
  std::vector<unsigned char> wave = std::move(file.canonical);
  const DWORD known = SND_ASYNC | SND_NODEFAULT | SND_NOSTOP;
  // Refused (SND_NOSTOP while a sound plays, or not a wave): the sound that
  // plays keeps its memory. Accepted: any earlier sound has ended or been
  // stopped, so its memory may go.
  if (PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr, SND_MEMORY | (flags & known))) {
    playing_ = std::move(wave);
    started_ = true;
    lastStartMs_ = GetTickCount64();
  }
}

void SoundPlayer::waitWhilePlaying(uint32_t limitMs) {
  const uint64_t now = GetTickCount64();
  const uint64_t deadline = now + limitMs;
  // The process must not end inside the driver's start-up: its locks would
  // be left held for the libraries' detaching.
  if (warmUp_ != nullptr) WaitForSingleObject(warmUp_, limitMs);
  if (!started_ || now - lastStartMs_ > limitMs) return;
  // With SND_NOSTOP, PlaySound refuses while a sound of this process still
  // plays; once it accepts the silent probe, the last sound has ended.
  const auto* probe = reinterpret_cast<LPCWSTR>(kSilentWave);
  while (GetTickCount64() < deadline) {
    if (PlaySoundW(probe, nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP)) {
      // The player reports the end when the device has taken the last
      // buffer; give the output's latency time to drain to the speaker.
      Sleep(100);
      return;
    }
    Sleep(20);
  }
}

}  // namespace win32host
