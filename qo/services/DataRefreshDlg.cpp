/*
 * Lets the user pick setting data, exchanges or groups on three tab pages and refreshes the choice
 * on a worker thread. OnStart stores the page's selection and runs the progress window modally;
 * that window calls StartWorker once it is built, and the thread runs RefreshState on the page's
 * shared state. The end is posted to the progress window, which sends it on to the dialog, and the
 * dialog takes the result text from the page before it is displayed. State and Run are held by
 * shared pointers, so a thread that outlasts the abort wait can finish without touching a window
 * object.
 */
#include "qo/services/DataRefreshDlg.h"

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qoUI/GifAnimation.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/Thread.h"

namespace {

constexpr DWORD kRefreshDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kRefreshButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// The toolkit look of every button of these windows.
constexpr DWORD kRefreshXButtonStyle = 4112;

// Texts of the resource library.
constexpr UINT kSettingFirstText = 37127;
constexpr UINT kSettingSecondText = 37128;
constexpr UINT kSettingThirdText = 37098;
constexpr UINT kGroupText = 37124;
// Indexed by page kind, which is also the tab position and the index into m_pages.
constexpr UINT kPageCaptions[] = {37122, 37123, 37124};
constexpr UINT kFinishedText = 37125;
constexpr UINT kNothingSelectedText = 37126;
constexpr UINT kNothingRefreshedText = 37130;
constexpr UINT kRefreshCaption = 69400;
constexpr UINT kStartText = 69401;
constexpr UINT kCheckAllText = 69403;
constexpr UINT kProgressCaption = 69404;
constexpr UINT kRunningText = 69405;

// The setting page's items in list order, and the order of the result lines.
struct MaskItem {
  DWORD mask;
  UINT text;
};
constexpr MaskItem kSettingItems[] = {{refresh_kind::kSettingFirst, kSettingFirstText},
                                      {refresh_kind::kSettingThird, kSettingThirdText},
                                      {refresh_kind::kSettingSecond, kSettingSecondText}};
// Serves the setting page and the group page alike, since a line is written only for a bit that is
// set in the refreshed mask.
constexpr MaskItem kResultItems[] = {{refresh_kind::kSettingFirst, kSettingFirstText},
                                     {refresh_kind::kSettingThird, kSettingThirdText},
                                     {refresh_kind::kSettingSecond, kSettingSecondText},
                                     {refresh_kind::kGroup, kGroupText}};

// The animated picture of the resource library, and its size when it gives none.
constexpr char kPictureType[] = "ANIGIF";
constexpr UINT kPictureId = 1000;
constexpr int kPictureSize = 24;
constexpr int kPictureGap = 4;

// Turns dialog units into pixels with the dialog's own font, so the dialog must already have its
// window.
CRect RefreshDlu(const CDialog& dlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  dlg.MapDialogRect(&rect);
  return rect;
}

}  // namespace

// ---- Page ----

CDataRefreshPage::CDataRefreshPage(int nKind, CRefreshEngine* pEngine, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_pState(std::make_shared<State>()) {
  // The worker shares this object and may hold it longer than the page lives, so what the thread
  // needs goes here and not into members of the page.
  m_pState->kind = nKind;
  m_pState->engine = pEngine;
  SetTemplate(WS_CHILD | DS_SETFONT, 210, 110, std::string());
}

BOOL CDataRefreshPage::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                    LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                RefreshDlu(*this, 4, 4, 206, 76), this, kItemList);
  m_btnCheckAll.Create(win::LoadStringText(kCheckAllText).c_str(), kRefreshButtonStyle,
                       RefreshDlu(*this, 156, 80, 206, 94), this, kCheckAllButton);
  m_btnCheckAll.SetXButtonStyle(kRefreshXButtonStyle);
  State& state = *m_pState;
  // Each item carries its mask bit, or the exchange id on the exchange page, as item data, which
  // CheckSelection reads back. Items start checked, so the default is to refresh everything.
  auto add = [this](const std::string& text, DWORD_PTR data) {
    const int index = m_list.AddString(text.c_str());
    m_list.SetItemData(index, data);
    m_list.SetCheck(index, BST_CHECKED);
  };
  switch (state.kind) {
    case kSetting:
      for (const MaskItem& item : kSettingItems) add(win::LoadStringText(item.text), item.mask);
      break;
    case kGroups:
      add(win::LoadStringText(kGroupText), refresh_kind::kGroup);
      break;
    case kExchanges:
      // The table stays in the state because GetResultText later needs the names for the ids.
      if (state.engine && state.engine->GetExchanges(state.exchanges)) {
        for (const auto& [id, name] : state.exchanges) add(name, static_cast<DWORD_PTR>(id));
        break;
      }
      QoLog().Write(QOLOG_WARNING, "CDataRefreshPage: the exchange table cannot be read");
      EndDialog(IDCANCEL);
      break;
    default:
      EndDialog(IDCANCEL);
      break;
  }
  return TRUE;
}

