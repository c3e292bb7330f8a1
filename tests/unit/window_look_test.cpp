// Renders the default-skin window to PNG for a person to look at: set
// TESK_DUMP_DIR to a folder and run this test. Without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;

TEST(WindowLook, DumpsStartupPng) {
  const char* dir = std::getenv("TESK_DUMP_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "TESK_DUMP_DIR is not set";
  const std::filesystem::path folder(dir);
  std::filesystem::create_directories(folder);

  ProgramFixture f;
  ASSERT_TRUE(f.program.start());
  EXPECT_TRUE(headless::HeadlessHost::savePng(f.host.visible(), (folder / "startup.png").string()));

  f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>&) {
    EXPECT_TRUE(
        headless::HeadlessHost::savePng(f.host.visible(), (folder / "menu-open.png").string()));
    return -1;
  };
  f.pointer.moveTo(window_tests::kIcon.x, window_tests::kIcon.y);
  f.pointer.press();
  EXPECT_EQ(f.host.callsStartingWith({"PopupMenu"}).size(), 1u);

  // The caption buttons in their over and clicked images, and a maximized window.
  f.pointer.release();
  f.pointer.moveTo(window_tests::kCloseButton.x, window_tests::kCloseButton.y);
  EXPECT_TRUE(
      headless::HeadlessHost::savePng(f.host.visible(), (folder / "close-over.png").string()));
  f.pointer.moveTo(window_tests::kMaxButton.x, window_tests::kMaxButton.y);
  f.pointer.press();
  f.pointer.release();
  EXPECT_TRUE(
      headless::HeadlessHost::savePng(f.host.visible(), (folder / "maximized.png").string()));
}

}  // namespace
