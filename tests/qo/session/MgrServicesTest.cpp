// The report-service, alert and quote-automation managers: their phases, the report service's
// address, its notices before the hub exists, the fields of an order placed from an alert, and
// the quote automation library loaded only when the settings switch it on.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KELObj/KELObj.h"
#include "KELProxy/KELProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "SessionTestSupport.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrKEL.h"
#include "qo/session/MgrMvQuote.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// Takes the report-service, alert and quote-automation managers of one CQocMgr through InitPre,
// InitPos, TermPre and TermPos, and checks between the phases which window, library or setting is
// in place. The application object answers settings from a map, so a test adds its entry before it
// calls InitPre. Splitting an address and filling order fields need no manager and are checked
// from tables. The hub is found through a replaceable source function, which one test swaps and
// puts back.
class CServicesTestApp : public CqoApp {
 public:
  int ReadIniInt(const char* section, const char* key, int defaultValue) const override {
    auto it = m_ini.find(std::string(section) + "/" + key);
    // The map key is section and key joined by a slash, as in "RT/QuoteAPI". A setting that is not
    // in the map gives the caller's default.
    return it == m_ini.end() ? defaultValue : it->second;
  }
  const std::string& GetAppId() const override { return m_strId; }
  std::map<std::string, int> m_ini;
  std::string m_strId = "QOZ";
};

class MgrServicesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside the helper would only leave the helper; the wrapper makes it end
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
  }
  void TearDown() override {
    m_parent.DestroyWindow();
    // The resource handle outlives the fixture, so it is reset for the tests that follow.
    AfxSetResourceHandle(nullptr);
  }
  CServicesTestApp m_app;
  // Declared after the application object, so the managers are destroyed before it.
  CQocMgr m_owner;
  CRecordingWnd m_parent{"frame"};
};

