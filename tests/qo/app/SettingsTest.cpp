// The settings of "\qo.ini" as the application object reads and keeps them, and what they
// switch: the resource library and region, the log settings, the splash, the extra frames and
// which side delivers queued market data.

#include <gtest/gtest.h>

#include <cstring>

#include "AppTestSupport.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "QOLog/QOLog.h"
#include "qo/marketdata/StockMgr.h"
#include "qoRcFile/QoRcFile.h"
#include "win/Module.h"
#include "win/Thread.h"

namespace {

using AppSettings = AppTest;

TEST_F(AppSettings, TableOfSettingsFiles) {
  struct Case {
    const char* ini;  // nullptr: no settings file at all
    const char* region;
    LCID locale;  // 0: not checked
    int addAP;
    int pump;
    bool splash;
    int logLevel;
    BOOL encrypt;
  } cases[] = {
      {nullptr, "TW", 1028, 0, 3, true, 255, TRUE},
      {"[App]\nLang=1\n", "TW", 1028, 0, 3, true, 255, TRUE},
      {"[App]\nLang=2\n", "CN", 2052, 0, 3, true, 255, TRUE},
      {"[App]\nLang=5\n", "", 0, 0, 3, true, 255, TRUE},
      {"[App]\nAddAP=9\n", "TW", 0, 4, 3, true, 255, TRUE},
      {"[App]\nAddAP=-2\n", "TW", 0, 0, 3, true, 255, TRUE},
      {"[App]\nAddAP=2\nMessagePump=0\n", "TW", 0, 2, 0, true, 255, TRUE},
      {"[App]\nMessagePump=1\nShowSplash=2\n", "TW", 0, 0, 1, false, 255, TRUE},
      {"[App]\nMessagePump=2\nShowSplash=0\n", "TW", 0, 0, 2, false, 255, TRUE},
      {"[app]\nlogLEVEL=64\nLogEncrypt=2\nShowSplash=1\n", "TW", 0, 0, 3, true, 64, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "(no qo.ini)");
    std::filesystem::remove(m_install / "qo.ini");
    if (c.ini) WriteIni(c.ini);
    // The quote engine starts once per process: these rounds run with a manager of their own.
    CScriptedMgr mgr("A");
    CScriptedQocMgr owner({&mgr});
    CTraceApp app;
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());

    EXPECT_EQ(app.GetRegionCode(), c.region);
    EXPECT_EQ(qoRCFileGetRegion(), c.region);
    if (c.locale) {
      EXPECT_EQ(GetThreadLocale(), c.locale);
    }
    // The resource library answers the texts; without one they load empty.
    EXPECT_EQ(win::LoadStringText(57344), std::strlen(c.region) ? "qozRuvo" : "");
    EXPECT_EQ(app.GetAddAP(), c.addAP);
    EXPECT_EQ(app.GetMessagePumpMode(), c.pump);
    EXPECT_EQ(app.m_bSplashShown, c.splash);
    EXPECT_EQ(GetQocMgr()->GetSplash(), nullptr) << "the start completion closes the splash";
    EXPECT_EQ(app.GetLogLevel(), c.logLevel);
    EXPECT_EQ(QOLogGetLevelMask(), c.logLevel);
    EXPECT_EQ(QOLogIsEncrypt(), c.encrypt);

    // Quote, tick and tick-list notices wait in the stash unless the pump is 0; idle time
    // delivers them only with pump 2 or 3 (1 leaves them to the frame manager's timer).
    ASSERT_NE(g_pStockMgr, nullptr);
    CRecordingWnd listener("listener");
    ASSERT_TRUE(listener.CreateTop(0, 0, 10, 10, WS_POPUP));
    g_pStockMgr->AddNotifyWnd(listener.GetSafeHwnd());
    BYTE record[384] = {7};
    g_pStockMgr->DispatchNotify(WM_MV_NOTIFY, 5, reinterpret_cast<LPARAM>(record), FALSE);
    EXPECT_EQ(listener.Count(WM_MV_NOTIFY), c.pump == 0 ? 1 : 0);
    app.OnIdle(0);
    EXPECT_EQ(listener.Count(WM_MV_NOTIFY), c.pump == 1 ? 0 : 1);
    g_pStockMgr->RemoveNotifyWnd(listener.GetSafeHwnd());

    EndApp(app);
  }
}

TEST_F(AppSettings, DefaultsAndSectionRT) {
  WriteIni("[RT]\nEcho=1\nMonitor =  10.0.0.7:5000   \n");
  CqoApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(GetFrameMgr(), nullptr);
  EXPECT_EQ(GetFrameMgr()->m_arrMainFrames.size(), 1u) << "start-up opens the first main frame";
  EXPECT_EQ(app.GetLang(), 0);
  EXPECT_EQ(app.GetLogEncrypt(), 1);
  EXPECT_EQ(app.GetLogPeriod(), 30);
  EXPECT_TRUE(app.IsCheckSanity());
  EXPECT_FALSE(app.IsEditSystemPage());
  EXPECT_FALSE(app.IsDebugPage());
  EXPECT_EQ(app.GetRTVersion(), -1);
  EXPECT_EQ(app.GetSystemTimeInterval(), 200);
  EXPECT_EQ(app.GetExecOrder(), 0);
  EXPECT_EQ(app.GetConnMsg(), 1);
  EXPECT_FALSE(app.IsLogPerformance());
  EXPECT_EQ(app.GetRTEcho(), 1);
  EXPECT_EQ(app.GetRTNoDelay(), 1);
  EXPECT_EQ(app.GetQuietExitText(), "10.0.0.7:5000");
  EXPECT_EQ(app.GetQuoteApiSetting(), 0);
  WriteIni("[RT]\nQuoteAPI=1\n");
  EXPECT_EQ(app.GetQuoteApiSetting(), 1) << "read from the file on each call";

  // The version record names the application.
  EXPECT_EQ(app.GetAppId(), "QOZ");
  EXPECT_EQ(app.GetVersionText(), "1.0.0");
  EXPECT_EQ(app.GetFullVersionText(), "1.0.0.1.20261216");
  EXPECT_EQ(app.GetLangText(), "TW");
  EXPECT_FALSE(IsTradeLoginEdition());
  // The quote-engine manager serves the region; the real managers run in their phase order.
  EXPECT_EQ(GetMgrMv()->GetRegion(), "TW");
  std::vector<std::string> names;
  for (CMgrBase* mgr : GetQocMgr()->GetPhaseList()) names.push_back(mgr->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"MgrQov", "MgrMV", "MgrNX2", "MgrAlert", "MgrDDE",
                                             "MgrMsg", "MgrKEL", ""}));
  EXPECT_EQ(GetQocMgr()->GetProductText(), "1.0.0,TW,QOZ");
  EXPECT_EQ(GetQocMgr()->GetProductRegionText(), "1.0.0,TW,QOZ");
  EXPECT_EQ(GetQocMgr()->GetServiceRegPath(), "Software\\Qozu\\qozRuvo\\QOZ\\Qov");
  EXPECT_EQ(ReadLogs().find("Frame manager create main window fail"), std::string::npos);
  EndApp(app);
}

}  // namespace
