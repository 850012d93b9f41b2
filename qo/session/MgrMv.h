#pragma once
// The quote-engine session manager: starts and stops the quote engine and its client library,
// connects the engine's history database and real-time feed, and is the one window that reads
// every engine notice (message 1124) out of the ring and hands it on to the market-data hub.
//
// InitPre and TermPos run on the owner's phase thread; everything else on the UI thread.
//
// Built so far: the engine's start and end, the binding of this window, the connections (data
// mode from the login record), the connection status notices (the switch to pull mode on a
// failed first connection, the server-group swap), the engine's relogin and duplicate-session
// notices, the engine's warnings, the exchange subscriptions, the forwarding of notices, and the
// engine's pushed messages (MgrMvMessages.cpp: server messages on this window, strategy-sensor
// and symbol-alert messages on the worker queue).

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "VexaSymbolAlertData/VexaSymbolAlertData.h"
#include "feed/Messages.h"
#include "qo/session/MgrBase.h"
#include "qo/ta/TAWorkerQueue.h"
#include "server/MVProxy2/MVProxy.h"

// The quote engine's servers as the login service hands them over.
using MVServerRecord = QOV_MVSINFO;

// Logs out through the login manager (the trading manager in editions that log in through the
// trading service, else the data-service manager): its Connect (0, nMode); when it agreed, the
// quote engine disconnects, the automatic logout time is cleared and the manager's state is 0.
BOOL LogoutThroughLoginMgr(int nMode);

class CMgrMv : public CMgrBase {
 public:
  // Connection states (GetState); the frame manager's tray shows them after the data service's
  // states 0 to 2 (CMgrQov).
  static constexpr int kConnected = 3;
  static constexpr int kConnecting = 4;
  static constexpr int kDisconnected = 5;
  // Connect masks.
  static constexpr int kRealtime = 1;
  static constexpr int kDatabase = 2;

  CMgrMv();

  // Starts the engine: its base folder is the program folder, its data set the user's
  // "DataSet" setting (string 10018 when none).
  BOOL InitPre(int* pGoOn) override;
  // Creates the window, binds the client library to it and sets the authorisation. The
  // providers connect after the login (the data-service manager calls Connect).
  BOOL InitPos(CWnd* pParent) override;
  // Disconnects (the feed before the database) and unbinds the client library.
  BOOL TermPre() override;
  // Ends the engine's data and the engine.
  BOOL TermPos() override;
  // nWhat: kRealtime, kDatabase or both. On: FALSE when a provider refuses (message 37055 or
  // 37056 is shown and the state stays disconnected).
  BOOL Connect(int nOn, int nWhat) override;
  int GetState() override { return m_nState; }
  void SetState(int nState) override { m_nState = nState; }
  // Message 1124: wParam the notice type, lParam the ring index. 0, or 1 for a relogin notice.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;
  // A notice already read out of the ring: handled, then handed on. Same result as OnDataNotify.
  LRESULT HandleNotice(int nType, BYTE* pRecord);

  // Asks the data service for another server group and reconnects to it. Always 1; without a
  // group to swap to the connections stay as they are.
  int SwapServerGroup(int bDefault, const std::string& group);
  // The engine asked for a new login at the frame's date ("YYYYMMDD") and time ("hhmmss"): a
  // relogin runs after a spread-out delay unless the user is logged out, already logged in
  // later, or one is pending.
  void RequestRelogin(const std::string& date, const std::string& time);
  BOOL IsReloginPending() const { return m_nReloginTimer != 0; }

  // The region the engine serves: stored upper-cased; an empty text stores "TW".
  void SetRegion(const std::string& region);
  const std::string& GetRegion() const { return m_strRegion; }

  // Comma-separated exchange ids and pull frequencies, paired in order up to the shorter list;
  // pairs with an id of 0 or less, or a negative frequency, are skipped. FALSE when either text
  // is empty.
  BOOL SetPullFrequencies(const std::string& exchanges, const std::string& frequencies);
  // 0: every exchange the engine has subscribed is removed. 1: the engine's exchanges are made
  // the login record's "DefExchPush" list (nothing changes while that list is empty).
  void SyncExchanges(int bOn);
  // The exchange ids subscribed now: entry i holds the text of exchange i+1, else empty.
  const std::vector<std::string>& GetExchangeSlots() const { return m_arrExchanges; }
  // The data-refresh dialog over the main frame of pWnd, unless a guarded command runs.
  void ShowDataRefreshDialog(CWnd* pWnd);
  // The communication-log text of an engine warning: types 1 to 4 their own text followed by
  // the on or off text, any other type one text alone.
  static std::string WarningText(int nType, BOOL bOn);

