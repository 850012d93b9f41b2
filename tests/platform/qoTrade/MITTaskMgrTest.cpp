// The market-if-touched tasks of the trading model: which prices touch a task, that a burst of
// touching quotes from several threads sends its order once (to the loopback broker too), and
// what the sinks are told.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BrokerSecrets.h"
#include "BrokerServer.h"
#include "NXProxy2/NXProxy2.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITTaskMgr.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/TradeTexts.h"
#include "support/ProxySettings.h"
#include "support/TestEnv.h"
#include "support/TradeLogin.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

// Follows market-if-touched tasks from AddTask through the touching quote to the order sent and
// the reports to the sinks. OnQuotePrice may run on several threads and only marks a task as
// fired; the order leaves later, from the manager's window as the UI thread pumps messages or by a
// direct SendFiredOrders. MITTaskMgrTest gives its own manager a counting sender, while
// MITTaskBrokerTest uses the deal manager's with a broker on loopback. The touch price travels in
// m_dPrice2, apart from the order's own price in m_dPrice.
COrder MitOrder(int side, double touch, const std::string& account = "F000123",
                const std::string& symbol = "FITX00") {
  COrder o;
  o.m_nDealType = DEAL_FUTURE;
  o.m_nSide = side;
  o.m_nPriceType = NX_PT_MARKET;
  o.m_nVolume = 1;
  o.m_dPrice2 = touch;
  o.m_strAccountID = account;
  o.m_strSymbol = symbol;
  return o;
}

// Takes the broker's place: it keeps a copy of each order and returns accept, so a test sets
// accept to 0 to have the next order refused.
class CCountingSender : public IMITOrderSender {
 public:
  int SendMITOrder(COrder& order, std::string& answer) override {
    std::lock_guard<std::mutex> lock(m_lock);
    sent.push_back(order);
    // Numbered after the push, so the first order is answered with OK1, the text the burst test
    // later finds in the sink's report.
    answer = "OK" + std::to_string(sent.size());
    return accept;
  }
  std::mutex m_lock;
  std::vector<COrder> sent;
  int accept = 1;
};

// One report to a sink as plain copies; keys[i] and texts[i] belong to the same task.
struct Told {
  int kind;
  std::string account;
  std::vector<std::string> keys;
  std::vector<MIT_TASK_TEXTS> texts;
};

class CRecordingSink : public IMITTaskSink {
 public:
  void OnSinkReserved1() override {}
  void OnSinkReserved2(int, int, int) override {}
  int OnSinkReserved3() override { return 0; }
  int OnSinkReserved4(int) override { return 0; }
  std::string OnSinkReserved5() override { return {}; }
  int OnSinkReserved6(int, int, int) override { return 0; }
  int OnSinkReserved7(int, int) override { return 0; }
  int OnSinkReserved8(int, int, int) override { return 0; }
  int OnSinkReserved9() override { return 0; }
  int OnSinkReserved10(int, int) override { return 0; }
  // Reads the tasks during the call and keeps only their strings. An earlier record therefore
  // still says Fired after the same task has gone on to Sent, which the burst test relies on.
  int OnTaskListChanged(int kind, const std::vector<const IMITTask*>& tasks,
                        const std::string& account) override {
    Told t{kind, account, {}, {}};
    for (const IMITTask* task : tasks) {
      std::string key;
      task->GetKey(key);
      MIT_TASK_TEXTS texts;
      task->GetTexts(texts);
      t.keys.push_back(key);
      t.texts.push_back(texts);
    }
    // Taken only for the append, once the record is complete; a test that reads told while reports
    // may still come takes the same lock.
    std::lock_guard<std::mutex> lock(m_lock);
    told.push_back(std::move(t));
    return 1;
  }
  std::mutex m_lock;
  std::vector<Told> told;
};

class MITTaskMgrTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mgr.SetOrderSender(&sender);
    mgr.AddTaskSink(&sink);
  }
  void TearDown() override {
    mgr.RemoveTaskSink(&sink);
    UiTest::TearDown();
  }
  // Declared before mgr, so that mgr is destroyed first and the pointers it holds to sender and
  // sink stay valid as long as it lives.
  CCountingSender sender;
  CRecordingSink sink;
  CMITTaskMgr mgr;
};

TEST_F(MITTaskMgrTest, ABuyFiresAtOrBelowItsPriceASellAtOrAbove) {
  struct Case {
    int side;
    double price;
    bool fires;
  } const cases[] = {
      {NX_SIDE_BUY, 17001, false}, {NX_SIDE_BUY, 17000, true}, {NX_SIDE_BUY, 16990, true},
      {NX_SIDE_SELL, 16999, false}, {NX_SIDE_SELL, 17000, true}, {NX_SIDE_SELL, 17010, true},
      {NX_SIDE_BUY, 0, false},  // no trade yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.side)) + " at " + std::to_string(c.price));
    // A new manager for each case, because a touch uses the task up. It has neither sender nor
    // sink: the return value of OnQuotePrice is all that counts here.
    CMITTaskMgr m;
    ASSERT_FALSE(m.AddTask(MitOrder(c.side, 17000)).empty());
    // The task was added as FITX00 and the quote names FITX00.TF, so the match must not depend on
    // the suffix. A price of 0 lies below 17000 but does not fire the buy.
    EXPECT_EQ(m.OnQuotePrice("FITX00.TF", c.price), c.fires ? 1 : 0);
    // The price would touch by its value alone, 1 for a buy and 99999 for a sell, so only the
    // symbol keeps the task from firing.
    EXPECT_EQ(m.OnQuotePrice("FIMTX00.TF", c.side == NX_SIDE_BUY ? 1 : 99999), 0)
        << "another symbol's price touches nothing";
  }
}

TEST_F(MITTaskMgrTest, AnOrderThatCannotWaitForATouchIsNoTask) {
  // Each order lacks one thing a task needs: a touch price, a side, an account or a volume.
  // AddTask answers with an empty key, keeps nothing and tells no sink.
  COrder noTouch = MitOrder(NX_SIDE_BUY, 0), noSide = MitOrder(NX_SIDE_NONE, 100),
         noAccount = MitOrder(NX_SIDE_BUY, 100, ""), noVolume = MitOrder(NX_SIDE_SELL, 100);
  noVolume.m_nVolume = 0;
  for (const COrder* o : {&noTouch, &noSide, &noAccount, &noVolume})
    EXPECT_TRUE(mgr.AddTask(*o).empty());
  EXPECT_EQ(mgr.GetTaskCount(), 0);
  EXPECT_TRUE(sink.told.empty());
}

TEST_F(MITTaskMgrTest, ABurstOfTouchingQuotesFromSeveralThreadsSendsTheOrderOnce) {
  const std::string key = mgr.AddTask(MitOrder(NX_SIDE_SELL, 17000));
  ASSERT_FALSE(key.empty());
  constexpr int kThreads = 8, kQuotes = 400;
  std::atomic<int> fired{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      // The prices run from 17000 to 17004, so each of the 3200 quotes would touch the sell at
      // 17000. The atomic sum counts how many of them took the task.
      for (int i = 0; i < kQuotes; ++i) fired += mgr.OnQuotePrice("FITX00.TF", 17000 + (i + t) % 5);
    });
  go = true;
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(fired.load(), 1) << "one touch takes the task";
  // The order goes out from the UI thread, through the manager's window.
  ASSERT_TRUE(PumpUntil([&] { return !sender.sent.empty(); }));
  // Some more rounds after the first order, so that a second one still in the queue would arrive
  // and be counted.
  PumpPosted(4);
  ASSERT_EQ(sender.sent.size(), 1u);
  EXPECT_EQ(sender.sent[0].m_strSymbol, "FITX00");
  EXPECT_EQ(sender.sent[0].m_nPriceType, NX_PT_MARKET);
  EXPECT_EQ(sender.sent[0].m_dPrice2, 0) << "the touch price stays with the client";
  EXPECT_EQ(mgr.SendFiredOrders(), 0) << "nothing is left to send";
  EXPECT_EQ(mgr.OnQuotePrice("FITX00.TF", 17100), 0);
  EXPECT_EQ(mgr.CancelTask("F000123", key), 0) << "a fired task cannot be cancelled";

  // The sinks heard: added, fired, sent (with the broker's answer), each once.
  std::vector<int> kinds;
  for (const Told& t : sink.told) kinds.push_back(t.kind);
  EXPECT_EQ(kinds, (std::vector<int>{MIT_LIST_ADDED, MIT_LIST_CHANGED, MIT_LIST_CHANGED}));
  // Stops the test before the indexing below if a report is missing.
  ASSERT_EQ(sink.told.size(), 3u);
  EXPECT_EQ(sink.told[1].texts[0].text[6], CMITTaskMgr::StateText(MITTaskState::Fired));
  EXPECT_EQ(sink.told[2].texts[0].text[6], CMITTaskMgr::StateText(MITTaskState::Sent));
  EXPECT_EQ(sink.told[2].texts[0].text[7], "OK1");
  // Text 2 is N for the sent task, while the query test finds Y there for one still waiting.
  EXPECT_EQ(sink.told[2].texts[0].text[2], "N");
}

