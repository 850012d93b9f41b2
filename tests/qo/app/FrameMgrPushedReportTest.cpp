// The road of a pushed report end to end: the loopback broker books an order, matches it and
// cancels the rest; each change appends a report to the account's message records in the book,
// which the broker's message server sends over the trading library's channel to the account's
// subscription; the message service's worker hands it to the pushed-report window, and on the
// UI thread the frame manager's notice shows the deal and the trading model tells its windows of
// the fill and of the cancellation. Also the act-report settings command of the tray.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BrokerMsgServer.h"
#include "BrokerReports.h"
#include "qo/quicktrade/OrderWindowSet.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeFrameDlg3.h"
#include "tools/tsbroker/BrokerTestSupport.h"
#include "win/Codec.h"
#include "NXObj/NXMsg.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/app/QocMgr.h"
#include "support/TestEnv.h"
#include "qo/app/ActReportPopup.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ActReportSettingDlg.h"
#include "qo/trade/ActReportWnd.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ShellNotify.h"

namespace framepushedtest {

// The account block as the connector makes it, over the shipped token text.
int ShippedAccountBlock(const char* account, std::string* u0, std::string* t0, std::string* t1) {
  *u0 = account;
  *t0 = brokertest::TimeStamp();
  *t1 = brokertest::Sha1Base64(win::Utf8ToBig5(*u0 + *t0 + brokertest::ShippedSecrets().tokenText))
            .substr(0, 16);
  return 1;
}

class CPushFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }

 protected:
  void OnDestroy() override {
    DestroyActReportPopups();
    DestroyPopups();
    CWnd::OnDestroy();
  }
};

// A window of the trading model's trade notices.
class CTradeNoticeWnd : public CRecordingWnd {
 public:
  CTradeNoticeWnd() : CRecordingWnd("trade") {
    onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != NXP_TRADE_NOTIFY_MESSAGE) return false;
      const auto* record = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
      orderNos.push_back(record->one.szOrderNo);
      accounts.push_back(record->szAccount);
      *result = 0;
      return true;
    };
  }
  std::vector<std::string> orderNos, accounts;
};

