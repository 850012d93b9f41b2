// The edition's Hong Kong holdings page and its sell page against the loopback broker's Hong
// Kong book: made by class name, they query the chosen account's holdings and show them (the
// holdings page with both currencies' figures and a total row; the sell page as ready sell
// rows), and the sell page's orders are checked before they go and reach the broker. The rules
// of the rows (formats, rate texts, the sub-brokerage mark, the stop-profit/loss address) stand
// alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvObject.h"
#include "feed/Messages.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoHKHolding.h"
#include "qo/report/ViewRuvoHKHoldingSell.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "server/MVProxy2/MVProxy.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "RuvoStockViewFixture.h"
#include "support/TradeSvcSettings.h"

namespace {

constexpr int kHKMarketFlag = 16;

TEST(RuvoHKHoldingRulesTest, FormatsRatesMarksAndTheStopProfitLossAddress) {
  const struct {
    const char* market;
    bool primary;
    const char* qty;
    const char* amount;
  } formats[] = {
      {"HK", true, "%.0f", "%.0f"},  {"hk", false, "%.0f", "%.0f"}, {"US", true, "%.0f", "%.4f"},
      {"us", false, "%.4f", "%.4f"}, {"JP", false, "%.4f", "%.3f"}, {"", false, "%.4f", "%.3f"},
  };
  for (const auto& f : formats) {
    EXPECT_EQ(HKHoldingQtyFormat(f.market, f.primary), f.qty) << f.market;
    EXPECT_EQ(HKHoldingAmountFormat(f.market), f.amount) << f.market;
  }
  EXPECT_EQ(HKHoldingRateText(0), "N/A");
  EXPECT_EQ(HKHoldingRateText(12.345), "12.35%") << "a percentage already";
  EXPECT_EQ(HKHoldingRateText(-3), "-3.00%");
  for (const char* code : {"PS", "ps", "Ps"}) EXPECT_TRUE(IsHKSubBrokerCode(code)) << code;
  for (const char* code : {"", "P", "PSX", "HK01"}) EXPECT_FALSE(IsHKSubBrokerCode(code)) << code;

  EXPECT_EQ(HKStopPLSecurityNo("0700.HK"), "0700");
  EXPECT_EQ(HKStopPLSecurityNo("AAPL.US.X"), "AAPL.US");
  EXPECT_EQ(HKStopPLSecurityNo("00700"), "00700");
  EXPECT_EQ(HKStopPLAccountPart("key###{GUID}"), "{GUID}");
  EXPECT_EQ(HKStopPLAccountPart("secret-without-marks"), "") << "never the whole secret";
  EXPECT_EQ(HKStopPLDefaultFormat(""), "");

  // The settlement totals of the shown entries; no cost, no rate.
  NXP_HK_HOLDING a{}, b{};
  a.dFigures[5] = 1000;
  a.dFigures[6] = 800;
  a.dFigures[7] = 200;
  b.dFigures[5] = 500;
  b.dFigures[6] = 700;
  b.dFigures[7] = -200;
  HKHoldingTotals t = SumHKHoldings({&a, &b, nullptr});
  EXPECT_DOUBLE_EQ(t.dValue, 1500);
  EXPECT_DOUBLE_EQ(t.dCost, 1500);
  EXPECT_DOUBLE_EQ(t.dGain, 0);
  EXPECT_DOUBLE_EQ(t.dRate, 0);
  t = SumHKHoldings({&a});
  EXPECT_DOUBLE_EQ(t.dRate, 0.25);
  b.dFigures[6] = -800;
  EXPECT_DOUBLE_EQ(SumHKHoldings({&a, &b}).dRate, 0) << "a cost sum of 0 gives no rate";
}

// The two pages' common steps: the broker's Hong Kong market served, Hong Kong holdings made by
// matched orders.
template <class View>
class HKHoldingPageTest : public RuvoStockViewFixture<View> {
 protected:
  void TearDown() override {
    // The pool goes after the views that pooled its keys.
    this->host.DestroyWindow();
    if (simStarted) simPool.Stop();
    RuvoStockViewFixture<View>::TearDown();
  }
  // The quotes of the simulated market, for a page that pools its rows' symbols.
  void StartQuotes() {
    ASSERT_NO_FATAL_FAILURE(simPool.Start());
    simStarted = true;
  }
  void Start(const char* className) {
    ASSERT_NO_FATAL_FAILURE(this->StartView(className,
                                            {TestAccount(QOV_ACC_HK, CViewTradeService::kLoginId),
                                             TestAccount(QOV_ACC_FUTOPT, "F0001")},
                                            1400, 600));
    ITradeSrvObject* connector = NXPGetTradeSrvObject();
    ASSERT_NE(connector, nullptr);
    int flags = 0;
    connector->GetMarketFlags(&flags);
    connector->SetMarketFlags(flags | kHKMarketFlag);
    ASSERT_EQ(this->view->GetAccountCombo()->GetCount(), 1) << "Hong Kong accounts only";
    this->view->GetAccountCombo()->SetCurSel(0);
  }
  // A matched order of the Hong Kong book at the stamp's time.
  void Deal(const char* stock, const char* side, long shares, const char* price,
            const char* stamp) {
    tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder(std::to_string(shares));
    order.stockId = stock;
    order.side = side;
    order.price = price;
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(this->trade.Broker().HKBook().Place(order, &placed), "");
    ASSERT_EQ(this->trade.Broker().HKBook().Match(CViewTradeService::kLoginId, placed.orderNo,
                                                  shares, "", nullptr, stamp),
              "");
  }
  void Query() {
    this->view->SendMessage(WM_COMMAND,
                            MAKEWPARAM(CViewRuvoStockQueryBase::kQueryButtonId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !this->Busy(); }));
  }
  std::string Cell(CXTPReportRecord* row, int column) {
    return row && row->GetItem(column) ? row->GetItem(column)->GetCaption(nullptr) : "<none>";
  }

