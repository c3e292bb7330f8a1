#include "hosts/qt/platform_setup.h"

#include <gtest/gtest.h>

namespace {

// A Wayland session gets the native client (X11 only as Qt's fallback), an
// X11-only one X11, and an explicit choice stands.
TEST(PlatformSetupTest, TheSessionChoosesThePlatform) {
  struct Case {
    const char *qpa, *wayland, *display;
    std::optional<std::string> chosen;
  };
  const Case cases[] = {
      {nullptr, "wayland-0", nullptr, "wayland;xcb"},
      {nullptr, "wayland-0", ":0", "wayland;xcb"},
      {"", "wayland-0", ":0", "wayland;xcb"},
      {nullptr, nullptr, ":0", "xcb"},
      {nullptr, "", ":0", "xcb"},
      {"xcb", "wayland-0", ":0", std::nullopt},
      {"wayland", nullptr, ":0", std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qthost::PlatformForSession(c.qpa, c.wayland, c.display), c.chosen)
        << (c.qpa ? c.qpa : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.display ? c.display : "-");
  }
}

}  // namespace
