// The road of a market-data update through the running program: start-up binds the quote engine
// to the simulated market through the quote-engine manager, live quotes of a subscribed symbol
// reach a window registered with the market-data hub, and shutdown takes the engine down in order.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "qo/base/AppWnd.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/QocMgr.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qo/session/MgrMv.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

using AppQuoteRoad = AppTest;

// The time stamp of the first line of a log file in the installation's Log folder holding text
// ("yyyy-mm-dd hh:mm:ss.mmm", so stamps compare as text); empty when no line holds it.
std::string StampOf(const std::filesystem::path& logFolder, const std::string& text) {
  if (!std::filesystem::exists(logFolder)) return {};
  for (const auto& entry : std::filesystem::directory_iterator(logFolder)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) return line.substr(0, 23);
  }
  return {};
}

// A quote notice (4) or a tick notice (5, the quote's fields with the trade) as a window reads it.
struct Quote {
  int type = 0;
  std::string id;
  std::vector<std::pair<int, int>> fields;
};

TEST_F(AppQuoteRoad, EngineBindsToTheMarketQuotesReachHubWindowsAndShutdownEndsItInOrder) {
  WriteIni("[App]\nLogLevel=511\nShowSplash=0\n");
  // The engine's base folder is the installation folder: the market reads its Config folder.
  // A Wednesday's opening, a simulated minute in three seconds: 2330.TW trades several times a
  // second, and the session outlasts a slow start-up and test.
  std::filesystem::create_directories(m_install / "Config");
  std::ofstream(m_install / "Config" / "MVSim.ini")
      << "[Market]\nSeed=3\nDate=20261216\nStartTime=090000\nSpeed=20\n";

  // The engine connects once the data service has logged in: a local account for that.
  CQovAccountFile accounts;
  ASSERT_TRUE(accounts.Load());
  accounts.Remove("demo");
  ASSERT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
  ASSERT_TRUE(accounts.Save());

  CTraceApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  // The user cancels the login dialog of the start and logs in silently instead.
  ASSERT_TRUE(CancelStartLogin());
  GetLoginInfo()->m_strName = "demo";
  GetLoginInfo()->m_strPassword = "s3cret!";
  ASSERT_TRUE(GetMgrQov()->Connect(1, 1));
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  CMgrMv* mgr = GetMgrMv();
  ASSERT_NE(mgr->GetSafeHwnd(), nullptr);
  EXPECT_EQ(mgr->GetParent(), GetFrameMgr());
  IMVApplication* engine = MVSGetApplication(nullptr);
  ASSERT_NE(engine, nullptr) << "the client library is bound";
  int ready = 0;
  EXPECT_EQ(engine->IsServerOK(&ready), S_OK);
  EXPECT_EQ(ready, 1) << "the owner told the engine the servers are ready";

  // The feed's first report (status 100) makes the session connected.
  ASSERT_TRUE(PumpUntil([&] { return mgr->GetState() == CMgrMv::kConnected; }, 5000));
  EXPECT_EQ(mgr->GetConnectedSinceLogin(), 1);

  // A window registered with the hub sees the quotes of a subscribed symbol.
  std::vector<Quote> quotes;
  std::vector<std::string> tickListIds;
  std::vector<int> otherTypes;
  CRecordingWnd listener("listener");
  listener.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
    if (msg != WM_MV_NOTIFY) return false;
    const void* data = reinterpret_cast<const void*>(lParam);
    if (wParam == MVS_SymbolChange || wParam == MVS_SymbolTick) {
      NotifySymbolQuote record;
      std::memcpy(&record, data, sizeof(record));
      Quote q{static_cast<int>(wParam), record.szID, {}};
      for (int i = 0; i < record.nCount && i < MV_NOTIFY_MAX_FIELDS; ++i)
        q.fields.emplace_back(record.anFieldID[i], record.anValue[i]);
      quotes.push_back(std::move(q));
    } else if (wParam == MVS_SymbolTickListChange) {
      tickListIds.push_back(static_cast<const NotifyTickListChange*>(data)->szID);
    } else {
      otherTypes.push_back(static_cast<int>(wParam));
    }
    return true;
  };
  ASSERT_TRUE(listener.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_TRUE(g_pStockMgr->AddNotifyWnd(listener.GetSafeHwnd()));
  int handle = 0;
  ASSERT_EQ(engine->AddQuote("2330.TW", 1, 1, &handle), S_OK);

  auto count = [&](const char* id) {
    size_t n = 0;
    for (const Quote& q : quotes) n += q.id == id;
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return count("2330.TW") >= 5; }, 8000));
  // Besides the subscribed symbol come those of the exchange the login pushes (the simulated
  // service pushes exchange 1, whose symbols end in ".TW").
  for (const Quote& q : quotes) EXPECT_TRUE(q.id.ends_with(".TW")) << q.id;
  for (const std::string& id : tickListIds) EXPECT_TRUE(id.ends_with(".TW")) << id;
  EXPECT_FALSE(quotes.front().fields.empty());
  EXPECT_NE(quotes.front().fields, quotes.back().fields) << "the market moves";

  // Notices the ring cannot answer are dropped before the hub: a slot index out of the ring
  // read under its own type (47), and under another type.
  const size_t quotesBefore = count("2330.TW");
  EXPECT_EQ(mgr->SendMessage(WM_MV_NOTIFY, MVS_Invalid, -1), 0);
  EXPECT_EQ(mgr->SendMessage(WM_MV_NOTIFY, MVS_SymbolChange, MV_NOTIFY_RING_SIZE), 0);
  ASSERT_TRUE(PumpUntil([&] { return count("2330.TW") >= quotesBefore + 2; }, 5000));
  for (const Quote& q : quotes) EXPECT_FALSE(q.id.empty());
  for (int type : otherTypes) EXPECT_NE(type, MVS_Invalid);

  EXPECT_EQ(engine->RemoveQuote(handle, 1, 1), S_OK);
  g_pStockMgr->RemoveNotifyWnd(listener.GetSafeHwnd());

  // Shutdown: the feed, then the database, are disconnected and the client library unbound on
  // the UI thread; the engine's data and the engine end on the phase thread.
  EndApp(app);
  EXPECT_EQ(MVSGetApplication(nullptr), nullptr);
  EXPECT_TRUE(mgr->IsTerminated());
  EXPECT_EQ(mgr->GetState(), CMgrMv::kDisconnected);

  const std::filesystem::path logs = LogFolder();
  const std::string logText = ReadLogs();
  EXPECT_NE(logText.find("MVRTSP Init: 218 symbols, seed 3, speed 20"), std::string::npos)
      << "the market of the installation's Config folder";
  // The servers come from the login service: the simulated market.
  EXPECT_NE(logText.find("RT Connect: [DataMode-Auto] [Push-MVSim:80] [Pull-MVSim] [RTVer-0] "
                         "[DetectTime-30] [Version-QOZ]"),
            std::string::npos);
  EXPECT_NE(logText.find("## RT Connect: 100 ##"), std::string::npos);
  EXPECT_NE(logText.find("MVGetNotify MVS_Invalid."), std::string::npos);
  EXPECT_NE(logText.find("MVGetNotify nNotifyType != (int)wParam"), std::string::npos);
  const std::string dbConnect = StampOf(logs, "MVDBSP Connect");
  const std::string rtConnect = StampOf(logs, "MVRTSP Connect");
  const std::string rtDisconnect = StampOf(logs, "MVRTSP Disconnect");
  const std::string dbDisconnect = StampOf(logs, "MVDBSP Disconnect");
  const std::string engineEnd = StampOf(logs, "MVObj Fini");
  ASSERT_FALSE(dbConnect.empty() || rtConnect.empty() || rtDisconnect.empty() ||
               dbDisconnect.empty() || engineEnd.empty());
  EXPECT_LE(dbConnect, rtConnect);
  EXPECT_LE(rtDisconnect, dbDisconnect);
  EXPECT_LE(dbDisconnect, engineEnd);
  std::vector<std::string> phases;
  for (const char* line : {"MgrMv InitPre", "MgrMv InitPos", "MgrMv TermPre", "MgrMV TermPos"})
    phases.push_back(StampOf(logs, line + std::string("\t\tTimeCost")));
  for (size_t i = 1; i < phases.size(); ++i) {
    ASSERT_FALSE(phases[i].empty()) << i;
    EXPECT_LE(phases[i - 1], phases[i]) << i;
  }
}

}  // namespace
