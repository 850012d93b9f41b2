// The top-level window of a separate browser window.

#include "qo/trade/IEBrowserFrame.h"

#include "qo/trade/IEWindow.h"

namespace {
constexpr int kIEFrameWidth = 1024;
constexpr int kIEFrameHeight = 768;
}  // namespace

CIEBrowserFrame::CIEBrowserFrame() = default;
CIEBrowserFrame::~CIEBrowserFrame() = default;

CIEBrowserFrame* CIEBrowserFrame::Make() {
  auto* pFrame = new CIEBrowserFrame();
  bool deleted = false;
  pFrame->m_pDeleted = &deleted;
  if (!pFrame->CreateFrame()) {
    // A window destroyed during its creation has deleted itself; one never made has not.
    if (!deleted) delete pFrame;
    return nullptr;
  }
  pFrame->m_pDeleted = nullptr;
  return pFrame;
}

BOOL CIEBrowserFrame::CreateFrame() {
  return CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  CRect(0, 0, kIEFrameWidth, kIEFrameHeight), nullptr, 0);
}

int CIEBrowserFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rect;
  GetClientRect(&rect);
  if (!m_browser.Create(rect, this, kBrowserId)) return -1;
  m_browser.SetHtmlExternal(this);
  return 0;
}

void CIEBrowserFrame::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_browser.GetSafeHwnd()) m_browser.MoveWindow(0, 0, cx, cy, TRUE);
}

void CIEBrowserFrame::Fire(int nDispId) {
  CIEWindow* pOwner = m_pOwner;
  if (!pOwner) return;
  ++m_nInEvent;
  pOwner->OnBrowserEvent(nDispId, &m_browser);
  --m_nInEvent;
  if (m_nInEvent == 0 && m_bReleasePending) {
    m_bReleasePending = FALSE;
    DestroyWindow();  // deletes this
  }
}

void CIEBrowserFrame::Release() {
  m_pOwner = nullptr;
  if (m_nInEvent > 0) {
    m_bReleasePending = TRUE;
    return;
  }
  DestroyWindow();
}

// The control reports only the page's own document, never a frame's.
void CIEBrowserFrame::OnDocumentComplete(LPCSTR) { Fire(IEWND_DISPID_DOCUMENTCOMPLETE); }

void CIEBrowserFrame::OnTitleChange(LPCSTR lpszTitle) { SetWindowText(lpszTitle ? lpszTitle : ""); }

void CIEBrowserFrame::OnClose() {
  if (!m_pOwner) {
    DestroyWindow();
    return;
  }
  // The user closed the window: the owner hears it and commonly releases the window from
  // inside; otherwise it goes now and the owner is told it is gone.
  m_bReleasePending = TRUE;
  Fire(IEWND_DISPID_ONQUIT);
}

void CIEBrowserFrame::OnDestroy() {
  if (m_pOwner) m_pOwner->OnBrowserGone();
  m_pOwner = nullptr;
  m_browser.SetHtmlExternal(nullptr);
  CWnd::OnDestroy();
}

void CIEBrowserFrame::PostNcDestroy() {
  if (m_pDeleted) *m_pDeleted = true;
  delete this;
}
