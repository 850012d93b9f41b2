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
// notices, and the forwarding of notices. Exchange subscriptions, pushed server messages and
// warnings wait for the client library's calls.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/session/MgrBase.h"
#include "QOVProxy/QOVProxy.h"

// The quote engine's servers as the login service hands them over.
using MVServerRecord = QOV_MVSINFO;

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

  static constexpr UINT_PTR kReloginTimer = 1;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void OnSystemStatus(int nCode);
  void OnDiffSession();
  void LogServer(const char* pszWhich);

  std::vector<std::string> m_readMessages;
  int m_nConnectedSinceLogin = 0;
  int m_nRTVersion = 0;
  int m_nDetectTime = 30;
  int m_nState = kDisconnected;
  int m_nRetryCount = 0;
  UINT_PTR m_nReloginTimer = 0;
  std::string m_strRegion = "TW";
};
