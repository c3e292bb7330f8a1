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
// How often the end looks at the output's position.
constexpr int kPlayedOutPollMs = 10;
// Past the processed position: the server's estimate of what has left the
// sink may run ahead of the speaker by a period or so.
constexpr qint64 kPlayedOutMarginUs = 40'000;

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

void SoundPlayer::prepare() {
  if (ending_) return;
  // Loads the audio backend and connects to the sound server (the slow part
  // of a first sound). No stream is opened: Qt's PulseAudio sink may still
  // have a drain of its own in flight when a stream that has just run dry is
  // destroyed, so the only streams are the sounds', destroyed while they
  // still play their trailing silence.
  (void)QMediaDevices::defaultAudioOutput();
}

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

bool SoundPlayer::playedOut() const {
  if (sink_ == nullptr || sink_->state() == QAudio::StoppedState) return true;
  return sink_->processedUSecs() >= qint64(durationMs_) * 1000 + kPlayedOutMarginUs;
}

void SoundPlayer::whenPlayedOut(int boundMs, std::function<void()> done) {
  ending_ = true;  // no output is made ready from now on
  QElapsedTimer waited;
  waited.start();
  auto finish = [this, done = std::move(done)] {
    stop();
    done();
  };
  if (playedOut()) {
    finish();
    return;
  }
  auto* poll = new QTimer(this);
  poll->setInterval(kPlayedOutPollMs);
  QObject::connect(poll, &QTimer::timeout, this, [this, poll, waited, boundMs, finish] {
    if (!playedOut() && waited.elapsed() < boundMs) return;
    poll->stop();
    poll->deleteLater();
    finish();
  });
  poll->start();
}

}  // namespace qthost
