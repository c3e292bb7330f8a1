// Telling the window manager's answers to the window's own geometry requests
// from what the window manager does on its own.
//
// Every request of a new place or size is answered by the X server with the
// place or size it gives, in the order asked, and during a fast drag the
// answers trail the requests by as many steps as the server is behind (over
// a hundred at 3840 px on a busy machine). A drag also asks the same value
// again and again (an edge swinging back and forth), so an answer is matched
// to the oldest request of its value still unanswered: the answers before it
// were skipped (a window manager may answer several requests with one) and
// are forgotten with it. A value no request asked for is the window
// manager's own, and the requests still unanswered stay: their answers come
// after it, in order.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace qthost {

template <typename Value>
class RequestEchoes {
 public:
  // A memory bound only, far above any backlog: a window manager that answers
  // nothing (it refuses every change) would otherwise grow it without end.
  static constexpr size_t kKept = 4096;

  // The window is asked for `value`. Asking again for the value last asked
  // changes nothing and expects no answer.
  void asked(const Value& value) {
    if (lastAsked_ && *lastAsked_ == value) return;
    lastAsked_ = value;
    unanswered_.push_back(value);
    if (unanswered_.size() > kKept) unanswered_.pop_front();
  }

  // Whether the window reaching `seen` answers a request; if so, it and every
  // earlier request are answered.
  bool answers(const Value& seen) {
    for (auto it = unanswered_.begin(); it != unanswered_.end(); ++it) {
      if (*it != seen) continue;
      unanswered_.erase(unanswered_.begin(), it + 1);
      return true;
    }
    return false;
  }

  // The window has `value` now and nothing asked before counts (it is shown
  // anew: what the server answered before is not looked at).
  void restart(const Value& value) {
    unanswered_.clear();
    lastAsked_ = value;
  }

  const std::optional<Value>& lastAsked() const { return lastAsked_; }
  size_t unanswered() const { return unanswered_.size(); }

 private:
  std::deque<Value> unanswered_;
  std::optional<Value> lastAsked_;
};

}  // namespace qthost
