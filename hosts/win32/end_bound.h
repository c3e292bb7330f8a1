// The bound on the program's end: from the moment the end begins, the
// process is gone within kEndBoundMs, whatever the sound server does.
//
// Provides: the close sound's wait, the stopping of a sound and the audio
// output's teardown inside one bound. The end's own steps are bounded (the
// wait leaves kEndTeardownMs for the rest), and a watchdog thread ends the
// process with the program's status at the bound should any of them block
// anyway: under Wine, with the sound server killed or stopped while a sound
// plays, stopping that sound (PlaySound waits for its player thread) never
// returns. The process ends by TerminateProcess, never ExitProcess: the
// libraries' detaching runs into the same audio driver (with the server
// stopped, Wine's crashes the process there), and the program writes no
// files, so nothing is left to finish.
// Lacks: nothing the program uses.
#pragma once

#include <cstdint>

namespace win32host {

// How long the end may take in all, and the part of it left after the
// close sound's wait for stopping the output and leaving.
inline constexpr uint32_t kEndBoundMs = 2000;
inline constexpr uint32_t kEndTeardownMs = 250;

// Ends the process with `status` once `boundMs` have passed, unless it has
// ended before. Armed once; later calls do nothing.
void ArmEndWatchdog(uint32_t boundMs, int status);

// Flushes the C library's streams and ends the process with `status` at
// once, without the libraries' detaching.
[[noreturn]] void EndProcessNow(int status);

}  // namespace win32host
