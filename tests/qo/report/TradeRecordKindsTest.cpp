// The record kinds: what each shows of an order, column by column, over the order fields that
// change it (prices with decimals, missing values, sides, states, units), their child rows for
// two-leg orders, the basket layouts by deal kind, the holding rows, the order detail rows, and
// the road from an answer record to a row that skips short, garbled and unexpected records.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "ViewTradeSupport.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/TradeDetailRec.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/TradeRecordImport.h"

namespace {

// Captions of the record's cells (without columns).
std::vector<std::string> Captions(const CXTPReportRecord& r) {
  std::vector<std::string> out;
  for (int i = 0; i < r.GetItemCount(); ++i) out.push_back(r.GetItem(i)->GetCaption(nullptr));
  return out;
}

std::string Caption(const CXTPReportRecord& r, int i) { return r.GetItem(i)->GetCaption(nullptr); }

COrder* Stock(int volume, int tradeType = NX_TT_NORMAL) {
  auto* o = new COrder;
  o->m_nDealType = DEAL_STOCK;
  o->m_nTradeType = tradeType;
  o->m_strSymbol = "2330";
  o->m_nSide = 'B';
  o->m_nVolume = volume;
  return o;
}

std::string T(UINT id) { return win::LoadStringText(id); }

class TradeRecordKindsTest : public GridFixture {};

// ---- Order query rows ----

TEST_F(TradeRecordKindsTest, StockQueryRowsOverTheOrderFields) {
  struct Case {
    const char* name;
    std::function<void(COrder&)> set;
    int column;
    std::string want;
  };
  const Case cases[] = {
      {"volume in lots", [](COrder&) {}, 6, "5"},
      {"net of the cancelled volume", [](COrder& o) { o.m_nOrderFlags = ORDER_FLAG_NET_OF_CANCEL; },
       6, "4"},
      {"cancelled in lots", [](COrder&) {}, 8, "1"},
      {"odd lots in shares", [](COrder& o) { o.m_nTradeType = NX_TT_ODD; }, 6, "5000"},
      {"intraday odd lots in shares", [](COrder& o) { o.m_nTradeType = NX_TT_ODD_INTRADAY; }, 8,
       "1000"},
      {"Hong Kong in shares", [](COrder& o) { o.m_nDealType = DEAL_HK; }, 6, "5000"},
      {"price with two decimals", [](COrder& o) { o.m_dPrice = 580.5; }, 7, "580.50"},
      {"no price, up-limit order", [](COrder& o) { o.m_nPriceType = 1; }, 7, T(37226)},
      {"no price, down-limit order", [](COrder& o) { o.m_nPriceType = 2; }, 7, T(37227)},
      {"no price, other type", [](COrder& o) { o.m_nPriceType = 3; }, 7, "0"},
      {"no order time", [](COrder&) {}, 2, ""},
      {"order time", [](COrder& o) { o.m_nOrderTime = 1765850400; }, 2, "2025/12/16 10:00:00"},
      {"order number", [](COrder& o) { o.m_strOrderNo = "A0001"; }, 3, "A0001"},
      {"status text", [](COrder& o) { o.m_strStatusText = "working"; }, 10, "working"},
  };
  for (const Case& c : cases) {
    COrder* o = Stock(5000);
    o->m_nCancelVol = 1000;
    c.set(*o);
    CStockQueryRec row(0, new CQuickButtonArray, o, TRUE);
    ASSERT_EQ(row.GetItemCount(), 11) << c.name;
    EXPECT_EQ(Caption(row, c.column), c.want) << c.name;
  }
  // The status is one link unless its kind says plain text.
  COrder* o = Stock(1000);
  o->m_strStatusText = "failed";
  o->m_nStatusKind = 0;
  CStockQueryRec linked(0, nullptr, o, FALSE);
  ASSERT_EQ(linked.GetItem(10)->GetHyperlinksCount(), 1);
  EXPECT_EQ(linked.GetItem(10)->GetHyperlinkAt(0)->m_nHyperTextLen, 6);
  EXPECT_FALSE(linked.GetItem(0)->IsEditable());  // the box follows the allowed actions
  o = Stock(1000);
  o->m_nStatusKind = 1;
  CStockQueryRec plain(0, nullptr, o, TRUE);
  EXPECT_EQ(plain.GetItem(10)->GetHyperlinksCount(), 0);
  // The order-type text in the side's colour; no order, no cells.
  EXPECT_EQ(plain.GetItem(4)->GetTextColor(), GetColor(0));
  CStockQueryRec none(0, new CQuickButtonArray, nullptr, TRUE);
  EXPECT_EQ(none.GetItemCount(), 0);
}

TEST_F(TradeRecordKindsTest, FutOptQueryRowsAndTheirSecondLeg) {
  auto order = [](int priceType, double price, int decimals) {
    auto* o = new COrder;
    o->m_nDealType = DEAL_FUTURE;
    o->m_strSymbol = "FITX00";
    o->m_nSide = 'S';
    o->m_nPriceType = priceType;
    o->m_dPrice = price;
    o->m_nPriceDecimals = decimals;
    o->m_nVolume = 3;
    return o;
  };
  struct Case {
    const char* name;
    COrder* o;
    int column;
    std::string want;
  };
  COrder* matched = order(0, 17500, 0);
  matched->m_nMatchVol = 1;
  matched->m_dAvgPrice = 17500.25;
  matched->m_nAvgPriceDecimals = 2;
  COrder* ioc = order(0, 1, 0);
  ioc->m_nCond = 'I';
  COrder* closing = order(0, 1, 0);
  closing->m_nOffset = 1;
  const Case cases[] = {
      {"market price without a price", order(4, 0, 0), 8, T(37229)},
      {"range market price without a price", order(24, 0, 0), 8, T(37232)},
      {"range market price with a price", order(24, 17500.5, 1), 8, "17500.5"},
      {"limit with its decimals", order(0, 17500, 2), 8, "17500.00"},
      {"no match: no matched price", order(0, 17500, 0), 13, "--"},
      {"matched price with its decimals", matched, 13, "17500.25"},
      {"volume as held", order(0, 1, 0), 7, "3"},
      {"side", order(0, 1, 0), 5, T(37144)},
      {"time in force", ioc, 10, T(37283)},
      {"time in force by default", order(0, 1, 0), 10, T(37279)},
      {"open/close", closing, 9, T(37277)},
  };
  for (const Case& c : cases) {
    CFutOptQueryOrder row(0, nullptr, c.o, FALSE, new CQuickButtonArray);
    ASSERT_EQ(row.GetItemCount(), 18) << c.name;
    EXPECT_EQ(Caption(row, c.column), c.want) << c.name;
    EXPECT_FALSE(row.GetItem(9)->IsFocusable());
    EXPECT_FALSE(row.HasChildren()) << c.name;
  }

  // A two-leg order: a child row with the second leg's side and symbol, every other cell empty;
  // both rows by the second leg's side.
  Columns(18, 0);
  ColourMode(TRADE_ROWCOLOR_BY_SIDE);
  COrder* spread = order(0, 50, 0);
  spread->m_nTradeType = NX_TT_FUT_SPREAD;
  spread->m_nDealType = DEAL_FUT_SPREAD;
  spread->m_nLeg2Side = 'B';
  spread->m_strLeg2Symbol = "FITX03";
  auto* pRow = new CFutOptQueryOrder(0, nullptr, spread, FALSE, nullptr);
  grid->AddRecord(pRow);
  grid->Populate();
  ASSERT_EQ(grid->GetRows()->GetCount(), 2);
  auto* pChild = dynamic_cast<CFutOptQueryOrder*>(grid->GetRows()->GetAt(1)->GetRecord());
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetOrder(), spread);
  const std::vector<std::string> child = Captions(*pChild);
  ASSERT_EQ(child.size(), 18u);
  for (size_t i = 0; i < child.size(); ++i) {
    if (i == 5)
      EXPECT_EQ(child[i], T(37143));
    else if (i == 6)
      EXPECT_EQ(child[i], "FITX03");
    else
      EXPECT_EQ(child[i], "") << i;
  }
  EXPECT_EQ(pRow->GetSideColor(), GetColor(39));
  EXPECT_EQ(pChild->GetSideColor(), GetColor(39));
  // The grid goes with both rows; the order is deleted once (the sanitizer would tell).
  grid->ResetContent();
}