  CViewSimPool simPool;
  bool simStarted = false;
};

using ViewRuvoHKHoldingTest = HKHoldingPageTest<CViewRuvoHKHolding>;
using ViewRuvoHKHoldingSellTest = HKHoldingPageTest<CViewRuvoHKHoldingSell>;

TEST_F(ViewRuvoHKHoldingTest, TheHoldingsShowBothCurrenciesFiguresAndATotalRow) {
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHolding"));
  // 00700: 500 at 350 and 300 at 360 (the last); 00005: 1000 at 50, 400 sold at 45 (the last).
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 300, "360", "20261216 100000000"));
  ASSERT_NO_FATAL_FAILURE(Deal("00005", "B", 1000, "50", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Deal("00005", "S", 400, "45", "20261216 110000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetGrid()->GetColumns()->GetCount(), CViewRuvoHKHolding::kColumnCount);
  ASSERT_EQ(view->GetRowCount(), 3) << "two holdings and the total";
  // Two header lines: each currency group spans its four columns, the others the whole height.
  auto* tree = dynamic_cast<CTreeReportHeader*>(view->GetGrid()->GetReportHeader());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetColumnTreeDepth(), 2);
  view->GetGrid()->RedrawWindow();
  PumpUntil([] { return false; }, 50);
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  const struct {
    int cell, level, first, last;
  } cells[] = {{0, 0, 0, 0},    {12, 0, 12, 12}, {13, 0, 13, 16},
               {14, 1, 13, 13}, {18, 0, 17, 20}, {22, 1, 20, 20}};
  for (const auto& c : cells) {
    const CRect rc = tree->GetCellRect(c.cell);
    EXPECT_EQ(tree->GetCellLevel(c.cell), c.level) << c.cell;
    EXPECT_EQ(rc.left, columns->Find(c.first)->GetRect().left) << c.cell;
    EXPECT_EQ(rc.right, columns->Find(c.last)->GetRect().right) << c.cell;
  }

  CRuvoHKHoldingRec* tencent = view->GetRow(0);
  CRuvoHKHoldingRec* hsbc = view->GetRow(1);
  CRuvoHKHoldingRec* total = view->GetRow(2);
  ASSERT_TRUE(tencent && hsbc && total);
  ASSERT_NE(tencent->GetEntry(), nullptr);
  if (std::strcmp(tencent->GetEntry()->szSymbol, "00700") != 0) std::swap(tencent, hsbc);
  EXPECT_TRUE(total->IsTotalRow());
  EXPECT_EQ(total->GetOrder(), nullptr);

  // What the detail dialog and the sell take from the row's order.
  const COrder* order = tencent->GetOrder();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->m_nDealType, DEAL_HK);
  EXPECT_EQ(order->m_nAccType, 1);
  EXPECT_EQ(order->m_strExchange, "HK");
  EXPECT_EQ(order->m_strBrokerCode, "HK01");
  EXPECT_EQ(order->m_nVolume, 800);
  EXPECT_EQ(order->m_nTDate, 20261216);

  EXPECT_EQ(Cell(tencent, 3), win::LoadStringText(61241));
  EXPECT_EQ(Cell(tencent, 4), "HKD");
  EXPECT_EQ(Cell(tencent, 5).substr(0, 5), "00700");
  EXPECT_EQ(Cell(tencent, 6), "2026/12/16");
  EXPECT_EQ(Cell(tencent, 10), "800");
  EXPECT_EQ(Cell(tencent, 8), "") << "nothing held at the last close: blank";
  // Trading currency: value 288000, cost 283000, gain 5000, rate 1.77%; settled in the same.
  EXPECT_EQ(Cell(tencent, 13), "288000");
  EXPECT_EQ(Cell(tencent, 14), "283000");
  EXPECT_EQ(Cell(tencent, 15), "5000");
  EXPECT_EQ(Cell(tencent, 16), "1.77%");
  EXPECT_EQ(Cell(tencent, 17), "288000");
  EXPECT_EQ(Cell(tencent, 12), "1.0000") << "the rate, four decimals";
  EXPECT_EQ(tencent->GetItem(15)->GetTextColor(), GetColor(25));
  EXPECT_EQ(Cell(hsbc, 10), "600");
  EXPECT_EQ(Cell(hsbc, 15), "-3000");
  EXPECT_EQ(Cell(hsbc, 16), "-10.00%");
  EXPECT_EQ(hsbc->GetItem(16)->GetTextColor(), GetColor(26));
  EXPECT_EQ(hsbc->GetItem(20)->GetTextColor(), GetColor(26));

  // The total row: columns 0 to 15 empty, its caption, the settlement sums and their rate.
  for (int column = 0; column < 16; ++column) EXPECT_EQ(Cell(total, column), "") << column;
  EXPECT_EQ(Cell(total, 16), win::LoadStringText(61209));
  EXPECT_EQ(Cell(total, 17), "315000");
  EXPECT_EQ(Cell(total, 18), "313000");
  EXPECT_EQ(Cell(total, 19), "2000");
  EXPECT_EQ(Cell(total, 20), "0.64%");

  // A linked cell hands a sell of its quantity; the symbol the whole holding.
  COrder link;
  ASSERT_TRUE(view->PrepareLinkOrder(tencent, CViewRuvoHKHolding::kSymbolColumn, link));
  EXPECT_EQ(link.m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(link.m_nVolume, 800);
  ASSERT_TRUE(view->PrepareLinkOrder(tencent, 8, link));
  EXPECT_EQ(link.m_nVolume, 0) << "a blank quantity hands none";
  EXPECT_FALSE(view->PrepareLinkOrder(total, 5, link)) << "the total row holds no order";

  // The stop-profit/loss page takes the holding's texts, and a new m each time.
  view->SetOverseasHost("overseas.example");
  const std::string first = view->MakeStopProfitLossUrl(*tencent->GetEntry());
  const std::string second = view->MakeStopProfitLossUrl(*tencent->GetEntry());
  EXPECT_EQ(first.rfind("http://overseas.example/StopPLSet.aspx?u=", 0), 0u) << first;
  EXPECT_NE(first.find("&strBrkNo=HK01&"), std::string::npos) << first;
  EXPECT_NE(first.find("&strGDNO=HK&"), std::string::npos) << first;
  EXPECT_NE(first.find("&strSecurityName=00700"), std::string::npos) << first;
  EXPECT_NE(first, second);

  // A lost service empties the page.
  view->OnTradeServiceChanged(CViewTradeService::kService, FALSE);
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetResult(), nullptr);
}

