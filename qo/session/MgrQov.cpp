#include "qo/session/MgrQov.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/base/QovCommands.h"
#include "qo/base/QovNotices.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TimeCostLog.h"
#include "qo/base/AppHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/session/LoginInfo.h"
#include "qoTrade/StockMgr2.h"
#include "qo/session/MgrMv.h"
#include "qo/session/QovLoginUi.h"
#include "qo/session/QovServerList.h"
#include "qo/services/DataInitDlg.h"
#include "qoCommon/QoModal.h"
#include "server/MVObj2/MVObj.h"
#include "QoNoteObj/QoNoteObj.h"
#include "qo/base/KELService.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/MgrKEL.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qoUtil/CheckUserAuth.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Thread.h"

namespace {

using session::detail::FieldText;
using session::detail::kAskLogout;
using session::detail::kDefaultDataSet;

IQovLoginUi* g_pLoginUi = nullptr;

constexpr UINT kQovServiceText1 = 10010;
constexpr UINT kQovServiceText2 = 10011;
constexpr UINT kLastErrorDefault = 37224;
constexpr UINT kPollAsk = 35005;  // "%s" is the application title
constexpr UINT kAppTitle = 0xE000;
constexpr UINT kDataSetChanged = 59347;
constexpr int kPollRounds = 31;
constexpr int kInfoBuffer = 1024;
constexpr const char* kTypedPath = "qovsvr";

bool LoginInfoText(int nItem, std::string& text, const char* key = nullptr) {
  char buffer[kInfoBuffer] = {};
  const BOOL ok = QOVGetLoginInfo(nItem, buffer, sizeof buffer, key);
  text = buffer;
  return ok != FALSE;
}

std::string UserExtraValue(const char* key) {
  char buffer[kInfoBuffer] = {};
  QOVGetUserExtraValue("", key, buffer, 1023);
  return buffer;
}

std::string AppId() {
  CAppHost* app = GetAppHost();
  return app ? app->GetAppId() : std::string();
}

// The machine's adapter addresses as the login service reads them: six bytes as three-digit
// decimals ("002-252-000-000-000-001"), by adapter name; all-zero ones (loopback) left out.
std::vector<std::string> MacAddresses() {
  std::vector<std::filesystem::path> adapters;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec))
    adapters.push_back(entry.path());
  std::sort(adapters.begin(), adapters.end());
  std::vector<std::string> macs;
  for (const auto& adapter : adapters) {
    std::ifstream in(adapter / "address");
    std::string line;
    unsigned b[6] = {};
    char tail = 0;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0],
                                               &b[1], &b[2], &b[3], &b[4], &b[5], &tail) != 6)
      continue;
    if ((b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%03u-%03u-%03u-%03u-%03u-%03u", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    macs.push_back(text);
  }
  return macs;
}

CFrameMgrHost* LiveFrameMgr() {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  return frameMgr && ::IsWindow(frameMgr->GetSafeHwnd()) ? frameMgr : nullptr;
}

// The manager that decides the login state: the trading manager in editions that log in
// through the trading service.
CMgrBase* EditionLoginMgr(CMgrQov* self) {
  if (IsTradeLoginEdition()) return GetMgrNX();
  return self;
}

// The hub's window hears the channel notices (1144) and the push messages (1164) while the
// report service is in use.
constexpr UINT kChannelNotices[] = {1144, 1164};

}  // namespace

IQovLoginUi* GetQovLoginUi() { return g_pLoginUi; }
void SetQovLoginUi(IQovLoginUi* pUi) { g_pLoginUi = pUi; }

CMgrQov::CMgrQov() { m_strName = "MgrQov"; }

CMgrQov::~CMgrQov() { StopAppPoll(); }

// ---- Phases ----

