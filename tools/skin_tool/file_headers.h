// Plain words for what a bitmap's or a wave's header says: the depth and
// compression of a BMP, the encoding and length of a wave. They describe a
// file to its author; whether it decodes or plays is the platform's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skintool {

// "24-bit", "8-bit RLE", "32-bit bit fields, top-down", "OS/2 1-bit"; empty
// when the bytes are no BMP header.
std::string DescribeBmp(const std::vector<unsigned char>& head);

struct WaveHeader {
  uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible (resolved to its sub-format)
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t bitsPerSample = 0;
  uint64_t dataBytes = 0;
};

// The fmt and data chunks of a RIFF/WAVE file, or nothing with the reason.
std::optional<WaveHeader> ParseWave(const std::vector<unsigned char>& bytes, std::string& problem);

// "PCM 16-bit mono 22050 Hz", "IMA ADPCM 4-bit stereo 44100 Hz".
std::string DescribeWave(const WaveHeader& header);
int WaveDurationMs(const WaveHeader& header);

}  // namespace skintool
