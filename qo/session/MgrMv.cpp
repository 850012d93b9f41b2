#include "qo/session/MgrMv.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TimeCostLog.h"
#include "qo/base/AppHost.h"
#include "qo/base/StockMgrLink.h"
#include "qoTrade/StockMgr2.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrDDE.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/QovLoginUi.h"
#include "qo/services/DataRefreshDlg.h"
#include "qoCommon/QoModal.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Time.h"

namespace {

using session::detail::FieldText;
using session::detail::kDefaultDataSet;

constexpr UINT kEngineText1 = 10012;
constexpr UINT kEngineText2 = 10013;
constexpr UINT kDBConnectFailed = 37055;
constexpr UINT kRTConnectFailed = 37056;
constexpr UINT kRetryCommLogText = 38987;
// Engine warnings: types 1 to 4 have their own text, followed by the on or off text.
constexpr UINT kWarningTypeFirst = 64966;
constexpr UINT kWarningOther = 64960;
constexpr UINT kWarningOn = 65005;
constexpr UINT kWarningOff = 65006;

// The reader's copy of a notice: room beyond the ring's payload for what a record may grow to.
constexpr int kNotifyBufferSize = 472;

// The real-time data mode from the login record's "RTMode" and "NonAutoRTOption".
int DataMode(int nRTMode, int nNonAutoOption, const char** ppText) {
  if (nRTMode == 2) {
    *ppText = "Http Auto";
    return 3;
  }
  if (nRTMode == 1 && nNonAutoOption == 0) {
    *ppText = "Http Pulling";
    return 2;
  }
  if (nRTMode == 1 && nNonAutoOption == 1) {
    *ppText = "Http Streamming";
    return 1;
  }
  *ppText = "Auto";
  return 0;
}

void ShowConnectFailure(UINT nTextId) {
  const std::string text = win::LoadStringText(nTextId);
  ShowFrameMessage(text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
}

// The frame manager's tray follows the connection; nothing to show before it exists.
void SetTrayState(int nState) {
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->SetConnectionState(nState, "");
}

// The few notices this manager reads itself, by name (the windows read theirs through the
// hub's typed view, in a layer above this one).
int32_t EngineStatusOf(const BYTE* record) {  // a system status: the status first
  int32_t status = 0;
  std::memcpy(&status, record, sizeof status);
  return status;
}

int32_t ExchSymbolCountOf(const BYTE* record) {
  int32_t count = 0;
  std::memcpy(&count, record + offsetof(NotifyExchSymbolChange, nCount), sizeof count);
  return count;
}

// A relogin notice: the date (8 characters) and, after a separator, the time (6).
std::string ReloginTextOf(const BYTE* record, bool bTime) {
  const char* text = reinterpret_cast<const char*>(record + (bTime ? 9 : 0));
  return std::string(text, strnlen(text, bTime ? 6 : 8));
}

}  // namespace

std::string CMgrMv::WarningText(int nType, BOOL bOn) {
  if (nType < 1 || nType > 4) return win::LoadStringText(kWarningOther);
  return win::LoadStringText(kWarningTypeFirst + static_cast<UINT>(nType) - 1) +
         win::LoadStringText(bOn ? kWarningOn : kWarningOff);
}

namespace {}  // namespace

CMgrMv::CMgrMv() {
  m_strName = "MgrMV";
  m_pOwnedBlock = std::calloc(1, sizeof(MVServerRecord));
}

void CMgrMv::SetRegion(const std::string& region) {
  if (region.empty()) {
    m_strRegion = "TW";
    return;
  }
  m_strRegion = win::UpperAscii(region);
}

BOOL CMgrMv::InitPre(int* pGoOn) {
  CTimeCostLog cost("MgrMv InitPre");
  CAppHost* app = GetAppHost();
  if (!app) return FALSE;
  GetLoginInfo()->SerializeReadMessages(m_readMessages, 1);
  const std::string text1 = win::LoadStringText(kEngineText1);
  const std::string text2 = win::LoadStringText(kEngineText2);
  if (text1.empty() || text2.empty()) return FALSE;
  // The engine's base folder is the program folder: its settings live in "Config" there.
  if (!MVInit(AfxGetInstanceHandle(), GetModuleFolder().c_str(), text1.c_str(), text2.c_str()))
    return FALSE;
  // A command line the engine handled itself ends the start here.
  if (!MVProcessCmdLine(app->m_lpCmdLine.c_str(), pGoOn, &m_nCmdLineResult)) return TRUE;

  std::string dataSet = app->GetProfileString("Settings", "DataSet", "");
  if (dataSet.empty()) dataSet = win::LoadStringText(kDefaultDataSet);
  if (!MVInitData(dataSet.c_str(), app->GetAppId().c_str(), app->GetRegionCode().c_str()) ||
      !MVRegisterClassFactory())
    return FALSE;
  m_workerQueue.Start();
  return TRUE;
}

BOOL CMgrMv::InitPos(CWnd* pParent) {
  CTimeCostLog cost("MgrMv InitPos");
  CMgrBase::InitPos(pParent);
  const std::string text2 = win::LoadStringText(kEngineText2);
  if (text2.empty()) return FALSE;
  CAppHost* app = GetAppHost();
  const std::string appId = app ? app->GetAppId() : std::string();
  // From here on the client library posts every notice to this window.
  if (!MVSInit(GetSafeHwnd(), 1, appId.c_str(), text2.c_str(), 3)) return FALSE;
  const CLoginInfo* login = GetLoginInfo();
  MVSetAuth(login->m_strKey.c_str(), login->m_strExchID.c_str(), login->m_strNewsID.c_str(),
            login->m_strAppID.c_str());
  // The engine connects once the data-service manager has logged in and named the servers.
  return TRUE;
}

BOOL CMgrMv::TermPre() {
  CTimeCostLog cost("MgrMv TermPre");
  SyncExchanges(0);
  Connect(0, kRealtime | kDatabase);
  MVSFini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrMv::TermPos() {
  CTimeCostLog cost("MgrMV TermPos");
  MVFiniData();
  MVFini();
  CMgrBase::TermPos();
  m_workerQueue.Stop();
  return TRUE;
}

BOOL CMgrMv::Connect(int nOn, int nWhat) {
  MVServerRecord& server = GetServerRecord();
  if (!nOn) {
    SyncExchanges(0);
    if (nWhat & kRealtime) MVRTDisconnect();
    if (nWhat & kDatabase) MVDBDisconnect();
    SetTrayState(kDisconnected);
    SetState(kDisconnected);
    if (MVMsgEventProc pfn = GetEngineMsgEvent()) MVRemoveMsgEvent(pfn);
    return TRUE;
  }

  if (MVMsgEventProc pfn = GetEngineMsgEvent()) MVAddMsgEvent(pfn);

  if ((nWhat & kDatabase) && !MVDBConnect(server.szDBServer)) {
    ShowConnectFailure(kDBConnectFailed);
    SetTrayState(kDisconnected);
    SetState(kDisconnected);
    return FALSE;
  }
  if (nWhat & kRealtime) {
    if (server.szRTPull[0] == '\0')
      std::memcpy(server.szRTPull, server.szRTServer, sizeof(server.szRTPull));
    const CLoginInfo* login = GetLoginInfo();
    const char* modeText = nullptr;
    const int mode =
        DataMode(login->m_nRTMode, login->m_proxySetting.m_nNonAutoRTOption, &modeText);
    CAppHost* app = GetAppHost();
    int rtVersion = m_nRTVersion;
    if (app && app->GetRTVersion() != -1) {
      QoLog().Write(QOLOG_INFO, "RTVersion Change : %d to %d", m_nRTVersion, app->GetRTVersion());
      rtVersion = app->GetRTVersion();
    }
    const std::string appId = app ? app->GetAppId() : std::string();
    const std::string version = app ? app->GetVersionText() : std::string();
    QoLog().Write(QOLOG_INFO,
                  "RT Connect: [DataMode-%s] [Push-%s:%d] [Pull-%s] [RTVer-%d] [DetectTime-%d] "
                  "[Version-%s]",
                  modeText, server.szRTServer, server.nRTPort, server.szRTPull, rtVersion,
                  m_nDetectTime, appId.c_str());
    // The record keeps the engine's own layout: a version number (none is kept) seventh and the
    // version text last. The login record's connect parameter has no place in it, and the
    // provider reads none.
    ConnectionInfo info;
    info.pszPushHost = server.szRTServer;
    info.pszPullHost = server.szRTPull;
    info.nPort = server.nRTPort;
    info.nDataMode = mode;
    info.nRTProtocolVersion = rtVersion;
    info.nDetectTime = m_nDetectTime;
    info.pszVersion = version.c_str();
    if (!MVRTConnect(&info)) {
      ShowConnectFailure(kRTConnectFailed);
      SetTrayState(kDisconnected);
      SetState(kDisconnected);
      return FALSE;
    }
  }
  // The first connection of a login belongs to that login: the tray goes from logged in to
  // connected. Only a feed that was up since says it is connecting again.
  if (m_nConnectedSinceLogin) SetTrayState(kConnecting);
  SetState(kConnecting);
  return TRUE;
}

BOOL CMgrMv::SetPullFrequencies(const std::string& exchanges, const std::string& frequencies) {
  if (exchanges.empty() || frequencies.empty()) return FALSE;
  const std::vector<std::string> ids = win::Split(exchanges, ',', win::SplitEmpty::Drop);
  const std::vector<std::string> freqs = win::Split(frequencies, ',', win::SplitEmpty::Drop);
  for (size_t i = 0; i < ids.size() && i < freqs.size(); ++i) {
    const int id = std::atoi(ids[i].c_str());
    const int freq = std::atoi(freqs[i].c_str());
    if (id > 0 && freq >= 0) MVSetPullFreq(id, freq);
  }
  return TRUE;
}

BOOL CMgrMv::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    *pResult = OnDataNotify(wParam, lParam);
    return TRUE;
  }
  if (OnPushedMessage(message, wParam, lParam, pResult)) return TRUE;
  return CMgrBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMgrMv::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (m_bTerminated) return 0;
  alignas(8) BYTE buffer[kNotifyBufferSize] = {};
  int type = MVS_Invalid;
  MVGetNotify(static_cast<int>(lParam), buffer, &type);
  if (type != static_cast<int>(wParam)) {
    QoLog().Write(QOLOG_INFO, "MVGetNotify nNotifyType != (int)wParam");
    return 0;
  }
  if (type == MVS_Invalid) {
    QoLog().Write(QOLOG_INFO, "MVGetNotify MVS_Invalid.");
    return 0;
  }
  return HandleNotice(type, buffer);
}

