/*
 * Hosts a browser control that fills the window and answers the calls made by its page. OnCreate
 * builds the browser through CreateBrowser, OnSize keeps it at the client size, and OnDestroy
 * detaches it before it goes. Page calls arrive in OnExternalCall, which keeps the warrant search
 * value in the mode data or hands a list request to SendList, and that sends the text through the
 * parent pane to its page view.
 */
#include "qo/dockpane/UserHtmlSink.h"

#include "qo/base/AppLog.h"
#include "qo/document/qoView.h"
#include "qo/dockpane/UserPaneModeData.h"
#include "qo/news/HtmlViewWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qoSymbol/ListID.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CUserHtmlSink, CWnd)

namespace {
constexpr int kSentListType = 5;
constexpr const char kWarrantSearchValue[] = "WarrantSearch";
}  // namespace

CUserHtmlSink::CUserHtmlSink() = default;

CUserHtmlSink::~CUserHtmlSink() {
  if (m_hWnd) DestroyWindow();
}

int CUserHtmlSink::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  return CreateBrowser(this, client) ? 0 : -1;
}

BOOL CUserHtmlSink::CreateBrowser(CWnd* pParent, const CRect& rect) {
  auto browser = std::make_unique<CQOHtmlCtrl>();
  if (!browser->Create(rect, pParent, kBrowserId)) return FALSE;
  browser->SetHtmlExternal(this);
  browser->Remove3DBorder();
  browser->SetNoticeParent(TRUE);
  browser->SetContextMenu(FALSE);
  // The scroll setting is read once, here, so SetModeData has to come before the window is created
  // for it to count.
  if (m_pData) browser->SetScroll(m_pData->GetShowScroll());
  m_pBrowser = std::move(browser);
  return TRUE;
}

void CUserHtmlSink::OnDestroy() {
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) {
    // The browser holds a plain pointer to this object, so it is cleared before the browser window
    // is torn down.
    m_pBrowser->SetHtmlExternal(nullptr);
    m_pBrowser->DestroyWindow();
  }
  m_pBrowser.reset();
  CWnd::OnDestroy();
}

void CUserHtmlSink::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->MoveWindow(0, 0, cx, cy);
}

BOOL CUserHtmlSink::Navigate(const std::string& address) {
  if (!m_pBrowser) return FALSE;
  // Without the login's keys the page loads without them.
  std::string headers;
  CHtmlViewWnd::GetUserKey(address, headers);
  return m_pBrowser->Navigate(address.c_str(), 0, nullptr, headers.c_str());
}

BOOL CUserHtmlSink::SendList(const std::string& text) {
  CPaneWnd* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  if (!view || !view->GetSafeHwnd()) return FALSE;
  CListID list(kSentListType, std::string());
  // Sent, not posted: the list id is on the stack and the text belongs to the caller, so both
  // pointers hold just for the length of this call.
  view->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list),
                    reinterpret_cast<LPARAM>(text.c_str()));
  return TRUE;
}

BOOL CUserHtmlSink::OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                                   std::string& result) {
  result.clear();
  if (name == "SetValue") {
    if (args.size() >= 2 && args[0] == kWarrantSearchValue && m_pData)
      m_pData->SetWFilterParam(args[1]);
    // A known name counts as handled even when its arguments do not match or there is no mode
    // data; the value is then dropped.
    return TRUE;
  }
  if (name == "GetValue") {
    if (!args.empty() && args[0] == kWarrantSearchValue && m_pData)
      result = m_pData->GetWFilterParam();
    return TRUE;
  }
  if (name == "SendList") {
    const std::string request = win::LoadStringText(kListRequestText);
    // The empty check keeps a string that failed to load from matching an empty argument.
    if (!args.empty() && !request.empty() && args[0] == request) SendList(args[0]);
    return TRUE;
  }
  return FALSE;
}

void CUserHtmlSink::OnDocumentComplete(LPCSTR) {
  if (m_pBrowser) m_pBrowser->SetFocusToDocument();
}

BOOL CUserHtmlSink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_COLOR_CHANGED) {
    // The page restyles itself.
    if (m_pBrowser) {
      m_pBrowser->FireEvent("OnSetCSS");
      m_pBrowser->Invalidate();
    }
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_QOHTML_NOTICE) {
    // A click on the page activates the pane.
    if (CWnd* pane = GetParent()) *pResult = pane->SendMessage(message, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
