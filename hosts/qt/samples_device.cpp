/*
 * Each read is cut from one span, samples then zeros, by the device's current position, so a
 * single read may straddle both.
 */
#include "hosts/qt/samples_device.h"

#include <algorithm>
#include <cstring>

namespace qthost {

SamplesDevice::SamplesDevice(std::vector<int16_t> samples, qint64 silenceBytes)
    : samples_(std::move(samples)), silenceBytes_(std::max<qint64>(silenceBytes, 0)) {}

qint64 SamplesDevice::size() const {
  return qint64(samples_.size() * sizeof(int16_t)) + silenceBytes_;
}

qint64 SamplesDevice::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 n = std::clamp<qint64>(size() - at, 0, maxSize);
  const qint64 sampleBytes = qint64(samples_.size() * sizeof(int16_t));
  // With 8 sample bytes and 6 of silence, a 10-byte read at 4 copies 4 and zeroes 6.
  const qint64 fromSamples = std::clamp<qint64>(sampleBytes - at, 0, n);
  // Past the samples, `at` would point outside the vector.
  if (fromSamples > 0)
    std::memcpy(data, reinterpret_cast<const char*>(samples_.data()) + at, size_t(fromSamples));
  std::memset(data + fromSamples, 0, size_t(n - fromSamples));
  return n;
}

qint64 SamplesDevice::writeData(const char*, qint64) { return -1; }

}  // namespace qthost
