// The third-generation quick bars: what FillOrder writes into an order or why it refuses (pure
// rules, then each bar over the active service's accounts), how a typed text or a product id
// becomes a symbol, and the stored order values read back with the defaults of a fresh state.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/QuickBar3.h"
#include "qoTrade/QuickBar3Values.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "support/ProxySettings.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

// The record starts zeroed, so what the caller doesn't pass reads as 0. Both strings are copied
// whole and must fit the record's arrays with their terminating null.
NXP_ACCOUNT_RECORD Account(int kind, const char* id, const char* branch) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = kind;
  std::strcpy(a.szAccount, id);
  std::strcpy(a.szAccount2, branch);
  return a;
}

// The symbols the market knows in these tests.
bool TableLookup(const std::string& id, std::string& name) {
  // The keys are full ids in upper case with their exchange suffix, so short or lower-case texts
  // are found only once the code under test has brought them to that form.
  static const std::map<std::string, std::string> known = {
      {"FITX00.TF", "台指期近月"},
      {"FIMTX00.TF", "小型台指近月"},
      {"TXO22600L6.TF", "台指選 22600 買權"},
  };
  auto it = known.find(id);
  // A miss leaves name alone; the resolve test relies on that when it expects "before" to survive
  // a failed lookup.
  if (it == known.end()) return false;
  name = it->second;
  return true;
}

