// The quick-trade product list in a window on the simulated market, against a recording owner:
// the statistics, position and profit grids the polling fills, the requery and alert buttons,
// the focus rule and the symbol's key in the trading pool.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "ProductListMarket.h"
#include "qo/quicktrade/QTProductListWnd3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost3.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// The quick-trade window as the list sees it: every call recorded.
class CProductListOwner : public IQuickTradeHost3 {
 public:
  std::vector<std::string> calls;
  CQTSetting3 settings;
  bool withSettings = true;

  int CancelSide(int) override { return Note("CancelSide"); }
  int CancelAtPrice(double, int) override { return Note("CancelAtPrice"); }
  int SendAtPrices(int, int, const std::vector<double>&) override { return Note("SendAtPrices"); }
  int SendAtPrice(int, int, double) override { return Note("SendAtPrice"); }
  int Requery() override { return Note("Requery"); }
  CQTSetting3* GetSettings() override { return withSettings ? &settings : nullptr; }
  int ApplySettings(const CQTSetting3*, int) override { return Note("ApplySettings"); }
  CQTBarState* GetBarState() override { return nullptr; }
  int ApplyBarState(const CQTBarState*) override { return Note("ApplyBarState"); }
  int ChangeSymbol(const std::string& id, int kind) override {
    return Note("ChangeSymbol " + id + " " + std::to_string(kind));
  }
  int RequestTrim() override { return Note("RequestTrim"); }
  int ResetQuery() override { return Note("ResetQuery"); }
  int ToggleProductList() override { return Note("ToggleProductList"); }
  int NotifyQuickBar(int) override { return Note("NotifyQuickBar"); }
  int FocusLadderIfKeyboard() override { return Note("FocusLadderIfKeyboard"); }
  int SetLadderFocus(int flag) override { return Note("SetLadderFocus " + std::to_string(flag)); }
  int HandleKey(UINT) override { return Note("HandleKey"); }

 private:
  int Note(const std::string& call) {
    calls.push_back(call);
    return 1;
  }
};

COrder ListOrder(int side, int volume, int matched, int cancelled, int state = 10) {
  COrder o;
  o.m_strSymbol = "FITX00.TF";
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_nMatchVol = matched;
  o.m_nCancelVol = cancelled;
  o.m_nState = state;
  return o;
}

COrder ListPosition(int side, int volume, double price, const char* symbol = "FITX00.TF") {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dAvgPrice = price;
  return o;
}

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

class QTProductListWnd3Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(market.Start());
    ASSERT_TRUE(parent.CreateTop(0, 0, 320, 640));
    ASSERT_TRUE(list.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), &parent, 1));
    list.SetHost(&owner);
  }
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    parent.DestroyWindow();
    market.Stop();
  }

  CXTPReportControl* Grid(UINT id) { return dynamic_cast<CXTPReportControl*>(list.GetDlgItem(id)); }
  std::string CellText(UINT grid, int row, int column) {
    CXTPReportControl* g = Grid(grid);
    if (!g || row >= g->GetRecords()->GetCount()) return "<none>";
    CXTPReportRecordItem* item = g->GetRecords()->GetAt(row)->GetItem(column);
    return item ? item->GetCaption(nullptr) : "<none>";
  }
  bool Shown(UINT id) {
    CWnd* w = list.GetDlgItem(id);
    return w && (w->GetStyle() & WS_VISIBLE);
  }
  void Command(UINT id) { list.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static double PriceNow(const char* symbol) { return CProductListMarket::PriceNow(symbol); }

  CProductListMarket market;
  CRecordingWnd parent{"quick-trade window"};
  CProductListOwner owner;
  CQTProductListWnd3 list;
};

