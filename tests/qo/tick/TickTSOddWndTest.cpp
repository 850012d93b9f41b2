// The odd-lot time-and-sales list of the tick pane: trades or trial matches by the radio
// buttons, the after-hours trade in the footer, the notice for symbols without odd lots, and the
// odd-lot price colours.
#include "qo/tick/TickTSOddWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/pane/MarketTag.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using tick_test::TickWindowTest;

TEST(TickTSOddRulesTest, ThousandsSeparatorsGoIntoTheIntegerPart) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"999", "999"},       {"1000", "1,000"},         {"1234567", "1,234,567"},
               {"12345.67", "12,345.67"}, {"-1234", "-1,234"}, {"1,234", "1,234"},
               {"", ""},             {"--", "--"}};
  for (const Case& c : cases) {
    std::string text = c.in;
    CTickTSOddWnd::InsertThousandsSeparators(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

class TickTSOddWndTest : public ChildWndFixture<CTickTSOddWnd> {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    Key()->SetTradeTimes({9001330});
    Key()->SetOddTradeTimes({9001330});
    Key()->SetField(FIELD_ODD_REF_PRICE, 5000);
    Key()->SetField(FIELD_ODD_UPPER_LIMIT, 5500);
    Key()->SetField(FIELD_ODD_LOWER_LIMIT, 4500);
  }
  // Odd-lot trades one a minute from 09:10, the last one at `last` (seconds of the day); trade
  // 0 at the odd-lot limit up, trade 1 below the odd-lot reference.
  void SetOddTrades(int n, int last) {
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i) {
      const int time = i == n - 1 ? last : 33000 + 60 * i;
      const int price = i == 0 ? 5500 : i == 1 ? 4990 : 5000;
      values.insert(values.end(), {time, price, price - 5, price + 5, 1234 + i, 1234 * (i + 1),
                                   '1' + i % 2});
    }
    Key()->SetTickList(58, {47, 48, 49, 50, 51, 52, 53}, values);
  }
  void SetOddMatches(int n) {
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i)
      values.insert(values.end(), {32970 + 60 * i, 5010, 5005, 5015, 77});
    Key()->SetTickList(59, {47, 48, 49, 50, 51}, values);
  }
  void Create(int cx = 400, int cy = 240) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  std::string TickText(int list, int index, int field) {
    std::string text;
    Key()->GetTickFieldString(list, index, field, text);
    return text;
  }
  void Notify(int type, int list) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, "2330.TW", sizeof rec.szID - 1);
    rec.nCount = 1;
    rec.anFieldID[0] = static_cast<int16_t>(list);
    m_wnd->OnMVDataNotify(type, &rec, TRUE);
  }
  void Click(UINT id) {
    m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(m_wnd->GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
  }

};

TEST_F(TickTSOddWndTest, AfterHoursTradeMovesIntoTheFooter) {
  ASSERT_NE(CRuntimeClass::FromName("CTickTSOddWnd"), nullptr);
  SetOddTrades(5, 52200);  // the newest at 14:30:00
  SetOddMatches(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(m_wnd->IsLastPinned());
  EXPECT_EQ(m_wnd->GetRowCount(), 4);
  const CRect footer = m_wnd->GetFooterRect();
  ASSERT_FALSE(footer.IsRectEmpty());
  EXPECT_EQ(m_wnd->GetRowsRect().bottom, footer.top);
  auto recs = Paint();
  const win::DrawRecord* pinned = FindText(recs, "14:30:00");
  ASSERT_NE(pinned, nullptr);
  EXPECT_GE(pinned->rc.top, footer.top);
  const win::DrawRecord* row = FindText(recs, TickText(58, 3, 47));
  ASSERT_NE(row, nullptr);
  EXPECT_LT(row->rc.bottom, footer.top);
  EXPECT_NE(FindText(recs, win::LoadStringText(64820)), nullptr);
  // Volumes with separators; the volume's colour by the trade side ('1' falling, '2' rising).
  const win::DrawRecord* vol0 = FindText(recs, "1,234");
  const win::DrawRecord* vol1 = FindText(recs, "1,235");
  ASSERT_TRUE(vol0 && vol1);
  EXPECT_EQ(vol0->colour, Slot(29));
  EXPECT_EQ(vol1->colour, Slot(28));
  // Prices against the odd-lot reference and limits.
  const win::DrawRecord* limit = FindText(recs, TickText(58, 0, 48));
  const win::DrawRecord* below = FindText(recs, TickText(58, 1, 48));
  ASSERT_TRUE(limit && below);
  EXPECT_EQ(limit->colour, Slot(347));
  EXPECT_EQ(below->colour, Slot(29));

  // A tick notice keeps the trade pinned; a quote notice releases it until the next layout.
  Notify(MVS_SymbolTick, 58);
  EXPECT_TRUE(m_wnd->IsLastPinned());
  Notify(MVS_SymbolChange, 0);
  EXPECT_FALSE(m_wnd->IsLastPinned());
  EXPECT_EQ(m_wnd->GetRowCount(), 5);
  // Laid out again with new ticks: still the after-hours trade.
  Notify(MVS_SymbolTick, 58);
  EXPECT_TRUE(m_wnd->IsLastPinned());
  EXPECT_EQ(m_wnd->GetRowCount(), 4);
  SetOddTrades(6, 33000 + 60 * 5);     // a newer intraday trade: nothing to pin
  Notify(MVS_SymbolChange, 58);
  EXPECT_FALSE(m_wnd->IsLastPinned());
  EXPECT_EQ(m_wnd->GetRowCount(), 6);
  EXPECT_TRUE(m_wnd->GetFooterRect().IsRectEmpty());
}

// The title band: the caption, then the symbol's market tag; a symbol without one has none.
TEST_F(TickTSOddWndTest, TitleBandCarriesTheMarketTag) {
  SetOddTrades(3, 33000 + 120);
  Key()->SetField(FIELD_MARKET_CODE, '2');
  ASSERT_NO_FATAL_FAILURE(Create());
  std::string label;
  COLORREF text = 0, back = 0;
  ASSERT_TRUE(GetMarketTagStyle('2', FIELD_NO_VALUE, &label, &text, &back, &m_colors));
  auto recs = Paint();
  const win::DrawRecord* drawn = FindText(recs, label);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->colour, text);
  EXPECT_LE(drawn->rc.bottom, m_wnd->GetHeaderRect().top) << "in the title band";
  Key()->SetField(FIELD_MARKET_CODE, FIELD_NO_VALUE);
  EXPECT_EQ(FindText(Paint(), label), nullptr);
}