LRESULT CMgrMv::HandleNotice(int type, BYTE* buffer) {
  const LPARAM record = reinterpret_cast<LPARAM>(buffer);
  GetMgrDDE()->OnDataNotify(type, record);
  GetAlertMgr()->OnDataNotify(type, record);

  switch (type) {
    case MVS_SystemStatus:
      OnSystemStatus(EngineStatusOf(buffer));
      break;
    case MVS_ExchSymbolChage:
      QoLog().Write(QOLOG_TRACE, "CMgrMv::OnDataNotify Count = %d ", ExchSymbolCountOf(buffer));
      break;
    case MVS_Relogin: {
      const std::string date = ReloginTextOf(buffer, false);
      const std::string time = ReloginTextOf(buffer, true);
      QoLog().Write(QOLOG_INFO, "Command $MVS_Relogin %s %s", date.c_str(), time.c_str());
      RequestRelogin(date, time);
      return 1;
    }
    case MVS_DiffSession:
      QoLog().Write(QOLOG_INFO, "Command $MVS_DiffSession");
      OnDiffSession();
      break;
    case MVS_WarningMsg:
      OnWarning(*reinterpret_cast<const NotifyWarning*>(buffer));
      break;
    default:
      break;
  }

  // The market-data hub updates its tables and fans the notice out to its windows; then the
  // trading model's symbol pool takes it.
  CWnd* hub = GetStockMgrWnd();
  if (hub && hub->GetSafeHwnd()) hub->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type), record);
  if (CStockMgr2* model = StockMgr(); model && model->GetSafeHwnd())
    model->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type), record);
  return 0;
}

