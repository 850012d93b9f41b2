// The price ladder's host window over a futures key of the simulated market,
// against a test owner: the grid's notifications, buttons, typed prices and
// keys become exactly the owner's orders and cancels they stand for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/LadderCentring1.h"
#include "qo/quicktrade/LadderPrices.h"
#include "qo/quicktrade/QTLadderWnd.h"
#include "qo/quicktrade/QTLadderWnd2.h"
#include "qo/quicktrade/QTLadderWnd3.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeHost2.h"
#include "qo/quicktrade/QuickTradeHost3.h"
#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/ReportMessages.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/MessageBox.h"
#include "win/Messages.h"
#include "win/Surface.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A futures contract at 18000 without limits: the fixed ladder, row 50 at 18000, a point a row.
void MakeFixedLadderContract(CStockKey* key) {
  key->SetDecimalPt(0);
  key->SetSpreadRule(-1);
  // Zero in both fields means no limits. Tests that want the full ladder, running from limit to
  // limit, set the two fields themselves and refresh.
  for (int f : {FIELD_UPPER_LIMIT, FIELD_LOWER_LIMIT}) key->SetField(f, 0);
  key->SetField(FIELD_LAST_PRICE, 18000);
  // Kept apart from the last price, so a ladder built around the reference price would fail the
  // fixture's check of row 50.
  key->SetField(FIELD_REF_PRICE, 17950);
}

constexpr const char* kSymbol = "FITX00.TF";

// What the ladder asked of its window.
struct OwnerCall {
  // Parts a call does not have stay at zero or empty. Since whole calls are compared, a price or
  // type sent where none belongs also fails the test.
  OwnerCall(std::string w, int s = 0, int t = 0, double p = 0, std::vector<double> ps = {})
      : what(std::move(w)), side(s), priceType(t), price(p), prices(std::move(ps)) {}
  std::string what;
  int side;
  int priceType;
  double price;
  std::vector<double> prices;
  // The prices compare exactly, which holds here because they are whole numbers that a double
  // stores without rounding.
  bool operator==(const OwnerCall& o) const {
    return what == o.what && side == o.side && priceType == o.priceType && price == o.price &&
           prices == o.prices;
  }
};
// Lets a failed comparison print calls in readable form, such as "SendAtPrice(B, 0, 18000, 0
// prices)". A call without a side prints '-' in place of a zero character.
std::ostream& operator<<(std::ostream& os, const OwnerCall& c) {
  return os << c.what << "(" << static_cast<char>(c.side ? c.side : '-') << ", " << c.priceType
            << ", " << c.price << ", " << c.prices.size() << " prices)";
}

// Orders, cancels, quick-bar values and handed-on keys go into one list in the order they arrive.
// The other requests are answered with 0 and left out, so tests can compare the whole list without
// allowing for them.
class CTestOwner : public IQuickTradeHost3 {
 public:
  int CancelSide(int nSide) override { return Log({"CancelSide", nSide}); }
  int CancelAtPrice(double dPrice, int nSide) override {
    return Log({"CancelAtPrice", nSide, 0, dPrice});
  }
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) override {
    return Log({"SendAtPrices", nSide, nPriceType, 0, prices});
  }
  int SendAtPrice(int nSide, int nPriceType, double dPrice) override {
    return Log({"SendAtPrice", nSide, nPriceType, dPrice});
  }
  int Requery() override { return 0; }
  // Hands out the owner's own object, not a copy. Tests change it in place and then call Apply to
  // pass the change to the ladder.
  CQTSetting3* GetSettings() override { return &settings; }
  int ApplySettings(const CQTSetting3*, int) override { return 0; }
  CQTBarState* GetBarState() override { return &barState; }
  int ApplyBarState(const CQTBarState*) override { return 0; }
  int ChangeSymbol(const std::string&, int) override { return 0; }
  int RequestTrim() override { return 0; }
  int ResetQuery() override { return 0; }
  int ToggleProductList() override { return 0; }
  // The value travels in the price field, as the key does in HandleKey, so the digit 3 is expected
  // as a price of 3.
  int NotifyQuickBar(int nValue) override { return Log({"NotifyQuickBar", 0, 0, double(nValue)}); }
  int FocusLadderIfKeyboard() override { return 0; }
  int SetLadderFocus(int) override { return 0; }
  int HandleKey(UINT nKey) override { return Log({"HandleKey", 0, 0, double(nKey)}); }

  int Log(OwnerCall c) {
    calls.push_back(std::move(c));
    return 1;
  }
  std::vector<OwnerCall> calls;
  CQTSetting3 settings;
  CQTBarState barState;
};

