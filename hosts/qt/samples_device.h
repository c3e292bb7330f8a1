// A sound's 16-bit samples as a QIODevice for a QAudioSink, followed by a
// stretch of silence that is never allocated: the device hands out zeros
// past the samples. The silence keeps the audio server's buffer busy until
// the last sample has been heard (see sound_player.h); serving it as zeros
// means the memory a sound takes is its own samples, whatever its rate.
#pragma once

#include <QIODevice>
#include <cstdint>
#include <vector>

namespace qthost {

class SamplesDevice : public QIODevice {
 public:
  SamplesDevice(std::vector<int16_t> samples, qint64 silenceBytes);

  bool isSequential() const override { return false; }
  qint64 size() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  std::vector<int16_t> samples_;
  qint64 silenceBytes_;
};

}  // namespace qthost
