#include "hosts/qt/end_bound.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace qthost {

void ArmEndWatchdog(int boundMs, int status) {
  static std::atomic<bool> armed{false};
  if (armed.exchange(true)) return;
  // Detached: it never joins, it only ends the process. No stdio here (the
  // thread that blocks may hold its lock); every line the program writes
  // is flushed when written.
  try {
    std::thread([boundMs, status] {
      std::this_thread::sleep_for(std::chrono::milliseconds(boundMs));
      std::_Exit(status);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the end goes on with its own bounded steps.
  }
}

}  // namespace qthost