TEST_F(MITTaskMgrTest, ACancelledTaskNeverFiresAndARefusedOrderSaysSo) {
  const std::string a = mgr.AddTask(MitOrder(NX_SIDE_BUY, 100));
  const std::string b = mgr.AddTask(MitOrder(NX_SIDE_BUY, 100));
  EXPECT_EQ(mgr.CancelTask("F999999", a), 0) << "only the task's own account cancels it";
  EXPECT_EQ(mgr.CancelTask("F000123", a), 1);
  EXPECT_EQ(mgr.CancelTask("F000123", a), 0);
  sender.accept = 0;
  EXPECT_EQ(mgr.OnQuotePrice("FITX00.TF", 99), 1) << "only the waiting task fires";
  // Called directly, so no messages need pumping. The result counts the orders handed to the
  // sender, refused ones too: it is 1 here although accept is 0.
  EXPECT_EQ(mgr.SendFiredOrders(), 1);
  ASSERT_FALSE(sink.told.empty());
  const Told& last = sink.told.back();
  ASSERT_EQ(last.keys, std::vector<std::string>{b});
  EXPECT_EQ(last.texts[0].text[6], CMITTaskMgr::StateText(MITTaskState::Failed));
}

TEST_F(MITTaskMgrTest, AQueryReportsTheWholeListOfTheAccountOnlyNewestFirst) {
  mgr.AddTask(MitOrder(NX_SIDE_BUY, 100, "F1"));
  mgr.AddTask(MitOrder(NX_SIDE_SELL, 200, "F2"));
  mgr.AddTask(MitOrder(NX_SIDE_SELL, 300, "F1"));
  // Drops the three reports of the additions, so that the query's report stands alone.
  sink.told.clear();
  EXPECT_EQ(mgr.QueryTasks("uid", "F1", "", 1, 0), 1);
  ASSERT_EQ(sink.told.size(), 1u);
  EXPECT_EQ(sink.told[0].kind, MIT_LIST_WHOLE);
  EXPECT_EQ(sink.told[0].account, "F1");
  // Keys are numbered over all accounts: the task of F2 took M000002, which leaves 3 and 1 for F1.
  EXPECT_EQ(sink.told[0].keys, (std::vector<std::string>{"M000003", "M000001"}));
  EXPECT_EQ(sink.told[0].texts[0].text[1], "M000003") << "text 1 is the task id";
  EXPECT_EQ(sink.told[0].texts[0].text[2], "Y");
  EXPECT_EQ(mgr.QueryTasks("uid", "", "", 1, 0), 0);
  mgr.RemoveTaskSink(&sink);
  mgr.QueryTasks("uid", "F1", "", 1, 0);
  EXPECT_EQ(sink.told.size(), 1u) << "a removed sink hears nothing";
}

