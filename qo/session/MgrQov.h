#pragma once
// The data-service session manager: starts the login service, registers the program with it,
// runs the login (silently with the stored name and password, or through the login dialog of
// QovLoginUi.h), takes over the login information, hands the quote engine its authorisation and
// servers and connects it, handles the service's notices (message 1134), and at the end stores
// the authorisation lists and stops the service.
//
// InitPre and TermPos run on the owner's phase thread; everything else on the UI thread, except
// the application poll, which runs on its own thread and shares only the poll flag.

#include <atomic>
#include <map>
#include <string>

#include "QOVObj/QOVObj.h"
#include "QOVObj/QOVUpdate.h"
#include "qo/base/MutexValue.h"
#include "qo/session/MgrBase.h"

class CFrameMgrHost;

class CMgrQov : public CMgrBase {
 public:
  // Login connection states of the service; the frame manager's tray shows them with the quote
  // engine's states 3 to 5 (CMgrMv).
  static constexpr int kNotConnected = 0;
  static constexpr int kLoggingIn = 1;
  static constexpr int kLoggedIn = 2;

  CMgrQov();
  ~CMgrQov() override;

  BOOL InitPre(int* pGoOn) override;
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // nOn 0: logout (mode 0 asks first while logged in). Else mode non-zero: silent login with the
  // stored name and password; mode 0: the login dialog.
  BOOL Connect(int nOn, int nMode) override;
  // The service's connection state (0 not connected, 1 logging in, 2 logged in).
  int GetState() override;
  void SetState(int nState) override;
  // Message 1134: wParam the notice type, lParam its value.
  LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam) override;

  // Starts a login at the active server; the result arrives later as notice type 0 at pNotify
  // (the manager's window when null). FALSE when there is no active server or the service
  // refused to start.
  BOOL HandleConn(const std::string& user, const std::string& password, CWnd* pNotify,
                  const std::string& extra);
  // Takes over the login information into the login record and hands the quote engine its
  // authorisation. 1 (also when the exchange list is empty: the session is then closed, and
  // IsLoginRefused tells so until the next login is taken over).
  int OnLoginSucceeded(CWnd* pOwner, int nFlag);
  BOOL IsLoginRefused() const { return m_bLoginRefused; }

  // The chosen login server (record or typed address with path "qovsvr").
  BOOL GetActiveServer(std::string& host, std::string& path);
  // A copy of the chosen record (an index out of range gives the first); without records one
  // made of the typed address. FALSE when there is nothing to give.
  BOOL GetCurrentServerRecord(QOV_SERVERINFO& record);
  // Selects the n-th (1-based) backup record.
  BOOL SelectBackupServer(int n);
  // Frees and re-reads the server records; an index past the new end becomes 0.
  BOOL RefreshServerList();
  int GetServerCount() const { return m_nServerCount; }
  int GetSelectedServer() const { return m_nSelServer; }
  void SetSelectedServer(int n) { m_nSelServer = n; }
  const std::string& GetTypedAddress() const { return m_strTypedAddress; }
  void SetTypedAddress(const std::string& address) { m_strTypedAddress = address; }

  // The exchanges' authority levels to the quote engine ("id:level" joined by ";").
  void ApplyExchangeAuth();
  // Detect time (login item 27) to the quote-engine manager, then RefreshMVServerInfo.
  void ReadMVLoginSettings();
  // The quote engine's servers from the service into the quote-engine manager's record.
  void RefreshMVServerInfo();
  // Tells the service the application's init state (2 or 3).
  void SetAppInitState(int nState);
  // The data initialisation window over the login dialog (modal); on return the quote engine is
  // reconnected and the start state reported.
  void ShowDataInitDialog(CWnd* pLoginDlg);
  // The request headers of embedded web pages.
  void BuildWebHeaders(std::string& headers);
  // A new data-service password at the service.
  BOOL ChangeDataPassword(const std::string& password);
  void GetQovLastError(std::string& text);
  // The password dialog; does nothing and returns 1 when bSkip is non-zero.
  BOOL ShowChangePasswordDialog(int bSkip);
  // The message id of a login result code; *pRetry tells whether trying again may help.
  static UINT MessageIdForCode(int nCode, int* pRetry);
  // The text shown for a login result code (code 10: the service's own error text).
  std::string MessageTextForCode(int nCode);

  // Registers the close with the service and polls the running applications until fewer than
  // two remain (then the frame manager is closed), 31 rounds pass, or the poll is stopped.
  void StartAppPoll();
  BOOL IsAppPollRunning() const { return m_bPollRunning; }
  int GetPollFlag();
  void SetPollFlag(int nFlag);
  int GetRegistrationId() const { return m_nRegId; }

  // The service's version (message) check, the flag that the user asked for it set first.
  BOOL RequestVersionCheck();
  BOOL RequestMessageCheck();
  BOOL IsVersionCheckRequested() const { return m_bVersionCheckRequested; }
  void ClearVersionCheckRequested() { m_bVersionCheckRequested = FALSE; }
  BOOL IsMessageCheckRequested() const { return m_bMessageCheckRequested; }
  // The system messages up to the login record's number were shown.
  void ConfirmMessages();
  // The update list of the last version notice.
  const CUpItemVector& GetUpdateItems() const { return m_arrUpdateItems; }
  // Among the entries of the named update item that have a URL, the one with the greatest
  // version; FALSE when none is greater than "0.00".
  BOOL FindLatestUpdate(const std::string& item, std::string& version, std::string& file,
                        std::string& url, std::string& extra) const;
  // The quote engine's server group: the default one, or the named next one; the engine's
  // servers are read again on success.
  BOOL ChangeServerGroup(int bDefault, const std::string& group);
  // The exchange-authorisation list dialog.
  void ShowExchangeAuthDialog(CWnd* pOwner);
  // The user value "MsgPump", when given, replaces the program's message-pump mode.
  void ReadMsgPumpOverride();
  // Sets the file's modification time from a server time text (14 digits, UTC+8). FALSE when
  // the text does not parse or the file is missing.
  static BOOL SetFileTimeFromServer(const std::string& path, const std::string& serverTime);

  // The login service's questions about the installed programs (context: the installed-program
  // table). Version: "version,language,name" of the named program. Config: "file,time" of its
  // configuration file, the time as server time. SysMsg: the system-message number to ask from.
  static int OnVersionInfo(LPCSTR key, LPSTR out, int size, void* context);
  static int OnConfigInfo(LPCSTR key, LPSTR out, int size, void* context);
  static int OnSysMsgInfo(LPCSTR key, LPSTR out, int size, void* context);

  // The stored login data as the login service's answer document ("Result", "Data" with Code
  // 0): the login record's texts and value map, the quote engine's servers, "SysMsgSeq", the
  // stored authorisation lists and help sites. Put into strXml and returned.
  std::string BuildLoginDataXml(std::string& strXml);
  // Joins the records into an authorisation list ("#" between entries, "&" between the seven
  // fields) and stores it as "<prefix>Auth" of section "Settings". FALSE, nothing written,
  // without records.
  BOOL SaveAuthToRegistry(const std::string& prefix, const QOV_AUTHINFO* pRecords, int nCount);
  // Every name and help-site address as a value of section "HelpPath". TRUE.
  BOOL SaveHelpPaths(const std::map<std::string, std::string>& paths);

  // Ends an open session (and the engine's connections), then logs in silently again.
  void DoReLogin();
  // Service command record (notice type 3).
  LRESULT OnServiceCommand(const QOV_NOTIFY_CMD& record);

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void OnDupUser();
  // Notices of the update service: a new version, changed configuration files, new system
  // messages.
  int DiffVersion();
  void DiffConfig();
  void DiffMessage();
  // The maker's programs running for this user; the poll ends the program once it is alone.
  virtual int CountRunningApps();
  // Downloads a configuration file to target (backupFolder keeps the old one): a GET with the
  // system's proxy settings, at most 16 MiB, 30 s in all; the file is replaced whole. FALSE when
  // the answer is not a whole 200 or the file cannot be written (MgrQovDownload.cpp).
  virtual BOOL DownloadConfigFile(const std::string& url, const std::string& target,
                                  const std::string& backupFolder);

 private:
  QOV_SERVERINFO* Records() const { return static_cast<QOV_SERVERINFO*>(m_pOwnedBlock); }
  void FreeServerRecords();
  void StartPollThread(CFrameMgrHost* pFrameMgr);
  void PollThread(HWND hFrameMgr, CFrameMgrHost* pFrameMgr);
  void StopAppPoll();
  void ShowPopupLogout(int nCode);
  void ShowNotice(const char* logText, int nKind, const std::string& body,
                  const std::string& heading, const std::string& link, UINT nCmdId);

  int m_nServerCount = 0;
  int m_nSelServer = 0;
  std::string m_strTypedAddress;
  CMutexValue m_pollFlag;  // the application poll runs while it is 1
  int m_nRegId = -1;
  HANDLE m_hPollThread = nullptr;
  std::atomic<BOOL> m_bPollRunning{FALSE};
  CUpItemVector m_arrUpdateItems;
  BOOL m_bMessageCheckRequested = FALSE;
  BOOL m_bVersionCheckRequested = FALSE;
  BOOL m_bLoginRefused = FALSE;
};
