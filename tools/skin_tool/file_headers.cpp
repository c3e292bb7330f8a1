/*
 * Turns the leading bytes of a BMP or the chunks of a wave into short descriptions. A wave goes
 * through ParseWave first, and the WaveHeader it fills feeds DescribeWave and WaveDurationMs.
 * Nothing here opens a file or keeps state: callers pass the bytes in, and lengths are checked
 * before fields are read.
 */
#include "tools/skin_tool/file_headers.h"

#include <cstring>

namespace skintool {

namespace {

// Reads a little-endian number by starting at its highest byte: 22 56 (hex) gives 0x5622, or
// 22050. It checks no bounds, so the caller must know that `bytes` bytes exist at `at`.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

std::string FormatName(uint16_t tag) {
  switch (tag) {
    case 1:
      return "PCM";
    case 2:
      return "MS ADPCM";
    case 3:
      return "IEEE float";
    case 6:
      return "A-law";
    case 7:
      return "mu-law";
    case 0x11:
      return "IMA ADPCM";
    case 0x31:
      return "GSM 6.10";
    case 0x55:
      return "MPEG Layer 3";
    default:
      return "format " + std::to_string(tag);
  }
}

}  // namespace

std::string DescribeBmp(const std::vector<unsigned char>& head) {
  // 26 bytes reach just past the bit count of the 12-byte OS/2 header, so that form is handled
  // before the longer header's 34 bytes are demanded.
  if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') return {};
  const uint32_t headerSize = Le(head, 14, 4);
  if (headerSize == 12) return "OS/2 " + std::to_string(Le(head, 24, 2)) + "-bit";
  if (head.size() < 34) return {};
  const auto height = int32_t(Le(head, 22, 4));
  const uint32_t bits = Le(head, 28, 2);
  const uint32_t compression = Le(head, 30, 4);
  std::string text = std::to_string(bits) + "-bit";
  switch (compression) {
    case 0:
      break;
    case 1:
      text += " RLE";
      break;
    case 2:
      text += " RLE";
      break;
    case 3:
      text += " bit fields";
      break;
    case 6:
      text += " alpha bit fields";
      break;
    default:
      text += " compression " + std::to_string(compression);
      break;
  }
  // The height is signed; a negative one means that the rows are stored from the top.
  if (height < 0) text += ", top-down";
  return text;
}

std::optional<WaveHeader> ParseWave(const std::vector<unsigned char>& b, std::string& problem) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    problem = "no RIFF/WAVE header";
    return std::nullopt;
  }
  WaveHeader header;
  bool haveFormat = false;
  // Needs 8 bytes for each chunk's name and size; a shorter tail ends the walk.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint64_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > b.size()) {
        problem = "a cut-off format chunk";
        return std::nullopt;
      }
      header.formatTag = uint16_t(Le(b, body, 2));
      header.channels = uint16_t(Le(b, body + 2, 2));
      header.sampleRate = Le(b, body + 4, 4);
      header.byteRate = Le(b, body + 8, 4);
      header.bitsPerSample = uint16_t(Le(b, body + 14, 2));
      // An extensible format keeps its real tag in the first two bytes of the sub-format, 24 bytes
      // into the chunk.
      if (header.formatTag == 0xFFFE && size >= 40 && body + 26 <= b.size())
        header.formatTag = uint16_t(Le(b, body + 24, 2));
      haveFormat = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!haveFormat) {
        problem = "sound data before its format chunk";
        return std::nullopt;
      }
      // A size larger than what is left is cut to the bytes present, so the duration counts only
      // those.
      header.dataBytes = std::min<uint64_t>(size, b.size() - body);
      return header;
    }
    // Chunks start at even distances: a body at 20 with size 5 is followed by a pad byte, and the
    // next chunk starts at 26.
    at = body + size_t(size) + size_t(size & 1);
  }
  problem = haveFormat ? "no sound data chunk" : "no format chunk";
  return std::nullopt;
}

std::string DescribeWave(const WaveHeader& h) {
  const std::string channels = h.channels == 1   ? "mono"
                               : h.channels == 2 ? "stereo"
                                                 : std::to_string(h.channels) + " channels";
  return FormatName(h.formatTag) + " " + std::to_string(h.bitsPerSample) + "-bit " + channels +
         " " + std::to_string(h.sampleRate) + " Hz";
}

int WaveDurationMs(const WaveHeader& h) {
  // 66150 bytes at 44100 bytes per second give 1500 ms; a zero byte rate gives 0 instead of a
  // division by zero.
  return h.byteRate == 0 ? 0 : int(h.dataBytes * 1000 / h.byteRate);
}

}  // namespace skintool