TEST_F(ViewRuvoHKHoldingTest, NoHoldingsGiveNoTotalRowAndAnotherAnswerReplacesTheRows) {
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHolding"));
  ASSERT_NO_FATAL_FAILURE(Query());
  EXPECT_EQ(view->GetRowCount(), 0);
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 2);
  // The market box's one entry shows every market; a rebuild from the kept answer asks nothing.
  ASSERT_EQ(view->GetMarketCombo().GetCount(), 1);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHolding::kMarketComboId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(view->GetMarketCombo().m_hWnd));
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());
  ASSERT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(Cell(view->GetRow(1), 20), "N/A") << "no gain: no rate";
  // The service trades the market: the row sells and shows its records.
  EXPECT_EQ(view->GetPrimaryMarkets().count("HK"), 1u);
  auto* buttons = dynamic_cast<CQuickRecItemTextButton*>(view->GetRow(0)->GetItem(0));
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->GetActions()->GetSize(), 2);
  EXPECT_EQ(buttons->GetActions()->GetAt(0)->nActionID, CViewRuvoHKHolding::kCmdSell);
  EXPECT_EQ(buttons->GetActions()->GetAt(1)->nActionID, CViewRuvoHKHolding::kCmdDetail);

  // An answer that cannot be read takes the rows with the kept answer they point into.
  auto* unreadable = new CFakeResult(0, "", "");
  EXPECT_FALSE(view->OnRequestResult(unreadable));
  unreadable->Release();
  EXPECT_EQ(view->GetRowCount(), 0);
  EXPECT_EQ(view->GetResult(), nullptr);
}

