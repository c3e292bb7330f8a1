/*
 * Builds small WAV files byte by byte, writes them to a temporary folder and checks what
 * ReadWaveFile makes of them. Fmt and Chunk produce chunks, Riff wraps them in a file header, and
 * the fixture's write puts the result on disk and hands back its path. The tests cover the
 * accepted sample formats, the walk over unrelated chunks, a file cut short, and inputs that must
 * give no sound.
 */
#include "hosts/qt/wave_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

namespace {

using qthost::ReadWaveFile;

// Low byte first, as RIFF stores numbers: 44100 (0xAC44) becomes 44 AC.
void Put16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void Put32(QByteArray& b, uint32_t v) {
  Put16(b, uint16_t(v & 0xFFFF));
  Put16(b, uint16_t(v >> 16));
}
QByteArray Chunk(const char* id, const QByteArray& body) {
  QByteArray chunk(id, 4);
  // The size field counts the body without its pad byte, so a 3-byte body says 3 but takes 12
  // bytes with header and padding.
  Put32(chunk, uint32_t(body.size()));
  chunk += body;
  if (body.size() % 2 != 0) chunk.append('\0');  // chunks are padded to even sizes
  return chunk;
}
QByteArray Fmt(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
               bool extensible = false) {
  QByteArray body;
  Put16(body, extensible ? uint16_t(0xFFFE) : encoding);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * channels * bits / 8);
  Put16(body, uint16_t(channels * bits / 8));
  Put16(body, bits);
  // These fields bring the body from 16 to 40 bytes, the least ReadWaveFile accepts before it
  // looks for the encoding at offset 24.
  if (extensible) {
    Put16(body, 22);
    Put16(body, bits);
    Put32(body, 0);
    Put16(body, encoding);  // the sub-format GUID starts with the encoding
    // Filler: the reader takes only the first two bytes of the sub-format.
    body += QByteArray(14, '\x01');
  }
  return Chunk("fmt ", body);
}
QByteArray Riff(const QByteArray& chunks) {
  QByteArray file("RIFF");
  Put32(file, uint32_t(4 + chunks.size()));
  return file + "WAVE" + chunks;
}

class WaveFileTest : public testing::Test {
 protected:
  // Each call takes a new number, so files within one test never overwrite each other. The QFile
  // closes on return, before the caller reads the path.
  std::string write(const QByteArray& bytes) {
    const QString path = dir_.filePath(QString::number(++count_) + ".wav");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toStdString();
  }
  QTemporaryDir dir_;
  int count_ = 0;
};

TEST_F(WaveFileTest, ReadsTheFormatsThePlayerTakes) {
  struct Case {
    const char* name;
    uint16_t encoding, channels;
    uint32_t rate;
    uint16_t bits;
    bool extensible;
    QAudioFormat::SampleFormat expected;
  };
  const Case cases[] = {
      {"16-bit mono", 1, 1, 44100, 16, false, QAudioFormat::Int16},
      {"8-bit stereo", 1, 2, 22050, 8, false, QAudioFormat::UInt8},
      {"32-bit integer", 1, 1, 8000, 32, false, QAudioFormat::Int32},
      {"32-bit float", 3, 2, 48000, 32, false, QAudioFormat::Float},
      {"extensible 16-bit", 1, 2, 44100, 16, true, QAudioFormat::Int16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int frameBytes = c.channels * c.bits / 8;
    // A tenth of the rate in frames, so at 22050 Hz 2205 frames must come back as exactly 100 ms.
    const QByteArray samples(int(c.rate / 10) * frameBytes, '\x11');  // 100 ms
    const auto wave = ReadWaveFile(write(
        Riff(Fmt(c.encoding, c.channels, c.rate, c.bits, c.extensible) + Chunk("data", samples))));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format.sampleFormat(), c.expected);
    EXPECT_EQ(wave->format.channelCount(), c.channels);
    EXPECT_EQ(wave->format.sampleRate(), int(c.rate));
    EXPECT_EQ(wave->samples, samples);
    EXPECT_EQ(wave->durationMs, 100);
  }
}

TEST_F(WaveFileTest, SkipsOtherChunksWithTheirPadding) {
  // The 3-byte LIST before the data makes the reader step over a pad byte; without that step it
  // would look for the next id one byte early.
  const QByteArray samples(4410 * 2, '\x22');
  const auto wave = ReadWaveFile(write(
      Riff(Fmt(1, 1, 44100, 16) + Chunk("LIST", QByteArray("odd", 3)) + Chunk("data", samples))));
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->samples, samples);
}

TEST_F(WaveFileTest, KeepsTheWholeFramesOfATruncatedFile) {
  QByteArray file = Riff(Fmt(1, 2, 1000, 16) + Chunk("data", QByteArray(400, '\x33')));
  // Of 400 data bytes 102 stay, while the chunk header still says 400.
  file.chop(400 - (25 * 4 + 2));  // leaves 25 whole frames and half of the next
  const auto wave = ReadWaveFile(write(file));
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->samples.size(), 25 * 4);
  EXPECT_EQ(wave->durationMs, 25);
}

TEST_F(WaveFileTest, IsNoSoundWhenItCannotBePlayed) {
  // Valid samples, so that the refusals using them come from the format alone.
  const QByteArray pcm = Chunk("data", QByteArray(100, '\x44'));
  EXPECT_FALSE(ReadWaveFile(dir_.filePath("missing.wav").toStdString()));
  EXPECT_FALSE(ReadWaveFile(write(QByteArray("not a wave file at all"))));
  EXPECT_FALSE(ReadWaveFile(write(Riff(Fmt(2, 1, 44100, 4) + pcm))));   // ADPCM
  EXPECT_FALSE(ReadWaveFile(write(Riff(Fmt(1, 1, 44100, 24) + pcm))));  // 24-bit
  EXPECT_FALSE(ReadWaveFile(write(Riff(pcm))));                         // no format
  EXPECT_FALSE(ReadWaveFile(write(Riff(Fmt(1, 1, 44100, 16) + Chunk("data", {})))));
}

}  // namespace
