// The DDE server manager over the simulated market: a program of the same user finds the server
// window by class name, asks for quotes with WM_COPYDATA and gets the values sent back to its own
// window, once or whenever they change; malformed and unknown requests are refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "qo/base/AppHost.h"
#include "qo/base/SharedUtil.h"
#include "support/TestEnv.h"
#include "qo/session/MgrDDE.h"
#include "qo/session/MgrMv.h"
#include "qoDDE/qoDDE.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "win/WndIpc.h"

namespace {

constexpr char kClientClass[] = "QoDDETestClient";

// A client program's window: it keeps every value the server sends.
class CDDEClient : public CWnd {
 public:
  struct Value {
    std::string symbol, item, value;
  };
  BOOL Create() { return CreateEx(0, kClientClass, "", 0, CRect(0, 0, 0, 0), nullptr, 0); }
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) override {
    if (data && data->dwData == QODDE_DATA) {
      const std::string text(static_cast<const char*>(data->lpData), data->cbData);
      const size_t a = text.find('\t'), b = text.find('\t', a + 1);
      values.push_back({text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)});
    }
    return TRUE;
  }
  int Count(const std::string& item) const {
    int n = 0;
    for (const Value& v : values) n += v.item == item;
    return n;
  }
  std::vector<Value> values;
};

class MgrDDETest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &m_ui; }
  // A trading day of the simulated market, whatever today is: the engine's base folder is the
  // installation folder.
  void SetUpBeforeUi() override {
    m_base = QoTestScratch() / "MgrDDE";
    std::filesystem::create_directories(m_base / "Config");
    std::ofstream(m_base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=7\nDate=20261216\nStartTime=100000\nSpeed=600\n";
    SetModuleFolderOverride(m_base.string());
  }
  void TearDownAfterUi() override {
    SetModuleFolderOverride("");
    GetMgrDDE()->TermPre();
    GetMgrDDE()->TermPos();
    m_client.DestroyWindow();
  }

  void StartServer() {
    Start();
    GetLoginInfo()->m_strName = "demo";
    GetLoginInfo()->m_strPassword = "s3cret!";
    ASSERT_TRUE(Mgr()->Connect(1, 1));
    ASSERT_TRUE(PumpUntil([&] { return Mgr()->GetState() == 2; }, 20000));
    ASSERT_TRUE(PumpUntil([&] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
    // The engine knows the market's symbols once its database has loaded them.
    ASSERT_TRUE(PumpUntil(
        [] {
          CStockkeyPoolMgr probe;
          return probe.AddPoolStockKey("2330.TW") != FALSE;
        },
        20000));
    ASSERT_TRUE(GetMgrDDE()->InitPos(&m_parent));
    ASSERT_NE(Server(), nullptr);
    ASSERT_TRUE(m_client.Create());
  }
  // The server as another program finds it.
  static HWND Server() {
    const std::string appId = GetAppHost() ? GetAppHost()->GetAppId() : std::string();
    return FindWindow((win::LoadStringText(CMgrDDE::kServiceText) + appId).c_str(), nullptr);
  }
  static LRESULT Ask(ULONG_PTR request, const std::string& text) {
    COPYDATASTRUCT data{request, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    return ::SendMessage(Server(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  static std::string Link(const std::string& symbol, const std::string& item) {
    return std::string(kClientClass) + "\t" + symbol + "\t" + item;
  }

  CPopupUi m_ui;
  CDDEClient m_client;
  std::filesystem::path m_base;
};

TEST_F(MgrDDETest, ClientsGetQuotesOnceOrWhileLinked) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NE(Server(), nullptr);
  EXPECT_EQ(Server(), GetDDEServerWnd());

  // One value: it comes after the request's own answer.
  ASSERT_EQ(Ask(QODDE_REQUEST, Link("2330.TW", "Name")), 1);
  EXPECT_TRUE(m_client.values.empty());
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Name") == 1; }));
  EXPECT_EQ(m_client.values[0].symbol, "2330.TW");
  EXPECT_FALSE(m_client.values[0].value.empty());

  // A link: the value now, then whenever the market changes it.
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "TotalVolume")), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("TotalVolume") >= 2; }, 60000))
      << "the simulated market trades";
  const std::string last = m_client.values.back().value;
  EXPECT_NE(m_client.values[1].value, last) << "only changed values are sent";

  // Unlinked: nothing more.
  ASSERT_EQ(Ask(QODDE_UNADVISE, Link("*", "*")), 1);
  const int before = m_client.Count("TotalVolume");
  PumpPosted();
  EXPECT_EQ(m_client.Count("TotalVolume"), before);
  EXPECT_EQ(Ask(QODDE_UNADVISE, Link("2330.TW", "TotalVolume")), 0) << "no such link left";
}

TEST_F(MgrDDETest, MalformedOrUnknownRequestsAreRefused) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  struct Case {
    const char* name;
    ULONG_PTR request;
    std::string text;
  } cases[] = {
      {"an unknown item", QODDE_REQUEST, Link("2330.TW", "Secret")},
      {"an unknown symbol", QODDE_ADVISE, Link("NOSUCH.TW", "Price")},
      {"two fields", QODDE_REQUEST, std::string(kClientClass) + "\t2330.TW"},
      {"a class that is no plain name", QODDE_REQUEST, "../x\t2330.TW\tPrice"},
      {"a symbol that is no plain name", QODDE_REQUEST, Link("2330.TW;rm", "Price")},
      {"too long", QODDE_REQUEST, Link(std::string(600, 'A'), "Price")},
      {"an unknown request", 77, Link("2330.TW", "Price")},
      {"nothing", QODDE_REQUEST, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(c.request, c.text), 0);
  }
  PumpPosted();
  EXPECT_TRUE(m_client.values.empty());

  // After the end no server answers.
  ASSERT_TRUE(GetMgrDDE()->TermPre());
  EXPECT_EQ(Server(), nullptr);
}

TEST_F(MgrDDETest, AClientWhoseWindowWentLosesItsLinks) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Time")), 1);
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Price")), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Time") == 1; }));
  EXPECT_EQ(GetDDELinkCount(), 2);
  m_client.DestroyWindow();
  // At its next delivery the server finds no window of that class.
  EXPECT_TRUE(PumpUntil([] { return GetDDELinkCount() == 0; }, 60000));
}

}  // namespace