TEST_F(ViewRuvoHKHoldingTest, TheMarketBoxOffersTheViewsHongKongMarketsAndFiltersTheRows) {
  CScopedTradeSvcSettings settings;
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHolding"));
  CTradeSvcSetting* setting = settings.Get(CViewTradeService::kService);
  ASSERT_NE(setting, nullptr);
  CMarketInfo hk;
  hk.code = "HK";
  hk.name = "Hong Kong";
  hk.tradeType = NX_TT_FOREIGN;
  setting->SetSupportMarkets({hk});
  setting->SetCurrencies({{"HKD", "Hong Kong dollar"}});
  // The view's markets, in its setting's order: Taiwan is no Hong Kong market, XX no market.
  ViewSetting markets;
  markets.page = "TW,XX,HK";
  setting->SetViewSetting(0, markets);
  view->SendMessage(WM_INITIALUPDATE);
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  CComboBox& box = view->GetMarketCombo();
  ASSERT_EQ(box.GetCount(), 2);
  std::string text;
  box.GetLBText(1, text);
  EXPECT_EQ(text, TradeLoadString(TXT_MARKET_HK)) << "the trading model's Hong Kong market";

  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 2);
  const COrder* order = view->GetRow(0)->GetOrder();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->m_strMarketName, "Hong Kong") << "the service's market";
  EXPECT_EQ(order->m_nTradeType, NX_TT_FOREIGN) << "and its trade type";
  EXPECT_EQ(Cell(view->GetRow(0), 2), "Hong Kong");

  box.SetCurSel(1);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHolding::kMarketComboId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(box.m_hWnd));
  EXPECT_EQ(view->GetRowCount(), 2);
  NXP_HK_HOLDING us{};
  std::strcpy(us.szMarket, "US");
  EXPECT_FALSE(view->IsMarketShown(us));
  EXPECT_TRUE(view->IsMarketShown(*view->GetRow(0)->GetEntry()));
  box.SetCurSel(0);
  EXPECT_TRUE(view->IsMarketShown(us)) << "all markets";
}

