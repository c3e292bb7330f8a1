// Reading a WAV file into a format and its samples, for playback.
//
// Provides: RIFF/WAVE files with integer PCM (8, 16 or 32 bits) or 32-bit
// float samples, any channel count and rate (WAVE_FORMAT_EXTENSIBLE too).
// Lacks: compressed encodings (ADPCM, mu-law...): such a file is no sound.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <optional>
#include <string>

namespace qthost {

struct WaveFile {
  QAudioFormat format;
  QByteArray samples;
  int durationMs = 0;
};

// The file's sound, or nothing when it is missing, unreadable or not a WAV
// file of a kind listed above.
std::optional<WaveFile> ReadWaveFile(const std::string& path);

}  // namespace qthost
