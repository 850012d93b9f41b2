// The frame-wide services: what the market-data hub asks of the frame manager, the command
// service, the symbol alerts, the start message, the settings kept per account and the copies
// of a user's files, trade accounts and order windows, quote-to-trade, the active-report
// warning text and the broadcasts to the main frames.
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MVCmdSvc/MVCmdSvc.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/CommStatusDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/RegistryCopy.h"
#include "qo/app/UserValues.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoUnData/Folders.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/ShellFileOp.h"
#include "qo/session/StringHelpers.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/UidAssocDlg.h"
#include "qo/trade/UidLoginDlg.h"
#include "qoUnData/Folders.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/Thread.h"

namespace {
// The user folders copied whole, and the files of "\Data" copied one by one.
constexpr const char* kCopiedUserFolders[] = {"\\Favorite", "\\Layout", "\\Page",
                                              "\\Recent",   "\\Sound",  "\\Cloud"};
constexpr char kCopiedDataFiles[] =
    "qoSysFile.dll,qoSysTitle.dll,TitleList.xml,SymbolList.xml,AutoPlayList.xml,SysParam.xml,"
    "BookMark.xml,minimode.xml,MiniTradeQuote.xml,ChartStyle.xml,OrderBucket.xml,CommonPage.xml,"
    "AlertList.xml,TradeSetting.xml";

void LogServiceNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CFrameMgr: %s not available", what);
}

