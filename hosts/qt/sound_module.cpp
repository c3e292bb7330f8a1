// The entry of the audio output module (see sound_output.h): everything
// else of the module is hidden, so that its copies of the program's static
// libraries never meet the program's own.
#include "hosts/qt/sound_output.h"
#include "hosts/qt/sound_player.h"

extern "C" __attribute__((visibility("default"))) qthost::SoundOutput* tesk_make_sound_output() {
  return new qthost::SoundPlayer();
}
