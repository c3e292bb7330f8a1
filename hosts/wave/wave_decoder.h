// The one wave reader of the Linux and headless hosts: a file read safely,
// checked (wave_checks.h), then decoded by libsndfile from memory into 16-bit
// samples at the file's own rate and channels, what every audio output takes.
//
// Provides: every encoding the checks accept (PCM 8/16/24/32, 32-bit float, IMA and
// MS ADPCM, mu-law, A-law, GSM 6.10); bounds on the file's bytes and on the
// decoded samples, checked before allocating; a failed allocation is no
// sound, never an exception.
// Lacks: resampling (the output takes the file's rate), volume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/wave/wave_checks.h"
#include "hosts/wave/wave_file.h"

namespace wave {

// A wave file (at most kLargestWaveFile bytes) is decoded up to this many
// bytes of 16-bit samples (six minutes of 44.1 kHz stereo).
inline constexpr size_t kLargestDecodedBytes = 64u << 20;

struct DecodedSound {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved, channels per frame

  size_t frames() const { return channels == 0 ? 0 : samples.size() / channels; }
  // How long it plays, rounded down to whole milliseconds.
  uint64_t durationMs() const {
    return sampleRate == 0 ? 0 : uint64_t(frames()) * 1000u / sampleRate;
  }
};

// The sound of a whole wave file held in memory, or nothing when the checks
// refuse it, libsndfile cannot read it, it holds no whole frame, or memory
// runs out.
std::optional<DecodedSound> DecodeWave(std::span<const unsigned char> bytes);

// The same for a file: nothing also when it is missing, not a regular file
// (a FIFO, a device, a directory) or larger than kLargestWaveFile.
std::optional<DecodedSound> ReadWaveFile(const std::string& utf8Path);

// What the Linux player makes of a file, with what was read of it (and so
// why it plays nothing, when it does not): ReadWaveFile is its sound.
struct PlayerSound {
  WaveFile file;
  std::optional<DecodedSound> sound;
};
PlayerSound ReadPlayerSound(const std::string& utf8Path);

}  // namespace wave
