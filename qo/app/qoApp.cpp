/*
 * Runs the program's life from the first settings read to the last clean-up. InitInstance leads in
 * a fixed order: settings, resource library, logs and version record first, then the
 * single-instance check, then the frame manager, managers, windows and login. Each step relies on
 * members an earlier one filled, so reordering breaks later ones. The frame manager is passed as a
 * parameter until it becomes the main window, after which m_pFrameMgr serves the rest. OnIdle then
 * feeds market data between messages, and ExitInstance saves state and closes the services.
 */
#include "qo/app/qoApp.h"
#include "qo/trade/TradeConnectDlg.h"
#include "qoTrade/DealMgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NXObj/NXObj.h"
#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/app/AppDetail.h"
#include "qo/app/ExceptionLogger.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/base/QovCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/TimeCostLog.h"
#include "qo/document/DocUrl.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/base/PageNoTable.h"
#include "qo/services/ShellCmdData.h"
#include "qo/services/SysParam.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/session/DataRefresh.h"
#include "qo/session/IsOpenIE.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/TaskQueueThreadPool.h"
#include "qoCommon/QoCommon.h"
#include "qoExcelAp/ExcelServer.h"
#include "qoRcFile/QoRcFile.h"
#include "qoTrade/TradeRcPatch.h"
#include "qoUI/OleInit.h"
#include "qoUnData/Folders.h"
#include "qoUtil/QoLogMgr.h"
#include "qoVersion/FileVersion.h"
#include "win/Error.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Print.h"
#include "win/Profile.h"
#include "win/Registry.h"
#include "win/SysInfo.h"
#include "win/Sync.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Thread.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CqoApp, CAppHost)

std::string g_strAppId;
// Holds the bare prefix until InitInstance has read the version record and appends the application
// id, so a window class name taken from it earlier would lack the id.
std::string g_strFrameMgrClass = "QOZFrameMgr";

namespace {

constexpr char kApp[] = "App";
constexpr char kRT[] = "RT";
using app::detail::kAppTitleText;

// Reads a text value of an HKEY_LOCAL_MACHINE key into a 128-byte buffer; false when the key does
// not open (the value itself may be missing: then the text is empty).
bool ReadMachineText(const char* keyPath, const char* name, std::string& out) {
  // A value longer than the buffer makes the query fail, and that case also gives an empty text
  // with a true result. Callers can therefore only tell a missing key from the rest.
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[128] = {};
  DWORD size = sizeof(buffer);
  DWORD type = 0;
  const LSTATUS rc =
      RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  // Registry data need not end in a null character, so the length is bounded by the buffer instead
  // of trusting a terminator.
  out = rc == ERROR_SUCCESS && type == REG_SZ ? std::string(buffer, strnlen(buffer, sizeof(buffer)))
                                              : std::string();
  return true;
}

// The arguments as logged: the value of a launch command carries login values and is masked.
std::string LoggedArgument(const std::vector<std::string>& argv, size_t i) {
  // The first argument has no predecessor to look at. With the arguments "qo", "/launchYumo",
  // "abc", index 2 finds the command before it and yields "***", while index 1 is logged as it
  // stands. The match is exact and case-sensitive.
  if (i > 0) {
    const std::string& previous = argv[i - 1];
    if (previous.size() > 1 && (previous[0] == '/' || previous[0] == '-') &&
        previous.compare(1, std::string::npos, "launchYumo") == 0)
      return "***";
  }
  return argv[i];
}

}  // namespace

// The class record is set here and read only in InitInstance, which leaves time between the two to
// put a subclass in its place.
CqoApp::CqoApp() : m_pFrameMgrClass(RUNTIME_CLASS(CFrameMgr)) {
  LARGE_INTEGER frequency;
  // The frequency is in ticks per second: 10,000,000 gives 10,000 ticks per millisecond. If the
  // query fails the member keeps its 0, so code that divides by it has to check first.
  if (QueryPerformanceFrequency(&frequency)) m_nCounterTicksPerMs = frequency.QuadPart / 1000;
  // The windows under the main frame reach its docking panes through the base layer.
  SetDockPaneManagerLookup([](CMainFrameHost* pFrame) -> CXTPDockingPaneManager* {
    // A host that is not a CMainFrame gives null here, so callers of the lookup must expect a null
    // pane manager.
    auto* frame = dynamic_cast<CMainFrame*>(pFrame);
    return frame ? frame->GetDockingPaneManager() : nullptr;
  });
}

