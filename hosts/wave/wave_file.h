// A wave file as every host's player takes it: read by hostfiles (a regular
// file, opened without blocking, at most kLargestWaveFile bytes), passed
// through the wave checks and rebuilt as their canonical copy. The Win32
// player hands that copy to PlaySound, the Linux reader to libsndfile, and
// the skin tool judges a sound by it, so all say the same of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/wave/wave_checks.h"

namespace wave {

struct WaveFile {
  // Why no player is given the file ("no such file", "not a regular file",
  // "a sample rate outside 1000 to 384000 Hz", ...); empty when accepted.
  std::string refusal;
  WaveFormat format;                     // of an accepted file
  uint64_t dataBytes = 0;                // its samples' bytes
  std::vector<unsigned char> canonical;  // what the player is given
};

WaveFile ReadWaveForPlayer(const std::string& utf8Path);

// "PCM 16-bit mono 22050 Hz", "IMA ADPCM 4-bit stereo 44100 Hz".
std::string DescribeFormat(const WaveFormat& format);

// How long the samples play by the byte rate, in whole milliseconds.
uint64_t PlayingTimeMs(const WaveFile& file);

}  // namespace wave
