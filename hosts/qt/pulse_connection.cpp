#include "hosts/qt/pulse_connection.h"

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <utility>

namespace qthost {

namespace {

// What the server buffers of a stream ahead of the speaker: short, so that
// a drained sound is let go soon after it was heard, long enough that the
// library's thread never lets it run dry on a busy machine.
constexpr pa_usec_t kBufferUs = 200'000;

class Locked {
 public:
  explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~Locked() { pa_threaded_mainloop_unlock(loop_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

}  // namespace

struct PulseConnection::Stream {
  PulseConnection* owner = nullptr;
  std::vector<int16_t> samples;
  size_t written = 0;  // bytes handed to the server
  pa_sample_spec format{};
  pa_stream* stream = nullptr;
  pa_operation* drain = nullptr;  // the server's answer is still to come

  size_t bytes() const { return samples.size() * sizeof(int16_t); }

  static void OnState(pa_stream* s, void* self) {
    auto& me = *static_cast<Stream*>(self);
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) me.owner->finish(me);
  }

  static void OnWritable(pa_stream* s, size_t wanted, void* self) {
    auto& me = *static_cast<Stream*>(self);
    const size_t n = std::min(wanted, me.bytes() - me.written);
    if (n > 0) {
      const auto* from = reinterpret_cast<const char*>(me.samples.data()) + me.written;
      if (pa_stream_write(s, from, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        me.owner->finish(me);
        return;
      }
      me.written += n;
    }
    if (me.written < me.bytes() || me.drain != nullptr) return;
    // Everything is with the server: it answers once the last sample has
    // been played, and only then does the stream go.
    pa_stream_set_write_callback(s, nullptr, nullptr);
    me.drain = pa_stream_drain(s, &Stream::OnDrained, &me);
    if (me.drain == nullptr) me.owner->finish(me);
  }

  static void OnDrained(pa_stream*, int, void* self) {
    auto& me = *static_cast<Stream*>(self);
    pa_operation_unref(std::exchange(me.drain, nullptr));  // answered: nothing to cancel
    me.owner->finish(me);
  }
};

PulseConnection::PulseConnection() : loop_(pa_threaded_mainloop_new()) {
  if (loop_ == nullptr) return;
  Locked lock(loop_);
  if (pa_threaded_mainloop_start(loop_) < 0) return;
  connect();
}

PulseConnection::~PulseConnection() {
  if (loop_ == nullptr) return;
  {
    Locked lock(loop_);
    dropAll();
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

void PulseConnection::connect() {
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_unref(context_);
  }
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Tesk Skin");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "tesk-skin");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Tesk Skin", props);
  pa_proplist_free(props);
  if (context_ == nullptr) return;
  pa_context_set_state_callback(context_, &PulseConnection::OnContextState, this);
  // Never starts a server of its own: without one the program is silent.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_unref(context_);
    context_ = nullptr;
  }
}

void PulseConnection::OnContextState(pa_context*, void* self) {
  static_cast<PulseConnection*>(self)->contextChanged();
}

void PulseConnection::contextChanged() {
  switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
      for (Stream& s : streams_)
        if (s.stream == nullptr) start(s);
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      // The server is gone or was never there: what waited or played is
      // silence, and the next sound connects again.
      dropAll();
      break;
    default:
      break;
  }
}

void PulseConnection::play(std::vector<int16_t> samples, uint16_t channels, uint32_t sampleRate) {
  const pa_sample_spec format{PA_SAMPLE_S16NE, sampleRate, uint8_t(channels)};
  if (loop_ == nullptr || channels == 0 || channels > 8 || !pa_sample_spec_valid(&format)) return;
  Locked lock(loop_);
  if (context_ == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) connect();
  if (context_ == nullptr) return;
  Stream& s = streams_.emplace_back();
  s.owner = this;
  s.samples = std::move(samples);
  s.format = format;
  if (pa_context_get_state(context_) == PA_CONTEXT_READY) start(s);
}

void PulseConnection::start(Stream& s) {
  // A wave file's channels are in the order of WAVE_FORMAT_EXTENSIBLE.
  pa_channel_map map{};
  if (pa_channel_map_init_auto(&map, s.format.channels, PA_CHANNEL_MAP_WAVEEX) == nullptr) {
    finish(s);
    return;
  }
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
  s.stream = pa_stream_new_with_proplist(context_, "sound", &s.format, &map, props);
  pa_proplist_free(props);
  if (s.stream == nullptr) {
    finish(s);
    return;
  }
  pa_stream_set_state_callback(s.stream, &Stream::OnState, &s);
  pa_stream_set_write_callback(s.stream, &Stream::OnWritable, &s);
  const auto buffer = uint32_t(pa_usec_to_bytes(kBufferUs, &s.format));
  const pa_buffer_attr attr{uint32_t(-1), buffer, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
  if (pa_stream_connect_playback(s.stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
    finish(s);
}

void PulseConnection::finish(Stream& s) {
  if (s.drain != nullptr) {
    pa_operation_cancel(s.drain);  // its callback would find the stream gone
    pa_operation_unref(s.drain);
  }
  if (s.stream != nullptr) {
    pa_stream_set_state_callback(s.stream, nullptr, nullptr);
    pa_stream_set_write_callback(s.stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(s.stream))) pa_stream_disconnect(s.stream);
    pa_stream_unref(s.stream);
  }
  streams_.remove_if([&](const Stream& each) { return &each == &s; });
}

void PulseConnection::dropAll() {
  while (!streams_.empty()) finish(streams_.front());
}

bool PulseConnection::playedOut() const {
  if (loop_ == nullptr) return true;
  Locked lock(loop_);
  return streams_.empty();
}

}  // namespace qthost
