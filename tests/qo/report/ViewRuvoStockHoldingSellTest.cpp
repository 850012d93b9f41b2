// The edition's stock holdings sell page: the sell rows a holding gives as a table over its
// holding block, and the page against the loopback broker (a matched buy becomes a sell row;
// the checked rows go out as one batch of sells; an empty batch and a row without quantity are
// refused with their messages).

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/report/QotRecItemSpin.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/RuvoStockHoldingRules.h"
#include "qo/report/ViewRuvoStockHoldingBuy.h"
#include "qo/report/ViewRuvoStockHoldingSell.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotRecItemCombo.h"
#include "qoTrade/QotPicker.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportColumn.h"
#include "QOVObj/QOVTrade.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovNotices.h"
#include "QOVProxy/QovTradeState.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecord.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "RuvoStockViewFixture.h"

namespace {

COrder RuvoSellHolding(int market, std::initializer_list<std::pair<int, int>> words) {
  COrder order;
  order.m_nDealType = market;
  order.m_strSymbol = "2330";
  for (const auto& [word, value] : words) order.m_nHolding[word] = value;
  return order;
}

struct RuvoSellCase {
  const char* name;
  int market;
  std::initializer_list<std::pair<int, int>> words;
  RUVO_SELL_CONTEXT context;
  // trade type, order kind, quantity, glyph of each row
  std::vector<std::vector<int>> rows;
};

TEST(RuvoStockHoldingSellRules, AHoldingGivesItsCashOddAndMarginSells) {
  const RuvoSellCase cases[] = {
      {"cash shares as held and the odd shares", 0, {{0, 3500}, {18, 500}}, {},
       {{0, 0, 3500, 11}, {11, 0, 500, 11}}},
      {"with a day-trade permission the sellable units", 0, {{0, 3500}, {3, 1000}, {18, 500}},
       {1, 0, 0}, {{0, 0, 3000, 11}, {11, 0, 500, 11}}},
      {"an odd-share shortfall costs a whole unit", 0, {{0, 3000}, {22, 200}}, {0, 0, 1000},
       {{0, 0, 2000, 11}}},
      {"the shortfall waived", 0, {{0, 3000}, {22, 200}}, {0, 1, 1000}, {{0, 0, 3000, 11}}},
      {"margin units", 0, {{6, 2500}}, {}, {{0, 5, 2000, 17}}},
      {"market kind 5 in shares", 5, {{0, 300}, {6, 2500}}, {}, {{9, 0, 300, 11}, {9, 5, 2500, 17}}},
      {"other market kinds give none", 2, {{0, 3000}}, {}, {}},
  };
  for (const RuvoSellCase& c : cases) {
    const COrder holding = RuvoSellHolding(c.market, c.words);
    std::vector<RUVO_SELL_ROW> rows = RuvoSellRows(holding, c.context);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].pOrder->m_nSide, NX_SIDE_SELL) << c.name;
      EXPECT_EQ(rows[i].pOrder->m_nTradeType, c.rows[i][0]) << c.name << " row " << i;
      EXPECT_EQ(rows[i].pOrder->m_nOrderType, c.rows[i][1]) << c.name << " row " << i;
      EXPECT_EQ(rows[i].pOrder->m_nVolume, c.rows[i][2]) << c.name << " row " << i;
      EXPECT_EQ(rows[i].nImage, c.rows[i][3]) << c.name << " row " << i;
      delete rows[i].pOrder;
    }
  }
}