// The caller keeps the order alive; UpdateOrders is given bare pointers to it. What is left to
// cancel is the volume less the matched part.
std::unique_ptr<COrder> HeldOrder(int side, double price, int volume, int matched) {
  auto o = std::make_unique<COrder>();
  o->m_nSide = side;
  o->m_dPrice = price;
  o->m_nVolume = volume;
  o->m_nMatchVol = matched;
  o->m_nActions = 1;
  return o;
}

// The fixture runs the ladder on a real pool key whose prices the test sets by hand. Input goes in
// as grid notifications, button ids or keys, and the outcome is read from m_owner's calls and the
// grid's cells.
class QTLadderWnd3Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket();
    m_top.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;  // the key keeps the fields the test gives it
    };
    ASSERT_TRUE(m_top.CreateTop(0, 0, 380, 720));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_top.GetSafeHwnd()));
    ASSERT_TRUE(m_pool.AddPoolStockKey(kSymbol));
    m_key = m_pool.GetPoolStockKey(kSymbol);
    ASSERT_NE(m_key, nullptr);
    // The contract is shaped before SetSymbol, which builds the rows from the key. The owner, the
    // pool and the settings are in place by then too.
    MakeFixedLadderContract(m_key);
    m_ladder.SetOwner(&m_owner);
    m_ladder.SetPoolMgr(&m_pool);
    ASSERT_TRUE(
        m_ladder.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 370, 710), &m_top, 100));
    Apply();
    ASSERT_TRUE(m_ladder.SetSymbol(kSymbol));
    PumpPosted();
    // The tests' row numbers rest on these two checks: at a point a row, the price of a row is
    // 18050 less its index, so row 48 is 18002, row 49 is 18001 and row 51 is 17999.
    ASSERT_EQ(m_ladder.GetRowPrices().RowCount(), 101);
    ASSERT_EQ(m_ladder.GetRowPrices().PriceAt(50), 18000);
    // Drops whatever the setting up made the ladder ask for, so each test starts from an empty
    // record.
    m_owner.calls.clear();
  }
  void TearDown() override {
    // The ladder goes before the pool it points to is emptied, and the engine stops before the
    // window whose handle it was given is destroyed.
    m_ladder.DestroyWindow();
    m_pool.ClearPoolStockKey();
    qoStockFini();
    StopSimEngine();
    m_top.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }
  void Apply() {
    m_ladder.ApplySettings(&m_owner.settings, &m_owner.barState);
    // Work the ladder posts to itself is done before Apply returns, so a test can act on the new
    // settings in its next line.
    PumpPosted();
  }
  // A notification of the grid on the cell of a row and column.
  LRESULT Notify(UINT code, int row, int column) {
    CQTQotReportCtrl3* grid = m_ladder.GetLadderCtrl();
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = grid->GetSafeHwnd();
    nm.hdr.idFrom = kLadderGridId;
    nm.hdr.code = code;
    nm.pRow = grid->GetRows()->GetAt(row);
    nm.pColumn = grid->GetColumns()->GetAt(column);
    // The item is looked up only through a row that exists; without one, the notification carries
    // a null item as well.
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    // SendMessage waits for the handler, so the structure can live on the stack, and the handler's
    // own result comes back for the test to check.
    return m_ladder.SendMessage(WM_NOTIFY, kLadderGridId, reinterpret_cast<LPARAM>(&nm));
  }
  CXTPReportRecord* Record(int row) const {
    return m_ladder.GetLadderCtrl()->GetRecords()->GetAt(row);
  }
  std::string Caption(int row, int column) const {
    return Record(row)->GetItem(column)->GetCaption(nullptr);
  }
  // A cell that is not a button cell counts as showing no cancel. Otherwise the enabled state of
  // the button's first action decides.
  bool CancelShown(int row, int column) const {
    auto* cell = dynamic_cast<CQuickRecItemStateButton*>(Record(row)->GetItem(column));
    return cell && cell->GetActions()->GetAt(0)->bEnabled != 0;
  }

  std::filesystem::path m_base;
  CRecordingWnd m_top{"top"};
  CStockkeyPoolMgr m_pool;
  CStockKey* m_key = nullptr;
  CTestOwner m_owner;
  CQTLadderWnd3 m_ladder;
};