class FrameMgrPushedReport : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    win::SetNotifyAreaMode(1);
    NXMsgResetService();
    app = std::make_unique<CqoApp>();
    ASSERT_TRUE(app->ReadVersionInfo(""));
    app->SetProfileKey("");
    frame = std::make_unique<CPushFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
    CLoginInfo* login = GetLoginInfo();
    login->SetLoginInfoInt19(0x2);
    login->SetLoginInfoInt20(0x3);
    login->SetLoginInfoInt21(0);
    login->SetActReportStyle(1);
    // One trading service (its connector is not loaded: the reports need only its id).
    const auto settings = QoTestScratch() / "NXProxy2.ini";
    std::ofstream(settings) << "[Proxy]\nConnector=tsNoSuchConnector\n[Services]\nCount=1\n"
                               "[Service1]\nID=S0\nName=Alpha\n";
    NXPSetSettingsFile(settings.string().c_str());
    owner = std::make_unique<CQocMgr>();
    int goOn = 0;
    ASSERT_TRUE(owner->MgrNX2().InitPre(&goOn));
    ASSERT_TRUE(owner->MgrNX2().InitPos(frame.get()));
    ASSERT_EQ(GetMgrNX(), &owner->MgrNX2());
    ASSERT_EQ(GetMgrNX()->GetTradeServiceId(0), "S0");
    goOn = 1;
    ASSERT_TRUE(GetMgrMsg()->InitPre(&goOn));
    ASSERT_TRUE(GetMgrMsg()->InitPos(frame.get()));
    ASSERT_TRUE(frame->InitTradingModel());
    ASSERT_NE(frame->GetActReportWnd(), nullptr);
    // The account's report subscription, as the message service keeps it after a trade login.
    ASSERT_TRUE(GetMgrMsg()->AddRef(tsbroker::kReportMsgId, "A1", 0));
    broker = std::make_unique<brokertest::CBrokerFixture>();
    // Each report the book commits joins the account's message records.
    broker->server->SetReportSink([this](const std::string& report) {
      std::lock_guard lock(pushedLock);
      pushed.push_back(report);
    });
    msgServer = std::make_unique<tsbroker::CBrokerMsgServer>(
        broker->server->MsgLog(),
        [this](const std::string& u0, const std::string& t0, const std::string& t1,
               std::vector<std::string>* accounts, std::string* text) {
          return broker->server->CheckAccountBlock(u0, t0, t1, true, accounts, text);
        },
        tsbroker::CBrokerMsgOptions{});
    std::string error;
    ASSERT_TRUE(msgServer->Start(&error)) << error;
    NXMsgSetAccountBlockSource(&ShippedAccountBlock);
    ASSERT_EQ(NXMsgConnect(0, "A1", "tcp://127.0.0.1", msgServer->Port(), 0, "", "", "", "S0", 1),
              1);
    // The subscription's state came: what the broker appends from now on is news.
    ASSERT_TRUE(PumpUntil([] {
      HMSGSYMBOL h = NXGetMsgSymbol(tsbroker::kReportMsgId, "A1");
      MsgHeader header{};
      NXGetMsgSymbolHeader(h, &header);
      NXReleaseMsgSymbol(h);
      return header.nRecordLength > 0;
    }));
  }
  void TearDown() override {
    broker->server->SetReportSink(nullptr);
    NXMsgResetService();
    NXMsgSetAccountBlockSource(nullptr);
    msgServer.reset();
    broker.reset();
    frame->TermTradingModel();
    GetMgrMsg()->TermPre();
    GetMgrMsg()->TermPos();
    owner->MgrNX2().TermPre();
    owner->MgrNX2().TermPos();
    NXPSetSettingsFile(nullptr);
    NXMsgResetService();
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    owner.reset();
    app.reset();
    win::SetNotifyAreaMode(-1);
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  size_t Pushed() {
    std::lock_guard lock(pushedLock);
    return pushed.size();
  }
  std::string PlaceOrder() {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"p0", ""},  {"p1", "0"}, {"p2", "0"},   {"p3", "B"},  {"p4", "2330"},
        {"p5", "3"}, {"p6", "0"}, {"p7", "580"}, {"p8", ""},   {"p9", "C1"},
        {"p10", ""}, {"p11", ""}, {"p12", "0"},  {"p13", "R"}, {"p14", ""}};
    const brokertest::CPostAnswer answer = broker->PostPage("eOrder.aspx", "A1", "pw one", pairs);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.body.find("Error"), std::string::npos) << answer.body;
    const auto orders = broker->server->Book().Orders("A1");
    return orders.empty() ? std::string() : orders.back().orderNo;
  }
  const COrder* LastCard() const {
    const auto& cards = frame->GetPopupList1();
    return cards.empty() ? nullptr : cards.back()->GetOrder();
  }

  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CPushFrameMgr> frame;
  std::unique_ptr<CQocMgr> owner;
  std::unique_ptr<brokertest::CBrokerFixture> broker;
  std::unique_ptr<tsbroker::CBrokerMsgServer> msgServer;
  std::mutex pushedLock;
  std::vector<std::string> pushed;
};

