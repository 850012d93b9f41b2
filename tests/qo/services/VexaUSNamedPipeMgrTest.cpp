// The companion-program link: its messages, the pipe, and a test companion that plays the other
// program (its frame window and its pipe server).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "QOVObj/QOVObj.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/services/VexaUSPipeMessages.h"
#include "qo/base/AppLog.h"
#include "support/FileText.h"
#include "support/ResourceLibrary.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/NamedPipe.h"
#include "win/Profile.h"
#include "win/Registry.h"
#include "win/UiThread.h"

namespace {

// Tests the link to the companion program from the bottom up: first the functions that build,
// check and split messages, then the pipe itself, then CVexaUSNamedPipeMgr against a companion
// played in the same process. The link receives on one pipe and sends its commands on another, and
// the fixture puts the process id in both names so that runs side by side do not meet. The link
// handles what it receives on the UI thread, so the tests pump messages while they wait. Launches,
// orders and message boxes are recorded instead of carried out.
std::string Unique(const std::string& base) { return base + std::to_string(::getpid()); }

// ---- messages -------------------------------------------------------------------------------

TEST(VexaUSPipeMessages, CommandJsonIsStyledParamsWithMembersInOrder) {
  // The members come out sorted by name, not in the order given: token is passed first and pageno
  // is written first.
  EXPECT_EQ(BuildVexaUSCommandJson({{"token", "K"}, {"pageno", "01"}}),
            "{\n\t\"params\" : \n\t{\n\t\t\"pageno\" : \"01\",\n\t\t\"token\" : \"K\"\n\t}\n}\n");
  const std::string logged = VexaUSCommandLogText({{"token", "SECRET"}, {"id", "AAPL.US"}});
  EXPECT_EQ(logged.find("SECRET"), std::string::npos);
  EXPECT_NE(logged.find("AAPL.US"), std::string::npos);
}

TEST(VexaUSPipeMessages, ReceivedParamsAreCheckedAgainstTheKey) {
  struct Case {
    const char* name;
    const char* params;
    bool ok;
    const char* why;
  };
  // The last column is a part of the reason to look for. An empty one is found in any text, so the
  // accepted case puts no demand on the reason.
  const Case cases[] = {
      {"garbled", "{\"params\":", false, "parse params fail"},
      {"not an object", "[1,2]", false, "parse params fail"},
      {"no params", "{\"x\":1}", false, "params empty"},
      {"empty params", "{\"params\":{}}", false, "params empty"},
      {"no token", "{\"params\":{\"state\":\"1\"}}", false, "sHostVEXAUSKey.IsEmpty()"},
      {"token not text", "{\"params\":{\"token\":7}}", false, "sHostVEXAUSKey.IsEmpty()"},
      {"other token", "{\"params\":{\"token\":\"KEY2\"}}", false, "does not match"},
      {"token case differs", "{\"params\":{\"token\":\"key\"}}", false, "does not match"},
      {"same token", "{\"params\":{\"token\":\"KEY\",\"state\":\"1\"}}", true, ""},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> members;
    std::string why;
    EXPECT_EQ(CheckVexaUSParams(c.params, "KEY", members, why), c.ok) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    // Neither side's key may show in the reason: the search for KEY would also find the KEY2 that
    // the other side sent.
    EXPECT_EQ(why.find("KEY"), std::string::npos) << c.name << ": a key in the log";
    if (c.ok) EXPECT_EQ(members["state"], "1");
  }
  // With no key of our own (not logged in) nothing is accepted.
  std::map<std::string, std::string> members;
  std::string why;
  // The two empty tokens are equal, so comparing them is not enough; an empty key of our own has
  // to be refused first.
  EXPECT_FALSE(CheckVexaUSParams("{\"params\":{\"token\":\"\"}}", "", members, why));
  EXPECT_EQ(VexaUSParamsLogText("{\"params\":{\"token\":\"KEY\",\"a\":\"b\"}}"),
            "{\"params\":{\"a\":\"b\"}}");
  // In a text that does not parse the token cannot be found and taken out, so only its length is
  // logged, here 14 bytes.
  EXPECT_EQ(VexaUSParamsLogText("{\"token\":\"KEY\""), "(14 bytes)");
}

TEST(VexaUSPipeMessages, AnswersWithoutParamsAreLoggedAsEmptyAndOthersAsUnparsed) {
  const auto folder = QoTestScratch() / "vexaus-handle-log";
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(QoLog().Open(folder.string().c_str(), "QO", "qozRuvo", FALSE, TRUE));
  // The actions are handed over directly, so the link needs neither Init nor a pipe here.
  CVexaUSNamedPipeMgr link;
  struct Case {
    const char* action;
    const char* params;
    const char* logged;
  } cases[] = {
      {"loginstate", R"({"params":{}})", "LoginStatus {\"params\":{}} empty"},
      {"loginstate", R"({"params":)", "LoginStatus (10 bytes) parse fail"},
      {"getlist", R"({"other":1})", "GetList Param {\"other\":1} empty"},
      {"getlist", "[1]", "GetList (3 bytes) parse fail"},
  };
  // A well-formed array such as [1] is logged as a parse failure, because only an object can hold
  // params.
  for (const Case& c : cases) EXPECT_FALSE(link.HandleAction(c.action, c.params)) << c.params;
  QOLogFlush();
  const std::string text = ReadFolder(folder);
  QoLog().Close();
  for (const Case& c : cases) EXPECT_NE(text.find(c.logged), std::string::npos) << c.logged << "\n" << text;
  // A refused loginstate leaves the status where it was.
  EXPECT_EQ(link.GetStatus(), kVexaUSUnknown);
}

TEST(VexaUSPipeMessages, SplitSideAndUSList) {
  std::string action, params;
  EXPECT_FALSE(SplitVexaUSMessage("loginstate{}", action, params));
  // The split is made at the first separator; a second one belongs to the params and is kept.
  ASSERT_TRUE(SplitVexaUSMessage("getlist;VEXAUSPARAM{};VEXAUSPARAM", action, params));
  EXPECT_EQ(action, "getlist");
  EXPECT_EQ(params, "{};VEXAUSPARAM");

  // The side arrives as the decimal character code, 66 for B and 83 for S. The letter itself is
  // not accepted and gives 'N', as does an empty text.
  EXPECT_EQ(VexaUSSide("66"), 'B');
  EXPECT_EQ(VexaUSSide("83"), 'S');
  EXPECT_EQ(VexaUSSide("B"), 'N');
  EXPECT_EQ(VexaUSSide(""), 'N');

  // The suffix is matched without regard to case and the symbol keeps its spelling. Repeats, other
  // markets, empty entries, a bare US and X.USA drop out, and the rest is sorted.
  EXPECT_EQ(JoinVexaUSSymbols({"MSFT.US,2330.TW,AAPL.us", "AAPL.us,IBM.US,,US", "X.USA"}),
            "AAPL.us,IBM.US,MSFT.US");
  EXPECT_EQ(JoinVexaUSSymbols({}), "");
}

TEST(VexaUSPipeMessages, StoreIdsRunOneToAThousandAndRoundAgain) {
  CVexaUSMessageStore store;
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(store.Store("m" + std::to_string(i)), i);
  // Id 1 comes round again and its untaken message "m1" is replaced, so a message has to be taken
  // within a thousand stores.
  EXPECT_EQ(store.Store("again"), 1);
  EXPECT_EQ(store.Take(1), "again");
  // Taking a message removes it, so a second request for the same id gets an empty text.
  EXPECT_EQ(store.Take(1), "");
  EXPECT_EQ(store.Take(1001), "");
  // "again" replaced "m1" and added nothing, so 1000 held less the one taken leaves 999.
  EXPECT_EQ(store.Count(), 999u);
}

TEST(VexaUSPipeMessages, LaunchTextEscapesValuesAndLogsNoKey) {
  VexaUSLaunchInfo info{"u1", "MV", "APP", "TS", "12:12,21:", "1,2,3", "openpage?01"};
  EXPECT_EQ(BuildVexaUSLaunchText(info),
            "{\"Ver\":\"1.0\",\"ID\":\"u1\",\"MVKey\":\"MV\",\"APPID\":\"APP\",\"TSID\":\"TS\","
            "\"RealAuth\":\"12:12,21:\",\"QOCVER\":\"1,2,3\",\"Action\":\"openpage?01\"}");
  // A quote in a value stays inside that value.
  info.userId = "a\",\"MVKey\":\"X";
  // Unescaped, the quote would end the ID early and start a second MVKey member.
  const std::string text = BuildVexaUSLaunchText(info);
  EXPECT_NE(text.find("\"ID\":\"a\\\",\\\"MVKey\\\":\\\"X\""), std::string::npos) << text;
  // The quotes in the search matter: without them the member name MVKey would match as well as the
  // value.
  EXPECT_EQ(VexaUSLaunchLogText(info).find("\"MV\""), std::string::npos);
}

// ---- the pipe ----------------------------------------------------------------------------

TEST(NamedPipe, OneMessageAConnectionAssembledFromManyReads) {
  const std::string name = "\\\\.\\pipe\\" + Unique("QoPipeTest");
  win::CNamedPipeServer server;
  ASSERT_TRUE(server.Create(name));
  EXPECT_FALSE(win::CNamedPipeServer().Create(name)) << "a second owner of a live pipe";
  const std::string big(70000, 'x');
  // Sending runs on a thread of its own, since a message this long may have to wait for the
  // reader.
  std::thread writer([&] {
    EXPECT_EQ(win::SendPipeMessage(name, big, 5000), win::PipeSendResult::Ok);
    EXPECT_EQ(win::SendPipeMessage(name, "second", 5000), win::PipeSendResult::Ok);
  });
  std::string got;
  EXPECT_EQ(server.ReadMessage(got), win::PipeReadResult::Ok);
  EXPECT_EQ(got.size(), big.size());
  // Compared as a bool so that a failure does not print two texts of 70000 characters.
  EXPECT_TRUE(got == big);
  EXPECT_EQ(server.ReadMessage(got), win::PipeReadResult::Ok);
  EXPECT_EQ(got.substr(0, 20), "second");
  writer.join();
  // Close wakes a waiting reader.
  std::thread closer([&] {
    // The pause gives the other thread time to be waiting in ReadMessage when the close comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Close();
  });
  EXPECT_EQ(server.ReadMessage(got), win::PipeReadResult::Closed);
  closer.join();
  // A closed pipe is reported as NoPipe and not as Busy, so a sender knows that waiting will not
  // help.
  EXPECT_EQ(win::SendPipeMessage(name, "late", 1000), win::PipeSendResult::NoPipe);
  // The name with the Windows pipe prefix and the bare name lead to the same socket, so either
  // form can be used on either side.
  EXPECT_EQ(win::PipeSocketPath(name), win::PipeSocketPath(Unique("QoPipeTest")));
}

TEST(NamedPipe, ABusyPipeIsWaitedOutAndThenTakesTheMessage) {
  // A listener that takes one waiting connection and is slow to accept: the second sender
  // finds it busy until the listener drains its queue.
  const std::string name = Unique("QoPipeBusy");
  const std::string path = win::PipeSocketPath(name);
  ASSERT_FALSE(path.empty());
  ::unlink(path.c_str());
  // A bare socket stands in for the pipe server because the test has to decide when connections
  // are accepted.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The address was zeroed and the copy stops one short of its size, so the path stays terminated.
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 0), 0);
  // This succeeds although nobody has accepted yet: the connection and its text wait in the queue,
  // which is now full.
  ASSERT_EQ(win::SendPipeMessage(name, "first", 1000), win::PipeSendResult::Ok);
  ASSERT_EQ(win::SendPipeMessage(name, "second", 1000), win::PipeSendResult::Busy);
  std::vector<std::string> got;
  std::thread listener([&] {
    // Holds the queue full long enough for the wait below to begin on a busy pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    while (got.size() < 2) {
      const int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) return;
      std::string text;
      char buf[256];
      // The sender closing its end marks the end of a message, so one connection is read until
      // recv returns 0.
      for (ssize_t n; (n = ::recv(c, buf, sizeof buf, 0)) > 0;) text.append(buf, n);
      ::close(c);
      // A connection that brings no bytes, as a mere probe for a free place would, is not counted
      // as a message.
      if (!text.empty()) got.push_back(text);
    }
  });
  EXPECT_TRUE(win::WaitPipe(name, 5000));
  win::PipeSendResult sent = win::PipeSendResult::Busy;
  // A successful wait reserves nothing, so the pipe can be busy again by the time of the send. The
  // rounds are bounded so that a failure ends the test instead of hanging it.
  for (int round = 0; sent == win::PipeSendResult::Busy && round < 50; ++round) {
    sent = win::SendPipeMessage(name, "second", 1000);
    if (sent == win::PipeSendResult::Busy) win::WaitPipe(name, 1000);
  }
  EXPECT_EQ(sent, win::PipeSendResult::Ok);
  // Without the second message the listener would sit in accept and the join below would not
  // return.
  if (sent != win::PipeSendResult::Ok) ::shutdown(fd, SHUT_RDWR);  // the listener stops waiting
  listener.join();
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  ::close(fd);
  ::unlink(path.c_str());
}

