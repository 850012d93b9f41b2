// The single-order entry view and its order bar: the order the form makes of what was entered
// (markets, units, price types, open/close, time in force, texts that are no numbers), the views
// of the three markets with their bar at the top, an order put into the bar, and the bar's send
// reaching the trading model, whose refusal the status line then shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/order/TradeBar.h"
#include "qo/order/ViezOvudo.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTexts.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/ModalHook.h"

namespace {

// BuildOrder is static and takes the entry as plain data, so these cases need no window, view or
// login.
TEST(TradeBarOrderTest, TheFormsEntryBecomesTheOrderOfItsMarket) {
  struct Case {
    const char* what;
    // In order: market, account, side, symbol text, price text, price type, volume text,
    // open/close and time in force. Time in force 0, 1 and 2 become ROD, IOC and FOK; price type 1
    // becomes a market order.
    TradeBarEntry entry;
    // Stock volume is entered in lots of 1000: "3" gives 3000 shares, while 2 contracts or 500
    // Hong Kong shares stay as entered. 9999999 lots would be 9999999000 shares, more than an int
    // holds, and give 0 instead of a wrapped number; 999999999 contracts still fit and are kept.
    int dealType, side, volume, priceType, offset, cond;
    // A market order carries price 0 although 85 was entered, and "12x" gives 0, not the 12 it
    // starts with.
    double price;
    const char* symbol;
  } cases[] = {
      // A stock order keeps no open/close.
      {"stock lots", {0, "S1", 'B', " 2330 ", "601.5", 0, "3", 2, 1}, DEAL_STOCK, 'B', 3000,
       NX_PT_LIMIT, 0, NX_COND_IOC, 601.5, "2330"},
      {"futures contracts", {1, "F1", 'S', "fitx00.tf", "22150", 0, "2", 1, 1}, DEAL_FUTURE, 'S',
       2, NX_PT_LIMIT, 1, NX_COND_IOC, 22150, "FITX00.TF"},
      {"option at market", {2, "F1", 'B', "TXO22600L6", "85", 1, "4", 3, 2}, DEAL_OPTION, 'B', 4,
       NX_PT_MARKET, 3, NX_COND_FOK, 0, "TXO22600L6"},
      {"hong kong shares", {3, "H1", 'S', "0700.HK", "388.2", 0, "500", 2, 0}, DEAL_HK, 'S', 500,
       NX_PT_LIMIT, 0, NX_COND_ROD, 388.2, "0700.HK"},
      // Texts that are no numbers, no side: the model's checks name what is missing.
      {"no numbers", {0, "S1", 'N', "2330", "12x", 0, "-1", 0, 0}, DEAL_STOCK, 'N', 0,
       NX_PT_LIMIT, 0, NX_COND_ROD, 0, "2330"},
      {"past the int range", {1, "F1", 'B', "FITX00", "1", 0, "999999999", 0, 0}, DEAL_FUTURE,
       'B', 999999999, NX_PT_LIMIT, 0, NX_COND_ROD, 1, "FITX00"},
      {"stock lots past the int range", {0, "S1", 'B', "2330", "1", 0, "9999999", 0, 0},
       DEAL_STOCK, 'B', 0, NX_PT_LIMIT, 0, NX_COND_ROD, 1, "2330"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COrder order;
    // A leftover order number, so that the empty check at the end of the loop shows BuildOrder
    // clearing what the order held before.
    order.m_strOrderNo = "old";
    CTradeBar::BuildOrder(c.entry, "RUVO", order);
    EXPECT_EQ(order.m_strServiceID, "RUVO");
    EXPECT_EQ(order.m_nDealType, c.dealType);
    EXPECT_EQ(order.m_strAccountID, c.entry.strAccount);
    EXPECT_EQ(order.m_nSide, c.side);
    EXPECT_EQ(order.m_strSymbol, c.symbol);
    EXPECT_EQ(order.m_nVolume, c.volume);
    EXPECT_EQ(order.m_nPriceType, c.priceType);
    EXPECT_DOUBLE_EQ(order.m_dPrice, c.price);
    EXPECT_EQ(order.m_nOffset, c.offset);
    EXPECT_EQ(order.m_nCond, c.cond);
    EXPECT_TRUE(order.m_strOrderNo.empty());  // a new order every time
  }
}

class OrderEntryViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load() only leaves Load(); the macro makes SetUp stop as well, so the
    // test body is not run without resources.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 900, 400));
  }
  // Runs in reverse of the set-up: the windows go first, then the trading model they can call,
  // then the resources, and the base fixture last.
  void TearDown() override {
    host.DestroyWindow();
    DealMgr()->Term();
    resources.Unload();
    UiTest::TearDown();
  }
  // Creates the view from its runtime class name, so a class that is not registered under that
  // name fails here. The checks are EXPECTs because ASSERT needs a void function; callers must
  // therefore test the result for nullptr. They end the view with DestroyWindow() and do not
  // delete it.
  CViezOvudo* Make(const char* className) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    auto* v = dynamic_cast<CViezOvudo*>(cls->CreateObject());
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 380), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->OnInitialUpdate();
    return v;
  }
  // Looks the control up in the bar's window, not in the view. The result is nullptr when the bar
  // has no window, the id is absent or the control is not a T.
  template <class T>
  static T* Control(CViezOvudo* v, UINT id) {
    CWnd* bar = v->GetTradeBar()->GetWnd();
    return bar ? dynamic_cast<T*>(bar->GetDlgItem(static_cast<int>(id))) : nullptr;
  }
  // Shown within the form (the test's host window itself is never shown).
  static bool Shown(CViezOvudo* v, UINT id) {
    CWnd* w = Control<CWnd>(v, id);
    return w && (w->GetStyle() & WS_VISIBLE) != 0;
  }
  static std::string TextOf(CViezOvudo* v, UINT id) {
    std::string text;
    if (CWnd* w = Control<CWnd>(v, id)) w->GetWindowText(text);
    return text;
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
};

