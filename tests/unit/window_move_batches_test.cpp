// Movements posted together (a host's queue held several at once): each is
// handled whole and in order, as one by one, and the window is mirrored to
// the host once, after the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;
using namespace window_tests;
using Move = forms::HostEvents::PointerMove;

struct Path {
  const char* what;
  Spot press;               // window pixels
  std::vector<Move> moves;  // screen pixels, from the start-up place 407, 384
};

// Starts the program, presses at the path's spot and clears the record.
void Pressed(ProgramFixture& f, const Path& path) {
  ASSERT_TRUE(f.program.start());
  f.pointer.moveTo(path.press.x, path.press.y);
  f.pointer.press();
  f.host.clearCalls();
}

TEST(MoveBatches, EveryMovementOfABatchIsHandledAsOneByOne) {
  constexpr int16_t kHeld = forms::vbLeftButton;
  // The right edge of a narrow window moves the window at every step as well
  // (below 4800 twips), so each step tells: merged into its last movement
  // the same path ends elsewhere.
  const Path paths[] = {
      {"right edge, narrowing below the threshold",
       kRightEdge,
       {{720, 484, 0, kHeld}, {700, 484, 0, kHeld}, {690, 484, 0, kHeld}, {700, 484, 0, kHeld}}},
      {"title bar", kTitleFree, {{520, 400, 0, kHeld}, {530, 420, 0, kHeld}, {500, 380, 0, kHeld}}},
      {"bottom edge",
       kBottomBar,
       {{507, 660, 0, kHeld}, {507, 600, 0, kHeld}, {507, 590, 0, kHeld}}},
      // The button came up on the way (a release the window never saw): the
      // drag ends there and the movements after it move nothing.
      {"title bar, released on the way",
       kTitleFree,
       {{520, 400, 0, kHeld}, {530, 420, 0, 0}, {600, 500, 0, 0}}},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    ProgramFixture oneByOne, together, merged;
    for (ProgramFixture* f : {&oneByOne, &together, &merged}) {
      Pressed(*f, path);
      if (HasFatalFailure()) return;
    }
    for (const Move& m : path.moves)
      oneByOne.runtime.PostPointerMove(m.screenX, m.screenY, m.shift, m.buttonsHeld);
    together.runtime.PostPointerMoves(path.moves.data(), path.moves.size());
    merged.runtime.PostPointerMove(path.moves.back().screenX, path.moves.back().screenY, 0,
                                   path.moves.back().buttonsHeld);

    EXPECT_EQ(together.frmMain().windowPixels(), oneByOne.frmMain().windowPixels());
    EXPECT_EQ(together.frmMain().Left(), oneByOne.frmMain().Left());
    EXPECT_EQ(together.frmMain().Width(), oneByOne.frmMain().Width());
    EXPECT_EQ(together.frmMain().bDrag, oneByOne.frmMain().bDrag);
    EXPECT_TRUE(together.host.presented() == oneByOne.host.presented());
    // Mirrored once: one geometry, at most one shape, the pixels that changed.
    const auto geometries = together.host.callsStartingWith({"SetGeometry"});
    ASSERT_EQ(geometries.size(), 1u);
    EXPECT_EQ(geometries.back(), oneByOne.host.callsStartingWith({"SetGeometry"}).back());
    EXPECT_LE(together.host.callsStartingWith({"SetShape"}).size(), 1u);
    if (path.moves.size() > 2 && std::string(path.what).find("right") != std::string::npos) {
      EXPECT_NE(merged.frmMain().windowPixels(), oneByOne.frmMain().windowPixels())
          << "the path does not tell a merged movement from every one";
    }
  }
}

}  // namespace
