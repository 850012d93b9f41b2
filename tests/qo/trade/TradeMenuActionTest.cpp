// The trade-menu handlers: their pieces over explicit inputs (text places, the agreement GUID,
// the adapter address, the verification codes and digest), creation by class name, their
// refusals, and the form filler over a real page of a loopback server.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/web/WebTestUtil.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/IEBrowserFrame.h"
#include "qo/trade/TradeMenuAction.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/SysInfo.h"
#include "win/WndEnum.h"

namespace trademenuactiontest {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(TradeMenuPieces, TextPlacesTakeOnlyTheirValues) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* out;
  } const cases[] = {
      {"a%sb%sc", {"1", "2"}, "a1b2c"},
      {"%s%s", {"1"}, "1"},            // values run out: empty
      {"%d%n%x%s", {"v"}, "%d%n%xv"},  // no other conversion is read
      {"100%%%s", {"v"}, "100%v"},
      {"%s", {"%s%n"}, "%s%n"},  // a value is never read as a format
      {"tail%", {}, "tail%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillTextPlaces(c.format, c.values), c.out) << c.format;
}

TEST(TradeMenuPieces, AgreementGuidAndAdapterAddress) {
  EXPECT_EQ(ExtractAgreementGuid("key###{6F9619FF-8B86-D011-B42D-00C04FC964FF}"),
            "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  EXPECT_EQ(ExtractAgreementGuid("###{{a}}###b"), "a}}###b") << "only the first mark counts";
  EXPECT_EQ(ExtractAgreementGuid("no mark"), "");
  EXPECT_EQ(ExtractAgreementGuid("k###"), "");
  EXPECT_EQ(AdapterEntryAddress("000-017-034-051-068-085:  10.0.0.5 "), "10.0.0.5");
  EXPECT_EQ(AdapterEntryAddress("no colon"), "");
}

// The agreement page gets the address of the first real adapter, never the loopback's.
TEST(TradeMenuPieces, TheAdapterAddressSkipsAdaptersWithoutHardwareAddress) {
  struct Case {
    const char* name;
    win::AdapterTableSource source;
    const char* ip;
  };
  const Case cases[] = {
      {"loopback first",
       [](std::vector<win::AdapterAddress>& a) -> BOOL {
         a.push_back({{0, 0, 0, 0, 0, 0}, "127.0.0.1"});
         a.push_back({{0, 17, 34, 51, 68, 85}, "10.1.2.3"});
         a.push_back({{1, 2, 3, 4, 5, 6}, "10.9.9.9"});
         return TRUE;
       },
       "10.1.2.3"},
      {"only the loopback",
       [](std::vector<win::AdapterAddress>& a) -> BOOL {
         a.push_back({{0, 0, 0, 0, 0, 0}, "127.0.0.1"});
         return TRUE;
       },
       ""},
      {"no adapters", [](std::vector<win::AdapterAddress>&) -> BOOL { return TRUE; }, ""},
      {"unreadable list", [](std::vector<win::AdapterAddress>&) -> BOOL { return FALSE; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    win::SetAdapterTableSource(c.source);
    EXPECT_EQ(FirstAdapterAddress(), c.ip);
  }
  win::SetAdapterTableSource(nullptr);
}

TEST(TradeMenuPieces, VerificationCodesByViewId) {
  const std::tm now = At(2026, 3, 15, 14, 20, 45);
  struct Case {
    int view;
    const char* login;
    const char* code;  // null: no rule
  } const cases[] = {
      {7001, "A1234", "A1234273"},     // 1*3 + 2*15 + 3*20 + 4*45
      {7001, "12", "12110"},           // the missing leading digits read 0: 1*20 + 2*45
      {7001, "AB12CD", "AB12CD33"},    // of "12CD" the letters read 0: 1*3 + 2*15
      {7005, "A123456789", "531014"},  // (20260315 + 123456789) / 7 % 1000000
      {7006, "Z", "894330"},           // nothing after the first character: the date alone
      {7002, "A1234", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    std::string code;
    const BOOL ok = BuildVerifyCodeText(c.view, c.login, now, code);
    EXPECT_EQ(ok, c.code != nullptr);
    if (c.code) EXPECT_EQ(code, c.code);
  }
}

TEST(TradeMenuPieces, TheVerifiedAddressCarriesIdDateTimeAndDigest) {
  EXPECT_EQ(Md5HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const std::tm now = At(2026, 3, 15, 14, 20, 45);
  const std::string format = "https://ca.example/v?id=%s&d=%s&t=%s&h=%s";
  const CTradeMenuActionItem rule{7001, nullptr};
  std::string out;
  ASSERT_TRUE(BuildVerifiedAddressAt("A1234", format, &rule, now, out));
  EXPECT_EQ(out, "https://ca.example/v?id=A1234&d=20260315&t=142045&h=" + Md5HexDigest("A1234273"));
  EXPECT_EQ(Md5HexDigest("A1234273"), "fcb4fc44e09a16f5e0b42b01bd1f3339");
  const CTradeMenuActionItem other{7002, nullptr};
  out = "unchanged";
  EXPECT_FALSE(BuildVerifiedAddressAt("A1234", format, &other, now, out));
  EXPECT_FALSE(BuildVerifiedAddressAt("A1234", format, nullptr, now, out));
  EXPECT_EQ(out, "unchanged");
  // Without a trading manager's service of that id there is no login id.
  EXPECT_FALSE(BuildVerifiedAddress("no such service", format, &rule, out));
}

class TradeMenuActionTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    PrepareBrowserEnv();
    CLoginInfo* login = GetLoginInfo();
    ASSERT_NE(login, nullptr);
    m_name = login->Name();
    m_password = login->Password();
  }
  void TearDown() override {
    GetLoginInfo()->Name(m_name.empty() ? std::string() : m_name);
    GetLoginInfo()->Password(m_password.empty() ? std::string() : m_password);
    GetUidMgrArray().ClearTradeService(kService, TRUE);
    CloseBrowserFrames();
  }
  // The browser windows the handlers left to the user.
  static std::vector<CIEBrowserFrame*> BrowserFrames() {
    std::vector<CIEBrowserFrame*> frames;
    ::EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
          if (auto* f = dynamic_cast<CIEBrowserFrame*>(CWnd::FromHandlePermanent(h)))
            reinterpret_cast<std::vector<CIEBrowserFrame*>*>(p)->push_back(f);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&frames));
    return frames;
  }
  static void CloseBrowserFrames() {
    for (CIEBrowserFrame* f : BrowserFrames()) f->DestroyWindow();
  }

  static constexpr const char* kService = "MenuActionTestService";
  std::string m_name, m_password;
};

TEST_F(TradeMenuActionTest, HandlersAreMadeByClassName) {
  for (const char* name : {"CMenuCustomHandler", "CMenuPurchaseHandler", "CMenuWKFFormFiller",
                           "CMenuTrustMITAuthHandler", "CMenuCAHandler"}) {
    SCOPED_TRACE(name);
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CMenuCustomHandler)));
    std::unique_ptr<CObject> object(pClass->CreateObject());
    EXPECT_NE(dynamic_cast<CMenuCustomHandler*>(object.get()), nullptr);
  }
}

