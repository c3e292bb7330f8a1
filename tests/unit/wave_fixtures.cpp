/*
 * Builds wave files in memory, by two routes. The byte-level helpers append little-endian fields
 * to a vector and nest: PcmWave makes the samples, wraps them and PcmFormat's body in chunks, and
 * Riff puts the file header in front. EncodeWave instead lets libsndfile encode a sine through
 * five callbacks, which share one MemoryOut as their growable file.
 */
#include "wave_fixtures.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace wave_fixtures {

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12. Bits above the lowest 16 are
// dropped.
void Put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(Bytes& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Overwrites four bytes in place; at() throws when the range runs past the end. In a PcmWave file
// offset 40 is the data chunk's size: 12 bytes of file header, 24 of fmt chunk, 4 of id.
void Poke32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.at(at + size_t(i)) = static_cast<unsigned char>(value >> (8 * i));
}

Bytes Chunk(const char* id, const Bytes& body) {
  Bytes chunk(id, id + 4);
  Put32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  // The pad byte is not counted in the size field: a 5-byte body says 5 but fills 14 bytes.
  if (body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes fmt;
  Put16(fmt, 1);
  Put16(fmt, channels);
  Put32(fmt, rate);
  Put32(fmt, rate * channels * bits / 8);
  Put16(fmt, static_cast<uint32_t>(channels * bits / 8));
  Put16(fmt, bits);
  return fmt;
}

Bytes Riff(const Bytes& chunks) {
  Bytes file = {'R', 'I', 'F', 'F'};
  Put32(file, static_cast<uint32_t>(4 + chunks.size()));
  file.insert(file.end(), {'W', 'A', 'V', 'E'});
  file.insert(file.end(), chunks.begin(), chunks.end());
  return file;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, size_t frames) {
  Bytes data;
  const size_t bytesPerSample = bits / 8;
  for (size_t i = 0; i < frames * channels; ++i) {
    // Dividing by channels first gives the frame, so each channel of a frame has the same level;
    // the level flips every 20 frames.
    const bool high = (i / channels / 20) % 2 == 0;
    for (size_t b = 0; b < bytesPerSample; ++b) {
      // The top byte carries the level; 8-bit samples are unsigned.
      unsigned char v = 0;
      // At 16 bits the levels are 0x6000 and 0xA000, or 24576 and -24576; at 8 bits 0xE0 and 0x20
      // lie 96 above and below the midpoint 128.
      if (b + 1 == bytesPerSample) v = bits == 8 ? (high ? 0xE0 : 0x20) : (high ? 0x60 : 0xA0);
      data.push_back(v);
    }
  }
  return Riff(Chunk("fmt ", PcmFormat(channels, rate, bits)) + Chunk("data", data));
}

namespace {

struct MemoryOut {
  Bytes bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<MemoryOut*>(user)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryOut*>(user);
  const sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? Length(user) : 0;
  if (base + offset < 0) return -1;
  m->at = base + offset;
  return m->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryOut*>(user);
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(user) - m->at));
  if (n > 0) std::memcpy(out, m->bytes.data() + m->at, size_t(n));
  m->at += n;
  return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryOut*>(user);
  // Grows only when the write passes the end, so going back to rewrite a header keeps the samples
  // behind it.
  if (size_t(m->at + count) > m->bytes.size()) m->bytes.resize(size_t(m->at + count));
  std::memcpy(m->bytes.data() + m->at, in, size_t(count));
  m->at += count;
  return count;
}
sf_count_t Tell(void* user) { return static_cast<MemoryOut*>(user)->at; }

}  // namespace

Bytes EncodeWave(int format, int channels, int rate, int frames) {
  MemoryOut out;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &out);
  if (file == nullptr) throw std::runtime_error(std::string("libsndfile: ") + sf_strerror(nullptr));
  std::vector<float> samples(size_t(frames) * size_t(channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[size_t(i * channels + c)] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * i / rate + c));
  sf_writef_float(file, samples.data(), frames);
  // Closing finishes the file, header sizes included, so it must come before the bytes are
  // returned.
  sf_close(file);
  return out.bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace wave_fixtures