TEST(RuvoStockHoldingSellRules, BuyBackAndOffsettingRows) {
  // Whole short units only.
  std::vector<RUVO_SELL_ROW> buy = RuvoBuyRows(RuvoSellHolding(0, {{12, 2500}, {14, 500}}), 0);
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].pOrder->m_nVolume, 2000);
  EXPECT_EQ(buy[0].pOrder->m_nOrderType, 6);
  EXPECT_EQ(buy[0].nImage, 18);
  delete buy[0].pOrder;
  EXPECT_TRUE(RuvoBuyRows(RuvoSellHolding(0, {{12, 900}}), 0).empty()) << "below one unit";

  // Permission 2: the day-trade buy, the day-trade sell (kind 16), margin and short rows.
  const COrder holding =
      RuvoSellHolding(0, {{0, 2000}, {3, 3000}, {4, 0}, {2, 1000}, {9, 2000}, {17, 1000}});
  std::vector<RUVO_SELL_ROW> list;
  RuvoPlaceRows(list, RuvoEqualRows(holding, 2, 0));
  // kind, side, quantity in row order: the kind-16 and kind-5 rows stand before the kind-6 row.
  const std::vector<std::vector<int>> expected = {
      {0, 'B', 3000}, {16, 'S', 2000}, {5, 'B', 2000}, {6, 'S', 1000}};
  ASSERT_EQ(list.size(), expected.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].pOrder->m_nOrderType, expected[i][0]) << i;
    EXPECT_EQ(list[i].pOrder->m_nSide, expected[i][1]) << i;
    EXPECT_EQ(list[i].pOrder->m_nVolume, expected[i][2]) << i;
  }
  // A later holding's margin row goes before the earlier kind-6 row too.
  RuvoPlaceRows(list, RuvoEqualRows(RuvoSellHolding(0, {{9, 1000}}), 0, 0));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[3].pOrder->m_nOrderType, 5);
  EXPECT_EQ(list[4].pOrder->m_nOrderType, 6);
  // Sent flipped.
  COrder sent = *list[1].pOrder;
  RuvoFlipEqualOrder(sent);
  EXPECT_EQ(sent.m_nOrderType, 0);
  EXPECT_EQ(sent.m_nSide, NX_SIDE_BUY);
  sent = *list[4].pOrder;
  RuvoFlipEqualOrder(sent);
  EXPECT_EQ(sent.m_nOrderType, 5);
  EXPECT_EQ(sent.m_nSide, NX_SIDE_BUY);
  for (RUVO_SELL_ROW& row : list) delete row.pOrder;
  // The day-trade sell adds the whole units of the quantity ahead of the block.
  COrder ahead = RuvoSellHolding(0, {{3, 1000}, {2, 1000}, {4, 1000}});
  EXPECT_TRUE(RuvoEqualRows(ahead, 2, 0).empty()) << "no units left to sell";
  ahead.m_nHoldingE = 2500;
  std::vector<RUVO_SELL_ROW> day = RuvoEqualRows(ahead, 2, 0);
  ASSERT_EQ(day.size(), 1u);
  EXPECT_EQ(day[0].pOrder->m_nOrderType, 16);
  EXPECT_EQ(day[0].pOrder->m_nVolume, 2000);
  delete day[0].pOrder;
  EXPECT_TRUE(RuvoEqualRows(RuvoSellHolding(0, {{0, 2000}}), 0, 0).empty())
      << "no permission, no credit: nothing to offset";
}

class ViewRuvoStockHoldingSellTest : public RuvoStockViewFixture<CViewRuvoStockHoldingSell> {
 protected:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHoldingSell",
                                      {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)},
                                      1000, 600));
    view->GetAccountCombo()->SetCurSel(0);
  }
  void Buy(long lots) {
    tsbroker::CBrokerOrder placed;
    ASSERT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(std::to_string(lots)),
                                          &placed),
              "");
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, placed.orderNo, lots, "",
                                          nullptr),
              "");
  }
  void Query() {
    view->SendMessage(WM_COMMAND,
                      MAKEWPARAM(CViewRuvoStockQueryBase::kQueryButtonId, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return view->GetQueryButton()->IsWindowEnabled(); }));
  }
  std::vector<tsbroker::CBrokerOrder> Sells() {
    std::vector<tsbroker::CBrokerOrder> sells;
    for (const auto& o : trade.Broker().Book().Orders(CViewTradeService::kLoginId))
      if (o.side == "S") sells.push_back(o);
    return sells;
  }
};

TEST_F(ViewRuvoStockHoldingSellTest, TheCheckedSellRowsGoOutAsOneBatch) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Buy(2));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  CRuvoStockHoldingSellRec* row = view->GetRow(0);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->GetOrder(), nullptr);
  EXPECT_EQ(row->GetOrder()->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(row->GetOrder()->m_nVolume, 2000);
  auto* lots = dynamic_cast<CQotRecItemComboSpin*>(
      row->GetItem(CRuvoStockHoldingSellRec::kQuantityColumn));
  ASSERT_NE(lots, nullptr);
  EXPECT_EQ(lots->GetValue(), 2) << "the quantity shows in lots";

  std::vector<std::string> messages;
  win::CModalScript boxes([&](const win::ModalRequest& r) {
    if ((r.flags & MB_TYPEMASK) != MB_YESNO) messages.push_back(r.text);
    return (r.flags & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  });
  // Nothing checked: refused with its message, nothing sent.
  view->SendChecked();
  EXPECT_TRUE(Sells().empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], win::LoadStringText(37462));

  // One lot at 610, edited in place, checked and sent.
  auto* quantity = dynamic_cast<CQotRecItemComboSpin*>(
      row->GetItem(CRuvoStockHoldingSellRec::kQuantityColumn));
  auto* price = dynamic_cast<CQotRecItemComboSpin*>(
      row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(quantity, nullptr);
  ASSERT_NE(price, nullptr);
  quantity->SetValue(1);
  price->SetValue(610);
  EXPECT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kQuantityColumn));
  EXPECT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  EXPECT_EQ(row->GetOrder()->m_nVolume, 1000);
  view->CheckAllRows();
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockHoldingSell::kSendButtonId, BN_CLICKED),
                    0);
  const std::vector<tsbroker::CBrokerOrder> sells = Sells();
  ASSERT_EQ(sells.size(), 1u);
  EXPECT_EQ(sells[0].stockId, "2330");
  EXPECT_EQ(sells[0].qOriginal, 1);
  EXPECT_EQ(sells[0].price, "610.00");

  // A row without quantity is refused before anything goes out.
  quantity->SetValue(0);
  row->ApplyEdit(CRuvoStockHoldingSellRec::kQuantityColumn);
  view->CheckAllRows();
  messages.clear();
  view->SendChecked();
  EXPECT_EQ(Sells().size(), 1u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], win::LoadStringText(37460));

  // The menu checks the cash rows; its market price empties the price.
  view->UncheckAllRows();
  view->RunMenuCommand(CViewRuvoStockHoldingSell::kMenuCheckCash);
  EXPECT_TRUE(row->GetItem(CRuvoStockHoldingSellRec::kCheckColumn)->IsChecked());
  view->RunMenuCommand(CViewRuvoStockHoldingSell::kMenuCheckMargin);
  EXPECT_FALSE(row->GetItem(CRuvoStockHoldingSellRec::kCheckColumn)->IsChecked());
  view->RunMenuCommand(CViewRuvoStockHoldingSell::kMenuMarketPrice);
  EXPECT_EQ(row->GetOrder()->m_nPriceType, 2);
  EXPECT_EQ(row->GetOrder()->m_dPrice, 0);

  // A typed 999999999 makes the row a market order.
  price->SetValue(CViewRuvoStockHoldingSell::kMarketPriceValue);
  row->ApplyEdit(CRuvoStockHoldingSellRec::kOrderPriceColumn);
  EXPECT_EQ(row->GetOrder()->m_nPriceType, NX_PT_MARKET);
  EXPECT_EQ(row->GetOrder()->m_dPrice, 0);
  // ... which goes out without a price: not refused for its missing price.
  quantity->SetValue(1);
  row->ApplyEdit(CRuvoStockHoldingSellRec::kQuantityColumn);
  view->CheckAllRows();
  messages.clear();
  view->SendChecked();
  for (const std::string& text : messages) EXPECT_NE(text, win::LoadStringText(37452));
  EXPECT_EQ(Sells().size(), 2u);
}

