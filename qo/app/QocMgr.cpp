#include "qo/app/QocMgr.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/app/AppDetail.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/Messages.h"
#include "qo/app/QocCmdLineInfo.h"
#include "qo/base/SharedUtil.h"
#include "qo/app/qoApp.h"
#include "qo/services/SplashThread.h"
#include "qo/session/LoginUi.h"
#include "qo/session/QovServerList.h"
#include "server/MVObj2/MVObj.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Sync.h"
#include "win/SysInfo.h"
#include "win/Thread.h"

namespace {

constexpr UINT kStartFailedText = 37171;  // "%s" is the application title
using app::detail::kAppTitleText;
constexpr int64_t kOldFileSeconds = 604800;  // seven days

// A closing splash whose countdown ran out: the shutdown hangs, so the process ends here.
void SplashWatchdog() { std::_Exit(-1); }

bool IsDots(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

std::vector<WIN32_FIND_DATA> ListFolder(const std::string& pattern) {
  std::vector<WIN32_FIND_DATA> entries;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    if (!IsDots(data.cFileName)) entries.push_back(data);
  } while (FindNextFile(find, &data));
  FindClose(find);
  return entries;
}

// The owner made on first use when none is current; the managers below the application ask
// for it through the session layer, which cannot make one itself.
void MakeDefaultOwner() {
  static CQocMgr s_owner;  // registers itself as the current owner
}
const bool g_bDefaultOwnerMaker = (SetSessionHostMaker(&MakeDefaultOwner), true);

}  // namespace

CQocMgr::CQocMgr() {
  m_hStop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_hFirstPhaseDone = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_hFinished = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_pPrevious = SetSessionHost(this);
}

CQocMgr::~CQocMgr() {
  if (m_hPhaseThread) {
    // The program ends without its stop phases: let the phase thread finish its own. Its
    // TermPos calls use the managers freed below, so it is waited for however long it takes.
    SetEvent(m_hStop);
    if (WaitForSingleObject(m_hPhaseThread, 5000) == WAIT_TIMEOUT) {
      QoLog().Write(QOLOG_WARNING, "CQocMgr: phase thread still ending the managers, waiting");
      WaitForSingleObject(m_hPhaseThread, INFINITE);
    }
    CloseHandle(m_hPhaseThread);
  }
  m_phaseList.clear();
  CloseHandle(m_hStop);
  CloseHandle(m_hFirstPhaseDone);
  CloseHandle(m_hFinished);
  RestoreSessionHost(this, m_pPrevious);
}

void CQocMgr::FillPhaseList() {
  m_phaseList = {&m_mgrQov, &m_mgrMv,  &m_mgrNX2, &m_mgrAlert,
                 &m_mgrDDE, &m_mgrMsg, &m_mgrKEL, &m_mgrMvQuote};
}

BOOL CQocMgr::InitPre() {
  if (m_hPhaseThread) return FALSE;  // the phases run once per start
  m_pServerList = std::make_unique<CQovServerList>(GetModuleFolder() + "\\Qov.cfg");
  m_pServerList->Load();

  char addresses[128];
  if (GetLocalIPAddresses(addresses, sizeof addresses)) m_strLocalAddresses = addresses;
  if (CqoApp* app = GetQoApp()) {
    m_strProductText = app->GetVersionText() + "," + app->GetLangText() + "," + app->GetAppId();
    m_strProductRegionText =
        app->GetVersionText() + "," + app->GetRegionCode() + "," + app->GetAppId();
    m_strServiceRegPath = "Software\\" + app->GetCompanyKey() + "\\" + app->GetProductKey() + "\\" +
                          app->GetAppId() + "\\Qov";
  }

  FillPhaseList();

  m_bFirstPhaseOk = FALSE;
  m_bFailureBoxDue = FALSE;
  ResetEvent(m_hStop);
  ResetEvent(m_hFirstPhaseDone);
  m_hPhaseThread = win::StartThread([this] { return PhaseThread(); }, true);
  if (!m_hPhaseThread) return FALSE;
  ResumeThread(m_hPhaseThread);
  WaitForSingleObject(m_hFirstPhaseDone, INFINITE);
  // Windows belong to the UI thread: the phase thread leaves the stop box to it.
  if (m_bFailureBoxDue) ShowStartFailure();
  return m_bFirstPhaseOk;
}

DWORD CQocMgr::PhaseThread() {
  m_bFirstPhaseOk = TRUE;
  for (CMgrBase* mgr : m_phaseList) {
    int goOn = 1;
    if (!mgr->InitPre(&goOn)) {
      m_bFailureBoxDue = TRUE;
      m_bFirstPhaseOk = FALSE;
      break;
    }
    if (goOn == 0) m_bFirstPhaseOk = FALSE;
  }
  SetEvent(m_hFirstPhaseDone);
  // Also after a failed first phase the last phase waits for Term (which then runs no TermPre),
  // so the stop phases come in the order start-up's end logs them.
  WaitForSingleObject(m_hStop, INFINITE);
  for (auto it = m_phaseList.rbegin(); it != m_phaseList.rend(); ++it) {
    try {
      (*it)->TermPos();
    } catch (...) {
    }
  }
  SetEvent(m_hFinished);
  return 0;
}

void CQocMgr::ShowStartFailure() {
  const std::string text = FormatResourceText(kStartFailedText, win::LoadStringText(kAppTitleText));
  ShowFrameMessage(text.c_str(), nullptr, MB_SYSTEMMODAL | MB_ICONSTOP);
}

