// The edition basket: its row's cells by deal kind, the checks of a row's own send and of each
// checked row of a batch, typed volumes and price types; and the basket made by class name as
// the trade page makes it, whose checked rows go to the loopback broker through the trading
// model: a batch with a failing row sends nothing (logged, the row focused), accepted rows
// leave, refused ones stay, and a basket that keeps its orders keeps them all.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../report/ViewTradeSupport.h"
#include "QOVObj/QOVTrade.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/TradeBar.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/trade/RuvoBasketRules.h"
#include "qo/trade/RuvoBasketSupport.h"
#include "qo/trade/RuvoStockTradeRec.h"
#include "qo/trade/ViewRuvoTradeM.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/QotPicker.h"
#include "qoUtil/QoLogMgr.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"

namespace {

// Builds a limit order for 2000 shares at 600 unless told otherwise. The symbol follows the deal
// kind, 0700.HK for Hong Kong and 2330.TW for all others. The price type is not set here, and the
// tests below count on COrder starting out as a limit order. Both account fields hold the login
// id, so that the loopback broker knows the account.
COrder RuvoOrder(int dealKind, int tradeType = NX_TT_NORMAL, int side = NX_SIDE_BUY,
                 int volume = 2000, double price = 600) {
  COrder o;
  o.m_nDealType = dealKind;
  o.m_nTradeType = tradeType;
  o.m_nSide = side;
  o.m_strSymbol = dealKind == DEAL_HK ? "0700.HK" : "2330.TW";
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_nPriceDecimals = 2;
  o.m_strAccountID = CViewTradeService::kLoginId;
  o.m_strAccountText = CViewTradeService::kLoginId;
  o.m_strServiceID = CViewTradeService::kService;
  return o;
}

// The row receives raw pointers: both button arrays are released and the order is copied onto the
// heap, and nothing here frees them afterwards. Because of the copy, a caller can go on changing
// its own order without touching the row. The first array carries two buttons, 6905 and 6907, the
// second only 6907.
std::unique_ptr<CRuvoStockTradeRec> MakeRuvoRow(const COrder& order, int check = 1) {
  auto first = std::make_unique<CQuickButtonArray>();
  first->Add(6905, 5);
  first->Add(6907, 7);
  auto second = std::make_unique<CQuickButtonArray>();
  second->Add(6907, 7);
  return std::make_unique<CRuvoStockTradeRec>(check, first.release(), new COrder(order),
                                              second.release());
}

// Gives null when the cell is of another class, so asserting that the result is not null checks
// the kind of cell as well as its presence. Callers that dereference it at once rely on the row
// having the expected layout.
template <class T>
T* RuvoCell(CXTPReportRecord& row, int index) {
  return dynamic_cast<T*>(row.GetItem(index));
}

// The string resources are loaded first because captions and choice texts are compared with the
// string table through win::LoadStringText. ASSERT_NO_FATAL_FAILURE is needed since a fatal
// assertion inside a helper ends only that helper, not its caller.
class RuvoStockTradeRecTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(resources.Load()); }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

// Checks the layout rule by itself and then a row really built for the same deal kind, so that the
// rule, the cell count and the row's constructor cannot drift apart. For DEAL_HK that means
// RUVO_ROW_HK, 15 cells and the quote in cell 7.
TEST_F(RuvoStockTradeRecTest, TheDealKindChoosesTheLayout) {
  struct Case {
    int dealKind;
    RuvoRowLayout layout;
    int cells;
    int quoteCell;
  };
  // The columns are deal kind, layout, number of cells and index of the quote cell. The last
  // entry, 42, is none of the named kinds and must fall back to the stock layout instead of
  // failing.
  const Case cases[] = {
      {DEAL_STOCK, RUVO_ROW_STOCK, 15, 10},   {DEAL_FUTURE, RUVO_ROW_FUTOPT, 11, 6},
      {DEAL_OPTION, RUVO_ROW_FUTOPT, 11, 6},  {DEAL_OPT_SPREAD, RUVO_ROW_FUTOPT, 11, 6},
      {DEAL_FUT_SPREAD, RUVO_ROW_FUTOPT, 11, 6}, {DEAL_FOREIGN, RUVO_ROW_EMERGE, 11, 7},
      {DEAL_HK, RUVO_ROW_HK, 15, 7},          {42, RUVO_ROW_STOCK, 15, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dealKind);
    EXPECT_EQ(RuvoRowLayoutOf(c.dealKind), c.layout);
    COrder order = RuvoOrder(c.dealKind);
    order.m_nVolume = 1;
    auto row = MakeRuvoRow(order);
    ASSERT_EQ(row->GetItemCount(), c.cells);
    EXPECT_EQ(RuvoRowCellCount(c.layout), c.cells);
    EXPECT_TRUE(row->GetItem(0)->IsChecked()) << "the checked flag";
    auto* buttons = RuvoCell<CQuickRecItemButton>(*row, 1);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->GetActions()->GetSize(), 2) << "delete and send";
    EXPECT_NE(RuvoCell<CXTPReportRecordItemNumber>(*row, c.quoteCell), nullptr) << "the quote";
    ASSERT_NE(row->GetOrder(), nullptr);
    EXPECT_EQ(row->GetOrder()->m_nDealType, c.dealKind);
  }
}

