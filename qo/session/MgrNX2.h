#pragma once
// The trade-service session manager: the broker trading services the trading proxy knows, in the
// proxy's order (the position is the service index of every operation), their connection state,
// the service menu and the forwarding of trade notices (message 1174) to registered windows.
// UI thread only, apart from the phases the owner runs on its phase thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/session/MgrBase.h"
#include "qo/session/TradeSvcBase.h"
#include "qoUtil/RequestTracker.h"

class CMenu;
class CTradeMessageDlg;
class ITradeLoginUi;

class CMgrNX2 : public CMgrBase {
 public:
  // Posted to itself: ask for a new trade password (wParam 0) or log the session out (1); the
  // certificate prompt.
  static constexpr UINT kPasswordMsg = 1454;
  static constexpr UINT kCAPromptMsg = 1460;
  CMgrNX2();
  ~CMgrNX2() override;

  BOOL InitPre(int* pGoOn) override;
  BOOL InitPos(CWnd* pParent) override;
  BOOL TermPre() override;
  BOOL TermPos() override;
  // Service 0 logs in (nParam: silently) or out (nParam: without asking).
  BOOL Connect(int nOn, int nParam) override { return Connect(0, nOn, nParam); }
  // Service 0's connection state.
  int GetState() override { return TradeConnState(0); }
  void SetState(int nState) override { TradeConnState(0, nState, 0); }

  // ---- Service list ----
  int GetTradeServiceCount() const { return static_cast<int>(m_arrServices.size()); }
  CTradeSvcBase* GetTradeServiceAt(int nIndex) const;
  CTradeSvcBase* FindTradeServiceById(const std::string& id) const;
  int FindTradeServiceIndex(const std::string& id) const;
  // The id text of the trade service at that index; empty when there is none.
  std::string GetTradeServiceId(int nIndex) const;
  // The service's connection object, or null; no reference is added.
  ITSObject* GetTSObject(int nIndex) const;
  ITSObject* GetTSObject(const std::string& id) const;
  // A non-empty UID becomes the service's current trade UID; the current one (empty for an
  // invalid index).
  std::string TradeUid(int nIndex, const std::string& newUid);
  // Every service reads its display name from its configuration again; the UID manager learns it.
  void RegisterServiceNames();

  // ---- Connection ----
  // 0 not connected (also without a connection object), 1 logging in, 2 connected.
  int TradeConnState(int nIndex);
  // Sets the state; nothing happens when it is already that state and bForce is 0.
  void TradeConnState(int nIndex, int nState, int bForce);
  // Logs the service in (nParam the silent flag of DoTradeConnect) or out (nParam skips the
  // question of DoTradeDisconnect), then starts or stops what hangs on its session: trade data,
  // the message channel, the cached trade data and accounts. 1 when the login or logout was done.
  int Connect(int nIndex, int bOn, int nParam);
  // Unless bSkipQuestions: asks before a connected service is logged out (No: 0) and resets its
  // certificate plug-ins. Then DoTradeLogout.
  int DoTradeDisconnect(int nIndex, int bSkipQuestions);
  // Marks the service disconnected, sends the logout request without waiting, saves the UID
  // associations and forgets the service's UIDs. 1, or 0 for an invalid index.
  int DoTradeLogout(int nIndex);
  // Starts (bOn) or stops the service's trade-data processing.
  void SetTradeDataProcessing(int nIndex, int bOn);

  // ---- Menus and notices ----
  // A popup per service (log-in 1950 + i, log-out 1975 + i) under its display name; 0 without
  // a menu.
  int BuildTradeServiceMenu(CMenu* pParent);
  // Only message 1174 is taken; a window is registered once.
  void AddNotifyWnd(UINT nMsg, HWND hWnd);
  void RemoveNotifyWnd(UINT nMsg, HWND hWnd);
  // The service menu's commands: 1950 + i logs service i in when it is not connected, 1975 + i
  // logs it out when it is (state 1 or 2). TRUE when the id is one of them.
  BOOL OnServiceMenuCommand(UINT nID);