CqoApp::~CqoApp() {
  // The handle is held for the object's whole life, because the mutex name disappears with its
  // last handle and a second start would then no longer notice this one.
  if (m_hInstanceMutex) CloseHandle(m_hInstanceMutex);
}

// Goes to the settings file on each call, and gives the default when the section or key is absent.
// The API returns an unsigned value; the cast brings a default such as -1 for RTVersion back as
// -1. m_strSettingsPath must be set before the first call.
int CqoApp::ReadInt(const char* section, const char* key, int defaultValue) const {
  return static_cast<int>(
      GetPrivateProfileInt(section, key, defaultValue, m_strSettingsPath.c_str()));
}

// The cast gives null both when there is no application object and when it is of another class, so
// callers should test the result.
CqoApp* GetQoApp() { return dynamic_cast<CqoApp*>(AfxGetApp()); }

// ---- Start-up ----

BOOL CqoApp::InitInstance() {
  // Settings, resource library, logs, version record.
  m_strSettingsPath = GetModuleFolder() + "\\qo.ini";
  // The first read of the settings file; it has to follow the path assignment and precede
  // LoadResourceLibrary, which takes its choice from it.
  m_nLang = ReadInt(kApp, "Lang", 0);
  // Read from the program module itself, since the language library is not loaded yet.
  m_strMainlandServers = win::LoadStringText(AfxGetInstanceHandle(), 44320);
  LoadResourceLibrary(m_nLang);
  qoRCFileInit(m_strRegion.c_str());
  InitCrashLog();
  InitLogs();
  LogSystemInfo();
  QoLog().Write(QOLOG_INFO, "QO App InitInstance");
  // Needs the resource library from above, and must come before the window class name and the
  // mutex name, which both end in the application id it fills in.
  ReadVersionInfo("");
  CExceptionLogger::SetProgramInfo(m_strExecutable, m_strFullVersion);
  g_strFrameMgrClass = "QOZFrameMgr" + g_strAppId;
  qoSetCaption(win::LoadStringText(kAppTitleText).c_str());

  // One instance per application id.
  const std::string mutexName = kInstanceMutexName + g_strAppId;
  // Clears any error left by earlier calls, so that the test after CreateMutex sees only what that
  // call reported.
  SetLastError(ERROR_SUCCESS);
  // The mutex is never waited on or owned; its existence under this name is the whole signal. As
  // the name ends in the application id, installations with different ids can run side by side.
  m_hInstanceMutex = CreateMutex(nullptr, FALSE, mutexName.c_str());
  const bool alreadyRunning = GetLastError() == ERROR_ALREADY_EXISTS;

  QoLog().Write(QOLOG_INFO, "argc : %d", static_cast<int>(m_argv.size()));
  std::string joined;
  // Logs every argument but joins only those after the program path: "qo", "/a", "b" becomes
  // "/a,b,". An empty result therefore means a start without arguments. Masking applies to the log
  // text alone; the joined text keeps the real values for the command parser.
  for (size_t i = 0; i < m_argv.size(); ++i) {
    QoLog().Write(QOLOG_INFO, "argv[%d] : %s", static_cast<int>(i),
                  LoggedArgument(m_argv, i).c_str());
    if (i > 0) joined += m_argv[i] + ",";
  }

  // A second start hands its work to the running instance and ends: without arguments it asks for
  // a main window, with arguments it forwards them. This happens before the frame manager exists,
  // so there is nothing to tear down.
  if (alreadyRunning) {
    if (joined.empty()) {
      QoLog().Write(QOLOG_INFO, "QO another instance running");
      CFrameMgr::PostOpenMainWindowRequest();
    } else {
      CFrameMgr::SendShellCommand(joined.c_str());
    }
    return FALSE;
  }

  // A first instance has nobody to forward to, so it parses the command and keeps it pending for
  // later in the start. Text that does not parse is dropped and the start goes on.
  if (!joined.empty()) {
    CShellCmdData request;
    if (ParseShellCmd(joined, &request)) SetPendingShellCmd(request);
  }

  QOOleInit();
  CObject* created = m_pFrameMgrClass ? m_pFrameMgrClass->CreateObject() : nullptr;
  // Gives null if the class could not create an object or if the object is not a CFrameMgr. The
  // original pointer is kept so that an object of the wrong class can still be deleted.
  CFrameMgr* pFrameMgr = DYNAMIC_DOWNCAST(CFrameMgr, created);
  if (!pFrameMgr) {
    delete created;
    return FALSE;
  }

  // Comes before RegisterInstallation, so a run that only carries out a maintenance command leaves
  // the installation record untouched and opens no window.
  if (GetQocMgr()->RunMaintenanceCommands()) {
    QoLog().Write(QOLOG_INFO, "QO Process Installer Command");
    delete pFrameMgr;
    return FALSE;
  }

  // This order matters: RegisterInstallation borrows the registry key member for its own path and
  // clears it at the end, and SetProfileKey then sets the lasting value that DoInitApp reads.
  RegisterInstallation();
  SetProfileKey("");

  // Ends the managers after a failure before the frame manager became the main window: through
  // the frame manager's window when it was made (its tear-down runs QocTerm), else directly.
  // Also after a failed DoInitApp or frame manager Init: the first phase has run by then, and
  // its phase thread and started services would otherwise be left running into the exit.
  auto terminate = [this, pFrameMgr] {
    if (pFrameMgr->GetSafeHwnd()) {
      pFrameMgr->DestroyWindow();
    } else {
      QocTerm(pFrameMgr);
      delete pFrameMgr;
    }
  };

  if (!GetQocMgr()->CheckComponent()) {
    terminate();
    return FALSE;
  }
  // Takes the frame manager as an argument because m_pFrameMgr is not assigned until Init has
  // succeeded.
  if (!QocInitPre(pFrameMgr)) {
    QoLog().Write(QOLOG_ERROR, "Qoc Init Pre Fail");
    terminate();
    return FALSE;
  }
  if (!DoInitApp()) {
    QoLog().Write(QOLOG_ERROR, "DoInitApp Fail");
    qoShowErrMessage();
    terminate();
    return FALSE;
  }
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  // A failure here is only logged; the start continues without it, as it does for the Excel server
  // further down.
  if (!InitMiniVexa()) QoLog().Write(QOLOG_ERROR, "MiniVexa init fail");

  // Uses the m_nAddAP value that DoInitApp has read and limited, so DoInitApp has to run first.
  if (!pFrameMgr->Init(m_nAddAP)) {
    QoLog().Write(QOLOG_ERROR, "Frame manager init fail");
    // The splash may still be up from QocInitPre; it is closed before the error message is shown.
    GetQocMgr()->CloseSplash();
    _qoSetErrCode(QOERR_APP_INIT);
    qoShowErrMessage();
    terminate();
    return FALSE;
  }
  // From here on GetMainWnd and GetFrameMgrHost can return the frame manager, which the remaining
  // steps and the idle handler rely on.
  m_pMainWnd = pFrameMgr;
  m_pFrameMgr = pFrameMgr;

  if (!InitExcelServer(IsTradeLoginEdition(), 0))
    QoLog().Write(QOLOG_ERROR, "ExcelServer init fail");
  if (!QocInitPos(pFrameMgr)) {
    QoLog().Write(QOLOG_ERROR, "Qoc Init Pos Fail");
    return FALSE;
  }
  RefreshAppInitState();
  // The limit comes from the registry value read in DoInitApp and is set before OpenMainWindow
  // creates the frames.
  pFrameMgr->SetStartFrameLimit(m_nStartFrameLimit);
  // The first page of each frame comes behind the login dialog, once it waits for the user.
  pFrameMgr->SetDeferFirstPages(TRUE);
  if (!pFrameMgr->OpenMainWindow(0, 0)) {
    QoLog().Write(QOLOG_ERROR, "Frame manager create main window fail");
    return FALSE;
  }
  pFrameMgr->CreateStartMessageDialog();
  pFrameMgr->ShowStartMessage(GetMgrNX()->GetTradeServiceId(0));
  pFrameMgr->StartDialogBar();
  GoOnline();
  // The order of the tests counts: the pending command gets its chance first, and the login state
  // is asked only if it was not handled. Only when both say no is the login command issued and the
  // deferred pages left waiting; otherwise they open at once.
  if (!GetQocMgr()->HandleZWLCmd() && !QOVIsLogin()) {
    QOVCall("", -1, QOV_CMD_LOGIN, "");
    pFrameMgr->AwaitLoginForPendingPages();
  } else {
    pFrameMgr->OpenPendingPages();
  }
  ::SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
  return TRUE;
}

