// The ranking windows in a test tick pane (no engine, so no rank symbol binds): the layout mode
// and scroll ranges as the window narrows and widens, the keys, the market message and what the
// window draws without data.
#include <gtest/gtest.h>

#include <numeric>

#include "qo/quote/SymbolLabel.h"
#include "qo/ranking/OrderCancelRank.h"
#include "qo/ranking/RankListParts.h"
#include "qo/ranking/TotalOrderRank.h"
#include "qo/ranking/TransIndustryRank.h"
#include "feed/BoardRankRecords.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/tick/TickChildFixture.h"
#include "win/Controls.h"

namespace {

SCROLLINFO InfoOf(CFlatScrollbar& bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  bar.GetScrollInfo(&info);
  return info;
}

class TotalOrderWindow : public tick_test::ChildWndFixture<CTotalOrderRank> {};

TEST_F(TotalOrderWindow, NarrowingStacksTheListsAndTheVerticalRangeCoversBoth) {
  ASSERT_TRUE(MakeChild(900, 180));
  m_wnd->OnActivate(TRUE);
  m_wnd->OnFontChanged();  // measures the titles
  EXPECT_EQ(m_wnd->GetRankType(), 0);
  EXPECT_EQ(m_wnd->GetRankSymbolID(0), "01AB.SH");
  EXPECT_EQ(m_wnd->GetRankSymbolID(1), "01AA.SH");
  ASSERT_GT(m_wnd->GetRowHeight(), 0);
  const auto& widths = m_wnd->GetColumnWidths();
  ASSERT_GT(widths[0], 0);
  EXPECT_EQ(widths[5], 0) << "five columns";
  EXPECT_FALSE(m_wnd->IsStacked());
  // The column spacing fills the width, never below 4.
  EXPECT_GE(m_wnd->GetColumnSpacing(), CRankBase::kMinSpacing);
  const int sum = std::accumulate(widths.begin(), widths.end(), 0);
  EXPECT_LE(2 * (sum + 5 * m_wnd->GetColumnSpacing()), 900);
  ASSERT_LT(150 / m_wnd->GetRowHeight(), 12);
  ASSERT_TRUE(m_wnd->IsVScrollShown()) << "twelve rows do not fit in 150 pixels";
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 11);

  m_wnd->MoveWindow(0, 0, 2 * sum, 180);
  EXPECT_TRUE(m_wnd->IsStacked());
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 23);
  // Stacked, one list fills the width left of the vertical bar.
  const int filled = sum + 5 * m_wnd->GetColumnSpacing();
  EXPECT_LE(filled, 2 * sum - CRankBase::kBarSize);
  EXPECT_GT(filled, 2 * sum - CRankBase::kBarSize - 1 - 5);
  m_wnd->MoveWindow(0, 0, 900, 180);
  EXPECT_FALSE(m_wnd->IsStacked());
}

TEST_F(TotalOrderWindow, KeysScrollAndTheSecondMarketRebindsFromTheTop) {
  ASSERT_TRUE(MakeChild(80, 200));
  m_wnd->OnActivate(TRUE);
  m_wnd->OnFontChanged();
  ASSERT_TRUE(m_wnd->IsHScrollShown());
  ASSERT_TRUE(m_wnd->IsVScrollShown());
  m_wnd->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(m_wnd->GetHScroll().GetScrollPos(), 1);
  m_wnd->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  m_wnd->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(m_wnd->GetHScroll().GetScrollPos(), 0);
  const int page = static_cast<int>(InfoOf(m_wnd->GetVScroll()).nPage);
  m_wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(m_wnd->GetVScroll().GetScrollPos(), page - 1);
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(m_wnd->GetVScroll().GetScrollPos(), page);
  m_wnd->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
  EXPECT_EQ(m_wnd->GetVScroll().GetScrollPos(), 1);

  EXPECT_EQ(m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 1, 0), 1);
  EXPECT_EQ(m_wnd->GetRankType(), 1);
  EXPECT_EQ(m_wnd->GetRankSymbolID(0), "01BB.SH");
  EXPECT_EQ(m_wnd->GetRankSymbolID(1), "01BA.SH");
  EXPECT_EQ(m_wnd->GetVScroll().GetScrollPos(), 0);
  EXPECT_EQ(m_wnd->GetHScroll().GetScrollPos(), 0);
}