// FillQuickBarOrder checks everything before it writes. Side and price belong to the caller and
// stay as they were, filled or refused.
TEST(QuickBar3Rules, FillOrderWritesTheBarsValuesOrRefusesWithoutTouchingTheOrder) {
  const NXP_ACCOUNT_RECORD futures = Account(QOV_ACC_FUTOPT, "9812345", "F001");
  const NXP_ACCOUNT_RECORD unchosen = Account(QOV_ACC_NONE, "", "");
  struct Case {
    const char* name;
    const NXP_ACCOUNT_RECORD* account;
    const char* symbol;
    QuickBarValues values;
    int limit;
    QuickBarFillResult result;
  };
  // A limit of 0 means no limit, as in the rows that fill 2 or 3 lots against it. A limit above 0
  // is inclusive: against 10, a quantity of 10 is filled and 11 is refused.
  const Case cases[] = {
      {"no account", nullptr, "FITX00.TF", {2, QB3_OFFSET_NEW, 'R'}, 0, QB3_NO_ACCOUNT},
      {"record without account",
       &unchosen,
       "FITX00.TF",
       {2, QB3_OFFSET_NEW, 'R'},
       0,
       QB3_NO_ACCOUNT},
      {"no symbol", &futures, "", {2, QB3_OFFSET_NEW, 'R'}, 0, QB3_NO_SYMBOL},
      {"no quantity", &futures, "FITX00.TF", {0, QB3_OFFSET_NEW, 'R'}, 0, QB3_NO_QUANTITY},
      {"over the limit", &futures, "FITX00.TF", {11, QB3_OFFSET_NEW, 'R'}, 10, QB3_OVER_LIMIT},
      {"at the limit", &futures, "FITX00.TF", {10, QB3_OFFSET_NEW, 'R'}, 10, QB3_FILLED},
      {"new ROD", &futures, "FITX00.TF", {2, QB3_OFFSET_NEW, 'R'}, 0, QB3_FILLED},
      {"close IOC", &futures, "FITX00.TF", {3, QB3_OFFSET_CLOSE, 'I'}, 0, QB3_FILLED},
      {"auto FOK", &futures, "FITX00.TF", {1, QB3_OFFSET_AUTO, 'F'}, 0, QB3_FILLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuickBarOrderSource source;
    source.pAccount = c.account;
    source.strServiceID = "RUVO";
    source.strSymbol = c.symbol;
    source.strSymbolName = "台指期近月";
    source.nDealType = DEAL_FUTURE;
    source.values = c.values;
    source.nLimit = c.limit;
    COrder order;
    // The order starts with a side, a price and a deal type other than the source's, so a bar that
    // overwrote the first two, or wrote the deal type before refusing, would show.
    order.m_nSide = NX_SIDE_SELL;
    order.m_dPrice = 22550;
    order.m_nDealType = DEAL_STOCK;
    EXPECT_EQ(FillQuickBarOrder(source, order), c.result);
    EXPECT_EQ(order.m_nSide, NX_SIDE_SELL);
    EXPECT_EQ(order.m_dPrice, 22550);
    if (c.result != QB3_FILLED) {
      EXPECT_EQ(order.m_nDealType, DEAL_STOCK);
      EXPECT_EQ(order.m_nVolume, 0);
      EXPECT_TRUE(order.m_strAccountID.empty());
      continue;
    }
    EXPECT_EQ(order.m_nDealType, DEAL_FUTURE);
    EXPECT_EQ(order.m_strServiceID, "RUVO");
    EXPECT_EQ(order.m_strAccountID, "9812345");
    EXPECT_EQ(order.m_strAccountID2, "F001");
    // The text is made of branch, dash and account id, in that order, while the record holds them
    // as two separate strings.
    EXPECT_EQ(order.m_strAccountText, "F001-9812345");
    EXPECT_EQ(order.m_nAccType, QOV_ACC_FUTOPT);
    EXPECT_EQ(order.m_strSymbol, "FITX00.TF");
    EXPECT_EQ(order.m_strSymbolName, "台指期近月");
    EXPECT_EQ(order.m_nVolume, c.values.nQuantity);
    EXPECT_EQ(order.m_nOffset, c.values.nOffset);
    EXPECT_EQ(order.m_nCond, c.values.nCond);
  }
}

// The function answers 0 for "no limit", the same 0 that FillQuickBarOrder takes as unlimited. A
// null setting, a check that is off and a limit of 0 all end there.
TEST(QuickBar3Rules, SafetyLimitHoldsOnlyWhileItsCheckIsOn) {
  CTradeSafeSetting safe;
  safe.m_nFutureLimit = 10;
  EXPECT_EQ(QuickBarSafetyLimit(nullptr), 0);
  EXPECT_EQ(QuickBarSafetyLimit(&safe), 0);
  safe.m_nFutureCheck = 0x01;
  EXPECT_EQ(QuickBarSafetyLimit(&safe), 10);
  safe.m_nFutureLimit = 0;
  EXPECT_EQ(QuickBarSafetyLimit(&safe), 0);
}

// The resolver takes id as input and output: the typed text goes in, the full symbol comes out.
// Blanks around the text and its case don't matter, and the symbol decides whether the kind is
// future or option.
TEST(QuickBar3Rules, TypedTextsAndProductIdsResolveToKnownFuturesExchangeSymbols) {
  struct Case {
    const char* typed;
    BOOL found;
    const char* id;
    int kind;
  };
  const Case cases[] = {
      {"TX", TRUE, "FITX00.TF", DEAL_FUTURE},
      {" txf ", TRUE, "FITX00.TF", DEAL_FUTURE},
      {"MXF", TRUE, "FIMTX00.TF", DEAL_FUTURE},
      {"mtx", TRUE, "FIMTX00.TF", DEAL_FUTURE},
      {"FITX00", TRUE, "FITX00.TF", DEAL_FUTURE},
      {"fitx00.tf", TRUE, "FITX00.TF", DEAL_FUTURE},
      {"TXO22600L6", TRUE, "TXO22600L6.TF", DEAL_OPTION},
      {"2330.TW", FALSE, "2330.TW", 7},
      {"ZZZ", FALSE, "ZZZ", 7},
      {"", FALSE, "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string id = c.typed, name = "before";
    // 7 is only a seed, to show that a failed resolve leaves the kind as it was, like the id and
    // the name.
    int kind = 7;
    EXPECT_EQ(ResolveQuickBarSymbol(id, kind, name, TableLookup), c.found);
    if (!c.found) {
      EXPECT_EQ(id, c.typed);
      EXPECT_EQ(name, "before");
    }
    if (c.found) EXPECT_EQ(id, c.id);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST(QuickBar3Rules, StoredValuesOfAFreshStateTakeTheBarsDefaults) {
  struct Case {
    const char* name;
    int quantity, offset, cond;
    std::vector<UINT> offered;
    QuickBarValues expected;
  };
  // Each value falls back on its own. A stored quantity of 0 becomes the first one offered, 5, or
  // 1 when none is offered, while a stored 3 stays although only 5 is offered. Offset 2 turns into
  // auto, yet the same row keeps its quantity 2 and its 'F'.
  const Case cases[] = {
      {"fresh state", 0, 5, 32, {5, 10}, {5, QB3_OFFSET_AUTO, 'R'}},
      {"fresh state, nothing offered", 0, 5, 32, {}, {1, QB3_OFFSET_AUTO, 'R'}},
      {"stored close IOC", 3, QB3_OFFSET_CLOSE, 'I', {5}, {3, QB3_OFFSET_CLOSE, 'I'}},
      {"day trade is not offered", 2, 2, 'F', {5}, {2, QB3_OFFSET_AUTO, 'F'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QuickBarValues v = QuickBarValuesFromStore(c.quantity, c.offset, c.cond, c.offered);
    EXPECT_EQ(v.nQuantity, c.expected.nQuantity);
    EXPECT_EQ(v.nOffset, c.expected.nOffset);
    EXPECT_EQ(v.nCond, c.expected.nCond);
  }
  // Blanks around the number are dropped. Zero, a negative number or trailing letters give 0,
  // which the fill rule refuses as no quantity.
  EXPECT_EQ(ParseQuickBarQuantity(" 12 "), 12);
  EXPECT_EQ(ParseQuickBarQuantity("0"), 0);
  EXPECT_EQ(ParseQuickBarQuantity("-3"), 0);
  EXPECT_EQ(ParseQuickBarQuantity("2x"), 0);
}

// The bars over the trading model's active service, whose trade login gave a stock and two
// futures and options accounts.
class QuickBar3WndTest : public UiTest {
 protected:
  static constexpr const char* kService = "RUVO";

  // The windows come first because NXPInit is given the proxy window's handle, and the settings
  // are in place before it runs. The service's object can be asked for only after that.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(m_host.CreateTop(0, 0, 500, 80));
    UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "qbar-", kService, 0);
    ASSERT_EQ(NXPInit(m_proxyWnd.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject(kService, &m_object, nullptr), 1);
    ASSERT_NE(m_object, nullptr);
  }
  void TearDown() override {
    // The deal manager is shared by the tests, so it is ended here, while the service's object and
    // the proxy still exist.
    DealMgr()->Term();
    // TearDown also runs when an assertion stopped SetUp early, and the object may then still be
    // null.
    if (m_object) m_object->Release();
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_host.DestroyWindow();
    m_proxyWnd.DestroyWindow();
  }

  // Old accounts are cleared first, so logging in again doesn't add them twice. Accounts and state
  // are set before UpdateAccount, and the service is made active last. A failed ASSERT leaves only
  // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void LogIn() {
    m_object->ClearAccounts();
    for (NXP_ACCOUNT_RECORD a :
         {Account(QOV_ACC_STOCK, "1234567", "9A95"), Account(QOV_ACC_FUTOPT, "9812345", "F001"),
          Account(QOV_ACC_FUTOPT, "9800001", "F001")})
      m_object->AddAccount(&a);
    m_object->SetState(2);
    ASSERT_TRUE(DealMgr()->UpdateAccount(kService, 0));
    DealMgr()->SetActService(kService);
  }

  // A bar of the class as its host makes it.
  void Make(CQuickBarBase3& bar) {
    // The lookup is set before the window is made, so a symbol resolved during creation or Init
    // already meets the test table.
    bar.SetSymbolLookup(TableLookup);
    ASSERT_TRUE(bar.CtxCreate(1015, &m_host));
    bar.Init();
    // Later expectations count on this list: its first entry, 2, is the default quantity, and its
    // third is 10.
    bar.SetVolArray({2, 5, 10});
  }

  CRecordingWnd m_proxyWnd{"proxy"}, m_host{"host"};
  // Obtained in SetUp and released in TearDown; null until NXPGetTSObject has succeeded.
  ITSObject* m_object = nullptr;
};

TEST_F(QuickBar3WndTest, EachBarFillsItsOrdersFromItsAccountSymbolAndValues) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  CQTBarFut3 fut;
  CQTBarOpt3 opt;
  ASSERT_NO_FATAL_FAILURE(Make(fut));
  ASSERT_NO_FATAL_FAILURE(Make(opt));
  struct Case {
    CQuickBarBase3* bar;
    const char* symbol;  // given the bar; null: the bar's own
    int offset, cond;
    int kind;
    const char* filled;
  };
  // The rows share two bars and must run in this order. A null symbol keeps what the bar last had:
  // the first row sees the futures bar's initial FITX00.TF, the third the FIMTX00.TF set by the
  // second.
  const Case cases[] = {
      {&fut, nullptr, QB3_OFFSET_NEW, 'R', DEAL_FUTURE, "FITX00.TF"},
      {&fut, "MTX", QB3_OFFSET_CLOSE, 'I', DEAL_FUTURE, "FIMTX00.TF"},
      {&fut, nullptr, QB3_OFFSET_AUTO, 'F', DEAL_FUTURE, "FIMTX00.TF"},
      {&opt, "TXO22600L6", QB3_OFFSET_NEW, 'F', DEAL_OPTION, "TXO22600L6.TF"},
      {&opt, nullptr, QB3_OFFSET_AUTO, 'I', DEAL_OPTION, "TXO22600L6.TF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filled) + " offset " + std::to_string(c.offset));
    if (c.symbol) ASSERT_TRUE(c.bar->SetSymbol(c.symbol));
    c.bar->SetOrderValues(5, c.offset, c.cond);
    COrder order;
    order.m_nSide = NX_SIDE_BUY;
    ASSERT_EQ(c.bar->FillOrder(&order), 1);
    EXPECT_EQ(order.m_nDealType, c.kind);
    EXPECT_EQ(order.m_strSymbol, c.filled);
    EXPECT_FALSE(order.m_strSymbolName.empty());
    EXPECT_EQ(order.m_strServiceID, kService);
    EXPECT_EQ(order.m_strAccountID, "9812345");  // the first futures account, not the stock one
    EXPECT_EQ(order.m_strAccountText, "F001-9812345");
    EXPECT_EQ(order.m_nVolume, 5);
    EXPECT_EQ(order.m_nOffset, c.offset);
    EXPECT_EQ(order.m_nCond, c.cond);
  }
  AccInfo account;
  ASSERT_EQ(fut.GetAccount(&account), 1);
  EXPECT_EQ(account.nAccType, QOV_ACC_FUTOPT);
  EXPECT_STREQ(account.szAccount, "9812345");
  // Three accounts were logged in, but the stock account isn't counted for a futures bar.
  EXPECT_EQ(fut.GetAccountCount(), 2);
}

TEST_F(QuickBar3WndTest, RefusalsOfARealOrderAreToldAndAnEmptyOneIsRefusedQuietly) {
  // The script stands in for the user at message boxes: Push queues an answer and Requests lists
  // the boxes shown. It has to exist before the first refusal that opens one.
  win::CModalScript script;
  CQTBarFut3 fut;
  ASSERT_NO_FATAL_FAILURE(Make(fut));
  // Not logged in: no account.
  COrder empty;
  // This order has no side, which is what makes the refusal silent; the next one, a buy, gets a
  // message.
  EXPECT_EQ(fut.FillOrder(&empty), 0);
  EXPECT_TRUE(script.Requests().empty());
  COrder buy;
  buy.m_nSide = NX_SIDE_BUY;
  script.Push(IDOK);
  EXPECT_EQ(fut.FillOrder(&buy), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  // A refusal leaves the order untouched, so the same buy can be used again below.
  EXPECT_TRUE(buy.m_strSymbol.empty());
  AccInfo none;
  EXPECT_EQ(fut.GetAccount(&none), 0);
  EXPECT_EQ(none.nAccType, QOV_ACC_NONE);

  // A quantity over the per-order limit is refused before anything is sent.
  ASSERT_NO_FATAL_FAILURE(LogIn());
  // The bar was made before the login, so it has to be told of the new trade state to take up the
  // accounts.
  fut.OnTradeStateNotify(0, 1, 0);
  CTradeSafeSetting* safe = DealMgr()->GetTradeSetting()->GetTradeSafeSetting();
  safe->m_nFutureCheck = 0x01;
  safe->m_nFutureLimit = 10;
  fut.SetOrderValues(11, QB3_OFFSET_NEW, 'R');
  script.Push(IDOK);
  EXPECT_EQ(fut.FillOrder(&buy), 0);
  ASSERT_EQ(script.Requests().size(), 2u);
  // The message names the limit. The refused quantity is 11, so the "10" can't come from there.
  EXPECT_NE(script.Requests().back().text.find("10"), std::string::npos);
  fut.SetOrderValues(10, QB3_OFFSET_NEW, 'R');
  EXPECT_EQ(fut.FillOrder(&buy), 1);
  // The setting lives in the shared deal manager, so the check is switched off again after use.
  safe->m_nFutureCheck = 0;

  // Logged out: the accounts go, the symbol stays.
  fut.OnTradeStateNotify(0, 0, 0);
  EXPECT_EQ(fut.GetAccountCount(), 0);
  std::string id;
  int kind = 0;
  EXPECT_TRUE(fut.GetSymbol(id, kind));
  EXPECT_EQ(id, "FITX00.TF");
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(QuickBar3WndTest, OrderValuesRoundTripAndDigitsChooseAnOfferedQuantity) {
  CQTBarFut3 fut;
  ASSERT_NO_FATAL_FAILURE(Make(fut));
  fut.SetOrderValues(0, 5, 32);  // a fresh trade-bar state
  int q = 0, o = 0, c = 0;
  fut.GetOrderValues(q, o, c);
  EXPECT_EQ(q, 2);
  EXPECT_EQ(o, QB3_OFFSET_AUTO);
  EXPECT_EQ(c, 'R');
  fut.SetOrderValues(7, QB3_OFFSET_CLOSE, 'I');
  fut.GetOrderValues(q, o, c);
  // 7 is not among the offered 2, 5 and 10, yet it is kept: the list gives defaults and choices
  // but doesn't restrict a set quantity.
  EXPECT_EQ(q, 7);
  EXPECT_EQ(o, QB3_OFFSET_CLOSE);
  EXPECT_EQ(c, 'I');
  // The digit counts from one, so 3 picks the third offered quantity, 10. Digits 0 and 4 point
  // outside the list and change nothing.
  fut.PassValue(3);
  EXPECT_EQ(fut.GetValues().nQuantity, 10);
  fut.PassValue(4);  // only three are offered
  fut.PassValue(0);
  EXPECT_EQ(fut.GetValues().nQuantity, 10);
  // The bar's widths grow with its font.
  EXPECT_GT(fut.GetShowReportWidth(0), fut.GetShowReportWidth(2));
  // An unknown size answers like size 1, so 9 gives the same width.
  EXPECT_EQ(fut.GetShowReportWidth(9), fut.GetShowReportWidth(1));
  // The small sizes leave the symbol's name out.
  CWnd* name = fut.GetDlgItem(IDC_QB3_NAME);
  ASSERT_NE(name, nullptr);
  for (int mode : {0, 1, 2, 3}) {
    fut.ChangeFontAndShowHide(1, mode);
    // The style bit is tested because IsWindowVisible would also depend on the parent windows
    // being visible.
    EXPECT_EQ((name->GetStyle() & WS_VISIBLE) != 0, mode <= 1) << mode;
  }
}

}  // namespace