BOOL CqoApp::LoadResourceLibrary(int nLang) {
  HMODULE resource = nullptr;
  std::string region;
  switch (nLang) {
    case 0:
      // The library is tried only when the program's own string 60108 says "CN". Another text, or
      // a failed load, falls through to the TW library, so region and library stay matched.
      if (win::LoadStringText(AfxGetInstanceHandle(), 60108) == "CN" &&
          (resource = LoadLibrary("qoVersionTWCN.dll")) != nullptr) {
        SetThreadLocale(2052);
        region = "CN";
      } else {
        resource = LoadLibrary("qoVersion.dll");
        SetThreadLocale(1028);
        region = "TW";
      }
      break;
    case 1:
      resource = LoadLibrary("qoVersion.dll");
      if (resource) SetThreadLocale(1028);
      region = "TW";
      break;
    case 2:
      if ((resource = LoadLibrary("qoVersionTWCN.dll")) != nullptr) {
        SetThreadLocale(2052);
        region = "CN";
      } else {
        resource = LoadLibrary("qoVersion.dll");
        region = "TW";
      }
      break;
    default:
      break;
  }
  // Stored even when no library was loaded. InitInstance passes it to qoRCFileInit right
  // afterwards, and QocInitPos hands it on later. An unknown language number leaves it empty.
  m_strRegion = region;
  // Every text, menu and dialog afterwards comes from it; none loaded leaves texts empty.
  AfxSetResourceHandle(resource);
  return resource != nullptr;
}

