// The life of a program on the runtime: start, modal calls, the end, run-time errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "forms/menu.h"
#include "forms_test_form.h"
#include "hosts/headless/pointer.h"

namespace {

using testing_support::RuntimeFixture;

// End does not return to the code that called it: the assignment after it must not run, so the
// flag stays false. The status then reaches the host as "EndProgram 0".
TEST(ProgramEnd, EndStopsTheHandlerAndTheHostEndsTheProgram) {
  RuntimeFixture f;
  bool ranAfterEnd = false;
  f.form.title.MouseDown = [&](int16_t, int16_t, float, float) {
    f.runtime.End();
    ranAfterEnd = true;
  };
  ASSERT_TRUE(f.runtime.Start(f.form));
  headless::Pointer pointer(f.runtime, f.host, f.form);
  pointer.moveTo(10, 10);
  pointer.press();
  EXPECT_FALSE(ranAfterEnd);
  EXPECT_TRUE(f.runtime.ended());
  // EndProgram has to be the last thing the host hears, so calls().back() is checked here and the
  // number of calls is compared again after more input is posted.
  EXPECT_EQ(f.host.calls().back(), "EndProgram 0");
  // Nothing posted afterwards reaches the program.
  const size_t calls = f.host.calls().size();
  pointer.release();
  f.runtime.PostCloseRequest();
  EXPECT_EQ(f.host.calls().size(), calls);
}

TEST(ProgramEnd, TheSystemClosingTheWindowAsksQueryUnload) {
  RuntimeFixture f;
  // Starts at a value that cannot pass the check below. Visual Basic's vbFormControlMenu is 0, so
  // starting from 0 would hide a QueryUnload that did not run.
  int16_t mode = -1;
  f.form.QueryUnload = [&](int16_t&, int16_t unloadMode) {
    mode = unloadMode;
    // Ending from inside QueryUnload covers an End called while the close request is still being
    // handled; the exit status is still 0.
    f.runtime.End();
  };
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.runtime.PostCloseRequest();
  EXPECT_EQ(mode, forms::vbFormControlMenu);
  EXPECT_TRUE(f.host.programEnded());
  EXPECT_EQ(f.host.exitCode(), 0);
}

TEST(RuntimeErrors, EndTheProgramThroughTheErrorReportNamingTheFile) {
  RuntimeFixture f;
  // The failure happens in Load, before the window is first shown. Start therefore returns false,
  // and the host sees an error report and status 1 but no ShowWindow or Present.
  f.form.Load = [&] {
    f.form.title.SetPicture(f.runtime.LoadPicture("/nonexistent/skin/icon.bmp"));
  };
  EXPECT_FALSE(f.runtime.Start(f.form));
  EXPECT_EQ(f.host.lastErrorReport(),
            "Run-time error '53':\n\nFile not found: /nonexistent/skin/icon.bmp");
  EXPECT_FALSE(f.host.windowShown());
  EXPECT_EQ(f.host.exitCode(), 1);
  EXPECT_TRUE(f.host.callsStartingWith({"ShowWindow", "Present"}).empty());
}

TEST(RuntimeErrors, AFailureBelowTheHandlersIsARunTimeErrorNotAnAbort) {
  // Each failure is a plain C++ exception rather than one of the runtime's own errors, and it is
  // run twice: once from Load and once from a mouse handler.
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* report;
  };
  // bad_alloc maps to error 7 and the other two to error 51 with their what() text in brackets.
  // The text "vector::reserve" is the wording of libstdc++; another standard library may word it
  // differently and fail this case.
  const Case cases[] = {
      {"memory runs out", [] { throw std::bad_alloc(); }, "Run-time error '7':\n\nOut of memory"},
      {"a vector too long", [] { std::vector<int>().reserve(size_t(-1)); },
       "Run-time error '51':\n\nInternal error (vector::reserve)"},
      {"an exception of the library", [] { throw std::out_of_range("index 9"); },
       "Run-time error '51':\n\nInternal error (index 9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RuntimeFixture f;  // at start-up
      f.form.Load = c.fail;
      EXPECT_FALSE(f.runtime.Start(f.form));
      EXPECT_EQ(f.host.lastErrorReport(), c.report);
      EXPECT_EQ(f.host.exitCode(), 1);
    }
    // A second fixture is needed because the first program has already ended. Load is left unset
    // here, so Start succeeds and the failure waits for the press.
    RuntimeFixture f;  // while handling an event
    f.form.title.MouseDown = [&](int16_t, int16_t, float, float) { c.fail(); };
    ASSERT_TRUE(f.runtime.Start(f.form));
    headless::Pointer pointer(f.runtime, f.host, f.form);
    pointer.moveTo(10, 10);
    pointer.press();
    EXPECT_EQ(f.host.lastErrorReport(), c.report);
    EXPECT_TRUE(f.runtime.ended());
    EXPECT_EQ(f.host.exitCode(), 1);
  }
}