void CMgrMv::OnSystemStatus(int nCode) {
  switch (nCode) {
    case MV_STATUS_CONNECTED: {
      QoLog().Write(QOLOG_TRACE, "## RT Connect: 100 ##");
      SetState(kConnected);
      SetTrayState(kConnected);
      SyncExchanges(1);
      m_nRetryCount = 0;
      m_nConnectedSinceLogin = 1;
      CAppHost* app = GetAppHost();
      MVRTSetEcho(app ? app->ReadIniInt("RT", "Echo", 0) : 0);
      MVRTSetNoDelay(app ? app->ReadIniInt("RT", "NoDelay", 1) : 1);
      MVRTSetMonitorSymbol(app ? app->ReadIniInt("RT", "Monitor", 0) : 0);
      break;
    }
    case MV_STATUS_DISCONNECTED:
      QoLog().Write(QOLOG_TRACE, "## RT Connect: 101 ##");
      SetState(kConnecting);
      SetTrayState(kConnecting);
      break;
    case MV_STATUS_CONNECT_FAILED:
      if (m_nConnectedSinceLogin) {
        QoLog().Write(QOLOG_TRACE, "## RT Connect: 102 Silence mode ##");
        SetState(kConnecting);
        SetTrayState(kConnecting);
        break;
      }
      // The first connection after a login failed: the feed goes on pulling, and the login
      // record keeps that mode until the next login.
      SetState(kDisconnected);
      Connect(0, kRealtime);
      QoLog().Write(QOLOG_INFO, "## RT Connect: Change DataMode to Pull ##");
      GetLoginInfo()->m_nRTMode = 1;
      Connect(1, kRealtime);
      SetState(kConnecting);
      break;
    case MV_STATUS_SWAP_GROUP:
      QoLog().Write(QOLOG_INFO, "MgrMv SystemStatus: 104 Swap Server Group");
      SwapServerGroup(0, std::string());
      break;
    case MV_STATUS_RETRY:
      QoLog().Write(QOLOG_TRACE, "## RT Connect: 105 ##");
      ++m_nRetryCount;
      if (CFrameMgrHost* frameMgr = GetFrameMgrHost())
        frameMgr->AddCommLog(0, win::LoadStringText(kRetryCommLogText).c_str(), 0);
      break;
    case MV_STATUS_CONNECT_ERROR:
      QoLog().Write(QOLOG_TRACE, "## RT Connect: 201 ##");
      break;
    case MV_STATUS_CLIENT_VERSION:
      QoLog().Write(QOLOG_INFO, "MgrMv SystemStatus Incorrect client version");
      break;
    case MV_STATUS_ALIVE_ERROR:
      QoLog().Write(QOLOG_INFO, "MgrMv SystemStatus Alive frame error");
      break;
    case MV_STATUS_UNKNOWN_ERROR:
      QoLog().Write(QOLOG_INFO, "MgrMv SystemStatus unknown error");
      break;
    default:
      break;
  }
}

