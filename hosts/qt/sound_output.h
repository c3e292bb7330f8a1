// The audio output as the Qt host sees it. It lives in a module of its own
// (kSoundModuleFile in the program folder), loaded once the first frame is
// on screen: the PulseAudio client and libsndfile with its codec libraries
// are a dozen shared libraries that would otherwise be loaded and relocated
// before the program's first frame.
#pragma once

#include <functional>
#include <string>

namespace qthost {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Makes whatever the first sound would be late by ready (the module's
  // libraries are loaded by then); may block while it does.
  virtual void prepare() = 0;
  // Plays the wave file at `path` in the background; a missing or
  // unplayable file is silence. With `dropWhilePlaying`, nothing happens
  // while a sound is playing.
  virtual void play(const std::string& path, bool dropWhilePlaying) = 0;
  // Calls done once the sound started last has been played out, after at
  // most `boundMs`, or at once if nothing plays; the output is torn down
  // before done runs.
  virtual void whenPlayedOut(int boundMs, std::function<void()> done) = 0;
};

// The module's file name in the program folder, and the one function it
// exports: it makes the output (the caller owns it). The module is built
// from this tree with the same compiler, so the interface may use the
// standard library.
inline constexpr const char* kSoundModuleFile = "tesk-sound.so";
inline constexpr const char* kSoundModuleEntry = "tesk_make_sound_output";
using MakeSoundOutput = SoundOutput* (*)();

}  // namespace qthost
