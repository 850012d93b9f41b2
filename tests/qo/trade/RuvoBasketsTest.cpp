// The edition baskets' files and market variants: which orders a file or layout gives a
// basket (its bar's deal type, known symbols, the account by broker id, the futures ids made
// product ids), a basket saved and loaded again in its own order, damaged files refused whole
// with 63508, the rows of a page layout; the Hong Kong, emerging-stock and futures and options
// baskets made by class name from the shipped trade page, their columns, selection values,
// times in force, market prices and the emerging trade-type rule.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/trade/RuvoBasketFile.h"
#include "qo/trade/RuvoBasketRules.h"
#include "qo/trade/RuvoStockTradeRec.h"
#include "qo/trade/ViewRuvoHKTradeM.h"
#include "qo/trade/ViewRuvoTradeM.h"
#include "qo/trade/ViewRuvoTradeMEmerge.h"
#include "qo/trade/ViewRuvoTradeMFutOpt.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Codec.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Value-initialising the record zeroes both text fields, and each strncpy copies at most size
// minus one characters, so an id of any length stays null-terminated. The branch goes into
// szAccount2, which the file filter later hands out as m_strAccountID2.
NXP_ACCOUNT_RECORD RbxAccount(int type, const char* id, const char* branch) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = type;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szAccount2, branch, sizeof a.szAccount2 - 1);
  return a;
}

// Builds an order with the fields the tests vary and leaves the rest, such as price type and time
// in force, at COrder's defaults. The account text differs from the plain id ("as saved S2" for
// S2), so a test can tell whether saved text was carried along or rebuilt from the account list.
COrder RbxOrder(const char* symbol, int dealType, const char* account, int side = NX_SIDE_BUY,
                int volume = 1000, double price = 600) {
  COrder o;
  o.m_strSymbol = symbol;
  o.m_nDealType = dealType;
  o.m_nSide = side;
  o.m_nVolume = volume;
  o.m_dPrice = price;
  o.m_strAccountID = account;
  o.m_strAccountText = std::string("as saved ") + account;
  return o;
}

// Runs the filter on one order at a time, so the size of the result, one or none, is the verdict
// for that case. The three accounts each have a different type, which lets a case pair an own
// account with the wrong market.
TEST(RuvoBasketFileTest, ALoadedOrderNeedsItsBarsKindAKnownSymbolAndAnAccountOfTheKind) {
  const std::vector<NXP_ACCOUNT_RECORD> accounts{
      RbxAccount(1, "S1", "B1"), RbxAccount(2, "F1", "B2"), RbxAccount(3, "H1", "B3")};
  const std::set<std::string> known{"2330.TW", "FITX00.TF", "TXO22200L6.TF", "TXO22400L6.TF",
                                    "0700.HK"};
  auto isKnown = [&known](const std::string& s) { return known.count(s) != 0; };
  // The trading ids the quote engine knows as products.
  const std::map<std::string, std::string> products{{"TXFL6", "FITX00.TF"}};
  // Returns an empty string for an id without a product. The kept cases for 2330.TW and the TXO
  // spread show that an empty answer means the symbol stays as it is, not that the order is
  // dropped.
  const RuvoIdConverter convert = [&products](const std::string& id) {
    auto it = products.find(id);
    return it == products.end() ? std::string() : it->second;
  };
  // Takes the order by value, so a case can be derived from a shared one, as the spread with an
  // unknown second leg is derived from spread, without altering the original.
  auto with = [](COrder o, auto change) {
    change(o);
    return o;
  };
  // The order's own side is buy, the default of RbxOrder, while its second leg sells. The expected
  // sell side in the table can therefore only come from m_nLeg2Side.
  const COrder spread = with(RbxOrder("TXO22200L6.TF", DEAL_OPT_SPREAD, "F1"), [](COrder& o) {
    o.m_strLeg2Symbol = "TXO22400L6.TF";
    o.m_nLeg1Side = NX_SIDE_BUY;
    o.m_nLeg2Side = NX_SIDE_SELL;
  });
  // One row of the filter table. When kept is false, the symbol, branch and side are never
  // compared, so rejected rows leave them blank.
  struct Case {
    const char* name;
    int barDealType;
    COrder order;
    bool kept;
    const char* symbol;  // after the conversion
    const char* branch;
    int side;
  };
  // TXFL6 is not in the known set, only its product FITX00.TF is. Its rows are kept only if the
  // conversion comes before the symbol check. The F1 row in the stock basket shows that an account
  // must match both the id and the market: F1 exists, but as type 2.
  const Case cases[] = {
      {"a stock order of an own stock account", DEAL_STOCK, RbxOrder("2330.TW", DEAL_STOCK, "S1"),
       true, "2330.TW", "B1", NX_SIDE_BUY},
      {"a futures order in the stock basket", DEAL_STOCK,
       RbxOrder("FITX00.TF", DEAL_FUTURE, "F1"), false, "", "", 0},
      {"another customer's account", DEAL_STOCK, RbxOrder("2330.TW", DEAL_STOCK, "X9"), false, "",
       "", 0},
      {"an own account of another market", DEAL_STOCK, RbxOrder("2330.TW", DEAL_STOCK, "F1"),
       false, "", "", 0},
      {"no account", DEAL_STOCK, RbxOrder("2330.TW", DEAL_STOCK, ""), false, "", "", 0},
      {"a symbol the quote engine does not know", DEAL_STOCK,
       RbxOrder("ZZZZ.TW", DEAL_STOCK, "S1"), false, "", "", 0},
      {"a futures trading id becomes its product", DEAL_FUTURE,
       RbxOrder("TXFL6", DEAL_FUTURE, "F1"), true, "FITX00.TF", "B2", NX_SIDE_BUY},
      {"the options product takes the same orders", DEAL_OPTION,
       RbxOrder("TXFL6", DEAL_FUTURE, "F1"), true, "FITX00.TF", "B2", NX_SIDE_BUY},
      {"a futures order of the other basket", DEAL_FUTURE,
       with(RbxOrder("FITX00.TF", DEAL_FUTURE, "F1"),
            [](COrder& o) { o.m_nOrderFlags = ORDER_FLAG_ALT_BASKET; }),
       false, "", "", 0},
      {"a spread keeps ids without product and goes on its second leg's side", DEAL_FUTURE,
       spread, true, "TXO22200L6.TF", "B2", NX_SIDE_SELL},
      {"a spread whose second leg is unknown", DEAL_FUTURE,
       with(spread, [](COrder& o) { o.m_strLeg2Symbol = "TXO99999L6.TF"; }), false, "", "", 0},
      {"a Hong Kong order of the Hong Kong account", DEAL_HK,
       RbxOrder("0700.HK", DEAL_HK, "H1"), true, "0700.HK", "B3", NX_SIDE_BUY},
      {"a bar kind that takes nothing", 7, RbxOrder("2330.TW", DEAL_STOCK, "S1"), false, "", "",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = c.order;
    // A dealer code is put on every order beforehand, otherwise the check that the filter clears
    // it would pass on an order that never had one.
    order.m_strBroker1 = "9200";
    const std::vector<COrder> kept =
        FilterRuvoBasketOrders({order}, c.barDealType, "RUVO", accounts, isKnown, &convert);
    ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    const COrder& k = kept[0];
    EXPECT_EQ(k.m_strSymbol, c.symbol);
    EXPECT_EQ(k.m_strAccountID2, c.branch);
    EXPECT_EQ(k.m_strAccountText, order.m_strAccountText) << "the saved account text stays";
    EXPECT_EQ(k.m_strAccountID, order.m_strAccountID);
    EXPECT_EQ(k.m_strServiceID, "RUVO");
    EXPECT_EQ(k.m_nOrderFlags, 16);
    EXPECT_TRUE(k.m_strBroker1.empty()) << "no dealer code";
    EXPECT_EQ(k.m_nSide, c.side);
    // Both legs are checked for spreads: the second one also has no product in the map, so it must
    // come out unchanged.
    if (c.order.m_nDealType == DEAL_OPT_SPREAD) {
      EXPECT_EQ(k.m_strLeg2Symbol, "TXO22400L6.TF");
    }
  }
  // The Hong Kong basket converts nothing.
  const std::vector<COrder> plain = FilterRuvoBasketOrders(
      {RbxOrder("TXFL6", DEAL_FUTURE, "F1")}, DEAL_FUTURE, "RUVO", accounts,
      [](const std::string&) { return true; }, nullptr);
  // With a null converter the trading id passes through untouched. The lookup accepts every symbol
  // here, so the result depends on the missing conversion and not on whether TXFL6 is known.
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].m_strSymbol, "TXFL6");
}

