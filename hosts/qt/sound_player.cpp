#include "hosts/qt/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <new>

#include "hosts/qt/samples_device.h"
#include "hosts/wave/wave_decoder.h"

namespace qthost {

namespace {

// Silence after the samples, longer than the audio server's buffer.
constexpr int kTrailingSilenceMs = 300;
// From the request to the first sample heard, and from the last one handed
// over to the last one heard: leaving earlier cuts the tail off.
constexpr int kAudioPathDelayMs = 250;

QAudioFormat OutputFormat(const wave::DecodedSound& sound) {
  QAudioFormat format;
  format.setSampleFormat(QAudioFormat::Int16);
  format.setChannelCount(sound.channels);
  format.setSampleRate(int(sound.sampleRate));
  return format;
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
  // A file that is refused or cannot be read (memory included) is silence,
  // and a sound already playing goes on.
  std::optional<wave::DecodedSound> sound = wave::ReadWaveFile(path);
  if (!sound) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;  // no sound server: silence
  const QAudioFormat format = OutputFormat(*sound);
  const qint64 silenceBytes = format.bytesForDuration(qint64(kTrailingSilenceMs) * 1000);
  const auto durationMs = int(sound->durationMs());
  std::unique_ptr<QIODevice> data;
  std::unique_ptr<QAudioSink> sink;
  try {
    data = std::make_unique<SamplesDevice>(std::move(sound->samples), silenceBytes);
    sink = std::make_unique<QAudioSink>(device, format);
  } catch (const std::bad_alloc&) {
    return;  // out of memory: silence, the earlier state untouched
  }
  stop();
  data_ = std::move(data);
  data_->open(QIODevice::ReadOnly);
  sink_ = std::move(sink);
  durationMs_ = durationMs;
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