TEST_F(TickTSOddWndTest, RadioButtonsChooseTheListAndItsColumns) {
  SetOddTrades(5, 52200);
  SetOddMatches(3);
  ASSERT_NO_FATAL_FAILURE(Create());
  auto* trades = static_cast<CButton*>(m_wnd->GetDlgItem(1101));
  auto* matches = static_cast<CButton*>(m_wnd->GetDlgItem(1102));
  ASSERT_TRUE(trades && matches);
  EXPECT_EQ(trades->GetCheck(), BST_CHECKED);
  // The buttons ask their colours as statics do: the title colour on the window's background.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const LRESULT brush = m_wnd->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                           reinterpret_cast<LPARAM>(matches->GetSafeHwnd()));
  LOGBRUSH lb{};
  ASSERT_TRUE(CBrush::FromHandle(reinterpret_cast<HBRUSH>(brush))->GetLogBrush(&lb));
  EXPECT_EQ(lb.lbColor, Slot(20));
  EXPECT_EQ(dc.GetTextColor(), Slot(22));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  auto recs = Paint();
  EXPECT_TRUE(trades->IsWindowVisible() && matches->IsWindowVisible());
  EXPECT_NE(FindText(recs, win::LoadStringText(64818)), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(37588)), nullptr);

  Click(1102);
  EXPECT_TRUE(m_wnd->IsSimList());
  EXPECT_TRUE(m_pane.m_settings.GetOddTSSimulate());
  EXPECT_EQ(m_wnd->GetLayout(), 1);
  // The trial matches: all rows, no footer, no total-volume column, their own volume title.
  EXPECT_EQ(m_wnd->GetRowCount(), 3);
  EXPECT_TRUE(m_wnd->GetFooterRect().IsRectEmpty());
  recs = Paint();
  EXPECT_EQ(FindText(recs, win::LoadStringText(64818)), nullptr);
  EXPECT_NE(FindText(recs, win::LoadStringText(64819)), nullptr);
  EXPECT_NE(FindText(recs, TickText(59, 2, 47)), nullptr);

  // A new window of the page starts on the saved list.
  m_wnd->DestroyWindow();
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(m_wnd->IsSimList());
  EXPECT_EQ(static_cast<CButton*>(m_wnd->GetDlgItem(1102))->GetCheck(), BST_CHECKED);
}

TEST_F(TickTSOddWndTest, SymbolWithoutOddLotsShowsTheNotice) {
  Key()->SetOddTradeTimes({});
  SetOddTrades(3, 33500);
  m_pane.m_settings.SetSubchart(47);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  char expected[256];
  std::snprintf(expected, sizeof expected, win::LoadStringText(62907).c_str(),
                win::LoadStringText(39050 + 47).c_str());
  const win::DrawRecord* notice = FindText(recs, expected);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->colour, Slot(21));
  EXPECT_EQ(FindText(recs, TickText(58, 0, 47)), nullptr);
  EXPECT_FALSE(m_wnd->GetDlgItem(1101)->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetDlgItem(1102)->IsWindowVisible());
}

TEST_F(TickTSOddWndTest, HidingReleasesBothListsAndScrollingFollowsTheNewest) {
  SetOddTrades(40, 33000 + 60 * 39);
  ASSERT_NO_FATAL_FAILURE(Create(400, 160));
  const SCROLLINFO& si = m_wnd->GetScrollState();
  ASSERT_GT(si.nPage, 1u);
  EXPECT_EQ(si.nPos, 40 - static_cast<int>(si.nPage));  // oldest at the top, newest in view
  m_wnd->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(m_wnd->GetScrollState().nPos, 40 - static_cast<int>(si.nPage) - 1);
  m_wnd->OnActivate(FALSE);
  EXPECT_EQ(Key()->GetTickCurrentIndex(58), 0);
  EXPECT_EQ(Key()->GetTickCurrentIndex(59), 0);
}

}  // namespace