// All cases hold 3000 shares to sell at 12.5, so only the trade type makes the difference. Board
// lots and fixed price show 3 in the volume cell (3000 / 1000), while both odd-lot types show
// 3000, because they count in shares.
TEST_F(RuvoStockTradeRecTest, StockRowsFollowTheirTradeType) {
  struct Case {
    const char* name;
    int tradeType;
    double volumeCell;
    bool creditEnabled, tifEnabled, priceEnabled, marketOffered;
  };
  // Odd lots lose the credit and time-in-force choices and the market price but keep a typed
  // price. Fixed price is the reverse: the price cell is inactive, yet the market option stays
  // enabled and credit and time in force remain open.
  const Case cases[] = {
      {"board lots", NX_TT_NORMAL, 3, true, true, true, true},
      {"intraday odd lots in shares", NX_TT_ODD_INTRADAY, 3000, false, false, true, false},
      {"odd lots in shares", NX_TT_ODD, 3000, false, false, true, false},
      {"fixed price", NX_TT_FIXED, 3, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = MakeRuvoRow(RuvoOrder(DEAL_STOCK, c.tradeType, NX_SIDE_SELL, 3000, 12.5));
    using S = CRuvoStockTradeRec::StockCell;
    auto* volume = RuvoCell<CQotRecItemComboSpin>(*row, S::kCellVolume);
    ASSERT_NE(volume, nullptr);
    EXPECT_DOUBLE_EQ(volume->GetValue(), c.volumeCell);
    // The comparison with FALSE turns a BOOL, where any nonzero value means true, into a bool that
    // can be compared with the expected flag.
    EXPECT_EQ(RuvoCell<CQotRecItemCombo>(*row, S::kCellCredit)->IsEnabled() != FALSE, c.creditEnabled);
    auto* tif = RuvoCell<CQotRecItemCombo>(*row, S::kCellTif);
    EXPECT_EQ(tif->IsEnabled() != FALSE, c.tifEnabled);
    EXPECT_EQ(tif->IsButtonShown() != FALSE, c.tifEnabled) << "no drop-down when inactive";
    auto* price = RuvoCell<CQotRecItemComboSpinButton2>(*row, S::kCellPrice);
    ASSERT_NE(price, nullptr) << "the price cell with its price-type button";
    EXPECT_EQ(price->IsEnabled() != FALSE, c.priceEnabled);
    EXPECT_EQ(price->IsOptionEnabled(NX_PT_MARKET) != 0, c.marketOffered);
    // The radio cell numbers its choices from 0, buy being 0 and sell 1.
    EXPECT_EQ(RuvoCell<CQotRecItemRadio>(*row, S::kCellSide)->GetSelected(), 1) << "sell";
    EXPECT_FALSE(row->GetItem(S::kCellPriceType5)->IsChecked());
  }
}

TEST_F(RuvoStockTradeRecTest, FutOptRowsShowTheirLegsAndOffsets) {
  // A two-leg order that buys one option and sells the other. Each leg carries its own side, which
  // is why the row's single side cell must be inactive below.
  COrder spread = RuvoOrder(DEAL_OPT_SPREAD, NX_TT_OPT_SPREAD, NX_SIDE_BUY, 1, 5);
  spread.m_strSymbol = "TXO20000L6";
  spread.m_strLeg2Symbol = "TXO20100L6";
  spread.m_nLeg1Side = NX_SIDE_BUY;
  spread.m_nLeg2Side = NX_SIDE_SELL;
  auto row = MakeRuvoRow(spread);
  auto* price = RuvoCell<CQotRecItemComboSpinButton>(*row, 8);
  ASSERT_NE(price, nullptr);
  EXPECT_FALSE(price->IsButtonShown()) << "an option spread has no drop-down";
  EXPECT_EQ(price->IsOptionEnabled(NX_PT_MARKET_RANGE), 0) << "nor the market range";
  EXPECT_TRUE(RuvoCell<CQotRecItemRadio>(*row, 4)->IsDisabled()) << "a two-leg side";
  EXPECT_NE(row->GetItem(5)->GetCaption(nullptr), spread.FormatSymbolString(0))
      << "the combined id";

  COrder futures = RuvoOrder(DEAL_FUTURE, NX_TT_NORMAL, NX_SIDE_BUY, 1, 20000);
  futures.m_strSymbol = "TXFL6";
  // Set before the row is built, because the time-in-force choices are read straight from the new
  // row with no event in between that could refresh them.
  futures.m_nPriceType = NX_PT_MARKET;
  auto futRow = MakeRuvoRow(futures);
  auto* tif = futRow->GetItem(10);
  ASSERT_NE(tif->GetEditOptions(nullptr), nullptr);
  auto* choices = tif->GetEditOptions(nullptr)->GetConstraints();
  ASSERT_EQ(choices->GetCount(), 2) << "a market order takes IOC and FOK";
  EXPECT_EQ(choices->GetAt(0)->m_dwData, static_cast<DWORD_PTR>(NX_COND_IOC));
  EXPECT_EQ(choices->GetAt(1)->m_dwData, static_cast<DWORD_PTR>(NX_COND_FOK));
  auto* offsets = futRow->GetItem(9)->GetEditOptions(nullptr)->GetConstraints();
  // 7 is 1 + 2 + 4, three bits set, and each bit stands for one offset choice, hence three
  // entries.
  EXPECT_EQ(offsets->GetCount(), 3) << "mask 7: new, close, day trade";
}

TEST_F(RuvoStockTradeRecTest, HongKongRowsOfferTheirUSPriceTypes) {
  struct Case {
    const char* market;
    bool enabled;
  };
  // The market code is matched without regard to case, so "us" enables the price-type cell just as
  // "US" does. For "HK" the cell is inactive and its value is not checked.
  for (const Case& c : {Case{"US", true}, Case{"us", true}, Case{"HK", false}}) {
    SCOPED_TRACE(c.market);
    COrder hk = RuvoOrder(DEAL_HK, NX_TT_NORMAL, NX_SIDE_BUY, 100, 320);
    hk.m_strExchange = c.market;
    hk.m_nPriceType = 6;
    hk.m_nOrderFlagCode = 2;
    hk.m_nProdFlag = 1;
    auto row = MakeRuvoRow(hk);
    auto* type = RuvoCell<CQotRecItemCombo>(*row, 13);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->IsEnabled() != FALSE, c.enabled);
    if (c.enabled) EXPECT_EQ(type->GetValue(), 6);
    EXPECT_EQ(row->GetItem(10)->GetCaption(nullptr), win::LoadStringText(63565));
    EXPECT_EQ(row->GetItem(12)->GetCaption(nullptr), win::LoadStringText(37230));
    // Hong Kong volumes are shown as they are: 100 in the order is 100 in the cell, without the
    // division by 1000 that board lots get.
    EXPECT_DOUBLE_EQ(RuvoCell<CQotRecItemComboSpin>(*row, 8)->GetValue(), 100) << "shares";
  }
}