TEST_F(TradeRecordKindsTest, HoldingDealRowsByCreditKindAndUnits) {
  Columns(8, 0);
  struct Case {
    int credit, color;
  };
  for (const Case& c : {Case{5, 37}, Case{6, 38}, Case{0, 36}, Case{9, 29}, Case{3, 37}}) {
    COrder* o = Stock(3000);
    o->m_nOrderType = c.credit;
    auto* pRow = new CStockHoldingDealRec(0, nullptr, o);
    grid->AddRecord(pRow);
  }
  grid->Populate();
  const int want[] = {37, 38, 36, 29, 37};
  for (int i = 0; i < 5; ++i) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = grid.get();
    args.pRow = grid->GetRows()->GetAt(i);
    XTP_REPORTRECORDITEM_METRICS m;
    args.pRow->GetRecord()->GetItemMetrics(&args, &m);
    EXPECT_EQ(m.clrBackground, GetColor(want[i])) << i;
  }
  CStockHoldingDealRec lots(0, nullptr, Stock(3000));
  EXPECT_EQ(Caption(lots, 5), "   3 " + T(37273));
  EXPECT_EQ(Caption(lots, 6), "3");
  CStockHoldingDealRec shares(0, nullptr, Stock(300, NX_TT_ODD));
  EXPECT_EQ(Caption(shares, 5), " 300 " + T(37274));
  ASSERT_EQ(shares.GetItemCount(), 8);
  EXPECT_NE(dynamic_cast<CQotRecItemComboSpinRadio*>(shares.GetItem(7)), nullptr);
}

