// The quote-engine manager's pushed messages: real-time server messages (forced logout, relogin,
// instance messages, forced server-group changes) and who they are for, the strategy-sensor and
// symbol-alert jobs of its worker, and the engine's message-event relay.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "FakeFrameMgr.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "SessionTestSupport.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/news/EngineMsgEvent.h"
#include "qo/session/Entitlements.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "win/Codec.h"
#include "qo/session/MgrQov.h"
#include "qo/session/MsgHistory.h"
#include "qo/session/PushMessageFactory.h"
#include "qo/session/QovLoginUi.h"
#include "qoStock/StockKey.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

constexpr char kLoginTime[] = "20240102-090000";

class CPushTestApp : public CqoApp {
 public:
  const std::string& GetAppId() const override { return m_strId; }
  CFrameMgrHost* GetFrameMgrHost() const override { return m_pFrameMgr; }
  std::string m_strId = "QOZ";
  CFrameMgrHost* m_pFrameMgr = nullptr;
};

class CLogoutUi : public IQovLoginUi {
 public:
  int RunLoginDialog(CWnd*, const std::string&, const std::string&, const std::string&,
                     int*) override {
    return IDCANCEL;
  }
  void ShowPopupLogout(const std::string& text) override { m_popups.push_back(text); }
  int RunPasswordDialog(const std::string&, std::string&) override { return IDCANCEL; }
  std::vector<std::string> m_popups;
};

class CAlertHandle : public IVexaSymbolAlertDataHandle {
 public:
  void DeliverItem(const VexaSymbolAlertItemPtr& item) override { items.push_back(item); }
  std::string IdentifierText(const std::string& id) override { return "text of " + id; }
  void Refresh() override { ++refreshes; }
  void Reset() override {}
  std::vector<VexaSymbolAlertItemPtr> items;
  int refreshes = 0;
};

