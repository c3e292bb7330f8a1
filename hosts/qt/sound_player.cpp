#include "hosts/qt/sound_player.h"

#include <QTimer>
#include <new>
#include <optional>

#include "hosts/qt/pulse_connection.h"
#include "hosts/wave/wave_decoder.h"

namespace qthost {

namespace {

// How often the end looks whether the server has played everything out.
constexpr int kPlayedOutPollMs = 10;

}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { stop(); }

void SoundPlayer::prepare() {
  // Loading the module has loaded and relocated the client library, the
  // slow part of a first sound. Connecting takes about a millisecond and
  // touches some 700 KB of the library and of memory shared with the
  // server, which a program that never plays a sound does without: it is
  // done by the first sound.
}

void SoundPlayer::openConnection() {
  if (ending_ || pulse_ != nullptr) return;
  try {
    pulse_ = std::make_unique<PulseConnection>();
  } catch (const std::bad_alloc&) {
    // Out of memory: silence, and the next sound tries again.
  }
}

bool SoundPlayer::isPlaying() const {
  return startedAt_.isValid() && uint64_t(startedAt_.elapsed()) < durationMs_;
}

void SoundPlayer::stop() {
  pulse_.reset();
  durationMs_ = 0;
}

void SoundPlayer::play(const std::string& path, bool dropWhilePlaying) {
  if (ending_ || (dropWhilePlaying && isPlaying())) return;
  // Read at the time it is asked for: a replaced file plays its new sound.
  // A file that is refused or cannot be read (memory included) is silence,
  // and a sound already playing goes on.
  std::optional<wave::DecodedSound> sound = wave::ReadWaveFile(path);
  if (!sound) return;
  openConnection();
  if (pulse_ == nullptr) return;
  durationMs_ = sound->durationMs();
  startedAt_.start();
  try {
    pulse_->play(std::move(sound->samples), sound->channels, sound->sampleRate);
  } catch (const std::bad_alloc&) {
    durationMs_ = 0;  // out of memory: silence, what plays goes on
  }
}

void SoundPlayer::whenPlayedOut(int boundMs, std::function<void()> done) {
  ending_ = true;  // no sound is started from now on
  QElapsedTimer waited;
  waited.start();
  auto finish = [this, done = std::move(done)] {
    stop();
    done();
  };
  if (pulse_ == nullptr || pulse_->playedOut()) {
    finish();
    return;
  }
  auto* poll = new QTimer(this);
  poll->setInterval(kPlayedOutPollMs);
  QObject::connect(poll, &QTimer::timeout, this, [this, poll, waited, boundMs, finish] {
    if (!pulse_->playedOut() && waited.elapsed() < boundMs) return;
    poll->stop();
    poll->deleteLater();
    finish();
  });
  poll->start();
}

}  // namespace qthost