TEST_F(ViewRuvoStockHoldingSellTest, TheTradeKindShowsItsRowsOnly) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Buy(2));
  CComboBox* kinds = view->GetKindCombo();
  ASSERT_NE(kinds, nullptr);
  ASSERT_EQ(kinds->GetCount(), 4);
  // Trade type 11 is the intraday odd lots, 1 the odd lots after the close.
  const std::pair<int, UINT> texts[] = {{11, 38083}, {1, 38084}};
  for (const auto& [data, text] : texts) {
    std::string shown;
    for (int i = 0; i < kinds->GetCount(); ++i)
      if (static_cast<int>(kinds->GetItemData(i)) == data) kinds->GetLBText(i, shown);
    EXPECT_EQ(shown, win::LoadStringText(text)) << "kind " << data;
  }
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  EXPECT_TRUE(view->GetRow(0)->IsVisible()) << "board lots";
  // Odd lots during the session: the board-lot row hides.
  kinds->SetCurSel(3);
  view->ApplyKindFilter();
  EXPECT_FALSE(view->GetRow(0)->IsVisible());
  // The fixed-price session shows the board-lot row as trade type 2, at no price of its own.
  kinds->SetCurSel(1);
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  EXPECT_TRUE(view->GetRow(0)->IsVisible());
  EXPECT_EQ(view->GetRow(0)->GetOrder()->m_nTradeType, 2);
  EXPECT_FALSE(view->GetRow(0)->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn)->IsEditable());
}

// The page's market (1523) selects the trade kind of that market, without a new query; a
// market without a kind of its own leaves the selection.
TEST_F(ViewRuvoStockHoldingSellTest, ThePagesMarketSelectsTheTradeKind) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CComboBox* kinds = view->GetKindCombo();
  ASSERT_NE(kinds, nullptr);
  auto selected = [&] { return static_cast<int>(kinds->GetItemData(kinds->GetCurSel())); };
  struct Case {
    int market;
    int kind;
  } cases[] = {{4, 2}, {5, 11}, {7, 11}, {0, 0}, {11, 0}};
  for (const Case& c : cases) {
    host.m_nPageMode = c.market;
    view->SendMessage(CViewTabContainer::kForwardedMessage, 0, 0);
    EXPECT_EQ(selected(), c.kind) << "market " << c.market;
    EXPECT_EQ(RuvoSellKindForPageMarket(c.market), c.market == 7 ? -1 : c.market == 11 ? 9 : c.kind);
  }
  // Without the service's 興櫃 support the combo has no kind 9 entry, so market 11 keeps 0.
  EXPECT_EQ(kinds->GetCount(), 4);
  EXPECT_TRUE(view->GetQueryButton()->IsWindowEnabled()) << "no query";
}

