// The Hong Kong time-and-sales module: times without seconds, the tighter column gap, the
// Hong Kong stock columns, its geometry, and a paint with its caption and short times.
#include "qo/tick/TickTSHKModuleWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

TEST(TickTSHKModuleRulesTest, TimesGapAndLayouts) {
  EXPECT_EQ(CTickTSHKModuleWnd::ShortTimeText("09:30:05"), "09:30");
  EXPECT_EQ(CTickTSHKModuleWnd::ShortTimeText("9:30:05"), "9:30:05");
  EXPECT_EQ(CTickTSHKModuleWnd::ShortTimeText("09:30"), "09:30");
  EXPECT_EQ(CTickTSHKModuleWnd::ShortTimeText("09-30-05"), "09-30-05");
  // Packed to 1 where the base would keep 10; at most 70.
  EXPECT_EQ(CTickTSHKModuleWnd::CalcHKColumnGap(0, 95, 100, 4), 1);
  EXPECT_EQ(CTickTSHKModuleWnd::CalcHKColumnGap(0, 40, 100, 4), 20);
  EXPECT_EQ(CTickTSHKModuleWnd::CalcHKColumnGap(0, 0, 1000, 2), 70);
  // Hong Kong stocks (kind 16, layout 0): time, price, volume, total volume.
  const int layout = ZAVBaseWnd::GetLayoutIndex(16);
  EXPECT_EQ(CTickTSHKModuleWnd::kHKLayoutColumns[layout], 4);
  EXPECT_EQ(std::vector<int>(CTickTSHKModuleWnd::kHKLayoutFields[layout],
                             CTickTSHKModuleWnd::kHKLayoutFields[layout] + 4),
            (std::vector<int>{47, 48, 51, 52}));
  // An index keeps the base's columns.
  const int index = ZAVBaseWnd::GetLayoutIndex(2);
  EXPECT_EQ(
      std::vector<int>(CTickTSHKModuleWnd::kHKLayoutFields[index],
                       CTickTSHKModuleWnd::kHKLayoutFields[index] + 4),
      std::vector<int>(ZAVBaseWnd::kLayoutFields[index], ZAVBaseWnd::kLayoutFields[index] + 4));
}

class TickTSHKModuleWndTest : public tick_test::ChildWndFixture<CTickTSHKModuleWnd> {
 protected:
  void MakeHKTrades() {
    CStockKey* key = Key();
    key->SetID("0700.HK");
    key->SetSymbolType(16);
    key->SetField(6, 5000);
    key->SetField(128, 100);
    key->SetTickList(1, {47, 48, 51, 52},
                     {34205, 5010, 1000, 1000, 34265, 4990, 2000, 3000, 34325, 5000, 500, 3500});
  }
};

TEST_F(TickTSHKModuleWndTest, PaintShowsCaptionAndShortTimes) {
  MakeHKTrades();
  ASSERT_TRUE(MakeChild(300, 200));
  m_wnd->OnSymbolChanged();
  EXPECT_TRUE(m_wnd->IsTickUpdated(1));
  EXPECT_FALSE(m_wnd->IsTickUpdated(5));
  const auto texts = Texts(Paint());
  ASSERT_FALSE(win::LoadStringText(CTickTSHKModuleWnd::kCaption).empty());
  EXPECT_TRUE(Has(texts, win::LoadStringText(CTickTSHKModuleWnd::kCaption)));
  EXPECT_TRUE(Has(texts, "09:30"));
  EXPECT_TRUE(Has(texts, "09:31"));
  EXPECT_FALSE(Has(texts, "09:30:05"));
  // No column titles in the header.
  EXPECT_FALSE(Has(texts, "12:58"));
}

TEST_F(TickTSHKModuleWndTest, Geometry) {
  MakeHKTrades();
  ASSERT_TRUE(MakeChild(300, 200));
  CClientDC dc(m_wnd.get());
  CRect title, rows, bar;
  m_wnd->GetTitleRect(&title, &dc, FALSE);
  EXPECT_EQ(title.left, 3);
  EXPECT_EQ(title.top, 3);
  EXPECT_EQ(title.right, 297);
  EXPECT_GT(title.bottom, 3);
  m_wnd->GetTitleRect(&title, &dc, TRUE);
  EXPECT_EQ(title.right, 297 - 18);
  m_wnd->GetRowsRect(&rows, &dc, TRUE);
  EXPECT_EQ(rows.left, 1);
  EXPECT_EQ(rows.top, title.bottom);
  EXPECT_EQ(rows.right, 299 - 18);
  m_wnd->GetScrollBarRect(&bar, &dc);
  EXPECT_EQ(bar, CRect(283, 1, 299, 199));
}

// The module repaints itself for its new trades, even while the pane's split bar is dragged.
TEST_F(TickTSHKModuleWndTest, NewTradesRepaintTheModuleNotThePane) {
  MakeHKTrades();
  ASSERT_TRUE(MakeChild(300, 200));
  m_wnd->OnSymbolChanged();
  m_pane.m_nTracking = 1;
  m_pane.m_nState = 0;
  m_wnd->UpdateWindow();
  ASSERT_FALSE(m_wnd->GetUpdateRect(nullptr));
  Key()->SetTickList(1, {47, 48, 51, 52},
                     {34205, 5010, 1000, 1000, 34265, 4990, 2000, 3000, 34325, 5000, 500, 3500,
                      34385, 5020, 700, 4200});
  NotifyTickListChange reset{};
  std::strncpy(reset.szID, "0700.hk", sizeof reset.szID - 1);
  reset.nTickIndex = 1;
  m_wnd->OnMVDataNotify(6, &reset, TRUE);
  EXPECT_EQ(m_wnd->GetRows().size(), 4u);
  EXPECT_EQ(m_pane.m_nState, 0);
  EXPECT_TRUE(m_wnd->GetUpdateRect(nullptr));
}

}  // namespace
