// A separate browser window.

#include "qo/trade/IEWindow.h"

#include "qo/trade/IEBrowserFrame.h"
#include "qo/trade/IEWindowEvents.h"

CIEWindow::CIEWindow() = default;

CIEWindow::~CIEWindow() { Close(false); }

CQOHtmlCtrl* CIEWindow::GetBrowser() { return m_pBrowser ? &m_pBrowser->GetBrowser() : nullptr; }

HRESULT CIEWindow::Open(const std::string& url) {
  if (!m_pBrowser) {
    m_pBrowser = CIEBrowserFrame::Make();
    if (!m_pBrowser) return E_FAIL;
  }
  m_pBrowser->SetOwner(this);
  m_pBrowser->ShowWindow(SW_SHOW);
  if (!m_pBrowser->GetBrowser().Navigate(url.c_str())) return E_INVALIDARG;
  m_bQuit = FALSE;
  return S_OK;
}

HRESULT CIEWindow::OnBrowserEvent(int nDispId, CQOHtmlCtrl* pBrowser) {
  switch (nDispId) {
    case IEWND_DISPID_DOCUMENTCOMPLETE:
      // The top-level document only: the event's browser is the window's own.
      if (m_pReceiver && pBrowser && pBrowser == GetBrowser())
        m_pReceiver->OnDocumentComplete(pBrowser);
      break;
    case IEWND_DISPID_ONQUIT:
      m_bQuit = TRUE;
      // The receiver may delete this window: nothing of it is touched afterwards.
      if (m_pReceiver) m_pReceiver->OnQuit();
      break;
    default:
      break;
  }
  return S_OK;
}

int CIEWindow::Close(bool bQuit) {
  if (!m_pBrowser) return 0;
  CIEBrowserFrame* pFrame = m_pBrowser;
  m_pBrowser = nullptr;
  // Disconnected first, so no event reaches this window while it closes. A browser the user
  // has not closed stays open as the user's own window unless asked to quit; one whose quit
  // was seen goes as its close ends.
  if (bQuit && !m_bQuit)
    pFrame->Release();
  else
    pFrame->SetOwner(nullptr);
  return 0;
}