TEST_F(TradeRecordKindsTest, BrokerBasketRowsAndLadderLines) {
  COrder* hk = Stock(1000);
  hk->m_nDealType = DEAL_HK;
  CStockWIKTradeRec plain(1, nullptr, hk);
  ASSERT_EQ(plain.GetItemCount(), 12);
  EXPECT_TRUE(plain.GetItem(0)->IsChecked());
  EXPECT_FALSE(plain.GetItem(11)->GetHasCheckbox());  // product flag 0: no box
  COrder* auction = Stock(1000);
  auction->m_nDealType = DEAL_HK;
  auction->m_nProdFlag = 1;
  auction->m_nPriceType = 5;
  CStockWIKTradeRec withBox(0, nullptr, auction);
  EXPECT_TRUE(withBox.GetItem(11)->GetHasCheckbox());
  EXPECT_TRUE(withBox.GetItem(11)->IsChecked());
  EXPECT_EQ(Caption(withBox, 11), T(37230));
  // Futures: the base's basket row.
  COrder* fut = Stock(2);
  fut->m_nDealType = DEAL_FUTURE;
  CStockWIKTradeRec futures(0, nullptr, fut);
  EXPECT_EQ(futures.GetItemCount(), 11);

  // The two ladders differ in columns 2 and 4 only (their hover).
  CQuickTradeRec line(new CQuickButtonArray, new CQuickButtonArray);
  CQuickTradeRec3 line3(new CQuickButtonArray, new CQuickButtonArray);
  ASSERT_EQ(line.GetItemCount(), 7);
  ASSERT_EQ(line3.GetItemCount(), 7);
  for (int i = 1; i <= 5; ++i) {
    auto* a = dynamic_cast<CQTReportItemText*>(line.GetItem(i));
    auto* b = dynamic_cast<CQTReportItemText*>(line3.GetItem(i));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetBackColor(), b->GetBackColor());
    a->OnMouseMove(QOT_MOUSE_HOVER, CPoint(), nullptr);
    b->OnMouseMove(QOT_MOUSE_HOVER, CPoint(), nullptr);
    EXPECT_EQ(a->IsHot() != b->IsHot(), i == 2 || i == 4) << i;
  }
  EXPECT_EQ(line.GetOrder(), nullptr);
}

// ---- Basket rows ----