// A sort by the trade type goes on by the symbol and then the order kind, in its direction; a
// sort by another column stays alone.
TEST_F(ViewRuvoStockHoldingSellTest, ASortByTradeTypeSortsOnBySymbolAndOrderKind) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  auto sortBy = [&](int column, BOOL increasing) {
    columns->GetSortOrder()->Clear();
    columns->Find(column)->SetSortIncreasing(increasing);
    columns->GetSortOrder()->Add(columns->Find(column));
    NMHDR hdr{view->GetGrid()->m_hWnd, IDC_VIEW_REPORT, XTP_NM_REPORT_SORTORDERCHANGED};
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = hdr;
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
    std::string order;
    for (int i = 0; i < columns->GetSortOrder()->GetCount(); ++i) {
      CXTPReportColumn* c = columns->GetSortOrder()->GetAt(i);
      order += std::to_string(c->GetItemIndex()) + (c->IsSortedIncreasing() ? "+" : "-");
    }
    return order;
  };
  EXPECT_EQ(sortBy(2, TRUE), "2+4+3+");
  EXPECT_EQ(sortBy(2, FALSE), "2-4-3-");
  EXPECT_EQ(sortBy(4, TRUE), "4+");
}

// The quantity and price columns' pickers follow the clicked row's order: board lots type 0,
// odd shares type 1; market kind 5 as its units say.
// A board-lot row's trade type and time condition are combo cells: a choice of the fixed price
// takes the row's own price away, a choice of IOC becomes the order's condition.
TEST_F(ViewRuvoStockHoldingSellTest, TheTradeTypeAndTimeConditionAreChosenInTheRow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Buy(2));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  CRuvoStockHoldingSellRec* row = view->GetRow(0);
  auto* type = dynamic_cast<CQotRecItemComboTT*>(row->GetItem(CRuvoStockHoldingSellRec::kTradeTypeColumn));
  auto* cond = dynamic_cast<CQotRecItemComboTIF*>(row->GetItem(CRuvoStockHoldingSellRec::kCondColumn));
  ASSERT_NE(type, nullptr);
  ASSERT_NE(cond, nullptr);
  EXPECT_TRUE(type->IsEditable());
  EXPECT_TRUE(cond->IsEditable());
  EXPECT_EQ(cond->GetValue(), 'R');
  CXTPReportColumns* columns = view->GetGrid()->GetColumns();
  EXPECT_EQ(columns->Find(2)->GetEditOptions()->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(columns->Find(9)->GetEditOptions()->GetConstraints()->GetCount(), 3);
  type->SetValue(2);
  ASSERT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kTradeTypeColumn));
  EXPECT_EQ(row->GetOrder()->m_nTradeType, 2);
  EXPECT_FALSE(row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn)->IsEditable());
  type->SetValue(0);
  ASSERT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kTradeTypeColumn));
  EXPECT_TRUE(row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn)->IsEditable());
  cond->SetValue('I');
  ASSERT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kCondColumn));
  EXPECT_EQ(row->GetOrder()->m_nCond, 'I');
}

// The view type closes the button row up over the places it drops (odd lots: the margin and
// cash places, so the send button comes nearer; the fixed price: the market-price place) and
// sets the title, the quantity caption and the price column.
TEST_F(ViewRuvoStockHoldingSellTest, TheViewTypeClosesTheButtonRowAndSetsItsColumns) {
  struct Case {
    int type;
    UINT title;
    UINT caption;
    bool priceShown;
  } cases[] = {{0, 37302, 37574, true}, {1, 37303, 37588, true}, {11, 37303, 37588, true},
               {2, 37304, 37574, false}};
  ASSERT_NO_FATAL_FAILURE(Start());
  UINT nextId = AFX_IDW_PANE_FIRST + 1;
  for (const Case& c : cases) {
    // A page of its own for each type, as the trade page makes them: the moves add up.
    CViewRuvoStockHoldingSell* page = view;
    if (c.type != 0) {
      page = dynamic_cast<CViewRuvoStockHoldingSell*>(
          CRuntimeClass::FromName("CViewRuvoStockHoldingSell")->CreateObject());
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(page->Create(nullptr, "", WS_CHILD, CRect(0, 0, 980, 580), &host, nextId++,
                               nullptr));
      page->ShowWindow(SW_SHOW);
      page->SendMessage(WM_INITIALUPDATE);
    }
    auto left = [&](UINT id) {
      CWnd* control = page->GetDlgItem(static_cast<int>(id));
      if (!control) return -1;
      CRect rc;
      control->GetWindowRect(&rc);
      page->ScreenToClient(&rc);
      return static_cast<int>(rc.left);
    };
    auto shown = [&](UINT id) {
      CWnd* control = page->GetDlgItem(static_cast<int>(id));
      return control && control->IsWindowVisible() && control->IsWindowEnabled();
    };
    const UINT ids[] = {751, 752, 753, 754, 755};
    std::map<UINT, int> before;
    for (UINT id : ids) {
      before[id] = left(id);
      ASSERT_GE(before[id], 0) << id;
    }
    ASSERT_TRUE(shown(754));
    page->SetViewType(c.type);
    EXPECT_EQ(page->GetTitle(), win::LoadStringText(c.title)) << c.type;
    CXTPReportColumns* columns = page->GetGrid()->GetColumns();
    EXPECT_EQ(columns->Find(7)->GetCaption(), win::LoadStringText(c.caption)) << c.type;
    EXPECT_EQ(columns->Find(8)->IsVisible() != 0, c.priceShown) << c.type;
    EXPECT_TRUE(shown(754)) << c.type;
    if (c.type == 1 || c.type == 11) {
      const int d = before[752] - before[751];
      EXPECT_LT(d, 0);
      EXPECT_FALSE(page->GetDlgItem(752)->IsWindowVisible());
      EXPECT_FALSE(page->GetDlgItem(753)->IsWindowEnabled());
      EXPECT_EQ(left(751), before[752]);
      EXPECT_EQ(left(755), before[755] + d);
      EXPECT_EQ(left(754), before[754] + d);
    } else if (c.type == 2) {
      EXPECT_FALSE(page->GetDlgItem(755)->IsWindowVisible());
      EXPECT_EQ(left(754), before[754] + before[751] - before[755]);
      EXPECT_LT(left(754), before[754]);
    } else {
      for (UINT id : ids) EXPECT_EQ(left(id), before[id]) << id;
    }
  }
}