BOOL CDataRefreshPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCheckAllButton && HIWORD(wParam) == BN_CLICKED) {
    // Only ever checks items; pressing it again does not clear them.
    for (int i = 0; i < m_list.GetCount(); ++i) m_list.SetCheck(i, BST_CHECKED);
    m_list.Invalidate();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Copies the check marks into the shared state, where the thread later reads them without a lock,
// so this has to run before the worker starts. On the setting page the bits of the checked items
// are joined into one mask; on the exchange page the ids are collected in list order. With nothing
// checked the user gets a message and the start is dropped.
bool CDataRefreshPage::CheckSelection() {
  State& state = *m_pState;
  state.selectedMask = 0;
  state.selectedIds.clear();
  // A page without a list window counts as having nothing selected.
  const int count = m_list.GetSafeHwnd() ? m_list.GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    if (m_list.GetCheck(i) != BST_CHECKED) continue;
    const DWORD_PTR data = m_list.GetItemData(i);
    if (state.kind == kExchanges)
      state.selectedIds.push_back(static_cast<int>(data));
    else
      state.selectedMask |= static_cast<DWORD>(data);
  }
  const bool any = state.kind == kExchanges ? !state.selectedIds.empty() : state.selectedMask != 0;
  if (!any) ShowMessageBoxId(this, kNothingSelectedText, MB_OK);
  return any;
}

void CDataRefreshPage::SetAbort(bool bAbort) {
  // The window's thread writes the flag while the worker reads it, so both sides take the lock.
  std::lock_guard<std::mutex> lock(m_pState->abortLock);
  m_pState->abort = bAbort;
}

bool CDataRefreshPage::IsAborted(State& state) {
  std::lock_guard<std::mutex> lock(state.abortLock);
  return state.abort;
}

// Works on the state alone and not on a page, so it can go on after the page is gone. It returns
// true only if everything selected was refreshed; the refreshed mask or ids are kept in either
// case, so a partial run can still be listed.
bool CDataRefreshPage::RefreshState(State& state) {
  state.refreshedMask = 0;
  state.refreshedIds.clear();
  CRefreshEngine* engine = state.engine;
  if (!engine) return false;
  switch (state.kind) {
    case kSetting:
      // With two kinds selected and only one of them set in the refreshed mask, the masks differ
      // and the run counts as incomplete.
      engine->RefreshSetting(state.selectedMask, &state.refreshedMask, 0);
      return state.refreshedMask == state.selectedMask;
    case kGroups:
      engine->RefreshGroup(state.selectedMask, &state.refreshedMask, 0, std::string());
      return state.refreshedMask == state.selectedMask;
    case kExchanges:
      // Exchanges go to the engine one at a time, which gives an abort a chance between two of
      // them.
      for (int id : state.selectedIds) {
        std::vector<UINT> out;
        engine->RefreshSymbol({static_cast<UINT>(id)}, out, 0, 0);
        // Tested before the id is recorded, so the exchange during which the abort came is not
        // listed as refreshed.
        if (IsAborted(state)) break;
        // An exchange counts only if the engine's answer begins with its id. With three selected
        // and one answer empty, two ids are recorded and the result is false.
        if (!out.empty() && out.front() == static_cast<UINT>(id)) state.refreshedIds.push_back(id);
      }
      return state.refreshedIds.size() == state.selectedIds.size();
    default:
      return false;
  }
}

// Writes one line per refreshed item, ending in CR LF as a multi-line edit control needs. If 5 and
// 8 were refreshed and only 5 has a name in the table, the lines are that name and "8". An empty
// result is replaced by the text for nothing refreshed.
std::string CDataRefreshPage::GetResultText() const {
  const State& state = *m_pState;
  std::string text;
  if (state.kind == kExchanges) {
    for (int id : state.refreshedIds) {
      std::string name = std::to_string(id);
      for (const auto& [exch, exchName] : state.exchanges)
        if (exch == id) name = exchName;
      text += name + "\r\n";
    }
  } else {
    for (const MaskItem& item : kResultItems)
      if (state.refreshedMask & item.mask) text += win::LoadStringText(item.text) + "\r\n";
  }
  return text.empty() ? win::LoadStringText(kNothingRefreshedText) : text;
}