// The menu tree is owned by a form so that a test can destroy both together. The entries are
// declared below the constructor but are built before its body runs, so adding them there is
// valid.
struct MenuForm : forms::Form {
  explicit MenuForm(forms::Runtime& rt) : forms::Form(rt, "frmMenus") {
    menu.add(first);
    menu.add(hidden);
    menu.add(sep);
    menu.add(last);
  }
  // The root is made invisible and still pops up: the flag hides an entry inside a menu, as with
  // "hidden" below, and does not stop PopupMenu from showing the root's entries.
  forms::Menu menu{"menu", "", false};
  forms::Menu first{"first", "&First"};
  forms::Menu hidden{"hidden", "Hidden", false};
  forms::Menu sep{"sep", "-"};
  forms::Menu last{"last", "&Last"};
};

TEST(PopupMenu, ShowsTheVisibleEntriesAndRunsTheChoiceBeforeReturning) {
  RuntimeFixture f;
  // Held by pointer so that the Click handler can destroy the form while the popup that called it
  // is still on the stack.
  auto menus = std::make_unique<MenuForm>(f.runtime);
  std::vector<std::string> order;
  menus->last.Click = [&] {
    order.push_back("last clicked");
    // This destroys the Click member that holds the running handler. The next line still uses a
    // captured reference, so the runtime has to keep the handler itself alive until it returns.
    menus.reset();  // the owner of the menu goes away inside its own handler
    f.runtime.MsgBox("text", 64, "title");
  };
  // The answer is a zero-based index into the entries shown, not into those added. With "hidden"
  // left out the list is first, sep, last, so 2 means "last"; counted over the added entries it
  // would be 3.
  f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>& entries) {
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].separator);
    return 2;
  };
  f.form.title.MouseDown = [&](int16_t, int16_t, float, float) {
    // The form behind this reference is gone when PopupMenu returns, so nothing after this line
    // may touch menus.
    f.form.PopupMenu(menus->menu);
    order.push_back("popup returned");
  };
  ASSERT_TRUE(f.runtime.Start(f.form));
  headless::Pointer pointer(f.runtime, f.host, f.form);
  pointer.moveTo(10, 10);
  pointer.press();
  // Click runs inside PopupMenu, before the calling handler goes on. If the choice were queued as
  // a later event, the two entries would be the other way round.
  EXPECT_EQ(order, (std::vector<std::string>{"last clicked", "popup returned"}));
  EXPECT_EQ(f.host.callsStartingWith({"PopupMenu", "MessageBox"}),
            (std::vector<std::string>{"PopupMenu &First|-|&Last",
                                      "MessageBox title|text|information ok"}));
  // The menu took the pointer: the release it saw does not reach the window,
  // and the next press starts afresh.
  int ups = 0;
  // Set after the press, so the counter sees just the release that follows.
  f.form.title.MouseUp = [&](int16_t, int16_t, float, float) { ++ups; };
  pointer.release();
  EXPECT_EQ(ups, 0);
}