// Runs the same order through the check of a row's own send and through the batch check, since the
// two do not agree everywhere. The batch result also carries a name for the log and tells whether
// the failing row gets the focus.
TEST(RuvoBasketRulesTest, TheChecksOfARowAndOfABatch) {
  struct Case {
    const char* name;
    COrder order;
    int lotSize;
    UINT rowMessage;
    UINT batchMessage;
    const char* batchName;
  };
  // Takes the order by value, changes the copy and returns it, so every case starts from an
  // unspoiled order with exactly one thing altered.
  auto with = [](COrder o, auto change) {
    change(o);
    return o;
  };
  const COrder stock = RuvoOrder(DEAL_STOCK);
  // With lots of 100, an emerging order for 150 shares is refused because it exceeds one lot and
  // leaves 50 over. 50 passes as less than a lot and 200 as two whole lots. 1500 with lots of 1000
  // gives the same message but is named CHECK_VOL instead of CHECK_ZERO. A lot size of 0 is passed
  // where lots play no part.
  const Case cases[] = {
      {"a good stock order", stock, 0, 0, 0, ""},
      {"no side", with(stock, [](COrder& o) { o.m_nSide = NX_SIDE_NONE; }), 0,
       IDS_BASKET_NEED_SIDE, IDS_BASKET_NEED_SIDE, "CHECK_BS"},
      {"no volume", with(stock, [](COrder& o) { o.m_nVolume = 0; }), 0, IDS_BASKET_NEED_VOLUME,
       IDS_BASKET_NEED_VOLUME, "CHECK_VOL"},
      {"a limit without price", with(stock, [](COrder& o) { o.m_dPrice = 0; }), 0,
       IDS_BASKET_NEED_PRICE, IDS_BASKET_NEED_PRICE, "CHECK_PRICE"},
      {"a market order without price",
       with(stock, [](COrder& o) { o.m_dPrice = 0; o.m_nPriceType = NX_PT_MARKET; }), 0, 0, 0, ""},
      {"stopped", with(stock, [](COrder& o) { o.m_nOrderFlags = ORDER_FLAG_STOPPED; }), 0, 0,
       IDS_BASKET_MARKET_STOPPED, "CHECK_STOP"},
      // Emerging orders count shares (the model's unit 1, at most 499).
      {"emerging 150 of lots of 100",
       with(RuvoOrder(DEAL_FOREIGN, NX_TT_FOREIGN), [](COrder& o) { o.m_nVolume = 150; }), 100,
       IDS_BASKET_WHOLE_LOTS, IDS_BASKET_WHOLE_LOTS, "CHECK_ZERO"},
      {"emerging 50", with(RuvoOrder(DEAL_FOREIGN, NX_TT_FOREIGN), [](COrder& o) { o.m_nVolume = 50; }),
       100, 0, 0, ""},
      {"emerging 200", with(RuvoOrder(DEAL_FOREIGN, NX_TT_FOREIGN), [](COrder& o) { o.m_nVolume = 200; }),
       100, 0, 0, ""},
      {"emerging above the model's maximum",
       with(RuvoOrder(DEAL_FOREIGN, NX_TT_FOREIGN), [](COrder& o) { o.m_nVolume = 1500; }), 1000,
       IDS_BASKET_WHOLE_LOTS, IDS_BASKET_WHOLE_LOTS, "CHECK_VOL"},
      {"Hong Kong limit without price",
       with(RuvoOrder(DEAL_HK), [](COrder& o) { o.m_dPrice = 0; o.m_nVolume = 100; }), 0,
       IDS_BASKET_NEED_PRICE, IDS_BASKET_NEED_PRICE, "CHECK_PRICE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the stopped case sets order flags. The row's own send lets such an order through, while
    // the batch refuses it with CHECK_STOP.
    EXPECT_EQ(CheckRuvoRowSend(c.order, c.lotSize), c.order.m_nOrderFlags ? 0u : c.rowMessage);
    const RuvoBatchCheck check = CheckRuvoBatchOrder(c.order, c.lotSize);
    EXPECT_EQ(check.nMessage, c.batchMessage);
    EXPECT_STREQ(check.pszName, c.batchName);
    // Every batch failure moves the focus to its row except the stopped market, which reports its
    // message without focusing.
    EXPECT_EQ(check.bFocusRow, c.batchMessage != 0 && c.batchMessage != IDS_BASKET_MARKET_STOPPED);
  }
  // A same-side option spread at price 0: the row's send refuses it only as a limit order, the
  // batch always.
  COrder spread = RuvoOrder(DEAL_OPT_SPREAD, NX_TT_OPT_SPREAD, NX_SIDE_BUY, 1, 0);
  spread.m_nLeg1Side = spread.m_nLeg2Side = NX_SIDE_BUY;
  EXPECT_EQ(CheckRuvoRowSend(spread, 0), IDS_BASKET_NEED_PRICE);
  EXPECT_EQ(CheckRuvoBatchOrder(spread, 0).nMessage, IDS_BASKET_NEED_PRICE);
  // Only the price type changes between the two pairs of checks, so the different answer of the
  // row's send comes from that alone.
  spread.m_nPriceType = NX_PT_MARKET;
  EXPECT_EQ(CheckRuvoRowSend(spread, 0), 0u);
  EXPECT_EQ(CheckRuvoBatchOrder(spread, 0).nMessage, IDS_BASKET_NEED_PRICE);
}

// The arguments after the order are the number typed into the cell, the maximum in the cell's
// unit, and whether a larger volume may be split. The result holds the new volume in shares, a
// message code with 0 for no message, and the value the cell should show.
TEST(RuvoBasketRulesTest, ATypedVolumeAndAChosenPriceType) {
  // Constant, so each edit starts again from 2 lots. That is why the refused fraction 2.5 gives
  // back 2000 shares and the cell value 2, not the 5000 of the edit before it.
  const COrder lots = RuvoOrder(DEAL_STOCK);  // 2000 shares, 2 lots
  RuvoVolumeEdit edit = ApplyRuvoVolumeEdit(lots, 5, 499, false);
  EXPECT_EQ(edit.nVolume, 5000);
  EXPECT_EQ(edit.nMessageCode, 0);
  edit = ApplyRuvoVolumeEdit(lots, 2.5, 499, false);
  EXPECT_EQ(edit.nMessageCode, -12) << "a fraction";
  EXPECT_EQ(edit.nVolume, 2000) << "the volume stays";
  EXPECT_DOUBLE_EQ(edit.dCellValue, 2);
  // A volume above the maximum is cut down, not rejected: 600 lots become 499, which is 499000
  // shares, and the cell is set to match. With splitting allowed the full 600000 shares stand.
  edit = ApplyRuvoVolumeEdit(lots, 600, 499, false);
  EXPECT_EQ(edit.nMessageCode, -11) << "above the maximum without splitting";
  EXPECT_EQ(edit.nVolume, 499000);
  EXPECT_DOUBLE_EQ(edit.dCellValue, 499);
  edit = ApplyRuvoVolumeEdit(lots, 600, 499, true);
  EXPECT_EQ(edit.nVolume, 600000) << "splitting allowed";
  EXPECT_EQ(ApplyRuvoVolumeEdit(RuvoOrder(DEAL_STOCK, NX_TT_ODD_INTRADAY), 300, 999, false).nVolume,
            300)
      << "odd lots in shares";

  COrder order = RuvoOrder(DEAL_STOCK);
  // The last argument says whether the price type may be changed at all. With false the order
  // stays a limit order at its old price.
  ApplyRuvoPriceType(order, NX_PT_MARKET, false);
  EXPECT_EQ(order.m_nPriceType, NX_PT_LIMIT) << "not pooled: nothing";
  ApplyRuvoPriceType(order, NX_PT_MARKET, true);
  EXPECT_EQ(order.m_nPriceType, NX_PT_MARKET);
  EXPECT_DOUBLE_EQ(order.m_dPrice, 0);
  // A market order has price 0, so a price is put back first. Choosing 7 then turns the order into
  // a limit order and must leave the 601 alone, unlike the market choice, which clears the price.
  order.m_dPrice = 601;
  ApplyRuvoPriceType(order, 7, true);
  EXPECT_EQ(order.m_nPriceType, NX_PT_LIMIT);
  EXPECT_DOUBLE_EQ(order.m_dPrice, 601);
  // The order is a buy, so the price taken by side is the upper limit. The price goes back to 0
  // because the type alone now determines it.
  ApplyRuvoPriceBySide(order, true);
  EXPECT_EQ(order.m_nPriceType, NX_PT_UP_LIMIT);
  EXPECT_DOUBLE_EQ(order.m_dPrice, 0);
}

// The edition's credit-kind choices: cash alone without credit; with credit the service's credit
// record chooses the broker's own kinds or margin, short sale and the day-trade sale (not for a
// row of fixed-price trading), and without a configuration (no trade login) nothing is offered.
// The basket switches' market price likewise.
TEST(RuvoBasketConfigTest, CreditChoicesAndMarketPriceFollowTheServicesConfiguration) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  // Marks the cases that fill the choices without a row. A null order is passed for them, so no
  // trade type can narrow the list.
  constexpr int kNoRow = -1;
  struct Case {
    bool login, credit;
    const char* settings;
    int rowTradeType;
    std::vector<DWORD_PTR> kinds;
    int marketPrice;
  };
  // The first case has credit but no login: nothing is offered and the market price is -1, which
  // keeps "no configuration" apart from a configured 0. The second shows that CreditKinds has no
  // effect on an account without credit, which still gets cash alone. Among the row trade types,
  // only NX_TT_FIXED drops kind 16, while odd lots keep it.
  const Case cases[] = {
      {false, true, "", kNoRow, {}, -1},
      {true, false, "CreditKinds=2\nBasketMarketPrice=1\n", kNoRow, {0}, 1},
      {true, false, "", NX_TT_NORMAL, {0}, 0},
      {true, true, "", kNoRow, {0, 5, 6, 16}, 0},
      {true, true, "", NX_TT_NORMAL, {0, 5, 6, 16}, 0},
      {true, true, "", NX_TT_ODD, {0, 5, 6, 16}, 0},
      {true, true, "", NX_TT_FIXED, {0, 5, 6}, 0},
      {true, true, "CreditKinds=2\n", kNoRow, {0, 1, 2, 3, 4}, 0},
      {true, true, "CreditKinds=2\n", NX_TT_NORMAL, {0, 1, 2, 3, 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.login ? "login " : "no login ") + (c.credit ? "credit " : "") +
                 c.settings + " row " + std::to_string(c.rowTradeType));
    // A new service and order for each case, so that the settings text of one case cannot show up
    // in the next.
    CViewTradeService trade;
    COrder order;
    order.m_strAccountID = CViewTradeService::kLoginId;
    if (c.login) {
      ASSERT_NO_FATAL_FAILURE(trade.Start(false, {}, c.settings));
      NXP_ACCOUNT_RECORD account{};
      account.nAccType = 1;
      account.nCredit = c.credit ? 1 : 0;
      // Copying at most one byte less than the field leaves the last zero of the cleared record in
      // place, so the account text is always terminated.
      std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
      ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
      EXPECT_EQ(RuvoAccountAllowsCredit(order), c.credit);
    }
    EXPECT_EQ(BasketConfigMarketPrice(), c.marketPrice);
    CQotRepColOT column;
    order.m_nTradeType = c.rowTradeType;
    // Without a login the credit flag of the case is passed directly. It is true there, so the
    // empty list comes from the missing configuration and not from a refused account.
    RuvoFillCreditChoices(&column, c.login ? RuvoAccountAllowsCredit(order) : c.credit,
                          c.rowTradeType == kNoRow ? nullptr : &order);
    CXTPReportRecordItemConstraints* list = column.GetEditOptions()->GetConstraints();
    std::vector<DWORD_PTR> kinds;
    for (int i = 0; i < list->GetCount(); ++i) {
      kinds.push_back(list->GetAt(i)->m_dwData);
      if (list->GetAt(i)->m_dwData == NX_OT_DAY_TRADE)
        EXPECT_EQ(list->GetAt(i)->m_strConstraint, win::LoadStringText(62733));
    }
    // Comparing whole vectors checks the order of the choices too, and would catch a missing,
    // extra or repeated kind.
    EXPECT_EQ(kinds, c.kinds);
    if (c.login) trade.Stop();
    // The deal manager is shared by the whole process, so it is closed after every case, including
    // the one that never logged in.
    DealMgr()->Term();
  }
  resources.Unload();
}

// The broker's account list names no credit: the stock accounts the service's settings name
// come out of the trade login as credit accounts, the others as cash accounts.
TEST(RuvoBasketConfigTest, TheSettingsCreditAccountsComeOutOfTheLoginOnCredit) {
  CViewTradeService trade;
  tsbroker::CBrokerOptions options;
  options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
  // The setting lists two accounts with a space after the comma. The login's own account is the
  // second one, so it is found only if that space is ignored.
  ASSERT_NO_FATAL_FAILURE(trade.Start(true, options,
                                      std::string("CreditAccounts=OTHER, ") +
                                          CViewTradeService::kLoginId + "\n"));
  ITSObject* object = nullptr;
  ASSERT_EQ(NXPGetTSObject(CViewTradeService::kService, &object, nullptr), 1);
  NXP_LOGIN_INFO info{};
  info.nSeparate = 1;
  info.nAccType = 1;
  std::strcpy(info.szLoginID, CViewTradeService::kLoginId);
  std::strcpy(info.szPassword, CViewTradeService::kPassword);
  ITSRequest* request = nullptr;
  ASSERT_EQ(NXPRequest_Login(object, &request, &info), 1);
  ITSResult* result = nullptr;
  ASSERT_TRUE(DealMgr()->HandleRequest(request, &result, 0));
  // The request is no longer needed once it has been handled. The result is a separate object and
  // is released further down, after its accounts have been read.
  request->Release();
  ITSResultLogin* login = nullptr;
  ASSERT_EQ(NXPResult_Login(result, &login), 1);
  ASSERT_EQ(login->GetLoginCode(), NXP_LOGIN_OK);
  int credit = 0, cash = 0;
  for (int i = 0; i < login->GetAccCount(); ++i) {
    NXP_ACCOUNT_RECORD a{};
    ASSERT_TRUE(login->GetAccount(i, &a));
    const bool own = std::string(a.szAccount) == CViewTradeService::kLoginId;
    // Accounts the setting does not name must come out as cash accounts, so every account returned
    // is checked, not just the login's own.
    EXPECT_EQ(a.nCredit, own ? 1 : 0) << a.szAccount;
    (own ? credit : cash)++;
    std::memset(&a, 0, sizeof a);
  }
  // The login's own account must appear exactly once. Without this count the loop above would also
  // pass on an empty account list.
  EXPECT_EQ(credit, 1);
  login->Release();
  result->Release();
  object->Release();
  std::memset(&info, 0, sizeof info);
  trade.Stop();
}