TEST_F(QTProductListWnd3Test, TheGridsStartEmptyAndShowOnceLaidOut) {
  using W = CQTProductListWnd3;
  for (int row = W::kRowOrdered; row <= W::kRowOpen; ++row) {
    EXPECT_EQ(CellText(W::kStatsGridId, row, 1), "--") << row;
    EXPECT_EQ(CellText(W::kStatsGridId, row, 2), "--") << row;
  }
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowCancelled, 0), win::LoadStringText(59688));
  EXPECT_EQ(CellText(W::kAverageGridId, 0, 0), win::LoadStringText(59691));
  EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), "--");
  for (UINT id : {W::kStatsGridId, W::kAverageGridId, W::kProfitGridId, W::kRequeryId})
    EXPECT_TRUE(Shown(id)) << id;
  EXPECT_FALSE(Shown(W::kAlertId));
  EXPECT_FALSE(Shown(W::kHiddenButtonId));
  // Ten product buttons one below another, the requery button and the grids under them.
  CRect first, tenth, requery, stats;
  list.GetDlgItem(W::kFirstProductId)->GetWindowRect(&first);
  list.GetDlgItem(W::kLastProductId)->GetWindowRect(&tenth);
  list.GetDlgItem(W::kRequeryId)->GetWindowRect(&requery);
  list.GetDlgItem(W::kStatsGridId)->GetWindowRect(&stats);
  list.ScreenToClient(&first);
  // In a list 300 wide: from 17.5 % of the width plus the margin, 65 % of the inner width.
  EXPECT_EQ(first.left, 55);
  EXPECT_EQ(first.Width(), 191);
  list.ScreenToClient(&tenth);
  list.ScreenToClient(&requery);
  list.ScreenToClient(&stats);
  EXPECT_EQ(tenth.left, 55);
  EXPECT_GT(tenth.top, first.bottom);
  EXPECT_EQ(requery.left, 3);
  EXPECT_EQ(requery.Width(), 294);
  EXPECT_GE(requery.top, tenth.bottom);
  EXPECT_GE(stats.top, requery.bottom);
  EXPECT_GT(stats.Height(), 0);
  // Between the children the list shows the trading scheme's panel colour.
  list.Invalidate();
  list.UpdateWindow();
  CClientDC dc(&list);
  EXPECT_EQ(dc.GetPixel(1, 1), GetColor(QOT_CLR_NULL_BASE));
  EXPECT_EQ(dc.GetPixel(299, 599), GetColor(QOT_CLR_NULL_BASE));
}

TEST_F(QTProductListWnd3Test, TheButtonsAndGridsStandEdgeToEdge) {
  using W = CQTProductListWnd3;
  auto at = [this](UINT id) {
    CRect r;
    list.GetDlgItem(id)->GetWindowRect(&r);
    list.ScreenToClient(&r);
    return r;
  };
  // The ten buttons fill a rectangle ten buttons high from the top margin.
  const CRect first = at(W::kFirstProductId);
  EXPECT_EQ(first.top, 3);
  for (UINT id = W::kFirstProductId + 1; id <= W::kLastProductId; ++id)
    EXPECT_EQ(at(id).top, at(id - 1).bottom) << id;
  EXPECT_EQ(at(W::kLastProductId).bottom, 3 + 10 * first.Height());
  // Below them, after the margin, the requery button and the three grids.
  EXPECT_EQ(at(W::kRequeryId).top, at(W::kLastProductId).bottom + 3);
  EXPECT_EQ(at(W::kStatsGridId).top, at(W::kRequeryId).bottom);
  EXPECT_EQ(at(W::kAverageGridId).top, at(W::kStatsGridId).bottom);
  EXPECT_EQ(at(W::kProfitGridId).top, at(W::kAverageGridId).bottom);
}