void CMgrMv::OnDiffSession() {
  // Logged in elsewhere: this session ends without asking.
  LogoutThroughLoginMgr(1);
  if (IQovLoginUi* ui = GetQovLoginUi()) {
    int retry = 0;
    ui->ShowPopupLogout(
        win::LoadStringText(CMgrQov::MessageIdForCode(QOV_LOGIN_DUPLICATE, &retry)));
    QoLog().Write(QOLOG_INFO, "DiffSession ShowPopupLogout");
  }
}

void CMgrMv::LogServer(const char* pszWhich) {
  const MVServerRecord& server = GetServerRecord();
  QoLog().Write(QOLOG_INFO, "%s Server: Html[%s] DB[%s] RT[%s:%d] Pull[%s]", pszWhich,
                server.szHtmlHost, server.szDBServer, server.szRTServer, server.nRTPort,
                server.szRTPull);
}

int CMgrMv::SwapServerGroup(int bDefault, const std::string& group) {
  LogServer("Old");
  if (!GetMgrQov()->ChangeServerGroup(bDefault, group)) {
    QoLog().Write(QOLOG_INFO, "New Server: No Server Group to swap");
    return 1;
  }
  LogServer("New");
  if (IStockMgrLink* hub = GetStockMgrLink())
    hub->SetHtmlHost(FieldText(GetServerRecord().szHtmlHost, sizeof GetServerRecord().szHtmlHost));
  SetState(kDisconnected);
  Connect(0, kRealtime | kDatabase);
  // A feed that never reached the old group starts over in the automatic mode.
  if (m_nConnectedSinceLogin == 0) GetLoginInfo()->m_nRTMode = 0;
  Connect(1, kRealtime | kDatabase);
  SetState(kConnecting);
  return 1;
}