// A host window, a log file and a loopback broker with one account, which the baskets below share.
// The log is open before it is handed to CQoLogMgr, and the trade service runs before any basket
// is made.
class ViewRuvoTradeMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1400, 520));
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "RUVOBASKET", "TS", FALSE, TRUE));
    CQoLogMgr::Init(&log);
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword}};
    // Set before the start, so that TearDown also stops a service whose start failed halfway.
    // GoogleTest runs TearDown even after a fatal failure in SetUp.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 1;
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    std::strncpy(account.szUID, CViewTradeService::kLoginId, sizeof account.szUID - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    // The service's trade date is today at midnight local time: the clock fields are cleared and
    // mktime turns the result back into seconds.
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    QOV_TDATE date{static_cast<int32_t>(mktime(&local)), 0, 0};
    ASSERT_TRUE(QOVSetTDate(CViewTradeService::kService, 0, &date));
  }
  // The host window goes first, while the log and the trade service its children may use still
  // exist. The log manager lets go of the log before the log is closed.
  void TearDown() override {
    host.DestroyWindow();
    CQoLogMgr::Init(nullptr);
    log.Close();
    if (started) trade.Stop();
    resources.Unload();
  }
  // Made by class name, as the trade page makes it.
  CViewRuvoTradeM* Make() {
    // Looking the class up by name also checks that it is registered for dynamic creation. The
    // function returns a value and so cannot use the ASSERT macros. It records failures with
    // EXPECT and returns null, which each test must check.
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoTradeM");
    EXPECT_NE(cls, nullptr);
    auto* v = cls ? dynamic_cast<CViewRuvoTradeM*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    // Called by hand because no frame window is there to start the first update. The view type is
    // set before it.
    v->OnInitialUpdate();
    return v;
  }
  static void AddRows(CViewRuvoTradeM* v, const std::vector<COrder>& orders) {
    // New rows go on top, so the orders are added from last to first. Row i of an empty basket
    // then holds orders[i], and the tests can name rows by their place in the list.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      auto* order = new COrder(*it);
      order->m_nExtra = 1;
      ASSERT_TRUE(v->AddOrderRow(order));
    }
  }
  // Reads the whole file again on each call, so a search also finds lines logged earlier in the
  // same test.
  std::string ReadLog() {
    std::ifstream in(log.GetFilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts every order the broker has booked for the login since the test began. The expected
  // numbers therefore add up over several sends.
  std::size_t BrokerOrders() {
    return trade.Broker().Book().Orders(CViewTradeService::kLoginId).size();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd host{"host"};
  CQOLog log;
};

TEST_F(ViewRuvoTradeMTest, TheBasketHasItsFifteenColumns) {
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->GetGrid()->GetColumns()->GetCount(), CViewRuvoTradeM::kColumnCount);
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(2)->IsVisible()) << "the send column";
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(8)->IsVisible()) << "the market text";
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(14)->IsVisible()) << "the price-type-5 box";
  EXPECT_TRUE(v->GetGrid()->GetColumns()->Find(12)->IsVisible());
  // Switching the view type on a live basket must hide the price column at once, with no rebuild.
  v->SetViewType(2);
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(12)->IsVisible()) << "view type 2: no price";
  ASSERT_NE(v->GetDlgItem(IDC_RUVO_BASKET_SEND), nullptr);
  ASSERT_NE(v->GetDlgItem(IDC_RUVO_BASKET_DELETE), nullptr);
  // Adding the same order twice gives two rows, the newest on top.
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_BUY, 2000, 600)}));
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_BUY, 2000, 601)}));
  ASSERT_EQ(v->GetRowCount(), 2);
  EXPECT_DOUBLE_EQ(v->GetRow(0)->GetOrder()->m_dPrice, 601);
  // GetRow returns the base record type, so the cast proves that the basket creates the edition's
  // own rows.
  EXPECT_NE(dynamic_cast<CRuvoStockTradeRec*>(v->GetRow(0)), nullptr);
  v->DestroyWindow();
}