TEST_F(QTProductListWnd3Test, AShortListKeepsTheAveragePriceAndProfitGridsInside) {
  using W = CQTProductListWnd3;
  auto at = [this](UINT id) {
    CRect r;
    list.GetDlgItem(id)->GetWindowRect(&r);
    list.ScreenToClient(&r);
    return r;
  };
  const int fullStats = at(W::kStatsGridId).Height();
  const int small = at(W::kProfitGridId).Height();
  ASSERT_GT(small, 0);
  // Short by half the statistics grid: it gives up that much, the small grids keep theirs.
  const int fitted = at(W::kProfitGridId).bottom + 3 - fullStats / 2;
  list.SetWindowPos(nullptr, 0, 0, 300, fitted, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(at(W::kStatsGridId).Height(), fullStats - fullStats / 2);
  EXPECT_EQ(at(W::kAverageGridId).top, at(W::kStatsGridId).bottom);
  EXPECT_EQ(at(W::kProfitGridId).Height(), small);
  EXPECT_EQ(at(W::kProfitGridId).bottom, fitted - 3);
  // Shorter still: the statistics keep their header, and the rest goes as before.
  list.SetWindowPos(nullptr, 0, 0, 300, at(W::kRequeryId).bottom, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_GT(at(W::kStatsGridId).Height(), 0);
  EXPECT_LT(at(W::kStatsGridId).Height(), fullStats);
  // Room again: every grid as tall as its rows.
  list.SetWindowPos(nullptr, 0, 0, 300, 600, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(at(W::kStatsGridId).Height(), fullStats);
}

TEST_F(QTProductListWnd3Test, OrdersFillTheStatisticsBySide) {
  using W = CQTProductListWnd3;
  std::vector<COrder> orders = {ListOrder('B', 5, 2, 1), ListOrder('B', 3, 0, 0, 90),
                                ListOrder('S', 4, 4, 0)};
  std::vector<COrder*> list1;
  for (COrder& o : orders) list1.push_back(&o);
  list.UpdateOrders(list1);
  const char* expected[][2] = {{"8", "4"}, {"1", "0"}, {"2", "0"}, {"2", "4"}, {"3", "0"}};
  for (int row = W::kRowOrdered; row <= W::kRowFailed; ++row) {
    EXPECT_EQ(CellText(W::kStatsGridId, row, 1), expected[row][0]) << row;
    EXPECT_EQ(CellText(W::kStatsGridId, row, 2), expected[row][1]) << row;
  }
  // The open positions' row is the positions' own.
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowOpen, 1), "--");
  list.UpdateOrders({});
  for (int row = W::kRowOrdered; row <= W::kRowFailed; ++row)
    EXPECT_EQ(CellText(W::kStatsGridId, row, 1) + CellText(W::kStatsGridId, row, 2), "00") << row;
}

// Rows 0 and 5 show buys in the rising and sells in the falling colour; the other rows do not.
TEST_F(QTProductListWnd3Test, TheOrderedAndOpenRowsColourTheirSides) {
  using W = CQTProductListWnd3;
  COrder buy = ListOrder('B', 88, 0, 0), sell = ListOrder('S', 88, 0, 0);
  list.UpdateOrders({&buy, &sell});
  CXTPReportControl* grid = Grid(W::kStatsGridId);
  ASSERT_NE(grid, nullptr);
  grid->RedrawControl();
  grid->UpdateWindow();
  auto holds = [&](int row, int column, COLORREF colour) {
    auto* cell = dynamic_cast<CCustomRecordItem3*>(grid->GetRecords()->GetAt(row)->GetItem(column));
    if (!cell) return false;
    const CRect rc = cell->GetItemRect();
    CClientDC dc(grid);
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x)
        if (dc.GetPixel(x, y) == colour) return true;
    return false;
  };
  const COLORREF rising = GetColor(QOT_CLR_PRICE_UP), falling = GetColor(QOT_CLR_PRICE_DOWN);
  EXPECT_TRUE(holds(W::kRowOrdered, 1, rising));
  EXPECT_TRUE(holds(W::kRowOrdered, 2, falling));
  EXPECT_FALSE(holds(W::kRowOrdered, 1, falling));
  EXPECT_TRUE(holds(W::kRowOpen, 1, rising));
  EXPECT_FALSE(holds(W::kRowRemaining, 1, rising));
  EXPECT_FALSE(holds(W::kRowRemaining, 2, falling));
}