// ---- the link with a test companion --------------------------------------------------------

// Plays the companion program: its frame window (found by class) and its pipe server, which
// keeps what it receives.
class CTestCompanion {
 public:
  explicit CTestCompanion(const std::string& pipe) : m_pipe(pipe) {}
  // Destroying a std::thread that is still joinable ends the process, so the reader is stopped
  // even when a test leaves early.
  ~CTestCompanion() { StopPipe(); }
  void ShowWindow() {
    ASSERT_TRUE(m_frame.CreateEx(0, kVexaUSFrameClass, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr,
                                 0));
  }
  void StartPipe() {
    ASSERT_TRUE(m_server.Create(m_pipe));
    m_reader = std::thread([this] {
      for (;;) {
        std::string text;
        // Read outside the lock, so Next can look at the queue while the reader waits for a
        // message.
        const win::PipeReadResult r = m_server.ReadMessage(text);
        if (r == win::PipeReadResult::Closed) return;
        std::lock_guard<std::mutex> hold(m_lock);
        m_got.push_back(text);
      }
    });
  }
  void StopPipe() {
    // The close has to come before the join, because it is what gets the reader out of
    // ReadMessage.
    m_server.Close();
    if (m_reader.joinable()) m_reader.join();
  }
  // The next received message, or empty after the wait; the UI thread runs meanwhile, as the
  // link answers requests there.
  std::string Next(int ms = 3000) {
    // The lock is taken for each look only. Held across the pumping, it would keep the reader from
    // adding the very message awaited.
    PumpUntil(
        [&] {
          std::lock_guard<std::mutex> hold(m_lock);
          return !m_got.empty();
        },
        ms);
    std::lock_guard<std::mutex> hold(m_lock);
    // The wait may have run out, so the queue is checked again. Tests use the empty answer with a
    // short wait to show that nothing was sent.
    if (m_got.empty()) return std::string();
    std::string text = m_got.front();
    m_got.pop_front();
    return text;
  }