// The menu's market prices are offered for every trade kind but the fixed price and 興櫃.
TEST_F(ViewRuvoStockHoldingSellTest, TheMenuOffersMarketPricesButForTheFixedPriceAndEmerging) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CComboBox* kinds = view->GetKindCombo();
  ASSERT_NE(kinds, nullptr);
  // The service here trades no 興櫃: its entry stands in as the service would add it.
  kinds->SetItemData(kinds->AddString("emerging"), 9);
  for (int i = 0; i < kinds->GetCount(); ++i) {
    const int kind = static_cast<int>(kinds->GetItemData(i));
    kinds->SetCurSel(i);
    win::CModalScript menu([](const win::ModalRequest&) { return 0; });
    view->SendMessage(WM_COMMAND, MAKEWPARAM(CViewRuvoStockHoldingSell::kMenuButtonId, BN_CLICKED),
                      0);
    ASSERT_EQ(menu.Requests().size(), 1u);
    bool found = false;
    for (const win::ModalMenuItem& item : menu.Requests()[0].items) {
      if (item.id != CViewRuvoStockHoldingSell::kMenuMarketPrice) continue;
      found = true;
      EXPECT_EQ(item.enabled, kind != 2 && kind != 9) << "kind " << kind;
    }
    EXPECT_TRUE(found);
  }
}