TEST_F(TotalOrderWindow, TheSelectorStoresTheMarketAndShowsTheStoredOne) {
  m_pane.m_settings.SetRankType(2);
  ASSERT_TRUE(MakeChild(600, 300));
  CExchSelWnd& sel = m_wnd->GetSelector();
  EXPECT_EQ(sel.GetSelection(), 1);
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_wnd->GetRankType(), 1);
  // A click on the first button stores RankType 1 and tells the window.
  sel.SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kFirstButton, BN_CLICKED), 0);
  EXPECT_EQ(sel.GetSelection(), 0);
  EXPECT_EQ(m_pane.m_settings.GetStoredRankType(), 1);
  EXPECT_TRUE(PumpUntil([&] { return m_wnd->GetRankType() == 0; }));
}

TEST_F(TotalOrderWindow, WithoutDataTheTitlesAndHeadersAreDrawnAndNoRows) {
  ASSERT_TRUE(MakeChild(900, 400));
  m_wnd->OnActivate(TRUE);
  m_wnd->OnFontChanged();
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, "委買總量排行"));
  EXPECT_TRUE(Has(texts, "委賣總量排行"));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "名次"), 2);
  // No rank symbol is bound: no row is drawn.
  EXPECT_FALSE(Has(texts, "1"));
  EXPECT_EQ(m_wnd->HitTest(CPoint(100, 100)), -1);
}

// Shrunk to its selector strip the window has no list area: nothing of the lists may be drawn
// over the strip. Without a colour scheme it cannot be made at all.
TEST_F(TotalOrderWindow, ANoListAreaDrawsNoListAndNoSchemeFailsCreation) {
  ASSERT_TRUE(MakeChild(900, 400));
  m_wnd->OnActivate(TRUE);
  m_wnd->OnFontChanged();
  ASSERT_TRUE(Has(Texts(Paint()), "名次"));
  for (int height : {CRankBase::kStripHeight, CRankBase::kStripHeight - 10}) {
    m_wnd->MoveWindow(0, 0, 900, height);
    const auto texts = Texts(Paint());
    EXPECT_FALSE(Has(texts, "名次")) << height;
    EXPECT_FALSE(Has(texts, "委買總量排行")) << height;
  }
  DestroyChild();
  m_pane.m_pColors = nullptr;
  EXPECT_FALSE(MakeChild(600, 300));
  m_pane.m_pColors = &m_colors;
}

class SingleOrderWindow : public tick_test::ChildWndFixture<CSingleOrderCancelRank> {};
class AccOrderWindow : public tick_test::ChildWndFixture<CAccOrderCancelRank> {};

TEST_F(SingleOrderWindow, TheMarketMessagesAnswerAndOnlyTheSwitchChangesTheIds) {
  ASSERT_TRUE(MakeChild(900, 400));
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_wnd->SendMessage(1331, 1, 0), 0);
  EXPECT_EQ(m_wnd->GetRankSymbolID(0), "03AB.SH");
  EXPECT_EQ(m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 1, 0), 1);
  EXPECT_EQ(m_wnd->GetRankSymbolID(0), "03BB.SH");
  EXPECT_EQ(m_wnd->GetRankSymbolID(1), "03BA.SH");
  // Another value keeps the ids.
  m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 7, 0);
  EXPECT_EQ(m_wnd->GetRankSymbolID(0), "03BB.SH");
}