 private:
  std::string m_pipe;
  CWnd m_frame;
  win::CNamedPipeServer m_server;
  std::thread m_reader;
  // Guards m_got, which the reader thread fills and the test thread empties.
  std::mutex m_lock;
  std::deque<std::string> m_got;
};

// Sets up a link with test doubles for its site, pipe names and setup status file. The user lists,
// holdings and login values are what the link is given; the orders and launches are what it did
// with them.
class VexaUSLink : public ::testing::Test {
 protected:
  void SetUp() override {
    win::EnsureUiApp();
    // A fatal failure inside a called function only leaves that function, so the macro is needed
    // to stop the setup too.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    m_status = (QoTestScratch() / Unique("SetupStatus.ini")).string();
    std::remove(m_status.c_str());
    m_serverPipe = Unique("QoLinkZW");
    m_clientPipe = Unique("QoLinkVEXAUS");
    // The key's name is a resource text, so the resources have to be loaded by now.
    m_regKey = win::LoadStringText(IDS_VEXAUS_REG_KEY);
    QOVSetLoginInfo(QOV_INFO_EXCH, "12,21");
    CVexaUSPipeSite site;
    site.mvKey = [] { return std::string("KEY"); };
    site.userId = [] { return std::string("user1"); };
    site.appId = [] { return std::string("APP"); };
    site.tsid = [] { return std::string("TS1"); };
    site.version = [] { return std::string("1,0,5"); };
    site.symbolLists = [this](int type, std::vector<VexaUSSymbolList>& lists) {
      // Type 1 asks for the user's lists; another type gets the holdings.
      lists = type == 1 ? m_userLists : m_holdings;
      return true;
    };
    site.quoteToTrade = [this](const std::string& s, char side, double price) {
      // The price is written with six decimals, so a buy of AAPL.US at 12.5 is kept as
      // "AAPL.US/B/12.500000".
      m_orders.push_back(s + "/" + side + "/" + std::to_string(price));
      return TRUE;
    };
    site.launch = [this](const std::string& path, const std::string& arg) {
      m_launches.push_back(path + " " + arg);
      return true;
    };
    // The site, the pipe names and the status file are in place before Init, so the link starts on
    // the test's own pipes.
    m_link.SetSite(site);
    m_link.SetPipeNames(m_serverPipe, m_clientPipe);
    m_link.SetSetupStatusFile(m_status);
    ASSERT_TRUE(m_link.Init(&m_parent, kVexaUSPipeMgrId));
  }
  void TearDown() override {
    // Stopped first, while the parent window, the resources and the lists its callbacks read still
    // exist.
    m_link.Stop();
    // The registry outlasts the test; an empty path makes the next one begin without an installed
    // companion.
    win::RegWriteString(HKEY_CURRENT_USER, m_regKey, "FullPath", "");
    m_resources.Unload();
  }
  void Install() {
    const std::string exe = (QoTestScratch() / Unique("dorir")).string();
    std::ofstream(exe) << "companion";
    // The spaces around the path are deliberate: the link has to trim them to find the file.
    win::RegWriteString(HKEY_CURRENT_USER, m_regKey, "FullPath", "  " + exe + " ");
    // Lower case and a trailing space still match the login's KEY here, whereas the token in a
    // message must match in case.
    win::RegWriteString(HKEY_CURRENT_USER, m_regKey, "ZWMVKey", "key ");
  }
  // A message from the companion over our pipe, handled on this thread.
  void FromCompanion(const std::string& text) {
    ASSERT_EQ(win::SendPipeMessage(m_serverPipe, text, 3000), win::PipeSendResult::Ok);
  }
  void LoggedInCompanion(CTestCompanion& companion) {
    Install();
    companion.ShowWindow();
    companion.StartPipe();
    m_link.SetEnabled(TRUE);
    FromCompanion("loginstate;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"state\":\"1\"}}");
    // Sending only puts the message in the pipe; the link takes it up on this thread, so the test
    // pumps until the login shows.
    ASSERT_TRUE(PumpUntil([&] { return m_link.IsCompanionLoggedIn(); }));
  }