// A price type chosen on a row's price cell: 1 to 4 price the order by the market (no price of
// its own, and a quote no longer sets one), 0 gives it the row's own price again; odd shares are
// not offered the market price.
TEST_F(ViewRuvoStockHoldingSellTest, APriceTypeChosenInTheRowPricesItsOrder) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto order = [](int tradeType) {
    auto* o = new COrder;
    o->m_strSymbol = "2330";
    o->m_nTradeType = tradeType;
    o->m_nSide = NX_SIDE_SELL;
    o->m_nVolume = 1000;
    o->m_dPrice = 600;
    return o;
  };
  view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order(0)));
  view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order(11)));
  view->GetGrid()->Populate();
  CRuvoStockHoldingSellRec* row = view->GetRow(0);
  auto* cell = dynamic_cast<CQotRecItemComboSpinButton*>(
      row->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetSelected(), NX_PT_LIMIT);
  EXPECT_TRUE(cell->IsOptionEnabled(NX_PT_MARKET));
  auto* odd = dynamic_cast<CQotRecItemComboSpinButton*>(
      view->GetRow(1)->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->IsOptionEnabled(NX_PT_MARKET));
  auto choose = [&](int type) {
    cell->SetSelected(type);
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {view->GetGrid()->m_hWnd, IDC_VIEW_REPORT, QOTN_CELL_CHOSEN};
    notify.pRow = view->GetGrid()->GetRows()->GetAt(0);
    notify.pItem = cell;
    notify.pColumn = view->GetGrid()->GetColumns()->Find(CRuvoStockHoldingSellRec::kOrderPriceColumn);
    return view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  EXPECT_EQ(choose(NX_PT_DOWN_LIMIT), 1);
  EXPECT_EQ(row->GetOrder()->m_nPriceType, NX_PT_DOWN_LIMIT);
  EXPECT_EQ(row->GetOrder()->m_dPrice, 0);
  EXPECT_TRUE(view->IsSymbolMarked("2330"));
  EXPECT_EQ(choose(NX_PT_LIMIT), 0);
  EXPECT_EQ(row->GetOrder()->m_nPriceType, NX_PT_LIMIT);
  EXPECT_EQ(cell->GetValue(), row->GetOrder()->m_dPrice);
  // A typed market price shows as the cell's market price type.
  cell->SetValue(CViewRuvoStockHoldingSell::kMarketPriceValue);
  ASSERT_TRUE(row->ApplyEdit(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  EXPECT_EQ(cell->GetSelected(), NX_PT_MARKET);
}

TEST(RuvoSellPickerTypeTest, ByMarketKindAndTradeType) {
  struct Case {
    int column, market, tradeType;
    bool converter, whole;
    int want;
  } cases[] = {
      {7, 0, 0, false, true, 0},  {7, 0, 11, false, true, 1}, {8, 0, 1, false, true, 1},
      {8, 0, 2, false, true, 0},  {7, 5, 9, true, true, 6},   {7, 5, 9, false, false, 7},
      {7, 5, 9, false, true, 9},  {8, 5, 9, false, true, 7},  {7, 4, 0, false, true, -1},
      {5, 0, 0, false, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RuvoSellPickerType(c.column, c.market, c.tradeType, c.converter, c.whole), c.want)
        << c.column << "/" << c.market << "/" << c.tradeType;
}

TEST_F(ViewRuvoStockHoldingSellTest, AClickFitsTheColumnsPickerToTheRow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(Buy(2));
  ASSERT_NO_FATAL_FAILURE(Query());
  ASSERT_EQ(view->GetRowCount(), 1);
  auto* price = dynamic_cast<CQotReportCol*>(
      view->GetGrid()->GetColumns()->Find(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(price, nullptr);
  ASSERT_NE(price->GetPicker(), nullptr);
  auto click = [&] {
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {view->GetGrid()->m_hWnd, IDC_VIEW_REPORT, NM_CLICK};
    notify.pRow = view->GetGrid()->GetRows()->GetAt(0);
    notify.pColumn = price;
    view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  click();
  EXPECT_EQ(price->GetPicker()->GetPickerType(), 0);
  view->GetRow(0)->GetOrder()->m_nTradeType = 11;
  click();
  EXPECT_EQ(price->GetPicker()->GetPickerType(), 1);
}

}  // namespace

namespace {

// The trade page's layouts name the pages' classes: each is made by its name.
TEST(RuvoStockHoldingPages, TheLayoutsClassNamesMakeThePages) {
  for (const char* name : {"CViewRuvoStockHolding", "CViewRuvoStockHoldingSell",
                           "CViewRuvoStockHoldingBuy", "CViewRuvoStockHoldingEqual"}) {
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    std::unique_ptr<CObject> made(cls->CreateObject());
    EXPECT_NE(dynamic_cast<CViewRuvoStockQueryBase*>(made.get()), nullptr) << name;
  }
}

}  // namespace

namespace {

// Before the batch goes out the offsetting page dates its orders with the market's last trading
// date and takes their second-pair flag off; the buy-back page dates them with the current one.
TEST(RuvoStockHoldingPages, TheOffsettingOrdersTakeTheLastTradingDate) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 31;
  local.tm_isdst = -1;
  const auto current = static_cast<int32_t>(std::mktime(&local));
  local.tm_mday = 30;
  local.tm_isdst = -1;
  const auto last = static_cast<int32_t>(std::mktime(&local));
  const QOV_TDATE dates{current, 0, last};
  ASSERT_TRUE(QOVSetTDate("RUVOEQ", 0, &dates));
  auto batch = [] {
    VIEW_ORDER_LIST orders;
    VIEW_ORDER_ENTRY entry;
    entry.order.m_strServiceID = "RUVOEQ";
    entry.order.m_strSymbol = "2330";
    entry.order.m_nVolume = 1000;
    entry.order.m_dPrice = 600;
    entry.order.m_nOrderFlags = 0x02 | 0x01;
    orders.entries.push_back(entry);
    return orders;
  };
  CViewRuvoStockHoldingEqual equal;
  VIEW_ORDER_LIST orders = batch();
  EXPECT_EQ(equal.ConfirmOrderAction(CViewRuvoStockHoldingSell::kSellAction, orders),
            CViewTitleReport::kStatusConfirmed);
  EXPECT_EQ(orders.entries.front().order.m_nTDate, 20261230);
  EXPECT_EQ(orders.entries.front().order.m_nOrderFlags, 0x01);
  EXPECT_EQ(equal.ConfirmOrderAction(6908, orders), 0) << "only the batch command";

  CViewRuvoStockHoldingBuy buy;
  orders = batch();
  EXPECT_EQ(buy.ConfirmOrderAction(CViewRuvoStockHoldingSell::kSellAction, orders),
            CViewTitleReport::kStatusConfirmed);
  EXPECT_EQ(orders.entries.front().order.m_nTDate, 20261231);
  EXPECT_EQ(orders.entries.front().order.m_nOrderFlags, 0x03);
}

}  // namespace

namespace {

// The buy-back and offsetting rows: their time in force is chosen in the row even on the fixed
// price; a buy-back row keeps its starting units; an offsetting row caps its quantity at the
// one it was made with, colours its day-trade sell and explains its day-trade buy.
TEST(RuvoStockHoldingPages, TheBuyBackAndOffsettingRowsOwnTheirCells) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  auto order = [](int kind, int side) {
    auto* o = new COrder;
    o->m_strSymbol = "2330";
    o->m_nTradeType = 2;
    o->m_nOrderType = kind;
    o->m_nSide = side;
    o->m_nVolume = 3000;
    return o;
  };
  CRuvoStockHoldingBuyRec buy(nullptr, order(6, NX_SIDE_SELL));
  EXPECT_EQ(buy.GetStartUnits(), 3);
  auto* cond = dynamic_cast<CQotRecItemComboTIF*>(buy.GetItem(CRuvoStockHoldingSellRec::kCondColumn));
  ASSERT_NE(cond, nullptr);
  EXPECT_TRUE(cond->IsEditable());
  EXPECT_TRUE(cond->IsButtonShown());
  EXPECT_EQ(buy.GetMaxVolume(), INT_MAX);

  CRuvoStockHoldingEqualRec daySell(nullptr, order(16, NX_SIDE_SELL));
  EXPECT_EQ(daySell.GetMaxVolume(), 3000);
  CXTPReportRecordItem* kind = daySell.GetItem(CRuvoStockHoldingSellRec::kOrderKindColumn);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetTextColor(), GetColor(0));
  EXPECT_EQ(kind->GetTooltip(), "");
  CRuvoStockHoldingEqualRec dayBuy(nullptr, order(0, NX_SIDE_BUY));
  kind = dayBuy.GetItem(CRuvoStockHoldingSellRec::kOrderKindColumn);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetTooltip(), win::LoadStringText(37203) + win::LoadStringText(37201));
  EXPECT_NE(kind->GetTooltip(), "");
  // Each page makes its own rows.
  CViewRuvoStockHoldingBuy buyPage;
  CViewRuvoStockHoldingEqual equalPage;
  std::unique_ptr<CRuvoStockHoldingSellRec> made(buyPage.MakeRecord(nullptr, order(6, 'S')));
  EXPECT_NE(dynamic_cast<CRuvoStockHoldingBuyRec*>(made.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CRuvoStockHoldingEqualRec*>(made.get()), nullptr);
  made.reset(equalPage.MakeRecord(nullptr, order(6, 'S')));
  EXPECT_NE(dynamic_cast<CRuvoStockHoldingEqualRec*>(made.get()), nullptr);
  resources.Unload();
}

}  // namespace

namespace {

class ViewRuvoStockHoldingEqualTest : public RuvoStockViewFixture<CViewRuvoStockHoldingEqual> {};

// The offsetting page's menu checks exactly the rows of one kind: margin, short, day-trade buy,
// day-trade sell.
TEST_F(ViewRuvoStockHoldingEqualTest, TheMenuChecksTheRowsOfOneKind) {
  ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHoldingEqual",
                                    {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)},
                                    1000, 600));
  EXPECT_EQ(view->MenuCommands(),
            (std::vector<UINT>{58232, 58236, 58237, 58238, 58239, 58233, 58234}));
  const int kinds[] = {5, 6, 0, 16};
  for (int kind : kinds) {
    auto* order = new COrder;
    order->m_strSymbol = "2330";
    order->m_nOrderType = kind;
    order->m_nSide = kind == 5 || kind == 0 ? NX_SIDE_BUY : NX_SIDE_SELL;
    order->m_nVolume = 1000;
    view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order));
  }
  ASSERT_EQ(view->GetRowCount(), 4);
  const std::pair<UINT, int> commands[] = {{58236, 5}, {58237, 6}, {58238, 0}, {58239, 16}};
  for (const auto& [command, kind] : commands) {
    view->RunMenuCommand(command);
    for (int i = 0; i < view->GetRowCount(); ++i) {
      CRuvoStockHoldingSellRec* row = view->GetRow(i);
      EXPECT_EQ(row->GetItem(CRuvoStockHoldingSellRec::kCheckColumn)->IsChecked() != 0,
                row->GetOrder()->m_nOrderType == kind)
          << command << " row " << i;
    }
  }
}

}  // namespace

