// Wave playback for the program's sounds, with the rules of its wave player:
//   asynchronous   play() returns at once, the sound plays in the background;
//   no default     a missing or unreadable file plays nothing, silently;
//   no stop        a request while a sound is playing is dropped, not queued.
// Plays through a QAudioSink of its own rather than QSoundEffect: with
// PulseAudio, QSoundEffect stops its stream as soon as the samples are
// handed over and the last ~100 ms still buffered are never heard (a third
// of a short button sound). Here the samples are followed by silence, so
// what is cut is silence.
// The file is read, checked and decoded by wave::ReadWaveFile (every wave
// encoding Windows plays); anything it refuses is silence.
// It is the audio output module's (sound_output.h); the host reaches it
// through SoundLoader.
// Lacks: looping, volume.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "hosts/qt/sound_output.h"

class QAudioSink;

namespace qthost {

class SoundPlayer final : public QObject, public SoundOutput {
 public:
  SoundPlayer();
  ~SoundPlayer() override;

  // Loads the audio backend and connects to the sound server, so that the
  // first sound asked for is not late by them. It blocks for as long as that
  // takes: call it once the first frame is on screen.
  void prepare() override;
  void play(const std::string& path, bool dropWhilePlaying) override;
  // A sound is playing from its start for as long as it lasts.
  bool isPlaying() const;
  // Calls done once the audio output has played the sound started last to
  // its end (its processed position is past the sound's samples, or the
  // output stopped), or after at most `boundMs`; at once if nothing plays.
  // Before done runs the output is stopped and destroyed, so that nothing
  // of it is left for the end of the event loop.
  void whenPlayedOut(int boundMs, std::function<void()> done) override;

 private:
  void stop();
  bool playedOut() const;

  bool ending_ = false;
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QIODevice> data_;
  QElapsedTimer startedAt_;
  int durationMs_ = 0;
};

}  // namespace qthost
