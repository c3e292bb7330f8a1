// The Qt host's sounds: the audio output module (sound_output.h) loaded from
// the program folder when it is first needed, that is when the host makes it
// ready after the first frame, or at the first sound if that comes earlier.
// A module that is missing or cannot be loaded makes every sound silence,
// as a sound file the program cannot play does; the program goes on. The
// module is outside input like the skin (module_file.h): one that is there
// but cannot be used is said in one line on stderr.
// The module stays loaded to the end of the process: its libraries keep
// global state (Qt Multimedia's audio engine) that must never be unloaded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/qt/sound_output.h"

namespace qthost {

class SoundLoader {
 public:
  // `folder`: the program folder, where the module lies.
  explicit SoundLoader(std::string folder);
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // Loads the module and makes the audio output ready (see
  // SoundOutput::prepare); once the end has begun, nothing is loaded.
  void prepare();
  void play(const std::string& path, bool dropWhilePlaying);
  // See SoundOutput::whenPlayedOut; at once without an output.
  void whenPlayedOut(int boundMs, std::function<void()> done);

 private:
  // The output, loading the module on the first call; null without one.
  SoundOutput* output();

  std::string folder_;
  bool tried_ = false;
  bool ending_ = false;
  std::unique_ptr<SoundOutput> output_;
};

}  // namespace qthost
