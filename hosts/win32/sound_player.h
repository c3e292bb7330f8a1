// Wave files through winmm's PlaySoundW.
//
// Provides: asynchronous playback with the don't-default and don't-interrupt
// rules, for files in folders of any name, and a bounded wait at the end of
// the program so that a sound just started is heard to its end.
//
// Paths: the 8-bit sndPlaySoundA would turn every character outside the
// system code page into '?', so a folder with such a name would silently
// play nothing. Even PlaySoundW's own file opening does that under Wine
// (its mmio layer opens files through the 8-bit OpenFile). So the file is
// read here (hostfiles::ReadRegularFile: wide-character, regular files only,
// bounded) and played from memory (SND_MEMORY): a missing or unreadable
// file plays nothing, as SND_NODEFAULT asks.
// Checks: PlaySound walks an in-memory wave by its declared chunk sizes and
// trusts its format (a lying size reads past the copy; Wine's PulseAudio
// driver aborts the process at 1,000,000 Hz), so it gets only the canonical
// copy of a wave that passed wave::CheckWave, the Linux host's checks.
// The audio output is made ready at start-up on a thread of its own (a
// wave-out device opened and closed once): in a fresh process the first
// sound would otherwise wait for the audio driver to load and connect (over
// a second under Wine).
// Lacks: nothing the program uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32host {

class SoundPlayer {
 public:
  SoundPlayer() = default;
  ~SoundPlayer();  // stops a sound still playing: it plays from our memory
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts making the audio output ready in the background; returns at once.
  void prepare();
  // `flags` are PlaySound's SND_ASYNC, SND_NODEFAULT and SND_NOSTOP.
  void play(const std::string& path, unsigned flags);
  // Returns once no sound of this process plays (and the output's making
  // ready has ended), or after `limitMs`. Waits for a sound only when it
  // was started in the last `limitMs`.
  void waitWhilePlaying(uint32_t limitMs);

 private:
  void* warmUp_ = nullptr;  // the thread that makes the output ready
  // The wave the player was last given; it must live while it plays.
  std::vector<unsigned char> playing_;
  bool started_ = false;
  uint64_t lastStartMs_ = 0;
};

}  // namespace win32host
