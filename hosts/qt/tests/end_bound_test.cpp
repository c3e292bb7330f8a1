#include "hosts/qt/end_bound.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The end's bound holds even when the end itself blocks for good (as the
// audio client library does on a sound server that stopped answering): the
// process is gone with the program's status. alarm() is the safety net that
// turns a watchdog that never fires into a failure instead of a hang.
TEST(EndBoundTest, AnEndThatBlocksForGoodStillEndsWithTheStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(10);
        qthost::ArmEndWatchdog(100, 7);
        qthost::ArmEndWatchdog(100, 3);  // armed once: the first status holds
        for (;;) pause();
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