TEST_F(QTLadderWnd3Test, AClickSendsOneOrderAndADoubleClickNotTwo) {
  const OwnerCall buy{"SendAtPrice", 'B', 0, 18000};
  // Single-click mode: the double click's own notifications send nothing more.
  m_owner.settings.SetClickMode(0);
  Apply();
  // Click, double click, click is what one double click on a cell delivers here. Only the first
  // may send, or a quick hand would place the order twice.
  EXPECT_EQ(Notify(NM_CLICK, 50, 1), 1);
  Notify(NM_DBLCLK, 50, 1);
  Notify(NM_CLICK, 50, 1);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{buy});
  // Another cell is another order.
  Notify(NM_CLICK, 49, 4);
  ASSERT_EQ(m_owner.calls.size(), 2u);
  // Row 49 is 18050 - 49 = 18001, and column 4 is on the sell side where column 1 is on the buy
  // side.
  EXPECT_EQ(m_owner.calls[1], (OwnerCall{"SendAtPrice", 'S', 0, 18001}));

  // Double-click mode: only the double click acts.
  m_owner.calls.clear();
  m_owner.settings.SetClickMode(1);
  Apply();
  // The result 0 says the click was not acted on, against the 1 of single-click mode.
  EXPECT_EQ(Notify(NM_CLICK, 50, 1), 0);
  Notify(NM_DBLCLK, 50, 1);
  Notify(NM_CLICK, 50, 1);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{buy});

  // The price column, the summary row and a symbol missing from the pool do
  // nothing.
  m_owner.calls.clear();
  Notify(NM_DBLCLK, 50, 3);
  const int summary = m_ladder.GetLadderCtrl()->GetLastVisibleRow();
  // Makes sure the summary row lies below row 50, so the check does not fall on an ordinary price
  // row.
  ASSERT_GT(summary, 50);
  EXPECT_TRUE(m_ladder.IsSummaryRow(summary));
  Notify(NM_DBLCLK, summary, 1);
  // The row and its price are still on the grid, and the same double click sent a buy a moment
  // ago. Only the missing key keeps it from sending now.
  m_pool.DelPoolStockKey(kSymbol);
  Notify(NM_DBLCLK, 50, 1);
  EXPECT_TRUE(m_owner.calls.empty());
}

TEST_F(QTLadderWnd3Test, MultiOrderModeSendsTheRunOnce) {
  m_owner.settings.SetMultiOrderMode(1);
  m_owner.settings.SetMultiOrderCount(3);
  m_owner.settings.SetMultiOrderInterval(2);
  Apply();
  Notify(NM_DBLCLK, 50, 2);
  // Three prices two points apart, going down from the clicked one for a buy: 18000, 17998, 17996.
  // They must go out as one SendAtPrices call, not as three single orders.
  EXPECT_EQ(m_owner.calls,
            std::vector<OwnerCall>{(OwnerCall{"SendAtPrices", 'B', 0, 0, {18000, 17998, 17996}})});
}

