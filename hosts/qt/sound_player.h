// Wave playback for the program's sounds, with the rules of its wave player:
//   asynchronous   play() returns at once, the sound plays in the background;
//   no default     a missing or unreadable file plays nothing, silently;
//   no stop        a request while a sound is playing is dropped, not queued.
// Plays through the sound server's own client library (PulseAudio's, which
// PipeWire serves too), one playback stream per sound, on the library's
// thread. A stream is drained before it goes: the server says when the
// last sample has been played, so nothing is cut, the end of a sound that a
// newer one follows included (the two then overlap for the server's buffer).
// The connection is made by the first sound, and made again by the next
// one if the server went away; a sound asked for before the server has
// answered starts once it has.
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

namespace qthost {

class PulseConnection;

class SoundPlayer final : public QObject, public SoundOutput {
 public:
  SoundPlayer();
  ~SoundPlayer() override;

  // Nothing more to do once the module is loaded: the first sound connects
  // to the sound server (see the .cpp).
  void prepare() override;
  void play(const std::string& path, bool dropWhilePlaying) override;
  // A sound is playing from its start for as long as it lasts.
  bool isPlaying() const;
  // Calls done once the server has played every sound started to its end,
  // or after at most `boundMs`; at once if nothing plays. Before done runs
  // the streams, the connection and the library's thread are gone, so that
  // nothing of them is left for the end of the event loop.
  void whenPlayedOut(int boundMs, std::function<void()> done) override;

 private:
  // Starts the library's thread and the connection to the sound server,
  // without waiting for it.
  void openConnection();
  void stop();

  bool ending_ = false;
  std::unique_ptr<PulseConnection> pulse_;
  QElapsedTimer startedAt_;
  uint64_t durationMs_ = 0;
};

}  // namespace qthost
