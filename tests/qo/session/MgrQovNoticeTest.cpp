// The data-service manager's notices (message 1134): which reach the market-data hub, a record
// whose type is not the notice's, the offline notice, the end of the manager; and what a login
// hands the service and takes from it (the machine's adapter addresses, the system-message
// number).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "FakeFrameMgr.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "SessionFixture.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

constexpr UINT kOffline = 1455;

// The hub keeps the data-service notices it gets, with the record's first bytes.
class CNoticeHub : public CStockMgr {
 public:
  struct Notice {
    WPARAM type;
    int32_t code;     // first 32-bit field of the record
    int32_t command;  // the field at byte 72 (service commands)
  };
  std::vector<Notice> m_notices;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != QOV_NOTIFY_MESSAGE)
      return CStockMgr::OnMessage(message, wParam, lParam, pResult);
    Notice n{wParam, 0, 0};
    const auto* record = reinterpret_cast<const BYTE*>(lParam);
    std::memcpy(&n.code, record, sizeof n.code);
    std::memcpy(&n.command, record + 72, sizeof n.command);
    m_notices.push_back(n);
    *pResult = 0;
    return TRUE;
  }
};

// The frame manager also counts the offline message.
class CNoticeFrameMgr : public CFakeFrameMgr {
 public:
  int m_nOffline = 0;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == kOffline) {
      ++m_nOffline;
      *pResult = 0;
      return TRUE;
    }
    return CFakeFrameMgr::OnMessage(message, wParam, lParam, pResult);
  }
};

class MgrQovNoticeTest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &m_ui; }
  void SetUpBeforeUi() override {
    m_folder = QoTestScratch() / "MgrQovNotice";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    SetModuleFolderOverride(m_folder.string());
    ASSERT_TRUE(QoLog().Open((m_folder / "Log").string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.m_pFrameMgr = &m_frameMgr;
    m_pPrevHub = g_pStockMgr;
    g_pStockMgr = &m_hub;
    ASSERT_TRUE(m_catcher.CreateTop(0, 0, 10, 10));
    // Notices sent to the catcher are kept for the test to hand on.
    m_catcher.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      *result = 0;
      return msg == QOV_NOTIFY_MESSAGE;
    };
  }
  void TearDownAfterUi() override {
    m_catcher.DestroyWindow();
    m_hub.DestroyWindow();
    g_pStockMgr = m_pPrevHub;
    m_app.m_pFrameMgr = nullptr;
    m_frameMgr.DestroyWindow();
    QoLog().Close();
    SetModuleFolderOverride("");
  }
  void StartWithHub() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_hub.Create(&m_parent, 1001));
    PumpPosted();
  }
  // A service command that comes back to this program as a waiting record; its key.
  LPARAM CatchCommandRecord(int command) {
    m_catcher.Clear();
    QOVSetNotify(m_catcher.GetSafeHwnd());
    const int sent = QOVCall("", -1, command, "");
    QOVSetNotify(Mgr()->GetSafeHwnd());
    if (!sent || !PumpUntil([&] { return m_catcher.Count(QOV_NOTIFY_MESSAGE) == 1; })) return 0;
    return m_catcher.Last(QOV_NOTIFY_MESSAGE)->lParam;
  }
  std::string LogText() {
    const std::string path = QoLog().GetFilePath();
    QoLog().Close();
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  CPopupUi m_ui;
  CNoticeFrameMgr m_frameMgr;
  CNoticeHub m_hub;
  CStockMgr* m_pPrevHub = nullptr;
  CRecordingWnd m_catcher{"catcher"};
  std::filesystem::path m_folder;
};

TEST_F(MgrQovNoticeTest, LoginResultsAndRecordsReachTheHubOtherNoticesDoNot) {
  ASSERT_NO_FATAL_FAILURE(StartWithHub());

  // 999 is handed on without handling: the session stays as it was.
  EXPECT_EQ(Mgr()->OnDataNotify(0, 999), 0);
  ASSERT_EQ(m_hub.m_notices.size(), 1u);
  EXPECT_EQ(m_hub.m_notices[0].type, 0u);
  EXPECT_EQ(m_hub.m_notices[0].code, 999);
  EXPECT_TRUE(m_ui.m_popups.empty());

  // A refused login closes the session, tells the user, and the hub hears the code.
  EXPECT_EQ(Mgr()->OnDataNotify(0, 2), 0);
  ASSERT_EQ(m_hub.m_notices.size(), 2u);
  EXPECT_EQ(m_hub.m_notices[1].code, 2);
  EXPECT_EQ(m_ui.m_popups.size(), 1u);

  // The offline notice goes to the frame manager only.
  m_hub.m_notices.clear();
  EXPECT_EQ(Mgr()->OnDataNotify(11, 0), 1);
  PumpPosted();
  EXPECT_EQ(m_frameMgr.m_nOffline, 1);
  EXPECT_TRUE(m_hub.m_notices.empty());

  // A service command's record: handled, then handed on with its bytes.
  const LPARAM key = CatchCommandRecord(6);
  ASSERT_NE(key, 0);
  EXPECT_EQ(Mgr()->OnDataNotify(QOV_NOTIFY_COMMAND, key), 0);
  ASSERT_EQ(m_hub.m_notices.size(), 1u);
  EXPECT_EQ(m_hub.m_notices[0].type, static_cast<WPARAM>(QOV_NOTIFY_COMMAND));
  EXPECT_EQ(m_hub.m_notices[0].command, 6);
  PumpPosted();
  EXPECT_EQ(m_frameMgr.m_commands, std::vector<UINT>{1930});
}

