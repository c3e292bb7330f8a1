#include "hosts/qt/samples_device.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

namespace {

// The device is what the audio sink pulls from: the samples byte for byte,
// then exactly the silence asked for, then the end, read in any pieces.
TEST(SamplesDeviceTest, GivesTheSamplesThenSilenceThenEnds) {
  const std::vector<int16_t> samples = {1, -2, 300, -32768, 32767};
  const qint64 sampleBytes = qint64(samples.size() * sizeof(int16_t));
  for (const qint64 piece : {qint64(1), qint64(3), qint64(7), qint64(4096)}) {
    SCOPED_TRACE(piece);
    qthost::SamplesDevice device(samples, 11);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.size(), sampleBytes + 11);
    QByteArray all;
    while (!device.atEnd()) {
      const QByteArray got = device.read(piece);
      ASSERT_FALSE(got.isEmpty());
      all += got;
    }
    ASSERT_EQ(all.size(), sampleBytes + 11);
    EXPECT_EQ(std::memcmp(all.constData(), samples.data(), size_t(sampleBytes)), 0);
    EXPECT_EQ(all.mid(sampleBytes), QByteArray(11, '\0'));
    EXPECT_TRUE(device.read(16).isEmpty());
  }
}

TEST(SamplesDeviceTest, SeeksLikeABuffer) {
  qthost::SamplesDevice device({0x0102, 0x0304}, 2);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  ASSERT_TRUE(device.seek(3));
  const QByteArray rest = device.readAll();
  EXPECT_EQ(rest, QByteArray("\x03\0\0", 3));
}

}  // namespace
