// Wave files for tests: built byte by byte (to say exactly what a header
// claims) or written by libsndfile in any of its wave encodings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wave_fixtures {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& out, uint32_t value);
void Put32(Bytes& out, uint32_t value);
void Poke32(Bytes& bytes, size_t at, uint32_t value);
// A chunk with its id, true size and pad byte.
Bytes Chunk(const char* id, const Bytes& body);
// The 16-byte fmt body of integer PCM, every field consistent.
Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits);
// "RIFF", the true size, "WAVE", then the chunks.
Bytes Riff(const Bytes& chunks);
Bytes operator+(Bytes a, const Bytes& b);
// A PCM wave of `frames` frames of a loud square wave.
Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, size_t frames);

// A wave written by libsndfile: `format` is SF_FORMAT_WAV or SF_FORMAT_WAVEX
// with a sub-format (SF_FORMAT_PCM_16, SF_FORMAT_IMA_ADPCM, ...), holding a
// 440 Hz tone at half of full scale.
Bytes EncodeWave(int format, int channels, int rate, int frames);

// Writes bytes to a file.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace wave_fixtures