// Copies a folder with everything below it (existing files are replaced). FALSE when the
// source is no folder.
BOOL CopyUserFolder(const std::string& from, const std::string& to) {
  const DWORD attributes = GetFileAttributes(from.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return FALSE;
  CreateDirectory(to.c_str());
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((from + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return TRUE;
  std::vector<WIN32_FIND_DATA> entries;
  do {
    const std::string name = data.cFileName;
    if (name != "." && name != "..") entries.push_back(data);
  } while (FindNextFile(find, &data));
  FindClose(find);
  for (const WIN32_FIND_DATA& entry : entries) {
    const std::string source = from + "\\" + entry.cFileName;
    const std::string target = to + "\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyUserFolder(source, target);
    else
      ShellFileOperation(source.c_str(), target.c_str(), QO_FO_COPY);
  }
  return TRUE;
}

}  // namespace

std::string CFrameMgr::GetAccountText() const {
  return g_pStockMgr ? g_pStockMgr->GetUserID() : std::string();
}

// ---- What the market-data hub asks ----

void CFrameMgr::ShowCommState(int nState) {
  // Only the quote engine's states reach the communication status.
  if (nState < CMgrMv::kConnected || nState > CMgrMv::kDisconnected) return;
  m_nCommState = nState;
  if (CCommStatusDlg* dlg = GetCommStatusDlg())
    dlg->SetConnectionState(nState, GetStateText(nState).c_str());
}

void CFrameMgr::SetNamedPipeMgr(std::unique_ptr<CVexaUSNamedPipeMgr> pLink) {
  m_pNamedPipeMgr = std::move(pLink);
}

void CFrameMgr::InitCompanionLink() {
  auto link = std::make_unique<CVexaUSNamedPipeMgr>();
  CVexaUSPipeSite site = link->GetSite();
  site.tsid = [] {
    CDealMgr* model = DealMgr();
    return model ? model->GetActServiceTSID() : std::string();
  };
  site.quoteToTrade = [this](const std::string& symbol, char side, double price) {
    const char* text = symbol.c_str();
    return QuoteToTrade(&text, side, price);
  };
  site.symbolLists = [](int type, std::vector<VexaUSSymbolList>& lists) {
    CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
    if (!mgr) return false;
    lists.clear();
    const int count = mgr->GetQOSymbolListCount(type);
    for (int i = 0; i < count; ++i) {
      QOSymbolListInfo info{};
      if (!mgr->GetQOSymbolListInfo(i, &info, type)) continue;
      VexaUSSymbolList list;
      list.id.assign(info.szID, strnlen(info.szID, sizeof info.szID));
      list.name.assign(info.szName, strnlen(info.szName, sizeof info.szName));
      mgr->GetSymbolListIDs(type, list.id, list.symbols, nullptr);
      lists.push_back(std::move(list));
    }
    return true;
  };
  link->SetSite(std::move(site));
  if (link->Init(this, kVexaUSPipeMgrId)) SetNamedPipeMgr(std::move(link));
}

// There is no cloud synchronisation object: nothing to tell.
void CFrameMgr::LogoutCloud(int) {}

void CFrameMgr::TriggerCloudSync(int) {}

void CFrameMgr::ReloadColorLists() {
  for (CMainFrame* frame : m_arrMainFrames)
    if (CColorScheme* scheme = frame ? frame->GetColorTable() : nullptr) scheme->LoadColorList();
}

void CFrameMgr::ReloadColorLists2() {
  for (CMainFrame* frame : m_arrMainFrames)
    if (CColorScheme* scheme = frame ? frame->GetColorTable() : nullptr)
      scheme->LoadSymbolColorList();
}

void CFrameMgr::SaveBookmarkGroups() {
  for (CMainFrame* frame : m_arrMainFrames)
    if (frame && frame->GetSafeHwnd()) frame->SaveBookmarkBar();
}

int CFrameMgr::ShowPopupText(const char* text) { return ShowTextPopup(text) ? 1 : 0; }

// ---- Command service ----

int CFrameMgr::StartCommandService() {
  CqoApp* app = GetQoApp();
  const std::string folder = app ? app->GetAppValue("InstallFolder") : std::string();
  const std::string appId = app ? app->GetAppValue("APPID") : std::string();
  const std::string language = app ? app->GetAppValue("APPLANG") : std::string();
  m_nCmdSvcStartResult = MVCmdSvr::mvCmdSvcInit(0, folder.c_str(), appId.c_str(), language.c_str());
  return m_nCmdSvcStartResult;
}

int CFrameMgr::ConnectCommandService() {
  // The text at byte 129 of the engine's record: the history database's server.
  QOV_MVSINFO info{};
  std::string address;
  if (QOVGetMVSInfo(&info))
    address.assign(info.szDBServer, strnlen(info.szDBServer, sizeof info.szDBServer));
  const std::string key = GetUserValue("MVKEY");
  m_nCmdSvcResult = MVCmdSvr::mvCmdSvcConnect(address.c_str(), key.c_str());
  return m_nCmdSvcResult;
}

void CFrameMgr::DisconnectCommandService() {
  MVCmdSvr::mvCmdSvcDisconnect();
  m_nCmdSvcResult = 0;
}

// ---- Symbol alerts ----

int CFrameMgr::InitSymbolAlerts() {
  if (!m_pHostObject || !m_pHostObject->GetService(CVexaAppImpl::SERVICE_ALERT_MGR)) return 0;
  if (CSysParam* params = GetSysParam()) GetAlertMgr()->SetAlertHistSys(params->GetAlertHistDlgShow());
  // The symbol-alert libraries that take the alert manager, the alert history's registration and
  // the record of the login are not part of this system.
  LogServiceNotAvailable("the symbol-alert libraries");
  return 1;
}

void CFrameMgr::EndSymbolAlerts() {}

void CFrameMgr::LogoutSymbolAlerts() {}

// ---- Settings per account ----

void CFrameMgr::SetSaveSettingByAccount(int nValue) {
  if (nValue == IsSaveSettingByAccount()) return;
  m_nSaveSettingByAccount = nValue;
  BroadcastToMainFrames(QOM_LOGIN_DONE, 2, 0);
}

void CFrameMgr::CopyUserFiles(BOOL bToAccount) {
  const std::string account = GetAccountText();
  if (account.empty()) return;
  const std::string shared = GetUserFolders()->GetUserRoot();
  // The account text comes from the login answer: it names one folder, never a path.
  const std::string own = shared + "\\" + CUserFolders::FolderNameOf(account);
  const std::string& from = bToAccount ? shared : own;
  const std::string& to = bToAccount ? own : shared;
  gfnBuildFolders((to + "\\").c_str());
  for (const char* folder : kCopiedUserFolders) CopyUserFolder(from + folder, to + folder);
  gfnBuildFolders((to + "\\Data\\").c_str());
  std::vector<std::string> files;
  SplitStringToArray(kCopiedDataFiles, files, ',');
  for (const std::string& file : files) {
    const std::string source = from + "\\Data\\" + file;
    if (PathFileExists(source.c_str()))
      ShellFileOperation(source.c_str(), (to + "\\Data\\" + file).c_str(), QO_FO_COPY);
  }
}

void CFrameMgr::CopyFrameSettings(BOOL bToAccount) {
  const std::string account = GetAccountText();
  if (account.empty()) return;
  for (CMainFrame* frame : m_arrMainFrames) {
    const std::string key = frame->GetRegConfig().GetSubKey();
    if (key.empty()) continue;
    const std::string shared = key + "\\Setting";
    const std::string own = key + "\\" + CUserFolders::FolderNameOf(account) + "-Setting";
    app::detail::CopyRegistryKey(HKEY_CURRENT_USER, bToAccount ? shared : own, HKEY_CURRENT_USER,
                                 bToAccount ? own : shared);
  }
}

// ---- Trade accounts and services ----

void CFrameMgr::ApplyActReportOptions(const std::string& text) {
  // A notice of the data service: only two digits are taken.
  if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
      !std::isdigit(static_cast<unsigned char>(text[1]))) {
    QoLog().Write(QOLOG_WARNING, "CFrameMgr: active-report options \"%s\" skipped", text.c_str());
    return;
  }
  const int automatic = text[0] - '0';
  const int sound = text[1] - '0';
  CLoginInfo* info = GetLoginInfo();
  info->SetLoginInfoInt19(automatic);
  info->SetLoginInfoInt22(sound);
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt("Settings", "ActReportAuto", automatic);
    app->WriteProfileInt("Settings", "ActReportSound", sound);
  }
}