// Sends an order through FormatBasketText and ParseBasketText in memory, without a file or a view.
// The two leg sides differ, so a mix-up between them would show.
TEST(RuvoBasketFileTest, TheOrderElementKeepsWhatTheEditionReadsBack) {
  COrder o = RbxOrder("TXO22200L6.TF", DEAL_OPT_SPREAD, "F1", NX_SIDE_SELL, 2, 35.5);
  o.m_strLeg2Symbol = "TXO22400L6.TF";
  o.m_nLeg1Side = NX_SIDE_BUY;
  o.m_nLeg2Side = NX_SIDE_SELL;
  o.m_nCond = NX_COND_FOK;
  // The extra low bit is set on purpose: it has to be gone after reading, while the basket mark
  // survives.
  o.m_nOrderFlags = ORDER_FLAG_ALT_BASKET | 0x01;
  std::vector<COrder> read;
  ASSERT_TRUE(ParseBasketText(FormatBasketText({&o}), read, nullptr));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].m_strLeg2Symbol, o.m_strLeg2Symbol);
  EXPECT_EQ(read[0].m_nLeg1Side, NX_SIDE_BUY);
  EXPECT_EQ(read[0].m_nLeg2Side, NX_SIDE_SELL);
  EXPECT_EQ(read[0].m_nCond, NX_COND_FOK);
  EXPECT_EQ(read[0].m_strAccountText, o.m_strAccountText);
  EXPECT_EQ(read[0].m_nOrderFlags, ORDER_FLAG_ALT_BASKET) << "only the basket mark travels";
  // A stock order writes none of them.
  COrder stock = RbxOrder("2330.TW", DEAL_STOCK, "S1");
  // RbxOrder always fills the account text, so it must be emptied here, or the AccText element
  // would rightly be written and the search below would find it.
  stock.m_strAccountText.clear();
  const std::string text = FormatBasketText({&stock});
  // The names are searched as plain substrings of the whole text, so they must not turn up inside
  // another element name or a value either.
  for (const char* name : {"ID2", "BS1", "TIF", "Alt", "AccText"})
    EXPECT_EQ(text.find(name), std::string::npos) << name;
}