  CResourceLibrary m_resources;
  CWnd m_parent;
  CVexaUSNamedPipeMgr m_link;
  std::string m_status, m_serverPipe, m_clientPipe, m_regKey;
  std::vector<VexaUSSymbolList> m_userLists, m_holdings;
  std::vector<std::string> m_orders, m_launches;
};

TEST_F(VexaUSLink, CommandsReachARunningLoggedInCompanion) {
  CTestCompanion companion(m_clientPipe);
  ASSERT_NO_FATAL_FAILURE(LoggedInCompanion(companion));
  // FALSE does not mean that the command was lost: it arrives at the companion just below.
  EXPECT_FALSE(m_link.OpenPage("01"));
  // Commands to the companion carry the marker ZWPARAM, its own messages VEXAUSPARAM. The link
  // adds the token to the page number.
  EXPECT_EQ(companion.Next(), "openpageno;ZWPARAM" +
                                  BuildVexaUSCommandJson({{"pageno", "01"}, {"token", "KEY"}}));
  m_link.ExecTick("AAPL.US");
  EXPECT_EQ(companion.Next(),
            "exectick;ZWPARAM" + BuildVexaUSCommandJson({{"id", "AAPL.US"}, {"token", "KEY"}}));
  m_link.Execk("AAPL.US");
  EXPECT_NE(companion.Next().find("execk;ZWPARAM"), std::string::npos);
  m_link.closevexaus();
  EXPECT_EQ(companion.Next(), "closevexaus;ZWPARAM" + BuildVexaUSCommandJson({{"token", "KEY"}}));
  // A running companion is reached through the pipe and is not started again.
  EXPECT_TRUE(m_launches.empty());

  // Without real-time authority for exchange 12 no list is sent.
  QOVSetLoginInfo(QOV_INFO_EXCH, "21");
  m_link.SyncSymbolList(6, "3A1", "Holdings", std::string("AAPL.US"));
  EXPECT_EQ(companion.Next(300), "");
  QOVSetLoginInfo(QOV_INFO_EXCH, "12");
  // A vector of symbols is sent as one text joined with commas; the overload above takes the text
  // itself.
  m_link.SyncSymbolList(6, "3A1", "Holdings", std::vector<std::string>{"AAPL.US", "IBM.US"});
  EXPECT_EQ(companion.Next(),
            "syncSymbollist;ZWPARAM" +
                BuildVexaUSCommandJson({{"type", "6"}, {"listid", "3A1"}, {"listname", "Holdings"},
                                        {"symbols", "AAPL.US,IBM.US"}, {"token", "KEY"}}));
  // Logged out of trading: page commands do nothing.
  m_link.SetEnabled(FALSE);
  m_link.OpenPage("02");
  EXPECT_EQ(companion.Next(300), "");
}

