/*
 * Runs the first data refresh on a worker thread behind a modal window with a log and a progress
 * bar. A short timer starts CDataInitWorker, which talks to the window through QOM_WORKER_ENDED
 * alone: wParam kRefreshProgress carries a step, 1 or 0 the end. Finish handles the end, and
 * OnDestroy does the same duties if the window goes first; m_bFinished makes sure that just one of
 * them reports the state, gives up the worker and calls reconnect. A worker that is slow to end is
 * handed to ReleaseDataInitWorker, so the window need not wait for it.
 */
#include "qo/services/DataInitDlg.h"

#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/SharedUtil.h"
#include "qo/services/ProgressCtrlEx.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/Thread.h"

namespace {

constexpr DWORD kInitDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
constexpr UINT kInitCaption = 69406;
constexpr UINT kExchangeText = 37123;
constexpr char kLoginGroups[] = "5,10";
constexpr int kRefreshMode = 1;
constexpr DWORD kWorkerEndGraceMs = 1000;

// The start states reported to the login service.
constexpr int kStateRefreshing = 1;
constexpr int kStateRefreshed = 2;
constexpr int kStateNotRefreshed = 3;

struct KindText {
  DWORD kind;
  UINT text;
};
constexpr KindText kKindTexts[] = {{refresh_kind::kSettingFirst, 37127},
                                   {refresh_kind::kSettingSecond, 37128},
                                   {refresh_kind::kSettingThird, 38983},
                                   {refresh_kind::kGroup, 37124}};

CRect InitDlu(const CDialog& dlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  dlg.MapDialogRect(&rect);
  return rect;
}

}  // namespace

// ---- Worker ----

CDataInitWorker::CDataInitWorker(CRefreshLogin login, CRefreshEngine* pEngine)
    : m_login(std::move(login)), m_pEngine(pEngine ? pEngine : GetRefreshEngine()) {}

CDataInitWorker::~CDataInitWorker() {
  // Run reads the members: it must be over before they go.
  m_stop.Set(1);
  WaitForExit();
}

// Uses the same message as the end of the run, so kRefreshProgress must differ from the end values
// 0 and 1.
void CDataInitWorker::PostProgress(DWORD kind) const {
  PostToTarget(QOM_WORKER_ENDED, kRefreshProgress, static_cast<LPARAM>(kind));
}

void CDataInitWorker::Run() {
  bool ok = false;
  m_pEngine->Begin(m_login);
  // The three setting kinds are announced together because one engine call then refreshes them
  // all.
  PostProgress(refresh_kind::kSettingThird);
  PostProgress(refresh_kind::kSettingSecond);
  PostProgress(refresh_kind::kSettingFirst);
  DWORD refreshed = 0;
  m_pEngine->RefreshSetting(refresh_kind::kSettingAll, &refreshed, kRefreshMode);
  // A stop is looked for between engine calls only: after the settings, before each exchange and
  // before the groups. A call already running has to return first, which is why Abort also tells
  // the engine.
  bool stopped = IsStopping();
  if (!stopped) {
    std::vector<std::pair<int, std::string>> exchanges;
    m_pEngine->GetExchanges(exchanges);
    for (const auto& [id, name] : exchanges) {
      if ((stopped = IsStopping())) break;
      // The exchange id travels in the low 16 bits on top of kExchangeBase. Id 5 is sent as
      // kExchangeBase + 5, and ProgressText masks the 5 out again.
      PostProgress(refresh_kind::kExchangeBase + static_cast<DWORD>(id & 0xFFFF));
      std::vector<UINT> out;
      m_pEngine->RefreshSymbol({static_cast<UINT>(id)}, out, kRefreshMode, kRefreshMode);
    }
  }
  // The second test catches a stop that came during the last exchange, after the loop's own check.
  if (!stopped && !IsStopping()) {
    PostProgress(refresh_kind::kGroup);
    refreshed = 0;
    m_pEngine->RefreshGroup(refresh_kind::kGroup, &refreshed, kRefreshMode, kLoginGroups);
    // The answers of the engine do not decide: a run to the end is a success.
    ok = true;
  }
  // Reached on every path, so each Begin gets its End, and the window hears of the end only after
  // the engine session is closed.
  m_pEngine->End();
  PostToTarget(QOM_WORKER_ENDED, ok ? 1 : 0, 0);
}

// The flag goes up before the engine is told to stop, so that Run already finds it set when the
// interrupted call returns and does not start the next step.
void CDataInitWorker::Abort() {
  m_stop.Set(1);
  m_pEngine->Abort();
  CWorkerThread::Stop();
}

