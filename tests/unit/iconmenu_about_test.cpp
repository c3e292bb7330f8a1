// About: the title and the five lines, from the application's product name
// and version and the build's maker texts, in an information box.
#include <gtest/gtest.h>

#include "test_support.h"
#include "window_test_helpers.h"

namespace {

using testing_support::ProgramFixture;

// Each case's first lines end in CR LF, so this text can follow them directly. The last line has
// no line break after it.
constexpr const char* kMakerLines =
    "Author:\tOmbrix\r\n"
    "e-Mail:\tsupport@ombrix.example\r\n"
    "URL:\thttps://ombrix.example";

TEST(About, ShowsTheProductVersionAndMakerInAnInformationBox) {
  struct Case {
    const char* product;
    int16_t major, minor;
    const char* title;
    std::string firstLines;
  };
  // The minor number is shown as it is, without padding, so 5 gives 1.5 and 10 gives 1.10. An
  // empty product name leaves the labels in place and the title with its trailing space.
  const Case cases[] = {
      {"Ombrix Tesk Skin", 1, 0, "About Ombrix Tesk Skin",
       "Product:\tOmbrix Tesk Skin\r\nVersion:\t1.0\r\n"},
      {"Ombrix Tesk Skin", 1, 5, "About Ombrix Tesk Skin",
       "Product:\tOmbrix Tesk Skin\r\nVersion:\t1.5\r\n"},
      {"Ombrix Tesk Skin", 1, 10, "About Ombrix Tesk Skin",
       "Product:\tOmbrix Tesk Skin\r\nVersion:\t1.10\r\n"},
      {"", 1, 0, "About ", "Product:\t\r\nVersion:\t1.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The fixture passes the configuration to the host as it is built, so the fields have to be
    // set before that.
    headless::Config config;
    config.app.productName = c.product;
    config.app.major = c.major;
    config.app.minor = c.minor;
    ProgramFixture f(testing_support::InstallDir(), config);
    ASSERT_TRUE(f.program.start());
    // Choosing index 0 picks About, the first entry of the popup.
    f.host.onPopupMenu = [](const std::vector<forms::MenuEntry>&) { return 0; };
    // The expectations on the box run only if the callback is called. The count makes a box that
    // never opens, or opens twice, fail as well.
    int boxes = 0;
    f.host.onMessageBox = [&](const forms::MessageBoxRequest& box) {
      ++boxes;
      EXPECT_EQ(box.title, c.title);
      EXPECT_EQ(box.text, c.firstLines + kMakerLines);
      EXPECT_EQ(box.icon, forms::MessageIcon::Information);
      EXPECT_EQ(box.buttons, forms::MessageButtons::Ok);
    };
    f.pointer.moveTo(window_tests::kIcon.x, window_tests::kIcon.y);
    f.pointer.press();
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(f.host.programEnded());
  }
}

}  // namespace