TEST_F(TradeRecordKindsTest, BasketRowsAreLaidOutByDealKind) {
  Columns(14);
  // Futures with a market price type: only IOC and FOK.
  COrder* fut = Stock(2);
  fut->m_nDealType = DEAL_FUTURE;
  fut->m_nPriceType = 4;
  fut->m_nCond = 'I';
  CStockTradeRec futRow(0, nullptr, fut, nullptr);
  ASSERT_EQ(futRow.GetItemCount(), 11);
  auto* pTif = dynamic_cast<CQotRecItemComboTIF*>(futRow.GetItem(9));
  ASSERT_NE(pTif, nullptr);
  const CXTPReportRecordItemConstraints* pChoices = pTif->GetOwnEditOptions()->GetConstraints();
  ASSERT_EQ(pChoices->GetCount(), 2);
  EXPECT_EQ(pChoices->GetAt(0)->m_dwData, static_cast<DWORD_PTR>('I'));
  EXPECT_EQ(pChoices->GetAt(1)->m_dwData, static_cast<DWORD_PTR>('F'));
  EXPECT_FALSE(pTif->GetOwnEditOptions()->m_bAllowEdit);
  // Its open/close choices by the model's list, captioned by their texts.
  auto* pOffset = dynamic_cast<CQotRecItemComboOffset*>(futRow.GetItem(8));
  ASSERT_NE(pOffset, nullptr);
  EXPECT_EQ(pOffset->GetOwnEditOptions()->GetConstraints()->GetAt(1)->m_strConstraint, T(37277));
  fut = Stock(2);
  fut->m_nDealType = DEAL_FUTURE;
  CStockTradeRec limit(0, nullptr, fut, nullptr);
  EXPECT_EQ(dynamic_cast<CQotRecItemComboTIF*>(limit.GetItem(9))
                ->GetOwnEditOptions()
                ->GetConstraints()
                ->GetCount(),
            3);

  // Default stock layout: volumes in lots for board lots, in shares for odd lots.
  CStockTradeRec board(0, nullptr, Stock(3000), nullptr);
  ASSERT_EQ(board.GetItemCount(), 14);
  EXPECT_DOUBLE_EQ(dynamic_cast<CQotRecItemComboSpin*>(board.GetItem(9))->GetValue(), 3);
  CStockTradeRec odd(0, nullptr, Stock(300, NX_TT_ODD_INTRADAY), nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<CQotRecItemComboSpin*>(odd.GetItem(9))->GetValue(), 300);
  EXPECT_FALSE(dynamic_cast<CQotRecItemCombo*>(odd.GetItem(4))->IsEnabled());  // no credit

  // An option spread: the side fixed, the two legs in one product text, negative prices allowed.
  COrder* spread = Stock(1);
  spread->m_nDealType = DEAL_OPT_SPREAD;
  spread->m_strSymbol = "TXO17500L6";
  spread->m_strLeg2Symbol = "TXO17600L6";
  CStockTradeRec spreadRow(0, nullptr, spread, nullptr);
  EXPECT_TRUE(dynamic_cast<CQotRecItemRadio*>(spreadRow.GetItem(3))->IsDisabled());
  EXPECT_EQ(Caption(spreadRow, 4), "TXO17500L6/TXO17600L6");
  EXPECT_FALSE(dynamic_cast<CQotRecItemCombo*>(spreadRow.GetItem(7))->IsButtonShown());

  // Foreign markets: fixed trade type and credit texts, the broker without exchange information
  // as plain text.
  COrder* foreign = Stock(10);
  foreign->m_nDealType = DEAL_FOREIGN;
  foreign->m_strBroker1 = "B1";
  foreign->m_strBroker2 = "Broker";
  CStockTradeRec foreignRow(0, nullptr, foreign, new CQuickButtonArray);
  ASSERT_EQ(foreignRow.GetItemCount(), 12);
  EXPECT_EQ(Caption(foreignRow, 3), T(37199));
  EXPECT_FALSE(foreignRow.GetItem(3)->IsEditable());
  EXPECT_EQ(Caption(foreignRow, 10), "B1 Broker");

  // Hong Kong baskets by their flags.
  COrder* hk = Stock(500);
  hk->m_nDealType = DEAL_HK;
  hk->m_nHKBasketFlags = 0x02;
  hk->m_nOrderType = 10;
  CStockTradeRec hkRow(0, nullptr, hk, nullptr);
  ASSERT_EQ(hkRow.GetItemCount(), 10);
  EXPECT_FALSE(dynamic_cast<CQotRecItemComboSpin*>(hkRow.GetItem(8))->IsEnabled());
  // No order: no cells (the button lists go).
  CStockTradeRec none(0, new CQuickButtonArray, nullptr, new CQuickButtonArray);
  EXPECT_EQ(none.GetItemCount(), 0);
}