TEST_F(FrameMgrPushedReport, TheBrokersDealReachesTheNoticeAndTheTradingModelAndSoDoesItsCancellation) {
  CTradeNoticeWnd trade;
  ASSERT_TRUE(trade.CreateTop(0, 0, 10, 10));
  DealMgr()->AddNotifyWnd(trade.GetSafeHwnd());

  const std::string orderNo = PlaceOrder();
  ASSERT_FALSE(orderNo.empty());
  ASSERT_TRUE(PumpUntil([&] { return Pushed() == 1; }));
  // A new order without the broker's mark shows no notice (the notice filter).
  PumpPosted();
  EXPECT_TRUE(frame->GetPopupList1().empty());

  // The exchange matches 2 of the 3 lots at 579.5.
  ASSERT_EQ(broker->PostForm("/control/match", "account=A1&order=" + orderNo + "&qty=2&price=579.5")
                .status,
            200);
  ASSERT_TRUE(PumpUntil([&] { return !frame->GetPopupList1().empty(); }));
  const COrder* deal = LastCard();
  ASSERT_NE(deal, nullptr);
  EXPECT_EQ(deal->m_strOrderNo, orderNo);
  EXPECT_EQ(deal->m_strAccountID, "A1");
  EXPECT_EQ(deal->m_strSymbol, "2330");
  EXPECT_EQ(deal->m_nSide, NX_SIDE_BUY);
  EXPECT_EQ(deal->m_nReportFlags, ACTREP_DEAL);
  EXPECT_EQ(deal->m_nMatchVol, 2) << "the broker's shares are lots again";
  EXPECT_DOUBLE_EQ(deal->m_dPrice, 579.5);
  // The broker's connector tells the trading model nothing of the fill: its report does, and
  // the model tells its windows of the account's order.
  ASSERT_TRUE(PumpUntil([&] { return !trade.orderNos.empty(); }));
  EXPECT_EQ(trade.orderNos, (std::vector<std::string>{orderNo}));
  EXPECT_EQ(trade.accounts, (std::vector<std::string>{"A1"}));

  // The rest is cancelled: the trading model tells its windows of the order again.
  const std::vector<std::pair<std::string, std::string>> cancel = {
      {"p0", "0"},    {"p1", ""},   {"p2", "0"}, {"p3", "0"},  {"p4", ""},   {"p5", orderNo},
      {"p6", "2330"}, {"p7", "B"},  {"p8", "3"}, {"p9", ""},   {"p10", "0"}, {"p11", "0"},
      {"p12", ""},    {"p13", "0"}, {"p14", ""}, {"p15", "0"}, {"p16", "R"}};
  ASSERT_EQ(broker->PostPage("eModifyOrder.aspx", "A1", "pw one", cancel).status, 200);
  ASSERT_TRUE(PumpUntil([&] { return trade.orderNos.size() == 2; }));
  EXPECT_EQ(trade.orderNos, (std::vector<std::string>{orderNo, orderNo}));
  EXPECT_EQ(trade.accounts, (std::vector<std::string>{"A1", "A1"}));
  EXPECT_EQ(Pushed(), 3u);
  DealMgr()->RemoveNotifyWnd(trade.GetSafeHwnd());
  trade.DestroyWindow();
}

// The second road: a fixed-width record as the subscription's instance data reaches the window
// through the message service's notice 1144.
TEST_F(FrameMgrPushedReport, AFixedWidthDealRecordOfTheSubscriptionShowsItsNotice) {
  std::string record(128, ' ');
  auto put = [&record](size_t pos, const std::string& text) {
    record.replace(pos, text.size(), text);
  };
  put(0, "03");
  put(2, "50");
  put(15, "L0042");
  put(20, "0");
  put(21, "0");
  put(22, "2330");
  put(28, "00057950");
  put(36, "0");
  put(37, "S");
  put(38, "00003000");
  put(54, "20260105");
  put(62, "101500");
  put(112, "1");
  // The subscription's instance data, as the channel posts it.
  char notice[NXM_NOTIFY_RECORD_SIZE] = {};
  std::strcpy(notice + NXM_REC_MSG_ID, tsbroker::kReportMsgId);
  std::strcpy(notice + NXM_REC_MSG_KEY, "A1");
  record.copy(notice + NXM_REC_INST_DATA, record.size());
  ASSERT_EQ(NXMPostNotify(NXM_KIND_INST_DATA, notice, sizeof notice, nullptr, 0, nullptr), 1);
  ASSERT_TRUE(PumpUntil([&] { return !frame->GetPopupList1().empty(); }));
  const COrder* deal = LastCard();
  ASSERT_NE(deal, nullptr);
  EXPECT_EQ(deal->m_strOrderNo, "L0042");
  EXPECT_EQ(deal->m_nSide, NX_SIDE_SELL);
  EXPECT_EQ(deal->m_nMatchVol, 3) << "the record says shares; they become lots";
  EXPECT_DOUBLE_EQ(deal->m_dPrice, 579.5);
  EXPECT_EQ(deal->m_strServiceID, "S0");
}

