// What the host is asked, in the contract's own types: the handlers' flag
// words and styles become named fields, a shape carries how it was made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/gdi.h"
#include "forms/menu.h"
#include "forms_test_form.h"

namespace {

using testing_support::RuntimeFixture;

// Each test makes one call on the runtime, the form or a region and checks what comes out on the
// host side. Sounds and shapes are read back as text lines from the headless host's call log.
// Message boxes and menus are caught by hooks the test installs on the host. The log and the
// captured requests accumulate, so they are emptied before each case that reuses a fixture.
TEST(HostRequests, SoundFlagsBecomeNamedFields) {
  struct Case {
    uint32_t flags;
    const char* recorded;
  };
  // The recorded names keep one order whatever the order of the flags: SND_NOSTOP | SND_ASYNC
  // still reads "async,nostop". Only the zero word reads "sync".
  const Case cases[] = {
      {forms::SND_ASYNC | forms::SND_NODEFAULT | forms::SND_NOSTOP, "async,nodefault,nostop"},
      {forms::SND_ASYNC, "async"},
      {forms::SND_NODEFAULT, "nodefault"},
      {forms::SND_NOSTOP | forms::SND_ASYNC, "async,nostop"},
      {0, "sync"},
  };
  RuntimeFixture f;
  for (const Case& c : cases) {
    f.host.clearCalls();
    EXPECT_TRUE(f.runtime.sndPlaySound("/none.wav", c.flags));
    EXPECT_EQ(f.host.calls(), (std::vector<std::string>{std::string("PlaySound /none.wav ") +
                                                        c.recorded + " silent"}))
        << "flags " << c.flags;
  }
}

TEST(HostRequests, AMessageBoxStyleBecomesAnIconWithOneOkButton) {
  struct Case {
    int32_t style;
    forms::MessageIcon icon;
  };
  const Case cases[] = {
      {forms::vbInformation, forms::MessageIcon::Information},
      {forms::vbExclamation, forms::MessageIcon::Warning},
      {forms::vbCritical, forms::MessageIcon::Error},
      {forms::vbQuestion, forms::MessageIcon::Question},
      {forms::vbOKOnly, forms::MessageIcon::NoIcon},
  };
  RuntimeFixture f;
  std::vector<forms::MessageBoxRequest> seen;
  f.host.onMessageBox = [&](const forms::MessageBoxRequest& box) { seen.push_back(box); };
  for (const Case& c : cases) {
    seen.clear();
    // The hook returns nothing, yet the call must still answer vbOK.
    EXPECT_EQ(f.runtime.MsgBox("text", c.style, "title"), forms::vbOK);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "text");
    EXPECT_EQ(seen[0].title, "title");
    EXPECT_EQ(seen[0].icon, c.icon) << "style " << c.style;
    EXPECT_EQ(seen[0].buttons, forms::MessageButtons::Ok);
  }
}

TEST(HostRequests, AShapeCarriesTheRoundedRectangleItWasMadeAs) {
  struct Case {
    const char* what;
    forms::Region region;
    const char* recorded;
  };
  // A rounded region covers one pixel less each way than its arguments say: 466 by 257 gives
  // 465x256. A plain rectangle of 20 by 10 stays 20x10.
  const Case cases[] = {
      {"a rounded rectangle", forms::CreateRoundRectRgn(0, 0, 466, 257, 10, 10),
       "SetShape 0,0 465x256 roundrect 0,0,466,257,10,10"},
      {"one too small to round", forms::CreateRoundRectRgn(0, 0, 11, 6, 1, 1),
       "SetShape 0,0 10x5 roundrect 0,0,11,6,1,1"},
      {"a rectangle", forms::CreateRectRgn(0, 0, 20, 10), "SetShape 0,0 20x10"},
      {"no shape", forms::Region(), "SetShape none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case keeps the previous case's shape out of this one.
    RuntimeFixture f;
    ASSERT_TRUE(f.runtime.Start(f.form));
    f.host.clearCalls();
    forms::SetWindowRgn(f.form.hWnd(), c.region, true);
    f.runtime.flush();
    EXPECT_EQ(f.host.callsStartingWith({"SetShape"}), (std::vector<std::string>{c.recorded}));
    EXPECT_EQ(f.host.shape(), c.region);
  }
}

TEST(HostRequests, AShapeChangedRowByRowIsNoLongerTheRoundedRectangle) {
  forms::Region region = forms::CreateRoundRectRgn(0, 0, 466, 257, 10, 10);
  ASSERT_TRUE(region.roundRect());
  // The row now spans the full 465 pixels, so the corner is no longer cut and the rounded
  // description would contradict the rows.
  region.setRow(0, {{0, 465}});
  EXPECT_FALSE(region.roundRect());
}

TEST(HostRequests, AMenuSeparatorIsAnEntryWithoutCaption) {
  RuntimeFixture f;
  // The caption "-" is what marks the separator; the host gets a flag and an empty caption
  // instead.
  forms::Menu top{"top", "", false}, open{"open", "&Open"}, sep{"sep", "-"};
  top.add(open);
  top.add(sep);
  std::vector<forms::MenuEntry> entries;
  f.host.onPopupMenu = [&](const std::vector<forms::MenuEntry>& shown) {
    entries = shown;
    // No entry has index -1, so nothing is chosen.
    return -1;
  };
  f.form.PopupMenu(top);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].caption, "&Open");
  EXPECT_FALSE(entries[0].separator);
  EXPECT_EQ(entries[1].caption, "");
  EXPECT_TRUE(entries[1].separator);
}

}  // namespace