TEST_F(QTLadderWnd3Test, CancelPerPriceCancelsOnlyThatPricesOrders) {
  QuickTradePriceLevel buys, sells;
  std::vector<std::unique_ptr<COrder>> held;
  held.push_back(HeldOrder('B', 18000, 3, 1));
  held.push_back(HeldOrder('B', 18000, 2, 0));
  held.push_back(HeldOrder('B', 17999, 1, 0));
  held.push_back(HeldOrder('S', 18002, 4, 0));
  std::vector<COrder*> orders;
  for (auto& o : held) orders.push_back(o.get());
  m_ladder.UpdateOrders(orders);
  // Volume first, matched in brackets, summed over the orders at the price: 3 + 2 = 5 and 1 + 0 =
  // 1.
  EXPECT_EQ(Caption(50, 1), "5(1)");
  EXPECT_EQ(Caption(51, 1), "1(0)");
  EXPECT_EQ(Caption(48, 5), "4(0)");
  // Column 0 holds the cancel buttons for buys and column 6 those for sells, so row 50, with buys
  // alone, shows only the left one.
  EXPECT_TRUE(CancelShown(50, 0));
  EXPECT_FALSE(CancelShown(50, 6));
  EXPECT_TRUE(CancelShown(48, 6));

  // Two buys rest at 18000, yet one call goes out: it names the price and the side and leaves
  // finding the orders to the owner.
  EXPECT_EQ(Notify(QOTN_ROW_ACTION, 50, 0), 1);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"CancelAtPrice", 'B', 0, 18000})});
  // No sell works at 18000: its button cell cancels nothing; a button cell's
  // notice on a text column is no cancel either.
  m_owner.calls.clear();
  Notify(QOTN_ROW_ACTION, 50, 6);
  Notify(QOTN_ROW_ACTION, 50, 1);
  EXPECT_TRUE(m_owner.calls.empty());

  // Right-button orders in single-click mode: a right click on the ask cancels
  // the sells there.
  m_owner.settings.SetRightButton(1);
  m_owner.settings.SetClickMode(0);
  Apply();
  Notify(NM_RCLICK, 48, 4);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"CancelAtPrice", 'S', 0, 18002})});

  // One level changed: only its row follows.
  auto moved = HeldOrder('B', 17999, 2, 2);
  // The order moves into the level's map, which owns it from here on.
  buys.emplace("k1", std::move(moved));
  m_ladder.UpdatePriceLevel(17999, 'B', &buys);
  EXPECT_EQ(Caption(51, 1), "2(2)");
  EXPECT_FALSE(CancelShown(51, 0));
  EXPECT_EQ(Caption(50, 1), "5(1)");
}

TEST_F(QTLadderWnd3Test, ATypedPriceOutsideTheLimitsAsksFirst) {
  m_key->SetField(FIELD_UPPER_LIMIT, 19000);
  m_key->SetField(FIELD_LOWER_LIMIT, 17000);
  m_ladder.Refresh();
  // 19000 down to 17000 is 2001 prices, and the full ladder has one row more. New limits reach the
  // rows through the Refresh above.
  ASSERT_EQ(m_ladder.GetRowPrices().RowCount(), 2002);
  win::CModalScript script;
  // Outside the limits, answered No: nothing goes out.
  script.Push(IDNO);
  // In a typed order 0 stands for buy and 1 for sell, as the 'B' and 'S' the owner receives below
  // show. 19500 lies above the upper limit of 19000.
  m_ladder.OnLadderOrder({0, 19500});
  ASSERT_EQ(script.Requests().size(), 1u);
  // The low four bits of a message box's flags hold its set of buttons; the mask leaves out the
  // icon and other options.
  EXPECT_EQ(script.Requests()[0].flags & 0x0F, static_cast<UINT>(MB_YESNO));
  EXPECT_TRUE(m_owner.calls.empty());
  // Answered Yes: it goes out as typed. Through the grid's message, which the
  // host frees.
  script.Push(IDYES);
  m_ladder.SendMessage(WM_QT_LADDER_ORDER,
                       reinterpret_cast<WPARAM>(new LadderPriceOrder{1, 16999}));
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"SendAtPrice", 'S', 0, 16999})});
  // Within the limits: no question.
  m_owner.calls.clear();
  m_ladder.OnLadderOrder({0, 18500});
  // Still the two questions asked for 19500 and 16999; 18500 added none.
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"SendAtPrice", 'B', 0, 18500})});
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(QTLadderWnd3Test, KeyboardTradingMovesTheCursorsAndOrdersAtThem) {
  m_owner.settings.SetKeyboardTrading(1);
  Apply();
  m_ladder.Refresh();
  EXPECT_EQ(m_ladder.GetCursors().buy, 50);  // both start on the last price
  // The cursors move in opposite directions: Up takes the buy cursor one row up, to 18001, and the
  // sell cursor one row down, to 17999.
  m_ladder.OnLadderKey(VK_UP, 0);            // 49 and 51
  EXPECT_EQ(m_ladder.GetCursors().buy, 49);
  EXPECT_EQ(m_ladder.GetCursors().sell, 51);
  m_ladder.OnLadderKey(VK_LEFT, 0);
  m_ladder.OnLadderKey(VK_RIGHT, 0);
  // A digit on the number pad reaches the quick bar as its value, here 3, not as its key code.
  m_ladder.OnLadderKey(VK_NUMPAD0 + 3, 0);
  m_ladder.OnLadderKey(VK_SPACE, 0);
  m_ladder.OnLadderKey(VK_ESCAPE, 0);
  const std::vector<OwnerCall> expected = {{"SendAtPrice", 'B', 0, 18001},
                                           {"SendAtPrice", 'S', 0, 17999},
                                           {"NotifyQuickBar", 0, 0, 3},
                                           {"CancelSide", 'N'},
                                           {"HandleKey", 0, 0, VK_ESCAPE}};
  // Left buys at the buy cursor, Right sells at the sell cursor and Space cancels with 'N' in
  // place of a side. The whole sequence is compared, so an extra call would show.
  EXPECT_EQ(m_owner.calls, expected);
  // Keys pressed on the grid come through the message loop once each, Escape
  // too, which the grid hands on itself before its parent sees the message.
  m_owner.calls.clear();
  // Posted rather than sent, so the keys take the way through the message loop that the direct
  // OnLadderKey calls above leave out.
  m_ladder.GetLadderCtrl()->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  m_ladder.GetLadderCtrl()->PostMessage(WM_KEYDOWN, VK_DOWN, 0);
  PumpPosted();
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"HandleKey", 0, 0, VK_ESCAPE})});
  EXPECT_EQ(m_ladder.GetCursors().buy, 50);  // Down once: back to 50 and 50
  EXPECT_EQ(m_ladder.GetCursors().sell, 50);
  // Keyboard trading off: only Escape, Home and Insert still reach the window.
  m_owner.calls.clear();
  m_owner.settings.SetKeyboardTrading(0);
  Apply();
  m_ladder.OnLadderKey(VK_LEFT, 0);
  m_ladder.OnLadderKey(VK_INSERT, 0);
  EXPECT_EQ(m_owner.calls, std::vector<OwnerCall>{(OwnerCall{"HandleKey", 0, 0, VK_INSERT})});
}

