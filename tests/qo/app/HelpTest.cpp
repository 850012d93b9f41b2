// The online help: the help address of the login service, rebuilt for the browser window named
// "help", and the hand-over to the web browser (which has no system object here).

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/session/IsOpenIE.h"

namespace {

class AppHelp : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    m_app.InitLogs();
  }
  // The log lines written since the last call.
  std::string NewLogs() {
    const std::string all = ReadLogs();
    const std::string fresh = all.substr(std::min(m_seen, all.size()));
    m_seen = all.size();
    return fresh;
  }

  CqoApp m_app;
  std::size_t m_seen = 0;
};

TEST_F(AppHelp, OpenIETakesOnlyWebAddresses) {
  struct Case {
    const char* link;
    BOOL taken;
  } cases[] = {
      {"ohttp://www.x.com/a?b=1", TRUE},
      {"OHTTPS://www.x.com/a", TRUE},
      {"ohttp/help://www.x.com/help", TRUE},
      {"http://www.x.com/a", FALSE},
      {"page://User\\a.qop", FALSE},
      {"module://8", FALSE},
      {"www.x.com", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(IsOpenIE(c.link), c.taken);
    const std::string logs = NewLogs();
    EXPECT_NE(logs.find("[64] IsOpenIE: " + std::string(c.link) + "\n"), std::string::npos) << logs;
    // The browser object cannot be made, so a taken link ends on the failure line.
    EXPECT_EQ(logs.find("[64] IsOpenIE: not S_OK\n") != std::string::npos, c.taken != FALSE)
        << logs;
  }
  EXPECT_FALSE(IsOpenIE(""));
  EXPECT_EQ(NewLogs().find("IsOpenIE"), std::string::npos) << "an empty link is not logged";
}

TEST_F(AppHelp, WinHelpOpensTheHelpAddressOfThisApplication) {
  ASSERT_TRUE(m_app.ReadVersionInfo(""));
  ASSERT_FALSE(m_app.GetAppId().empty());
  // Another application's help address must not be taken.
  QOVSetUserInfo(23, "http://other.x.com/help", "OtherApp");
  struct Case {
    const char* address;  // item 23 for this application
    const char* opened;   // handed to the browser
  } cases[] = {
      {"http://help.x.com/qo/index.htm?Ver=1&Lang=TW",
       "ohttp/help://help.x.com/qo/index.htm?Ver=1&Lang=TW"},
      {"ohttps/main://help.x.com/a", "ohttp/help://help.x.com/a"},
      {"page://Help/Start", "ohttp/help://Help/Start"},
      {"http://h.x.com/x?", "ohttp/help://h.x.com/x"},
      {"http://h.x.com/x?a=1?b=2", "ohttp/help://h.x.com/x?a=1?b=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    QOVSetUserInfo(23, c.address, m_app.GetAppId().c_str());
    m_app.WinHelp(0, 0);
    const std::string logs = NewLogs();
    EXPECT_NE(logs.find("[64] IsOpenIE: " + std::string(c.opened) + "\n"), std::string::npos)
        << logs;
    EXPECT_NE(logs.find("[64] IsOpenIE: not S_OK\n"), std::string::npos) << logs;
    EXPECT_EQ(logs.find("other.x.com"), std::string::npos) << logs;
  }
}

TEST_F(AppHelp, WinHelpWithAnEmptyHelpAddressOpensTheBareHelpScheme) {
  // No version record read: no application id, and an empty address for it.
  QOVSetUserInfo(23, "", "");
  m_app.WinHelp(0, 0);
  const std::string logs = NewLogs();
  EXPECT_NE(logs.find("[64] IsOpenIE: ohttp/help://\n"), std::string::npos) << logs;
  EXPECT_NE(logs.find("[64] IsOpenIE: not S_OK\n"), std::string::npos) << logs;
}

}  // namespace