void ReleaseDataInitWorker(std::unique_ptr<CDataInitWorker> pWorker) {
  // A worker that posted its end is gone a moment later.
  if (!pWorker || pWorker->WaitEnded(kWorkerEndGraceMs)) return;
  QoLog().Write(QOLOG_WARNING, "CDataInitDlg: the refresh worker still runs; it ends on its own");
  // Ownership leaves the pointer before the thread starts, or the worker would be deleted twice.
  // The destructor waits for Run, and that wait now falls on the new thread. If no thread can be
  // started, the worker is kept undeleted, since deleting it here would block the window.
  CDataInitWorker* worker = pWorker.release();
  if (HANDLE reaper = win::StartThread([worker] {
        delete worker;
        return DWORD(0);
      }))
    CloseHandle(reaper);
  else
    QoLog().Write(QOLOG_ERROR, "CDataInitDlg: the refresh worker is left to the end of the run");
}

// ---- Window ----

CDataInitDlg::CDataInitDlg(CWnd* pParent, CRefreshLogin login, CDataInitSite site,
                           CRefreshEngine* pEngine)
    : CDialog(kTemplateId, pParent),
      m_login(std::move(login)),
      m_site(std::move(site)),
      m_pEngine(pEngine ? pEngine : GetRefreshEngine()) {
  SetTemplate(kInitDialogStyle, 220, 110, win::LoadStringText(kInitCaption));
}

CDataInitDlg::~CDataInitDlg() {
  // Done here while the object is still a CDataInitDlg; from the base destructor, this class's
  // OnDestroy would no longer be called.
  if (GetSafeHwnd()) DestroyWindow();
}

std::string CDataInitDlg::ProgressText(DWORD kind,
                                       const std::vector<std::pair<int, std::string>>& exchanges) {
  for (const KindText& k : kKindTexts)
    if (k.kind == kind) return win::LoadStringText(k.text);
  // For exchange 7 the line ends in " : " and its name from the table, or in " : 7" if the table
  // does not have it.
  if ((kind & 0xFFFF0000) == refresh_kind::kExchangeBase) {
    const int id = static_cast<int>(kind & 0xFFFF);
    std::string name = std::to_string(id);
    for (const auto& [exch, exchName] : exchanges)
      if (exch == id) {
        name = exchName;
        break;
      }
    return win::LoadStringText(kExchangeText) + " : " + name;
  }
  return {};
}

BOOL CDataInitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_log.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                   ES_AUTOVSCROLL,
               InitDlu(*this, 7, 7, 213, 70), this, kLogText);
  m_placeholder.Create("", WS_CHILD | WS_VISIBLE, InitDlu(*this, 7, 76, 213, 86), this,
                       kProgressPlace);
  m_btnStop.Create(win::kCancelText, WS_CHILD | WS_TABSTOP, InitDlu(*this, 163, 91, 213, 105), this,
                   kStopButton);
  // The button starts hidden and disabled, and its enabled state is what IsStopAllowed goes by, so
  // enabling it also opens the way for OK and Cancel.
  m_btnStop.ShowWindow(SW_HIDE);
  m_btnStop.EnableWindow(FALSE);
  if (CWnd* parent = GetParent()) {
    parent->ShowWindow(SW_HIDE);
    parent->EnableWindow(FALSE);
  }
  m_pProgress = std::make_unique<CProgressCtrlEx>(16, 0);
  m_pProgress->m_nStepInterval = 100;
  m_pProgress->m_clrSegment = 0xC4C4C4;
  m_pProgress->m_clrLit = 0x808080;
  m_pProgress->m_strText.clear();
  m_pProgress->SetMode(1);
  m_pProgress->SetState(2);
  m_pProgress->SetStepMode(1);
  // The bar takes the place of the placeholder control, which therefore has to exist first. On
  // failure the dialog ends before a timer is set, so no worker is ever started; OnDestroy still
  // reports state 3 and reconnects.
  if (!m_pProgress->TakeOverControl(this, kProgressPlace)) {
    QoLog().Write(QOLOG_ERROR, "CDataInitDlg: the progress bar cannot be made");
    m_pProgress.reset();
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_pProgress->StartAnimation();
  // The worker is started from the message loop and not from here, so that initialisation is over
  // before its first message is handled.
  SetTimer(kStartTimer, 1, nullptr);
  SetTimer(kStopAllowedTimer, kStopAllowedMs, nullptr);
  return TRUE;
}

void CDataInitDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kStartTimer) {
    // Both timers are killed on their first tick and so fire once.
    KillTimer(kStartTimer);
    if (m_pWorker || m_bFinished) return;
    m_pWorker = std::make_unique<CDataInitWorker>(m_login, m_pEngine);
    if (!m_pWorker->Start(this)) {
      Finish(false);
      return;
    }
    // Without the callback the state counts as not yet reported, and state 1 is sent.
    if (!m_site.isInitStateReported || !m_site.isInitStateReported())
      ReportState(kStateRefreshing);
    return;
  }
  if (nIDEvent == kStopAllowedTimer) {
    KillTimer(kStopAllowedTimer);
    m_btnStop.ShowWindow(SW_SHOW);
    m_btnStop.EnableWindow(TRUE);
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

BOOL CDataInitDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != QOM_WORKER_ENDED) return CDialog::OnMessage(message, wParam, lParam, pResult);
  *pResult = 0;
  // Messages still queued when the run was settled are swallowed, so a late end cannot finish the
  // window twice.
  if (m_bFinished) return TRUE;
  if (wParam == kRefreshProgress) {
    const DWORD kind = static_cast<DWORD>(lParam);
    // The names are read once, at the first exchange step, and kept for the later ones.
    if ((kind & 0xFFFF0000) == refresh_kind::kExchangeBase && !m_bExchangesRead) {
      m_bExchangesRead = true;
      m_pEngine->GetExchanges(m_exchanges);
    }
    const std::string text = ProgressText(kind, m_exchanges);
    if (!text.empty()) AppendLogLine(&m_log, text);
    return TRUE;
  }
  Finish(wParam == 1);
  return TRUE;
}

void CDataInitDlg::ReportState(int nState) {
  if (m_site.reportInitState) m_site.reportInitState(nState);
}

void CDataInitDlg::Finish(bool bSuccess) {
  if (m_bFinished) return;
  // Set before anything else, because EndDialog leads to OnDestroy, which would otherwise report
  // state 3 and reconnect a second time.
  m_bFinished = true;
  if (bSuccess) {
    m_btnStop.ShowWindow(SW_SHOW);
    m_btnStop.EnableWindow(TRUE);
    ShowWindow(SW_HIDE);
    if (m_site.setDataRefreshed) m_site.setDataRefreshed();
    ReportState(kStateRefreshed);
  } else {
    ShowWindow(SW_HIDE);
    ReportState(kStateNotRefreshed);
  }
  // The worker is given up before the reconnect; this waits for it one second at most and leaves
  // m_pWorker null.
  ReleaseDataInitWorker(std::move(m_pWorker));
  if (m_site.reconnect) m_site.reconnect();
  EndDialog(bSuccess ? IDOK : IDCANCEL);
}

bool CDataInitDlg::IsStopAllowed() const {
  return m_btnStop.GetSafeHwnd() && m_btnStop.IsWindowEnabled();
}

BOOL CDataInitDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kStopButton && HIWORD(wParam) == BN_CLICKED) {
    if (IsStopAllowed() && m_pWorker) m_pWorker->Abort();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDataInitDlg::OnOK() {
  // OK can close the window while the worker still runs; OnDestroy then aborts it and counts the
  // refresh as failed.
  if (IsStopAllowed()) CDialog::OnOK();
}

void CDataInitDlg::OnCancel() {
  // Cancel stops the refresh; the worker's end closes the window.
  if (IsStopAllowed() && m_pWorker) m_pWorker->Abort();
}

void CDataInitDlg::OnClose() {
  // Shows the parent as well, while OnDestroy only enables it.
  if (CWnd* parent = GetParent()) {
    parent->ShowWindow(SW_SHOW);
    parent->EnableWindow(TRUE);
  }
  CDialog::OnClose();
}

void CDataInitDlg::OnDestroy() {
  KillTimer(kStartTimer);
  KillTimer(kStopAllowedTimer);
  if (!m_bFinished) {
    // Closed before its worker ended: the refresh counts as failed and the login goes on.
    m_bFinished = true;
    // The abort comes first, so that the worker is already on its way out when its release waits
    // for it.
    if (m_pWorker) m_pWorker->Abort();
    ReleaseDataInitWorker(std::move(m_pWorker));
    ReportState(kStateNotRefreshed);
    if (m_site.reconnect) m_site.reconnect();
  }
  if (m_pProgress) m_pProgress->StopAnimation();
  m_pProgress.reset();
  m_exchanges.clear();
  // The login dialog goes on with its own steps: it takes input again.
  if (CWnd* parent = GetParent()) parent->EnableWindow(TRUE);
  CDialog::OnDestroy();
}
