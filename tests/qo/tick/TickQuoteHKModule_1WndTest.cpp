// The Hong Kong quote summary: the computed rows of a Hong Kong stock, the visible rows and the
// scroll bar by height, scrolling, and a paint of captions and values.
#include "qo/tick/TickQuoteHKModule_1Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Module.h"

namespace {

class TickQuoteHKModule_1WndTest : public tick_test::ChildWndFixture<CTickQuoteHKModule_1Wnd> {
 protected:
  void MakeHKStock() {
    CStockKey* key = Key();
    key->SetID("0700.HK");
    key->SetSymbolType(16);
    key->SetDecimalPt(2);
    key->SetCurrency("HKD");
    key->SetField(6, 5000);
    key->SetField(48, 5100);
    key->SetTickList(1, {47, 48, 51}, {34205, 5010, 1000, 34265, 5100, 2000});
    std::vector<std::vector<std::string>> history;
    for (int i = 0; i < 20; ++i) history.push_back({std::to_string(40 + i)});
    key->SetDBItems(DB_DAILY_HISTORY, history);
  }
};

TEST_F(TickQuoteHKModule_1WndTest, RowsOfAHongKongStock) {
  MakeHKStock();
  ASSERT_TRUE(MakeChild(300, 600));
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetRowText(9), "2");    // ticks
  EXPECT_EQ(m_wnd->GetRowText(17), "--");  // no field 130
  EXPECT_EQ(m_wnd->GetRowText(18), "--");  // no industry texts
  EXPECT_EQ(m_wnd->GetRowText(20), "HKD");
  // The 20 closes 40..59: the history has no date, so today's price (51.00) counts first.
  EXPECT_EQ(m_wnd->GetRowText(11), "44.700");
  EXPECT_EQ(m_wnd->GetRowText(12), "49.100");
  const auto texts = Texts(Paint());
  ASSERT_FALSE(win::LoadStringText(CTickQuoteHKModule_1Wnd::kFirstCaption).empty());
  for (int i = 0; i < CTickQuoteHKModule_1Wnd::kRows; ++i)
    EXPECT_TRUE(Has(texts, win::LoadStringText(CTickQuoteHKModule_1Wnd::kFirstCaption + i))) << i;
  EXPECT_TRUE(Has(texts, "HKD"));

  // A reload shows the values as "--" once.
  m_wnd->m_bReloadPending = TRUE;
  EXPECT_FALSE(Has(Texts(Paint()), "HKD"));
  EXPECT_TRUE(Has(Texts(Paint()), "HKD"));
}

TEST_F(TickQuoteHKModule_1WndTest, VisibleRowsAndScrollBarByHeight) {
  MakeHKStock();
  ASSERT_TRUE(MakeChild(300, 600));
  m_wnd->OnSymbolChanged();
  CClientDC dc(m_wnd.get());
  const int h = std::max(m_wnd->CalcTextHeight(&dc, TRUE, FALSE, TRUE),
                         m_wnd->CalcTextHeight(&dc, FALSE, FALSE, TRUE));
  ASSERT_GT(h, 0);
  m_wnd->MoveWindow(0, 0, 300, 22 * h + 3);
  EXPECT_EQ(m_wnd->GetVisibleRows(), 22);
  EXPECT_FALSE(m_wnd->GetScrollBar() && m_wnd->GetScrollBar()->IsWindowVisible());
  m_wnd->MoveWindow(0, 0, 300, 22 * h + 2);
  EXPECT_EQ(m_wnd->GetVisibleRows(), 21);
  ASSERT_TRUE(m_wnd->GetScrollBar());
  EXPECT_TRUE(m_wnd->GetScrollBar()->IsWindowVisible());

  m_wnd->MoveWindow(0, 0, 300, 10 * h + 3);
  ASSERT_EQ(m_wnd->GetVisibleRows(), 10);
  m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
  EXPECT_EQ(m_wnd->GetFirstRow(), 12);
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(m_wnd->GetFirstRow(), 12);
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, win::LoadStringText(CTickQuoteHKModule_1Wnd::kFirstCaption + 21)));
  EXPECT_FALSE(Has(texts, win::LoadStringText(CTickQuoteHKModule_1Wnd::kFirstCaption)));
  // Room again: the bar hides and the list starts at the first row.
  m_wnd->MoveWindow(0, 0, 300, 600);
  EXPECT_EQ(m_wnd->GetFirstRow(), 0);
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
}

}  // namespace