namespace {

class ViewRuvoStockHoldingBuyTest : public RuvoStockViewFixture<CViewRuvoStockHoldingBuy> {};

// The buy-back rows show as sells and go out as buys: their market price is the up limit (1); the
// sell page's sells take the down limit (2).
TEST_F(ViewRuvoStockHoldingBuyTest, TheMarketPricesFollowTheSideTheRowsGoOutWith) {
  ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHoldingBuy",
                                    {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)},
                                    1000, 600));
  auto order = [](int side) {
    auto* o = new COrder;
    o->m_strSymbol = "2330";
    o->m_nOrderType = 6;
    o->m_nSide = side;
    o->m_nVolume = 1000;
    o->m_dPrice = 600;
    return o;
  };
  view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order(NX_SIDE_SELL)));
  view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order(NX_SIDE_BUY)));
  view->RunMenuCommand(CViewRuvoStockHoldingSell::kMenuMarketPrice);
  EXPECT_EQ(view->GetRow(0)->GetOrder()->m_nPriceType, NX_PT_UP_LIMIT);
  EXPECT_EQ(view->GetRow(0)->GetOrder()->m_dPrice, 0);
  EXPECT_EQ(view->GetRow(1)->GetOrder()->m_nPriceType, NX_PT_DOWN_LIMIT);
  // The price type chosen on the cell: the market's only while the symbol is pooled.
  view->GetGrid()->Populate();
  auto* cell = dynamic_cast<CQotRecItemComboSpinButton*>(
      view->GetRow(0)->GetItem(CRuvoStockHoldingSellRec::kOrderPriceColumn));
  ASSERT_NE(cell, nullptr);
  auto choose = [&](int type) {
    cell->SetSelected(type);
    XTP_NM_REPORTRECORDITEM notify{};
    notify.hdr = {view->GetGrid()->m_hWnd, IDC_VIEW_REPORT, QOTN_CELL_CHOSEN};
    notify.pRow = view->GetGrid()->GetRows()->GetAt(0);
    notify.pItem = cell;
    return view->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&notify));
  };
  COrder* first = view->GetRow(0)->GetOrder();
  first->m_nPriceType = NX_PT_LIMIT;
  first->m_dPrice = 600;
  ASSERT_EQ(StockMgr()->GetPoolStockKey("2330"), nullptr);
  EXPECT_EQ(choose(NX_PT_DOWN_LIMIT), 1);
  EXPECT_EQ(first->m_nPriceType, NX_PT_LIMIT) << "no pooled key";
  EXPECT_FALSE(view->IsSymbolMarked("2330"));
  EXPECT_EQ(choose(NX_PT_LIMIT), 0);
  EXPECT_TRUE(view->IsSymbolMarked("2330"));
  CViewRuvoStockHoldingSell sell;
  const std::unique_ptr<COrder> sold(order(NX_SIDE_SELL));
  EXPECT_EQ(sell.MarketPriceType(*sold), NX_PT_DOWN_LIMIT);
  // The fixed price alone takes the menu's market prices away; 興櫃 is no kind of these pages.
  EXPECT_FALSE(view->OffersMarketPrices(2));
  EXPECT_TRUE(view->OffersMarketPrices(0));
  EXPECT_FALSE(sell.OffersMarketPrices(9));
}