// Binds plain keys in place of the pool's.
class BoundSingleOrder : public CSingleOrderCancelRank {
 public:
  void Bind(CStockKey* first, CStockKey* second) {
    m_ListKey[0] = first;
    m_ListKey[1] = second;
    RebuildRows();
  }
  ~BoundSingleOrder() override { m_ListKey[0] = m_ListKey[1] = nullptr; }
};
class BoundSingleOrderWindow : public tick_test::ChildWndFixture<BoundSingleOrder> {};

// The price column is as wide as the rank symbol's price string with separators, even where
// the symbol's own scale (none without an engine) leaves the cell narrower or empty.
TEST_F(BoundSingleOrderWindow, ThePriceColumnFitsTheRawPriceString) {
  ASSERT_TRUE(MakeChild(900, 400));
  CStockKey first("03AB.SH", 99, 3), second("03AA.SH", 99, 3);
  const int32_t none = FIELD_NO_VALUE;
  first.SetTickList(TICK_RANK_ROWS, {0, FIELD_RANK_VOLUME, FIELD_RANK_PRICE},
                    {1, 100, 1234567890});
  first.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID},
                     {"10:31:05", "600000"});
  second.SetTickList(TICK_RANK_ROWS, {0, FIELD_RANK_VOLUME, FIELD_RANK_PRICE}, {1, 5, none});
  second.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID},
                      {"10:40:00", "601318"});
  m_wnd->Bind(&first, &second);
  std::string raw;
  first.GetTickFieldString(TICK_RANK_ROWS, 0, FIELD_RANK_PRICE, raw);
  ASSERT_EQ(raw, "12345678.90");
  m_wnd->UpdateColumnWidths(TRUE, TRUE, 0);
  CClientDC dc(m_wnd.get());
  const int title =
      m_wnd->CalcTextWidth(&dc, 0, m_wnd->GetColumnTitle(COrderCancelRankWnd::kPriceKind), FALSE);
  const int price = m_wnd->CalcTextWidth(&dc, 1, "12,345,678.90", TRUE);
  ASSERT_GT(price, title);
  EXPECT_EQ(m_wnd->GetColumnWidths()[4], price);
}

TEST_F(AccOrderWindow, NarrowWindowsStackWithTwentyFourRows) {
  ASSERT_TRUE(MakeChild(900, 200));
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 0, 0), 0);
  m_wnd->OnFontChanged();
  EXPECT_FALSE(m_wnd->IsStacked());
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 11);
  m_wnd->MoveWindow(0, 0, 120, 200);
  EXPECT_TRUE(m_wnd->IsStacked());
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 23);
}

}  // namespace

namespace {

// The industry ranking over a plain key of twelve industries of three members each.
class IndustryProbe : public CTransIndustryRank {
 public:
  void Feed(CStockKey* key) {
    m_RankKey = key;
    m_bFreshKey = FALSE;
    RebuildRows();
    UpdateColumnWidths(TRUE, TRUE, 0);
    RecalcLayout(FALSE);
  }
  ~IndustryProbe() override { m_RankKey = nullptr; }
};

class IndustryWindow : public tick_test::ChildWndFixture<IndustryProbe> {
 protected:
  void Fill() {
    const std::vector<int> cells = {0,
                                    FIELD_RANK_ORDERS,
                                    FIELD_RANK_VOLUME,
                                    FIELD_RANK_AMOUNT_PRICE,
                                    FIELD_RANK_AMOUNT_LOTS,
                                    FIELD_RANK_MEMBER_COUNT,
                                    FIELD_RANK_PRICE};
    const int32_t none = FIELD_NO_VALUE;
    std::vector<int32_t> industries, members;
    std::vector<std::string> industryTexts, memberTexts;
    for (int i = 0; i < 12; ++i) {
      for (int32_t v : {i + 1, none, 1000 - i, none, none, 3, none}) industries.push_back(v);
      industryTexts.push_back("");
      industryTexts.push_back("SHI" + std::to_string(10 + i));
      for (int m = 0; m < 3; ++m) {
        for (int32_t v : {m + 1, none, 300 - m, none, none, none, none}) members.push_back(v);
        memberTexts.push_back("");
        memberTexts.push_back(std::to_string(600000 + i * 10 + m));
      }
    }
    m_key.SetTickList(TICK_RANK_ROWS, cells, industries);
    m_key.SetTickTexts(TICK_RANK_ROWS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID}, industryTexts);
    m_key.SetTickList(TICK_RANK_MEMBERS, cells, members);
    m_key.SetTickTexts(TICK_RANK_MEMBERS, {FIELD_RANK_ORDER_TIME, FIELD_SYMBOL_ID}, memberTexts);
  }
  CStockKey m_key{"02A.SH", 99, 3};
};