TEST_F(VexaUSLink, RequestsOfTheCompanionAreActedOnOnlyWithThisLoginsKey) {
  CTestCompanion companion(m_clientPipe);
  ASSERT_NO_FATAL_FAILURE(LoggedInCompanion(companion));
  // MSFT.US is in both lists and 2330.TW is not a US symbol, so the combined list further down
  // should be just AAPL.US and MSFT.US.
  m_userLists = {{"L1", "Mine", "MSFT.US,2330.TW"}, {"L2", "More", "MSFT.US,AAPL.US"}};
  m_holdings = {{"6A", "Acc A", "IBM.US"}};

  // The first two requests are the ones to be acted on. They spell the symbol and side members
  // differently, and the link accepts both spellings.
  const char* requests[] = {
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"symbolid\":\"AAPL.US\","
      "\"bs\":\"66\",\"price\":\"12.5\"}}",
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"SymboID\":\"IBM.US\","
      "\"BS\":\"83\",\"price\":\"3\"}}",
      // A side other than 66 or 83, an empty symbol, another login's key, garbled text and an
      // unknown action open nothing.
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"symbolid\":\"X.US\",\"bs\":\"B\"}}",
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"bs\":\"66\"}}",
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"OTHER\",\"symbolid\":\"Y.US\","
      "\"bs\":\"66\"}}",
      "quote2trade;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"symbolid\":",
      "quote2trade{\"params\":{\"token\":\"KEY\",\"symbolid\":\"Z.US\",\"bs\":\"66\"}}",
      "sellall;VEXAUSPARAM{\"params\":{\"token\":\"KEY\"}}",
  };
  for (const char* r : requests) FromCompanion(r);
  ASSERT_TRUE(PumpUntil([&] { return m_orders.size() >= 2; }));
  // The wait ends at the second order, so the remaining requests get time to show up in case one
  // were wrongly accepted.
  PumpPosted(5);
  EXPECT_EQ(m_orders, (std::vector<std::string>{"AAPL.US/B/12.500000", "IBM.US/S/3.000000"}));

  FromCompanion("getlist;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"listid\":\"alluslist\"}}");
  const std::string list = companion.Next();
  EXPECT_NE(list.find("\"symbols\" : \"AAPL.US,MSFT.US\""), std::string::npos) << list;
  // The list id was asked for in lower case and is answered in upper case.
  EXPECT_NE(list.find("\"listid\" : \"ALLUSLIST\""), std::string::npos) << list;
  FromCompanion("getlist;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"listid\":\"L1\"}}");
  FromCompanion("refreshallholding;VEXAUSPARAM{\"params\":{\"token\":\"KEY\"}}");
  // The request for L1 went out first, so an answer to it would arrive here in place of the
  // holdings.
  const std::string holding = companion.Next();
  EXPECT_NE(holding.find("\"listid\" : \"6A\""), std::string::npos) << holding;
  EXPECT_EQ(companion.Next(300), "") << "getlist of another list sends nothing";

  FromCompanion("loginstate;VEXAUSPARAM{\"params\":{\"token\":\"KEY\",\"state\":\"0\"}}");
  ASSERT_TRUE(PumpUntil([&] { return m_link.GetStatus() == kVexaUSNotLoggedIn; }));
}

