// The mini quote tables in a quote strip stand-in: made by class name, finding the strip's key
// through a window between them, and a double click on a price that hands the order to the
// mini quote window (1335, -11); the compact table's height and reload.

#include "qo/quicktrade/MKTickQuoteWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "MiniQuoteTestStrip.h"
#include "MiniQuoteTradeSideDouble.h"
#include "qo/base/Messages.h"
#include "qo/tick/TickQuoteLayout.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// An unknown class name and an object of another class both come back as null, because
// dynamic_cast gives null in either case. An object of the wrong class is deleted by obj on the
// way out.
template <class Wnd>
std::unique_ptr<Wnd> MakeByName(const char* name) {
  std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject(name));
  auto* wnd = dynamic_cast<Wnd*>(obj.get());
  if (!wnd) return nullptr;
  // obj and wnd point at the same object, so obj has to let go before the new owner takes it;
  // otherwise it would be deleted twice.
  obj.release();
  return std::unique_ptr<Wnd>(wnd);
}

// The prices all differ, with the limits 900 and 1100 around 1040, 1050 and 1060, so a cell or an
// order that took the wrong field shows another number.
void SetQuoteFields(CStockKey& key) {
  key.SetField(6, 1000);
  key.SetField(10, 1100);
  key.SetField(11, 900);
  key.SetField(48, 1050);
  key.SetField(17, 1040);
  key.SetField(27, 1060);
  key.SetField(22, 10);
  key.SetField(32, 20);
}

class MKTickQuoteWndTest : public tick_test::TickPaneTest<CMiniQuoteTestStrip> {
 protected:
  void SetUp() override {
    TickPaneTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function. Without this check the lines
    // below would go on with a key and a pane that may not be there.
    if (HasFatalFailure()) return;
    SetQuoteFields(Key());
    // A window between the strip and the table, as the tab container stands there.
    ASSERT_TRUE(m_between.Create(nullptr, "tabs", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 400, 300), &m_pane, 2));
  }
  // Windows go from the inside out: the table, then the window it stands in, then the pane in the
  // base class. The handle checks cover a test that failed before a window was made.
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    if (m_between.GetSafeHwnd()) m_between.DestroyWindow();
    TickPaneTest::TearDown();
  }
  CStockKey& Key() { return *m_pane.m_pKey; }

  // A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  // m_wnd is set last: after a failure the half-made table is deleted with made, and m_wnd keeps
  // what it held before.
  template <class Wnd = CMKTickQuoteWnd>
  void Create(const char* name = "CMKTickQuoteWnd") {
    std::unique_ptr<Wnd> made = MakeByName<Wnd>(name);
    ASSERT_NE(made, nullptr) << name;
    made->SetTradeSide(&m_side);
    ASSERT_TRUE(made->CreateChild(&m_between, 0));
    made->MoveWindow(0, 0, 400, 300);
    made->OnSymbolChanged();
    made->Invalidate();
    // Paints at once instead of at a later message, which fills the drawn cells that CellOf reads.
    made->UpdateWindow();
    m_wnd = std::move(made);
  }
  // The centre of the first drawn value cell of the field; (-1, -1) when none was drawn.
  CPoint CellOf(int field) const {
    for (const auto& c : m_wnd->GetDrawnCells())
      if (c.nField == field) return c.rc.CenterPoint();
    return CPoint(-1, -1);
  }
  // Sent, not posted: the handler has run when this returns, so a test can look at the orders on
  // its next line.
  void DoubleClick(CPoint pt) { m_wnd->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, pt.y)); }
  // The order tests turn this text into a number with atof, so the expected price follows the
  // key's own decimals instead of being written out.
  std::string Text(int field) {
    std::string text;
    Key().GetFieldString(field, text);
    return text;
  }

  CWnd m_between;
  CMiniQuoteTradeSideDouble m_side;
  std::unique_ptr<CMKTickQuoteWnd> m_wnd;
};

TEST_F(MKTickQuoteWndTest, TheStripsKeyIsFoundThroughTheWindowsBetween) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetStockKey(), m_pane.m_pKey.get());
  EXPECT_EQ(m_wnd->GetModeData(), &m_pane.m_settings);
  // The parent is the window directly above the table, while the key and the settings come from
  // the strip one level further up.
  EXPECT_EQ(m_wnd->GetParentPane(), &m_between);
  EXPECT_EQ(m_wnd->GetPaneHost(), 1);
  m_pane.m_nUpdateFlag = 0;
  EXPECT_EQ(m_wnd->GetPaneHost(), 0);
  // The paint drew the table for the hit test.
  EXPECT_NE(CellOf(48), CPoint(-1, -1));
  // Before the window exists there is no parent to ask.
  CMKTickQuoteWnd unmade;
  EXPECT_EQ(unmade.GetParentPane(), nullptr);
  EXPECT_EQ(unmade.GetStockKey(), nullptr);
  EXPECT_EQ(unmade.GetPaneHost(), 1);
}