TEST(MgrKELAddressTest, AddressSplitsAtTheFirstSeparator) {
  // A backslash is preferred to a slash, a separator in first place does not split, and without a
  // split the path is "TDS". "report.host\path/more" gives "report.host" and "path/more": the
  // later slash stays in the path.
  struct Case {
    const char* address;
    const char* host;
    const char* path;
  } cases[] = {
      {"report.host/TDSX", "report.host", "TDSX"},
      {"report.host\\path/more", "report.host", "path/more"},
      {"a/b\\c", "a/b", "c"},  // a backslash wins over an earlier slash
      {"report.host", "report.host", "TDS"},
      {"\\report.host", "\\report.host", "TDS"},
      {"/report.host", "/report.host", "TDS"},
      {"", "", "TDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Filled beforehand, so the empty address passes only if SplitAddress writes both results.
    std::string host = "x", path = "y";
    CMgrKEL::SplitAddress(c.address, host, path);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(MgrServicesTest, ReportServiceStartsAndItsNoticesWaitForTheHub) {
  CMgrKEL& kel = m_owner.MgrKEL();
  int goOn = 1;
  ASSERT_TRUE(kel.InitPre(&goOn));
  EXPECT_EQ(goOn, 1);
  EXPECT_TRUE(KELIsInit());
  ASSERT_TRUE(kel.InitPos(&m_parent));
  EXPECT_EQ(KELProxyGetWnd(), kel.GetSafeHwnd()) << "the report client posts to this window";

  // No hub yet: the notice is dropped.
  EXPECT_EQ(::SendMessage(kel.GetSafeHwnd(), QOM_KEL_NOTIFY, 5, 6), 0);
  // The report service of the login is not reachable here; the connect still answers 1.
  ASSERT_TRUE(QOVSetKELInfo(1, "report.host\\TDS"));
  // A true result does not mean that a connection stands, so the library is asked separately on
  // the next line.
  EXPECT_TRUE(kel.Connect(1, 0));
  EXPECT_FALSE(KELIsConnected());
  EXPECT_TRUE(kel.Connect(0, 0));

  ASSERT_TRUE(kel.TermPre());
  // TermPre withdraws the window from the report client while the library still runs; the library
  // ends only in TermPos.
  EXPECT_EQ(KELProxyGetWnd(), nullptr);
  ASSERT_TRUE(kel.TermPos());
  EXPECT_FALSE(KELIsInit());
  EXPECT_TRUE(kel.IsTerminated());
}

TEST_F(MgrServicesTest, ReportServiceNeedsItsTexts) {
  AfxSetResourceHandle(nullptr);  // no resource library: the texts are missing
  int goOn = 1;
  EXPECT_FALSE(m_owner.MgrKEL().InitPre(&goOn));
  EXPECT_FALSE(KELIsInit());
}

TEST_F(MgrServicesTest, AlertLibraryRunsFromTheSecondPhaseToTheThird) {
  CMgrAlert& alerts = m_owner.MgrAlert();
  // Starts at 0, unlike in the other tests, to show that InitPre sets it to 1 itself.
  int goOn = 0;
  ASSERT_TRUE(alerts.InitPre(&goOn));
  EXPECT_EQ(goOn, 1);
  EXPECT_FALSE(alerts.IsInit());
  ASSERT_TRUE(alerts.InitPos(&m_parent));
  EXPECT_TRUE(alerts.IsInit());
  EXPECT_EQ(alerts.GetAlertParent(), &m_parent);
  EXPECT_EQ(alerts.GetParentWnd(), &m_parent);
  EXPECT_EQ(alerts.CMgrBase::GetSafeHwnd(), nullptr) << "the manager part has no window";
  // Both folders end in a backslash, so a file name can be appended directly.
  EXPECT_EQ(alerts.GetDataFolder(), GetModuleFolder() + "\\user\\data\\");
  EXPECT_EQ(alerts.GetSoundFolder(), GetModuleFolder() + "\\User\\Sound\\");
  EXPECT_EQ(alerts.GetAppId(), "QOZ");
  EXPECT_EQ(alerts.getAlertMgr(), nullptr) << "no alert engine to hand out";
  EXPECT_EQ(alerts.OnDataNotify(3, 0), 0);
  MSG msg{};
  EXPECT_FALSE(alerts.FilterMsg(&msg));
  ASSERT_TRUE(alerts.TermPre());
  EXPECT_FALSE(alerts.IsInit());
  ASSERT_TRUE(alerts.TermPos());
  EXPECT_TRUE(alerts.IsTerminated());
}

// A hub as the layers under it see it, with a symbol-list manager of its own.
class CListHub : public CNullStockMgrLink {
 public:
  CQOSymbolListMgr* GetSymbolListMgr() const override { return m_pLists; }
  CQOSymbolListMgr* m_pLists = nullptr;
};
// A global, because the link source is a plain function without arguments and has no other way to
// reach a test's object.
CListHub g_listHub;
IStockMgrLink* ListHub() { return &g_listHub; }
IStockMgrLink* NoHub() { return nullptr; }
// Reads g_pStockMgr at each call, so a hub created or removed later is seen as well.
IStockMgrLink* ServicesProgramHub() { return g_pStockMgr; }

TEST_F(MgrServicesTest, AlertLibraryReachesTheHubsSymbolLists) {
  CMgrAlert& alerts = m_owner.MgrAlert();
  CQOSymbolListMgr lists;
  g_listHub.m_pLists = &lists;
  SetStockMgrLinkSource(&NoHub);
  EXPECT_EQ(alerts.GetSymbolListMgr(), nullptr) << "no hub yet";
  SetStockMgrLinkSource(&ListHub);
  // No phase ran between the two lookups: the manager asks the link source anew instead of keeping
  // the first answer.
  EXPECT_EQ(alerts.GetSymbolListMgr(), &lists);
  SetStockMgrLinkSource(&ServicesProgramHub);
  // The list manager is a local of this test while the hub is global, so the pointer must not stay
  // behind.
  g_listHub.m_pLists = nullptr;
}

TEST(MgrAlertOrderTest, OrderFieldsFollowTheSymbolTypeAndThePrice) {
  // A price of 999999999 means market price and yields 0. Any other price is kept with flag '0'
  // and dropped to 0 with '1': 55.5 stays 55.5 in the type 12 row and becomes 0 in the type 16
  // row.
  struct Case {
    const char* name;
    int type, subType, priceFlag;
    double price;
    int side;
    int dealType;
    char sideCode, condition;
    int priceKind;
    double wantPrice;
  } cases[] = {
      {"market price, type 9", 9, 0, '0', 999999999, 0, 6, 'B', 'I', 4, 0},
      {"market price, type 6", 6, 0, '1', 999999999, 1, 5, 'S', 'I', 4, 0},
      {"market price, type 1", 1, 0, '0', 999999999, 1, 0, 'S', 'R', 0, 0},
      {"a price kept by its flag", 12, 0, '0', 55.5, 0, 9, 'B', 'R', 0, 55.5},
      {"a price the flag drops", 16, 0, '1', 55.5, 2, 199, 'B', 'R', 0, 0},
      {"type 6 of sub type 1", 6, 1, '0', 10, 1, 10, 'S', 'R', 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CAlertOrderFields f =
        CMgrAlert::MakeAlertOrderFields(c.type, c.subType, c.priceFlag, c.price, c.side);
    // The sub type counts too: type 6 gives deal type 5 with sub type 0 and 10 with sub type 1.
    EXPECT_EQ(f.nDealType, c.dealType);
    // In these rows side 1 gives 'S', while 0 and 2 both give 'B'.
    EXPECT_EQ(f.cSide, c.sideCode);
    EXPECT_EQ(f.cCondition, c.condition);
    EXPECT_EQ(f.nPriceKind, c.priceKind);
    EXPECT_DOUBLE_EQ(f.dPrice, c.wantPrice);
  }
}

TEST_F(MgrServicesTest, QuoteAutomationLoadsItsLibraryOnlyWhenSwitchedOn) {
  CMgrMvQuote& quote = m_owner.MgrMvQuote();
  int goOn = 1;
  ASSERT_TRUE(quote.InitPre(&goOn));
  EXPECT_EQ(quote.GetLibrary(), nullptr) << "QuoteAPI absent: nothing loaded";
  EXPECT_EQ(GetModuleHandle("MVQuoteObj.dll"), nullptr);
  // Being switched off is no error: the later phases succeed without a library.
  EXPECT_TRUE(quote.InitPos(&m_parent));
  EXPECT_EQ(quote.GetSafeHwnd(), nullptr);
  EXPECT_EQ(quote.GetName(), "");
  ASSERT_TRUE(quote.TermPos());

  m_app.m_ini["RT/QuoteAPI"] = 1;
  // The same manager starts again and now sees the setting, so InitPre reads it at each start.
  ASSERT_TRUE(quote.InitPre(&goOn));
  EXPECT_EQ(goOn, 1);
  ASSERT_NE(quote.GetLibrary(), nullptr);
  ASSERT_TRUE(quote.TermPos());
  EXPECT_EQ(quote.GetLibrary(), nullptr);
  EXPECT_EQ(GetModuleHandle("MVQuoteObj.dll"), nullptr) << "unloaded";
}

TEST_F(MgrServicesTest, QuoteAutomationThatHandlesTheCommandLineEndsTheStart) {
  m_app.m_ini["RT/QuoteAPI"] = 1;
  // Set before InitPre, the phase in which the command line is handled. Callers have to check goOn
  // as well as the result.
  m_app.m_lpCmdLine = "/RegServer";
  CMgrMvQuote& quote = m_owner.MgrMvQuote();
  int goOn = 1;
  EXPECT_TRUE(quote.InitPre(&goOn)) << "the phase does not fail";
  EXPECT_EQ(goOn, 0) << "but the program ends after it";
  ASSERT_TRUE(quote.TermPos());
}

}  // namespace