TEST_F(OrderEntryViewTest, EachMarketsViewIsMadeByNameWithItsBarAtTheTop) {
  struct Case {
    const char* name;
    // The value GetTrade() reports. Hong Kong is 6 here but 3 in the entry that BuildOrder takes,
    // so the two numberings must not be mixed.
    int market;
    UINT unit;
    bool offset;
  } cases[] = {{"CViezOvudo", 0, TXT_UNIT_LOT, false},
               {"CViezOvudoFutOpt", 1, TXT_UNIT_CONTRACT, true},
               {"CViewHKTrade", 6, TXT_UNIT_SHARE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CViezOvudo* v = Make(c.name);
    ASSERT_NE(v, nullptr);
    CTradeBar* bar = v->GetTradeBar();
    ASSERT_TRUE(bar->HasWindow());
    EXPECT_EQ(bar->GetTrade(), c.market);
    CRect rc;
    bar->GetWnd()->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates; the bar's place at 0, 0 only holds in the view's
    // own.
    v->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.Width(), 880);
    EXPECT_EQ(rc.Height(), bar->GetHeight());
    EXPECT_EQ(TextOf(v, IDC_TRADEBAR_UNIT), TradeLoadString(c.unit));
    // Shown() is also false for a missing control, so the list must first be proved to exist: in
    // the stock and Hong Kong views it is hidden, not left out.
    ASSERT_NE(Control<CWnd>(v, IDC_TRADEBAR_OFFSET), nullptr);
    EXPECT_EQ(Shown(v, IDC_TRADEBAR_OFFSET), c.offset);
    EXPECT_NE(bar->GetActiveTradeDlgInterface(), nullptr);
    EXPECT_NE(bar->GetActiveTradeDlgDealHelper(), nullptr);
    v->DestroyWindow();
  }
}