// The model's own road: the fired order goes through the deal manager to the broker, once.
class MITTaskBrokerTest : public UiTest {
 protected:
  static constexpr const char* kLoginId = "A987654321";
  static constexpr const char* kPassword = "Pw-Secret-77";
  static constexpr const char* kService = "RUVO";
  // Each step needs the one before: the broker listens before the settings name its port, the
  // settings stand before NXPInit, and the login's accounts are in the service object before the
  // deal manager updates from it.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    std::string error;
    ASSERT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &m_secrets, &error)) << error;
    tsbroker::CBrokerOptions options;
    options.accounts = {{kLoginId, kPassword}};
    m_broker = std::make_unique<tsbroker::CBrokerServer>(m_secrets, options);
    ASSERT_TRUE(m_broker->Start(&error)) << error;
    UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "mit-", kService, m_broker->Port());
    ASSERT_EQ(NXPInit(m_proxyWnd.GetSafeHwnd(), "svc", 1), 1);
    ASSERT_EQ(NXPGetTSObject(kService, &m_object, nullptr), 1);
    CTradeLoginAnswer answer;
    // A fatal failure inside the helper ends only the helper. This wrapper ends SetUp too, before
    // the login pointer is used.
    ASSERT_NO_FATAL_FAILURE(
        SendTradeLogin(*DealMgr(), m_object, kLoginId, kPassword, QOV_ACC_FUTOPT, &answer));
    ITSResultLogin* login = answer.login;
    ASSERT_EQ(login->GetLoginCode(), NXP_LOGIN_OK) << login->GetDescription();
    m_object->ClearAccounts();
    for (int i = 0; i < login->GetAccCount(); ++i) {
      NXP_ACCOUNT_RECORD account{};
      ASSERT_TRUE(login->GetAccount(i, &account));
      std::strncpy(account.szPassword, kPassword, sizeof account.szPassword - 1);
      m_object->AddAccount(&account);
    }
    ASSERT_TRUE(DealMgr()->UpdateAccount(kService, 0));
    DealMgr()->SetActService(kService);
  }
  // Runs even when SetUp stopped halfway, hence the checks for a broker or an object that was
  // never made.
  void TearDown() override {
    DealMgr()->Term();
    if (m_broker) m_broker->Stop();
    if (m_object) m_object->Release();
    NXPFini();
    NXPSetSettingsFile(nullptr);
    m_proxyWnd.DestroyWindow();
  }
  CRecordingWnd m_proxyWnd{"proxy"};
  tsbroker::CBrokerSecrets m_secrets;
  std::unique_ptr<tsbroker::CBrokerServer> m_broker;
  ITSObject* m_object = nullptr;
};

TEST_F(MITTaskBrokerTest, AFiredTaskReachesTheBrokerOnce) {
  std::vector<std::string> boxes;
  // Answers every message box with OK, so that none holds up the test, and keeps its text to
  // explain a missing order in the book.
  win::CModalScript script([&](const win::ModalRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  auto* mgr = dynamic_cast<CMITTaskMgr*>(DealMgr()->GetMITTaskMgr());
  ASSERT_NE(mgr, nullptr);
  CRecordingSink sink;
  mgr->AddTaskSink(&sink);
  const std::string futures = std::string(kLoginId) + "-F";
  // Starts as a market order and is turned into a limit order at 22010, so the touch price of
  // 22000 and the order's own price differ.
  COrder order = MitOrder(NX_SIDE_BUY, 22000, futures, "FITX00.TF");
  order.m_nPriceType = NX_PT_LIMIT;
  order.m_dPrice = 22010;
  order.m_nPriceDecimals = 0;
  order.m_nVolume = 2;
  ASSERT_FALSE(mgr->AddTask(order).empty());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // Prices from 21990 to 21999 all lie below the buy's touch price, so any of the 800 quotes
      // could fire the task.
      for (int i = 0; i < 200; ++i) mgr->OnQuotePrice("FITX00.TF", 21990 + i % 10);
    });
  for (std::thread& th : threads) th.join();
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard<std::mutex> lock(sink.m_lock);
    return !sink.told.empty() && sink.told.back().texts[0].text[6] !=
                                     CMITTaskMgr::StateText(MITTaskState::Fired);
  }));
  PumpPosted(4);
  // The sink is a local object and the manager belongs to the deal manager, so it must be taken
  // off before the test returns. Its records can still be read afterwards.
  mgr->RemoveTaskSink(&sink);
  const auto book = m_broker->FutOptBook().Orders(futures);
  ASSERT_EQ(book.size(), 1u) << (boxes.empty() ? "" : boxes[0]);
  // The task was added with the symbol FITX00.TF; the broker's book has it without the suffix.
  EXPECT_EQ(book[0].stockId, "FITX00");
  EXPECT_EQ(book[0].side, "B");
  EXPECT_EQ(book[0].qOriginal, 2);
  const MIT_TASK_TEXTS& last = sink.told.back().texts[0];
  EXPECT_EQ(last.text[6], CMITTaskMgr::StateText(MITTaskState::Sent));
  EXPECT_EQ(last.text[7], book[0].orderNo) << "the broker's order number";
}