// The pickers of the volume and price columns follow the clicked row: the intraday odd-lot row
// counts in shares like the odd-lot one.
TEST_F(ViewRuvoTradeMTest, AClickedRowFitsTheColumnsPickers) {
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK, NX_TT_NORMAL),
                                      RuvoOrder(DEAL_STOCK, NX_TT_ODD_INTRADAY, NX_SIDE_BUY, 20)}));
  auto* volume = dynamic_cast<CQotReportCol*>(v->GetGrid()->GetColumns()->Find(11));
  auto* price = dynamic_cast<CQotReportCol*>(v->GetGrid()->GetColumns()->Find(12));
  ASSERT_NE(volume, nullptr);
  ASSERT_NE(price, nullptr);
  // Both rows share the same two columns, and a click refits the column's picker to the clicked
  // row. The odd-lot row 1 comes first and gives picker type 1, then the board-lot row 0 must
  // bring back type 0, which shows that nothing sticks from the earlier click.
  struct Case {
    int row, volumePicker, pricePicker;
  } cases[] = {{1, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CStockTradeRec* row = v->GetRow(c.row);
    v->OnCellClick(row, row->GetOrder(), volume);
    v->OnCellClick(row, row->GetOrder(), price);
    ASSERT_NE(volume->GetPicker(), nullptr);
    ASSERT_NE(price->GetPicker(), nullptr);
    EXPECT_EQ(volume->GetPicker()->GetPickerType(), c.volumePicker);
    EXPECT_EQ(price->GetPicker()->GetPickerType(), c.pricePicker);
  }
  v->DestroyWindow();
}

TEST_F(ViewRuvoTradeMTest, ABatchWithARowWithoutSideSendsNothingLogsAndFocusesIt) {
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // Answers each message box without a user and records it: Yes for Yes/No boxes, OK for the rest.
  // The low four bits of the flags hold the button set, so icon and default-button bits are masked
  // out before comparing.
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  EXPECT_FALSE(v->SendCheckedRows()) << "an empty basket";
  EXPECT_NE(ReadLog().find("CViewRuvoTradeM\tCHECK_SEL"), std::string::npos);
  COrder noSide = RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_NONE);
  ASSERT_NO_FATAL_FAILURE(
      AddRows(v, {RuvoOrder(DEAL_STOCK), RuvoOrder(DEAL_STOCK), noSide, RuvoOrder(DEAL_STOCK)}));
  // Goes through the command message of the send button, so the wiring from button to batch is
  // tested too. Two good rows stand above the failing one, and still nothing reaches the broker:
  // all rows are checked before the first one is sent.
  v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUVO_BASKET_SEND, BN_CLICKED), 0);
  EXPECT_EQ(BrokerOrders(), 0u) << "nothing goes out";
  ASSERT_FALSE(boxes.Requests().empty());
  // The last box is the one that counts, since the attempt with the empty basket may have recorded
  // one before it.
  EXPECT_EQ(boxes.Requests().back().text, win::LoadStringText(IDS_BASKET_NEED_SIDE));
  EXPECT_NE(ReadLog().find("CViewRuvoTradeM\tCHECK_BS\t" + win::LoadStringText(IDS_BASKET_NEED_SIDE)),
            std::string::npos);
  CXTPReportRow* focused = v->GetGrid()->GetFocusedRow();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->GetRecord(), v->GetRow(2)) << "the third row";
  EXPECT_EQ(v->GetRowCount(), 4);
  v->DestroyWindow();
}

