// The window state belongs to the runtime: what a minimize remembers, what a
// restore from the task bar returns to, and that the host is never given a
// geometry while the window is minimized; the host only reports facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms_test_form.h"

namespace {

using forms::WindowState;

constexpr forms::PixelRect kStart{407, 384, 465, 256};  // centred on 1280 x 1024
constexpr forms::PixelRect kWorkArea{0, 0, 1280, 984};  // less a 40-pixel task bar

headless::Config WithTaskBar() {
  headless::Config config;
  config.screen.workArea = kWorkArea;
  return config;
}

struct Fixture {
  Fixture() { host.attach(runtime); }
  headless::HeadlessHost host{WithTaskBar()};
  forms::Runtime runtime{host};
  testing_support::DockedForm form{runtime};
};

enum class Step {
  ProgramNormal,
  ProgramMinimizes,
  ProgramMaximizes,
  SystemMinimizes,
  SystemRestores,
  SystemMaximizes
};

void Take(Fixture& f, Step step) {
  switch (step) {
    case Step::ProgramNormal:
    case Step::ProgramMinimizes:
    case Step::ProgramMaximizes:
      // As a handler would, inside an event: the runtime pushes at its end.
      f.form.SetWindowState(step == Step::ProgramNormal      ? WindowState::Normal
                            : step == Step::ProgramMinimizes ? WindowState::Minimized
                                                             : WindowState::Maximized);
      f.runtime.flush();
      break;
    case Step::SystemMinimizes:
      f.host.systemMinimizes();
      break;
    case Step::SystemRestores:
      f.host.systemRestores();
      break;
    case Step::SystemMaximizes:
      f.host.systemMaximizes();
      break;
  }
}

TEST(WindowStateRules, TheRuntimeDecidesWhatEachStepLeadsTo) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    WindowState state;
    forms::PixelRect geometry;  // the host's window at the end
  };
  const Case cases[] = {
      {"a normal window minimized and restored from the task bar",
       {Step::ProgramMinimizes, Step::SystemRestores},
       WindowState::Normal,
       kStart},
      {"a maximized window minimized from outside comes back maximized",
       {Step::ProgramMaximizes, Step::SystemMinimizes, Step::SystemRestores},
       WindowState::Maximized,
       kWorkArea},
      {"a maximized window the program minimized comes back maximized",
       {Step::ProgramMaximizes, Step::ProgramMinimizes, Step::SystemRestores},
       WindowState::Maximized,
       kWorkArea},
      {"and is restored to its size before by the program afterwards",
       {Step::ProgramMaximizes, Step::SystemMinimizes, Step::SystemRestores, Step::ProgramNormal},
       WindowState::Normal,
       kStart},
      {"a restore of a window that is not minimized changes nothing",
       {Step::ProgramMaximizes, Step::SystemRestores},
       WindowState::Maximized,
       kWorkArea},
      {"the echo of the program's own minimize changes nothing",
       {Step::ProgramMinimizes, Step::SystemMinimizes, Step::SystemRestores},
       WindowState::Normal,
       kStart},
      {"a maximize by the system takes the work area",
       {Step::SystemMaximizes},
       WindowState::Maximized,
       kWorkArea},
      {"a restore after a second minimize returns to the latest state",
       {Step::ProgramMaximizes, Step::SystemMinimizes, Step::SystemRestores, Step::ProgramNormal,
        Step::SystemMinimizes, Step::SystemRestores},
       WindowState::Normal,
       kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ASSERT_TRUE(f.runtime.Start(f.form));
    for (Step step : c.steps) Take(f, step);
    EXPECT_EQ(f.form.WindowState(), c.state);
    EXPECT_EQ(f.form.windowPixels(), c.geometry);
    EXPECT_EQ(f.host.geometry(), c.geometry);
    EXPECT_EQ(f.host.state(), c.state);
    EXPECT_EQ(f.host.geometriesWhileMinimized(), 0);
  }
}

TEST(WindowStateRules, AnEchoRaisesNoResizeAndCallsTheHostForNothing) {
  Fixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  Take(f, Step::ProgramMinimizes);
  f.form.log.clear();
  f.host.clearCalls();
  f.host.systemMinimizes();  // the system reports what the program asked
  EXPECT_TRUE(f.form.log.empty());
  EXPECT_TRUE(f.host.calls().empty());
  Take(f, Step::SystemRestores);
  f.form.log.clear();
  f.host.clearCalls();
  f.host.systemRestores();  // shown already
  EXPECT_TRUE(f.form.log.empty());
  EXPECT_TRUE(f.host.calls().empty());
}

// Minimizing a maximized window gives the window its normal geometry back
// (what a restore to normal returns to), but the host hears of it only once
// the window shows again: a geometry asked of an iconic window shows it again
// or moves its icon.
TEST(WindowStateRules, GeometryAskedWhileMinimizedIsKeptAndAppliedOnRestore) {
  Fixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  Take(f, Step::ProgramMaximizes);
  f.host.clearCalls();
  Take(f, Step::SystemMinimizes);
  EXPECT_EQ(f.form.windowPixels(), kStart);
  f.runtime.PostWindowMoved(10, 10);  // a minimized window's icon moves; the window does not
  EXPECT_EQ(f.form.windowPixels(), kStart);
  EXPECT_TRUE(f.host.callsStartingWith({"SetGeometry", "SetState"}).empty());
  EXPECT_EQ(f.host.geometry(), kWorkArea);

  // The program asks for the normal state while the window is minimized: the
  // window shows again first, then takes the geometry.
  Take(f, Step::ProgramNormal);
  EXPECT_EQ(f.host.callsStartingWith({"SetGeometry", "SetState"}),
            (std::vector<std::string>{"SetState 0", "SetGeometry 407,384 465x256"}));
  EXPECT_EQ(f.host.geometriesWhileMinimized(), 0);
}

// Minimizing runs the window's Resize (the state changed) but no docked
// area's, and the restore runs it again; the size never changes.
TEST(WindowStateRules, MinimizeAndRestoreRunTheWindowsResizeOnly) {
  Fixture f;
  ASSERT_TRUE(f.runtime.Start(f.form));
  f.form.log.clear();
  Take(f, Step::SystemMinimizes);
  EXPECT_EQ(f.form.log, (std::vector<std::string>{"form"}));
  EXPECT_EQ(f.form.WindowState(), WindowState::Minimized);
  Take(f, Step::SystemRestores);
  EXPECT_EQ(f.form.log, (std::vector<std::string>{"form", "form"}));
  EXPECT_EQ(f.form.WindowState(), WindowState::Normal);
}

}  // namespace