  // Wakes the trade-data worker of the service (every service for an empty id) to check its
  // trading dates; 0 for an unknown service.
  int SignalTradeDateCheck(const std::string& id);
  // Flags the holding lists of the type (1 stocks, 2 futures and options, 3 Hong Kong) of the
  // service (every service for an empty id) for refreshing and wakes its worker; 0 for an
  // unknown service.
  int SignalTradeService(const std::string& id, int nHoldingType);
  int SignalTradeServiceAt(int nIndex, int nHoldingType);

  // ---- Service queries (MgrNX2Login.cpp) ----
  // The service's trade server and path from its configuration, else (with bRegistry) the last
  // data-service server and path of the registry; 1 when both texts are known.
  int GetTradeServerPath(std::string& server, std::string& path, int nIndex, int bRegistry);
  // The named value of the trade login's extra text without its tags; 0 when there is none.
  int GetLoginExtraValue(const std::string& name, std::string& value);
  // Service 0's web login page for its first account, opened in the program's own browser
  // ("ohttps/halpac://" or "ohttp/halpac://"); 0 without a service, configuration or account.
  int GetWebLoginUrl(std::string& url);
  // The configured web login path with the login query (string 47450 filled with the trade id
  // and the account) and the scheme of the program's own browser.
  static std::string MakeWebLoginUrl(const std::string& path, const std::string& tradeId,
                                     const std::string& account);

  // ---- Trade login (MgrNX2Login.cpp) ----
  // The login command of a service: silent (start-up) or through the trade login dialog.
  int DoTradeConnect(int nIndex, int bSilent);
  // Sends one login request and takes its answer over. bFresh 0 re-logs a service that keeps
  // its accounts; nAccType and nSeparate -1 follow the login record and the edition.
  int HandleConn(int nIndex, CWnd* pOwner, int bFresh, int nAccType, int nSeparate);
  int HandleConnResult(int nIndex, ITSResultLogin* pLogin, int nSeparate, CWnd* pOwner, int bFresh);
  // The logout request, not waited for.
  int SendLogoutRequest(int nIndex);
  int ReloginTradeService(const std::string& id, int nIndex, CWnd* pOwner, int nAccType);
  // Further UIDs of the customer on a logged-in service.
  int ConnectUid(const std::string& id, const std::string& uid, const std::string& password,
                 int bConnect, CWnd* pOwner);
  int HandleConnUID(const std::string& id, const std::string& uid, const std::string& password,
                    CWnd* pOwner);
  int HandleDisconnUID(const std::string& id, const std::string& uid, CWnd* pOwner);
  // Makes another logged-in UID of the service the working one: its accounts and certificate
  // requirements replace those of the service's connection object. 0 for an unknown UID.
  int SwitchUid(const std::string& id, const std::string& uid);
  // The re-login dialog for another account of the trading model's active service.
  int LoginOtherAccount();
  // Identity number -> trade key ("...###<GUID>") of accounts whose agreement is still open.
  void OpenAgreementPages(const std::map<std::string, std::string>& agreements);
  // Null restores the default.
  void SetTradeLoginUi(ITradeLoginUi* pUi) { m_pLoginUi = pUi; }
  // The installed windows around the trade login, or the default ones.
  ITradeLoginUi& LoginUi();

