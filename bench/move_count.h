// How the bench programs tell burst_driver how many moves they handled: a
// counter, printed on stdout whenever the process gets SIGUSR1.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace bench {

inline std::atomic<uint64_t> handledMoves{0};

inline void AnswerCountRequest(int) {
  // Only async-signal-safe calls here: format by hand, write(2).
  char text[24];
  int at = int(sizeof text);
  text[--at] = '\n';
  uint64_t n = handledMoves.load();
  do {
    text[--at] = char('0' + n % 10);
    n /= 10;
  } while (n != 0);
  const ssize_t written = write(STDOUT_FILENO, text + at, sizeof text - size_t(at));
  (void)written;
}

inline void AnswerCountRequests() {
  struct sigaction action {};
  action.sa_handler = AnswerCountRequest;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace bench