TEST_F(MgrQovNoticeTest, ARecordOfAnotherTypeIsDroppedAndTheEndedManagerHearsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWithHub());
  const LPARAM key = CatchCommandRecord(6);
  ASSERT_NE(key, 0);
  // The notice says 9, the waiting record is a command: neither handled nor handed on.
  EXPECT_EQ(Mgr()->OnDataNotify(9, key), 0);
  // The record was handed out once: the notice that names it now finds none.
  EXPECT_EQ(Mgr()->OnDataNotify(QOV_NOTIFY_COMMAND, key), 0);
  PumpPosted();
  EXPECT_TRUE(m_hub.m_notices.empty());
  EXPECT_TRUE(m_frameMgr.m_commands.empty());

  Mgr()->TermPre();
  Mgr()->TermPos();
  EXPECT_EQ(Mgr()->OnDataNotify(11, 0), 0);
  EXPECT_EQ(Mgr()->OnDataNotify(0, 2), 0);
  PumpPosted();
  EXPECT_EQ(m_frameMgr.m_nOffline, 0);
  EXPECT_TRUE(m_hub.m_notices.empty());
  EXPECT_TRUE(m_ui.m_popups.empty());
}

TEST_F(MgrQovNoticeTest, TheSystemMessageNumberIsA32BitNumberWhoseAllOnesMeansNone) {
  ASSERT_NO_FATAL_FAILURE(StartWithHub());
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"17", 17}, {"-1", 17}, {"4294967295", 17}, {"42", 42}};
  CLoginInfo* info = GetLoginInfo();
  info->m_nSysMsgSeq = info->m_nSysMsgSeqShown = 5;
  ASSERT_TRUE(QOVSetLoginInfo(QOV_INFO_EXCH, "1,2"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(QOVSetLoginInfo(QOV_INFO_SYSMSG_SEQ, c.text));
    EXPECT_EQ(Mgr()->OnLoginSucceeded(nullptr, 0), 1);
    EXPECT_EQ(info->m_nSysMsgSeq, c.expected);
    EXPECT_EQ(info->m_nSysMsgSeqShown, c.expected);
  }
}

TEST_F(MgrQovNoticeTest, TheLoginSendsTheAdapterAddressesAsThreeDigitDecimals) {
  ASSERT_NO_FATAL_FAILURE(StartWithHub());
  // The adapters with a hardware address other than all zeros.
  std::vector<std::string> expected;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
    std::ifstream in(entry.path() / "address");
    std::string mac;
    if (std::getline(in, mac) && mac.size() == 17 && mac != "00:00:00:00:00:00")
      expected.push_back(mac);
  }
  GetLoginInfo()->m_strName = "demo";
  GetLoginInfo()->m_strPassword = "s3cret!";
  ASSERT_TRUE(Mgr()->Connect(1, 1));
  const std::string log = LogText();
  const std::string marker = "** Login ** Qov HandleConn: MAC Address = ";
  const size_t at = log.find(marker);
  ASSERT_NE(at, std::string::npos) << log;
  const std::string list = log.substr(at + marker.size(), log.find('\n', at) - at - marker.size());

  std::vector<std::string> sent;
  for (size_t from = 0; from <= list.size() && !list.empty();) {
    const size_t semi = list.find(';', from);
    sent.push_back(list.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  ASSERT_EQ(sent.size(), expected.size()) << list;
  const std::regex form("[0-9]{3}(-[0-9]{3}){5}");
  for (const std::string& mac : sent) {
    EXPECT_TRUE(std::regex_match(mac, form)) << mac;
    EXPECT_NE(mac, "000-000-000-000-000-000");
  }
  // Each adapter's bytes in decimal.
  for (const std::string& mac : expected) {
    unsigned b[6] = {};
    ASSERT_EQ(
        std::sscanf(mac.c_str(), "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]), 6);
    char text[32];
    std::snprintf(text, sizeof text, "%03u-%03u-%03u-%03u-%03u-%03u", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    EXPECT_NE(list.find(text), std::string::npos) << text << " in " << list;
  }
  Mgr()->Connect(0, 1);
}

}  // namespace