TEST_F(QTLadderWnd3Test, HeaderButtonsAndCentring) {
  m_ladder.OnLadderButton(kLadderBtnBuyOrders);
  m_ladder.OnLadderButton(kLadderBtnAsk);
  // The ask button's order carries price type 4 and no price of its own, so the price field stays
  // 0.
  const std::vector<OwnerCall> expected = {{"CancelSide", 'B'}, {"SendAtPrice", 'S', 4, 0}};
  EXPECT_EQ(m_owner.calls, expected);
  // 25109 flips the window's centring flag and the ladder follows it.
  EXPECT_FALSE(m_ladder.IsCentring());
  m_ladder.OnLadderButton(kLadderBtnCentre);
  EXPECT_EQ(m_owner.barState.GetCenterFlag(), 1);
  EXPECT_TRUE(m_ladder.IsCentring());
  EXPECT_TRUE(m_ladder.GetLadderCtrl()->IsCentrePressed());
  EXPECT_FALSE(m_ladder.GetLadderCtrl()->IsScrollEnabled());
  // Centring rebuilds the fixed ladder around a moved price.
  m_key->SetField(FIELD_LAST_PRICE, 18020);
  m_ladder.Refresh();
  // The middle row stays row 50 and the prices shift under it, by 20 points here.
  EXPECT_EQ(m_ladder.GetRowPrices().PriceAt(50), 18020);
  m_ladder.OnLadderButton(kLadderBtnCentre);
  EXPECT_FALSE(m_ladder.IsCentring());
  EXPECT_TRUE(m_ladder.GetLadderCtrl()->IsScrollEnabled());
}

