/*
 * Turns a path into either a refusal text or the canonical bytes a player is given, and words the
 * result for people. ReadWaveForPlayer reads, checks and rebuilds in that order, and the first
 * step that fails sets the refusal and ends the work. Format, data size and canonical copy are
 * filled in only after both tests pass.
 */
#include "hosts/wave/wave_file.h"

#include <new>

#include "hosts/files/regular_file.h"

namespace wave {

namespace {

std::string EncodingName(uint16_t encoding) {
  switch (encoding) {
    case kPcm:
      return "PCM";
    case kMsAdpcm:
      return "MS ADPCM";
    case kFloat:
      return "IEEE float";
    case kALaw:
      return "A-law";
    case kMuLaw:
      return "mu-law";
    case kImaAdpcm:
      return "IMA ADPCM";
    case kGsm610:
      return "GSM 6.10";
    default:
      return "format " + std::to_string(encoding);
  }
}

}  // namespace

WaveFile ReadWaveForPlayer(const std::string& utf8Path) {
  WaveFile out;
  try {
    const hostfiles::FileRead file = hostfiles::ReadRegularFile(utf8Path, kLargestWaveFile);
    if (file.problem != hostfiles::FileProblem::None) {
      out.refusal = hostfiles::Describe(file.problem);
      return out;
    }
    const CheckedWave checked = CheckWave(file.bytes);
    if (checked.problem != WaveProblem::None) {
      out.refusal = Describe(checked.problem);
      return out;
    }
    out.format = checked.format;
    out.dataBytes = checked.data.size();
    out.canonical = CanonicalWave(checked);
  } catch (const std::bad_alloc&) {
    // CanonicalWave can throw after format and dataBytes are set, so start afresh: a refused file
    // must not carry half a result.
    out = WaveFile{};
    out.refusal = "too large for the memory left";
  }
  return out;
}

std::string DescribeFormat(const WaveFormat& f) {
  const std::string channels = f.channels == 1   ? "mono"
                               : f.channels == 2 ? "stereo"
                                                 : std::to_string(f.channels) + " channels";
  return EncodingName(f.encoding) + " " + std::to_string(f.bitsPerSample) + "-bit " + channels +
         " " + std::to_string(f.sampleRate) + " Hz";
}

uint64_t PlayingTimeMs(const WaveFile& file) {
  // 22050 data bytes at 44100 bytes per second give 500 ms. A refused file has a byte rate of 0
  // and plays 0 ms.
  return file.format.bytesPerSecond == 0 ? 0 : file.dataBytes * 1000 / file.format.bytesPerSecond;
}

}  // namespace wave