BOOL CQocMgr::InitPos(CWnd* pFrameWnd) {
  if (!GetQovLoginUi()) SetQovLoginUi(&CLoginUi::Instance());
  for (CMgrBase* mgr : m_phaseList) {
    if (!mgr->InitPos(pFrameWnd)) {
      QoLog().Write(QOLOG_ERROR, "CQocMgr::InitPos Failed: %s\n", mgr->GetName().c_str());
      CloseSplash();
      ShowStartFailure();
      return FALSE;
    }
  }
  MVServerOK();
  return TRUE;
}

void CQocMgr::Term() {
  // After a failed first phase no manager started its service: the managers only get TermPos,
  // which copes with an InitPre that failed or never ran; a TermPre would stop libraries that
  // never started.
  if (!m_hPhaseThread || m_bFirstPhaseOk)
    for (auto it = m_phaseList.rbegin(); it != m_phaseList.rend(); ++it) (*it)->TermPre();
  if (m_hPhaseThread) {
    SetEvent(m_hStop);
    WaitForSingleObject(m_hFinished, INFINITE);
    // A thread is never killed: after the bounded wait it is left to end on its own.
    if (WaitForSingleObject(m_hPhaseThread, 5000) == WAIT_TIMEOUT)
      QoLog().Write(QOLOG_ERROR, "CQocMgr::Term phase thread still running");
    CloseHandle(m_hPhaseThread);
    m_hPhaseThread = nullptr;
  }
  m_phaseList.clear();
}

void CQocMgr::ShowSplash(BOOL bClosing, int) {
  CloseSplash();
  int x = 0, y = 0;
  const std::string position = win::LoadStringText(bClosing ? 10051 : 10050);
  if (std::sscanf(position.c_str(), "%d,%d", &x, &y) != 2) {
    x = bClosing ? 40 : 24;
    y = bClosing ? 188 : 285;
  }
  auto splash = std::make_unique<CSplashThread>();
  CqoApp* app = GetQoApp();
  if (!bClosing) {
    splash->LoadBitmapResource(98, 0xFF00FF);
    splash->SetTextColor(RGB(0, 0, 255));
    splash->SetMinimizeAfter(0);
    splash->SetText(win::LoadStringText(37105) + "\n" + win::LoadStringText(kAppTitleText) + " " +
                    (app ? app->GetVersionText() : std::string()));
    splash->SetTextRect(x, y - 14, x + 236, y + 25);
  } else {
    splash->LoadBitmapResource(99, 0xFF00FF);
    splash->SetTextColor(RGB(157, 10, 14));
    splash->SetShowProgress(TRUE);
    splash->SetTimeoutHandler(&SplashWatchdog);
    splash->SetMinimizeAfter(5);
    splash->SetText(win::LoadStringText(37194));
    splash->SetTextRect(x, y, x + 220, y + 20);
  }
  splash->Resume();
  m_pSplash = std::move(splash);
}

void CQocMgr::CloseSplash() {
  if (!m_pSplash) return;
  if (m_pSplash->Close(10000)) {
    m_pSplash.reset();
  } else {
    // Still running: it is abandoned rather than freed under its own feet.
    m_pSplash.release();
  }
}

void CQocMgr::DeleteOldFiles(const std::string& folder, const std::string& pattern, BOOL bRecurse) {
  // The file layer gives the last modification time; a file untouched for seven days counts as
  // old.
  const int64_t cutoff = static_cast<int64_t>(std::time(nullptr)) - kOldFileSeconds;
  for (const WIN32_FIND_DATA& entry : ListFolder(folder + (pattern.empty() ? "*" : pattern))) {
    const std::string path = folder + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!bRecurse) continue;
      const std::string sub = path + "\\";
      DeleteOldFiles(sub, pattern, TRUE);
      if (ListFolder(sub + "*").empty()) RemoveDirectory(path.c_str());
      continue;
    }
    const win::FileStamp stamp = win::GetFileStamp(path);
    if (stamp.mtimeNs >= 0 && stamp.mtimeNs / 1000000000 < cutoff) DeleteFile(path.c_str());
  }
}

BOOL CQocMgr::HandleZWLCmd() {
  CQocCmdLineInfo cmdLine;
  std::string word, value;
  BOOL sent = FALSE;
  for (BOOL more = cmdLine.GetFirstPair(word, value); more;
       more = cmdLine.GetNextPair(word, value)) {
    if (word != "launchYumo") continue;
    // The value carries login values: it is never logged or shown.
    QoLog().Write(QOLOG_INFO, "CQocMgr::HandleZWLCmd: launch command received");
    bool hasPiece = false;
    for (char c : value) hasPiece = hasPiece || c != ',';
    if (!hasPiece) break;
    ShowMessageBox(nullptr, word.c_str(), 0);
    // Only a launch that reached the frame manager spares start-up its own login request.
    if (CFrameMgr* frameMgr = GetFrameMgr(); frameMgr && frameMgr->GetSafeHwnd()) {
      frameMgr->SendMessage(QOM_WEB_LOGIN_HOOK, 0, reinterpret_cast<LPARAM>(value.c_str()));
      sent = TRUE;
    }
  }
  return sent;
}

void CQocMgr::RunPendingInstaller() {
  CqoApp* app = GetQoApp();
  if (!app || app->GetPendingInstaller().empty()) return;
  // Installers have no form on this system: they are reported, never run.
  QoLog().Write(QOLOG_ERROR, "Qoc: installer not available on this system: %s\n",
                app->GetPendingInstaller().c_str());
}

IAlertMgr* CQocMgr::GetAlertInterface() {
  IAlertMgr* alerts = m_mgrAlert.getAlertMgr();
  if (!alerts) QoLog().Write(QOLOG_ERROR, "CQocMgr::GetAlertInterface() alert library not available.");
  return alerts;
}

CQocMgr* GetQocMgr() { return dynamic_cast<CQocMgr*>(GetSessionHost()); }