TEST_F(QTProductListWnd3Test, ANewFontGoesToEveryCellAndThePaintManagers) {
  using W = CQTProductListWnd3;
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(200, "Noto Sans CJK TC"));
  LOGFONT want{};
  ASSERT_TRUE(font.GetLogFont(&want));
  list.SendMessage(WM_SETFONT, 0, 0);  // no font: nothing changes
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
  auto heightOf = [](CFont* f) {
    LOGFONT lf{};
    return f && f->GetLogFont(&lf) ? lf.lfHeight : 0;
  };
  for (UINT id : {W::kStatsGridId, W::kAverageGridId, W::kProfitGridId}) {
    CXTPReportControl* grid = Grid(id);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(heightOf(grid->GetPaintManager()->GetTextFont()), want.lfHeight) << id;
    CXTPReportRecordItem* cell = grid->GetRecords()->GetAt(0)->GetItem(1);
    EXPECT_EQ(heightOf(cell->GetFont()), want.lfHeight) << id;
  }
  auto* open =
      dynamic_cast<CCustomRecordItem3*>(Grid(W::kStatsGridId)->GetRecords()->GetAt(5)->GetItem(2));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->m_nEmphasis + open->m_nColour, 2);
}

TEST_F(QTProductListWnd3Test, PositionsShowTheirTotalsAveragePriceAndProfit) {
  using W = CQTProductListWnd3;
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("FITX00.TF"));  // the window's symbol
  ASSERT_GT(PriceNow("FITX00.TF"), 0);
  std::vector<COrder> positions = {ListPosition('B', 2, 22000), ListPosition('B', 1, 22300)};
  std::vector<COrder*> held = {&positions[0], &positions[1]};
  list.UpdatePositions(held);
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowOpen, 1), "3");
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowOpen, 2), "0");
  EXPECT_EQ(CellText(W::kAverageGridId, 0, 1), "22100.00");
  // Valued at the quote now with the index future's 200 a point; the quote may move between
  // two reads, so read until it holds still.
  bool compared = false;
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    const double before = PriceNow("FITX00.TF");
    list.UpdateProfitLoss("FITX00.TF");
    if (PriceNow("FITX00.TF") != before) continue;
    const double profit = 200 * (before - 22000) * 2 + 200 * (before - 22300) * 1;
    EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), COrderUtil::ConvertNumber(Fixed2(profit), -1));
    compared = true;
  }
  EXPECT_TRUE(compared) << "the quote never held still";
  // The list keeps its own copies: the owner's records may go at once.
  positions.clear();
  const std::string shown = CellText(W::kProfitGridId, 0, 1);
  list.UpdateProfitLoss("2330.TW");  // another symbol's quote leaves it
  EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), shown);

  // Both sides held: no single average.
  std::vector<COrder> both = {ListPosition('B', 1, 22000), ListPosition('S', 1, 22100)};
  list.UpdatePositions({&both[0], &both[1]});
  EXPECT_EQ(CellText(W::kAverageGridId, 0, 1), win::LoadStringText(59692));
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowOpen, 2), "1");

  // After a logout: nothing held.
  list.UpdatePositions({});
  EXPECT_EQ(CellText(W::kStatsGridId, W::kRowOpen, 1), "0");
  EXPECT_EQ(CellText(W::kAverageGridId, 0, 1), "0.00");
  EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), "--");
  StockMgr()->DelPoolStockKey("FITX00.TF");
}

TEST_F(QTProductListWnd3Test, AQuoteNoticeOfThePositionsSymbolValuesThemAgain) {
  using W = CQTProductListWnd3;
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("FITX00.TF"));
  std::vector<COrder> positions = {ListPosition('S', 1, 1)};
  list.UpdatePositions({&positions[0]});
  const std::string first = CellText(W::kProfitGridId, 0, 1);
  ASSERT_NE(first, "--");
  // A record naming another symbol, then an empty one, change nothing.
  char record[384] = "TXO00.TF";
  auto* cell =
      dynamic_cast<CCustomRecordItem3*>(Grid(W::kProfitGridId)->GetRecords()->GetAt(0)->GetItem(1));
  ASSERT_NE(cell, nullptr);
  cell->SetText("stale");
  list.SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), "stale");
  record[0] = 0;
  list.SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(CellText(W::kProfitGridId, 0, 1), "stale");
  std::snprintf(record, sizeof record, "FITX00.TF");
  EXPECT_EQ(list.SendMessage(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record)), 1);
  EXPECT_NE(CellText(W::kProfitGridId, 0, 1), "stale");
  StockMgr()->DelPoolStockKey("FITX00.TF");
}