TEST_F(MKTickQuoteWndTest, DoubleClickOnTheLastPriceHandsABuyToTheMiniQuoteWindow) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const CPoint last = CellOf(48);
  ASSERT_NE(last, CPoint(-1, -1));
  EXPECT_TRUE(m_wnd->IsTradableAt(last));
  DoubleClick(last);
  ASSERT_EQ(m_pane.m_target.m_orders.size(), 1u);
  EXPECT_EQ(m_pane.m_target.m_codes[0], QOT_ORDER_APPLY);
  const COrder& order = m_pane.m_target.m_orders[0];
  EXPECT_EQ(order.m_strSymbol, "2330.TW");
  EXPECT_EQ(order.m_nSide, 'B');
  EXPECT_DOUBLE_EQ(order.m_dPrice, std::atof(Text(48).c_str()));
  EXPECT_EQ(order.m_nDealType, 0);
  EXPECT_EQ(order.m_nVolume, 1000);
  // The ask sells.
  const CPoint ask = CellOf(27);
  ASSERT_NE(ask, CPoint(-1, -1));
  DoubleClick(ask);
  ASSERT_EQ(m_pane.m_target.m_orders.size(), 2u);
  EXPECT_EQ(m_pane.m_target.m_orders[1].m_nSide, 'S');
  EXPECT_DOUBLE_EQ(m_pane.m_target.m_orders[1].m_dPrice, std::atof(Text(27).c_str()));
  EXPECT_EQ(m_wnd->GetOrderState().nPriceFlag, 999);
}

// The refusals share one strip and the order list is checked once at the end, so an order from any
// of the double clicks fails the test.
TEST_F(MKTickQuoteWndTest, WhatADoubleClickDoesNotHandOver) {
  ASSERT_NO_FATAL_FAILURE(Create());
  // A cell that is no price.
  const auto& cells = m_wnd->GetDrawnCells();
  const auto other = std::find_if(cells.begin(), cells.end(), [](const auto& c) {
    return !IsMiniQuoteTradableField(c.nField);
  });
  ASSERT_NE(other, cells.end());
  EXPECT_FALSE(m_wnd->IsTradableAt(other->rc.CenterPoint()));
  DoubleClick(other->rc.CenterPoint());
  // Outside every cell.
  DoubleClick(CPoint(399, 299));
  // A price while the quote connection is down.
  m_side.m_nQuoteState = 0;
  EXPECT_FALSE(m_wnd->IsTradableAt(CellOf(48)));
  DoubleClick(CellOf(48));
  // A market the active service does not trade.
  m_side.m_nQuoteState = 3;
  // The quote state is back at 3, so the market list alone has to stop this double click: the
  // symbol is 2330.TW and the list holds only HK.
  m_side.m_markets = {"HK"};
  DoubleClick(CellOf(48));
  EXPECT_TRUE(m_pane.m_target.m_orders.empty());
}

// The table is built by hand because Create would put it under the strip. The fixture's strip
// exists beside this pane, and its empty order list shows that nothing reached it from here.
TEST_F(MKTickQuoteWndTest, InAPlainTickPaneTheTableShowsButHandsNothingOver) {
  tick_test::CTestTickPane pane;
  pane.m_settings.ApplyDefaults();
  pane.m_pColors = &m_colors;
  SetQuoteFields(*pane.m_pKey);
  ASSERT_TRUE(pane.CreateTop(400, 300));
  std::unique_ptr<CMKTickQuoteWnd> wnd = MakeByName<CMKTickQuoteWnd>("CMKTickQuoteWnd");
  ASSERT_NE(wnd, nullptr);
  wnd->SetTradeSide(&m_side);
  ASSERT_TRUE(wnd->CreateChild(&pane, 0));
  wnd->MoveWindow(0, 0, 400, 300);
  wnd->OnSymbolChanged();
  wnd->Invalidate();
  wnd->UpdateWindow();
  EXPECT_EQ(wnd->GetStockKey(), pane.m_pKey.get());
  CPoint last(-1, -1);
  for (const auto& c : wnd->GetDrawnCells())
    if (c.nField == 48) last = c.rc.CenterPoint();
  ASSERT_NE(last, CPoint(-1, -1));
  wnd->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(last.x, last.y));
  EXPECT_TRUE(m_pane.m_target.m_orders.empty());
  EXPECT_TRUE(pane.m_broadcast.empty()) << "the tick pane's own price road is not taken";
  wnd->DestroyWindow();
  pane.DestroyWindow();
}

