// Telling the system's answers to a host's own geometry requests from what
// the system does to the window on its own: the one matching every host
// uses (the rule it serves is stated in forms/host.h).
//
// A place or size asked of the window is answered by the system with the
// place or size it gives, usually in the order asked, but possibly late (an
// X server during a fast drag trails the requests by as many steps as it is
// behind, over a hundred at 3840 px on a busy machine), several with one
// (the answers between were skipped) or out of order (a reparenting window
// manager reports a place twice, the newer first). An answer matches the
// oldest unanswered request of its value; the requests it passes over stay
// open, for their answers may still come, until so many later answers have
// passed them that they were skipped. A value no open request asked for is
// the system's own, and the open requests stay: their answers come after it.
// The answer to the newest request after such a value is news all the same:
// the system applied that request after its own change (a window manager
// fits windows to a screen that shrank while the program asks for a place of
// its own), so the window stands there, not where the system's value put it,
// and whoever followed that value must hear of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "forms/units.h"

namespace forms {

template <typename Value>
class RequestAnswers {
 public:
  // A request passed over by this many answers was skipped: a reordering
  // reaches no further than this, and a value the system gives on its own
  // later is not taken for an answer to a request long gone by.
  static constexpr int kReorderReach = 16;
  // A memory bound only, far above any backlog: a system that answers
  // nothing (it refuses every change) would otherwise grow it without end.
  static constexpr size_t kKept = 4096;

  // The window is asked for `value`. Asking again for the value last asked
  // changes nothing and expects no answer.
  void asked(const Value& value) {
    if (lastAsked_ && *lastAsked_ == value) return;
    lastAsked_ = value;
    open_.push_back({value, 0});
    if (open_.size() > kKept) open_.pop_front();
  }

  // Whether the window reaching `seen` answers an open request (then it is
  // closed, and the ones before it are passed over once more); false when
  // the system gave it on its own, and for the newest request's answer
  // after a value of the system's own (see above).
  bool answers(const Value& seen) {
    auto match = open_.begin();
    while (match != open_.end() && !(match->value == seen)) ++match;
    if (match == open_.end()) {
      if (!open_.empty()) ownBetween_ = true;
      return false;
    }
    const size_t index = size_t(match - open_.begin());
    const bool newest = index + 1 == open_.size() && lastAsked_ && *lastAsked_ == seen;
    open_.erase(match);
    // Oldest first: once one is kept, every later one has been passed over
    // fewer times and is kept too.
    size_t skipped = 0;
    for (size_t i = 0; i < index; ++i)
      if (++open_[i].passedOver > kReorderReach) skipped = i + 1;
    open_.erase(open_.begin(), open_.begin() + std::ptrdiff_t(skipped));
    // The older ones stay open: their late answers are still answers.
    if (newest && ownBetween_) {
      ownBetween_ = false;
      return false;
    }
    return true;
  }

  // The window has `value` now and nothing asked before counts (it is shown
  // anew: what the system answered before is not looked at).
  void restart(const Value& value) {
    open_.clear();
    lastAsked_ = value;
    ownBetween_ = false;
  }

  const std::optional<Value>& lastAsked() const { return lastAsked_; }
  size_t open() const { return open_.size(); }

 private:
  struct Request {
    Value value;
    int passedOver;
  };
  std::deque<Request> open_;
  std::optional<Value> lastAsked_;
  bool ownBetween_ = false;  // a value of the system's own came while requests were open
};

// A window's place and size, matched each on its own: a system reports a
// move and a resize apart, and a request that changes one of them is
// answered only in that one.
class GeometryRequests {
 public:
  struct Place {
    int32_t x = 0, y = 0;
    friend bool operator==(const Place&, const Place&) = default;
  };
  struct Size {
    int32_t width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };

  void asked(const PixelRect& frame) {
    places_.asked({frame.x, frame.y});
    sizes_.asked({frame.width, frame.height});
  }
  // Only the size asked: a platform on which the window has no place of its
  // own to ask for (Wayland) answers none.
  void askedSize(int32_t width, int32_t height) { sizes_.asked({width, height}); }
  bool answersPlace(int32_t x, int32_t y) { return places_.answers({x, y}); }
  bool answersSize(int32_t width, int32_t height) { return sizes_.answers({width, height}); }
  void restart(const PixelRect& frame) {
    places_.restart({frame.x, frame.y});
    sizes_.restart({frame.width, frame.height});
  }
  // Whether `frame` is what was asked last, place and size.
  bool lastAsked(const PixelRect& frame) const {
    return places_.lastAsked() == Place{frame.x, frame.y} &&
           sizes_.lastAsked() == Size{frame.width, frame.height};
  }
  size_t openPlaces() const { return places_.open(); }
  size_t openSizes() const { return sizes_.open(); }

 private:
  RequestAnswers<Place> places_;
  RequestAnswers<Size> sizes_;
};

}  // namespace forms