TEST_F(VexaUSLink, ACommandStartsAStoppedCompanionWithItsAction) {
  Install();
  m_link.SetEnabled(TRUE);
  EXPECT_FALSE(m_link.OpenPage("07"));
  ASSERT_EQ(m_launches.size(), 1u);
  EXPECT_NE(m_launches[0].find("\"MVKey\":\"KEY\""), std::string::npos);
  // Each exchange of the login's "12,21" is written as a pair, 12:12 and 21:21.
  EXPECT_NE(m_launches[0].find("\"RealAuth\":\"12:12,21:21\""), std::string::npos);
  // The action is the last member, hence the closing brace. The page number follows the command
  // after a question mark.
  EXPECT_NE(m_launches[0].find("\"Action\":\"openpage?07\"}"), std::string::npos);
  EXPECT_EQ(m_link.GetStatus(), kVexaUSLaunched);

  // Running, but not logged in yet, or under another key: the user is told.
  CTestCompanion companion(m_clientPipe);
  companion.ShowWindow();
  companion.StartPipe();
  win::CModalScript script;
  // The answer is queued before the command, because the message box comes up inside the call.
  script.Push(IDOK);
  m_link.ExecTick("AAPL.US");
  // The companion has still not logged in, yet the box now speaks of the key: the mismatch is
  // checked ahead of the login.
  win::RegWriteString(HKEY_CURRENT_USER, m_regKey, "ZWMVKey", "OTHER");
  script.Push(IDOK);
  m_link.ExecTick("AAPL.US");
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(IDS_VEXAUS_NOT_LOGGED_IN));
  EXPECT_EQ(script.Requests()[1].text, win::LoadStringText(IDS_VEXAUS_KEY_MISMATCH));
  // Being told is all that happens; neither command was sent on.
  EXPECT_EQ(companion.Next(300), "");
}