// The fixed-price session drops the market-price place: the send button moves to it; the price
// column stays. Other view types than 0 and 2 change nothing.
TEST_F(ViewRuvoStockHoldingEqualTest, TheFixedPriceSessionMovesTheSendButton) {
  ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHoldingEqual",
                                    {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)},
                                    1000, 600));
  auto left = [&](UINT id) {
    CRect rc;
    view->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rc);
    view->ScreenToClient(&rc);
    return static_cast<int>(rc.left);
  };
  EXPECT_EQ(view->GetTitle(), win::LoadStringText(37307));
  const int send = left(754), uncheck = left(751), price = left(755);
  view->SetViewType(1);
  EXPECT_EQ(view->GetTitle(), win::LoadStringText(37307)) << "no title of its own";
  EXPECT_EQ(left(754), send);
  EXPECT_EQ(left(751), uncheck) << "the odd lots' moves are the sell page's";
  view->SetViewType(2);
  EXPECT_EQ(view->GetTitle(), win::LoadStringText(37308));
  EXPECT_FALSE(view->GetDlgItem(755)->IsWindowVisible());
  EXPECT_EQ(left(754), send + uncheck - price);
  EXPECT_TRUE(view->GetGrid()->GetColumns()->Find(8)->IsVisible());
  // Its volume column counts what can be offset.
  EXPECT_EQ(view->GetGrid()->GetColumns()->Find(6)->GetCaption(), win::LoadStringText(37578));
  EXPECT_NE(win::LoadStringText(37578), "");
}

// A trading-date notice of the page's service takes the rows away once their orders would take
// another last trading date than they were made with; a notice of another service, or one that
// moves no date of theirs, leaves them.
TEST_F(ViewRuvoStockHoldingEqualTest, ATradingDateNoticeTakesTheRowsOfAnEarlierDay) {
  ASSERT_NO_FATAL_FAILURE(StartView("CViewRuvoStockHoldingEqual",
                                    {TestAccount(QOV_ACC_STOCK, CViewTradeService::kLoginId)},
                                    1000, 600));
  auto midnight = [](int day) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = day;
    local.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&local));
  };
  const char* service = "RUVOEQDATE";
  QOV_TDATE dates{midnight(30), 0, midnight(29)};
  ASSERT_TRUE(QOVSetTDate(service, 0, &dates));
  auto* order = new COrder;
  order->m_strServiceID = service;
  order->m_strSymbol = "2330";
  order->m_nOrderType = 5;
  order->m_nSide = NX_SIDE_BUY;
  order->m_nVolume = 1000;
  view->GetGrid()->AddRecord(view->MakeRecord(nullptr, order));
  ASSERT_EQ(view->GetRowCount(), 1);
  auto* row = dynamic_cast<CRuvoStockHoldingEqualRec*>(view->GetRow(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetMadeTDate(), 20261229);

  // The record leads with the service's name: the page's trade pane names none here.
  char record[QOV_NOTIFY_RECORD_SIZE] = {};
  view->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_DATE, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(view->GetRowCount(), 1) << "no date moved";
  dates = {midnight(31), 0, midnight(30)};
  ASSERT_TRUE(QOVSetTDate(service, 0, &dates));
  std::strcpy(record, "ANOTHER");
  view->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_DATE, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(view->GetRowCount(), 1) << "another service's notice";
  record[0] = '\0';
  view->SendMessage(QOV_NOTIFY_MESSAGE, QOV_NOTIFY_TRADE_DATE, reinterpret_cast<LPARAM>(record));
  EXPECT_EQ(view->GetRowCount(), 0);
}

}  // namespace