  // ==== Certificates, sign check and trade password (MgrNX2CA.cpp) ====
  // The certificate requirements of the service's accounts after a login (of the kind only):
  // the broker's notices shown, the certificate prompt posted (1460), the states reported. 1.
  int SetupCA(int nIndex);
  int SetupTypeCA(int nIndex, int nType);
  // The requirement of the kind: its notice shown; bNeedState when it requires a certificate,
  // bNeedPrompt when its sign check must run. 1, or 0 without an object.
  int CheckAccountCA(ITSObject* pObject, const std::string& idno, int nType, int& bNeedState,
                     int& bNeedPrompt);
  // The broker's certificate notice of the account kind and identity number, in the trade
  // message dialog of the key "kind-idno". 0 when the dialog cannot be made.
  int ShowCANotice(const std::string& notice, const std::string& idno, int nType);
  // The certificate states of the active service's accounts of the kind (-1 every kind), each
  // certificate once.
  void ReportCAStatus(int nType);
  // 1 and the state when the certificate plug-in told it.
  int QueryCAStatus(int& nState, int nType, const std::string& idno);
  void ShowCAStatusMessage(int nType, int nState);
  // The message box text of a state; empty for a state that shows nothing.
  static std::string CAStatusText(int nType, int nState);
  // Command 7002: tells the certificate plug-in the working UID and the text; 1 when it took it.
  int NotifyCAPlugin(int nCommand, const std::string& text);
  // Lets the certificate plug-ins of the service's requirements drop their data.
  void ResetCAPlugins(int nIndex);
  // The sign check of a requirement at the trading server; 1 when it answered (its message is
  // the last error then).
  int SignCheck(ITSObject* pObject, const NXP_CA_RECORD* pCA);
  // Changes a password at the trading server (kind 0: the trade UID's); 1 on success, when the
  // stored account passwords and the login service's password follow.
  int ChangePwd(int nIndex, const std::string& newPassword, const std::string& prefix, int nKind,
                const std::string& target);
  int UpdateAccountPassword(int nIndex, const std::string& prefix, const std::string& target,
                            const std::string& newPassword);
  // Whether an account of the service must change its password (bFromNotice 0: the dialog is
  // asked for with 1454; 1 with an account: only that account, posted with it).
  int CheckPasswordChange(int nIndex, int bFromNotice, const NXP_ACCOUNT_RECORD* pAccount);
  // The change-password dialog of the service; 0 when another guarded command runs.
  int ShowChangePasswordDialog(int nIndex, int bFromNotice);
  // The open certificate notices, by key.
  int GetCANoticeCount() const { return static_cast<int>(m_mapCANotices.size()); }
  CTradeMessageDlg* FindCANotice(const std::string& key) const;

  CRequestTracker& GetRequestTracker() { return m_tracker; }
  const std::string& GetLastError() const { return m_strLastError; }
  int GetLastLoginCode() const { return m_nLastLoginCode; }
  int GetLastErrorCode() const { return m_nLastErrorCode; }

  // ---- The server the communication status shows (MgrNX2Server.cpp) ----
  // The trading service's server and path (the active service when serviceId is empty); with
  // bFallback the last ones the registry keeps ("LastServer", "LastPath" of "Settings"). TRUE
  // when both are non-empty.
  BOOL GetServerAndPath(std::string& server, std::string& path, const std::string& serviceId,
                        BOOL bFallback);

  void ClearLastError() {
    m_strLastError.clear();
    m_nLastErrorCode = 0;
  }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT OnTradeNotify(WPARAM wParam, LPARAM lParam);

 private:
  std::vector<std::unique_ptr<CTradeSvcBase>> m_arrServices;
  CRequestTracker m_tracker;
  std::string m_strLastError;
  int m_nLastLoginCode = 0;
  int m_nLastErrorCode = 0;
  std::vector<HWND> m_arrNotifyWnds;
  BOOL m_bProxyStarted = FALSE;
  ITradeLoginUi* m_pLoginUi = nullptr;  // not owned
  std::map<std::string, std::unique_ptr<CTradeMessageDlg>> m_mapCANotices;

  // Messages 1454 and 1460.
  LRESULT OnPasswordMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnCAPromptMessage(WPARAM wParam, LPARAM lParam);
  // The last error of a failed step of SignCheck or ChangePwd: the format filled with the reason.
  void FailWith(UINT nFormat, const std::string& reason);

  // The trading model's settings of the user who logged in (trade-login edition).
  void LoadTradeSettings(ITSResultLogin* pLogin);
  // The data-service login that comes with a trade login in the trade-login edition.
  int TakeDataServiceLogin(ITSResultLogin* pLogin, const std::string& uid, CWnd* pOwner);
  // A login dialog is the frame manager's current modal dialog.
  static BOOL IsLoginDialogOpen();
  // Whether any service is logging in or logged in.
  BOOL AnyServiceConnected();
  // The last error becomes the internal-failure text naming the failing line.
  void InternalFailure(int nLine);
  // Sends the login request (its password is wiped from info) and waits for the answer; 1 with
  // the answer in *ppResult (a new reference), else 0 with the last error set.
  int RunLoginRequest(ITSObject* pObject, NXP_LOGIN_INFO& info, const char* where,
                      ITSResult** ppResult);
};