// ---- Progress window ----

CDataRefreshProgressDlg::CDataRefreshProgressDlg(CDataRefreshDlg* pOwner, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_pOwner(pOwner) {
  SetTemplate(kRefreshDialogStyle, 200, 120, win::LoadStringText(kProgressCaption));
}

// Defined here because the owning pointer needs the complete CGifAnimation type to delete the
// picture.
CDataRefreshProgressDlg::~CDataRefreshProgressDlg() = default;

BOOL CDataRefreshProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without an owner there is nobody to start the worker, so the window ends at once.
  if (!m_pOwner) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_label.Create(win::LoadStringText(kRunningText).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                 RefreshDlu(*this, 7, 10, 160, 20), this, kStatusLabel);
  const CRect result = RefreshDlu(*this, 7, 26, 193, 92);
  m_result.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                      ES_READONLY | ES_AUTOVSCROLL,
                  result, this, kResultText);
  // The picture sits above the result box's top right corner.
  m_pPicture = std::make_unique<CGifAnimation>();
  m_pPicture->LoadFromResource(kPictureType, kPictureId);
  CSize size = m_pPicture->GetSize();
  // A picture that gives no size would make an empty rectangle, so the fixed size steps in.
  if (size.cx <= 0 || size.cy <= 0) size = CSize(kPictureSize, kPictureSize);
  // With a 24 by 24 picture and a result box whose right edge is 300 and top is 60, the rectangle
  // runs from 276, 32 to 300, 56.
  const CRect picture(result.right - size.cx, result.top - kPictureGap - size.cy, result.right,
                      result.top - kPictureGap);
  m_pPicture->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, picture, this, kPicture);
  m_pPicture->Play();
  m_btnStop.Create(win::kCancelText, kRefreshButtonStyle, RefreshDlu(*this, 89, 99, 139, 113), this,
                   kStopButton);
  m_btnClose.Create(win::kOkText, kRefreshButtonStyle, RefreshDlu(*this, 143, 99, 193, 113), this,
                    kCloseButton);
  m_btnStop.SetXButtonStyle(kRefreshXButtonStyle);
  m_btnClose.SetXButtonStyle(kRefreshXButtonStyle);
  m_btnClose.EnableWindow(FALSE);
  // Comes last because the worker's end is posted to this window and its handler uses the controls
  // and the picture made above.
  m_pOwner->StartWorker();
  return TRUE;
}

BOOL CDataRefreshProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    // The two buttons stand for the window's own OK and Cancel.
    if (LOWORD(wParam) == kCloseButton) {
      OnOK();
      return TRUE;
    }
    if (LOWORD(wParam) == kStopButton) {
      OnCancel();
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CDataRefreshProgressDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT* pResult) {
  if (message != QOM_WORKER_ENDED) return CDialog::OnMessage(message, wParam, lParam, pResult);
  *pResult = 0;
  if (wParam == kRefreshProgress) return TRUE;
  // The owner is sent 1 below whether the run succeeded or not, so a partial refresh also shows
  // the lines it completed.
  if (m_pPicture) m_pPicture->Stop();
  m_label.SetWindowText(win::LoadStringText(kFinishedText).c_str());
  // Sent, so that the owner has the page's result before it is shown.
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SendMessage(QOM_WORKER_ENDED, 1, 0);
  // The focus moves away before the stop button is disabled, as a disabled control would keep it
  // and keyboard input would be lost.
  m_result.SetFocus();
  m_result.SetWindowText(m_pOwner ? m_pOwner->GetResultText().c_str() : "");
  m_btnClose.EnableWindow(TRUE);
  m_btnStop.EnableWindow(FALSE);
  SetDefID(kCloseButton);
  return TRUE;
}

void CDataRefreshProgressDlg::OnOK() {
  if (m_pPicture) m_pPicture->Stop();
  CDialog::OnOK();
}

// Waits in AbortWorker before the window closes, for kAbortWaitMs at most. Once the end has been
// handled, the owner has no thread handle left and the call returns at once.
void CDataRefreshProgressDlg::OnCancel() {
  if (m_pPicture) m_pPicture->Stop();
  if (m_pOwner) m_pOwner->AbortWorker();
  CDialog::OnCancel();
}