TEST_F(IndustryWindow, OpeningAnIndustryScrollsItsMembersIntoViewAndAClickClosesIt) {
  ASSERT_TRUE(MakeChild(600, 200));
  m_wnd->OnActivate(TRUE);
  Fill();
  m_wnd->Feed(&m_key);
  ASSERT_EQ(m_wnd->GetIndustries().size(), 12u);
  EXPECT_TRUE(m_wnd->IsStacked());
  ASSERT_TRUE(m_wnd->IsVScrollShown());
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 12);
  const int page = static_cast<int>(InfoOf(m_wnd->GetVScroll()).nPage);
  ASSERT_LT(page, 12);

  m_wnd->ToggleIndustry(9);
  EXPECT_EQ(m_wnd->GetExpandedRow(), 9);
  EXPECT_EQ(m_wnd->GetRowCount(1), 3);
  // Twelve industries, the member header and three members: the range covers them all, and
  // the page shows the block's end (row 9 + 3 members + 2 below the header).
  EXPECT_EQ(InfoOf(m_wnd->GetVScroll()).nMax, 12 + 3 + 1);
  const int pos = m_wnd->GetVScroll().GetScrollPos();
  EXPECT_GE(pos + page - 1, 9 + 3 + 2 - 1);
  EXPECT_LE(pos, 9 + 1);
  // Another industry moves the opening there; the open one closes it.
  m_wnd->ToggleIndustry(2);
  EXPECT_EQ(m_wnd->GetExpandedRow(), 2);
  EXPECT_LE(m_wnd->GetVScroll().GetScrollPos(), 3);
  m_wnd->ToggleIndustry(2);
  EXPECT_EQ(m_wnd->GetExpandedRow(), -1);
  EXPECT_EQ(m_wnd->GetRowCount(1), 0);
  // Leaving the market closes it there: back again, the market starts closed.
  m_wnd->ToggleIndustry(4);
  m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 1, 0);
  EXPECT_EQ(m_wnd->GetRankType(), 1);
  m_wnd->SendMessage(CExchSelWnd::kExchangeSelected, 0, 0);
  EXPECT_EQ(m_wnd->GetExpandedRow(), -1);
}

// The industry names (information kind 25) are asked for at the binding and given back when
// the window goes.
TEST_F(IndustryWindow, TheIndustryNamesAreAskedForWhileTheWindowLives) {
  CStockKey::RemoveInfoData(INFO_RANK_INDUSTRIES);
  ASSERT_EQ(CStockKey::GetInfoArray(INFO_RANK_INDUSTRIES), nullptr);
  ASSERT_TRUE(MakeChild(600, 200));
  m_wnd->OnSymbolChanged();
  EXPECT_NE(CStockKey::GetInfoArray(INFO_RANK_INDUSTRIES), nullptr);
  DestroyChild();
  EXPECT_EQ(CStockKey::GetInfoArray(INFO_RANK_INDUSTRIES), nullptr);
}