// RuvoFutOptTimesInForce does two things in one call: it returns the choices to offer and corrects
// m_nCond on the order passed in. Callers must expect their order to change.
TEST(RuvoBasketRulesTest, TheFuturesTimesInForceFollowThePriceType) {
  struct Case {
    int priceType;
    int cond;
    int tradeType;
    int condAfter;
    std::vector<int> choices;
  };
  // The corrected value is not simply the old one if still allowed. Market with FOK becomes IOC
  // although FOK stays among the choices, and limit with IOC becomes ROD although IOC is offered;
  // limit with FOK is left alone. A futures spread gets no choices and keeps its ROD even at a
  // market price.
  const Case cases[] = {
      {NX_PT_LIMIT, NX_COND_ROD, NX_TT_NORMAL, NX_COND_ROD,
       {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET, NX_COND_ROD, NX_TT_NORMAL, NX_COND_IOC, {NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET_RANGE, NX_COND_ROD, NX_TT_NORMAL, NX_COND_IOC, {NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET, NX_COND_FOK, NX_TT_NORMAL, NX_COND_IOC, {NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_LIMIT, NX_COND_IOC, NX_TT_NORMAL, NX_COND_ROD,
       {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_LIMIT, NX_COND_FOK, NX_TT_NORMAL, NX_COND_FOK,
       {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK}},
      {NX_PT_MARKET, NX_COND_ROD, NX_TT_FUT_SPREAD, NX_COND_ROD, {}},
  };
  for (const Case& c : cases) {
    // The time-in-force codes are character codes, so the cast prints the letter instead of a
    // number in the failure trace.
    SCOPED_TRACE(std::to_string(c.priceType) + "/" + static_cast<char>(c.cond));
    COrder o;
    o.m_nPriceType = c.priceType;
    o.m_nCond = c.cond;
    o.m_nTradeType = c.tradeType;
    // This call must come before the check of m_nCond, because it is what changes it.
    EXPECT_EQ(RuvoFutOptTimesInForce(o), c.choices);
    EXPECT_EQ(o.m_nCond, c.condAfter);
  }
}

// The order counts board lots in shares while the cell shows lots, so the two results are checked
// separately. Turning 3 odd shares into the fixed-price type stores 3 * 1000 = 3000 and shows 3.
TEST(RuvoBasketRulesTest, AnEmergingRowsTradeTypeMovesItsVolumeBetweenSharesAndLots) {
  struct Case {
    const char* name;
    int fromType, volume, toType;
    int volumeAfter;
    double cell;
    bool credit, price;
  };
  // For 600 odd shares the product would be 600 lots, above the cap, so the cell gets 499 and the
  // order 499 * 1000 = 499000. Going back divides: 3000 becomes 3. The intraday odd type counts in
  // shares as the order does, so 3000 stays and the cell shows 3000 too.
  const Case cases[] = {
      {"odd lots to board lots are cut to 499 lots", NX_TT_ODD, 600, NX_TT_NORMAL, 499000, 499,
       true, true},
      {"odd lots to fixed price", NX_TT_ODD, 3, NX_TT_FIXED, 3000, 3, true, false},
      {"board lots to odd lots", NX_TT_NORMAL, 3000, NX_TT_ODD, 3, 3, false, true},
      {"board lots to intraday odd lots keep the volume", NX_TT_NORMAL, 3000, NX_TT_ODD_INTRADAY,
       3000, 3000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COrder o;
    o.m_nDealType = DEAL_FOREIGN;
    o.m_nTradeType = c.fromType;
    o.m_nVolume = c.volume;
    // Starting from margin buying makes the reset visible: a type that switches the credit cell
    // off must also put the order back to cash.
    o.m_nOrderType = NX_OT_MARGIN_BUY;
    o.m_nPriceType = 2;
    const RuvoEmergeTradeTypeEdit edit = ApplyRuvoEmergeTradeType(o, c.toType, 1000);
    EXPECT_TRUE(edit.bChanged);
    EXPECT_EQ(o.m_nVolume, c.volumeAfter);
    EXPECT_DOUBLE_EQ(edit.dVolumeCell, c.cell);
    EXPECT_EQ(o.m_nTradeType, c.toType);
    EXPECT_EQ(edit.bCreditActive, c.credit);
    EXPECT_EQ(edit.bPriceActive, c.price);
    if (!c.credit) {
      EXPECT_EQ(o.m_nOrderType, NX_OT_CASH);
    }
    if (!c.price) {
      EXPECT_EQ(o.m_nPriceType, NX_PT_LIMIT);
    }
  }
  // Asking for the trade type that a default order already has reports no change and must not
  // rescale the volume, so applying the same type twice does no harm.
  COrder same;
  same.m_nVolume = 7;
  EXPECT_FALSE(ApplyRuvoEmergeTradeType(same, NX_TT_NORMAL, 1000).bChanged);
  EXPECT_EQ(same.m_nVolume, 7);
  // Only whole, non-negative numbers are taken from a typed volume. A refusal is reported through
  // bTaken; nothing is rounded, so 2.5 does not become 2 or 3.
  EXPECT_FALSE(ApplyRuvoWholeVolume(2.5).bTaken);
  EXPECT_FALSE(ApplyRuvoWholeVolume(-1).bTaken);
  EXPECT_EQ(ApplyRuvoWholeVolume(12).nVolume, 12);
}

// The choice of picker depends on the deal kind, the trade type and the basket together. An
// intraday odd lot gives 0 and 0 in the Hong Kong basket but 1 and 1 in the stock basket.
TEST(RuvoBasketRulesTest, EachBasketFitsItsPickersToTheRow) {
  struct Case {
    int dealKind, tradeType;
    RuvoBasketKind basket;
    bool converted;
    int volume, price;
  };
  // The converted flag is passed for the volume picker alone: the emerging row goes from 9 to 6
  // while its price picker stays 7. The last row covers a deal kind that matches nothing and must
  // yield -1 for both instead of falling back to some picker.
  const Case cases[] = {
      {DEAL_STOCK, NX_TT_ODD, RUVO_BASKET_HK, false, 1, 1},
      {DEAL_STOCK, NX_TT_ODD_INTRADAY, RUVO_BASKET_HK, false, 0, 0},
      {DEAL_STOCK, NX_TT_ODD_INTRADAY, RUVO_BASKET_STOCK, false, 1, 1},
      {DEAL_OPT_SPREAD, NX_TT_OPT_SPREAD, RUVO_BASKET_HK, false, 4, kRuvoNoPicker},
      {DEAL_HK, NX_TT_NORMAL, RUVO_BASKET_HK, false, 6, 6},
      {DEAL_FOREIGN, NX_TT_NORMAL, RUVO_BASKET_EMERGE, false, 9, 7},
      {DEAL_FOREIGN, NX_TT_NORMAL, RUVO_BASKET_EMERGE, true, 6, 7},
      {DEAL_FUT_SPREAD, NX_TT_FUT_SPREAD, RUVO_BASKET_FUTOPT, false, 2, 2},
      {DEAL_FOREIGN, NX_TT_NORMAL, RUVO_BASKET_FUTOPT, false, 7, -1},
      {DEAL_STOCK, NX_TT_NORMAL, RUVO_BASKET_FUTOPT, false, 0, -1},
      {42, NX_TT_NORMAL, RUVO_BASKET_FUTOPT, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dealKind) + " in basket " + std::to_string(c.basket));
    COrder o;
    o.m_nDealType = c.dealKind;
    o.m_nTradeType = c.tradeType;
    EXPECT_EQ(RuvoEditionVolumePicker(o, c.basket, c.converted), c.volume);
    EXPECT_EQ(RuvoEditionPricePicker(o, c.basket), c.price);
  }
}

// The edition baskets over a service's accounts (the test connector) and the simulated market.
class RuvoBasketsTest : public ::testing::Test {
 protected:
  // Builds from the bottom up: resources and log, then the trade service with its accounts, then
  // the simulated market. A fatal failure leaves this method at once, yet gtest still calls
  // TearDown, which therefore has to cope with a half-built fixture.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 1400, 520));
    ASSERT_TRUE(log.Open(QoTestScratch().string().c_str(), "RBX", "TS", FALSE, TRUE));
    // The log manager keeps using this log through the pointer, so TearDown has to withdraw it
    // before the log is closed.
    CQoLogMgr::Init(&log);
    ASSERT_TRUE(proxy.CreateTop(0, 0, 10, 10, WS_POPUP));
    const auto path = QoTestScratch() / "rbx-NXProxy2.ini";
    // The stream is a temporary and closes at the end of the statement, so the settings are on
    // disk before NXPInit runs. The service id written here is the one that NXPGetTSObject,
    // DealMgr and the views ask for.
    std::ofstream(path) << "[Proxy]\nConnector=tsTestConnector\n[Services]\nCount=1\n"
                           "[Service1]\nID=RUVO\nName=Ruvo\n";
    NXPSetSettingsFile(path.string().c_str());
    ASSERT_EQ(NXPInit(proxy.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
    ASSERT_NE(object, nullptr);
    object->ClearAccounts();
    // S1 and S2 share a type, so a stock basket has two accounts to choose from, while F1 and H1
    // are the only ones of theirs. The Hong Kong test relies on that when it expects the account
    // column hidden.
    for (const NXP_ACCOUNT_RECORD& a : {RbxAccount(1, "S1", "B1"), RbxAccount(2, "F1", "B2"),
                                        RbxAccount(3, "H1", "B3"), RbxAccount(1, "S2", "B1")})
      object->AddAccount(&a);
    object->SetState(2);
    // The accounts must already be on the service object at this point, since this is the step
    // that brings DealMgr up to date with the service.
    ASSERT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
    DealMgr()->SetActService("RUVO");
    base = PrepareSimMarket();
    ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    // The wrapper is needed because a fatal assertion inside the helper only leaves the helper;
    // without it SetUp would go on and mark the engine as started.
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, engine.GetSafeHwnd()));
    started = true;
  }
  // Undoes SetUp from the views downwards. Destroying the host first also destroys any basket a
  // failed test left open, so no view is alive when the stock manager, DealMgr and the proxy go
  // away.
  void TearDown() override {
    host.DestroyWindow();
    if (started) {
      StockMgr()->Fini();
      qoStockFini();
      StopSimEngine();
    }
    engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    DealMgr()->Term();
    // Null when SetUp stopped before the service object was fetched. The reference is given back
    // before NXPFini shuts the proxy down.
    if (object) object->Release();
    NXPFini();
    NXPSetSettingsFile(nullptr);
    proxy.DestroyWindow();
    CQoLogMgr::Init(nullptr);
    log.Close();
    resources.Unload();
  }
  // Made by class name, as the trade page makes it.
  template <class T>
  T* Make(const char* className) {
    // Looks the class up by name at run time, so a class that is not registered under that name
    // fails here. T may be a base of the class made: the tab test creates all four baskets as
    // CViewRuvoTradeM.
    CRuntimeClass* cls = CRuntimeClass::FromName(className);
    // These are EXPECT checks because ASSERT cannot be used in a function that returns a value.
    // The null result is what stops the caller, which must test it.
    EXPECT_NE(cls, nullptr) << className;
    auto* v = cls ? dynamic_cast<T*>(cls->CreateObject()) : nullptr;
    EXPECT_NE(v, nullptr) << className;
    if (!v) return nullptr;
    // No frame window drives the view here, so the steps it needs are done by hand and in this
    // order: window, view type, initial update, then the service, which brings in the accounts.
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1380, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    v->SetViewType(0);
    v->OnInitialUpdate();
    v->OnTradeServiceChanged("RUVO", TRUE);
    return v;
  }
  // Rows in the order given, the first on top (each new row goes on top).
  static void AddRows(CViewRuvoTradeM* v, const std::vector<COrder>& orders) {
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
      // Each row gets its own heap copy, which this helper does not free; the caller's list stays
      // unchanged.
      auto* order = new COrder(*it);
      // The value 1 makes the row arrive checked. A test that needs an unchecked row has to add it
      // another way, as the Hong Kong test does with AddOrders.
      order->m_nExtra = 1;
      ASSERT_TRUE(v->AddOrderRow(order));
    }
  }
  static std::vector<std::string> Symbols(CViewRuvoTradeM* v) {
    std::vector<std::string> symbols;
    for (int i = 0; i < v->GetRowCount(); ++i)
      symbols.push_back(v->GetRow(i)->GetOrder()->m_strSymbol);
    return symbols;
  }
  // Imitates a notification of the report grid. The same number serves as item index in the record
  // and as column id for Find, so it names the column and not its position on screen. A cell edit
  // has to be set on the item first, since only the event is sent here.
  static LRESULT Notify(CViewRuvoTradeM* v, UINT code, int row, int column,
                        CPoint pt = CPoint(4, 200)) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = v->GetGrid()->m_hWnd;
    nm.hdr.idFrom = IDC_VIEW_REPORT;
    nm.hdr.code = code;
    nm.pRow = v->GetGrid()->GetRows()->GetAt(row);
    nm.pColumn = v->GetGrid()->GetColumns()->Find(column);
    // An index without a row leaves the item null instead of following a null row pointer.
    nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    nm.pt = pt;  // by default in the rows, below the header
    // SendMessage returns only after the handler has run, so passing the address of a local
    // structure is fine.
    return v->SendMessage(WM_NOTIFY, IDC_VIEW_REPORT, reinterpret_cast<LPARAM>(&nm));
  }
  static void Command(CViewRuvoTradeM* v, UINT id) {
    v->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // Binary mode keeps the bytes exactly as given, which matters for the files that are meant to be
  // damaged. The stream closes before the path is returned, and an existing file of that name is
  // overwritten, so one name can serve many cases.
  std::string Write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = QoTestScratch() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
  CRecordingWnd proxy{"proxy"};
  CRecordingWnd engine{"engine"};
  CQOLog log;
  // Fetched in SetUp and released in TearDown; the tests themselves work through the views and not
  // through this pointer.
  ITSObject* object = nullptr;
  std::filesystem::path base;
  // Set as the last step of SetUp. It tells TearDown that the stock manager and the engine are
  // running and have to be stopped.
  bool started = false;
};

TEST_F(RuvoBasketsTest, ASavedBasketLoadsBackInItsOrderAndSoDoesThePageLayout) {
  auto* v = Make<CViewRuvoTradeM>("CViewRuvoTradeM");
  ASSERT_NE(v, nullptr);
  // The three orders differ in symbol, side, volume and price, and the middle one uses the second
  // account, so a swapped or half-restored row is noticed.
  AddRows(v, {RbxOrder("2330.TW", DEAL_STOCK, "S1", NX_SIDE_BUY, 1000, 600),
              RbxOrder("2317.TW", DEAL_STOCK, "S2", NX_SIDE_SELL, 2000, 100),
              RbxOrder("2454.TW", DEAL_STOCK, "S1", NX_SIDE_BUY, 3000, 900)});
  const std::vector<std::string> shown = Symbols(v);
  ASSERT_EQ(shown, (std::vector<std::string>{"2330.TW", "2317.TW", "2454.TW"}));
  const std::string path = (QoTestScratch() / "rbx-basket.xml").string();
  ASSERT_TRUE(v->SaveEditionBasket(path));
  // The file is read directly to pin down its order. Rows are written from the bottom up, 2454,
  // 2317, 2330; loading puts each on top of the last, which gives 2330, 2317, 2454 again. Writing
  // from the top would reverse the basket on every load.
  std::vector<COrder> file;
  ASSERT_TRUE(LoadBasketFile(path, file, nullptr));
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file.front().m_strSymbol, "2454.TW") << "the oldest row first";

  // Answers any message box so that none can block the test, and records it; the empty list
  // afterwards proves that a good load is silent.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // The view still holds its three rows at this point. Seeing exactly three afterwards shows that
  // loading replaces the rows and does not append to them.
  ASSERT_TRUE(v->LoadEditionBasket(path));
  EXPECT_EQ(Symbols(v), shown);
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_strAccountText, "as saved S2");
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_nVolume, 2000);
  EXPECT_EQ(v->GetRow(1)->GetOrder()->m_nSide, NX_SIDE_SELL);

  // The page layout keeps the rows and the keep-orders box the same way.
  v->SetKeepOrders(TRUE);
  CXTPPropExchangeXMLNode out(FALSE, "View");
  // Despite its name the method works in both directions: the node was opened with FALSE for
  // loading, so this call writes the state into it. The same call on the node opened with TRUE
  // reads it back.
  v->LoadViewState(&out);
  auto* other = Make<CViewRuvoTradeM>("CViewRuvoTradeM");
  ASSERT_NE(other, nullptr);
  CXTPPropExchangeXMLNode in(TRUE, "View");
  ASSERT_TRUE(in.LoadFromString(out.GetXML()));
  other->LoadViewState(&in);
  EXPECT_EQ(Symbols(other), shown);
  EXPECT_TRUE(other->IsKeepOrders());
  other->DestroyWindow();
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, ADamagedFileEmptiesTheBasketAndSays63508) {
  auto* v = Make<CViewRuvoTradeM>("CViewRuvoTradeM");
  ASSERT_NE(v, nullptr);
  // A valid order precedes the broken one in several cases. If loading stopped at the first error
  // but kept what it had read, this order would show up as a row.
  const std::string good =
      "<Order><ID>2330.TW</ID><BS>B</BS><Vol>1000</Vol><Price>600</Price><AccID>S1</AccID>"
      "<AccType>1</AccType></Order>";
  auto file = [](const std::string& orders, const char* root = "VuvOrdersFile") {
    return std::string("<?xml version=\"1.0\" encoding=\"big5\"?><") + root + "><Orders>" +
           orders + "</Orders></" + root + ">";
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each file breaks one rule. The short one ends after 60 characters, just behind the opening
  // Orders tag, so its elements are never closed. The oversized one is a valid file followed by
  // blanks, so nothing but its length can be the reason for the refusal.
  const Case cases[] = {
      {"no XML", "not a basket"},
      {"another root", file(good, "XTConfig")},
      {"cut short", file(good).substr(0, 60)},
      {"an order without symbol", file(good + "<Order><Vol>1</Vol></Order>")},
      {"a negative volume", file(good + "<Order><ID>2317.TW</ID><Vol>-5</Vol></Order>")},
      {"a price that is no finite number",
       file(good + "<Order><ID>2317.TW</ID><Vol>1</Vol><Price>inf</Price></Order>")},
      {"a kind of order that does not exist",
       file(good + "<Order><ID>2317.TW</ID><Vol>1</Vol><DealType>99</DealType></Order>")},
      {"larger than a basket can be", file(good) + std::string(kBasketFileMaxBytes, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row is added in every round so that the count of zero proves the basket was emptied and
    // not merely left empty by the round before.
    AddRows(v, {RbxOrder("2330.TW", DEAL_STOCK, "S1")});
    win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
    EXPECT_FALSE(v->LoadEditionBasket(Write("rbx-bad.xml", c.bytes)));
    EXPECT_EQ(v->GetRowCount(), 0) << "emptied, and nothing of the file taken";
    // Exactly one box, whatever the damage: the user is told once for the file, not once for each
    // bad order.
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_RUVO_BASKET_UNREADABLE));
  }
  // A good file of another market reads, gives no row and says nothing.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  const std::string futures =
      file("<Order><ID>FITX00.TF</ID><BS>B</BS><Vol>1</Vol><DealType>1</DealType>"
           "<AccID>F1</AccID></Order>");
  // The return value tells whether the file could be read, not whether it gave rows. A market
  // mismatch is filtered out afterwards and is no error.
  EXPECT_TRUE(v->LoadEditionBasket(Write("rbx-futures.xml", futures)));
  EXPECT_EQ(v->GetRowCount(), 0);
  EXPECT_TRUE(boxes.Requests().empty());
  auto* fo = Make<CViewRuvoTradeMFutOpt>("CViewRuvoTradeMFutOpt");
  ASSERT_NE(fo, nullptr);
  EXPECT_TRUE(fo->LoadEditionBasket(Write("rbx-futures.xml", futures)));
  ASSERT_EQ(fo->GetRowCount(), 1) << "the futures basket takes it";
  // The branch is not in the file. It was looked up in the account list through the id F1, which
  // shows that the load goes through the same filter as the first test.
  EXPECT_EQ(fo->GetRow(0)->GetOrder()->m_strAccountID2, "B2");
  fo->DestroyWindow();
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, TheShippedTradePageNamesEveryEditionBasketAsATab) {
  const std::filesystem::path page =
      std::filesystem::path(QO_SHIPPED_TS_CONFIG).parent_path().parent_path() / "tsRuvo.res" /
      "textfile" / "3001.textfile";
  std::ifstream in(page, std::ios::binary);
  ASSERT_TRUE(in) << page;
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The page is stored in Big5 while the tab names below are UTF-8, so the text must be converted
  // before the search or no name would be found.
  const std::string text = win::Big5ToUtf8(bytes.str());
  const struct {
    const char* className;
    const char* tab;
    int columns;
  } baskets[] = {{"CViewRuvoTradeM", "證券下單暫存匣", CViewRuvoTradeM::kColumnCount},
                 {"CViewRuvoTradeMFutOpt", "期權下單暫存匣", CViewRuvoTradeMFutOpt::kColumnCount},
                 {"CViewRuvoTradeMEmerge", "興櫃下單暫存匣", CViewRuvoTradeMEmerge::kColumnCount},
                 {"CViewRuvoHKTradeM", "複委託下單暫存匣", CViewRuvoHKTradeM::kColumnCount}};
  for (const auto& b : baskets) {
    SCOPED_TRACE(b.className);
    // The search covers both attributes in one string, so the class must carry its own tab name;
    // finding the two somewhere in the page would not be enough.
    EXPECT_NE(text.find(std::string("Class='") + b.className + "' Description='" + b.tab + "'"),
              std::string::npos);
    auto* v = Make<CViewRuvoTradeM>(b.className);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetGrid()->GetColumns()->GetCount(), b.columns);
    for (UINT id : {IDC_BASKET_LOAD, IDC_BASKET_SAVE})
      EXPECT_TRUE(v->GetDlgItem(id) && v->GetDlgItem(id)->IsWindowEnabled()) << id;
    v->DestroyWindow();
  }
}

