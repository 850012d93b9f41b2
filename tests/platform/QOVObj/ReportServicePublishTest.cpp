// After a login the local service names the installation's report service (qo.ini next to the
// binaries, section Report), unless a publisher named one before.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AccountTestSupport.h"
#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "support/UiTest.h"

namespace {

// Needs one account and a window for the login notice. The report service is read before and after
// a login to see who named it.
class ReportServicePublishTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    QOVFini();
    CQovAccountFile file;
    std::remove(file.GetPath().c_str());
    ASSERT_TRUE(file.Add("alice", "right-pw", kFast));
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVInit(nullptr, "qozRuvo", "Qov"));
    ASSERT_TRUE(QOVPInit(wnd.GetSafeHwnd(), 1, "Qov"));
  }
  void TearDown() override {
    QOVFini();
    wnd.DestroyWindow();
  }
  // True only when the login started, a notice newer than the count taken before it arrived, and
  // that notice carries the OK code. The && order keeps Last() from being read before there is a
  // new message.
  bool LogIn() {
    const int before = wnd.Count(QOV_NOTIFY_MESSAGE);
    return QOVLogin(nullptr, "alice", "right-pw", "", "", "", "") &&
           PumpUntil([&] { return wnd.Count(QOV_NOTIFY_MESSAGE) > before; }, 10000) &&
           wnd.Last(QOV_NOTIFY_MESSAGE)->lParam == QOV_LOGIN_OK;
  }

  CRecordingWnd wnd{"publish"};
};

TEST_F(ReportServicePublishTest, ALoginNamesTheInstallationsReportServiceAndItsMessageServer) {
  QOV_KELINFO info{};
  EXPECT_FALSE(QOVGetKELInfo(&info)) << "no report service before the login";
  QOVFreeKELInfo(&info);
  ASSERT_TRUE(LogIn());
  info = QOV_KELINFO{};
  ASSERT_TRUE(QOVGetKELInfo(&info));
  EXPECT_EQ(info.nType, 1);
  // This one text supplies the fields below: the host stands before the colon, port 18450 after
  // it, and TDS after the backslash serves as both the BID and the server's name.
  EXPECT_STREQ(info.szServer, "127.0.0.1:18450\\TDS");
  EXPECT_STREQ(info.szBID, "TDS");
  ASSERT_EQ(info.nServerCount, 1);
  EXPECT_STREQ(info.pServers[0].szName, "TDS");
  EXPECT_STREQ(info.pServers[0].szHost, "127.0.0.1");
  EXPECT_EQ(info.pServers[0].nPort, 18450);
  EXPECT_EQ(info.pServers[0].nId, 1);
  QOVFreeKELInfo(&info);
}

TEST_F(ReportServicePublishTest, APublishersReportServiceStays) {
  // Set before the login, so the login finds a service already named and must leave its type, text
  // and empty server list alone.
  ASSERT_TRUE(QOVSetKELInfo(3, "report.host\\Other"));
  ASSERT_TRUE(LogIn());
  QOV_KELINFO info{};
  ASSERT_TRUE(QOVGetKELInfo(&info));
  EXPECT_EQ(info.nType, 3);
  EXPECT_STREQ(info.szServer, "report.host\\Other");
  EXPECT_EQ(info.nServerCount, 0);
  QOVFreeKELInfo(&info);
}

}  // namespace