class CAlertData : public IVexaSymbolAlertData {
 public:
  void TakeSensorText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// A factory that answers what the test set for each kind.
class CScriptedFactory : public IPushMessageFactory {
 public:
  std::any GetPushMessageResult(const std::string& text, int kind) override {
    std::lock_guard lock(m);
    texts.push_back(text);
    auto it = results.find(kind);
    return it == results.end() ? std::any(0) : it->second;
  }
  std::mutex m;
  std::map<int, std::any> results;
  std::vector<std::string> texts;
};

class MgrMvMessagesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(UseProgramIdentity(m_app));
    RegDeleteKey(HKEY_CURRENT_USER, "Software\\Qozu");
    QOVFini();
    m_folder = QoTestScratch() / "MgrMvMessages";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "MsgRec");
    SetModuleFolderOverride(m_folder.string());
    m_logDir = m_folder / "Log";
    ASSERT_TRUE(QoLog().Open(m_logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.m_pFrameMgr = &m_frameMgr;
    SetQovLoginUi(&m_ui);
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 100, 100));
    // The window and the worker, without the engine itself.
    ASSERT_TRUE(Mv().CMgrBase::InitPos(&m_parent));
    Mv().GetWorkerQueue().Start();
    Mv().SetRegion("TW");
    QOVSetLoginInfo(QOV_INFO_SERVER_TIME, kLoginTime);
    GetLoginInfo()->UserIDFull("A123456789");
  }
  void TearDown() override {
    Mv().GetWorkerQueue().Stop();
    SetPushMessageFactory(nullptr);
    vexa::detail::SymbolAlertDataSlot() = nullptr;
    vexa::detail::SymbolAlertDataHandleSlot() = nullptr;
    SetQovLoginUi(nullptr);
    m_app.m_pFrameMgr = nullptr;
    m_frameMgr.DestroyWindow();
    m_parent.DestroyWindow();
    QoLog().Close();
    SetModuleFolderOverride("");
    QOVFini();
    AfxSetResourceHandle(nullptr);
  }

  CMgrMv& Mv() { return m_owner.MgrMv(); }

  // A real-time message of the second (UTF-8) form for every user of the application.
  static std::string RTMsg(unsigned type, const std::string& body, int idType = 1,
                           const std::string& id = "", const std::string& appId = "QOZ",
                           const char* root = "RTMsg2") {
    return std::string("<") + root + " Type=\"" + std::to_string(type) + "\" Lang=\"TW\"><AppID>" +
           appId + "</AppID><ID Type=\"" + std::to_string(idType) + "\">" + id + "</ID>" + body +
           "</" + root + ">";
  }
  static std::string DateText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
  }
  static std::string Instance(std::time_t when, unsigned seq, const std::string& source) {
    return RTMsg(3, "<Date>" + DateText(when) + "</Date><SourceID>" + source +
                        "</SourceID><SeqNo>" + std::to_string(seq) +
                        "</SeqNo><Title>Notice</Title><Text>line 1\nline 2</Text><Url>"
                        "https://example.test/n</Url>");
  }
  std::string Log() const {
    QOLogFlush();
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(m_logDir)) {
      std::ifstream in(entry.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  // Posts a message through the window, as the engine's relay does.
  void Post(const std::string& text) {
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    ASSERT_EQ(Mv().PostRTMessage(copy, static_cast<int>(text.size())), 1);
    PumpPosted();
  }
  static char* Copy(const std::string& data) {
    char* copy = new char[data.size() + 1];
    std::memcpy(copy, data.data(), data.size());
    copy[data.size()] = '\0';
    return copy;
  }

  CPushTestApp m_app;
  CQocMgr m_owner;
  CFakeFrameMgr m_frameMgr;
  CLogoutUi m_ui;
  CRecordingWnd m_parent{"frame"};
  std::filesystem::path m_folder, m_logDir;
};

TEST_F(MgrMvMessagesTest, ForcedLogoutRunsOnceForAFrameLaterThanTheLastHandledOne) {
  const std::string logout =
      RTMsg(1, "<FrameTime>20240102 100000</FrameTime><Text>Please log in again</Text>");
  // Before this login: nothing.
  Post(RTMsg(1, "<FrameTime>20240101 100000</FrameTime><Text>old</Text>"));
  EXPECT_FALSE(Mv().IsForceLogoutPending());

  Post(logout);
  ASSERT_TRUE(Mv().IsForceLogoutPending());
  EXPECT_EQ(Mv().GetForceLogoutText(), "Please log in again");
  EXPECT_EQ(GetLoginInfo()->ForceLogoutTime(""), "20240102 100000");

  // The same frame again is a repeat; the delay runs out and the user is logged out once.
  Post(logout);
  ::SendMessage(Mv().GetSafeHwnd(), WM_TIMER, CMgrMv::kForceLogoutTimer, 0);
  EXPECT_FALSE(Mv().IsForceLogoutPending());
  EXPECT_EQ(m_ui.m_popups, (std::vector<std::string>{"Please log in again"}));
  Post(logout);
  EXPECT_FALSE(Mv().IsForceLogoutPending()) << "handled before, also after the logout";
  const std::string log = Log();
  EXPECT_NE(log.find("RT Message ForceLogout Receive: FrameTime 20240102 100000 (Last Handled [])"),
            std::string::npos);
  EXPECT_NE(log.find("RT Message ForceLogout After-Perform: Please log in again"),
            std::string::npos);
}

TEST_F(MgrMvMessagesTest, TheFirstFormIsReadInTheEditionsCodePage) {
  // "請重新登入" in Big5 bytes, as the first form carries it.
  const std::string text = "\xE8\xAB\x8B\xE9\x87\x8D\xE6\x96\xB0\xE7\x99\xBB\xE5\x85\xA5";
  const std::string big5 = win::Utf8ToBig5(text);
  ASSERT_NE(big5, text);
  Mv().HandleRTMessage(RTMsg(1, "<FrameTime>20240102 100000</FrameTime><Text>" + big5 + "</Text>",
                             1, "", "QOZ", "Msg"));
  ASSERT_TRUE(Mv().IsForceLogoutPending());
  EXPECT_EQ(Mv().GetForceLogoutText(), text);
  ::SendMessage(Mv().GetSafeHwnd(), WM_TIMER, CMgrMv::kForceLogoutTimer, 0);
}

TEST_F(MgrMvMessagesTest, MessagesForAnotherApplicationOrUserAreDropped) {
  const std::string body = "<FrameTime>20240102 100000</FrameTime><Text>x</Text>";
  struct Case {
    const char* name;
    int idType;
    const char* id;
    const char* appId;
    bool taken;
  } cases[] = {
      {"another application", 1, "", "OTHER", false},
      {"this user, any case", 2, "a123456789", "QOZ", true},
      {"another user", 2, "B999", "QOZ", false},
      {"users beginning so", 3, "a1234", "QOZ", true},
      {"users beginning otherwise", 3, "A9", "QOZ", false},
      {"an account outside the trade-login edition", 4, "1,9800123", "QOZ", false},
      {"an unknown id type", 9, "", "QOZ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetLoginInfo()->ForceLogoutTime("20240102 000000");
    Mv().HandleRTMessage(RTMsg(1, body, c.idType, c.id, c.appId));
    EXPECT_EQ(Mv().IsForceLogoutPending(), c.taken);
    if (Mv().IsForceLogoutPending()) ::SendMessage(Mv().GetSafeHwnd(), WM_TIMER, 2, 0);
  }
}

TEST_F(MgrMvMessagesTest, MalformedMessagesAreLoggedAndChangeNothing) {
  for (const char* text : {"", "<RTMsg2 Type=\"1\"", "not xml at all", "<Other Type=\"1\"/>"}) {
    SCOPED_TRACE(text);
    Mv().HandleRTMessage(text);
  }
  // A message cut off in the middle of its text is no message either.
  const std::string cut = RTMsg(1, "<FrameTime>20240102 100000</FrameTime>");
  Mv().HandleRTMessage(cut.substr(0, cut.size() - 5));
  EXPECT_FALSE(Mv().IsForceLogoutPending());
  EXPECT_NE(Log().find("dropped"), std::string::npos);
  EXPECT_TRUE(GetLoginInfo()->ForceLogoutTime("").empty());
}

TEST_F(MgrMvMessagesTest, ReloginMessageOlderThanTheLoginIsIgnored) {
  GetMgrQov()->SetState(CMgrQov::kLoggedIn);
  Mv().HandleRTMessage(RTMsg(2, "<FrameTime>20240101 235959</FrameTime>"));
  EXPECT_FALSE(Mv().IsReloginPending());
  Mv().HandleRTMessage(RTMsg(2, "<FrameTime>short</FrameTime>"));
  EXPECT_FALSE(Mv().IsReloginPending());
  Mv().HandleRTMessage(RTMsg(2, "<FrameTime>20240102 090001</FrameTime>"));
  EXPECT_TRUE(Mv().IsReloginPending());
  GetMgrQov()->SetState(CMgrQov::kNotConnected);
}

// A frame time is 8 date digits, a blank and 6 clock digits of a real time: a relogin with any
// other text is dropped.
TEST_F(MgrMvMessagesTest, ReloginWithAMalformedFrameTimeIsDropped) {
  GetMgrQov()->SetState(CMgrQov::kLoggedIn);
  for (const char* frame : {"zzzzzzzz-zzzzzz", "99999999x999999", "20240102 090001 and more",
                            "20241302 090001", "20240102 250001", "2024010 0900011"}) {
    SCOPED_TRACE(frame);
    Mv().HandleRTMessage(RTMsg(2, std::string("<FrameTime>") + frame + "</FrameTime>"));
    EXPECT_FALSE(Mv().IsReloginPending());
    // Nor does a forced logout take one.
    Mv().HandleRTMessage(RTMsg(1, std::string("<FrameTime>") + frame + "</FrameTime>"));
    EXPECT_FALSE(Mv().IsForceLogoutPending());
  }
  Mv().HandleRTMessage(RTMsg(2, "<FrameTime>20240102 090001</FrameTime>"));
  EXPECT_TRUE(Mv().IsReloginPending());
  GetMgrQov()->SetState(CMgrQov::kNotConnected);
}

// The read list keeps what can still match (five days, the newest 2000 keys) and is written once
// for the messages that came together; a source that is no short name is dropped with its
// message and never becomes a registry value.
TEST_F(MgrMvMessagesTest, TheReadListIsBoundedAndWrittenOncePerBatch) {
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> stored;
  for (int i = 0; i < 1000; ++i)
    stored.push_back(std::to_string(now - 6 * 86400) + " " + std::to_string(i) + " OLD");
  for (int i = 0; i < 2500; ++i)
    stored.push_back(std::to_string(now - 3600) + " " + std::to_string(i) + " KEPT");
  GetLoginInfo()->SerializeReadMessages(stored, 0);
  Mv().GetReadMessages().clear();
  GetLoginInfo()->SerializeReadMessages(Mv().GetReadMessages(), 1);

  // Every rewrite of the user's hive, counted as the registry folder sees it.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(
      ::inotify_add_watch(watch, std::getenv("QO_REGISTRY_DIR"), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
  constexpr int kBatch = 40;
  for (int i = 0; i < kBatch; ++i) {
    const std::string text = Instance(now - 60, 100 + i, "SRC");
    char* copy = Copy(text);
    ASSERT_EQ(Mv().PostRTMessage(copy, static_cast<int>(text.size())), 1);
  }
  PumpPosted();
  int writes = 0;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
    for (char* at = events; at < events + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      if (e->mask & IN_MOVED_TO) ++writes;
      at += sizeof(inotify_event) + e->len;
    }
  ::close(watch);
  EXPECT_EQ(m_frameMgr.m_popups.size(), static_cast<size_t>(kBatch));
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 3) << "the list and the source's sequence, once for the batch";
  EXPECT_EQ(GetLoginInfo()->RTMsgValue("SRC", -1), 100 + kBatch - 1);

  stored.clear();
  GetLoginInfo()->SerializeReadMessages(stored, 1);
  EXPECT_EQ(stored.size(), 2000u);
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                          [](const std::string& k) { return k.find(" OLD") != std::string::npos; }),
            0);
  EXPECT_EQ(stored.back(), Mv().GetReadMessages().back()) << "the newest stay";
  EXPECT_NE(stored.back().find(" SRC"), std::string::npos);
  EXPECT_EQ(stored, Mv().GetReadMessages());
  // A message already read is still known after the list shrank.
  const size_t popups = m_frameMgr.m_popups.size();
  Mv().HandleRTMessage(Instance(now - 60, 100, "SRC"));
  EXPECT_EQ(m_frameMgr.m_popups.size(), popups);

  for (const std::string& source :
       {std::string(1 << 20, 'S'), std::string(65, 's'), std::string("a;b"), std::string("a\tb")}) {
    Mv().HandleRTMessage(Instance(now - 30, 9, source));
    PumpPosted();
    EXPECT_EQ(m_frameMgr.m_popups.size(), popups) << source.size();
    EXPECT_EQ(GetLoginInfo()->RTMsgValue(source, -1), 0);
  }
  std::string hive;
  for (const auto& e : std::filesystem::directory_iterator(std::getenv("QO_REGISTRY_DIR"))) {
    std::ifstream in(e.path(), std::ios::binary);
    hive += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_LT(hive.size(), 512u * 1024) << "no value of a long source";
}

TEST_F(MgrMvMessagesTest, InstanceMessageIsShownOnceStoredAndRaisesItsSequence) {
  const std::time_t now = std::time(nullptr);
  // The first form is no instance message; nor one of six days ago or for another region.
  Mv().HandleRTMessage(RTMsg(3, "<Date>" + DateText(now) + "</Date>", 1, "", "QOZ", "Msg"));
  Mv().HandleRTMessage(Instance(now - 6 * 86400, 7, "SRC"));
  Mv().SetRegion("CN");
  Mv().HandleRTMessage(Instance(now, 7, "SRC"));
  Mv().SetRegion("TW");
  EXPECT_TRUE(m_frameMgr.m_popups.empty());

  Mv().HandleRTMessage(Instance(now - 60, 7, "SRC"));
  Mv().HandleRTMessage(Instance(now - 60, 7, "SRC"));
  PumpPosted();  // the read list's write
  ASSERT_EQ(m_frameMgr.m_popups.size(), 1u) << "the same message is shown once";
  const CFakeFrameMgr::Popup& popup = m_frameMgr.m_popups.front();
  EXPECT_EQ(popup.kind, 2);
  EXPECT_EQ(popup.heading, "Notice");
  EXPECT_EQ(popup.body, "line 1\r\nline 2");
  EXPECT_EQ(popup.link, "SRC," + DateText(now - 60) + ",https://example.test/n");
  EXPECT_EQ(popup.cmd, 6541u);
  EXPECT_EQ(GetLoginInfo()->RTMsgValue("SRC", -1), 7);
  ASSERT_EQ(Mv().GetReadMessages().size(), 1u);
  std::vector<std::string> stored;
  GetLoginInfo()->SerializeReadMessages(stored, 1);
  EXPECT_EQ(stored, Mv().GetReadMessages());

  // Without a source the system message sequence rises; a lower one keeps it.
  Mv().HandleRTMessage(Instance(now - 30, 12, ""));
  EXPECT_EQ(GetLoginInfo()->m_nSysMsgSeq, 12);
  Mv().HandleRTMessage(Instance(now - 20, 3, ""));
  EXPECT_EQ(GetLoginInfo()->m_nSysMsgSeq, 12);
  EXPECT_EQ(m_frameMgr.m_popups.size(), 3u);
  EXPECT_EQ(m_frameMgr.m_popups[1].link.substr(0, 7), "VAVORI,");

  // Every shown message is in the history of its day.
  CHistoryMessageList history;
  LoadMessages(history);
  ASSERT_EQ(history.size(), 3u);
  const CHistoryMessage* first = nullptr;
  for (const auto& m : history)
    if (m->m_strSource == "SRC") first = m.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_strTitle, "Notice");
  // XML keeps the line break, as a plain line feed.
  EXPECT_EQ(first->m_strContent, "line 1\nline 2");
  EXPECT_EQ(first->m_strSeqNo, "7");
  EXPECT_EQ(first->m_strIDType, "1");
  EXPECT_EQ(first->m_strAppID, "QOZ");
  EXPECT_EQ(first->m_strLink, "https://example.test/n");
  EXPECT_TRUE(first->m_bTimeValid);
  EXPECT_EQ(first->m_tTime, now - 60);
}