TEST_F(QTLadderWnd3Test, FramesShowWhenKeysTrade) {
  // Four one-pixel frames around the grid, read on the left edge halfway down.
  auto frames = [this] {
    // Painting is let through first, or the pixels read would still show the state before the last
    // change.
    PumpPosted();
    CRect rc;
    m_ladder.GetClientRect(&rc);
    std::vector<COLORREF> out;
    // Halfway down the edge is clear of the corners, where the top and bottom frames would meet
    // the left one.
    for (int x = 0; x < 4; ++x) out.push_back(m_ladder.GetSurface().GetPixel(x, rc.Height() / 2));
    return out;
  };
  const COLORREF trade = GetColor(4);
  // The outer two frames look the same in both states; the inner two tell whether keys trade.
  EXPECT_EQ(frames(), (std::vector<COLORREF>{trade, trade, trade, 0xC0C0C0}));
  m_owner.settings.SetKeyboardTrading(1);
  Apply();
  m_ladder.FocusLadder();
  // The frames depend on the focus, so the pixels are read only once the grid really has it.
  ASSERT_TRUE(PumpUntil([this] { return CWnd::GetFocus() == m_ladder.GetLadderCtrl(); }));
  EXPECT_EQ(frames(), (std::vector<COLORREF>{trade, trade, 0x7066F1, 0x7066F1}));
  // The grid sits inside them.
  CRect grid;
  m_ladder.GetLadderCtrl()->GetWindowRect(&grid);
  // GetWindowRect gives screen coordinates. In the ladder's own, the grid must start at (4, 4),
  // just inside the four frames.
  m_ladder.ScreenToClient(&grid);
  EXPECT_EQ(grid.TopLeft(), CPoint(4, 4));
}

}  // namespace

// ---- The second generation's host ----

namespace {

// Accepts each request with 1 and records nothing, since these tests look at the ladder itself.
// Settings handed to ApplySettings are copied into its own object, where a test can read back what
// the ladder changed.
class CTestOwner2 : public IQuickTradeHost2 {
 public:
  int CancelSide(int) override { return 1; }
  int CancelAtPrice(double, int) override { return 1; }
  int SendAtPrices(int, int, const std::vector<double>&) override { return 1; }
  int SendAtPrice(int, int, double) override { return 1; }
  int Requery() override { return 1; }
  CQTSetting2* GetSettings() override { return &settings; }
  int ApplySettings(const CQTSetting2* p, int) override {
    settings.CopyFrom(*p);
    return 1;
  }
  int ChangeSymbol(const std::string&, int) override { return 1; }
  int RequestTrim() override { return 1; }
  int ResetQuery() override { return 1; }
  CQTSetting2 settings;
};

// Sets up the same contract on the second generation's ladder. It also loads the resource library,
// which holds the texts the caption test compares with, and switches the centre lock off so that
// the scroll position comes from how the rows were built.
class EarlierLadderHostTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_base = PrepareSimMarket();
    // Taking the engine's notices here keeps simulated quotes out of the key, whose prices and
    // limits the tests set by hand.
    m_top.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_top.CreateTop(0, 0, 380, 720));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_top.GetSafeHwnd()));
    ASSERT_TRUE(m_pool.AddPoolStockKey(kSymbol));
    m_key = m_pool.GetPoolStockKey(kSymbol);
    ASSERT_NE(m_key, nullptr);
    MakeFixedLadderContract(m_key);
    m_ladder.SetOwner2(&m_owner);
    m_ladder.SetPoolMgr(&m_pool);
    ASSERT_TRUE(
        m_ladder.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 370, 710), &m_top, 100));
    m_owner.settings.SetCenterLock(0);
    m_ladder.ApplySettings(&m_owner.settings);
    ASSERT_TRUE(m_ladder.SetSymbol(kSymbol));
    PumpPosted();
  }
  void TearDown() override {
    m_ladder.DestroyWindow();
    m_pool.ClearPoolStockKey();
    qoStockFini();
    StopSimEngine();
    m_top.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    m_resources.Unload();
  }

  CResourceLibrary m_resources;
  std::filesystem::path m_base;
  CRecordingWnd m_top{"top"};
  CStockkeyPoolMgr m_pool;
  CStockKey* m_key = nullptr;
  CTestOwner2 m_owner;
  CQTLadderWnd2 m_ladder;
};

}  // namespace

