// The bound on the program's end: from the moment the end begins, the
// process is gone within kEndBoundMs, whatever the sound server does.
//
// Provides: the close sound's wait, the stopping of a sound and the audio
// output's teardown all inside one bound. The end's own steps are bounded
// (the wait leaves kEndTeardownMs for the rest), and a watchdog thread ends
// the process with the program's status at the bound should any of them
// block anyway (a sound server that stops answering leaves the audio
// client library waiting on it for good).
// Lacks: nothing the program uses.
#pragma once

namespace qthost {

// How long the end may take in all, and the part of it left after the
// close sound's wait for stopping the output and leaving.
inline constexpr int kEndBoundMs = 2000;
inline constexpr int kEndTeardownMs = 250;

// Ends the process with `status` (as _Exit does: nothing more runs) once
// `boundMs` have passed, unless it has ended before. Armed once; later
// calls do nothing.
void ArmEndWatchdog(int boundMs, int status);

}  // namespace qthost