TEST_F(MgrMvMessagesTest, ServerGroupChangeRunsOnceAFrame) {
  const std::string change =
      RTMsg(4, "<FrameTime>20240102 100000</FrameTime><ServerGroup>B</ServerGroup>");
  Mv().HandleRTMessage(change);
  std::string stored;
  ASSERT_TRUE(win::RegReadString(HKEY_CURRENT_USER, "Software\\Qozu\\QOZ\\Settings",
                                 "GroupServerFrameTime", stored));
  EXPECT_EQ(stored, "20240102 100000");
  Mv().HandleRTMessage(change);
  Mv().HandleRTMessage(RTMsg(4, "<FrameTime>20240101 100000</FrameTime>"));
  const std::string log = Log();
  size_t n = 0;
  for (size_t p = log.find("RT Message Force Change Server Group"); p != std::string::npos;
       p = log.find("RT Message Force Change Server Group", p + 1))
    ++n;
  EXPECT_EQ(n, 1u);
  EXPECT_NE(log.find("FrameTime [20240102 100000] ServerGroup [B]"), std::string::npos);
}

TEST_F(MgrMvMessagesTest, SymbolAlertRecordsReachTheDataHandleWhenEntitled) {
  CAlertHandle handle;
  vexa::detail::SymbolAlertDataHandleSlot() = &handle;
  CStockAttr attr;
  attr.SetID("2330.TW");
  attr.SetExchID(1);
  CStaticKey::AddStaticAttr(attr);
  QOVSetUserInfo(QOV_INFO_EXCH, "1", "");
  BuildAuthorizedExchangeSet();

  const std::string id(36, 'I');
  auto record = [&](const char* kind, const std::string& ident, const std::string& text) {
    return std::string(kind) + ident + text;
  };
  const std::string alert = "{\"Symbol\":\"2330.TW\",\"Price\":612.5,\"SensorID\":\"old\"}";
  Mv().RunSymbolAlertJob(record("01", id, alert));                    // another kind
  Mv().RunSymbolAlertJob(record("02", id, ""));                       // no text
  Mv().RunSymbolAlertJob(record("02", std::string(36, ' '), alert));  // no identifier
  Mv().RunSymbolAlertJob("02short");                                  // cut short
  PumpPosted();
  EXPECT_TRUE(handle.items.empty());
  EXPECT_EQ(Mv().GetQueuedAlertCount(), 0u);

  Mv().RunSymbolAlertJob(record("02", id, alert));
  ASSERT_TRUE(PumpUntil([&] { return handle.items.size() == 1; }));
  EXPECT_EQ(handle.items[0]->Symbol, "2330.TW");
  EXPECT_EQ(handle.items[0]->SensorID, id);
  EXPECT_DOUBLE_EQ(handle.items[0]->Price, 612.5);
  EXPECT_EQ(handle.items[0]->AuxText1, "text of " + id);

  // A symbol of an exchange the user may not see is not delivered.
  CStockAttr other;
  other.SetID("0700.HK");
  other.SetExchID(7);
  CStaticKey::AddStaticAttr(other);
  Mv().RunSymbolAlertJob(record("02", id, "{\"Symbol\":\"0700.HK\"}"));
  PumpPosted();
  EXPECT_EQ(handle.items.size(), 1u);
  EXPECT_EQ(Mv().GetQueuedAlertCount(), 0u);
  EXPECT_TRUE(Mv().IsSymbolAuthorized("2330.TW"));
  EXPECT_FALSE(Mv().IsSymbolAuthorized("0700.HK"));
  CStaticKey::RemoveStaticAttr("2330.TW");
  CStaticKey::RemoveStaticAttr("0700.HK");
}

