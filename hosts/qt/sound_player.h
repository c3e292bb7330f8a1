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
// Lacks: looping, volume.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QAudioSink;

namespace qthost {

class SoundPlayer : public QObject {
 public:
  SoundPlayer();
  ~SoundPlayer() override;

  void play(const std::string& path, bool dropWhilePlaying);
  // A sound is playing from its start for as long as it lasts.
  bool isPlaying() const;
  // Calls done once the sound started last has been heard to its end (its
  // length and the audio path's delay after its start), or after at most
  // `boundMs`; at once if nothing plays.
  void whenQuiet(int boundMs, std::function<void()> done);

 private:
  void stop();

  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<QIODevice> data_;
  QElapsedTimer startedAt_;
  int durationMs_ = 0;
};

}  // namespace qthost