void CqoApp::InitCrashLog() {
  CExceptionLogger::SetLogFolder(win::GetUserLogFolder() + "/");
  CExceptionLogger::SetLogPrefix("qo");
}

void CqoApp::InitLogs() {
  // These three are read before QOLogInit because it takes them as arguments. Encryption is on
  // only for exactly 1, while any period other than 0 counts as on.
  m_nLogEncrypt = ReadInt(kApp, "LogEncrypt", 1);
  m_nLogLevel = ReadInt(kApp, "LogLevel", 255);
  m_nLogPeriod = ReadInt(kApp, "LogPeriod", 30);
  // The user's own log folder: the installation's folder may be shared, and logs are private.
  const std::string folder = win::GetUserLogFolder();
  QOLogInit(folder.c_str(), 15, m_nLogLevel, m_nLogEncrypt == 1, m_nLogPeriod != 0, 7);
  // Each log is closed before it is opened, so running this step again starts from closed logs.
  QoLog().Close();
  QoTradeLog().Close();
  QoWebTradeLog().Close();
  QoLog().Open(folder.c_str(), "Qo", "QO", TRUE, FALSE);
  QoTradeLog().Open(folder.c_str(), "Qo", "TS", TRUE, TRUE);
  QoWebTradeLog().Open(folder.c_str(), "WT", "ZOvudo", TRUE, TRUE);
  // Receives the trade log, so it follows the opening of that log.
  CQoLogMgr::Init(&QoTradeLog());
}