TEST_F(QTProductListWnd3Test, TheAlertStandsInForRequeryUntilClicked) {
  using W = CQTProductListWnd3;
  Command(W::kRequeryId);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"ResetQuery"}));
  list.ShowQueryAlert();
  EXPECT_FALSE(Shown(W::kRequeryId));
  EXPECT_TRUE(Shown(W::kAlertId));
  CRect requery, alert;
  list.GetDlgItem(W::kRequeryId)->GetWindowRect(&requery);
  list.GetDlgItem(W::kAlertId)->GetWindowRect(&alert);
  EXPECT_EQ(alert, requery);
  // A new size keeps the alert in place of the requery button.
  list.SetWindowPos(nullptr, 0, 0, 280, 600, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_FALSE(Shown(W::kRequeryId));
  EXPECT_TRUE(Shown(W::kAlertId));
  owner.settings.SetKeyboardTrading(1);
  Command(W::kAlertId);
  EXPECT_EQ(owner.calls,
            (std::vector<std::string>{"ResetQuery", "ResetQuery", "SetLadderFocus 1"}));
  EXPECT_TRUE(Shown(W::kRequeryId));
  EXPECT_FALSE(Shown(W::kAlertId));
}

TEST_F(QTProductListWnd3Test, ClicksGiveTheLadderTheFocusBackAndEmptyButtonsDoNothingElse) {
  using W = CQTProductListWnd3;
  // An empty product button: only the focus rule, which needs keyboard trading.
  Command(W::kFirstProductId);
  EXPECT_TRUE(owner.calls.empty());
  owner.settings.SetKeyboardTrading(1);
  Command(W::kLastProductId);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"SetLadderFocus 1"}));
  owner.calls.clear();
  // A left button release anywhere in the list posts 100 to it.
  MSG msg{};
  msg.hwnd = list.GetDlgItem(W::kStatsGridId)->GetSafeHwnd();
  msg.message = WM_LBUTTONUP;
  EXPECT_FALSE(list.PreTranslateMessage(&msg));
  EXPECT_TRUE(owner.calls.empty());
  PumpPosted();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"SetLadderFocus 1"}));
  // Without an owner nothing is called.
  owner.calls.clear();
  list.SetHost(nullptr);
  Command(W::kRequeryId);
  list.SendMessage(W::kLadderFocusMessage, 0, 0);
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(QTProductListWnd3Test, TheCurrentSymbolHoldsItsPoolKeyUntilTheNextOrTheEnd) {
  const int before = StockMgr()->GetPoolCount();
  list.SetCurrentSymbol("2330.TW", 1);
  EXPECT_EQ(list.GetCurrentSymbol(), "2330.TW");
  EXPECT_NE(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  list.SetCurrentSymbol("", 1);  // ignored
  EXPECT_EQ(list.GetCurrentSymbol(), "2330.TW");
  list.SetCurrentSymbol("FITX00.TF", 1);
  StockMgr()->ReclaimPoolStockKey();
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr);
  EXPECT_NE(StockMgr()->GetPoolStockKey("FITX00.TF"), nullptr);
  // Not seeded yet: the symbol is recorded, the recent products are not touched.
  EXPECT_FALSE(list.IsSeeded());
  EXPECT_TRUE(list.GetRecentProducts().empty());
  list.DestroyWindow();
  StockMgr()->ReclaimPoolStockKey();
  EXPECT_EQ(StockMgr()->GetPoolStockKey("FITX00.TF"), nullptr);
  EXPECT_EQ(StockMgr()->GetPoolCount(), before);
}

TEST_F(QTProductListWnd3Test, SeedingWithoutSymbolGroupsLeavesTheListUnseeded) {
  // The settings' refresh reads them only with flag 0 and an owner that has settings.
  owner.withSettings = false;
  list.RefreshFromSettings(0);
  owner.withSettings = true;
  list.RefreshFromSettings(1);
  list.RefreshFromSettings(0);
  EXPECT_TRUE(list.GetProductList().empty());
  EXPECT_FALSE(list.IsSeeded());
  list.SetCurrentSymbol("FITX00.TF", 1);
  EXPECT_TRUE(list.GetRecentProducts().empty());
}

}  // namespace