void CMgrMv::OnWarning(const NotifyWarning& warning) {
  // This edition shows no engine warnings; the record still goes on to the hub.
  if (CAppHost* app = GetAppHost(); app && app->GetAppId() == "DORIR") return;
  QoLog().Write(QOLOG_WARNING, "Received $MVS_WarningMsg WarningType : %d Param : %d",
                warning.nType, warning.nParam);
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (!frameMgr) return;
  const BOOL on = warning.nFlag != 0;
  frameMgr->AddCommLog(0, WarningText(warning.nType, on).c_str(), 0);
  frameMgr->SetWarningTexts(warning.nType, warning.nParam, warning.nFlag);
  if (warning.nType == 4) {
    frameMgr->ShowWarningPopup();
    return;
  }
  for (int i = 0; i < frameMgr->GetMainFrameCount(); ++i)
    if (CMainFrameHost* frame = frameMgr->GetMainFrameHost(i))
      frame->UpdateWarningIndicator(warning.nType, on);
  frameMgr->ShowWarningBanner();
}

void CMgrMv::SyncExchanges(int bOn) {
  if (!bOn) {
    for (std::string& slot : m_arrExchanges) {
      if (slot.empty()) continue;
      if (const int n = std::atoi(slot.c_str()); n > 0) MVRemoveExchange(n);
      slot.clear();
    }
    return;
  }
  const std::string list = GetLoginInfo()->m_strDefExchPush;
  if (list.empty()) return;
  const std::vector<std::string> tokens = win::Split(list, ',', win::SplitEmpty::Drop);
  for (const std::string& token : tokens) {
    const int n = std::atoi(token.c_str());
    if (n <= 0) continue;
    if (static_cast<size_t>(n) > m_arrExchanges.size()) m_arrExchanges.resize(n);
    if (m_arrExchanges[n - 1].empty() && MVAddExchange(n)) m_arrExchanges[n - 1] = token;
  }
  for (std::string& slot : m_arrExchanges) {
    if (slot.empty()) continue;
    bool listed = false;
    for (const std::string& token : tokens) listed = listed || token == slot;
    if (listed) continue;
    const int n = std::atoi(slot.c_str());
    if (n > 0) {
      MVRemoveExchange(n);
      m_arrExchanges[n - 1].clear();
    }
  }
}

void CMgrMv::ShowDataRefreshDialog(CWnd* pWnd) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(pWnd)) return;
  const MVServerRecord& server = GetServerRecord();
  CDataRefreshDlg dlg(pWnd, {FieldText(server.szDBServer, sizeof server.szDBServer),
                             GetLoginInfo()->m_strKey});
  qoDoModal(&dlg);
}

void CMgrMv::RequestRelogin(const std::string& date, const std::string& time) {
  if (IsLoginDialogOpen(FALSE)) {
    QoLog().Write(QOLOG_INFO, "RT Message Relogin: User is in login dialog");
    return;
  }
  CMgrBase* loginMgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                             : static_cast<CMgrBase*>(GetMgrQov());
  if (loginMgr->GetState() == CMgrQov::kNotConnected) {
    QoLog().Write(QOLOG_INFO, "RT Message Relogin: User is logout-status");
    return;
  }
  // A login made after the frame asked for one already carries the new session.
  char loginTime[64] = {};
  if (QOVGetLoginInfo(QOV_INFO_SERVER_TIME, loginTime, sizeof loginTime) &&
      std::strlen(loginTime) > 14) {
    const std::string loginDate(loginTime, 8);
    const std::string loginClock(loginTime + 9, 6);
    if (loginDate > date || (loginDate == date && loginClock > time)) return;
  }
  if (m_nReloginTimer) return;
  // Spread the clients' relogins over a minute so the service is not hit at once.
  const UINT delay = static_cast<UINT>(GetTickCount() % 60000);
  QoLog().Write(QOLOG_INFO, "RT Message Relogin Before-Perform: Exec After %d (FrameTime: %s %s)",
                static_cast<int>(delay), date.c_str(), time.c_str());
  m_nReloginTimer = SetTimer(kReloginTimer, delay, nullptr);
}

void CMgrMv::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kForceLogoutTimer) {
    OnForceLogoutTimer();
    return;
  }
  if (nIDEvent != kReloginTimer) {
    CMgrBase::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kReloginTimer);
  m_nReloginTimer = 0;
  GetMgrQov()->DoReLogin();
  QoLog().Write(QOLOG_INFO, "RT Message Relogin After-Perform");
}