TEST_F(RuvoBasketsTest, TheHongKongBasketSelectsItsOrdersAndKeepsMarketOrders) {
  auto* v = Make<CViewRuvoHKTradeM>("CViewRuvoHKTradeM");
  ASSERT_NE(v, nullptr);
  CXTPReportColumns* columns = v->GetGrid()->GetColumns();
  for (int hidden : {3, 12, 13, 14})
    EXPECT_FALSE(columns->Find(hidden)->IsVisible()) << hidden;
  EXPECT_TRUE(columns->Find(9)->IsVisible());
  EXPECT_FALSE(columns->Find(2)->IsVisible()) << "one account of the Hong Kong kinds";
  // This order arrives unchecked and the next one checked. AddRows would check both, so AddOrders
  // is used to keep the difference.
  COrder unchecked = RbxOrder("0700.HK", DEAL_HK, "H1", NX_SIDE_BUY, 100, 480);
  unchecked.m_nExtra = 0;
  COrder market = RbxOrder("0005.HK", DEAL_HK, "H1", NX_SIDE_BUY, 400, 0);
  market.m_nPriceType = NX_PT_MARKET;
  market.m_nExtra = 1;
  ASSERT_TRUE(v->AddOrders({unchecked, market}));
  ASSERT_EQ(v->GetRowCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const COrder* order = v->GetRow(i)->GetOrder();
    // The pointer form of boost::get gives null when the variant holds another type. Asserting on
    // it first keeps the reference form below from throwing.
    ASSERT_NE(boost::get<bool>(&order->m_hkVariant), nullptr);
    EXPECT_TRUE(boost::get<bool>(order->m_hkVariant)) << "selected";
    // Selection and check mark are separate states: both orders are selected on arrival, but only
    // the one that came with 1 is checked.
    EXPECT_EQ(v->GetRow(i)->GetItem(0)->IsChecked() != FALSE, order->m_nExtra == 1)
        << "the check as the order came";
  }
  // The special-order check leaves a market order alone; the check cell selects.
  const int marketRow = v->GetRow(0)->GetOrder()->m_strSymbol == "0005.HK" ? 0 : 1;
  v->GetRow(marketRow)->GetItem(12)->SetChecked(TRUE);
  Notify(v, NM_CLICK, marketRow, 12);
  EXPECT_EQ(v->GetRow(marketRow)->GetOrder()->m_nPriceType, NX_PT_MARKET);
  v->GetRow(marketRow)->GetItem(0)->SetChecked(FALSE);
  Notify(v, NM_CLICK, marketRow, 0);
  // Unlike on arrival, a click on the check cell does carry over to the selection value, so
  // unchecking clears it.
  EXPECT_FALSE(boost::get<bool>(v->GetRow(marketRow)->GetOrder()->m_hkVariant));
  // A click on the check column's header checks every row (the grid repopulated under the
  // click's row, which the basket must not touch afterwards).
  Notify(v, NM_CLICK, 0, 0, CPoint(4, 4));
  // Both rows were unchecked before the header click, one since it arrived and one by the click
  // above, so both marks come from the header.
  EXPECT_TRUE(v->GetRow(0)->GetItem(0)->IsChecked() && v->GetRow(1)->GetItem(0)->IsChecked());
  // 753 sends here: nothing checked is refused with 37462.
  v->UncheckAllRows();
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Command(v, IDC_BASKET_SEND);
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, win::LoadStringText(IDS_BASKET_SELECT_ROWS));
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, TheFuturesBasketsMarketPricesAndTimesInForce) {
  auto* v = Make<CViewRuvoTradeMFutOpt>("CViewRuvoTradeMFutOpt");
  ASSERT_NE(v, nullptr);
  COrder limit = RbxOrder("FITX00.TF", DEAL_FUTURE, "F1", NX_SIDE_BUY, 1, 22000);
  // The second order starts with FOK, which a market price would still allow, to show that the
  // basket sets IOC and does not merely replace choices that are no longer valid.
  COrder fok = RbxOrder("FITX00.TF", DEAL_FUTURE, "F1", NX_SIDE_SELL, 2, 22010);
  fok.m_nCond = NX_COND_FOK;
  AddRows(v, {limit, fok});
  // The same button id refuses to act without a checked row in the Hong Kong basket; here it turns
  // the rows into market orders.
  Command(v, IDC_BASKET_SEND);  // 753: market price for every row
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    COrder* order = v->GetRow(i)->GetOrder();
    EXPECT_EQ(order->m_nPriceType, NX_PT_MARKET);
    EXPECT_DOUBLE_EQ(order->m_dPrice, 0);
    EXPECT_EQ(order->m_nCond, NX_COND_IOC) << "ROD and FOK become IOC";
    auto* cond = dynamic_cast<CQotRecItemCombo*>(v->GetRow(i)->GetItem(10));
    ASSERT_NE(cond, nullptr);
    // The cell's list is rebuilt together with the order: it must offer the two choices that
    // RuvoFutOptTimesInForce returns for a market price.
    EXPECT_EQ(cond->GetOwnEditOptions()->GetConstraints()->GetCount(), 2) << "no ROD";
    EXPECT_EQ(cond->GetValue(), NX_COND_IOC);
  }
  // A typed limit price brings ROD back.
  auto* price = dynamic_cast<CQotRecItemComboSpinButton*>(v->GetRow(0)->GetItem(8));
  ASSERT_NE(price, nullptr);
  // Setting the value and sending the change event together stand for typing. The handler sees a
  // price above zero and has to switch price type, time in force and choices in one go.
  price->SetValue(21990);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 8);
  const COrder* order = v->GetRow(0)->GetOrder();
  EXPECT_EQ(order->m_nPriceType, NX_PT_LIMIT);
  EXPECT_DOUBLE_EQ(order->m_dPrice, 21990);
  EXPECT_EQ(order->m_nCond, NX_COND_ROD);
  EXPECT_EQ(dynamic_cast<CQotRecItemCombo*>(v->GetRow(0)->GetItem(10))
                ->GetOwnEditOptions()
                ->GetConstraints()
                ->GetCount(),
            3);
  // A typed fraction of a contract is refused and the cell shows the volume again.
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(v->GetRow(0)->GetItem(7));
  // The order holds 1 contract. The refusal must put that 1 back into the cell, or the grid would
  // show 1.5 for an order that is still 1.
  volume->SetValue(1.5);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, 7);
  EXPECT_EQ(boxes.Requests().size(), 1u);
  EXPECT_DOUBLE_EQ(volume->GetValue(), order->m_nVolume);
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, TheEmergingBasketsVolumeCellTakesWholeShares) {
  auto* v = Make<CViewRuvoTradeMEmerge>("CViewRuvoTradeMEmerge");
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->GetGrid()->GetColumns()->Find(CViewRuvoTradeMEmerge::kEmDealer)->IsVisible());
  EXPECT_FALSE(v->GetDlgItem(IDC_BASKET_SEND)->IsWindowVisible()) << "no price fill";
  COrder odd = RbxOrder("6666.TWO", DEAL_FOREIGN, "S1", NX_SIDE_BUY, 600, 12);
  odd.m_nTradeType = NX_TT_ODD;
  AddRows(v, {odd});
  // The row's trade type and credit kind are read-only texts of its layout.
  EXPECT_FALSE(v->GetRow(0)->GetItem(CViewRuvoTradeMEmerge::kEmTradeType)->IsEditable());
  // The row keeps the same order object through the edits, so this pointer shows each change
  // without being fetched again.
  const COrder* order = v->GetRow(0)->GetOrder();
  auto* volume = dynamic_cast<CQotRecItemComboSpin*>(v->GetRow(0)->GetItem(CViewRuvoTradeMEmerge::kEmVolume));
  ASSERT_NE(volume, nullptr);
  EXPECT_DOUBLE_EQ(volume->GetValue(), 600) << "shares";
  // A whole number of shares is taken as it stands; a fraction is refused.
  volume->SetValue(1500);
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, CViewRuvoTradeMEmerge::kEmVolume);
  EXPECT_EQ(order->m_nVolume, 1500);
  volume->SetValue(2.5);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  Notify(v, XTP_NM_REPORT_VALUECHANGED, 0, CViewRuvoTradeMEmerge::kEmVolume);
  EXPECT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(order->m_nVolume, 1500);
  // After the refusal the cell goes back to 1500, the last accepted volume, and not to the 600 the
  // row started with.
  EXPECT_DOUBLE_EQ(volume->GetValue(), 1500);
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, TheEmergingBasketsBarOrderTakesTheEmergingRow) {
  auto* v = Make<CViewRuvoTradeMEmerge>("CViewRuvoTradeMEmerge");
  ASSERT_NE(v, nullptr);
  // The bar's form enters a stock order; the basket's bar notice adds it as a row.
  COrder bar = RbxOrder("6666.TWO", DEAL_STOCK, "S1", NX_SIDE_BUY, 1000, 12);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDYES; });
  // The notice carries the address of a local order, valid only while the message is handled, so
  // the row cannot go on using it. The answer 1 reports that the order was taken.
  EXPECT_EQ(v->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_EVENT_SEND, reinterpret_cast<LPARAM>(&bar)),
            1);
  ASSERT_EQ(v->GetRowCount(), 1);
  CStockTradeRec* row = v->GetRow(0);
  // The order came in as a stock order; the basket has to change its kind before the row is built,
  // because the kind decides which cells the row gets.
  EXPECT_EQ(row->GetOrder()->m_nDealType, DEAL_FOREIGN);
  // Its cells lie under the basket's columns: the account column holds the account, not a
  // button, and the symbol lies under the symbol column.
  EXPECT_EQ(row->GetItemCount(), CViewRuvoTradeMEmerge::kColumnCount);
  // A null cast proves the cell is not a button. Together with the symbol and price checks it
  // catches a row built with the cells of a different layout, which would still be shown but
  // shifted against the headers.
  EXPECT_EQ(dynamic_cast<CQuickRecItemButton*>(row->GetItem(2)), nullptr);
  EXPECT_NE(dynamic_cast<CReportRecordItemProdID*>(row->GetItem(6)), nullptr);
  EXPECT_NE(dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(CViewRuvoTradeMEmerge::kEmPrice)),
            nullptr);
  v->DestroyWindow();
}

