// The drop-down menu button: the chosen command and its handler, a dismissed menu, clearing,
// and where its text and glyph go.

#include <gtest/gtest.h>

#include "qo/report/MenuDropButton.h"
#include "support/UiTest.h"
#include "win/CmdTarget.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"

namespace {

// Derives from CCmdTarget so that a member function of it can be registered as a command handler;
// the counter shows how often that handler ran.
class COwner : public CCmdTarget {
 public:
  void OnFirst() { ++first; }
  int first = 0;
};

class MenuDropButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.CreateTop(0, 0, 200, 100, WS_POPUP | WS_VISIBLE));
    // The button's bottom left corner is (10, 32) in the host, the point that Choose passes to
    // ShowMenu.
    ASSERT_TRUE(button.Create("View", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 32), &host, 741));
    button.GetMenu().AppendMenu(MF_STRING, 7, "All");
    button.GetMenu().AppendMenu(MF_STRING, 8, "Spreads");
    // Only command 7 gets a handler; 8 stays without one, so a choice can be returned while
    // nothing runs.
    button.SetCommandHandler(7, &COwner::OnFirst);
  }
  void TearDown() override { host.DestroyWindow(); }
  // The answer is queued before ShowMenu runs, so the menu needs no user; 0 plays a dismissed
  // menu.
  UINT Choose(int answer) {
    win::CModalScript script;
    script.Push(answer);
    return button.ShowMenu(&owner, 0x182, 10, 32, &host);
  }
  CRecordingWnd host{"host"};
  CMenuDropButton button;
  COwner owner;
};

TEST_F(MenuDropButtonTest, TheChoiceRunsItsHandlerOnTheOwner) {
  EXPECT_EQ(Choose(0), 0u);
  EXPECT_EQ(owner.first, 0);
  EXPECT_EQ(Choose(8), 8u);  // not in the command map
  EXPECT_EQ(owner.first, 0);
  EXPECT_EQ(Choose(7), 7u);
  // The counter adds up over all three calls, so 1 means that only the last one reached the
  // handler.
  EXPECT_EQ(owner.first, 1);
}

TEST_F(MenuDropButtonTest, ClearingEmptiesMenuAndCommandMap) {
  button.ClearMenu();
  EXPECT_EQ(button.GetMenu().GetMenuItemCount(), 0);
  EXPECT_EQ(button.GetHandlerCount(), 0u);
  button.ClearMenu();  // an empty menu stays empty
  EXPECT_EQ(button.GetMenu().GetMenuItemCount(), 0);
}

TEST_F(MenuDropButtonTest, TextAndGlyphZones) {
  const CRect item(0, 0, 80, 22);
  EXPECT_EQ(CMenuDropButton::GetGlyphZone(item),
            CRect(80 - CMenuDropButton::kBorderGap - 10, 0, 80 - CMenuDropButton::kBorderGap, 22));
  EXPECT_EQ(CMenuDropButton::GetTextZone(item).left, CMenuDropButton::kBorderGap);
  EXPECT_EQ(CMenuDropButton::GetTextZone(item).right, CMenuDropButton::GetGlyphZone(item).left - 1);

  // The glyph: black pixels in the zone only, its bar the widest line; none in a narrow zone.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(30, 20, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(CRect(0, 0, 30, 20), RGB(255, 255, 255));
  CMenuDropButton::DrawGlyph(&dc, CRect(10, 0, 20, 20));
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      if (dc.GetPixel(x, y) == RGB(0, 0, 0)) {
        ++black;
        EXPECT_TRUE(x >= 10 && x < 20) << x;
      }
  EXPECT_EQ(black, 9 + 7 + 5 + 3 + 1);
  // Wipes the first glyph, whose black pixels would otherwise still be there for the next check.
  dc.FillSolidRect(CRect(0, 0, 30, 20), RGB(255, 255, 255));
  // This zone is 9 wide, one pixel less than the one that got a glyph.
  CMenuDropButton::DrawGlyph(&dc, CRect(10, 0, 19, 20));
  EXPECT_EQ(dc.GetPixel(14, 7), RGB(255, 255, 255));
  // bmp is destroyed before dc, being declared later, and GDI does not delete a bitmap that is
  // still selected into a DC.
  dc.SelectObject(old);
}

}  // namespace
