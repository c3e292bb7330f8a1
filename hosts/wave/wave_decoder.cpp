#include "hosts/wave/wave_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "hosts/wave/wave_checks.h"

namespace wave {

namespace {

// libsndfile's virtual I/O over a byte buffer.
struct MemoryFile {
  std::span<const unsigned char> bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = sf_count_t(file->bytes.size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = file->at;
  if (whence == SEEK_END) base = size;
  // Out of range is refused, not clamped: a reader that seeks past the end
  // must learn that it did.
  if (offset < -base || offset > size - base) return -1;
  file->at = base + offset;
  return file->at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t left = sf_count_t(file->bytes.size()) - file->at;
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
  if (n > 0) std::memcpy(out, file->bytes.data() + file->at, size_t(n));
  file->at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

class SoundFile {
 public:
  SoundFile(MemoryFile& memory, SF_INFO& info) {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    file_ = sf_open_virtual(&io, SFM_READ, &info, &memory);
  }
  ~SoundFile() {
    if (file_ != nullptr) sf_close(file_);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
  SNDFILE* get() const { return file_; }

 private:
  SNDFILE* file_ = nullptr;
};

std::optional<DecodedSound> Decode(std::span<const unsigned char> bytes) {
  const CheckedWave checked = CheckWave(bytes);
  if (checked.problem != WaveProblem::None) return std::nullopt;
  // libsndfile reads only what the checks passed: the fmt and data chunks
  // with true sizes, nothing of the file's other chunks.
  const std::vector<unsigned char> canonical = CanonicalWave(checked);
  MemoryFile memory{canonical};
  SF_INFO info{};
  SoundFile file(memory, info);
  if (file.get() == nullptr) return std::nullopt;
  const int container = info.format & SF_FORMAT_TYPEMASK;
  if ((container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) ||
      info.channels != checked.format.channels ||
      info.samplerate != int(checked.format.sampleRate) || info.frames <= 0)
    return std::nullopt;
  const uint64_t values = uint64_t(info.frames) * uint64_t(info.channels);
  if (values > kLargestDecodedBytes / sizeof(int16_t)) return std::nullopt;

  DecodedSound sound;
  sound.channels = checked.format.channels;
  sound.sampleRate = checked.format.sampleRate;
  sound.samples.resize(size_t(values));
  // Through float, a piece at a time: libsndfile scales every integer
  // encoding to full scale 1.0 and leaves float samples as they are, while
  // its own float-to-short path would either truncate float files to zero
  // or rescale them to their loudest sample.
  constexpr sf_count_t kPieceFrames = 4096;
  std::vector<float> piece(size_t(kPieceFrames) * sound.channels);
  sf_count_t done = 0;
  while (done < info.frames) {
    const sf_count_t got =
        sf_readf_float(file.get(), piece.data(), std::min(kPieceFrames, info.frames - done));
    if (got <= 0) break;
    int16_t* out = sound.samples.data() + size_t(done) * sound.channels;
    for (size_t i = 0; i < size_t(got) * sound.channels; ++i) {
      // Beyond full scale is clipped; NaN becomes silence.
      const float v = std::isnan(piece[i]) ? 0.0f : std::clamp(piece[i], -1.0f, 1.0f);
      out[i] = static_cast<int16_t>(std::lrint(std::min(v * 32768.0f, 32767.0f)));
    }
    done += got;
  }
  if (done <= 0) return std::nullopt;
  sound.samples.resize(size_t(done) * sound.channels);
  return sound;
}

}  // namespace

std::optional<DecodedSound> DecodeWave(std::span<const unsigned char> bytes) {
  try {
    return Decode(bytes);
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // a sound too large for the memory left: silence
  }
}

PlayerSound ReadPlayerSound(const std::string& utf8Path) {
  PlayerSound out{ReadWaveForPlayer(utf8Path), std::nullopt};
  if (out.file.refusal.empty()) out.sound = DecodeWave(out.file.canonical);
  return out;
}

std::optional<DecodedSound> ReadWaveFile(const std::string& utf8Path) {
  return ReadPlayerSound(utf8Path).sound;
}

}  // namespace wave
