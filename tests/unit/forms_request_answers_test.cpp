// Telling the system's late answers to a host's own geometry requests from
// the sizes and places the system gives on its own (forms/request_answers.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/request_answers.h"

namespace {

using Widths = forms::RequestAnswers<int>;

// One step of a case: a request of a width, or the window reported at one,
// with whether that is an answer (true) or the system's own doing (false).
struct Step {
  enum Kind { Ask, Seen } kind;
  int width;
  bool answer = false;
};
Step Ask(int width) { return {Step::Ask, width}; }
// An answer to a request; `matched` false for one that is news all the same.
Step Answer(int width, bool matched = true) { return {Step::Seen, width, matched}; }
Step Own(int width) { return {Step::Seen, width, false}; }

// `count` requests of widths from `first` on, and their answers in order.
std::vector<Step> AskedAndAnswered(int first, int count) {
  std::vector<Step> steps;
  for (int i = 0; i < count; ++i) steps.push_back(Ask(first + i));
  for (int i = 0; i < count; ++i) steps.push_back(Answer(first + i));
  return steps;
}

std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

TEST(RequestAnswersTest, LateAnswersAreToldFromTheSystemsOwnSizes) {
  constexpr int kReach = Widths::kReorderReach;
  struct Case {
    std::string what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"one request answered late, after the next was asked",
       {Ask(500), Ask(510), Answer(500), Answer(510)}},
      {"several answered out of order, the newest first",
       {Ask(500), Ask(510), Ask(520), Answer(520), Answer(500), Answer(510)}},
      {"several answered out of order, the middle one last",
       {Ask(500), Ask(510), Ask(520), Answer(500), Answer(520), Answer(510)}},
      {"an answer that matches no request is the system's, and the open ones stay open",
       {Ask(500), Ask(510), Own(700), Answer(500), Own(700), Answer(510, false)}},
      // The system applied the newest request after its own change: the
      // window stands at that answer, which whoever followed the system's
      // value must hear (as the system's).
      {"the newest request's answer after a value of the system's own is news",
       {Ask(335), Own(754), Answer(335, false), Own(754)}},
      {"an older request's answer after it is still an answer",
       {Ask(300), Ask(310), Ask(320), Own(754), Answer(300), Answer(310), Answer(320, false)}},
      {"the newest answered first after it, the older ones late: answers",
       {Ask(300), Ask(310), Own(754), Answer(310, false), Answer(300)}},
      {"the system's value after every answer: nothing to tell",
       {Ask(335), Answer(335), Own(754), Ask(340), Answer(340)}},
      {"every request answered: the same width again is the system's",
       {Ask(500), Answer(500), Own(500)}},
      {"the value last asked, asked again, expects no second answer",
       {Ask(500), Ask(500), Answer(500), Own(500)}},
      {"a width asked twice apart is answered twice",
       {Ask(500), Ask(510), Ask(500), Answer(500), Answer(510), Answer(500), Own(500)}},
      // restart(465) below; the answer after it is news (see the next cases).
      {"the width the window was shown at is no request", {Ask(500), Own(465), Answer(500, false)}},
      {"a request passed over by more answers than a reordering reaches was skipped",
       Joined({{Ask(500)}, AskedAndAnswered(600, kReach + 1), {Own(500)}})},
      {"a request passed over by as many answers as a reordering reaches is still open",
       Joined({{Ask(500)}, AskedAndAnswered(600, kReach), {Answer(500)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Widths widths;
    widths.restart(465);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.kind == Step::Ask)
        widths.asked(step.width);
      else
        EXPECT_EQ(widths.answers(step.width), step.answer)
            << "step " << i << ": width " << step.width;
    }
  }
}

// An edge swinging back and forth over 24 px, as a drag's burst does: the
// same widths are asked again every few steps.
int Swing(int step) {
  const int phase = step % 48;
  return 3840 + (phase <= 24 ? phase : 48 - phase);
}

// The answers trail the requests by `lag` steps, as a busy X server's do:
// each one is the answer to its request, whatever the lag, and none is left.
TEST(RequestAnswersTest, EveryAnswerOfASwingingDragIsAnAnswerAtAnyLag) {
  constexpr int kSteps = 1000;
  for (const int lag : {0, 1, 2, 23, 47, 63, 64, 65, 130, 999}) {
    SCOPED_TRACE(lag);
    Widths widths;
    widths.restart(Swing(0));
    int answered = 1;
    for (int step = 1; step <= kSteps; ++step) {
      widths.asked(Swing(step));
      for (; answered <= step - lag; ++answered) ASSERT_TRUE(widths.answers(Swing(answered)));
    }
    for (; answered <= kSteps; ++answered) ASSERT_TRUE(widths.answers(Swing(answered)));
    EXPECT_EQ(widths.open(), 0u);
  }
}

// A restart (the window shown anew) forgets every open request.
TEST(RequestAnswersTest, ARestartForgetsTheOpenRequests) {
  Widths widths;
  widths.restart(465);
  widths.asked(600);
  widths.restart(465);
  EXPECT_FALSE(widths.answers(600));
  ASSERT_TRUE(widths.lastAsked().has_value());
  EXPECT_EQ(*widths.lastAsked(), 465);
}

// A move asks no new size: its answer comes as a place only, and the size it
// kept is no answer to anything.
TEST(RequestAnswersTest, PlaceAndSizeAreAnsweredEachOnItsOwn) {
  forms::GeometryRequests requests;
  requests.restart({0, 0, 465, 256});
  requests.asked({10, 10, 500, 256});
  requests.asked({20, 10, 500, 256});
  EXPECT_TRUE(requests.answersPlace(10, 10));
  EXPECT_TRUE(requests.answersSize(500, 256));
  EXPECT_TRUE(requests.answersPlace(20, 10));
  EXPECT_FALSE(requests.answersSize(500, 256));
  EXPECT_TRUE(requests.lastAsked({20, 10, 500, 256}));
  EXPECT_FALSE(requests.lastAsked({20, 10, 501, 256}));
}

}  // namespace
