// The checks every wave file passes before any platform player or decoder
// sees it, the same on every host. A skin's wav folder is outside input, and
// the players trust what a file says: Windows' PlaySound walks the chunks of
// an in-memory wave by their declared sizes (a size of 0xFFFFFFF0 or a
// missing fmt chunk reads past the copy), Wine's PulseAudio driver aborts the
// process at 1,000,000 Hz, Qt's PulseAudio sink divides by zero at 1-20 Hz.
//
// Provides: the RIFF/WAVE structure (every chunk inside the file, one fmt and
// one data chunk), the encodings a wave file may hold on every host (PCM 8,
// 16, 24 and 32 bits, 32-bit float, IMA and MS ADPCM, mu-law, A-law, GSM
// 6.10, and WAVE_FORMAT_EXTENSIBLE naming PCM or float), channels, bits,
// block alignment, byte rate and a sample rate of 1,000 to 384,000 Hz; and a
// canonical copy of an accepted wave (the RIFF header, its fmt chunk, its
// data chunk, nothing else), which is what the players are given.
// Lacks: any check of the samples themselves; a decoder may still find a
// compressed block it cannot read (then it plays what it could).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wave {

// The wave format tags the checks know.
enum Encoding : uint16_t {
  kPcm = 0x0001,
  kMsAdpcm = 0x0002,
  kFloat = 0x0003,
  kALaw = 0x0006,
  kMuLaw = 0x0007,
  kImaAdpcm = 0x0011,
  kGsm610 = 0x0031,
  kExtensible = 0xFFFE,
};

// The sample rates a sound may have: outside them a sound is silence.
inline constexpr uint32_t kLowestRate = 1000;
inline constexpr uint32_t kHighestRate = 384000;
inline constexpr uint16_t kMostChannels = 8;
// Button sounds are short: every host reads a wave file up to this many bytes.
inline constexpr size_t kLargestWaveFile = 16u << 20;

enum class WaveProblem {
  None,
  NotRiffWave,      // no "RIFF" ... "WAVE" header
  RiffSizeOutside,  // the RIFF chunk claims more than the file holds
  ChunkOutside,     // a chunk's declared size runs past the RIFF chunk
  NoFormat,         // no fmt chunk
  DuplicateChunk,   // a second fmt or data chunk
  FormatTooShort,   // the fmt chunk lacks fields its encoding needs
  UnknownEncoding,  // an encoding not listed above
  BadChannels,      // 0, more than kMostChannels, or more than the encoding takes
  BadBits,          // bits per sample the encoding does not have
  BadBlockAlign,    // block alignment that does not fit the encoding
  BadByteRate,      // average bytes per second not within a factor of 2 of the samples'
  RateOutOfRange,   // outside kLowestRate..kHighestRate
  NoData,           // no data chunk
  EmptyData,        // fewer bytes of samples than one block
};

const char* Describe(WaveProblem problem);

// What an accepted wave says about its samples.
struct WaveFormat {
  uint16_t encoding = 0;  // the real encoding: an extensible wave's sub-format
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

struct CheckedWave {
  WaveProblem problem = WaveProblem::None;
  WaveFormat format;
  // Views into the bytes checked: the fmt chunk's body and the data chunk's.
  std::span<const unsigned char> formatChunk;
  std::span<const unsigned char> data;
};

// Checks a whole wave file held in memory.
CheckedWave CheckWave(std::span<const unsigned char> bytes);

// A new wave file of just the checked fmt and data chunks, with sizes that
// are true by construction; PCM or float of more than 2 channels
// under the plain tag is written as WAVE_FORMAT_EXTENSIBLE (so is integer
// PCM of 24 or 32 bits). `checked` must be accepted (problem None).
std::vector<unsigned char> CanonicalWave(const CheckedWave& checked);

}  // namespace wave