// The futures mini panel's 觸價 choice: the typed price becomes the touch price of a task the
// model holds, whose order is a market order.
TEST_F(MITTaskMgrTest, TheMiniPanelsTouchChoiceHoldsTheOrderAsATask) {
  CRecordingWnd host{"host"};
  ASSERT_TRUE(host.CreateTop(0, 0, 400, 300, WS_POPUP));
  std::unique_ptr<CMiniTradeBase> futures(CCreateMiniDialog::CreateMiniDlg(&host, TRADE_FUTURE, 0, 0));
  std::unique_ptr<CMiniTradeBase> spread(CCreateMiniDialog::CreateMiniDlg(&host, TRADE_FUTURE_M, 0, 0));
  ASSERT_NE(futures, nullptr);
  ASSERT_NE(spread, nullptr);
  EXPECT_NE(futures->GetDlgItem(IDC_MT_MIT), nullptr);
  EXPECT_EQ(spread->GetDlgItem(IDC_MT_MIT), nullptr) << "a spread has no single price to touch";

  // The panels hold their tasks in the deal manager's model, not in the fixture's mgr, so the sink
  // has to be added there as well.
  auto* model = dynamic_cast<CMITTaskMgr*>(DealMgr()->GetMITTaskMgr());
  ASSERT_NE(model, nullptr);
  model->AddTaskSink(&sink);
  // The touch price is left at 0: HoldFormOrder has to take it from m_dPrice, where the form puts
  // the typed price.
  COrder order = MitOrder(NX_SIDE_BUY, 0, "F000123", "FITX00.TF");
  order.m_nPriceType = NX_PT_LIMIT;
  order.m_dPrice = 17000;
  EXPECT_EQ(futures->HoldFormOrder(order), 1);
  // This is the key of a model's first task, so the test needs a model that has held none before.
  EXPECT_NE(futures->GetStatusText().find("M000001"), std::string::npos) << futures->GetStatusText();
  ASSERT_EQ(sink.told.size(), 1u);
  EXPECT_EQ(sink.told[0].kind, MIT_LIST_ADDED);
  model->QueryTasks("", "F000123", "", 0, 0);
  EXPECT_EQ(model->OnQuotePrice("FITX00.TF", 17001), 0);
  EXPECT_EQ(model->OnQuotePrice("FITX00.TF", 17000), 1) << "the typed price is the touch price";

  // Without an account there is nothing to hold: the panel returns 0 and puts the reason in its
  // status line.
  order.m_strAccountID.clear();
  EXPECT_EQ(futures->HoldFormOrder(order), 0);
  EXPECT_EQ(futures->GetStatusText(), TradeLoadString(75412));
  model->RemoveTaskSink(&sink);
  DealMgr()->Term();
  futures->DestroyWindow();
  spread->DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