TEST_F(ViewRuvoTradeMTest, AcceptedRowsLeaveRefusedOnesStay) {
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_BUY, 2000, 600),
                                      RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_BUY, 1000, 599)}));
  v->SetKeepOrders(TRUE);
  EXPECT_TRUE(v->SendCheckedRows());
  ASSERT_EQ(BrokerOrders(), 2u);
  ASSERT_EQ(v->GetRowCount(), 2) << "kept";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A kept row must be ready to go out again, so its send status returns to 0 while bit 0 of the
    // flags still records that it was accepted.
    EXPECT_EQ(v->GetRow(i)->GetOrder()->m_nSendStatus, 0) << "the results are cleared";
    EXPECT_NE(v->GetRow(i)->GetOrder()->m_nOrderFlags & 0x01, 0) << "accepted";
  }
  v->SetKeepOrders(FALSE);
  // The accepted mark from the first send does not stop a second one: the same two rows go out
  // again, 2 + 2 = 4 orders, and this time they leave the basket.
  EXPECT_TRUE(v->SendCheckedRows());
  EXPECT_EQ(BrokerOrders(), 4u);
  EXPECT_EQ(v->GetRowCount(), 0) << "the accepted rows left";
  // A row of an account the service does not have is refused and stays, its results cleared.
  COrder stranger = RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, NX_SIDE_BUY, 1000, 598);
  stranger.m_strAccountID = "X9";
  stranger.m_strAccountText = "X9";
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {stranger}));
  // The return value tells that the batch was sent, not that it was accepted, so it is true here
  // even though the only row is refused.
  EXPECT_TRUE(v->SendCheckedRows());
  EXPECT_EQ(BrokerOrders(), 4u);
  ASSERT_EQ(v->GetRowCount(), 1) << "the refused row stays";
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strAccountID, "X9");
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nSendStatus, 0);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_nOrderFlags & 0x01, 0);

  // The row's own send button: accepted, the row leaves.
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK)}));
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
  nm.hdr.idFrom = IDC_VIEW_REPORT;
  nm.hdr.code = QOTN_ROW_ACTION;
  // The new row was added on top of the refused one, so it is row 0 of the grid.
  nm.pRow = v->GetGrid()->GetRows()->GetAt(0);
  // For this notification the x value carries the command of the clicked button, here 6907 for
  // send, and not a screen position.
  nm.pt = CPoint(6907, 0);
  EXPECT_EQ(v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm)), 1);
  EXPECT_EQ(BrokerOrders(), 5u);
  ASSERT_EQ(v->GetRowCount(), 1);
  EXPECT_EQ(v->GetRow(0)->GetOrder()->m_strAccountID, "X9");
  v->DestroyWindow();
}

// Choosing the day-trade sale (16) in a row's credit-kind cell asks the trading model's hedge
// warning over the basket: Yes makes the row a sale of kind 16, any other answer puts the cell
// back to the order's kind. A row already of kind 16, or another kind chosen, asks nothing.
TEST_F(ViewRuvoTradeMTest, ChoosingTheDayTradeSaleAsksTheHedgeWarning) {
  using S = CRuvoStockTradeRec::StockCell;
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  // Each case gives the kind and side before, the kind chosen, the answer to the box, the number
  // of boxes expected, and the kind and side afterwards. In the third case a No returns the row to
  // 5, its own earlier kind, not to 0.
  struct Case {
    int kind, side, chosen, answer;
    size_t asked;
    int newKind, newSide;
  } cases[] = {
      {0, NX_SIDE_BUY, 16, IDYES, 1, 16, NX_SIDE_SELL},
      {0, NX_SIDE_BUY, 16, IDNO, 1, 0, NX_SIDE_BUY},
      {5, NX_SIDE_BUY, 16, IDNO, 1, 5, NX_SIDE_BUY},
      {16, NX_SIDE_SELL, 16, IDNO, 0, 16, NX_SIDE_SELL},
      {16, NX_SIDE_SELL, 6, IDNO, 0, 6, NX_SIDE_SELL},
      {0, NX_SIDE_BUY, 5, IDNO, 0, 5, NX_SIDE_BUY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " -> " + std::to_string(c.chosen) + " answer " +
                 std::to_string(c.answer));
    COrder o = RuvoOrder(DEAL_STOCK, NX_TT_NORMAL, c.side);
    o.m_nOrderType = c.kind;
    ASSERT_NO_FATAL_FAILURE(AddRows(v, {o}));
    // Rows pile up from case to case, but each new one lands on top, so row 0 is always the row of
    // the current case.
    CStockTradeRec* row = v->GetRow(0);
    auto* credit = RuvoCell<CQotRecItemCombo>(*row, S::kCellCredit);
    auto* side = RuvoCell<CQotRecItemRadio>(*row, S::kCellSide);
    ASSERT_TRUE(credit && side);
    // This changes only the cell. The order keeps its old kind until the notification below
    // arrives, and that difference is what lets the basket tell a new choice from one already
    // made.
    credit->SetValue(c.chosen);
    // Made anew for each case, so the count of recorded boxes starts from zero.
    win::CModalScript boxes([&](const win::ModalRequest&) { return c.answer; });
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = XTP_NM_REPORT_VALUECHANGED;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(0);
    // The handler learns from the column which cell was edited, so the credit column must be given
    // along with the row.
    nm.pColumn = v->GetGrid()->GetColumns()->Find(S::kCellCredit);
    v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
    ASSERT_EQ(boxes.Requests().size(), c.asked);
    if (c.asked) {
      EXPECT_EQ(boxes.Requests()[0].owner, v->GetSafeHwnd()) << "over the basket";
      EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(62735));
    }
    EXPECT_EQ(row->GetOrder()->m_nOrderType, c.newKind);
    EXPECT_EQ(row->GetOrder()->m_nSide, c.newSide);
    EXPECT_EQ(credit->GetValue(), c.newKind) << "the cell shows the order's kind";
    EXPECT_EQ(side->GetSelected(), c.newSide == NX_SIDE_SELL ? 1 : 0) << "the side cell";
  }
  v->DestroyWindow();
}

