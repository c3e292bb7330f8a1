#include "hosts/wave/wave_checks.h"

#include <algorithm>
#include <cstring>

namespace wave {

namespace {

// The largest block of a compressed encoding (typical ones are 256 to 2048).
constexpr uint32_t kLargestBlock = 32768;
// The fields of WAVEFORMAT plus wBitsPerSample, and of WAVEFORMATEX.
constexpr size_t kPcmFormatSize = 16;
constexpr size_t kFormatExSize = 18;
constexpr size_t kExtensibleSize = 40;
constexpr uint16_t kGsmBlock = 65;
constexpr uint16_t kGsmSamplesPerBlock = 320;
constexpr uint16_t kMsAdpcmCoefficients = 7;
// The sub-format GUID of an extensible wave, after its leading 16-bit tag:
// KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share this tail.
constexpr unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The usual speaker layouts by channel count (mono is front centre; 5.1 and
// 7.1 as Windows lays them out).
constexpr uint32_t kSpeakerMasks[kMostChannels + 1] = {0,    0x4,  0x3,   0x7,  0x33,
                                                       0x37, 0x3F, 0x13F, 0x63F};

uint16_t Le16(std::span<const unsigned char> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t Le32(std::span<const unsigned char> b, size_t at) {
  return static_cast<uint32_t>(Le16(b, at)) | static_cast<uint32_t>(Le16(b, at + 2)) << 16;
}
bool IdIs(std::span<const unsigned char> b, size_t at, const char* id) {
  return std::memcmp(b.data() + at, id, 4) == 0;
}
void Put16(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutId(std::vector<unsigned char>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(id[i]));
}

// Encodings whose fmt chunk needs nothing past the 16 bytes of PCM's, even
// though WAVEFORMATEX adds a cbSize of 0 for them.
bool NeedsNoExtra(uint16_t encoding) {
  return encoding == kPcm || encoding == kFloat || encoding == kALaw || encoding == kMuLaw;
}

// Checks the fields of a fmt chunk body; fills `format` as it goes.
WaveProblem CheckFormat(std::span<const unsigned char> fmt, WaveFormat& format) {
  if (fmt.size() < kPcmFormatSize) return WaveProblem::FormatTooShort;
  const uint16_t tag = Le16(fmt, 0);
  format.encoding = tag;
  format.channels = Le16(fmt, 2);
  format.sampleRate = Le32(fmt, 4);
  format.bytesPerSecond = Le32(fmt, 8);
  format.blockAlign = Le16(fmt, 12);
  format.bitsPerSample = Le16(fmt, 14);

  // The bytes after WAVEFORMATEX that the encoding defines (cbSize of them).
  std::span<const unsigned char> extra;
  if (fmt.size() >= kFormatExSize) {
    const size_t extraSize = Le16(fmt, 16);
    // A PCM wave's cbSize is not read by anyone; other encodings' must fit.
    if (tag != kPcm && kFormatExSize + extraSize > fmt.size()) return WaveProblem::FormatTooShort;
    if (tag != kPcm) extra = fmt.subspan(kFormatExSize, extraSize);
  } else if (!NeedsNoExtra(tag)) {
    return tag == kMsAdpcm || tag == kImaAdpcm || tag == kGsm610 || tag == kExtensible
               ? WaveProblem::FormatTooShort
               : WaveProblem::UnknownEncoding;
  }

  if (tag == kExtensible) {
    if (fmt.size() < kExtensibleSize || extra.size() < kExtensibleSize - kFormatExSize)
      return WaveProblem::FormatTooShort;
    const uint16_t validBits = Le16(fmt, 18);
    const uint16_t subFormat = Le16(fmt, 24);
    if (std::memcmp(fmt.data() + 26, kSubFormatTail, sizeof kSubFormatTail) != 0 ||
        (subFormat != kPcm && subFormat != kFloat))
      return WaveProblem::UnknownEncoding;
    if (validBits > format.bitsPerSample) return WaveProblem::BadBits;
    format.encoding = subFormat;
  }

  const uint16_t channels = format.channels;
  const uint16_t bits = format.bitsPerSample;
  const uint32_t block = format.blockAlign;
  if (channels == 0 || channels > kMostChannels) return WaveProblem::BadChannels;
  uint32_t samplesPerBlock = 1;
  switch (format.encoding) {
    case kPcm:
      if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return WaveProblem::BadBits;
      if (block != uint32_t(channels) * bits / 8) return WaveProblem::BadBlockAlign;
      break;
    case kFloat:
      // 64-bit float is refused: Windows' players (Wine's, at least) play
      // nothing of it, and the hosts play the same waves.
      if (bits != 32) return WaveProblem::BadBits;
      if (block != uint32_t(channels) * bits / 8) return WaveProblem::BadBlockAlign;
      break;
    case kALaw:
    case kMuLaw:
      if (bits != 8) return WaveProblem::BadBits;
      if (block != channels) return WaveProblem::BadBlockAlign;
      break;
    case kImaAdpcm: {
      // Per block: a 4-byte header per channel, then 4-byte words of nibbles
      // per channel; the header holds one sample.
      if (bits != 4) return WaveProblem::BadBits;
      if (extra.size() < 2) return WaveProblem::FormatTooShort;
      const uint32_t header = 4u * channels;
      if (block <= header || block > kLargestBlock || block % header != 0)
        return WaveProblem::BadBlockAlign;
      samplesPerBlock = (block - header) * 8 / (4u * channels) + 1;
      if (Le16(extra, 0) != samplesPerBlock) return WaveProblem::BadBlockAlign;
      break;
    }
    case kMsAdpcm: {
      // Per block: a 7-byte header per channel holding two samples, then
      // nibbles; the fmt chunk carries the 7 standard coefficient pairs.
      if (bits != 4) return WaveProblem::BadBits;
      if (channels > 2) return WaveProblem::BadChannels;
      if (extra.size() < 4) return WaveProblem::FormatTooShort;
      const uint16_t coefficients = Le16(extra, 2);
      if (coefficients != kMsAdpcmCoefficients || extra.size() < 4u + 4u * coefficients)
        return WaveProblem::FormatTooShort;
      const uint32_t header = 7u * channels;
      if (block <= header || block > kLargestBlock) return WaveProblem::BadBlockAlign;
      samplesPerBlock = (block - header) * 8 / (4u * channels) + 2;
      if (Le16(extra, 0) != samplesPerBlock) return WaveProblem::BadBlockAlign;
      break;
    }
    case kGsm610:
      if (channels != 1) return WaveProblem::BadChannels;
      if (bits != 0) return WaveProblem::BadBits;
      if (extra.size() < 2) return WaveProblem::FormatTooShort;
      if (block != kGsmBlock || Le16(extra, 0) != kGsmSamplesPerBlock)
        return WaveProblem::BadBlockAlign;
      samplesPerBlock = kGsmSamplesPerBlock;
      break;
    default:
      return WaveProblem::UnknownEncoding;
  }
  if (format.sampleRate < kLowestRate || format.sampleRate > kHighestRate)
    return WaveProblem::RateOutOfRange;
  // Players size their buffers by the byte rate (Windows: a third of a
  // second each), so it must be near what the samples need: within a factor
  // of two of it.
  const uint64_t expected = uint64_t(format.sampleRate) * block / samplesPerBlock;
  const uint64_t declared = format.bytesPerSecond;
  if (declared == 0 || declared * 2 < expected || declared > expected * 2)
    return WaveProblem::BadByteRate;
  return WaveProblem::None;
}

}  // namespace

const char* Describe(WaveProblem problem) {
  switch (problem) {
    case WaveProblem::None:
      return "a wave that can be played";
    case WaveProblem::NotRiffWave:
      return "not a RIFF/WAVE file";
    case WaveProblem::RiffSizeOutside:
      return "the RIFF size runs past the end of the file";
    case WaveProblem::ChunkOutside:
      return "a chunk size runs past the end of the RIFF chunk";
    case WaveProblem::NoFormat:
      return "no fmt chunk";
    case WaveProblem::DuplicateChunk:
      return "a second fmt or data chunk";
    case WaveProblem::FormatTooShort:
      return "the fmt chunk is too short for its encoding";
    case WaveProblem::UnknownEncoding:
      return "an encoding that is not played";
    case WaveProblem::BadChannels:
      return "a channel count the encoding cannot have";
    case WaveProblem::BadBits:
      return "bits per sample the encoding cannot have";
    case WaveProblem::BadBlockAlign:
      return "a block alignment that does not fit the encoding";
    case WaveProblem::BadByteRate:
      return "a byte rate that does not fit the samples";
    case WaveProblem::RateOutOfRange:
      return "a sample rate outside 1000 to 384000 Hz";
    case WaveProblem::NoData:
      return "no data chunk";
    case WaveProblem::EmptyData:
      return "less than one block of samples";
  }
  return "not a wave";
}

CheckedWave CheckWave(std::span<const unsigned char> bytes) {
  CheckedWave result;
  auto refuse = [&result](WaveProblem problem) {
    result = CheckedWave{};
    result.problem = problem;
    return result;
  };
  if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE"))
    return refuse(WaveProblem::NotRiffWave);
  const uint64_t riffEnd = 8 + uint64_t(Le32(bytes, 4));
  if (riffEnd < 12 || riffEnd > bytes.size()) return refuse(WaveProblem::RiffSizeOutside);

  bool haveFormat = false;
  bool haveData = false;
  for (uint64_t at = 12; at + 8 <= riffEnd;) {
    const uint64_t size = Le32(bytes, at + 4);
    const uint64_t body = at + 8;
    // The last chunk may lack its pad byte; its body must be there.
    if (body + size > riffEnd) return refuse(WaveProblem::ChunkOutside);
    const auto chunk = bytes.subspan(body, size);
    if (IdIs(bytes, at, "fmt ")) {
      if (haveFormat) return refuse(WaveProblem::DuplicateChunk);
      haveFormat = true;
      result.formatChunk = chunk;
    } else if (IdIs(bytes, at, "data")) {
      if (haveData) return refuse(WaveProblem::DuplicateChunk);
      haveData = true;
      result.data = chunk;
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat) return refuse(WaveProblem::NoFormat);
  if (const WaveProblem problem = CheckFormat(result.formatChunk, result.format);
      problem != WaveProblem::None)
    return refuse(problem);
  if (!haveData) return refuse(WaveProblem::NoData);
  if (result.data.size() < result.format.blockAlign) return refuse(WaveProblem::EmptyData);
  return result;
}

std::vector<unsigned char> CanonicalWave(const CheckedWave& checked) {
  const uint16_t tag = Le16(checked.formatChunk, 0);
  const WaveFormat& f = checked.format;
  std::vector<unsigned char> fmt;
  if ((tag == kPcm && f.bitsPerSample > 16) || ((tag == kPcm || tag == kFloat) && f.channels > 2)) {
    // Integer PCM of more than 16 bits, or more than 2 channels, under the
    // plain tag: written out as WAVE_FORMAT_EXTENSIBLE, the form Windows'
    // audio stack reads for them (Wine plays nothing of a plain 32-bit PCM
    // wave, and all of the same wave as extensible).
    Put16(fmt, kExtensible);
    Put16(fmt, f.channels);
    Put32(fmt, f.sampleRate);
    Put32(fmt, f.bytesPerSecond);
    Put16(fmt, f.blockAlign);
    Put16(fmt, f.bitsPerSample);
    Put16(fmt, kExtensibleSize - kFormatExSize);
    Put16(fmt, f.bitsPerSample);  // valid bits: all of them
    Put32(fmt, kSpeakerMasks[f.channels]);
    Put16(fmt, tag);
    fmt.insert(fmt.end(), std::begin(kSubFormatTail), std::end(kSubFormatTail));
  } else {
    fmt.assign(checked.formatChunk.begin(), checked.formatChunk.end());
    // A fmt chunk of 16 or 17 bytes for an encoding other than PCM gets the
    // cbSize of 0 that WAVEFORMATEX readers take from past its end (a 17th
    // byte is half a field, not a size).
    if (fmt.size() < kFormatExSize && tag != kPcm) {
      fmt.resize(kPcmFormatSize);
      fmt.resize(kFormatExSize, 0);
    }
  }
  const size_t fmtPadded = fmt.size() + (fmt.size() & 1);
  const size_t dataPadded = checked.data.size() + (checked.data.size() & 1);
  std::vector<unsigned char> out;
  out.reserve(12 + 8 + fmtPadded + 8 + dataPadded);
  PutId(out, "RIFF");
  Put32(out, static_cast<uint32_t>(4 + 8 + fmtPadded + 8 + dataPadded));
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, static_cast<uint32_t>(fmt.size()));
  out.insert(out.end(), fmt.begin(), fmt.end());
  if (fmt.size() & 1) out.push_back(0);
  PutId(out, "data");
  Put32(out, static_cast<uint32_t>(checked.data.size()));
  out.insert(out.end(), checked.data.begin(), checked.data.end());
  if (checked.data.size() & 1) out.push_back(0);
  return out;
}

}  // namespace wave