// ---- Refresh dialog ----

CDataRefreshDlg::CDataRefreshDlg(CWnd* pParent, CRefreshLogin login, CRefreshEngine* pEngine)
    : CDialog(kTemplateId, pParent),
      m_login(std::move(login)),
      m_pEngine(pEngine ? pEngine : GetRefreshEngine()) {
  SetTemplate(kRefreshDialogStyle, 230, 160, win::LoadStringText(kRefreshCaption));
}

CDataRefreshDlg::~CDataRefreshDlg() {
  // The progress window is modal: no worker outlives it but one left after its wait.
  ForgetThread();
}

BOOL CDataRefreshDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CRect tab = RefreshDlu(*this, 7, 7, 223, 132);
  m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, tab, this,
               kTabControl);
  m_btnStart.Create(win::LoadStringText(kStartText).c_str(), kRefreshButtonStyle,
                    RefreshDlu(*this, 119, 139, 169, 153), this, kStartButton);
  m_btnClose.Create(win::kCloseText, kRefreshButtonStyle, RefreshDlu(*this, 173, 139, 223, 153), this, IDOK);
  m_btnStart.SetXButtonStyle(kRefreshXButtonStyle);
  m_btnClose.SetXButtonStyle(kRefreshXButtonStyle);
  // AdjustRect shrinks the tab's rectangle to the area below its headers. The pages are children
  // of the dialog, as the tab is, so the result can be used for them directly.
  CRect display = tab;
  m_tab.AdjustRect(FALSE, &display);
  for (int kind = 0; kind < 3; ++kind) {
    auto page = std::make_unique<CDataRefreshPage>(kind, m_pEngine, this);
    // If a page or its tab cannot be made the whole dialog ends, since tab positions and m_pages
    // must match one to one.
    if (!page->Create(CDataRefreshPage::kTemplateId, this) ||
        m_tab.InsertItem(kind, win::LoadStringText(kPageCaptions[kind]).c_str()) < 0) {
      DestroyPages();
      EndDialog(IDCANCEL);
      return TRUE;
    }
    page->MoveWindow(&display);
    m_pages.push_back(std::move(page));
  }
  m_tab.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  ShowPage(m_nCurrent);
  return TRUE;
}

// An index out of range, such as -1, hides all pages but leaves m_nCurrent as it was.
void CDataRefreshDlg::ShowPage(int nIndex) {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->GetSafeHwnd())
      m_pages[i]->ShowWindow(static_cast<int>(i) == nIndex ? SW_SHOW : SW_HIDE);
  if (nIndex >= 0 && nIndex < static_cast<int>(m_pages.size())) {
    m_nCurrent = nIndex;
    // After a click the tab already has this selection; the call matters when the page is chosen
    // from code, as in OnInitDialog.
    if (m_tab.GetCurSel() != nIndex) m_tab.SetCurSel(nIndex);
  }
}

void CDataRefreshDlg::DestroyPages() {
  // The windows go before their objects are deleted. The shared state stays alive for as long as a
  // worker holds it.
  for (auto& page : m_pages)
    if (page->GetSafeHwnd()) page->DestroyWindow();
  m_pages.clear();
}

CDataRefreshPage* CDataRefreshDlg::GetPage(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size())) return nullptr;
  return m_pages[static_cast<size_t>(nIndex)].get();
}

CDataRefreshPage* CDataRefreshDlg::GetCurrentPage() const { return GetPage(m_nCurrent); }

