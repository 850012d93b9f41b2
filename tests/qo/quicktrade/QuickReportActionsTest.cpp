// The quick report pane's order actions over a host double: what each action sends, with which
// option and confirmation, when it asks a dialog or refuses, and what it reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quicktrade/QuickReportActions.h"
#include "feed/Messages.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"

namespace quick_report_actions_test {

// Runs CQuickReportActions against a host that records what it is asked to do instead of showing
// dialogs or sending orders. A test sets the host's answers, calls Run or OnRowButton, and
// compares the returned code with the recorded sends, modify dialogs, messages and trade commands.
// The records pile up for the length of a test, so a test that loops over cases has to empty the
// ones it counts. Requeries arrive as messages at the host's recording window and are counted
// there after pumping.
class CActionsHostDouble : public IQuickReportActionsHost {
 public:
  CRecordingWnd dialog{"pane"};
  bool hasFrame = true;
  bool simulated = false;
  int accepted = -1;  // -1: every order sent is accepted
  INT_PTR modifyAnswer = IDOK;
  // The type the modify dialog hands back, except for a futures dialog asked with type 0, which
  // hands back 0 whatever stands here.
  int modifyTypeLeft = 1;
  int words[3] = {0, 0, 0};
  std::vector<UINT> messages;
  // Holds copies of the orders rather than the pointers, so they can still be examined after Run
  // has returned.
  struct Send {
    std::vector<COrder> orders;
    int option;
    BOOL confirm;
  };
  std::vector<Send> sends;
  std::vector<std::pair<BOOL, int>> modifies;  // futures dialog, modify type asked
  std::vector<std::string> commands;
  int details = 0;

  CWnd* GetActionsDialog() override { return &dialog; }
  int GetActionsMode() override { return 0; }
  CQuickQuerySource* GetActionsOrderSource() override { return nullptr; }
  void ShowActionsMessage(UINT id) override { messages.push_back(id); }
  // Records the call before it answers, so with accepted at 0 a send still shows up in sends. That
  // separates "sent but not accepted" from "never sent". The count and the return value are the
  // same number: two orders give 2 while accepted is -1.
  int SendActionOrders(const std::vector<COrder*>& orders, int option, int* count,
                       BOOL confirm) override {
    Send s{{}, option, confirm};
    for (const COrder* o : orders) s.orders.push_back(*o);
    sends.push_back(s);
    *count = accepted < 0 ? static_cast<int>(orders.size()) : accepted;
    return *count;
  }
  // left may be null. It is filled even when the answer is IDCANCEL, so the caller has to go by
  // the return value first.
  INT_PTR RunModifyDialog(COrder*, BOOL futOpt, int type, int* left) override {
    modifies.push_back({futOpt, type});
    if (left) *left = futOpt && type == 0 ? 0 : modifyTypeLeft;
    return modifyAnswer;
  }
  // Takes ownership and deletes the order. The row button test passes the address of a local
  // order, so what arrives here has to be a separate heap copy.
  void RunDetailDialog(COrder* order) override {
    ++details;
    delete order;
  }
  // Records the text even when hasFrame is false; only the return value tells that there was no
  // frame.
  BOOL SendTradeCommand(const std::string& text) override {
    commands.push_back(text);
    return hasFrame;
  }
  // n is used as an index without a check and must be 0 to 2.
  int GetTradeSettingWord(int n) override { return words[n]; }
  BOOL IsSimulatedService() override { return simulated; }
};

// The service and account set here reappear in the trade command a test expects,
// "Q:RUVO:0:0:A1:0".
COrder Order(int deal, const std::string& no = "L0001") {
  COrder o;
  o.m_nDealType = deal;
  o.m_strOrderNo = no;
  o.m_strServiceID = "RUVO";
  o.m_strAccountID = "A1";
  o.m_nSide = 'B';
  return o;
}

class QuickReportActionsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host.dialog.CreateTop(0, 0, 10, 10));
  }
  void TearDown() override { host.dialog.DestroyWindow(); }
  // The predicate is never true, so pumping runs to its limit and messages still in the queue get
  // delivered. Nothing here resets the count, so it covers the whole test so far.
  int Requeries() {
    PumpUntil([] { return false; }, 20);
    return host.dialog.Count(QOT_REQUERY);
  }
  // Must stay declared before actions, which keeps a pointer to it: members are built in this
  // order and destroyed in reverse.
  CActionsHostDouble host;
  CQuickReportActions actions{&host};
};

// kQuickActCancelOne goes out with option 5 for one order but with 1, the plain cancel's option,
// for two. A futures modify goes out with 2 when the dialog leaves type 1 and with 12 when it
// leaves 0.
TEST_F(QuickReportActionsTest, EachActionSendsWithItsOptionAndAsksOnlyWhereItMust) {
  struct Case {
    const char* name;
    UINT action;
    std::vector<int> deals;  // one order per market type
    BOOL simulated;
    int modifyTypeLeft;
    int option;
    size_t dialogs;
  };
  const Case cases[] = {
      {"cancel", kQuickActCancel, {DEAL_STOCK}, FALSE, 1, 1, 0},
      {"cancel of several", kQuickActCancel, {DEAL_STOCK, DEAL_STOCK}, FALSE, 1, 1, 0},
      {"cancel kind 6906 of one", kQuickActCancelOne, {DEAL_STOCK}, FALSE, 1, 5, 0},
      {"cancel kind 6906 of several", kQuickActCancelOne, {DEAL_STOCK, DEAL_STOCK}, FALSE, 1, 1, 0},
      {"cancel kind 6918", kQuickActCancelOther, {DEAL_FUTURE}, FALSE, 1, 6, 0},
      {"stock modify", kQuickActModify, {DEAL_STOCK}, FALSE, 1, 2, 1},
      {"futures modify left a modify type", kQuickActModify, {DEAL_FUTURE}, FALSE, 1, 2, 1},
      {"futures modify left none", kQuickActModify, {DEAL_FUTURE}, FALSE, 0, 12, 1},
      {"change of a stock order", kQuickActChange, {DEAL_STOCK}, FALSE, 1, 12, 1},
      {"change of a Hong Kong order: no dialog", kQuickActChange, {DEAL_HK}, FALSE, 1, 12, 0},
      {"change on a simulation", kQuickActChange, {DEAL_HK}, TRUE, 1, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sends and dialogs are counted per case and start empty. The messages are not cleared, so the
    // check after the loop covers all the cases together.
    host.sends.clear();
    host.modifies.clear();
    host.simulated = c.simulated;
    host.modifyTypeLeft = c.modifyTypeLeft;
    std::vector<COrder> orders;
    // The size is read before the push, so the orders of a case are numbered L0, L1 and stay
    // distinct.
    for (int deal : c.deals) orders.push_back(Order(deal, "L" + std::to_string(orders.size())));
    EXPECT_EQ(actions.Run(c.action, orders), kQuickActDone);
    ASSERT_EQ(host.sends.size(), 1u);
    EXPECT_EQ(host.sends[0].option, c.option);
    EXPECT_EQ(host.sends[0].orders.size(), c.deals.size());
    EXPECT_EQ(host.modifies.size(), c.dialogs);
  }
  EXPECT_TRUE(host.messages.empty());
}

// The steps share one host and build on each other. kQuickActNotSent covers two outcomes: a modify
// dialog answered with IDCANCEL, and a send in which no order was accepted.
TEST_F(QuickReportActionsTest, RefusalsSendNothingAndTheReportNeedsAnAcceptedOrderAndAFrame) {
  // No checked order: the message, nothing sent.
  std::vector<COrder> none;
  EXPECT_EQ(actions.Run(kQuickActCancel, none), kQuickActRefused);
  EXPECT_EQ(host.messages, std::vector<UINT>{kQuickNoOrdersText});
  // A modify of several checked orders does nothing and says nothing.
  std::vector<COrder> two{Order(DEAL_STOCK), Order(DEAL_STOCK, "L0002")};
  EXPECT_EQ(actions.Run(kQuickActModify, two), kQuickActNothing);
  // A modify dialog the user cancels sends nothing.
  host.modifyAnswer = IDCANCEL;
  std::vector<COrder> one{Order(DEAL_STOCK)};
  EXPECT_EQ(actions.Run(kQuickActModify, one), kQuickActNotSent);
  // Another action stops after the check.
  EXPECT_EQ(actions.Run(6904, one), kQuickActOther);
  // Checks the four calls above at once. The one message is still that of the empty list, so the
  // other three added none.
  EXPECT_TRUE(host.sends.empty());
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(Requeries(), 0);

  // Sent but not accepted: no requery, no trade command.
  host.accepted = 0;
  EXPECT_EQ(actions.Run(kQuickActCancel, one), kQuickActNotSent);
  EXPECT_EQ(Requeries(), 0);
  EXPECT_TRUE(host.commands.empty());
  // Accepted: the pane requeries and the main frame gets the trade command of the first order.
  host.accepted = 1;
  EXPECT_EQ(actions.Run(kQuickActCancel, one), kQuickActDone);
  EXPECT_EQ(Requeries(), 1);
  EXPECT_EQ(host.commands, std::vector<std::string>{"Q:RUVO:0:0:A1:0"});
  // Without a main frame.
  host.hasFrame = false;
  // accepted is still 1, so the send itself succeeds and the code reports only the missing frame.
  EXPECT_EQ(actions.Run(kQuickActCancel, one), kQuickActNoFrame);
}

TEST_F(QuickReportActionsTest, TheConfirmationFollowsTheFirstOrdersMarketWord) {
  host.words[0] = kQuickConfirmBit;  // stock asks, futures and Hong Kong do not
  std::vector<COrder> stock{Order(DEAL_STOCK)}, foreign{Order(DEAL_FOREIGN)},
      futures{Order(DEAL_FUT_SPREAD)}, hk{Order(DEAL_HK)};
  actions.Run(kQuickActCancel, stock);
  actions.Run(kQuickActCancel, foreign);
  actions.Run(kQuickActCancel, futures);
  // Set only now, after the futures cancel. The additional low bit must not keep the confirmation
  // from being asked.
  host.words[2] = kQuickConfirmBit | 1;
  actions.Run(kQuickActCancel, hk);
  ASSERT_EQ(host.sends.size(), 4u);
  EXPECT_TRUE(host.sends[0].confirm);
  EXPECT_TRUE(host.sends[1].confirm);
  EXPECT_FALSE(host.sends[2].confirm);
  EXPECT_TRUE(host.sends[3].confirm);
}

// The combination order starts with m_nSide 'B' and m_nLeg2Side 'S'. In the sent order the 'B' has
// moved to m_nLeg1Side and m_nSide has become 'S'.
TEST_F(QuickReportActionsTest, RowButtonsTakeTheRowsOrderAndCombinationOrdersGoOnTheirSecondSide) {
  COrder combo = Order(DEAL_OPTION);
  combo.m_nTradeType = 8;
  combo.m_nSide = 'B';
  combo.m_nLeg2Side = 'S';
  combo.m_strSymbol = "TXO1";
  combo.m_strLeg2Symbol = "TXO2";
  EXPECT_EQ(actions.OnRowButton(kQuickActCancel, &combo), kQuickActDone);
  ASSERT_EQ(host.sends.size(), 1u);
  // Refers into host.sends, so it is read before another button is pressed: a further send could
  // move the vector's elements.
  const COrder& sent = host.sends[0].orders.at(0);
  EXPECT_EQ(sent.m_nLeg1Side, 'B');
  EXPECT_EQ(sent.m_nSide, 'S');
  EXPECT_EQ(sent.m_nLeg2Side, 'S');
  // A row without an order, the detail button, a button that is no action.
  EXPECT_EQ(actions.OnRowButton(kQuickActCancel, nullptr), kQuickActNoOrder);
  EXPECT_EQ(actions.OnRowButton(kQuickActDetail, &combo), kQuickActOther);
  EXPECT_EQ(host.details, 1);
  EXPECT_EQ(actions.OnRowButton(6905, &combo), -1);
  // Still the first send only: the three calls above added nothing.
  EXPECT_EQ(host.sends.size(), 1u);
}

}  // namespace quick_report_actions_test