TEST_F(EarlierLadderHostTest, RowsMadeAnewPutTheViewInTheMiddleOfTheScrollRange) {
  CQTQotReportCtrl3* grid = m_ladder.GetLadderCtrl();
  // Limits far from the last price: the full ladder, the last price near its end.
  m_key->SetField(FIELD_UPPER_LIMIT, 18090);
  m_key->SetField(FIELD_LOWER_LIMIT, 17990);
  m_ladder.Refresh();
  const int count = m_ladder.GetRowPrices().RowCount();
  // 18090 down to 17990 is 101 prices and one row more. The last price, 18000, stands 90 rows
  // down, far from the middle.
  ASSERT_EQ(count, 102);
  // Taken from the grid, because the number of rows on a page depends on the height of the window
  // and of a row.
  const int page = grid->GetPageRowCount();
  // The two positions must differ for this page size, or the checks below could not tell middle
  // from centred.
  ASSERT_NE(LadderMiddleTop(count - 1, page),
            LadderCentreTop(m_ladder.GetRowPrices().lastRow, page, count - 1));
  EXPECT_EQ(grid->GetTopRowIndex(), LadderMiddleTop(count - 1, page));
  // A symbol change centres on the last price.
  ASSERT_TRUE(m_ladder.SetSymbol(kSymbol));
  EXPECT_EQ(grid->GetTopRowIndex(),
            LadderCentreTop(m_ladder.GetRowPrices().lastRow, page, count - 1));
}

TEST_F(EarlierLadderHostTest, TheFirstBuildIsTheFullLadderOnceThereAreLimits) {
  m_key->SetField(FIELD_UPPER_LIMIT, 18090);
  m_key->SetField(FIELD_LOWER_LIMIT, 17990);
  // The fixture's ladder was first built without limits, so a new window is needed. The limits are
  // already in the key when its SetSymbol builds the rows for the first time.
  CQTLadderWnd2 fresh;
  fresh.SetOwner2(&m_owner);
  fresh.SetPoolMgr(&m_pool);
  ASSERT_TRUE(fresh.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 370, 710), &m_top, 101));
  fresh.ApplySettings(&m_owner.settings);
  ASSERT_TRUE(fresh.SetSymbol(kSymbol));
  EXPECT_EQ(fresh.GetRowPrices().RowCount(), 102);
  EXPECT_EQ(fresh.GetRowPrices().PriceAt(0), 18090);
  // Destroyed here, while its parent and the pool still exist; TearDown knows only the fixture's
  // own ladder.
  fresh.DestroyWindow();
}

TEST_F(EarlierLadderHostTest, TheFirstGenerationsFixedLadderHasTheLastPriceInRow49) {
  CQTLadderWnd first;
  first.SetPoolMgr(&m_pool);
  ASSERT_TRUE(first.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 370, 710), &m_top, 102));
  ASSERT_TRUE(first.SetSymbol(kSymbol));
  ASSERT_EQ(first.GetRowPrices().RowCount(), 101);
  // One row higher than in the second generation: the price of a row is 18049 less its index here,
  // against 18050 there.
  EXPECT_EQ(first.GetRowPrices().PriceAt(49), 18000);
  EXPECT_EQ(first.GetRowPrices().PriceAt(50), 17999);
  EXPECT_EQ(first.GetRowPrices().lastRow, 49);
  EXPECT_EQ(m_ladder.GetRowPrices().PriceAt(50), 18000) << "the second's stays on row 50";
  first.DestroyWindow();
}

TEST_F(EarlierLadderHostTest, TheColumnsCarryTheEarlierCaptions) {
  CXTPReportColumns* columns = m_ladder.GetLadderCtrl()->GetColumns();
  ASSERT_EQ(columns->GetCount(), kLadderColumnCount);
  for (int i = 0; i < kLadderColumnCount; ++i) {
    const std::string text = win::LoadStringText(60500 + static_cast<UINT>(i));
    // Checked before the comparison, as a text missing from the resources would otherwise agree
    // with a blank caption.
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_EQ(columns->GetAt(i)->GetCaption(), text) << i;
  }
}

TEST_F(EarlierLadderHostTest, TheStepButtonsEndTheCentringAndLeaveTheFocusAlone) {
  m_owner.settings.SetCenterLock(1);
  m_ladder.ApplySettings(&m_owner.settings);
  // The focus is put on the top window first, so a ladder that took it on the button press would
  // be noticed.
  m_top.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &m_top);
  m_ladder.OnLadderButton(kLadderBtnUp5);
  // The press must reach the owner's settings, not just the ladder's own state.
  EXPECT_EQ(m_owner.settings.GetCenterLock(), 0);
  EXPECT_EQ(CWnd::GetFocus(), &m_top);
}
