#include "hosts/qt/request_echoes.h"

#include <gtest/gtest.h>

#include <QSize>
#include <vector>

namespace {

using qthost::RequestEchoes;

// An edge swinging back and forth over 24 px, as a drag's burst does: the
// same widths are asked again every few steps.
QSize Swing(int step) {
  const int phase = step % 48;
  return {3840 + (phase <= 24 ? phase : 48 - phase), 256};
}

// The answers trail the requests by `lag` steps, as a busy X server's do:
// each one is the echo of its request, whatever the lag, and none is left.
TEST(RequestEchoesTest, EveryAnswerOfASwingingDragIsAnEchoAtAnyLag) {
  constexpr int kSteps = 1000;
  for (const int lag : {0, 1, 2, 23, 47, 63, 64, 65, 130, 999}) {
    SCOPED_TRACE(lag);
    RequestEchoes<QSize> sizes;
    sizes.restart(Swing(0));
    int answered = 1;
    for (int step = 1; step <= kSteps; ++step) {
      sizes.asked(Swing(step));
      for (; answered <= step - lag; ++answered) ASSERT_TRUE(sizes.answers(Swing(answered)));
    }
    for (; answered <= kSteps; ++answered) ASSERT_TRUE(sizes.answers(Swing(answered)));
    EXPECT_EQ(sizes.unanswered(), 0u);
  }
}

// What the window manager does on its own is news, and the requests still
// unanswered then keep their answers: it neither swallows them nor turns
// them into news.
TEST(RequestEchoesTest, TheWindowManagersOwnSizeIsNewsBetweenAnswers) {
  RequestEchoes<QSize> sizes;
  sizes.restart({465, 256});
  for (const int width : {500, 501, 502}) sizes.asked({width, 256});
  EXPECT_TRUE(sizes.answers({500, 256}));
  EXPECT_FALSE(sizes.answers({700, 300}));
  EXPECT_TRUE(sizes.answers({501, 256}));
  EXPECT_TRUE(sizes.answers({502, 256}));
  // Every request is answered: the same size again is the window manager's.
  EXPECT_FALSE(sizes.answers({502, 256}));
}

// One answer for several requests (the window manager took only the last):
// the ones it skipped are answered with it and match nothing later.
TEST(RequestEchoesTest, AnAnswerAnswersTheRequestsBeforeIt) {
  RequestEchoes<QSize> sizes;
  sizes.restart({465, 256});
  for (const int width : {470, 480, 490, 480}) sizes.asked({width, 256});
  EXPECT_TRUE(sizes.answers({490, 256}));
  EXPECT_EQ(sizes.unanswered(), 1u);
  EXPECT_FALSE(sizes.answers({470, 256}));
  EXPECT_TRUE(sizes.answers({480, 256}));
  EXPECT_EQ(sizes.unanswered(), 0u);
}

// Asking for the value last asked sends nothing the server would answer;
// a restart forgets what was asked before it.
TEST(RequestEchoesTest, RepeatedAsksAndRestartsExpectNoAnswer) {
  RequestEchoes<QSize> sizes;
  sizes.restart({465, 256});
  sizes.asked({465, 256});
  EXPECT_EQ(sizes.unanswered(), 0u);
  EXPECT_FALSE(sizes.answers({465, 256}));
  sizes.asked({600, 256});
  sizes.asked({600, 256});
  EXPECT_EQ(sizes.unanswered(), 1u);
  sizes.restart({465, 256});
  EXPECT_FALSE(sizes.answers({600, 256}));
  ASSERT_TRUE(sizes.lastAsked().has_value());
  EXPECT_EQ(*sizes.lastAsked(), QSize(465, 256));
}

}  // namespace