TEST_F(OrderEntryViewTest, AnOrderPutIntoTheViewFillsTheFormOfItsMarket) {
  CViezOvudo* v = Make("CViezOvudo");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->LoadOrder(nullptr), 0);
  COrder order;
  order.m_nDealType = DEAL_FUTURE;
  order.m_nSide = NX_SIDE_SELL;
  order.m_strSymbol = "FITX00.TF";
  order.m_dPrice = 22150;
  order.m_nPriceDecimals = 0;
  order.m_nVolume = 2;
  order.m_nOffset = 1;
  order.m_nCond = NX_COND_IOC;
  // The view was made for stocks; the order's deal type switches the bar to market 1 and brings up
  // the open/close list.
  ASSERT_EQ(v->LoadOrder(&order), 1);
  EXPECT_EQ(v->GetTradeBar()->GetTrade(), 1);
  EXPECT_EQ(v->GetTradeBar()->GetDealType(), DEAL_FUTURE);
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_SYMBOL), "FITX00.TF");
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_PRICE), "22150");
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_VOLUME), "2");
  EXPECT_EQ(Control<CButton>(v, IDC_TRADEBAR_SELL)->GetCheck(), BST_CHECKED);
  EXPECT_EQ(Control<CButton>(v, IDC_TRADEBAR_BUY)->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Control<CComboBox>(v, IDC_TRADEBAR_OFFSET)->GetCurSel(), 1);
  EXPECT_EQ(Control<CComboBox>(v, IDC_TRADEBAR_COND)->GetCurSel(), 1);
  EXPECT_TRUE(Shown(v, IDC_TRADEBAR_OFFSET));
  // A stock order in lots.
  COrder stock;
  // No deal type is set: an order left at its defaults is taken as a stock order, which switches
  // the bar back to market 0. Its 3000 shares then show as 3 lots, the reverse of what BuildOrder
  // does.
  stock.m_strSymbol = "2330";
  stock.m_nSide = NX_SIDE_BUY;
  stock.m_nVolume = 3000;
  stock.m_dPrice = 601.5;
  ASSERT_EQ(v->LoadOrder(&stock), 1);
  EXPECT_EQ(v->GetTradeBar()->GetTrade(), 0);
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_VOLUME), "3");
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_PRICE), "601.50");
  EXPECT_FALSE(Shown(v, IDC_TRADEBAR_OFFSET));
  // A spread of two legs is not taken: the form would send its first leg at the pair's price.
  COrder spread;
  spread.m_nDealType = DEAL_OPT_SPREAD;
  spread.m_strSymbol = "TXO21500A7.TF";
  spread.m_strLeg2Symbol = "TXO21600A7.TF";
  spread.m_nSide = NX_SIDE_SELL;
  spread.m_dPrice = 80.5;
  spread.m_nVolume = 1;
  // The refusal must come before any field is written, since the checks below still find the stock
  // order in the form.
  EXPECT_EQ(v->LoadOrder(&spread), 0);
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_STATUS), TradeLoadString(TXT_BAR_TWO_LEGS));
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_SYMBOL), "2330") << "the form keeps what it held";
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_PRICE), "601.50");
  v->DestroyWindow();
}

TEST_F(OrderEntryViewTest, TheSendButtonHandsTheOrderToTheModelAndShowsItsAnswer) {
  CViezOvudo* v = Make("CViezOvudo");
  ASSERT_NE(v, nullptr);
  COrder stock;
  stock.m_strSymbol = "2330";
  stock.m_nSide = NX_SIDE_BUY;
  stock.m_nVolume = 1000;
  stock.m_dPrice = 600;
  ASSERT_EQ(v->LoadOrder(&stock), 1);
  std::vector<std::string> boxes;
  // Stands in for the user while it is in scope: it records the text of each message box and
  // answers OK, so Click() returns without waiting.
  win::CModalScript script([&boxes](const win::ModalRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  // No trade login: the model's check refuses it before anything goes out.
  Control<CButton>(v, IDC_TRADEBAR_SEND)->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], TradeLoadString(TXT_NOT_CONNECTED));
  EXPECT_EQ(TextOf(v, IDC_TRADEBAR_STATUS), TradeLoadString(TXT_NOT_CONNECTED));
  // The button must be usable again after a refusal, or the user could not send a second time.
  EXPECT_TRUE(Control<CWnd>(v, IDC_TRADEBAR_SEND)->IsWindowEnabled());
  v->DestroyWindow();
}

}  // namespace
