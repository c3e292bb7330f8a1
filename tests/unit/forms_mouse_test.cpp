// Pointer dispatch: which element hears an event, in which measure, with
// capture, button masks, Click and DblClick.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "forms_test_form.h"
#include "hosts/headless/pointer.h"

namespace {

// One handler call as the fixture recorded it. The tests compare whole vectors of these, so the
// order of events counts as much as their contents.
struct Heard {
  std::string what;
  // For a move this is the mask of the buttons held (left 1 and right 2 give 3). For down and up
  // it is the one button that changed. Clicks carry no button and are stored as 0.
  int16_t button;
  float x, y;
  // Compares the floats exactly, which works because the expected positions are whole numbers in
  // pixels or in twips.
  friend bool operator==(const Heard&, const Heard&) = default;
};
// Lets gtest print readable events when a comparison fails. It has to sit in the namespace of
// Heard to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << h.what << " b" << h.button << " (" << h.x << ", " << h.y << ")";
}

// Starts a form whose elements write every event they hear into one shared list. The handlers hold
// the fixture's address, so it must stay where it was built.
struct MouseFixture : testing_support::RuntimeFixture {
  MouseFixture() {
    for (forms::Element* e : std::initializer_list<forms::Element*>{&form, &form.title, &form.right,
                                                                    &form.button, &form.caption}) {
      // The name is copied into each handler, as the handlers outlive this loop pass.
      const std::string n = e->Name();
      e->MouseDown = [this, n](int16_t b, int16_t, float x, float y) {
        heard.push_back({n + " down", b, x, y});
      };
      e->MouseMove = [this, n](int16_t b, int16_t, float x, float y) {
        heard.push_back({n + " move", b, x, y});
      };
      e->MouseUp = [this, n](int16_t b, int16_t, float x, float y) {
        heard.push_back({n + " up", b, x, y});
      };
      e->Click = [this, n] { heard.push_back({n + " click", 0, 0, 0}); };
    }
    // Of the recorded elements only the title bar gets a DblClick handler. The double-click test
    // relies on the button having none.
    form.title.DblClick = [this] { heard.push_back({"title dblclick", 0, 0, 0}); };
    form.caption.SetAutoSize(true);
    form.caption.SetCaption("abc");
    form.right.SetMousePointer(forms::MousePointer::SizeWE);
    // Started once the handlers and properties are set. This is EXPECT because gtest's ASSERT
    // macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(runtime.Start(form));
  }
  std::vector<Heard> heard;
  headless::Pointer pointer{runtime, host, form};
};

TEST(PointerDispatch, ReportsInTheMeasureOfTheReceivingElement) {
  MouseFixture f;
  f.pointer.moveTo(100, 150);  // the form's free surface: pixels
  // The edge's corner lies at (463, 25) in the window, so this point is 1 pixel right and 5 down,
  // which at 15 twips a pixel gives (15, 75).
  f.pointer.moveTo(464, 30);   // the right edge measures in twips
  f.pointer.moveTo(381, 10);   // the button: pixels, from its own corner
  f.pointer.moveTo(203, 5);    // the label: relative to itself, in the title bar's pixels
  f.pointer.moveTo(10, 10);    // the title bar
  EXPECT_EQ(f.heard, (std::vector<Heard>{{"frmTest move", 0, 100, 150},
                                         {"right move", 0, 15, 75},
                                         {"button move", 0, 5, 6},
                                         {"caption move", 0, 3, 3},
                                         {"title move", 0, 10, 10}}));
}

TEST(PointerDispatch, CaptureKeepsEventsUntilEveryButtonIsUp) {
  MouseFixture f;
  f.pointer.moveTo(464, 30);
  EXPECT_EQ(f.host.cursor(), forms::MousePointer::SizeWE);
  f.pointer.press(forms::vbLeftButton);
  // Measured from the edge's corner although the pointer has left it: (300 - 463) * 15 = -2445 and
  // (20 - 25) * 15 = -75.
  f.pointer.moveTo(300, 20);  // over the title bar, but captured by the edge
  f.pointer.press(forms::vbRightButton);
  f.pointer.moveTo(470, 30);  // outside the window
  // The right button is still down, so the capture holds and the next release goes to the edge
  // too. Only the movement after both releases reaches the title bar.
  f.pointer.release(forms::vbLeftButton);
  f.pointer.release(forms::vbRightButton);
  f.pointer.moveTo(300, 20);
  EXPECT_EQ(f.heard, (std::vector<Heard>{{"right move", 0, 15, 75},
                                         {"right down", 1, 15, 75},
                                         {"right move", 1, -2445, -75},
                                         {"right down", 2, -2445, -75},
                                         {"right move", 3, 105, 75},
                                         {"right up", 1, 105, 75},
                                         {"right up", 2, 105, 75},
                                         {"title move", 0, 300, 20}}));
}