// A Hong Kong product row prices with price-type buttons only while the service's basket
// switches allow the market price; without them a plain price spin.
TEST_F(TradeRecordKindsTest, TheHongKongProductRowsPriceFollowsTheMarketPriceSwitch) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "market price on" : "market price off");
    CViewTradeService trade;
    ASSERT_NO_FATAL_FAILURE(trade.Start(false, {}, on ? "BasketMarketPrice=1\n" : ""));
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = 3;
    std::strncpy(account.szAccount, CViewTradeService::kLoginId, sizeof account.szAccount - 1);
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({account}));
    COrder* hk = Stock(500);
    hk->m_nDealType = DEAL_HK;
    hk->m_nHKBasketFlags = 0x04;
    CStockTradeRec row(0, nullptr, hk, nullptr);
    ASSERT_EQ(row.GetItemCount(), 10);
    EXPECT_EQ(dynamic_cast<CQotRecItemComboSpinButton*>(row.GetItem(8)) != nullptr, on);
    EXPECT_NE(dynamic_cast<CQotRecItemComboSpin*>(row.GetItem(8)), nullptr);
    trade.Stop();
  }
}

// ---- Holdings ----

COrder Holding(std::initializer_list<std::pair<int, int>> words) {
  COrder o;
  o.m_strSymbol = "2330";
  o.m_strSymbolName = "TSMC";
  for (const auto& [w, v] : words) o.m_nHolding[w] = v;
  return o;
}