// An open industry whose members run past the list's bottom: the block's frame (colour 431)
// has its top line and its sides down to the last whole row, and no bottom line there.
TEST_F(IndustryWindow, AFrameCutByTheBottomHasNoBottomLine) {
  ASSERT_TRUE(MakeChild(600, 100));
  m_wnd->OnActivate(TRUE);
  Fill();
  m_wnd->Feed(&m_key);
  m_wnd->ToggleIndustry(0);
  ASSERT_EQ(m_wnd->GetExpandedRow(), 0);
  // From the top: the open industry under the header, its members below the list's bottom.
  m_wnd->GetVScroll().SetScrollPos(0, TRUE);
  int horizontal = 0, vertical = 0;
  for (const auto& r : Paint()) {
    if (r.op != "LineTo" || r.colour != Slot(431) || r.pts.size() != 2) continue;
    if (r.pts[0].y == r.pts[1].y) ++horizontal;
    if (r.pts[0].x == r.pts[1].x && r.pts[0].y < r.pts[1].y) ++vertical;
  }
  EXPECT_EQ(vertical, 2);
  EXPECT_EQ(horizontal, 1) << "the top line only";
}

}  // namespace

namespace {

// The pane asks CanRotate: a ranking is offered for exchange 8 or 9 only with the login's data
// right of that exchange (level 68 for 8, 69 for 9), and when the pane has no symbol.
TEST_F(TotalOrderWindow, OnlyShanghaiAndShenzhenSymbolsOrNoneHaveTheRankings) {
  ASSERT_TRUE(MakeChild(600, 300));
  struct Case {
    int exchange;
    const char* level8;
    const char* level9;
    bool offered;
  };
  const Case cases[] = {
      {1, "68", "69", false},  // a Taiwan stock, whatever the rights
      {8, "68", "", true},    {8, "1", "", false},
      {8, "", "", false},     {8, "69", "", false},  // another exchange's level
      {9, "", "69", true},    {9, "68", "68", false},
  };
  for (const Case& c : cases) {
    QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, c.level8, "8");
    QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, c.level9, "9");
    Key()->SetExchID(c.exchange);
    EXPECT_EQ(m_wnd->IsAvailableForSymbol(), c.offered ? TRUE : FALSE)
        << c.exchange << " " << c.level8 << "/" << c.level9;
    EXPECT_EQ(m_wnd->CanRotate(), m_wnd->IsAvailableForSymbol());
  }
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "", "8");
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "", "9");
  Key()->SetExchID(1);
  m_pane.m_bHasKey = FALSE;
  EXPECT_TRUE(m_wnd->IsAvailableForSymbol());
  EXPECT_TRUE(m_wnd->CanRotate());
}

TEST_F(SingleOrderWindow, OfferedLikeTheOtherRankings) {
  ASSERT_TRUE(MakeChild(600, 300));
  Key()->SetExchID(8);
  EXPECT_FALSE(m_wnd->CanRotate());
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "68", "8");
  EXPECT_TRUE(m_wnd->CanRotate());
  QOVSetUserInfo(QOV_INFO_EXCH_LEVEL, "", "8");
}

}  // namespace

namespace {

// Without a colour of its own a ranked symbol's name shows in slot 430: its own colour is then
// the plain symbol colour (25), which the shipped schemes make the same as the colour of a symbol
// of no known kind (24).
TEST_F(TotalOrderWindow, ANameWithoutAColourOfItsOwnTakesTheRankingsNameColour) {
  for (int style : {0, 1, 2}) {
    m_colors.SelectStyle(style);
    ASSERT_EQ(GetSymbolColor("600000.SH", &m_colors), GetSymbolKindColor(&m_colors, "600000.SH"));
    ASSERT_NE(Slot(430), Slot(25)) << style;
    EXPECT_EQ(RankNameColor("600000.SH", &m_colors), Slot(430)) << style;
  }
  m_colors.SelectStyle(0);
  EXPECT_EQ(GetSymbolKindColor(nullptr, "600000.SH"), 0u);
  EXPECT_EQ(RankNameColor("600000.SH", nullptr), 0u);
}

}  // namespace
