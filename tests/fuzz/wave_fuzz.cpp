// Bytes as a wave file: the checks, the canonical copy the players get, and
// libsndfile's decoding of it. Refusal is a fine outcome; a crash, a
// sanitizer report, a leak, an unbounded allocation, or a broken promise of
// the checks is a finding:
//   - a wave they accept gives a copy they accept again, with the same format
//     and samples (the copy is what PlaySound and libsndfile parse);
//   - decoded sound keeps the checked channels and rate, within the bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "hosts/wave/wave_checks.h"
#include "hosts/wave/wave_decoder.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

bool SameFormat(const wave::WaveFormat& a, const wave::WaveFormat& b) {
  return a.encoding == b.encoding && a.channels == b.channels && a.sampleRate == b.sampleRate &&
         a.bytesPerSecond == b.bytesPerSecond && a.blockAlign == b.blockAlign &&
         a.bitsPerSample == b.bitsPerSample;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  const wave::CheckedWave checked = wave::CheckWave(bytes);
  if (checked.problem != wave::WaveProblem::None) {
    Require(!wave::DecodeWave(bytes).has_value(), "a refused wave decodes");
    return 0;
  }
  Require(checked.format.sampleRate >= wave::kLowestRate &&
              checked.format.sampleRate <= wave::kHighestRate,
          "an accepted rate outside the range");
  Require(checked.format.channels >= 1 && checked.format.channels <= wave::kMostChannels,
          "an accepted channel count outside the range");

  const std::vector<unsigned char> copy = wave::CanonicalWave(checked);
  const wave::CheckedWave again = wave::CheckWave(copy);
  Require(again.problem == wave::WaveProblem::None, "the canonical copy is refused");
  Require(SameFormat(again.format, checked.format), "the canonical copy changes the format");
  Require(
      std::equal(again.data.begin(), again.data.end(), checked.data.begin(), checked.data.end()),
      "the canonical copy changes the samples");

  if (const auto sound = wave::DecodeWave(bytes)) {
    Require(sound->channels == checked.format.channels, "decoded channels differ");
    Require(sound->sampleRate == checked.format.sampleRate, "decoded rate differs");
    Require(sound->frames() > 0, "a decoded sound without a frame");
    Require(sound->samples.size() * sizeof(int16_t) <= wave::kLargestDecodedBytes,
            "decoded past the bound");
  }
  return 0;
}