TEST_F(TradeRecordKindsTest, HoldingRows) {
  // The holdings view's row: 21 cells always; a sell button only with something to sell.
  CStockHoldingRec empty(new COrder(Holding({})));
  ASSERT_EQ(empty.GetItemCount(), 21);
  EXPECT_EQ(Caption(empty, 19), "--");
  EXPECT_EQ(Caption(empty, 20), "--");
  EXPECT_EQ(dynamic_cast<CQuickRecItemButton*>(empty.GetItem(1))->GetActions()->GetSize(), 0);
  CStockHoldingRec held(new COrder(Holding({{0, 2000}, {2, 1}, {4, 2}, {3, 3}, {5, 4}, {9, 7}})));
  EXPECT_EQ(dynamic_cast<CQuickRecItemButton*>(held.GetItem(1))->GetActions()->GetAt(0)->nActionID,
            6908);
  // Each group's words 0, 2, 4, 3, 5 in that order.
  const std::vector<std::string> shown = Captions(held);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.begin() + 8),
            (std::vector<std::string>{"2000", "1", "2", "3", "4"}));
  EXPECT_EQ(Caption(held, 11), "7");

  // By credit kind in lots: blank zeros, links on the columns that can make an order.
  COrder tt3 = Holding({{0, 3000}, {3, 1000}, {9, 2000}, {17, 2000}, {6, 1500}});
  tt3.m_var2 = 1;
  CModeViewStockHoldingTT3Rec byCredit(tt3);
  ASSERT_EQ(byCredit.GetItemCount(), 19);
  EXPECT_EQ(Caption(byCredit, 1), "3");
  EXPECT_EQ(Caption(byCredit, 7), "1");  // 1500 shares: one whole lot
  EXPECT_EQ(Caption(byCredit, 2), "");   // blank when zero
  EXPECT_EQ(byCredit.GetItem(1)->GetHyperlinksCount(), 1);
  EXPECT_EQ(byCredit.GetItem(3)->GetHyperlinksCount(), 1);  // the link switch is set
  // Words 9 and 17 equal: neither is linked.
  EXPECT_EQ(byCredit.GetItem(9)->GetHyperlinksCount(), 0);
  EXPECT_EQ(byCredit.GetItem(17)->GetHyperlinksCount(), 0);
  EXPECT_NE(byCredit.GetOrder(), &tt3);  // its own copy
  // A link switch that is no integer: the row is not made.
  tt3.m_var2 = 2.5;
  EXPECT_THROW(CModeViewStockHoldingTT3Rec bad(tt3), boost::bad_get);

  CModeViewStockHoldingTT1Rec odd(Holding({{18, 350}, {19, 0}}));
  EXPECT_EQ(Captions(odd), (std::vector<std::string>{"2330 TSMC", "350", ""}));
  CModeViewPeloHoldingRec pelo(Holding({{0, 5}, {1, 0}, {2, 7}}));
  EXPECT_EQ(pelo.GetItem(2)->GetHyperlinksCount(), 1);

  // Open interest of a spread: a child row with only its symbol and side shown, its numbers
  // kept for sorting.
  COrder oi;
  oi.m_nDealType = DEAL_FUT_SPREAD;
  oi.m_nTradeType = NX_TT_FUT_SPREAD;
  oi.m_strSymbol = "FITX00";
  oi.m_strLeg2Symbol = "FITX03";
  oi.m_nSide = 'B';
  oi.m_nVolume = 2;
  oi.m_nPriceDecimals = 1;
  oi.m_dAvgPrice = 55.5;
  oi.m_nHolding[0] = 'S';
  oi.m_nHolding[4] = 2;
  oi.m_nHolding[16] = 9;
  CModeViewFutOptOIRec position(oi);
  EXPECT_EQ(Captions(position), (std::vector<std::string>{"FITX00", T(37143), "2", "55.5", "2"}));
  ASSERT_TRUE(position.HasChildren());
  auto* pChild = dynamic_cast<CModeViewFutOptOIRec*>(position.GetChilds()->GetAt(0));
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(Captions(*pChild), (std::vector<std::string>{"FITX03", T(37144), " ", " ", " "}));
  EXPECT_DOUBLE_EQ(dynamic_cast<CReportRecordItemNumber*>(pChild->GetItem(4))->GetValue(), 9);
  EXPECT_EQ(pChild->GetOrder(), position.GetOrder());
  EXPECT_EQ(position.GetSideColor(), GetColor(40));  // by the second leg's side
}

// ---- Order detail rows ----