TEST(PopupMenu, InputFromTheSystemDuringAModalCallWaitsForItsEnd) {
  RuntimeFixture f;
  std::vector<std::string> order;
  forms::Menu menu{"menu", "", false}, item{"item", "Item"};
  menu.add(item);
  f.form.QueryUnload = [&](int16_t&, int16_t) {
    order.push_back("query unload");
    f.runtime.End();
  };
  f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
    // Posts the close request while two calls are still open: the mouse handler and the popup
    // inside it. The request has to be kept, not run here and not lost.
    f.runtime.PostCloseRequest();
    order.push_back("menu closed");
    // Picks nothing, as the single entry has index 0. The popup returns without a Click.
    return -1;
  };
  f.form.title.MouseDown = [&](int16_t, int16_t, float, float) {
    f.form.PopupMenu(menu);
    order.push_back("handler done");
  };
  ASSERT_TRUE(f.runtime.Start(f.form));
  headless::Pointer pointer(f.runtime, f.host, f.form);
  pointer.moveTo(10, 10);
  pointer.press();
  // QueryUnload comes last: the waiting request is handled once the mouse handler has finished,
  // not as soon as the menu closes.
  EXPECT_EQ(order, (std::vector<std::string>{"menu closed", "handler done", "query unload"}));
}

}  // namespace

namespace {

TEST(RuntimeErrors, TheWindowShowsWhatRanBeforeTheFailureWhileTheErrorIsReported) {
  RuntimeFixture f;
  f.form.title.MouseDown = [&](int16_t, int16_t, float, float) {
    // The button's new picture is set before the load that fails. The change must be on the screen
    // when the error is reported, so Present has to come ahead of EndProgram.
    f.form.button.SetPicture(std::make_shared<const forms::Image>(15, 17, forms::Rgb(255, 0, 0)));
    f.form.title.SetPicture(f.runtime.LoadPicture("/nonexistent/skin/max_o.bmp"));
  };
  ASSERT_TRUE(f.runtime.Start(f.form));
  headless::Pointer pointer(f.runtime, f.host, f.form);
  pointer.moveTo(10, 10);
  // Drops the calls made by the start, which would otherwise add their own Present to the three
  // expected below.
  f.host.clearCalls();
  pointer.press();
  const auto calls = f.host.callsStartingWith({"Present", "ReportError", "EndProgram"});
  ASSERT_EQ(calls.size(), 3u);
  // The button's design position in twips, 15 to the pixel: 5640 / 15 = 376 and 60 / 15 = 4. Just
  // the changed rectangle is presented, not the whole window.
  EXPECT_EQ(calls[0], "Present 376,4 15x17");
  EXPECT_EQ(calls[2], "EndProgram 1");
  EXPECT_EQ(f.host.presented().at(380, 10), forms::Rgb(255, 0, 0));
}

TEST(WindowMoves, AMoveByTheSystemMovesTheWindowAndRaisesNothing) {
  RuntimeFixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.form.log.clear();
  f.host.clearCalls();
  f.runtime.PostWindowMoved(100, 50);
  // The move is posted in pixels and read back in twips: 100 x 15 = 1500 and 50 x 15 = 750.
  EXPECT_FLOAT_EQ(f.form.Left(), 1500.0f);
  EXPECT_FLOAT_EQ(f.form.Top(), 750.0f);
  EXPECT_TRUE(f.form.log.empty());
  EXPECT_TRUE(f.host.callsStartingWith({"SetGeometry"}).empty());  // it is already there
  // The pointer is found on the window where it now is.
  std::vector<std::string> heard;
  f.form.button.MouseMove = [&](int16_t, int16_t, float x, float y) {
    heard.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)));
  };
  // The pointer is posted in screen pixels. 480,60 less the window's 100,50 is 380,10 in the
  // window, and less the button's 376,4 is 4,6, which the handler hears. A stale window position
  // would miss the button.
  f.runtime.PostPointerMove(100 + 380, 50 + 10, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"4,6"}));
}

}  // namespace

namespace {

TEST(FormHandles, AFormMadeAfterAnotherWentAwayHasANewHandle) {
  RuntimeFixture f;
  std::vector<uint64_t> handles{f.form.handle()};
  for (int i = 0; i < 3; ++i) {
    // The allocator may well put each where the last one was: only the
    // handle tells them apart.
    auto form = std::make_unique<forms::Form>(f.runtime, "frmOther");
    // The form is destroyed at the end of each pass, so its handle is kept by value for the
    // comparison.
    handles.push_back(form->handle());
  }
  // Sorting puts equal handles side by side, where adjacent_find can see them; the order itself
  // means nothing.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
}

}  // namespace