TEST_F(MKTickQuoteWndTest, AQuoteNoticeRemembersTheLimits) {
  ASSERT_NO_FATAL_FAILURE(Create());
  // OnMVDataNotify gets a bare pointer without a length, so the buffer has the full notice size
  // with the quote at its start. Only the symbol is filled in; the expected 1100 and 900 come from
  // fields 10 and 11 of the key.
  std::vector<uint8_t> data(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote quote{};
  std::strncpy(quote.szID, "2330.TW", sizeof(quote.szID) - 1);
  std::memcpy(data.data(), &quote, sizeof(quote));
  m_wnd->OnMVDataNotify(MVS_SymbolChange, data.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastUpperLimit(), 1100);
  EXPECT_EQ(m_wnd->GetLastLowerLimit(), 900);
  Key().SetField(10, 1200);
  m_wnd->OnMVDataNotify(MVS_SymbolTick, data.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastUpperLimit(), 1100) << "only quote notices";
  m_wnd->OnMVDataNotify(MVS_SymbolChange, data.data(), TRUE);
  EXPECT_EQ(m_wnd->GetLastUpperLimit(), 1200);
}

// The height is the row height times the row count plus 5, the row count being half the upper
// field count. With a row of 16 and 8 upper fields that is 16 * 4 + 5 = 69. Symbol type 50 gives 3
// rows, so 53, and without a key only the 5 remain.
TEST_F(MKTickQuoteWndTest, TheCompactTableIsHalfItsRowsHigh) {
  ASSERT_NO_FATAL_FAILURE(Create<CMiniVexaQuoteWnd>("CMiniVexaQuoteWnd"));
  CClientDC dc(m_wnd.get());
  const int digit = m_wnd->CalcTextHeight(&dc, TRUE, FALSE, TRUE);
  const int text = m_wnd->CalcTextHeight(&dc, FALSE, FALSE, TRUE);
  const int row = std::max(digit, text);
  ASSERT_GT(row, 0);
  const int rows = GetTickQuoteLayoutTable()[1].nUpperCount / 2;
  ASSERT_GT(rows, 0);
  EXPECT_EQ(m_wnd->CalcPreferredHeight(&dc), row * rows + 5);
  Key().SetSymbolType(50);
  EXPECT_EQ(m_wnd->CalcPreferredHeight(&dc), row * 3 + 5);
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(m_wnd->CalcPreferredHeight(&dc), 5);
}

TEST_F(MKTickQuoteWndTest, TheCompactTableReloadsAndStillHandsOrdersOver) {
  ASSERT_NO_FATAL_FAILURE(Create<CMiniVexaQuoteWnd>("CMiniVexaQuoteWnd"));
  EXPECT_EQ(m_wnd->SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
  // The reload repainted: the cells are drawn again.
  const CPoint last = CellOf(48);
  ASSERT_NE(last, CPoint(-1, -1));
  DoubleClick(last);
  ASSERT_EQ(m_pane.m_target.m_orders.size(), 1u);
  EXPECT_EQ(m_pane.m_target.m_orders[0].m_nSide, 'B');
  // The compact table's cells are the plain table's upper rows only.
  const auto& entry = GetTickQuoteLayoutTable()[1];
  // std::find returns the end pointer for a field that is not among the first nUpperCount ids, so
  // unequal means found. The check on CellOf above makes sure that this loop has cells to look at.
  for (const auto& c : m_wnd->GetDrawnCells())
    EXPECT_NE(std::find(entry.ids, entry.ids + entry.nUpperCount, c.nField),
              entry.ids + entry.nUpperCount)
        << c.nField;
}

}  // namespace

namespace {

TEST_F(MKTickQuoteWndTest, TheCompactTableStandsOnAGradientTheOtherOnColour20) {
  struct Case {
    const char* name;
    const char* op;
  };
  for (const Case& c : {Case{"CMiniVexaQuoteWnd", "GradientFill"},
                        Case{"CMKTickQuoteWnd", "FillSolidRect"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Create<CMKTickQuoteWnd>(c.name));
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    m_wnd->OnDraw(&dc);
    ASSERT_FALSE(rec.Records().empty());
    const win::DrawRecord& first = rec.Records()[0];
    EXPECT_EQ(first.op, c.op) << rec.Dump();
    if (std::string(c.op) == "GradientFill") {
      EXPECT_EQ(first.rc, CRect(0, 0, 400, 300));
      EXPECT_EQ(first.colour, Slot(435));
      EXPECT_EQ(first.colour2, Slot(436));
      EXPECT_EQ(first.flags, static_cast<UINT>(GRADIENT_FILL_RECT_H));
    } else {
      EXPECT_EQ(first.colour, Slot(20));
    }
    // The table is drawn over it and its cells kept for the hit test.
    EXPECT_NE(CellOf(48), CPoint(-1, -1));
    // Each round makes a new table, and TearDown only sees the last one, so the window of this
    // round has to go before m_wnd is replaced.
    m_wnd->DestroyWindow();
    m_wnd.reset();
  }
}

}  // namespace
