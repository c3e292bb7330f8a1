#include "hosts/qt/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

#include "hosts/qt/wave_file.h"

namespace qthost {

namespace {

// Silence after the samples, longer than the audio server's buffer.
constexpr int kTrailingSilenceMs = 300;
// From the request to the first sample heard, and from the last one handed
// over to the last one heard: leaving earlier cuts the tail off.
constexpr int kAudioPathDelayMs = 250;

QByteArray Silence(const QAudioFormat& format, int ms) {
  const qsizetype bytes = qsizetype(format.bytesForDuration(qint64(ms) * 1000));
  // Unsigned 8-bit samples are silent at their middle value.
  return QByteArray(bytes, format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0));
}

}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { stop(); }

bool SoundPlayer::isPlaying() const {
  return sink_ != nullptr && startedAt_.isValid() && startedAt_.elapsed() < durationMs_;
}

void SoundPlayer::stop() {
  if (sink_ != nullptr) sink_->stop();
  sink_.reset();
  data_.reset();
  durationMs_ = 0;
}

void SoundPlayer::play(const std::string& path, bool dropWhilePlaying) {
  if (dropWhilePlaying && isPlaying()) return;
  // Read at the time it is asked for: a replaced file plays its new sound.
  std::optional<WaveFile> wave = ReadWaveFile(path);
  if (!wave) return;  // silence, no error
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;  // no sound server: silence
  stop();
  data_ = std::make_unique<QBuffer>();
  data_->setData(wave->samples + Silence(wave->format, kTrailingSilenceMs));
  data_->open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, wave->format);
  durationMs_ = wave->durationMs;
  startedAt_.start();
  sink_->start(data_.get());
}

void SoundPlayer::whenQuiet(int boundMs, std::function<void()> done) {
  const qint64 left =
      sink_ != nullptr ? durationMs_ + kAudioPathDelayMs - startedAt_.elapsed() : qint64(0);
  if (left <= 0) {
    done();
    return;
  }
  QTimer::singleShot(int(std::min<qint64>(left, boundMs)), this, std::move(done));
}

}  // namespace qthost
