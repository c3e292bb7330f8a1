// The connection to the sound server through its own client library
// (PulseAudio's threaded main loop and asynchronous API): one playback
// stream per sound, fed from memory as the server asks for data and
// drained before it goes, so that every sample given is heard.
//
// Provides: connecting without blocking (a sound given before the server
// has answered starts once it has; one given while it cannot be reached is
// dropped), connecting again after the server went away, streams of 16-bit
// samples at any rate and 1 to 8 channels in the wave files' channel order,
// whether every stream has been played out, a teardown that leaves no
// thread or stream behind.
// Lacks: volume, devices other than the server's default.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;

namespace qthost {

class PulseConnection {
 public:
  // Starts the library's thread and asks the server for a connection.
  PulseConnection();
  // Stops every stream, closes the connection and ends the thread.
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // Plays interleaved 16-bit samples; another stream already playing goes
  // on beside it. Nothing happens for an invalid rate or channel count.
  void play(std::vector<int16_t> samples, uint16_t channels, uint32_t sampleRate);
  // No stream is waiting, playing or draining.
  bool playedOut() const;

  struct Stream;

 private:
  // Called with the main loop's lock held.
  void connect();
  void contextChanged();
  void start(Stream& stream);
  void finish(Stream& stream);
  void dropAll();

  static void OnContextState(pa_context* context, void* self);

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  std::list<Stream> streams_;  // waiting for the connection, playing or draining
};

}  // namespace qthost
