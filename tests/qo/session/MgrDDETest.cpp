// The DDE server manager over the simulated market: a program of the same user finds the server
// window by class name, asks for quotes with WM_COPYDATA and gets the values sent back to its own
// window, once or whenever they change; malformed and unknown requests are refused. The client
// is another process (this test program again), as the server sends to no window of its own.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SessionFixture.h"
#include "qo/base/AppHost.h"
#include "qo/base/SharedUtil.h"
#include "support/TestEnv.h"
#include "qo/session/MgrDDE.h"
#include "qo/session/MgrMv.h"
#include "qoDDE/DDEClientQueue.h"
#include "qoDDE/qoDDE.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "win/UiThread.h"
#include "win/WndIpc.h"

extern char** environ;

namespace {

constexpr char kClientClass[] = "QoDDETestClient";

struct Value {
  std::string symbol, item, value;
};

// A client program's window: it writes down every value the server sends, a line each.
class CDDEClient : public CWnd {
 public:
  explicit CDDEClient(std::string report) : m_report(std::move(report)) {}
  BOOL Create(const char* cls) { return CreateEx(0, cls, "", 0, CRect(0, 0, 0, 0), nullptr, 0); }
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) override {
    if (data && data->dwData == QODDE_DATA) {
      std::ofstream(m_report, std::ios::app)
          << std::string(static_cast<const char*>(data->lpData), data->cbData) << "\n";
    }
    return TRUE;
  }

 private:
  std::string m_report;
};

// The client program, run by the tests below as a child of this one.
TEST(MgrDDEChild, DISABLED_Client) {
  const char* cls = std::getenv("QO_DDE_CHILD_CLASS");
  const char* report = std::getenv("QO_DDE_CHILD_REPORT");
  if (!cls || !report) GTEST_SKIP() << "runs as the child of MgrDDETest";
  win::EnsureUiApp();
  CDDEClient client(report);
  ASSERT_TRUE(client.Create(cls));
  std::ofstream(std::string(report) + ".up") << "up\n";
  // The parent ends it.
  PumpUntil([] { return false; }, 10 * 60 * 1000);
}

// A client window in a process of its own.
class CClientProcess {
 public:
  ~CClientProcess() { Kill(); }
  bool Start(const std::string& cls) {
    m_report = (QoTestScratch() / ("dde-" + cls + ".txt")).string();
    std::filesystem::remove(m_report);
    std::filesystem::remove(m_report + ".up");
    std::vector<std::string> vars = {"QO_DDE_CHILD_CLASS=" + cls, "QO_DDE_CHILD_REPORT=" + m_report};
    for (char** e = environ; *e; ++e) {
      const std::string_view var(*e);
      if (var.starts_with("GTEST_SHARD_INDEX=") || var.starts_with("GTEST_TOTAL_SHARDS=")) continue;
      vars.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=MgrDDEChild.DISABLED_Client",
                disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};
    if (posix_spawn(&m_pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return false;
    return PumpUntil([&] { return std::filesystem::exists(m_report + ".up"); }, 30000);
  }
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
  void Pause() { ::kill(m_pid, SIGSTOP); }
  void Resume() { ::kill(m_pid, SIGCONT); }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    std::ifstream in(m_report);
    for (std::string text; std::getline(in, text);) {
      const size_t a = text.find('\t'), b = text.find('\t', a + 1);
      if (b == std::string::npos) continue;
      values.push_back({text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)});
    }
    return values;
  }
  int Count(const std::string& item) const {
    int n = 0;
    for (const Value& v : Values()) n += v.item == item;
    return n;
  }

 private:
  pid_t m_pid = -1;
  std::string m_report;
};

class MgrDDETest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &m_ui; }
  // A trading day of the simulated market, whatever today is: the engine's base folder is the
  // installation folder. Slow enough that the session lasts longer than the slowest machine takes
  // over a test: a closed market sends nothing, and the tests wait on sends.
  void SetUpBeforeUi() override {
    m_base = QoTestScratch() / "MgrDDE";
    std::filesystem::create_directories(m_base / "Config");
    std::ofstream(m_base / "Config" / "MVSim.ini")
        << "[Market]\nSeed=7\nDate=20261216\nStartTime=090100\nSpeed=20\n";
    SetModuleFolderOverride(m_base.string());
  }
  void TearDownAfterUi() override {
    SetModuleFolderOverride("");
    GetMgrDDE()->TermPre();
    GetMgrDDE()->TermPos();
    m_client.Kill();
    m_other.Kill();
    win::SetRemoteSendTimeout(30000);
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
    ASSERT_TRUE(m_client.Start(kClientClass));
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
  static std::string Link(const std::string& symbol, const std::string& item,
                          const std::string& client = kClientClass) {
    return client + "\t" + symbol + "\t" + item;
  }

  CPopupUi m_ui;
  CClientProcess m_client;
  CClientProcess m_other;
  std::filesystem::path m_base;
};

TEST_F(MgrDDETest, ClientsGetQuotesOnceOrWhileLinked) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NE(Server(), nullptr);
  EXPECT_EQ(Server(), GetDDEServerWnd());

  // One value: it comes after the request's own answer.
  ASSERT_EQ(Ask(QODDE_REQUEST, Link("2330.TW", "Name")), 1);
  EXPECT_TRUE(m_client.Values().empty());
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Name") == 1; }));
  EXPECT_EQ(m_client.Values()[0].symbol, "2330.TW");
  EXPECT_FALSE(m_client.Values()[0].value.empty());

  // A link: the value now, then whenever the market changes it.
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "TotalVolume")), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("TotalVolume") >= 2; }, 60000))
      << "the simulated market trades";
  const std::vector<Value> values = m_client.Values();
  EXPECT_NE(values[1].value, values.back().value) << "only changed values are sent";

  // Unlinked: nothing more (what was handed over before the unlink may still arrive).
  ASSERT_EQ(Ask(QODDE_UNADVISE, Link("*", "*")), 1);
  PumpPosted();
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
  // A window of this very program as the client (its frame manager, the server itself): the
  // values would be taken there for commands. Refused, and nothing reaches it.
  class CLocalWnd : public CWnd {
   public:
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*) override {
      ++got;
      return TRUE;
    }
    int got = 0;
  } local;
  const std::string localClass = "QOZFrameMgrDDETest" + std::to_string(::getpid());
  ASSERT_TRUE(local.CreateEx(0, localClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0));
  std::string serverClass(64, '\0');
  serverClass.resize(::GetClassName(Server(), serverClass.data(), 64));
  for (const std::string& own : {localClass, serverClass}) {
    SCOPED_TRACE(own);
    EXPECT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Price", own)), 0);
    EXPECT_EQ(Ask(QODDE_REQUEST, Link("2330.TW", "Price", own)), 0);
  }
  PumpPosted();
  EXPECT_EQ(local.got, 0);
  EXPECT_EQ(GetDDELinkCount(), 0);
  local.DestroyWindow();
  EXPECT_TRUE(m_client.Values().empty());

  // After the end no server answers.
  ASSERT_TRUE(GetMgrDDE()->TermPre());
  EXPECT_EQ(Server(), nullptr);
}

TEST_F(MgrDDETest, AClientWhoseWindowWentLosesItsLinks) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Time")), 1);
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Price")), 1);
  // The first value, or more: the market may move again before a slow pump looks.
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Time") >= 1; }));
  EXPECT_EQ(GetDDELinkCount(), 2);
  m_client.Kill();
  // At its next delivery the server finds no window of that class.
  EXPECT_TRUE(PumpUntil([] { return GetDDELinkCount() == 0; }, 60000));
}

// A client that takes the values but never answers holds neither the program nor the other
// clients, and once its sends fail it is dropped.
TEST_F(MgrDDETest, AClientThatNeverAnswersHoldsNobodyAndIsDropped) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const std::string other = "QoDDETestOther";
  ASSERT_TRUE(m_other.Start(other));
  // Longer than any wait below: a send that held the UI thread would outlast them.
  win::SetRemoteSendTimeout(static_cast<DWORD>(QoScaledMs(4 * 60000)));
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Time")), 1);
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Time") >= 1; }));
  m_client.Pause();
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "Time", other)), 1);
  ASSERT_EQ(Ask(QODDE_ADVISE, Link("2330.TW", "TotalVolume", other)), 1);
  // The market goes on for the other client: the paused one's pending send waits off the UI
  // thread.
  EXPECT_TRUE(PumpUntil([&] { return m_other.Count("Time") >= 3; }, 60000));
  EXPECT_EQ(GetDDELinkCount(), 3);
  m_client.Resume();
  ASSERT_TRUE(PumpUntil([&] { return m_client.Count("Time") >= 2; }, 60000));

  // A send that gets no answer in time gives the client up, links and all. Two more values
  // first, so no send begun under the long limit is still waiting when the client pauses: the
  // first may be that very send, its value written but its answer not yet given. The limit
  // leaves the other client, which answers, time to answer on a busy machine.
  win::SetRemoteSendTimeout(static_cast<DWORD>(QoScaledMs(2000)));
  const int seen = m_client.Count("Time");
  ASSERT_TRUE(PumpUntil(
      [&] { return m_client.Count("Time") > seen + 1 || GetDDELinkCount() == 2; }, 60000));
  m_client.Pause();
  EXPECT_TRUE(PumpUntil([] { return GetDDELinkCount() == 2; }, 60000));
  m_client.Resume();
  const int before = m_other.Count("Time");
  EXPECT_TRUE(PumpUntil([&] { return m_other.Count("Time") > before; }, 60000));
}

// What waits for one client: a value still waiting is replaced in its place by a newer one, and
// a client that lets the queue fill is told so instead of the queue growing.
TEST(DDEClientQueue, KeepsTheLatestValuePerItemAndStopsAtItsBound) {
  CDDEClientQueue queue(3);
  EXPECT_TRUE(queue.Push("A\tPrice", "A\tPrice\t1"));
  EXPECT_TRUE(queue.Push("B\tPrice", "B\tPrice\t5"));
  EXPECT_TRUE(queue.Push("A\tPrice", "A\tPrice\t2"));
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_TRUE(queue.Push("C\tTime", "C\tTime\t9"));
  EXPECT_FALSE(queue.Push("D\tTime", "D\tTime\t1")) << "full";
  EXPECT_TRUE(queue.Push("C\tTime", "C\tTime\t10")) << "a waiting item takes its newer value";
  std::vector<std::string> out;
  for (std::string text; queue.Pop(text);) out.push_back(text);
  EXPECT_EQ(out, (std::vector<std::string>{"A\tPrice\t2", "B\tPrice\t5", "C\tTime\t10"}));
  EXPECT_TRUE(queue.Push("D\tTime", "D\tTime\t1"));
  queue.Clear();
  EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace
