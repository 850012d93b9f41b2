// The account-notice dialog's arithmetic: a report's group, icon and colours, the notice menu's
// switches, the filter buttons, the top row after a closed card, the places of a card's parts,
// the menu button's arrow; and the key of a report's notice.

#include <gtest/gtest.h>

#include "qo/trade/ActReportMenuButton.h"
#include "qo/trade/ActReportRules.h"
#include "qo/trade/NoticeKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

TEST(ActReportRules, GroupIconAndColoursFollowTheFlagsAndTheSide) {
  struct Case {
    const char* name;
    int flags, side;
    ActReportLook want;
  } cases[] = {
      {"buy deal", ACTREP_DEAL, 'B', {2, 3, 70, 71}},
      {"sell deal", ACTREP_DEAL | ACTREP_ORDER, 'S', {2, 4, 72, 73}},
      {"deal of no side", ACTREP_DEAL, 'N', {2, 5, 77, 78}},
      {"buy order report", ACTREP_ORDER, 'B', {1, 1, 70, 71}},
      {"sell new order", ACTREP_NEW, 'S', {1, 2, 72, 73}},
      {"pending, no side", ACTREP_PENDING | ACTREP_MARKED, 'N', {1, 5, 77, 78}},
      {"marked only", ACTREP_MARKED, 'B', {1, 6, 75, 76}},
      {"no kind: the close icon, black on white", ACTREP_CANCEL, 'S', {0, 0, -1, -1}},
      {"nothing", 0, 'B', {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    const ActReportLook got = ClassifyActReport(c.flags, c.side);
    EXPECT_EQ(got.nGroup, c.want.nGroup) << c.name;
    EXPECT_EQ(got.nIcon, c.want.nIcon) << c.name;
    EXPECT_EQ(got.nTextColor, c.want.nTextColor) << c.name;
    EXPECT_EQ(got.nBackColor, c.want.nBackColor) << c.name;
  }
}

TEST(ActReportRules, NoticeKindSwitches) {
  struct Case {
    const char* name;
    int kind, autoIn, warnIn, autoOut, warnOut;
  } cases[] = {
      {"orders off while deals are off: notices flip off", 0, 0xA, 1, 0x8, 0},
      {"orders off while deals are on", 0, 0x2, 3, 0x2, 2},
      {"deals off, the last one, notices were off", 1, 0x8, 2, 0xA, 0},
      {"orders on: notices on", 0, 0x8, 0, 0xA, 1},
      {"deals on, notices already on", 1, 0x2, 1, 0x2, 3},
  };
  for (const Case& c : cases) {
    int automatic = c.autoIn, warn = c.warnIn;
    ToggleNoticeKindValues(c.kind, automatic, warn);
    EXPECT_EQ(automatic, c.autoOut) << c.name;
    EXPECT_EQ(warn, c.warnOut) << c.name;
  }
}

TEST(ActReportRules, FilterCaptionsAndButtons) {
  EXPECT_EQ(FilterCaption("All", 0), "All");
  EXPECT_EQ(FilterCaption("All", 12), "All 12");
  // 40 + 2 x 13 = 66; 16 + 13 / 2 = 22; odd sides are raised by one.
  EXPECT_EQ(FilterButtonSize(CSize(40, 16), CSize(13, 13)), CSize(66, 22));
  EXPECT_EQ(FilterButtonSize(CSize(41, 15), CSize(12, 12)), CSize(66, 22));
  EXPECT_EQ(FilterButtonSize(CSize(40, 16), CSize(12, 14)), CSize(64, 24));
}

TEST(ActReportRules, TopRowAfterAClosedCard) {
  struct Case {
    int top, removed, want;
  } cases[] = {{0, 3, -1}, {2, 5, 2}, {4, 4, 3}, {5, 2, -1}, {1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TopRowAfterRemoval(c.top, c.removed), c.want) << c.top << " " << c.removed;
}

TEST(ActReportRules, DpiScaling) {
  EXPECT_EQ(ScaleByDpiValue(130, 96), 130);
  EXPECT_EQ(ScaleByDpiValue(130, 120), 163);  // 162.5 rounds up
  EXPECT_EQ(ScaleByDpiValue(130, 0), 130);
  EXPECT_EQ(ScaleByDpiValue(130, -5), 130);
}

TEST(ActReportRules, CardParts) {
  const CRect R(0, 100, 300, 230);
  // Texts that fit take one line.
  ActReportCardRects r =
      LayoutActReportCard(R, CSize(100, 16), CSize(80, 14), CSize(60, 14), CSize(50, 14));
  EXPECT_EQ(r.title, CRect(52, 111, 152, 127));
  EXPECT_EQ(r.icon, CRect(11, 127, 46, 162));
  EXPECT_EQ(r.time, CRect(219, 111, 269, 125));
  EXPECT_EQ(r.text2, CRect(52, 133, 132, 147));
  EXPECT_EQ(r.text3, CRect(52, 153, 112, 167));
  EXPECT_EQ(r.close, CRect(275, 109, 291, 125));
  // A title and a second text that would pass the right edge end there, two lines high.
  r = LayoutActReportCard(R, CSize(260, 16), CSize(300, 14), CSize(60, 14), CSize(50, 14));
  EXPECT_EQ(r.title, CRect(52, 111, 300, 143));
  EXPECT_EQ(r.text2, CRect(52, 149, 300, 177));
  EXPECT_EQ(r.text3, CRect(52, 183, 112, 197));
}

TEST(NoticeKey, TemplateOrTheStandardKey) {
  COrder o;
  o.m_strServiceID = "ABC";
  o.m_nDealType = 0;
  o.m_nTradeType = 1;
  o.m_strAccountID = "U1";
  o.m_nReportFlags = ACTREP_DEAL;
  o.m_strNoticeTemplate = "[TSID]/[TYPE]/[TT]/[UID]";
  EXPECT_EQ(BuildNoticeKey(&o), "ABC/0/1/U1");
  o.m_strNoticeTemplate = "[UID]-[UID]:[TT]";
  EXPECT_EQ(BuildNoticeKey(&o), "U1-U1:1") << "every placeholder, as often as it stands";
  o.m_strNoticeTemplate.clear();
  o.m_nDealType = 1;
  o.m_nTradeType = 8;
  EXPECT_EQ(BuildNoticeKey(&o), "Q:ABC:1:8:U1:4");
  EXPECT_EQ(FormatNoticeKey("", "TS9", 0, 0, "", 1), "Q:TS9:0:0::1");
  // No order and no trading service configured: the first service's id is empty.
  EXPECT_EQ(BuildNoticeKey(nullptr), "Q::0:0::1");
  // The service at the subscription's index wins over the one the order names.
  o.m_strNoticeTemplate = "[TSID]";
  EXPECT_EQ(BuildNoticeKey(&o, "TS2"), "TS2");
  EXPECT_EQ(BuildNoticeKey(&o, ""), "ABC") << "no service there: the order's own";
  EXPECT_EQ(BuildNoticeKey(nullptr, "TS1"), "Q:TS1:0:0::1");
}

class ActReportMenuButtonTest : public UiTest {};

TEST_F(ActReportMenuButtonTest, TheArrowIsFiveLinesInItsArea) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(20, 20, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(255, 255, 255));
  ActReportMenuButton::DrawArrow(&dc, CRect(5, 0, 15, 20));
  const int m = 10;
  const COLORREF black = RGB(0, 0, 0);
  // The bar from x 1 to 8 (the end point is left out), the tips of the slanted lines.
  for (int x = 1; x <= 8; ++x) EXPECT_EQ(dc.GetPixel(5 + x, m - 2), black) << x;
  EXPECT_NE(dc.GetPixel(5 + 9, m - 2), black);
  EXPECT_EQ(dc.GetPixel(5 + 5, m + 3), black);
  EXPECT_EQ(dc.GetPixel(5 + 4, m + 4), black);
  EXPECT_EQ(dc.GetPixel(5 + 0 + 1, m - 2), black);
  // Nothing outside the area.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      if (x < 5 || x >= 15) {
        EXPECT_NE(dc.GetPixel(x, y), black) << x << "," << y;
      }
    }
  dc.SelectObject(old);
}

}  // namespace