void CFrameMgr::ApplyNewPassword(const std::string& password) {
  if (password.empty()) return;
  QOVChangePwd(password.c_str(), 0);
  GetLoginInfo()->m_strPassword = password;
}

void CFrameMgr::SwitchTradeUid(const std::string& serviceId, const std::string& uid, int) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(serviceId);
  CUidRecord* record = uids ? uids->FindByUid(uid) : nullptr;
  if (!record) return;
  if (!record->m_nLoginState) {
    CMainFrame* first = GetMainFrame(0);
    CUidLoginDlg dlg(uid, first && first->GetSafeHwnd() ? static_cast<CWnd*>(first) : this);
    dlg.m_pUidMgr = uids;
    DoModalDialog(&dlg);
    // The dialog's login may have replaced the record.
    record = uids->FindByUid(uid);
    if (!record || record->m_nLoginState != 1) return;
  }
  if (win::EqualNoCase(uids->GetCurrentUid(), uid)) return;
  const WPARAM id = reinterpret_cast<WPARAM>(serviceId.c_str());
  const LPARAM value = reinterpret_cast<LPARAM>(uid.c_str());
  BroadcastToMainFrames(QOM_TRADE_UID_CHANGING, id, value);
  GetMgrNX()->SwitchUid(serviceId, uid);
  BroadcastToMainFrames(QOM_TRADE_UID_CHANGED, id, value);
}

void CFrameMgr::ShozOvudoUidDialog(const std::string& serviceId, CWnd* pOwner) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(serviceId);
  if (!uids || uids->GetUidCount() == 0) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(pOwner)) return;
  CUidAssocDlg dlg(pOwner);
  dlg.SetUidMgr(uids);
  DoModalDialog(&dlg);
}

void CFrameMgr::ShowSymbolInFirstFrame(const std::string& symbol) {
  CMainFrame* frame = GetMainFrame(0);
  if (!frame || !frame->GetSafeHwnd()) return;
  if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
  if (!symbol.empty()) frame->ShowSymbol(symbol, FALSE);
}

// ---- Active-report warning ----

void CFrameMgr::SetActReportWarning(int nSerial, const std::string& text) {
  std::lock_guard lock(m_actReportLock);
  if (nSerial == m_nActReportSerial) return;
  m_nActReportSerial = nSerial;
  m_strActReportText = text;
  m_bActReportChanged = TRUE;
}

void CFrameMgr::FlushActReportWarning() {
  std::string text;
  {
    std::lock_guard lock(m_actReportLock);
    if (!m_bActReportChanged) return;
    m_bActReportChanged = FALSE;
    text = m_strActReportText;
  }
  AddCommLog(0, text.c_str(), 0);
}