TEST_F(TradeMenuActionTest, HandlersWithoutTheirServiceRefuseAndLeaveNoWindow) {
  CMenuPurchaseHandler purchase;
  EXPECT_FALSE(purchase.Execute("https://broker.example/buy", kService, nullptr));
  EXPECT_TRUE(BrowserFrames().empty()) << "the started window is released";

  CMenuTrustMITAuthHandler trust;
  const std::string page = "https://broker.example/agree?CID=%s&GUID=%s&IP=%s&bookGUID=%s";
  EXPECT_FALSE(trust.Execute(page, kService, nullptr));
  GetUidMgrArray().AddUid(kService, "", "");
  EXPECT_FALSE(trust.Execute(page, kService, nullptr)) << "no current UID";

  // A current UID but no active trading service in the model: said, and refused.
  GetUidMgrArray().AddUid(kService, "A123456789", "A123456789");
  GetUidMgrArray().FindTradeService(kService)->SetCurrentUid("A123456789");
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  // The installation names no broker host for the built-in page: nothing is opened or said.
  EXPECT_EQ(CMenuTrustMITAuthHandler::GetDefaultAddress(), "");
  EXPECT_FALSE(trust.Execute("", kService, nullptr));
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_FALSE(trust.Execute(page, kService, nullptr));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "CTradeServiceQot error!!");
  EXPECT_TRUE(BrowserFrames().empty());

  // Without the service's login keys the purchase login cannot be made.
  EXPECT_FALSE(purchase.Execute("https://broker.example/buy", kService, nullptr));
  EXPECT_TRUE(BrowserFrames().empty());
}

TEST_F(TradeMenuActionTest, TheFormFillerFillsTheBrokersLoginFormAndSubmitsIt) {
  CLoopServer server;
  server.Serve("/login",
               "<html><head><title>Login</title></head><body>"
               "<form name='search'><input name='_idno'></form>"
               "<form name='insert' method='post' action='/done'>"
               "<input type='text' name='_idno'><input type='password' name='_passwd'>"
               "<select name='_idno'></select></form></body></html>");
  server.Serve("/done", "<html><head><title>Done</title></head><body>ok</body></html>");
  GetLoginInfo()->Name("user01");
  GetLoginInfo()->Password("p&w=1");
  CMenuWKFFormFiller filler;
  EXPECT_TRUE(filler.Execute(server.Url("/login"), kService, nullptr));
  ASSERT_TRUE(PumpUntil([&] { return !server.Seen("/done").empty(); }));
  const std::vector<SeenRequest> done = server.Seen("/done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].method, "POST");
  EXPECT_EQ(done[0].body, "_idno=user01&_passwd=p%26w%3D1");
  ASSERT_EQ(server.Seen("/login").size(), 1u);
  // The record let go of the window after the first page: the user's own now.
  ASSERT_EQ(BrowserFrames().size(), 1u);

  // An empty address opens nothing.
  EXPECT_TRUE(filler.Execute("", kService, nullptr));
  EXPECT_EQ(BrowserFrames().size(), 1u);
}

}  // namespace trademenuactiontest