// The shape a movement shows is the one its handler leaves, never the one
// before it ran (that would show one movement late).
TEST(PointerDispatch, TheCursorOfAMovementIsTheOneItsHandlerLeaves) {
  struct Case {
    const char* what;
    std::function<void(MouseFixture&)> onFormMove;
    forms::MousePointer expected;
  };
  const std::vector<Case> cases = {
      {"the handler gives its element another pointer",
       [](MouseFixture& f) { f.form.SetMousePointer(forms::MousePointer::SizeNS); },
       forms::MousePointer::SizeNS},
      // The window moves 364 px left under the pointer at (100, 150): that
      // is now its right edge.
      {"the handler moves the window under the pointer",
       [](MouseFixture& f) { f.form.SetLeft(f.form.Left() - 364 * 15); },
       forms::MousePointer::SizeWE},
      {"the handler changes nothing", [](MouseFixture&) {}, forms::MousePointer::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseFixture f;
    f.pointer.moveTo(50, 150);
    bool once = false;
    f.form.MouseMove = [&](int16_t, int16_t, float, float) {
      // Acts on the first movement only, so that another one reaching the form cannot shift the
      // window a second time.
      if (!std::exchange(once, true)) c.onFormMove(f);
    };
    f.pointer.moveTo(100, 150);
    EXPECT_EQ(f.host.cursor(), c.expected);
  }
}

TEST(PointerDispatch, ClickNeedsTheReleaseOverThePressedElement) {
  MouseFixture f;
  f.pointer.click(380, 10);
  f.pointer.moveTo(380, 10);
  f.pointer.press();
  // The button keeps the capture here, so it still hears the release over the title bar, but gets
  // no Click for it.
  f.pointer.moveTo(300, 10);
  f.pointer.release();
  // A right-button click releases over the pressed element and still gives MouseUp alone.
  f.pointer.click(380, 10, forms::vbRightButton);
  std::vector<std::string> clicks;
  for (const Heard& h : f.heard)
    if (h.what.find("click") != std::string::npos || h.what.find("up") != std::string::npos)
      clicks.push_back(h.what);
  EXPECT_EQ(clicks,
            (std::vector<std::string>{"button up", "button click", "button up", "button up"}));
}

// On a double click DblClick takes the place of the second MouseDown, and the second release gives
// MouseUp without another Click. A gap of 600 ms or a shift of 3 pixels makes two single clicks,
// while 100 ms with 2 pixels still pairs them.
TEST(PointerDispatch, ASecondQuickPressIsADoubleClickOnlyWhereOneIsHandled) {
  struct Case {
    int32_t x, y;
    uint64_t gapMs;
    int32_t moveBy;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {10, 10, 100, 0, {"title down", "title up", "title click", "title dblclick", "title up"}},
      {10, 10, 100, 2, {"title down", "title up", "title click", "title dblclick", "title up"}},
      {10,
       10,
       600,
       0,
       {"title down", "title up", "title click", "title down", "title up", "title click"}},
      {10,
       10,
       100,
       3,
       {"title down", "title up", "title click", "title down", "title up", "title click"}},
      {380,
       10,
       100,
       0,
       {"button down", "button up", "button click", "button down", "button up", "button click"}},
  };
  for (const Case& c : cases) {
    MouseFixture f;
    f.pointer.setStep(0);
    f.pointer.click(c.x, c.y);
    f.host.advance(c.gapMs);
    f.pointer.click(c.x + c.moveBy, c.y);
    std::vector<std::string> got;
    for (const Heard& h : f.heard)
      if (h.what.find("move") == std::string::npos) got.push_back(h.what);
    EXPECT_EQ(got, c.expected) << c.x << " gap " << c.gapMs << " moved " << c.moveBy;
  }
}

TEST(PointerDispatch, TheCutCornersOfAShapedWindowHearNothing) {
  MouseFixture f;
  forms::SetWindowRgn(f.form.hWnd(), forms::CreateRoundRectRgn(0, 0, 466, 257, 10, 10), true);
  // The region's top row begins at x = 3, so (0, 0) is cut away and (3, 0) is the first pixel that
  // hears anything.
  f.pointer.moveTo(0, 0);
  f.pointer.moveTo(3, 0);
  // Stops the test here if the count is wrong, since the next line indexes the list.
  ASSERT_EQ(f.heard.size(), 1u);
  EXPECT_EQ(f.heard[0].what, "title move");
}

}  // namespace

namespace {

// A press that minimizes the window never sees its release: the next
// movement, which says no button is held, makes it up (MouseUp, no Click) so
// the window does not go on sending everything to where that press went.
TEST(PointerDispatch, AReleaseTheWindowNeverSawIsMadeUpByTheNextMovement) {
  MouseFixture f;
  // Replaces the fixture's recording handler. Only the middle button minimizes, so the left one is
  // already held by then and two releases go missing.
  f.form.title.MouseDown = [&](int16_t b, int16_t, float, float) {
    if (b == forms::vbMiddleButton) f.form.SetWindowState(forms::WindowState::Minimized);
  };
  f.pointer.moveTo(10, 10);
  f.pointer.press(forms::vbLeftButton);
  f.pointer.press(forms::vbMiddleButton);
  f.pointer.releaseElsewhere(forms::vbMiddleButton);
  f.pointer.releaseElsewhere(forms::vbLeftButton);
  f.runtime.PostWindowRestored();
  // Drops what was heard up to the restore, leaving just what the next movement and click cause.
  f.heard.clear();
  // The pointer is over the button now, yet the two made-up releases go to the title bar where the
  // presses went, left (1) before middle (4). Only then does the button hear the movement itself.
  f.pointer.moveTo(380, 10);
  f.pointer.click(380, 10);
  std::vector<std::string> got;
  for (const Heard& h : f.heard) got.push_back(h.what + " b" + std::to_string(h.button));
  EXPECT_EQ(got, (std::vector<std::string>{"title up b1", "title up b4", "button move b0",
                                           "button move b0", "button down b1", "button up b1",
                                           "button click b0"}));
}

}  // namespace