TEST_F(TradeRecordKindsTest, DetailRowsByDetailCode) {
  auto detail = [](int code, std::function<void(COrder&)> set = nullptr) {
    COrder* o = Stock(3000);
    o->m_nDetailCode = code;
    o->m_nRemainVol = 2000;
    o->m_nCancelVol = 1000;
    o->m_nMatchVol = 1000;
    o->m_dAvgPrice = 580.5;
    if (set) set(*o);
    return std::make_unique<CDetailRec>(o);
  };
  const std::string none = T(39118);
  struct Case {
    const char* name;
    std::unique_ptr<CDetailRec> row;
    int column;
    std::string want;
  };
  Case cases[] = {
      {"no order time", detail(0), 0, ""},
      {"remaining in lots", detail(0), 3, "2"},
      {"ordered for a new order", detail(0), 5, "3"},
      {"no ordered for a match", detail(5), 5, none},
      {"cancelled", detail(3), 6, "1"},
      {"odd lots undivided", detail(3, [](COrder& o) { o.m_nTradeType = NX_TT_ODD; }), 6,
       "1000" + T(37274)},
      {"a negative cancelled odd lot",
       detail(3,
              [](COrder& o) {
                o.m_nTradeType = NX_TT_ODD;
                o.m_nCancelVol = -200;
              }),
       6, "0" + T(37274)},
      {"matched", detail(5), 7, "1"},
      {"matched price", detail(5), 8, "580.50"},
      {"no match, no price", detail(5, [](COrder& o) { o.m_nMatchVol = 0; }), 8, "--"},
      {"fixed-price trading without price",
       detail(1,
              [](COrder& o) {
                o.m_nTradeType = NX_TT_FIXED;
                o.m_nPriceType = 1;
              }),
       4, T(37231)},
      {"price with its decimals",
       detail(1,
              [](COrder& o) {
                o.m_dPrice = 12.5;
                o.m_nPriceDecimals = 2;
              }),
       4, "12.50"},
      {"market order without price", detail(1, [](COrder& o) { o.m_nPriceType = 4; }), 4, T(37229)},
      {"state of a match", detail(5), 9, T(37166)},
      {"state of an unknown code", detail(77), 9, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.row->GetItemCount(), 10) << c.name;
    EXPECT_EQ(Caption(*c.row, c.column), c.want) << c.name;
  }
  // The failure's state is a link unless the status is plain; a match never is.
  EXPECT_EQ(detail(9)->GetItem(9)->GetHyperlinksCount(), 1);
  EXPECT_EQ(detail(9, [](COrder& o) { o.m_nStatusKind = 1; })->GetItem(9)->GetHyperlinksCount(), 0);
  EXPECT_EQ(detail(5)->GetItem(9)->GetHyperlinksCount(), 0);
  // Two legs: one child, its remaining volume without the unit.
  std::unique_ptr<CDetailRec> legs = detail(5, [](COrder& o) {
    o.m_nTradeType = NX_TT_FUT_SPREAD;
    o.m_nDealType = DEAL_FUT_SPREAD;
    o.m_nLeg2RemainVol = 4;
    o.m_strLeg2Symbol = "FITX03";
  });
  ASSERT_EQ(legs->GetChilds()->GetCount(), 1);
  const CXTPReportRecord* pChild = legs->GetChilds()->GetAt(0);
  EXPECT_EQ(Caption(*pChild, 2), "FITX03");
  EXPECT_EQ(Caption(*pChild, 3), "4");
  EXPECT_FALSE(detail(0)->HasChildren());
}

// ---- From an answer record to a row ----

TEST_F(TradeRecordKindsTest, ShortGarbledOrUnexpectedRecordsAreSkipped) {
  Columns(11);
  NXP_QUERYORDER_RECORD good{};
  std::strcpy(good.szAccount, "9801234");
  std::strcpy(good.szSymbol, "2330");
  std::strcpy(good.szOrderNo, "A0001");
  good.nSide = 'B';
  good.nQtyOriginal = good.nQtyCurrent = good.nQtyRemain = 2;
  good.dPrice = 580;
  NXP_QUERYORDER_RECORD garbled = good;
  std::memset(garbled.szSymbol, 'X', sizeof garbled.szSymbol);  // a text without its end
  NXP_QUERYORDER_RECORD odd = good;
  odd.nSide = 'Q';  // no side

  auto add = [&](const void* data, size_t size) {
    std::unique_ptr<COrder> o =
        ImportQueryOrder(data, size, &COrder::ImportQueryResData, "stock order query");
    if (!o) return false;
    grid->AddRecord(new CStockQueryRec(0, nullptr, o.release(), TRUE));
    return true;
  };
  EXPECT_TRUE(add(&good, sizeof good));
  EXPECT_FALSE(add(&good, sizeof good - 1));  // short
  EXPECT_FALSE(add(&garbled, sizeof garbled));
  EXPECT_FALSE(add(&odd, sizeof odd));
  EXPECT_FALSE(add(nullptr, sizeof good));
  // A holding whose values are of another kind than its row reads.
  COrder holding = Holding({{0, 1000}});
  holding.m_var2 = std::string("switch");
  CXTPReportRecord* pRow = MakeTradeRecordGuarded(
      "stock holding module", [&] { return new CModeViewStockHoldingTT3Rec(holding); });
  EXPECT_EQ(pRow, nullptr);
  grid->Populate();
  ASSERT_EQ(grid->GetRows()->GetCount(), 1);
  EXPECT_EQ(Caption(*grid->GetRows()->GetAt(0)->GetRecord(), 3), "A0001");
  EXPECT_EQ(Caption(*grid->GetRows()->GetAt(0)->GetRecord(), 6), "2");  // two lots as given
}

}  // namespace