TEST_F(FrameMgrPushedReport, TheTrayCommandOpensTheSettingsAndPopupsHideTheNoticeDialog) {
  win::CModalScript script([](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CActReportSettingDlg::kTemplateId) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      dlg->CheckDlgButton(CActReportSettingDlg::kDealReportsCheck, BST_CHECKED);
      dlg->CheckDlgButton(CActReportSettingDlg::kOrderReportsCheck, BST_UNCHECKED);
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDOK;
    }
    return IDCANCEL;
  });
  ASSERT_TRUE(frame->CreateActReportDialog());
  ASSERT_NE(frame->GetActReportDlg(), nullptr);
  frame->GetActReportDlg()->ShowWindow(SW_SHOW);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(QOC_REPORT_SETTINGS, 0), 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_FALSE(frame->GetActReportDlg()->IsWindowVisible()) << "popups: the notice list hides";
  EXPECT_EQ(GetLoginInfo()->GetLoginInfoInt20(), 2);
  EXPECT_EQ(GetLoginInfo()->GetLoginInfoInt19(), 2);
  EXPECT_EQ(app->GetProfileInt("Settings", "ActReportWarn", -1), 2);
  EXPECT_EQ(app->GetProfileInt("Settings", "ActReportStyle", -1), 1);
}

// A quick-trade frame as the frame manager sees it; its trade-bar state saves to the registry.
class CRecordingOrderWindow : public CWnd, public COrderWindow {
 public:
  CWnd* GetOrderWnd() override { return this; }
  void OnLoginChanged(const std::string& service, int loggedIn) override {
    logins.push_back(service + ":" + std::to_string(loggedIn));
  }
  std::vector<std::string> logins;
  void ApplySharedSettings(const CQTSetting3& s, int nBroadcast) override {
    applied.push_back(s.GetClickMode());
    broadcast = nBroadcast;
  }
  CQTBarState* GetBarState() override { return &state; }
  void OnTradeAccountChange(const std::string& account, int flag) override {
    changes.push_back(account + ":" + std::to_string(flag));
  }
  std::vector<int> applied;  // the click mode of each settings object applied
  int broadcast = -1;
  std::vector<std::string> changes;
  CQTBarState state;
};

std::string SavedLastSymbol() {
  CQTBarState loaded;
  loaded.Load();
  std::string id;
  int kind = 0;
  loaded.GetLastSymbol(id, kind);
  return id;
}