void CqoApp::LogSystemInfo() {
  std::string text, more;
  if (ReadMachineText("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                      text))
    QoLog().Write(QOLOG_INFO, "CPU: %s", text.c_str());
  MEMORYSTATUSEX memory;
  if (GlobalMemoryStatusEx(&memory))
    QoLog().Write(QOLOG_INFO, "Total Physical Mem: %d",
                  static_cast<int>(memory.ullTotalPhys / (1024 * 1024)));  // megabytes
  // ReadMachineText succeeds when the key opens even if the value is missing, so a system without
  // a service pack text still gets its line, with the second part empty.
  if (ReadMachineText("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName", text) &&
      ReadMachineText("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "CSDVersion", more))
    QoLog().Write(QOLOG_INFO, "OS Version: %s %s", text.c_str(), more.c_str());
  if (ReadMachineText("SOFTWARE\\Microsoft\\Internet Explorer", "Version", text))
    QoLog().Write(QOLOG_INFO, "IE Version: %s", text.c_str());
  QoLog().Write(QOLOG_INFO, "Monitor Count: %d", GetSystemMetrics(SM_CMONITORS));
}

BOOL CqoApp::ReadVersionInfo(const std::string& modulePath) {
  CFileVersion version;
  CVerInfo info;
  // On failure the method leaves before touching a member, so the earlier values stay and the
  // application id remains empty on a first call.
  if (!version.VersionInfo(modulePath, info)) {
    QoLog().Write(QOLOG_ERROR, "QO Version: no version record");
    return FALSE;
  }
  m_strAppId = info.GetText(VI_APPID);
  g_strAppId = m_strAppId;
  m_strCompanyKey = info.GetText(VI_COMPANY);
  m_strProductKey = info.GetText(VI_PRODUCTKEY);
  m_strProductName = info.GetText(VI_PRODUCTNAME);
  m_strExecutable = info.GetText(VI_EXECUTABLE);
  m_strCfgFile = info.GetText(VI_CFGFILE);
  m_strEditionLogin = info.GetText(VI_EDITIONLOGIN);
  // A missing or non-numeric edition text becomes 0.
  m_nEditionValue = std::atoi(info.GetText(VI_EDITION).c_str());
  m_strProductVersion = info.GetText(VI_PRODUCTVERSION);
  m_strShortVersion = version.QoVerString(1);
  m_strLongVersion = version.QoVerString(0);
  m_strFullVersion = version.QoFullVerString();
  m_strLangText = version.QoLangString();
  const std::string language = win::LoadStringText(43800);
  // String 43800 of the resource library overrides the record's language, but only if it is
  // present and differs by more than letter case; otherwise the record's spelling is kept.
  if (!language.empty() && !win::EqualNoCase(language, m_strLangText)) m_strLangText = language;
  for (int i = 0; i < 3; ++i) m_strResourceTexts[i] = win::LoadStringText(36031 + i);
  QoLog().Write(QOLOG_TRACE, "QO Version: %s %s %s", m_strAppId.c_str(), m_strLangText.c_str(),
                m_strFullVersion.c_str());
  return TRUE;
}

BOOL CqoApp::RegisterInstallation() {
  // A first start writes some values here: the hive's file is replaced once, not once each.
  win::CRegistryWriteBatch batch;
  // A temporary key with the extra AppList level, used to build the entry path and cleared before
  // returning.
  m_pszRegistryKey = m_strCompanyKey + "\\" + m_strProductKey + "\\AppList";
  m_pszProfileName = m_strAppId;
  const std::string entry = "Software\\" + m_pszRegistryKey + "\\" + m_pszProfileName;

  // The old values must be read before the writes below replace them; they decide whether this is
  // a first start, an update or a repeat, and they supply the history line.
  std::string storedVersion, storedDate, storedLang;
  win::RegReadString(HKEY_CURRENT_USER, entry, "Version", storedVersion);
  win::RegReadString(HKEY_CURRENT_USER, entry, "InstallDate", storedDate);
  win::RegReadString(HKEY_CURRENT_USER, entry, "Lang", storedLang);
  // An empty stored version means a first start, which is not a change: no history is written, but
  // the install date is. An equal version leaves both history and date alone.
  const bool changed = !storedVersion.empty() && storedVersion != m_strShortVersion;

  if (changed) {
    const std::string history = entry + "\\History";
    HKEY key = nullptr;
    DWORD values = 0;
    // The number of values already present becomes the next index: an empty or new key gives
    // Hist0, one with two entries gives Hist2. If the key cannot be opened the count stays 0.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, history.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
      RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                      nullptr, nullptr, nullptr);
      RegCloseKey(key);
    }
    win::RegWriteString(HKEY_CURRENT_USER, history, "Hist" + std::to_string(values),
                        storedDate + "," + storedVersion + "," + storedLang);
  }
  win::RegWriteString(HKEY_CURRENT_USER, entry, "Name", m_strProductName);
  win::RegWriteString(HKEY_CURRENT_USER, entry, "Executable", m_strExecutable);
  win::RegWriteString(HKEY_CURRENT_USER, entry, "Version", m_strShortVersion);
  win::RegWriteString(HKEY_CURRENT_USER, entry, "Lang", m_strLangText);
  win::RegWriteString(HKEY_CURRENT_USER, entry, "CfgFile", m_strCfgFile);
  if (changed || storedVersion.empty()) {
    const SYSTEMTIME now = win::LocalTimeNow();
    char date[16];
    // Year, month and day are zero-padded to a fixed width, so day 5 of month 3 ends in "0305".
    std::snprintf(date, sizeof(date), "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    win::RegWriteString(HKEY_CURRENT_USER, entry, "InstallDate", date);
  }
  m_pszRegistryKey.clear();
  return TRUE;
}

// DoInitApp joins these two members into the path of its Settings key, so they must be in place
// before it runs.
void CqoApp::SetProfileKey(const std::string& suffix) {
  m_pszRegistryKey = m_strCompanyKey + "\\" + m_strProductKey;
  if (!suffix.empty()) m_pszRegistryKey += "\\" + suffix;
  m_pszProfileName = m_strAppId;
}

// Fails in three places: the root folder, the monitor data and the stock manager. Each sets the
// error code first, because InitInstance shows the message from it.
BOOL CqoApp::DoInitApp() {
  CUserFolders* folders = GetUserFolders();
  if (!folders->SetRootFromModule(AfxGetInstanceHandle())) {
    _qoSetErrCode(QOERR_APP_INIT);
    return FALSE;
  }
  // Page documents never survive from one run to the next.
  if (CPageDbStore* store = GetPageDbStore(); store->Exists()) store->Reset();
  // The user's own copies of changed system pages.
  qoRCSetPath(folders->GetDataFolder().c_str());

  m_nCheckSanity = ReadInt(kApp, "CheckSanity", 1);
  m_nEditSystemPage = ReadInt(kApp, "EditSystemPage", 0);
  m_nDebugPage = ReadInt(kApp, "DebugPage", 0);
  m_nRTVersion = ReadInt(kApp, "RTVersion", -1);
  m_nSystemTimeInterval = ReadInt(kApp, "SystemTimeInterval", 200);
  ReadInt(kApp, "EnableLog", 1);  // read, not used
  m_nExecOrder = ReadInt(kApp, "ExecOrder", 0);
  NXSetExecOrderType(m_nExecOrder);
  const int addAP = ReadInt(kApp, "AddAP", 0);
  // Limits the setting to 0 through 4: -3 becomes 0, 9 becomes 4, and 2 stays 2.
  m_nAddAP = addAP < 0 ? 0 : addAP > 4 ? 4 : addAP;
  m_nConnMsg = ReadInt(kApp, "ConnMsg", 1);
  m_nMessagePump = ReadInt(kApp, "MessagePump", 3);
  m_bLogPerformance = ReadInt(kApp, "LogPerformance", 0) != 0;
  m_nStartFlag1 = 1;
  m_nStartFlag2 = 0;

  if (!GetMonitorInfo()->Refresh()) {
    _qoSetErrCode(QOERR_APP_INIT);
    return FALSE;
  }

  m_nRTEcho = ReadInt(kRT, "Echo", 0);
  m_nRTNoDelay = ReadInt(kRT, "NoDelay", 1);
  char monitor[1024] = {};
  GetPrivateProfileString(kRT, "Monitor", "", monitor, sizeof(monitor), m_strSettingsPath.c_str());
  {
    // The text can be read and cleared from another thread, so it is assigned under the lock. The
    // inner block releases the lock before the slower steps that follow.
    std::lock_guard lock(m_quietExitLock);
    m_strRTMonitor = win::TrimRight(monitor);
  }

  try {
    // Removes an earlier instance, so the step can be repeated. If construction throws, the
    // pointer is set to null rather than left on the deleted object, and OnIdle tests for that.
    delete g_pStockMgr;
    g_pStockMgr = new CStockMgr;
  } catch (...) {
    g_pStockMgr = nullptr;
    _qoSetErrCode(QOERR_APP_INIT);
    return FALSE;
  }

  m_regMachine.Open(-2);
  m_regUser.Open(-1);
  gfnBuildFolders(folders->GetSystemPageFolder().c_str());
  gfnBuildFolders(folders->GetSystemLayoutFolder().c_str());
  GetPageNoTable()->LoadFromFolder(folders->GetDataFolder());
  GetFontMgr2()->Init();
  for (int i = 0; i < 17; ++i) m_strPaneTypeTexts[i] = win::LoadStringText(36001 + i);

  // The system parameters must be loaded before their font names are asked for, and the font
  // manager is initialised above before it receives them.
  CSysParam* sysParam = GetSysParam();
  sysParam->LoadFromFolder(folders->GetUserRoot() + "\\Data");
  std::string textFace, digitFace;
  sysParam->GetFontFaces(textFace, digitFace);
  GetFontMgr2()->SetTextFace(textFace);
  GetFontMgr2()->SetDigitFace(digitFace);
  folders->LoadDefXml(folders->GetDataFolder());

  DWORD lastMonitors = 0;
  // Without a stored value the limit keeps its initial 0.
  if (win::RegReadDword(HKEY_CURRENT_USER,
                        "Software\\" + m_pszRegistryKey + "\\" + m_pszProfileName + "\\Settings",
                        "LastMonitorOpened", lastMonitors))
    m_nStartFrameLimit = static_cast<int>(lastMonitors);

  // Started last, after every step that can fail, so a FALSE return never leaves this pool
  // running.
  g_pClientSyncThreadPool->Start(1, 24, 1024);
  return TRUE;
}

BOOL CqoApp::QocInitPre(CFrameMgr* pFrameMgr) {
  // GetFrameMgr may also give null. The frame-related steps are then skipped, while the file
  // clean-up and the managers' first phase still run.
  if (!pFrameMgr) pFrameMgr = GetFrameMgr();
  CTimeCostLog cost("QocInitPre");
  TradeSetRcPatchInstance(AfxGetInstanceHandle());
  const std::string root = GetModuleFolder();
  CQocMgr::DeleteOldFiles(win::GetUserLogFolder() + "/", "", TRUE);
  CQocMgr::DeleteOldFiles(root + "\\User\\Data\\", "AlertHist*.*", FALSE);
  CQocMgr::DeleteOldFiles(root + "\\MsgRec\\", "MSGREC*.*", FALSE);
  CQocMgr::DeleteOldFiles(win::GetUserStateFolder() + "/CommLog/", "", FALSE);
  if (pFrameMgr) {
    pFrameMgr->LoadSetupItems(FALSE);
    // Shown only for the value 1, after the setup items are loaded. QocInitPos closes it in a
    // normal start, and the failure and exit paths close it too.
    if (ReadInt(kApp, "ShowSplash", 1) == 1) GetQocMgr()->ShowSplash(FALSE);
  }
  return GetQocMgr()->InitPre();
}

BOOL CqoApp::QocInitPos(CFrameMgr* pFrameMgr) {
  if (!pFrameMgr) pFrameMgr = GetFrameMgr();
  CTimeCostLog cost("QocInitPos");
  if (pFrameMgr) {
    pFrameMgr->StartServerClock();
    pFrameMgr->CreateTrayIcons();
  }
  // Passes 2 when the user is already logged in and 0 otherwise, so the login state is asked here,
  // after the managers' first phase.
  GetMgrQov()->SetState(QOVIsLogin() ? 2 : 0);
  if (pFrameMgr) {
    pFrameMgr->DoModalDialog(nullptr);
    pFrameMgr->SetForegroundWindow();
  }
  GetQocMgr()->CloseSplash();
  // Other editions skip the trading start. For this one a failure ends the whole start, since
  // InitInstance returns FALSE on it.
  if (IsTradeLoginEdition() && !RunTradingStart(pFrameMgr)) return FALSE;
  GetMgrMv()->SetRegion(m_strRegion);
  return TRUE;
}

// The edition that logs in through the trading service: every service's connection object
// before the main windows open, then the first service as the trading model's active one.
BOOL CqoApp::RunTradingStart(CFrameMgr* pFrameMgr) {
  CTradeConnectDlg connect;
  // Any result other than kReady, such as the user closing the dialog, ends the start before a
  // trading service is touched.
  if (connect.DoModal() != CTradeConnectDlg::kReady) return FALSE;
  CMgrNX2* trade = GetMgrNX();
  if (pFrameMgr) pFrameMgr->ShowStartMessage(trade->GetTradeServiceId(0));
  trade->RegisterServiceNames();
  const std::string first = CDealMgr::Index2TSID(0);
  // The first service must be accepted as the active one before its account is updated below.
  if (!DealMgr()->SetActService(first)) {
    QoLog().Write(QOLOG_ERROR, "QocInitPos: no trading service to work on");
    return FALSE;
  }
  // The account is updated only in connection states 2 and 3; in any other state the start still
  // succeeds without it.
  if (const int state = trade->TradeConnState(0); state == 2 || state == 3)
    DealMgr()->UpdateAccount(first, 0);
  return TRUE;
}

void CqoApp::QocTerm(CFrameMgr* pFrameMgr) {
  if (!pFrameMgr) pFrameMgr = GetFrameMgr();
  CTimeCostLog cost("QocTerm");
  // The clock is stopped before the managers end, so it does not tick into managers that are
  // shutting down.
  if (pFrameMgr) pFrameMgr->StopServerClock();
  GetQocMgr()->Term();
}

// Linux keeps no system-wide "offline by the user" state for the program to leave.
void CqoApp::GoOnline() {}

void CqoApp::WinHelp(DWORD_PTR, UINT) {
  // Zeroed first, so the parser gets an empty text if the call writes nothing.
  char address[1024] = {};
  QOVGetUserInfo(23, address, m_strAppId.c_str());
  CDocUrl url;
  url.Parse(address);
  IsOpenIE(BuildHelpUrl(url.GetPath(), url.GetQuery()));
}

BOOL CqoApp::SetPrinterOrientation(SHORT nOrientation) {
  // Rejected values leave the default printer settings unchanged.
  if (nOrientation != DMORIENT_PORTRAIT && nOrientation != DMORIENT_LANDSCAPE) return FALSE;
  win::PrinterDefaults().dmOrientation = nOrientation;
  return TRUE;
}

void CqoApp::RefreshAppInitState() {
  int state = 0;
  // If the state cannot be read, the flag keeps its last value, which is TRUE at the beginning.
  if (QOVGetAppInitState(&state))
    m_bAppInitReady = state == APP_INIT_READY || state == APP_INIT_READY_UNREFRESHED;
}

// ---- Running ----

BOOL CqoApp::OnIdle(LONG lCount) {
  if (m_pFrameMgr) {
    // Frames are skipped when the entry is null or its window does not exist, so slots without a
    // live window are harmless here.
    for (CMainFrame* frame : m_pFrameMgr->m_arrMainFrames)
      if (frame && frame->GetSafeHwnd()) frame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
  }
  int more = 0;
  const int pump = GetMessagePumpMode();
  // Modes 0 and 1 deliver nothing at idle time. The null test covers idle calls while there is no
  // stock manager.
  if ((pump == 2 || pump == 3) && g_pStockMgr) more = g_pStockMgr->PumpNotify(0);
  const BOOL idle = CWinApp::OnIdle(lCount);
  // TRUE asks the message loop for another idle call, so remaining notifications are delivered
  // even when the base class has finished its own idle work.
  return more != 0 || idle ? TRUE : FALSE;
}

CWnd* CqoApp::GetMainWnd() {
  // The pointer is not owned and is returned unchecked, so whoever set it must reset it before
  // that frame is destroyed.
  if (m_pActiveMainFrame) return m_pActiveMainFrame;
  return CWinApp::GetMainWnd();
}

// Returns a copy, because a reference would be used after the lock is released while another
// thread may clear the text.
std::string CqoApp::GetQuietExitText() const {
  std::lock_guard lock(m_quietExitLock);
  return m_strRTMonitor;
}

void CqoApp::ClearQuietExitText() {
  std::lock_guard lock(m_quietExitLock);
  m_strRTMonitor.clear();
}

int CqoApp::GetQuoteApiSetting() const { return ReadInt(kRT, "QuoteAPI", 0); }

const std::string& CqoApp::GetResourceText(int nIndex) const {
  // The static empty text lets the method return a reference for an index out of range too;
  // GetPaneTypeText does the same, where index 16 is the last valid one.
  static const std::string empty;
  return nIndex >= 0 && nIndex < 3 ? m_strResourceTexts[nIndex] : empty;
}

const std::string& CqoApp::GetPaneTypeText(int nIndex) const {
  static const std::string empty;
  return nIndex >= 0 && nIndex < 17 ? m_strPaneTypeTexts[nIndex] : empty;
}

// Defined here because the header only declares CFrameMgr by name, and converting to its base
// class needs the full definition.
CFrameMgrHost* CqoApp::GetFrameMgrHost() const { return m_pFrameMgr; }

void CqoApp::ForgetFrameMgr(CFrameMgr* pFrameMgr) {
  // Each pointer is cleared only if it refers to this frame manager, so the end of one object
  // cannot detach another that has taken its place.
  if (m_pFrameMgr == pFrameMgr) m_pFrameMgr = nullptr;
  if (m_pMainWnd == pFrameMgr) m_pMainWnd = nullptr;
}

// ---- Shutdown ----

int CqoApp::ExitInstance() {
  // Saves the class in force at exit. That is the high class set by InitInstance unless something
  // changed it during the run.
  m_regUser.SaveInt("Setting", "ProcessPriority",
                    static_cast<int>(GetPriorityClass(GetCurrentProcess())));
  GetRecentSymbols()->Save();
  GetFontMgr2()->Term();
  // Repeated here for a start that ended before QocInitPos could close the splash.
  GetQocMgr()->CloseSplash();
  GetQocMgr()->RunPendingInstaller();
  QOLogFini();
  FiniExcelServer();
  FiniMiniVexa();
  QoLog().Write(QOLOG_TRACE, "QO App: ExitInstance");
  return CWinApp::ExitInstance();
}