BOOL CDataRefreshDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == static_cast<UINT_PTR>(kTabControl) && hdr->code == CTabCtrl::kSelChange) {
    ShowPage(m_tab.GetCurSel());
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CDataRefreshDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kStartButton && HIWORD(wParam) == BN_CLICKED) {
    OnStart();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDataRefreshDlg::OnStart() {
  const int index = m_tab.GetCurSel();
  CDataRefreshPage* page = GetPage(index);
  // A page that ended itself (no exchange table) keeps its empty list: the check says so.
  if (!page || !page->GetSafeHwnd()) return;
  // StartWorker, AbortWorker and OnMessage find the page through m_nCurrent, so it has to name the
  // page whose selection is checked here.
  m_nCurrent = index;
  if (!page->CheckSelection()) return;
  m_strResult.clear();
  // Clears the flag of an earlier cancelled run, which would otherwise end the exchange loop after
  // its first exchange.
  page->SetAbort(false);
  CDataRefreshProgressDlg progress(this, &m_tab);
  // Points to a local object, so it is set just for the modal run. StartWorker, called while the
  // progress window initialises, takes the window handle from it.
  m_pProgress = &progress;
  progress.DoModal();
  m_pProgress = nullptr;
  // After a cancel the handle may still be open, and StartWorker does nothing while one is set.
  ForgetThread();
}

void CDataRefreshDlg::StartWorker() {
  // One worker at a time: an open handle means that a run has not been settled yet.
  if (m_hThread) return;
  CDataRefreshPage* page = GetCurrentPage();
  if (!page || !page->GetSafeHwnd()) return;
  // Each start gets its own Run, so marking one as abandoned cannot silence a later one.
  m_pRun = std::make_shared<Run>();
  m_pRun->progress = m_pProgress ? m_pProgress->GetSafeHwnd() : nullptr;
  m_pRun->dialog = GetSafeHwnd();
  // The thread gets copies of what it needs and does not capture the dialog, which it may outlast.
  std::shared_ptr<Run> run = m_pRun;
  std::shared_ptr<CDataRefreshPage::State> state = page->GetState();
  CRefreshEngine* engine = m_pEngine;
  const CRefreshLogin login = m_login;
  m_hThread = win::StartThread([run, state, engine, login] {
    engine->Begin(login);
    const bool ok = CDataRefreshPage::RefreshState(*state);
    engine->End();
    // Held over both the test and the post, so once AbortWorker has set abandoned under this lock,
    // the thread posts nothing more.
    std::lock_guard<std::mutex> lock(run->lock);
    if (!run->abandoned) {
      // The progress window may have closed by now; the dialog then gets the message itself.
      const HWND target = ::IsWindow(run->progress) ? run->progress : run->dialog;
      ::PostMessage(target, QOM_WORKER_ENDED, ok ? 1 : 0, 0);
    }
    return DWORD(0);
  });
  // No thread will report an end, so one is posted here; without it the progress window would wait
  // with its close button disabled.
  if (!m_hThread) {
    QoLog().Write(QOLOG_ERROR, "CDataRefreshDlg::StartWorker() the thread cannot be started");
    const HWND target = m_pRun->progress ? m_pRun->progress : m_pRun->dialog;
    ::PostMessage(target, QOM_WORKER_ENDED, 0, 0);
  }
}

// The page flag stops the exchange loop between two calls, and the engine's Abort is meant for the
// call now running. The flag is set first, so that the loop already finds it when that call
// returns.
void CDataRefreshDlg::AbortWorker() {
  if (!m_hThread) return;
  if (CDataRefreshPage* page = GetCurrentPage()) page->SetAbort(true);
  m_pEngine->Abort();
  if (WaitForSingleObject(m_hThread, kAbortWaitMs) == WAIT_TIMEOUT) {
    QoLog().Write(QOLOG_ERROR, "CDataRefreshDlg::AbortWorker() the worker did not stop in %u ms",
                  static_cast<unsigned>(kAbortWaitMs));
    {
      std::lock_guard<std::mutex> lock(m_pRun->lock);
      m_pRun->abandoned = true;
    }
    m_pEngine->End();
    // Sent with 0, so OnMessage takes no result text and merely lets go of the thread handle.
    SendMessage(QOM_WORKER_ENDED, 0, 0);
  }
}

// Closing the handle does not end the thread; it only gives up waiting for it. Setting it to null
// makes a second call harmless and allows the next start.
void CDataRefreshDlg::ForgetThread() {
  if (m_hThread) CloseHandle(m_hThread);
  m_hThread = nullptr;
}

BOOL CDataRefreshDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != QOM_WORKER_ENDED) return CDialog::OnMessage(message, wParam, lParam, pResult);
  *pResult = 0;
  if (wParam == kRefreshProgress) return TRUE;
  // The text is fetched for 1 only, the value the progress window sends; for 0, m_strResult stays
  // empty as OnStart left it.
  if (wParam == 1)
    if (CDataRefreshPage* page = GetCurrentPage()) m_strResult = page->GetResultText();
  ForgetThread();
  return TRUE;
}

void CDataRefreshDlg::OnDestroy() {
  // The page windows are children of this one and are destroyed while their objects still exist.
  DestroyPages();
  CDialog::OnDestroy();
}