TEST_F(RuvoBasketsTest, ATwoLegRowIsQuotedFromItsLegsOrShowsNone) {
  auto* v = Make<CViewRuvoTradeMFutOpt>("CViewRuvoTradeMFutOpt");
  ASSERT_NE(v, nullptr);
  // The legs have opposite sides, which is what makes the combined quote a difference of the two
  // prices.
  COrder spread = RbxOrder("FITX00.TF", DEAL_FUT_SPREAD, "F1", NX_SIDE_SELL, 1, 5);
  spread.m_nTradeType = NX_TT_FUT_SPREAD;
  spread.m_strLeg2Symbol = "FIMTX00.TF";
  spread.m_nLeg1Side = NX_SIDE_BUY;
  spread.m_nLeg2Side = NX_SIDE_SELL;
  // Identical except for a second leg that the simulated market does not have, so the missing
  // quote is the only reason for a different outcome.
  COrder unknown = spread;
  unknown.m_strLeg2Symbol = "ZZZZ.TF";
  AddRows(v, {spread, unknown});
  CStockKey* leg1 = StockMgr()->GetPoolStockKey("FITX00.TF");
  CStockKey* leg2 = StockMgr()->GetPoolStockKey("FIMTX00.TF");
  ASSERT_NE(leg1, nullptr);
  ASSERT_NE(leg2, nullptr);
  // Both keys are refreshed before any price is read, so the expected value and the view's own
  // calculation start from the same quotes.
  leg1->UpdateQuote();
  leg2->UpdateQuote();
  // The field holds the price as an integer scaled by the key's decimal base. Each leg is divided
  // by its own base, so the two can be subtracted even if their scales differ.
  auto price = [](CStockKey* key) {
    return key->GetField(FIELD_LAST_PRICE) / CStockMgr2::GetDecimalBase(key, 0);
  };
  ASSERT_NE(leg1->GetField(FIELD_LAST_PRICE), static_cast<int32_t>(0x80000000));
  EXPECT_EQ(v->UpdateComboQuote(leg1, v->GetRow(0)), 1);
  auto* quote = dynamic_cast<CXTPReportRecordItemNumber*>(v->GetRow(0)->GetItem(6));
  ASSERT_NE(quote, nullptr);
  // Buying the first leg and selling the second gives second minus first, so the result may be
  // negative; taking the legs the other way round would flip the sign.
  EXPECT_DOUBLE_EQ(quote->GetValue(), price(leg2) - price(leg1)) << "the legs' sides differ";
  EXPECT_DOUBLE_EQ(v->GetRow(0)->GetOrder()->m_dLeg1Price, price(leg1));
  // A leg without a quote: "--" and no value.
  EXPECT_EQ(v->UpdateComboQuote(leg1, v->GetRow(1)), 0);
  auto* none = dynamic_cast<CXTPReportRecordItemNumber*>(v->GetRow(1)->GetItem(6));
  EXPECT_DOUBLE_EQ(none->GetValue(), 0);
  // The caption has to be checked as well as the value, since a value of 0 alone could be read as
  // a real spread price of zero.
  EXPECT_EQ(none->GetCaption(nullptr), "--");
  v->DestroyWindow();
}

}  // namespace