TEST_F(FrameMgrPushedReport, QuickTradeFramesShareTheSettingsAndTheLastOneSavesTheBarState) {
  ASSERT_NE(frame->GetSharedQTSetting(), nullptr) << "made and loaded with the trading model";
  ASSERT_NE(frame->GetSharedBarState(), nullptr);
  auto* a = new CRecordingOrderWindow;
  auto* b = new CRecordingOrderWindow;
  auto* hidden = new CRecordingOrderWindow;
  for (CRecordingOrderWindow* w : {a, b, hidden}) {
    ASSERT_TRUE(w->CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    frame->GetOrderWindows().push_back(w);
  }
  a->ShowWindow(SW_SHOW);
  b->ShowWindow(SW_SHOW);
  CQTSetting3 settings;
  settings.SetClickMode(0);
  settings.SetSizeMode(3);
  // A zero settings object is no change.
  frame->SendMessage(1494, reinterpret_cast<WPARAM>(static_cast<CWnd*>(a)), 0);
  EXPECT_TRUE(b->applied.empty());
  EXPECT_EQ(frame->GetSharedQTSetting()->GetClickMode(), 1);

  frame->SendMessage(1494, reinterpret_cast<WPARAM>(static_cast<CWnd*>(a)),
                     reinterpret_cast<LPARAM>(&settings));
  EXPECT_EQ(frame->GetSharedQTSetting()->GetClickMode(), 0);
  EXPECT_EQ(frame->GetSharedQTSetting()->GetSizeMode(), 3);
  EXPECT_TRUE(a->applied.empty()) << "not the sender";
  EXPECT_EQ(b->applied, std::vector<int>{0});
  EXPECT_EQ(b->broadcast, 1);
  EXPECT_TRUE(hidden->applied.empty()) << "only visible frames";

  frame->ResetTradeWindows(2, "A9");
  EXPECT_EQ(b->changes, std::vector<std::string>{"A9:1"});
  EXPECT_FALSE(b->IsWindowVisible());

  for (CRecordingOrderWindow* w : {a, b, hidden})
    w->state.SetLastSymbol(w == a ? "TXF.TF" : "MXF.TF", 1);
  // Frames that are not the last go without saving the trade-bar state.
  frame->SendMessage(1495, reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(hidden)), 0);
  frame->SendMessage(1495, reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(b)), 0);
  ASSERT_EQ(frame->GetOrderWindows().size(), 1u);
  EXPECT_EQ(SavedLastSymbol(), "");
  // A frame it does not list is not the last one, though a single other frame is listed.
  CRecordingOrderWindow stranger;
  stranger.state.SetLastSymbol("ZZZ.TF", 1);
  frame->SendMessage(1495, reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(&stranger)), 0);
  ASSERT_EQ(frame->GetOrderWindows().size(), 1u);
  EXPECT_EQ(SavedLastSymbol(), "");
  frame->SendMessage(1495, reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(a)), 0);
  EXPECT_TRUE(frame->GetOrderWindows().empty());
  EXPECT_EQ(SavedLastSymbol(), "TXF.TF");
}

TEST_F(FrameMgrPushedReport, ATradeLogOutHidesTheQuickTradeFramesAndMakesTheNoticeDue) {
  auto* a = new CRecordingOrderWindow;
  ASSERT_TRUE(a->CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  frame->GetOrderWindows().push_back(a);
  a->ShowWindow(SW_SHOW);
  CQuickTradeFrameDlg3::SetNoticePending(1);
  frame->OnTradeStateChanged("TS1", 1);  // logging in: no change for the frames
  EXPECT_TRUE(a->logins.empty());
  EXPECT_TRUE(a->IsWindowVisible());
  frame->OnTradeStateChanged("TS1", 0);
  EXPECT_EQ(a->logins, std::vector<std::string>{"TS1:0"});
  EXPECT_FALSE(a->IsWindowVisible());
  EXPECT_EQ(CQuickTradeFrameDlg3::IsNoticePending(), 1);
  frame->OnTradeStateChanged("TS1", 2);
  EXPECT_EQ(a->logins, (std::vector<std::string>{"TS1:0", "TS1:1"})) << "logged in again";
  // No futures account is logged in here: the command opens nothing.
  EXPECT_FALSE(frame->CanOpenQuickTradeFrame());
  EXPECT_FALSE(frame->OpenQuickTradeFrame(nullptr));
  EXPECT_EQ(frame->GetOrderWindows().size(), 1u);
  frame->SendMessage(1495, reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(a)), 0);
  EXPECT_TRUE(frame->GetOrderWindows().empty());
}

}  // namespace framepushedtest