BOOL CMgrQov::InitPre(int* pGoOn) {
  CTimeCostLog cost("MgrQov InitPre");
  const std::string text1 = win::LoadStringText(kQovServiceText1);
  const std::string text2 = win::LoadStringText(kQovServiceText2);
  if (text1.empty() || text2.empty()) return FALSE;
  if (!QOVInit(AfxGetInstanceHandle(), text1.c_str(), text2.c_str())) return FALSE;
  CWinApp* app = AfxGetApp();
  const std::string cmdLine = app ? app->m_lpCmdLine : std::string();
  // The service handled the command line itself: the start-up's go-on flag is its answer.
  if (!QOVProcessCmdLine(cmdLine.c_str(), pGoOn, &m_nCmdLineResult)) return TRUE;

  ISessionHost* owner = GetSessionHost();
  if (!QOVInitData2(owner->GetProductText().c_str(), owner->GetLocalAddresses().c_str(),
                    IsTradeLoginEdition(), owner->GetProductRegionText().c_str()))
    return FALSE;
  if (CQovServerList* list = owner->GetServerList()) {
    for (int i = 0; i < list->GetCount(); ++i) {
      const QOV_SERVERINFO* r = list->GetAt(i);
      const std::string hostPath =
          FieldText(r->szHost, sizeof r->szHost) + "/" + FieldText(r->szPath, sizeof r->szPath);
      QOVAddIP(hostPath.c_str(), FieldText(r->szName, sizeof r->szName).c_str(), "",
               r->nBackup == 0 ? 1 : 0);
    }
  }
  return QOVRegisterClassFactory();
}

BOOL CMgrQov::InitPos(CWnd* pParent) {
  CTimeCostLog cost("MgrQov InitPos");
  if (!CMgrBase::InitPos(pParent)) return FALSE;
  QOVSetNotify(GetSafeHwnd());
  const std::string text2 = win::LoadStringText(kQovServiceText2);
  if (text2.empty() || !QOVPInit(GetSafeHwnd(), 1, text2.c_str())) return FALSE;
  const std::string appId = AppId();
  m_nRegId = QOVGetNewID(appId.c_str());
  if (!QOVRegister(appId.c_str(), m_nRegId)) return FALSE;

  m_nSelServer = 0;
  m_strTypedAddress.clear();
  RefreshServerList();
  m_nSelServer = 0;
  if (CWinApp* app = AfxGetApp()) {
    const UINT last = app->GetProfileInt("Setting", "LastHostIdx", 0);
    if (last < static_cast<UINT>(m_nServerCount) && Records()[last].nBackup == 0)
      m_nSelServer = static_cast<int>(last);
  }

  QoLog().Write(QOLOG_INFO, "MgrQov Serialize login data from Registry");
  std::string xml;
  QOVDefaultLogin(BuildLoginDataXml(xml).c_str());

  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  CInstalledProgramTable* table = frameMgr ? frameMgr->GetInstalledProgramTable() : nullptr;
  QOVSetVersionInfoCallback(&CMgrQov::OnVersionInfo, table);
  QOVSetConfigInfoCallback(&CMgrQov::OnConfigInfo, table);
  QOVSetSysMsgInfoCallback(&CMgrQov::OnSysMsgInfo, table);

  CLoginInfo* info = GetLoginInfo();
  for (int item : {18, 19, 22}) {
    const std::string text = std::to_string(info->GetLoginInfoInt(item));
    QOVSetUserInfo(item, text.c_str(), "");
  }
  return TRUE;
}