TEST_F(ViewRuvoTradeMTest, SendResultsOfAKeepingBasketChangeNothing) {
  CViewRuvoTradeM* v = Make();
  ASSERT_NE(v, nullptr);
  ASSERT_NO_FATAL_FAILURE(AddRows(v, {RuvoOrder(DEAL_STOCK)}));
  // The result is a copy of the row's order that points back to its record, which is how the
  // basket finds the row a result belongs to.
  COrder result = *v->GetRow(0)->GetOrder();
  result.m_pRowRecord = v->GetRow(0);
  result.m_nSendStatus = ORDER_SEND_ACCEPTED;
  QotSendResults results;
  // Holds a pointer to the result, so the later changes to its flags are seen by the next messages
  // without filling the list again.
  results.orders = {&result};
  results.accepted = 1;
  v->SetKeepOrders(TRUE);
  EXPECT_EQ(v->SendMessage(QOT_SEND_RESULT, QOT_SEND_ALL_ACCEPTED, reinterpret_cast<LPARAM>(&results)), 1);
  EXPECT_EQ(v->GetRowCount(), 1) << "kept";
  v->SetKeepOrders(FALSE);
  // 0x80 is bit 7 alone. The basket no longer keeps its orders here, so the flag is the only
  // reason the accepted row stays. Clearing it makes the same message remove the row.
  result.m_nOrderFlags = 0x80;
  v->SendMessage(QOT_SEND_RESULT, QOT_SEND_ALL_ACCEPTED, reinterpret_cast<LPARAM>(&results));
  EXPECT_EQ(v->GetRowCount(), 1) << "a result with flag bit 7 is ignored";
  result.m_nOrderFlags = 0;
  v->SendMessage(QOT_SEND_RESULT, QOT_SEND_ALL_ACCEPTED, reinterpret_cast<LPARAM>(&results));
  EXPECT_EQ(v->GetRowCount(), 0) << "the accepted row leaves";
  v->DestroyWindow();
}

}  // namespace

// The emerging-stock basket over the simulated market's symbols (their lot sizes) and the
// broker: a row made from the page's bar goes out with 送出勾選 and, accepted, leaves.
class ViewRuvoTradeMEmergeTest : public ViewRuvoTradeMTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ViewRuvoTradeMTest::SetUp());
    base = PrepareSimMarket();
    ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    // Comes after the engine window exists, because the window's handle is passed on, and after
    // the stock manager has been initialised.
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engine.GetSafeHwnd()));
    // Set last, so TearDown shuts down the stock manager and the engine only if every step above
    // succeeded.
    pooled = true;
  }
  // The basket's host goes before the stock manager, and the stock manager before the engine that
  // feeds it. The base fixture then ends the trade service and the log, in the reverse order of
  // the setup.
  void TearDown() override {
    host.DestroyWindow();
    if (pooled) {
      StockMgr()->Fini();
      qoStockFini();
      StopSimEngine();
    }
    engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    ViewRuvoTradeMTest::TearDown();
  }
  CViewRuvoTradeM* MakeEmerge() {
    CRuntimeClass* cls = CRuntimeClass::FromName("CViewRuvoTradeMEmerge");
    EXPECT_NE(cls, nullptr);
    auto* v = cls ? dynamic_cast<CViewRuvoTradeM*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    // This basket is also told its trade service, as a last step once its window and columns
    // exist.
    v->OnTradeServiceChanged(CViewTradeService::kService, TRUE);
    return v;
  }
  // The order of the page's bar: a buy of 7610 at 86.5, the volume in lots.
  static COrder BarOrder(const char* lots) {
    // The entry holds text as typed in the bar, and CTradeBar::BuildOrder turns it into an order,
    // so the test covers that conversion instead of filling in the numbers itself.
    TradeBarEntry entry;
    entry.strAccount = CViewTradeService::kLoginId;
    entry.nSide = NX_SIDE_BUY;
    entry.strSymbol = "7610.TW";
    entry.strPrice = "86.5";
    entry.strVolume = lots;
    COrder order;
    CTradeBar::BuildOrder(entry, CViewTradeService::kService, order);
    return order;
  }

  std::filesystem::path base;
  CRecordingWnd engine{"engine"};
  bool pooled = false;
};

TEST_F(ViewRuvoTradeMEmergeTest, TheBarsRowShowsItsAccountAndLeavesOnceAccepted) {
  CViewRuvoTradeM* v = MakeEmerge();
  ASSERT_NE(v, nullptr);
  // Its quote and its volume in shares.
  EXPECT_EQ(v->GetGrid()->GetColumns()->Find(7)->GetCaption(), win::LoadStringText(61023));
  EXPECT_EQ(v->GetGrid()->GetColumns()->Find(8)->GetCaption(), win::LoadStringText(59107));
  win::CModalScript boxes(
      [](const win::ModalRequest& r) { return (r.flags & 0x0F) == MB_YESNO ? IDYES : IDOK; });
  COrder bar = BarOrder("1");
  // Hands the order over by message, as the bar would. This only adds a row; the order goes to the
  // broker with the later SendCheckedRows.
  ASSERT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_SEND, reinterpret_cast<LPARAM>(&bar)),
            1);
  ASSERT_EQ(v->GetRowCount(), 1);
  const COrder* row = v->GetRow(0)->GetOrder();
  EXPECT_EQ(row->m_nDealType, DEAL_FOREIGN);
  // The bar counts lots and the row counts shares, so "1" becomes 1 * 1000.
  EXPECT_EQ(row->m_nVolume, 1000) << "one lot of the stock, in shares";
  EXPECT_EQ(v->GetRow(0)->GetItem(2)->GetCaption(nullptr), CViewTradeService::kLoginId)
      << "the account cell";
  EXPECT_TRUE(v->SendCheckedRows());
  // Yes/No questions are expected and answered with Yes. Any other box would be an error message,
  // so its text is reported as the failure.
  for (const win::ModalRequest& r : boxes.Requests())
    if ((r.flags & 0x0F) != MB_YESNO) ADD_FAILURE() << r.text;
  EXPECT_EQ(BrokerOrders(), 1u);
  EXPECT_EQ(v->GetRowCount(), 0) << "the accepted row left";
  v->DestroyWindow();
}
