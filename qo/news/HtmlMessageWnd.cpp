#include "qo/news/HtmlMessageWnd.h"

#include "web/WebView.h"

IMPLEMENT_DYNCREATE(CHtmlMessageWnd, CWnd)

CHtmlMessageWnd::CHtmlMessageWnd() = default;

CHtmlMessageWnd::~CHtmlMessageWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CHtmlMessageWnd::CreateView(CWnd* pParent, const RECT& rect, UINT nID) {
  if (!CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER,
                rect, pParent, nID))
    return FALSE;
  m_pView = std::make_unique<web::CWebView>();
  if (!m_pView->Attach(GetSafeHwnd())) {
    m_pView.reset();
    return FALSE;
  }
  // Messages of the broker: no menu of the browser's own.
  m_pView->SetContextMenu(false);
  return TRUE;
}

BOOL CHtmlMessageWnd::SetHTML(const std::string& html) {
  m_strHtml = html;
  m_strUrl.clear();
  return m_pView ? m_pView->SetHtml(html) : FALSE;
}

BOOL CHtmlMessageWnd::Navigate(const std::string& url) {
  m_strUrl = url;
  m_strHtml.clear();
  return m_pView ? m_pView->Navigate(url) : FALSE;
}

void CHtmlMessageWnd::OnDestroy() {
  if (m_pView) {
    m_pView->Detach();
    m_pView.reset();
  }
  CWnd::OnDestroy();
}