  MVServerRecord& GetServerRecord() { return *static_cast<MVServerRecord*>(m_pOwnedBlock); }
  void SetRTVersion(int n) { m_nRTVersion = n; }
  int GetRTVersion() const { return m_nRTVersion; }
  void SetDetectTime(int n) { m_nDetectTime = n; }
  int GetDetectTime() const { return m_nDetectTime; }
  void SetConnectedSinceLogin(int n) { m_nConnectedSinceLogin = n; }
  int GetConnectedSinceLogin() const { return m_nConnectedSinceLogin; }
  // The connect that ends a login dialog: real-time and database feeds, counted afresh.
  void ConnectAfterLogin() {
    SetConnectedSinceLogin(0);
    Connect(1, kRealtime | kDatabase);
  }
  // Status-105 notices since the last successful connection.
  int GetRetryCount() const { return m_nRetryCount; }
  // The exchanges of "\DefExch.xml" in the program folder ("ID" of every
  // "//Result/Exchange/Type", trimmed, joined by commas); "1,2,3,4,5,6,7,8,9" when the file
  // cannot be read or lists none.
  static std::string GetDefaultExchanges();
  // Keys ("%d %d %s": date, sequence, source) of the instance messages already shown.
  std::vector<std::string>& GetReadMessages() { return m_readMessages; }
  // Writes the read list and the sources' sequences that new messages changed (one write for
  // the messages that came together; it runs by itself after them).
  void SaveReadMessages();

  static constexpr UINT_PTR kReloginTimer = 1;

  // ---- Pushed messages of the engine ----
  // Messages of this window.
  static constexpr UINT kRTMessageMsg = 1145;      // wParam a heap text (ours), lParam its length
  static constexpr UINT kSensorMessageMsg = 1127;  // the same, for the worker
  static constexpr UINT kAlertItemMsg = 1146;      // wParam 2: the oldest queued alert item
  static constexpr UINT kAlertRefreshMsg = 1147;   // wParam 1
  static constexpr UINT kReadListSaveMsg = 1148;   // writes the read list of the messages before
  static constexpr UINT_PTR kForceLogoutTimer = 2;

  // The callback the engine calls with its pushed messages while this manager is connected
  // (the news layer's relay installs it; null: none is registered).
  static void SetEngineMsgEvent(MVMsgEventProc pfn);
  static MVMsgEventProc GetEngineMsgEvent();

  // Each takes a heap copy of a message (new[], owned from now on) of nLength bytes. Any
  // thread. 1; 0 when it could not be handed on (the copy is freed then).
  int PostRTMessage(char* pData, int nLength);
  int QueueSensorMessage(char* pData, int nLength);
  int QueueSymbolAlert(char* pData, int nLength);

  // A real-time server message (an XML text): forced logout, relogin, instance message or forced
  // server-group change, when it is for this application and user. A text that does not parse
  // is logged and dropped.
  void HandleRTMessage(const std::string& text);
  // The worker's jobs (public for tests, which run them on their own thread).
  void RunSensorJob(const std::string& data);
  void RunSymbolAlertJob(const std::string& data);

  // Whether the user may see the symbol's exchange; the exchange of a known symbol is kept.
  BOOL IsSymbolAuthorized(const std::string& symbolId);

  BOOL IsForceLogoutPending() const { return m_nForceLogoutTimer != 0; }
  const std::string& GetForceLogoutText() const { return m_strForceLogoutText; }
  // Alert items waiting for the UI thread.
  size_t GetQueuedAlertCount();
  CTAWorkerQueue& GetWorkerQueue() { return m_workerQueue; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void OnSystemStatus(int nCode);
  void OnWarning(const NotifyWarning& warning);
  void OnDiffSession();
  void LogServer(const char* pszWhich);
  // Message handlers of the pushed messages (MgrMvMessages.cpp).
  BOOL OnPushedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  void OnForceLogoutTimer();
  void HandleInstanceMessage(const void* pRoot, unsigned nSeqNo);
  // FALSE when the key is in the read list already; otherwise it is added.
  bool AddReadMessage(const std::string& key);
  // The source's last sequence, also one not yet written.
  int SourceSequence(const std::string& source);
  void ScheduleReadMessagesSave();

  std::vector<std::string> m_arrExchanges = std::vector<std::string>(12);
  std::vector<std::string> m_readMessages;
  // What the read list's next write takes: its keys for the lookup, the sources' sequences.
  struct CReadState {
    std::unordered_set<std::string> index;
    std::map<std::string, int> sources;
    bool dirty = false;
    bool savePosted = false;
  } m_readState;
  int m_nConnectedSinceLogin = 0;
  int m_nRTVersion = 0;
  int m_nDetectTime = 30;
  int m_nState = kDisconnected;
  int m_nRetryCount = 0;
  UINT_PTR m_nReloginTimer = 0;
  std::string m_strRegion = "TW";

  // ---- Pushed messages of the engine ----
  UINT_PTR m_nForceLogoutTimer = 0;
  std::string m_strForceLogoutText;
  CTAWorkerQueue m_workerQueue;
  // Filled by the worker's symbol-alert jobs, drained by message 1146.
  std::mutex m_alertLock;
  std::deque<VexaSymbolAlertItemPtr> m_alertQueue;
  // Exchange numbers of the symbols asked about (UI thread).
  std::map<std::string, int> m_symbolExchanges;
};
