/*
 * Keeps the command bars and the accelerator table of a frame window in one host object, which the
 * single-document and the multiple-document frame both hold as a member. The two frame classes run
 * the same steps and differ in the base class they hand on to. LoadFrame loads the table, creates
 * the window, then drops the table if the bars have shortcuts by then. From InitCommandBars until
 * the release in OnDestroy the bars take part in layout, messages and preview; outside that time
 * GetCommandBars gives null and the base class works alone.
 */
#include "toolkit/FrameWnd.h"

#include "toolkit/MDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CXTPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CXTPMDIFrameWnd, CMDIFrameWnd)

// ---- CXTPFrameCommandBarsHost ----

CXTPFrameCommandBarsHost::~CXTPFrameCommandBarsHost() {
  ReleaseCommandBars();
  if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

// A second call keeps the existing bars and returns TRUE, whatever pClass it names.
BOOL CXTPFrameCommandBarsHost::InitCommandBars(CFrameWnd* pFrame, CRuntimeClass* pClass) {
  if (m_pCommandBars) return TRUE;
  if (!pFrame || !pFrame->GetSafeHwnd()) return FALSE;
  CXTPCommandBars* pCommandBars = CXTPCommandBars::CreateCommandBars(pClass);
  if (!pCommandBars) return FALSE;
  // Ownership is stored before SetSite and EnableDocking, so GetCommandBars already answers if
  // either of them sends the frame a message.
  m_pCommandBars.reset(pCommandBars);
  pCommandBars->SetSite(pFrame);
  pCommandBars->EnableDocking();
  return TRUE;
}

void CXTPFrameCommandBarsHost::ReleaseCommandBars() {
  // Cleared before the bars go, so nothing reaches them half destroyed.
  m_pCommandBars.reset();
}

void CXTPFrameCommandBarsHost::LoadFrameAccelerators(UINT nIDResource) {
  // The first table loaded stays; a later call with another resource id changes nothing.
  if (m_hAccelTable) return;
  m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

void CXTPFrameCommandBarsHost::DropFrameAcceleratorsIfShortcuts() {
  if (!m_pCommandBars || !m_hAccelTable || !m_pCommandBars->GetShortcutManager()->HasAccelerators())
    return;
  ::DestroyAcceleratorTable(m_hAccelTable);
  // The null stops the destructor from destroying the table a second time and switches
  // PreTranslateMessage over to the bars.
  m_hAccelTable = nullptr;
}

BOOL CXTPFrameCommandBarsHost::PreTranslateMessage(CFrameWnd* pFrame, MSG* pMsg) {
  // WM_KEYFIRST to WM_KEYLAST spans the keyboard messages; mouse, paint and other messages leave
  // here untranslated.
  if (!pMsg || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // The frame's own table while the command bars have no shortcuts of their own.
  if (m_hAccelTable &&
      !(m_pCommandBars && m_pCommandBars->GetShortcutManager()->HasAccelerators()) &&
      ::TranslateAccelerator(pFrame->GetSafeHwnd(), m_hAccelTable, pMsg))
    return TRUE;
  // Reached when the frame's table is gone, is overruled by the bars' shortcuts or has no entry
  // for the key.
  return m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg);
}

// ---- CXTPFrameWnd ----

CXTPFrameWnd::CXTPFrameWnd() = default;

CXTPFrameWnd::~CXTPFrameWnd() {
  // The bars' windows are children of this window: they go first.
  m_host.ReleaseCommandBars();
}

BOOL CXTPFrameWnd::InitCommandBars(CRuntimeClass* pCommandBarsClass) {
  return m_host.InitCommandBars(this, pCommandBarsClass);
}

BOOL CXTPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
  // Loaded ahead of creation, so the table is in place for code that runs while the window is
  // being created.
  m_host.LoadFrameAccelerators(nIDResource);
  // A failed creation deletes an auto-deleting frame: nothing may be touched after it.
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  m_host.DropFrameAcceleratorsIfShortcuts();
  return TRUE;
}

void CXTPFrameWnd::RecalcLayout(BOOL bNotify) {
  // The bars prepare first because the base class then shares out the room that is left.
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) pCommandBars->PrepareFrameLayout();
  CFrameWnd::RecalcLayout(bNotify);
}

BOOL CXTPFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // The base class has first call on the message; TRUE means it is used up and must not be
  // translated again.
  if (CFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  return m_host.PreTranslateMessage(this, pMsg);
}

void CXTPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState*) {
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) pCommandBars->OnSetPreviewMode(bPreview);
  // Showing or hiding the bars changes the room they need, so the frame is laid out anew in both
  // directions.
  RecalcLayout();
}

BOOL CXTPFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
    // TRUE ends the handling here, and pResult then holds what the bars put there.
    if (pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult)) return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CXTPFrameWnd::OnDestroy() {
  // Messages that arrive later in the destruction find no bars and go straight to the base class.
  // The release in the destructor then has nothing left to do.
  m_host.ReleaseCommandBars();
  CFrameWnd::OnDestroy();
}

// ---- CXTPMDIFrameWnd ----

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;

CXTPMDIFrameWnd::~CXTPMDIFrameWnd() { m_host.ReleaseCommandBars(); }

BOOL CXTPMDIFrameWnd::InitCommandBars(CRuntimeClass* pCommandBarsClass) {
  return m_host.InitCommandBars(this, pCommandBarsClass);
}

BOOL CXTPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                CCreateContext* pContext) {
  m_host.LoadFrameAccelerators(nIDResource);
  // As in CXTPFrameWnd, m_host is not touched after a failure, since the frame may already have
  // deleted itself.
  if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  m_host.DropFrameAcceleratorsIfShortcuts();
  return TRUE;
}

void CXTPMDIFrameWnd::RecalcLayout(BOOL bNotify) {
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) pCommandBars->PrepareFrameLayout();
  CMDIFrameWnd::RecalcLayout(bNotify);
}

BOOL CXTPMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CMDIFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  return m_host.PreTranslateMessage(this, pMsg);
}

void CXTPMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState*) {
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) pCommandBars->OnSetPreviewMode(bPreview);
  RecalcLayout();
}

BOOL CXTPMDIFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
    if (pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult)) return TRUE;
  }
  return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CXTPMDIFrameWnd::OnDestroy() {
  m_host.ReleaseCommandBars();
  CMDIFrameWnd::OnDestroy();
}