TEST_F(MgrMvMessagesTest, StrategySensorResultsAreActedOnByKind) {
  CAlertHandle handle;
  CAlertData data;
  vexa::detail::SymbolAlertDataHandleSlot() = &handle;
  vexa::detail::SymbolAlertDataSlot() = &data;
  // Three digits of kind, a 32-bit length, that many bytes, then the text.
  auto message = [](int kind, const std::string& skipped, const std::string& text) {
    char head[8];
    std::snprintf(head, sizeof head, "%03d", kind);
    std::string out(head, 3);
    const uint32_t n = static_cast<uint32_t>(skipped.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    return out + skipped + text + std::string(1, '\0');
  };
  // Without the factory nothing happens.
  Mv().RunSensorJob(message(2, "", "<KVMsg Type=\"3\"/>"));
  PumpPosted();
  EXPECT_TRUE(data.texts.empty());

  CScriptedFactory factory;
  SetPushMessageFactory(&factory);
  std::atomic<int> actions{0};
  factory.results[1] = CPushAction([&] { ++actions; });
  factory.results[2] = CPushSensorResult{3, nullptr};
  factory.results[3] = 0;
  Mv().RunSensorJob(message(1, "hdr", "sync"));
  Mv().RunSensorJob(message(2, "hdr", "<KVMsg Type=\"3\"/>"));
  Mv().RunSensorJob(message(3, "", "<KVMarketMsg Type=\"0\"/>"));
  PumpPosted();
  EXPECT_EQ(actions.load(), 1);
  EXPECT_EQ(data.texts, (std::vector<std::string>{"<KVMsg Type=\"3\"/>"}));
  EXPECT_EQ(handle.refreshes, 0) << "market type 0 posts nothing";
  EXPECT_EQ(factory.texts[0], "sync") << "the skipped bytes are not part of the text";

  factory.results[3] = 1;
  factory.results[2] = CPushSensorResult{1, nullptr};
  Mv().RunSensorJob(message(3, "", "<KVMarketMsg Type=\"1\"/>"));
  Mv().RunSensorJob(message(2, "", "<KVMsg Type=\"1\"/>"));
  // A result of another type, a kind the factory does not know, and a length past the end.
  factory.results[1] = std::string("wrong");
  Mv().RunSensorJob(message(1, "", "x"));
  Mv().RunSensorJob(message(7, "", "x"));
  std::string cut = message(2, "abcd", "x");
  cut[3] = '\x7F';
  Mv().RunSensorJob(cut);
  PumpPosted();
  EXPECT_EQ(handle.refreshes, 1);
  EXPECT_EQ(data.texts.size(), 1u) << "type 1 is not for the data object";
  EXPECT_EQ(actions.load(), 1);
  EXPECT_NE(Log().find("unexpected result"), std::string::npos);
}

TEST_F(MgrMvMessagesTest, EngineRelayCopiesTheThreeKindsAndIgnoresTheRest) {
  CAlertHandle handle;
  vexa::detail::SymbolAlertDataHandleSlot() = &handle;
  const std::string logout = RTMsg(1, "<FrameTime>20240102 100000</FrameTime><Text>bye</Text>");
  EXPECT_EQ(OnEngineMsgEvent(3, logout.data(), static_cast<int>(logout.size())), 0);
  EXPECT_EQ(OnEngineMsgEvent(-1, logout.data(), static_cast<int>(logout.size())), 0);
  PumpPosted();
  EXPECT_FALSE(Mv().IsForceLogoutPending());
  {
    // The caller's buffer goes right after the call.
    std::string buffer = logout;
    EXPECT_EQ(OnEngineMsgEvent(0, buffer.data(), static_cast<int>(buffer.size())), 1);
    buffer.assign(buffer.size(), 'x');
  }
  ASSERT_TRUE(PumpUntil([&] { return Mv().IsForceLogoutPending(); }));
  EXPECT_EQ(CMgrMv::GetEngineMsgEvent(), &OnEngineMsgEvent) << "the relay is installed";

  // The other two kinds go to the worker (an alert without entitlement is dropped there).
  const std::string alert = "02" + std::string(36, 'I') + "{\"Symbol\":\"NONE\"}";
  EXPECT_EQ(OnEngineMsgEvent(2, alert.data(), static_cast<int>(alert.size())), 1);
  EXPECT_EQ(OnEngineMsgEvent(1, "0", 1), 1);
  PumpPosted();
  EXPECT_TRUE(handle.items.empty());
}

}  // namespace