TEST_F(VexaUSLink, WithoutTheCompanionTheDownloadIsOfferedAndSetupStatusFollowed) {
  m_link.SetEnabled(TRUE);
  win::CModalScript script;
  // Declined: "NoFile" stays and nothing starts.
  script.Push(IDCANCEL);
  m_link.OpenPage("01");
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(IDS_VEXAUS_ASK_DOWNLOAD));
  EXPECT_EQ(m_link.GetStatus(), kVexaUSNotInstalled);
  EXPECT_EQ(m_link.GetProgress(), "NoFile");
  // Accepted, with no download to run: the user is told and is asked again next time.
  script.Push(IDOK);
  // Two answers are queued, one to accept the download and one for the notice that there is none.
  // With the declined box that makes three requests.
  script.Push(IDOK);
  m_link.OpenPage("01");
  ASSERT_EQ(script.Requests().size(), 3u);
  EXPECT_EQ(script.Requests()[2].text, win::LoadStringText(IDS_VEXAUS_NO_DOWNLOAD));
  EXPECT_EQ(m_link.GetProgress(), "NoFile");
  EXPECT_TRUE(m_launches.empty());
  // While the installer runs every command says so.
  Install();
  // The companion is installed by now, but the progress in the status file comes first and holds
  // the command back.
  WritePrivateProfileString("VEXAUS_Setup", "Progress", "Setup", m_status.c_str());
  script.Push(IDOK);
  m_link.Execk("AAPL.US");
  ASSERT_EQ(script.Requests().size(), 4u);
  EXPECT_EQ(script.Requests()[3].text, win::LoadStringText(IDS_VEXAUS_SETUP_RUNNING));
  EXPECT_TRUE(m_launches.empty());
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace
