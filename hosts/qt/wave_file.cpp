/*
 * Reads a whole WAV file into memory and walks its chunks until it has a format and the samples
 * that follow it. A fmt chunk sets the format, the first data chunk after it ends the walk with a
 * result, and other chunks are stepped over. Whatever cannot be played comes back as nullopt,
 * without a reason.
 */
#include "hosts/qt/wave_file.h"

#include <QFile>
#include <cstdint>

namespace qthost {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// 64 MiB, checked before readAll so that a larger file is never loaded.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// The casts to uint8_t keep bytes above 0x7F from being sign-extended. The caller makes sure that
// at + 1 is inside the array.
uint16_t Le16(const QByteArray& b, qsizetype at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint32_t Le32(const QByteArray& b, qsizetype at) {
  return uint32_t(Le16(b, at)) | uint32_t(Le16(b, at + 2)) << 16;
}

std::optional<QAudioFormat::SampleFormat> SampleFormat(uint16_t encoding, uint16_t bits) {
  if (encoding == kFormatPcm && bits == 8) return QAudioFormat::UInt8;
  if (encoding == kFormatPcm && bits == 16) return QAudioFormat::Int16;
  if (encoding == kFormatPcm && bits == 32) return QAudioFormat::Int32;
  if (encoding == kFormatFloat && bits == 32) return QAudioFormat::Float;
  return std::nullopt;
}

}  // namespace

std::optional<WaveFile> ReadWaveFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
    return std::nullopt;
  std::optional<QAudioFormat> format;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = qsizetype(Le32(bytes, at + 4));
    const qsizetype body = at + 8;
    // A fmt chunk that is too short or runs past the end is skipped like an unknown one, and data
    // after it then finds no format.
    if (id == "fmt " && size >= 16 && body + size <= bytes.size()) {
      uint16_t encoding = Le16(bytes, body);
      const uint16_t channels = Le16(bytes, body + 2);
      const uint32_t rate = Le32(bytes, body + 4);
      const uint16_t bits = Le16(bytes, body + 14);
      // The extensible header names the real encoding in its sub-format.
      if (encoding == kFormatExtensible && size >= 40) encoding = Le16(bytes, body + 24);
      const auto sampleFormat = SampleFormat(encoding, bits);
      if (!sampleFormat || channels == 0 || rate == 0) return std::nullopt;
      format.emplace();
      format->setSampleFormat(*sampleFormat);
      format->setChannelCount(channels);
      format->setSampleRate(int(rate));
    } else if (id == "data" && format) {
      WaveFile wave;
      wave.format = *format;
      const qsizetype frame = format->bytesPerFrame();
      // A truncated file gives what is there, cut to whole frames: 102 bytes left of 400, at 4
      // bytes a frame, become 100.
      qsizetype length = std::min(size, bytes.size() - body);
      length -= length % frame;
      if (length <= 0) return std::nullopt;
      wave.samples = bytes.mid(body, length);
      // Widened to 64 bits before multiplying, since millions of frames times 1000 overflow 32
      // bits; the result rounds down.
      wave.durationMs = int(qint64(length / frame) * 1000 / format->sampleRate());
      return wave;
    }
    // Odd-sized bodies are followed by a pad byte that their size leaves out.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace qthost