BOOL CMgrQov::TermPre() {
  CTimeCostLog cost("MgrQov TermPre");
  if (m_bTerminated) return TRUE;
  StopAppPoll();
  const struct {
    int kind;
    const char* prefix;
  } lists[] = {{QOV_AUTH_APP, "App"}, {QOV_AUTH_EXCH, "Exch"}, {QOV_AUTH_NEWS, "News"}};
  for (const auto& list : lists) {
    QOV_AUTHINFO* records = nullptr;
    int count = 0;
    QOVGetLoginInfoAuth(list.kind, &records, &count);
    SaveAuthToRegistry(list.prefix, records, count);
    std::free(records);
  }
  QOVLogout(nullptr);
  QOVPFini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrQov::TermPos() {
  CTimeCostLog cost("MgrQov TermPos");
  if (!m_bTerminated) {
    QOVFiniData();
    QOVFini();
    CMgrBase::TermPos();
  }
  return TRUE;
}

// ---- State and login ----

int CMgrQov::GetState() { return QOVGetConnState(); }

void CMgrQov::SetState(int nState) {
  if (QOVGetConnState() == nState) return;
  QOVSetConnState(nState);
  if (CFrameMgrHost* frameMgr = LiveFrameMgr()) frameMgr->SetConnectionState(nState, "");
}

BOOL CMgrQov::Connect(int nOn, int nMode) {
  CLoginInfo* info = GetLoginInfo();
  if (!nOn) {
    if (nMode == 0 && QOVIsLogin()) {
      const std::string text = win::LoadStringText(kAskLogout);
      if (ShowMessageBox(GetOwnerMainFrame(nullptr), text.c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return FALSE;
    }
    if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->SetCloudLoginState(0);
    if (IsTradeLoginEdition()) QOVSetConnState(kNotConnected);
    QOVLogout(GetSafeHwnd());
    if (IsKELServiceOn()) {
      GetMgrKEL()->Connect(0, 0);
      GetMgrMsg()->Connect(0, -1);
      if (CWnd* hub = GetStockMgrWnd())
        for (UINT message : kChannelNotices)
          GetMgrMsg()->RemoveNotifyWnd(message, hub->GetSafeHwnd());
    }
    if (CCheckUserAuth* auth = CCheckUserAuth::GetInstance()) auth->Fini();
    return TRUE;
  }
  if (nMode != 0) return HandleConn(info->m_strName, info->m_strPassword, nullptr, "");

  try {
    IQovLoginUi* ui = GetQovLoginUi();
    if (!LiveFrameMgr() || IsLoginDialogOpen(FALSE) || GetState() != kNotConnected) return FALSE;
    if (!ui) {
      QoLog().Write(QOLOG_ERROR, "MgrQov Connect: the login dialog is not available");
      return FALSE;
    }
    int code = 0;
    const std::string password = info->m_nAutoPro ? info->m_strPassword : std::string();
    if (ui->RunLoginDialog(GetOwnerMainFrame(nullptr), info->m_strName, password, info->m_strKey,
                           &code) == IDOK) {
      if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->SetCloudLoginState(1);
      return TRUE;
    }
    // The dialog may have outlived the frame manager.
    if (code == QOV_LOGIN_VERSION_OLD) {
      if (CFrameMgrHost* frameMgr = LiveFrameMgr()) {
        DiffVersion();
        frameMgr->ShowUpdateRequired();
      }
    }
    return FALSE;
  } catch (...) {
    return FALSE;
  }
}

BOOL CMgrQov::HandleConn(const std::string& user, const std::string& password, CWnd* pNotify,
                         const std::string& extra) {
  std::string host, path;
  BOOL found = FALSE;
  if (IsTradeLoginEdition()) {
    // These editions log in where the trading service (the extra text names it) points; a
    // service that names no server leaves the data service's own choice.
    CMgrNX2* nx = GetMgrNX();
    const int index = nx ? std::max(nx->FindTradeServiceIndex(extra), 0) : -1;
    found = nx && nx->GetTradeServerPath(host, path, index, 1) ? TRUE : FALSE;
  }
  if (!found && !GetActiveServer(host, path)) {
    QoLog().Write(QOLOG_ERROR, "HandleConn: Active Qov Server Error");
    return FALSE;
  }
  QoLog().Write(QOLOG_INFO, "** Login ** Qov HandleConn: %s",
                pNotify ? "UserAction Mode" : "Silence Mode");
  std::string macs;
  for (const std::string& mac : MacAddresses()) macs += (macs.empty() ? "" : ";") + mac;
  QoLog().Write(QOLOG_INFO, "** Login ** Qov HandleConn: MAC Address = %s", macs.c_str());
  const HWND notify = pNotify ? pNotify->GetSafeHwnd() : GetSafeHwnd();
  const BOOL ok = QOVLogin(notify, user.c_str(), password.c_str(), host.c_str(), path.c_str(),
                           extra.c_str(), macs.c_str());
  if (!ok) QoLog().Write(QOLOG_INFO, "** Login ** Qov HandleConn: QOVLogin() Failed");
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileString("Settings", "LastServer", host.c_str());
    app->WriteProfileString("Settings", "LastPath", path.c_str());
  }
  ApplyExchangeAuth();
  return ok ? TRUE : FALSE;
}

int CMgrQov::OnLoginSucceeded(CWnd* pOwner, int nFlag) {
  if (nFlag) return 1;
  m_bLoginRefused = FALSE;
  CLoginInfo* info = GetLoginInfo();
  const struct {
    int item;
    std::string* field;
  } items[] = {
      {QOV_INFO_EXCH, &info->m_strExchID},
      {QOV_INFO_NEWS, &info->m_strNewsID},
      {QOV_INFO_APP, &info->m_strAppID},
      {QOV_INFO_DEF_EXCH, &info->m_strDefExch},
      {QOV_INFO_DEF_EXCH_PUSH, &info->m_strDefExchPush},
      {QOV_INFO_LAST_AUTH, &info->m_strLastAuthTime},
      {QOV_INFO_USER_ID_FULL, &info->m_strUserIDFull},
      {QOV_INFO_SERVER_TIME, &info->m_strServerTime},
      {QOV_INFO_AUTO_LOGOUT, &info->m_strAutoLogoutTime},
      {QOV_INFO_MVKEY, &info->m_strKey},
  };
  for (const auto& it : items) {
    std::string text;
    if (LoginInfoText(it.item, text)) *it.field = text;
  }
  std::string seqText;
  if (LoginInfoText(QOV_INFO_SYSMSG_SEQ, seqText)) {
    // A 32-bit number: "-1" and "4294967295" both mean that the service names none.
    const uint32_t seq = static_cast<uint32_t>(std::strtoul(seqText.c_str(), nullptr, 10));
    if (seq != 0xFFFFFFFFU) {
      info->m_nSysMsgSeq = static_cast<int>(seq);
      info->m_nSysMsgSeqShown = static_cast<int>(seq);
    }
  }

  if (win::Trim(info->m_strExchID).empty()) {
    // A login without any exchange is no usable session.
    m_bLoginRefused = TRUE;
    Connect(0, 1);
    SetState(kNotConnected);
    ShowPopupLogout(98);
    return 1;
  }

  MVSetAuth(info->m_strKey.c_str(), info->m_strExchID.c_str(), info->m_strNewsID.c_str(),
            info->m_strAppID.c_str());
  MVMsgSetAuth(info->m_strKey.c_str());
  const size_t dash = info->m_strServerTime.find('-');
  if (dash != std::string::npos)
    MVSetServerTime(std::atol(info->m_strServerTime.substr(0, dash).c_str()),
                    std::atol(info->m_strServerTime.c_str() + dash + 1));

  CMgrMv* mv = GetMgrMv();
  mv->SetRTVersion(std::atoi(UserExtraValue("RTVer").c_str()));
  std::string frequencies;
  if (LoginInfoText(10, frequencies)) mv->SetPullFrequencies(info->m_strExchID, frequencies);
  ReadMVLoginSettings();
  ApplyExchangeAuth();

  if (IsKELServiceOn()) {
    if (CFrameMgrHost* frameMgr = LiveFrameMgr()) frameMgr->RefreshStatus();
    GetMgrKEL()->Connect(1, 0);
    if (CWnd* hub = GetStockMgrWnd())
      for (UINT message : kChannelNotices) GetMgrMsg()->AddNotifyWnd(message, hub->GetSafeHwnd());
    GetMgrMsg()->Connect(1, -1);
  }

  const std::string dataSet = UserExtraValue("DataSet");
  if (!dataSet.empty()) {
    CWinApp* app = AfxGetApp();
    std::string previous = app ? app->GetProfileString("Settings", "DataSet", "") : std::string();
    const bool stored = !previous.empty();
    if (!stored) previous = win::LoadStringText(kDefaultDataSet);
    if (app) app->WriteProfileString("Settings", "DataSet", dataSet.c_str());
    if (previous != dataSet) {
      if (!stored) {
        const MVServerRecord& server = mv->GetServerRecord();
        const std::string dbHost = FieldText(server.szDBServer, sizeof server.szDBServer);
        if (!MVRefreshBegin(dbHost.c_str(), info->m_strKey.c_str(), dataSet.c_str()))
          GetSessionHost()->SetDataSetRestartNeeded();
      } else {
        GetSessionHost()->SetDataSetRestartNeeded();
      }
    }
  }
  if (GetSessionHost()->IsDataSetRestartNeeded()) {
    ShowMessageBoxId(pOwner, kDataSetChanged, MB_OK);
    return 2;
  }
  return 1;
}

// ---- Servers ----

void CMgrQov::FreeServerRecords() {
  std::free(m_pOwnedBlock);
  m_pOwnedBlock = nullptr;
  m_nServerCount = 0;
}

BOOL CMgrQov::RefreshServerList() {
  FreeServerRecords();
  QOV_SERVERINFO* records = nullptr;
  int count = 0;
  const BOOL ok = QOVGetQOVInfo(&records, &count);
  m_pOwnedBlock = records;
  m_nServerCount = records ? count : 0;
  if (m_nSelServer >= m_nServerCount) m_nSelServer = 0;
  return ok;
}

BOOL CMgrQov::GetActiveServer(std::string& host, std::string& path) {
  if (m_nSelServer == -1) {
    if (m_strTypedAddress.empty()) return FALSE;
    host = m_strTypedAddress;
    path = kTypedPath;
    return TRUE;
  }
  if (m_nSelServer < 0 || m_nSelServer >= m_nServerCount) return FALSE;
  const QOV_SERVERINFO& r = Records()[m_nSelServer];
  host = FieldText(r.szHost, sizeof r.szHost);
  path = FieldText(r.szPath, sizeof r.szPath);
  return TRUE;
}

BOOL CMgrQov::GetCurrentServerRecord(QOV_SERVERINFO& record) {
  std::memset(&record, 0, sizeof record);
  if (m_nServerCount > 0) {
    const int index = m_nSelServer < 0 || m_nSelServer >= m_nServerCount ? 0 : m_nSelServer;
    record = Records()[index];
    return TRUE;
  }
  if (m_strTypedAddress.empty()) return FALSE;
  std::snprintf(record.szHost, sizeof record.szHost, "%s", m_strTypedAddress.c_str());
  std::snprintf(record.szPath, sizeof record.szPath, "%s", kTypedPath);
  return TRUE;
}

BOOL CMgrQov::SelectBackupServer(int n) {
  int seen = 0;
  for (int i = 0; i < m_nServerCount; ++i) {
    if (Records()[i].nBackup != 1) continue;
    if (++seen == n) {
      m_nSelServer = i;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- The quote engine's share of the login ----

void CMgrQov::ApplyExchangeAuth() {
  const std::string exchanges = win::Trim(GetLoginInfo()->m_strExchID);
  std::string list;
  for (const std::string& id : win::Split(exchanges, ',', win::SplitEmpty::Drop)) {
    char level[15] = {};
    if (QOVGetLoginInfo(QOV_INFO_EXCH_LEVEL, level, sizeof level, id.c_str()) && level[0] != '\0')
      list += (list.empty() ? "" : ";") + id + ":" + level;
  }
  MVSetExch(list.c_str());
  if (!list.empty()) MVRTSetExch(list.c_str());
}

void CMgrQov::ReadMVLoginSettings() {
  std::string detect;
  // The local service may not know the item: the engine then keeps its own detect time.
  if (LoginInfoText(27, detect) && !detect.empty())
    GetMgrMv()->SetDetectTime(std::atoi(detect.c_str()));
  RefreshMVServerInfo();
}

void CMgrQov::RefreshMVServerInfo() {
  QOVGetMVSInfo(&GetMgrMv()->GetServerRecord());
  char host[kInfoBuffer] = {};
  if (IStockMgrLink* hub = GetStockMgrLink(); hub && QOVGetHtmlHost(host, sizeof host))
    hub->SetHtmlHost(host);
}

void CMgrQov::SetAppInitState(int nState) {
  GetLoginInfo()->m_nAppInitReported = 1;
  QOVAppInitState(nState);
  QOVCall("", -1, QOV_CMD_APP_READY, "");
}

void CMgrQov::ShowDataInitDialog(CWnd* pLoginDlg) {
  CLoginInfo* info = GetLoginInfo();
  const MVServerRecord& server = GetMgrMv()->GetServerRecord();
  CDataInitSite site;
  site.isInitStateReported = [info] { return info->m_nAppInitReported != 0; };
  site.reportInitState = [this](int state) { SetAppInitState(state); };
  site.setDataRefreshed = [info] { info->m_nDataRefreshed = 1; };
  site.reconnect = [info] {
    info->UpdateRTMode();
    GetMgrMv()->ConnectAfterLogin();
  };
  CDataInitDlg dlg(pLoginDlg, {FieldText(server.szDBServer, sizeof server.szDBServer), info->m_strKey},
                   std::move(site));
  qoDoModal(&dlg, 0, 1, 0);
}

void CMgrQov::BuildWebHeaders(std::string& headers) {
  CAppHost* app = GetAppHost();
  const std::string version =
      app ? app->GetVersionText() + "," + app->GetLongVersionText() + "," + app->GetAppId()
          : std::string(",,");
  const std::string ip = GetSessionHost()->GetLocalAddresses().substr(0, 127);
  CLoginInfo* info = GetLoginInfo();
  headers = "QOC-VER: " + version + "\r\nQOC-IP: " + ip + "\r\nQOC-USER: " + info->m_strName +
            "\r\nMV-COOKIE: " + info->m_strKey + "\r\n\r\n";
}

BOOL CMgrQov::ChangeDataPassword(const std::string& password) {
  return QOVChangePwd(password.c_str(), 1);
}

void CMgrQov::GetQovLastError(std::string& text) {
  char buffer[kInfoBuffer] = {};
  QOVLastError(buffer, sizeof buffer);
  text = buffer;
}

BOOL CMgrQov::ShowChangePasswordDialog(int bSkip) {
  if (bSkip) return TRUE;
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return FALSE;
  IQovLoginUi* ui = GetQovLoginUi();
  if (!ui) {
    QoLog().Write(QOLOG_ERROR, "MgrQov: the password dialog is not available");
    return TRUE;
  }
  CLoginInfo* info = GetLoginInfo();
  std::string password = info->m_strPassword;
  if (ui->RunPasswordDialog(info->m_strName, password) == IDOK) info->m_strPassword = password;
  return TRUE;
}

UINT CMgrQov::MessageIdForCode(int nCode, int* pRetry) {
  static const struct {
    int code;
    UINT id;
    int retry;
  } table[] = {{1, 37048, 0}, {2, 37049, 0},  {3, 37050, 0},  {4, 37051, 0},  {5, 37052, 0},
               {6, 37053, 0}, {50, 37210, 0}, {98, 37026, 1}, {99, 37054, 1}, {100, 37046, 1}};
  for (const auto& row : table) {
    if (row.code != nCode) continue;
    if (pRetry) *pRetry = row.retry;
    return row.id;
  }
  if (pRetry) *pRetry = 1;
  return 37047;
}

std::string CMgrQov::MessageTextForCode(int nCode) {
  if (nCode == QOV_LOGIN_ERROR) {
    std::string text;
    GetQovLastError(text);
    return text.empty() ? win::LoadStringText(kLastErrorDefault) : text;
  }
  return win::LoadStringText(MessageIdForCode(nCode, nullptr));
}

void CMgrQov::ShowPopupLogout(int nCode) {
  // The popup lives with the frame manager's windows: without them there is nobody to tell.
  if (IQovLoginUi* ui = GetQovLoginUi()) ui->ShowPopupLogout(MessageTextForCode(nCode));
}

// ---- Notices ----

BOOL CMgrQov::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOV_NOTIFY_MESSAGE) {
    *pResult = OnDataNotify(wParam, lParam);
    return TRUE;
  }
  return CMgrBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMgrQov::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (m_bTerminated) return 0;
  const int type = static_cast<int>(wParam);
  alignas(8) BYTE record[QOV_NOTIFY_RECORD_SIZE] = {};
  LRESULT result = 0;
  switch (type) {
    case QOV_NOTIFY_LOGIN: {
      const int32_t code = static_cast<int32_t>(lParam);
      std::memcpy(record, &code, sizeof code);
      if (code == QOV_LOGIN_LOGGED_OUT) break;
      if (code != QOV_LOGIN_OK) {
        Connect(0, 1);
        SetState(kNotConnected);
        GetMgrMv()->Connect(0, CMgrMv::kRealtime | CMgrMv::kDatabase);
        ShowPopupLogout(code);
      } else {
        // A changed data set (2) only asks for a restart: the session itself goes on.
        OnLoginSucceeded(nullptr, 0);
        // The session was closed again (no exchange granted): it stays logged out.
        if (m_bLoginRefused) break;
        SetState(kLoggedIn);
        if (CMgrBase* loginMgr = EditionLoginMgr(this); loginMgr != this)
          loginMgr->SetState(kLoggedIn);
        // The servers are known now: the quote engine connects to them.
        GetMgrMv()->Connect(1, CMgrMv::kRealtime | CMgrMv::kDatabase);
      }
      break;
    }
    case QOV_NOTIFY_DUP_USER:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Different session (DupUser)");
      OnDupUser();
      return 0;
    case QOV_NOTIFY_AUTHORITY:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Different Authority");
      DoReLogin();
      return 0;
    case QOV_NOTIFY_MV_KEY_ERROR:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: MVKeyError");
      DoReLogin();
      return 0;
    case QOV_NOTIFY_CONFIG:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Differnet Config");
      DiffConfig();
      return 0;
    case QOV_NOTIFY_VERSION:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Differnet Version");
      DiffVersion();
      return 0;
    case QOV_NOTIFY_SYS_MESSAGE:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Differnet Message");
      DiffMessage();
      return 0;
    case QOV_NOTIFY_OFFLINE:
      QoLog().Write(QOLOG_WARNING, "Qov Notify: Offline");
      if (CFrameMgrHost* frameMgr = LiveFrameMgr())
        frameMgr->PostMessage(QOM_SERVICE_OFFLINE, 0, 0);
      return 1;
    default: {
      int recordType = -1;
      QOVGetNotify(lParam, record, &recordType);
      if (recordType != type) return 0;
      if (type == QOV_NOTIFY_COMMAND) {
        QOV_NOTIFY_CMD cmd;
        std::memcpy(&cmd, record, sizeof cmd);
        result = OnServiceCommand(cmd);
      }
      break;
    }
  }
  CWnd* hub = GetStockMgrWnd();
  if (hub && hub->GetSafeHwnd())
    hub->SendMessage(QOV_NOTIFY_MESSAGE, wParam, reinterpret_cast<LPARAM>(record));
  if (CStockMgr2* model = StockMgr(); model && model->GetSafeHwnd())
    model->SendMessage(QOV_NOTIFY_MESSAGE, wParam, reinterpret_cast<LPARAM>(record));
  return result;
}

LRESULT CMgrQov::OnServiceCommand(const QOV_NOTIFY_CMD& record) {
  const int command = record.nCommand;
  const std::string text = FieldText(record.szText, sizeof record.szText);
  if (command == QOV_CMD_STOP_POLL) {
    SetPollFlag(0);
    return 0;
  }
  if (command == QOV_CMD_CONFIG_ITEM) {
    const size_t comma = text.find(',');
    CFrameMgrHost* frameMgr = LiveFrameMgr();
    if (frameMgr && comma != std::string::npos && text.substr(0, comma) == AppId())
      frameMgr->SetHistScheduleText(text.substr(comma + 1));
    return 0;
  }
  CFrameMgrHost* frameMgr = LiveFrameMgr();
  if (!frameMgr) return 0;
  auto frameCommand = [frameMgr](UINT id) { frameMgr->PostMessage(WM_COMMAND, id, 0); };
  switch (command) {
    case QOV_CMD_START_POLL:
      if (!m_bPollRunning && frameMgr->GetMainFrameCount() == 0) {
        const std::string ask = FormatResourceText(kPollAsk, win::LoadStringText(kAppTitle));
        if (ShowMessageBox(nullptr, ask.c_str(), MB_YESNO) == IDYES) {
          StartPollThread(frameMgr);
        }
      }
      break;
    case QOV_CMD_LOGIN:
      if (IsLoginDialogOpen(TRUE)) break;
      if (!frameMgr->GetModalDialog() && GetState() == kNotConnected) frameCommand(QOC_LOGIN);
      break;
    case QOV_CMD_ALERT_SETUP:
      frameCommand(QOC_ALERT_SETUP);
      break;
    case QOV_CMD_ALERT_HISTORY:
      frameCommand(QOC_ALERT_HISTORY);
      break;
    case QOV_CMD_SYSTEM_NOTICE:
      frameCommand(QOC_SYSTEM_NOTICE);
      break;
    case QOV_CMD_COMM_STATUS:
      frameCommand(QOC_COMM_STATUS);
      break;
    case QOV_CMD_USER_DIALOG:
      frameCommand(QOC_USER_DIALOG);
      break;
    case QOV_CMD_CHANGE_PASSWORD:
    case QOV_CMD_CHANGE_PASSWORD_ALT:
      frameCommand(QOC_CHANGE_PASSWORD);
      break;
    case QOV_CMD_REPORT_SETTINGS:
      frameCommand(QOC_REPORT_SETTINGS);
      break;
    case QOV_CMD_SHOW_UPDATES:
      frameMgr->ShowUpdates(2);
      break;
    case QOV_CMD_COMPANION_SETUP:
      frameMgr->ShowCompanionSetup();
      break;
    case QOV_CMD_COMMA_LIST:
      frameMgr->HandleCommaList(text);
      break;
    case QOV_CMD_TWO_DIGIT_SETTING:
      frameMgr->ApplyActReportOptions(text);
      break;
    case QOV_CMD_NEW_PASSWORD:
      // A password: handed on, never logged.
      frameMgr->ApplyNewPassword(text);
      break;
    default:
      break;
  }
  return 0;
}

// The edition's login manager logged out without questions.
static void LogoutLoginMgrSilently(CMgrBase* loginMgr) {
  loginMgr->Connect(0, 1);
  GetMgrMv()->Connect(0, CMgrMv::kRealtime | CMgrMv::kDatabase);
  GetLoginInfo()->m_strAutoLogoutTime.clear();
  loginMgr->SetState(CMgrQov::kNotConnected);
}

void CMgrQov::OnDupUser() {
  LogoutLoginMgrSilently(EditionLoginMgr(this));
  ShowPopupLogout(QOV_LOGIN_DUPLICATE);
}

void CMgrQov::DoReLogin() {
  QoLog().Write(QOLOG_WARNING, "Qov Do ReLogin");
  CMgrBase* loginMgr = EditionLoginMgr(this);
  if (loginMgr->GetState() != kNotConnected) LogoutLoginMgrSilently(loginMgr);
  loginMgr->Connect(1, 1);
}

// ---- Application poll ----

int CMgrQov::GetPollFlag() { return m_pollFlag.Get(); }

void CMgrQov::SetPollFlag(int nFlag) { m_pollFlag.Set(nFlag); }

void CMgrQov::StartAppPoll() {
  const std::string appId = AppId();
  char text[128];
  std::snprintf(text, sizeof text, "%s %d", appId.c_str(), m_nRegId);
  QOVCall(appId.c_str(), m_nRegId, QOV_CMD_CLOSE, text);
  StartPollThread(LiveFrameMgr());
}

void CMgrQov::StartPollThread(CFrameMgrHost* pFrameMgr) {
  StopAppPoll();
  SetPollFlag(1);
  m_bPollRunning = TRUE;
  // The frame manager ends the managers before it goes, and they wait for this thread.
  const HWND hFrameMgr = pFrameMgr ? pFrameMgr->GetSafeHwnd() : nullptr;
  m_hPollThread = win::StartThread([this, hFrameMgr, pFrameMgr] {
    PollThread(hFrameMgr, pFrameMgr);
    return DWORD(0);
  });
  if (!m_hPollThread) m_bPollRunning = FALSE;
}

void CMgrQov::PollThread(HWND hFrameMgr, CFrameMgrHost* pFrameMgr) {
  for (int round = 0; round < kPollRounds; ++round) {
    if (CountRunningApps() < 2) {
      if (hFrameMgr) ::PostMessage(hFrameMgr, WM_CLOSE, 0, 0);
      if (pFrameMgr) pFrameMgr->ClearClosing();
      m_bPollRunning = FALSE;
      return;
    }
    if (!GetPollFlag()) break;
    Sleep(1000);
  }
  // The program stays: its next exit asks again.
  if (CAppHost* app = GetAppHost()) app->ClearQuietExitText();
  SetPollFlag(0);
  if (pFrameMgr) pFrameMgr->ClearClosing();
  m_bPollRunning = FALSE;
}

int CMgrQov::CountRunningApps() { return QOVApCount(""); }

void CMgrQov::StopAppPoll() {
  if (!m_hPollThread) return;
  SetPollFlag(0);
  // One round sleeps a second; the thread sees the cleared flag after it. It uses this manager
  // to the end, so it is waited for however long a round takes.
  if (WaitForSingleObject(m_hPollThread, 3000) == WAIT_TIMEOUT) {
    QoLog().Write(QOLOG_WARNING, "MgrQov: the application poll is still running, waiting");
    WaitForSingleObject(m_hPollThread, INFINITE);
  }
  CloseHandle(m_hPollThread);
  m_hPollThread = nullptr;
}