TEST_F(ViewRuvoHKHoldingSellTest, TheSellRowsAreCheckedBeforeTheyGoAndTheSoldHoldingShows) {
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHoldingSell"));
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  // A holding sold whole leaves nothing to sell: no row.
  ASSERT_NO_FATAL_FAILURE(Deal("00005", "B", 1000, "50", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Deal("00005", "S", 1000, "45", "20261216 100000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  RuvoCHKHoldingSellRec* row = view->GetRow(0);
  ASSERT_NE(row, nullptr);
  COrder* order = row->GetOrder();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->m_strSymbol, "00700");
  EXPECT_EQ(order->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(order->m_nVolume, 500);
  EXPECT_EQ(Cell(row, 9), "HKD") << "the code where the service names no currency";
  auto* quantity =
      dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(RuvoCHKHoldingSellRec::kQuantityColumn));
  auto* price =
      dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(RuvoCHKHoldingSellRec::kOrderPriceColumn));
  ASSERT_TRUE(quantity && price);
  EXPECT_EQ(quantity->GetValue(), 500);

  std::vector<std::string> messages;
  win::CModalScript boxes([&](const win::ModalRequest& r) {
    if ((r.flags & MB_TYPEMASK) != MB_YESNO) messages.push_back(r.text);
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  auto sells = [&] {
    int n = 0;
    for (const auto& o : trade.Broker().HKBook().Orders(CViewTradeService::kLoginId))
      if (o.side == "S" && o.stockId == "00700") ++n;
    return n;
  };
  // Nothing checked; then checked without a quantity; then without a price: each refused with
  // its message and nothing sent.
  const struct {
    bool check;
    double qty;
    double price;
    UINT message;
  } refused[] = {{false, 200, 355, 37462}, {true, 0, 355, 37460}, {true, 200, 0, 37452}};
  for (const auto& r : refused) {
    quantity->SetValue(r.qty);
    price->SetValue(r.price);
    row->ApplyEdit(RuvoCHKHoldingSellRec::kQuantityColumn);
    row->ApplyEdit(RuvoCHKHoldingSellRec::kOrderPriceColumn);
    if (r.check)
      view->CheckAllRows();
    else
      view->UncheckAllRows();
    messages.clear();
    view->SendChecked();
    ASSERT_EQ(messages.size(), 1u) << r.message;
    EXPECT_EQ(messages[0], win::LoadStringText(r.message));
    EXPECT_EQ(sells(), 0);
  }
  // Trade types 1 and 9 sell in shares, the others in lots.
  const int saved = order->m_nTradeType;
  for (int type : {1, static_cast<int>(NX_TT_FOREIGN), 0}) {
    order->m_nTradeType = type;
    quantity->SetValue(2);
    row->ApplyEdit(RuvoCHKHoldingSellRec::kQuantityColumn);
    EXPECT_EQ(order->m_nVolume, type == 0 ? 2 * order->GetVolUnit() : 2) << type;
  }
  order->m_nTradeType = saved;
  // Two lots of the row's trade type, at 355.
  quantity->SetValue(2);
  price->SetValue(355);
  row->ApplyEdit(RuvoCHKHoldingSellRec::kQuantityColumn);
  row->ApplyEdit(RuvoCHKHoldingSellRec::kOrderPriceColumn);
  ASSERT_GT(order->GetVolUnit(), 0);
  EXPECT_EQ(order->m_nVolume % order->GetVolUnit(), 0) << "whole lots go";
  EXPECT_EQ(order->m_nPriceType, NX_PT_LIMIT);
  view->CheckAllRows();
  messages.clear();
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHoldingSell::kSendButtonId, BN_CLICKED), 0);
  ASSERT_EQ(sells(), 1) << (messages.empty() ? "" : messages[0]);
  tsbroker::CBrokerOrder sent;
  for (const auto& o : trade.Broker().HKBook().Orders(CViewTradeService::kLoginId))
    if (o.side == "S" && o.stockId == "00700") sent = o;
  EXPECT_EQ(sent.qOriginal, order->m_nVolume);
  EXPECT_EQ(std::stod(sent.price), 355);

  // Once the broker fills it, the next query shows what is left.
  const long filled = sent.qOriginal;
  ASSERT_EQ(trade.Broker().HKBook().Match(CViewTradeService::kLoginId, sent.orderNo, filled, "",
                                          nullptr, "20261216 110000000"),
            "");
  ASSERT_TRUE(PumpUntil([&] { return !Busy(); }));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  ASSERT_NE(view->GetRow(0)->GetOrder(), nullptr);
  EXPECT_EQ(view->GetRow(0)->GetOrder()->m_nVolume, 500 - filled);
}

TEST_F(ViewRuvoHKHoldingSellTest, TheMenuChecksAndUnchecksEveryRowAndTheMarketsAreTheServices) {
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHoldingSell"));
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Deal("00005", "B", 400, "50", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 2);
  // All markets, then the service's Hong Kong market (Taiwan is no market of this page).
  CComboBox& markets = view->GetMarketCombo();
  ASSERT_EQ(markets.GetCount(), 2);
  view->RunMenuCommand(CViewRuvoHKHoldingSell::kMenuCheckAll);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(view->GetRow(i)->GetItem(RuvoCHKHoldingSellRec::kCheckColumn)->IsChecked());
  view->RunMenuCommand(CViewRuvoHKHoldingSell::kMenuUncheckAll);
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(view->GetRow(i)->GetItem(RuvoCHKHoldingSellRec::kCheckColumn)->IsChecked());
  // The market entry keeps the market's rows, without a new query.
  markets.SetCurSel(1);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoHKHoldingSell::kMarketComboId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(markets.m_hWnd));
  EXPECT_EQ(view->GetRowCount(), 2);
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled());
}

TEST_F(ViewRuvoHKHoldingSellTest, AQuoteFillsAZeroPriceUntilTheUserPricesTheSymbol) {
  ASSERT_NO_FATAL_FAILURE(StartQuotes());
  ASSERT_NO_FATAL_FAILURE(Start("CViewRuvoHKHoldingSell"));
  ASSERT_NO_FATAL_FAILURE(Deal("00700", "B", 500, "350", "20261216 093000000"));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  RuvoCHKHoldingSellRec* row = view->GetRow(0);
  COrder* order = row->GetOrder();
  ASSERT_NE(order, nullptr);
  // The broker's "00700" is quoted as "0700.HK": that is the symbol pooled and noticed.
  const std::string symbol = COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType);
  EXPECT_EQ(symbol, "0700.HK");
  CStockKey* key = StockMgr()->GetPoolStockKey(symbol);
  ASSERT_NE(key, nullptr) << "the rows' symbols are pooled";
  auto* price =
      dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(RuvoCHKHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(price, nullptr);
  auto quote = [&] {
    EXPECT_EQ(view->SendMessage(WM_MV_NOTIFY, 3, reinterpret_cast<LPARAM>(symbol.c_str())), 1);
  };
  // Without a price of its own the row takes the first current price.
  order->m_dPrice = 0;
  price->SetValue(0);
  quote();
  const double now = CStockMgr2::GetPriceNow(key, 0, std::string());
  ASSERT_GT(now, 0);
  EXPECT_EQ(order->m_dCurPrice, now);
  EXPECT_EQ(order->m_dPrice, now);
  EXPECT_EQ(price->GetValue(), now);
  // The user clears the price in the cell: quotes leave it so.
  price->SetValue(0);
  CXTPReportRows* rows = view->GetGrid()->GetRows();
  ASSERT_TRUE(rows && rows->GetCount() == 1);
  XTP_NM_REPORTRECORDITEM edit{};
  edit.hdr.idFrom = IDC_VIEW_REPORT;
  edit.hdr.code = XTP_NM_REPORT_VALUECHANGED;
  edit.pRow = rows->GetAt(0);
  edit.pItem = price;
  view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&edit));
  EXPECT_EQ(order->m_dPrice, 0);
  EXPECT_EQ(order->m_nPriceType, NX_PT_LIMIT);
  quote();
  EXPECT_EQ(order->m_dPrice, 0) << "a price the user typed stays";
  EXPECT_EQ(price->GetValue(), 0);
  // A quote of another symbol or another notice kind touches no row.
  order->m_dCurPrice = 0;
  view->SendMessage(WM_MV_NOTIFY, 3, reinterpret_cast<LPARAM>("0005.HK"));
  view->SendMessage(WM_MV_NOTIFY, 9, reinterpret_cast<LPARAM>(symbol.c_str()));
  EXPECT_EQ(order->m_dCurPrice, 0);
  // An exchange's price notice (31, 32) refreshes the rows of its market.
  void* block = nullptr;
  int count = 0;
  ASSERT_TRUE(MVGetExch(&block, &count, 1) && block);
  int hk = -1;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(static_cast<const MVExchRecord*>(block)[i].szCode, "HK") == 0)
      hk = static_cast<const MVExchRecord*>(block)[i].nExchID;
  std::free(block);
  ASSERT_GE(hk, 0);
  view->SendMessage(WM_MV_NOTIFY, 31, hk + 1);
  EXPECT_EQ(order->m_dCurPrice, 0) << "another exchange";
  view->SendMessage(WM_MV_NOTIFY, 32, hk);
  EXPECT_EQ(order->m_dCurPrice, CStockMgr2::GetPriceNow(key, 0, std::string()));
  EXPECT_GT(order->m_dCurPrice, 0);
}

}  // namespace
