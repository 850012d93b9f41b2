// The browser control: a window of ours with the embedded browser over its client area.

#include "qoUI/QOHtmlCtrl.h"

#include "win/Print.h"

#include <algorithm>

#include "QOLog/QOLog.h"
#include "web/WebView.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/WinApp.h"

// Hosts an embedded web page inside a window of the framework and translates between the two. The
// web view object exists from construction, but is attached to the window in OnCreate and detached
// in OnDestroy. Calls from the program go to the view, while page events come back through
// callbacks set in OnCreate and mostly reach the external object, if one is set. Page options are
// kept in members as well as sent on, so that ApplyOptions can send them all again. Mouse and key
// messages from the page pass through OnPageInput, which chooses between parent, page and the
// program's own message filters.
IMPLEMENT_DYNCREATE(CQOHtmlCtrl, CWnd)

namespace {

// The log object is shared by all calls and opened on first use; a failed open is tried again at
// the next message. The text goes through "%s", so a percent sign in it is not taken as a format.
void LogFailure(const char* text) {
  static CQOLog log;
  if (!log.IsOpen()) log.Open(nullptr, "Qo", "qoUI");
  log.Write(QOLOG_ERROR, "%s", text);
}

// One wheel notch scrolls three lines of about 16 pixels, as the system's browser does.
constexpr int kWheelStep = 48;
constexpr int kLineStep = 40;

}  // namespace

CQOHtmlCtrl::CQOHtmlCtrl()
    : m_pWeb(std::make_unique<web::CWebView>()), m_crBk(RGB(255, 255, 255)) {}

// DestroyWindow leads to OnDestroy, which still needs m_pWeb; members are released only after this
// body has run.
CQOHtmlCtrl::~CQOHtmlCtrl() {
  // The window goes first, while our own handlers can still take its last messages.
  if (m_hWnd) DestroyWindow();
}

// ---- Creation ----

BOOL CQOHtmlCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, int nMode, int nColorStyle,
                         DWORD dwStyle, CCreateContext* pContext) {
  // Stored before the window is made, because OnCreate runs inside CWnd::Create.
  m_nMode = nMode;
  m_nColorStyle = nColorStyle;
  return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID, pContext);
}

// Puts the control where a placeholder of the dialog template stands, taking over its rectangle
// and its ID. The rectangle must be read before the placeholder is destroyed, and turned from
// screen into parent coordinates. If Create then fails, the placeholder is already gone.
BOOL CQOHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParentWnd, int nMode, int nColorStyle,
                                   DWORD dwStyle) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  CWnd* placeholder = pParentWnd->GetDlgItem(static_cast<int>(nID));
  if (!placeholder) return FALSE;
  CRect rc;
  placeholder->GetWindowRect(&rc);
  pParentWnd->ScreenToClient(&rc);
  placeholder->DestroyWindow();
  return Create(rc, pParentWnd, nID, nMode, nColorStyle, dwStyle);
}

int CQOHtmlCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes the window creation fail, so no control is left without a page.
  if (!m_pWeb->Attach(m_hWnd)) return -1;
  web::WebEvents events;
  // The callbacks capture this, so they rely on the view being detached before the object goes.
  // Frames inside the page are told from the main one only by the fixed name "_frame"; the main
  // frame passes an empty name.
  events.beforeNavigate = [this](const std::string& url, bool mainFrame) {
    return OnBeforeNavigate(url.c_str(), mainFrame ? "" : "_frame") != FALSE;
  };
  events.documentComplete = [this](const std::string& url) { OnDocumentComplete(url.c_str()); };
  events.navigateError = [this](const std::string& url, int status) {
    OnNavigateError(url.c_str(), status);
  };
  events.titleChange = [this](const std::string& title) { OnTitleChange(title.c_str()); };
  events.statusText = [this](const std::string& text) { OnStatusTextChange(text.c_str()); };
  events.input = [this](MSG& msg) { return OnPageInput(msg); };
  events.bridgeCall = [this](const std::string& name, const std::vector<std::string>& args,
                             std::string* result) {
    // m_pExternal is read at each call, so the object may be set or replaced after creation.
    // Without one, the script's call is reported as not handled.
    return m_pExternal && m_pExternal->OnExternalCall(name, args, *result) != FALSE;
  };
  m_pWeb->SetEvents(std::move(events));
  ApplyOptions();
  return 0;
}

void CQOHtmlCtrl::OnDestroy() {
  // Detached while the window handle is still valid, ahead of the base class handling.
  m_pWeb->Detach();
  CWnd::OnDestroy();
}

// Sends every stored option to the view, which lets the setters be used before the window exists.
// It runs at creation and again on WM_QOHTML_LAYOUT; a new option needs a line here too.
void CQOHtmlCtrl::ApplyOptions() {
  m_pWeb->SetScrollBars(m_bScroll != FALSE);
  m_pWeb->SetContextMenu(m_bContextMenu != FALSE);
  m_pWeb->SetSelectable(m_bSelection != FALSE);
  m_pWeb->SetFocusable(!m_bNoFocus);
  m_pWeb->SetReturnUnhandledKeys(!m_bFilterKeyboard);
  m_pWeb->SetBackground(m_crBk);
}

// ---- Content ----

BOOL CQOHtmlCtrl::Navigate(LPCSTR lpszURL, DWORD, LPCSTR, LPCSTR lpszHeaders, LPCVOID lpvPostData,
                           DWORD dwPostDataLen) {
  if (!m_hWnd || !lpszURL) return FALSE;
  std::string headers;
  // Headers given by the caller replace both stored ones instead of being added to them.
  if (lpszHeaders && *lpszHeaders) {
    headers = lpszHeaders;
  } else {
    headers = m_strHeader;
    // A line break goes in only where it is needed: "A: 1" and "B: 2" become "A: 1\r\nB: 2", while
    // a first part already ending in a newline is joined directly.
    if (!headers.empty() && headers.back() != '\n' && !m_strHeader2.empty()) headers += "\r\n";
    headers += m_strHeader2;
  }
  std::string post;
  if (lpvPostData && dwPostDataLen)
    post.assign(static_cast<const char*>(lpvPostData), dwPostDataLen);
  return m_pWeb->Navigate(lpszURL, headers, post);
}

BOOL CQOHtmlCtrl::Navigate2(LPCSTR lpszURL, DWORD dwFlags, LPCSTR lpszTargetFrameName,
                            LPCSTR lpszHeaders, LPCVOID lpvPostData, DWORD dwPostDataLen) {
  return Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
}

// A null text is passed on as an empty page, not refused.
BOOL CQOHtmlCtrl::SetHTML(LPCSTR lpszHtml, BOOL, LPCSTR lpszBaseUrl) {
  if (!m_hWnd) return FALSE;
  return m_pWeb->SetHtml(lpszHtml ? lpszHtml : "", lpszBaseUrl ? lpszBaseUrl : "");
}

std::string CQOHtmlCtrl::GetLocationURL() const { return m_pWeb->GetUrl(); }
std::string CQOHtmlCtrl::GetLocationName() const { return m_pWeb->GetTitle(); }
BOOL CQOHtmlCtrl::GetBusy() const { return m_pWeb->IsLoading(); }
void CQOHtmlCtrl::Stop() { m_pWeb->Stop(); }
void CQOHtmlCtrl::Refresh() { m_pWeb->Reload(); }
BOOL CQOHtmlCtrl::Copy() { return m_pWeb->Copy(); }
BOOL CQOHtmlCtrl::HasPage() const { return m_pWeb->HasPage(); }

std::string CQOHtmlCtrl::GetHtmlBody() { return m_pWeb->GetBodyHtml(); }

std::string CQOHtmlCtrl::GetHtmltagContent(LPCSTR lpszTag) {
  return lpszTag ? m_pWeb->GetTagContent(lpszTag) : std::string();
}

BOOL CQOHtmlCtrl::FireEvent(LPCSTR lpszEvent, const std::vector<std::string>& args) {
  if (!lpszEvent || !*lpszEvent) return FALSE;
  return m_pWeb->FireEvent(lpszEvent, args);
}

BOOL CQOHtmlCtrl::ExecScript(LPCSTR lpszScript, std::string* pResult) {
  if (!lpszScript) return FALSE;
  return m_pWeb->RunScript(lpszScript, pResult);
}

// ---- Host object ----

void CQOHtmlCtrl::SetHtmlExternal(CHtmlExternal* pExternal) { m_pExternal = pExternal; }

void CQOHtmlCtrl::SetBridgeOrigins(const std::vector<std::string>& origins) {
  m_pWeb->SetBridgeOrigins(origins);
}

void CQOHtmlCtrl::OnDocumentComplete(LPCSTR lpszUrl) {
  if (m_pExternal) m_pExternal->OnDocumentComplete(lpszUrl);
}

BOOL CQOHtmlCtrl::OnBeforeNavigate(LPCSTR lpszUrl, LPCSTR lpszFrame) {
  return m_pExternal ? m_pExternal->OnBeforeNavigate(lpszUrl, 0, lpszFrame) : FALSE;
}

void CQOHtmlCtrl::OnTitleChange(LPCSTR lpszTitle) {
  if (m_pExternal) m_pExternal->OnTitleChange(lpszTitle);
}

void CQOHtmlCtrl::OnNavigateError(LPCSTR lpszUrl, int nStatus) {
  if (m_pExternal) m_pExternal->OnNavigateError(lpszUrl, nStatus);
}

// ---- Options ----

void CQOHtmlCtrl::SetScroll(BOOL bScroll) {
  m_bScroll = bScroll;
  m_pWeb->SetScrollBars(bScroll != FALSE);
}

// Can only switch scrolling on: with both arguments FALSE the present setting stays. The view has
// one switch for both directions.
void CQOHtmlCtrl::SetMustHaveScroll(BOOL bVert, BOOL bHorz) {
  if (bVert || bHorz) SetScroll(TRUE);
}

void CQOHtmlCtrl::Set3DBorder(BOOL b3D) {
  if (!m_hWnd) return;
  // SWP_FRAMECHANGED makes the system work out the frame again. The edge takes room from the
  // client area, so the view is fitted anew afterwards.
  ModifyStyleEx(b3D ? 0 : WS_EX_CLIENTEDGE, b3D ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
  m_pWeb->SyncGeometry();
}

void CQOHtmlCtrl::Remove3DBorder() {
  if (!m_hWnd) return;
  ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
  m_pWeb->SyncGeometry();
}

void CQOHtmlCtrl::SetContextMenu(BOOL bEnable) {
  m_bContextMenu = bEnable;
  m_pWeb->SetContextMenu(bEnable != FALSE);
}

void CQOHtmlCtrl::SetSelection(BOOL bEnable) {
  m_bSelection = bEnable;
  m_pWeb->SetSelectable(bEnable != FALSE);
}

void CQOHtmlCtrl::SetNoFocus(BOOL bNoFocus) {
  m_bNoFocus = bNoFocus;
  m_pWeb->SetFocusable(!bNoFocus);
}

void CQOHtmlCtrl::SetNoKeyDown(BOOL bNoKeyDown) { m_bNoKeyDown = bNoKeyDown; }

void CQOHtmlCtrl::SetbFilterKeyboard(BOOL bFilter) {
  m_bFilterKeyboard = bFilter;
  // Filtered keys were offered to the owners already: they do not come back a second time.
  m_pWeb->SetReturnUnhandledKeys(!bFilter);
}

void CQOHtmlCtrl::SetBkColor(COLORREF clr) {
  m_crBk = clr;
  m_pWeb->SetBackground(clr);
  // The colour is also used by OnPaint, so the window's own surface has to be redrawn.
  if (m_hWnd) Invalidate();
}

void CQOHtmlCtrl::SetFocusToDocument() {
  if (m_hWnd && !m_bNoFocus) m_pWeb->FocusPage();
}

BOOL CQOHtmlCtrl::DoMouseWheel(UINT, short zDelta, CPoint) {
  if (!m_pWeb->HasPage()) return FALSE;
  // Multiplying before dividing keeps part notches: a delta of 120 gives -48 pixels (up), 30 gives
  // -12. Deltas of 1 or 2 come out as 0.
  m_pWeb->ScrollBy(0, -zDelta * kWheelStep / 120);
  return TRUE;
}

void CQOHtmlCtrl::MoveScrollBar(int nPos, BOOL bVert) {
  // Any nPos other than 0 means the far end, not a position; a huge offset is passed, so the page
  // need not be measured.
  const int far = nPos == 0 ? 0 : 1 << 30;
  if (bVert)
    m_pWeb->ScrollTo(0, far);
  else
    m_pWeb->ScrollTo(far, 0);
}

BOOL CQOHtmlCtrl::IEDefaultPrint(LPCSTR, LPCSTR) {
  if (!m_pWeb->HasPage()) return FALSE;
  // The engine prints its own page layout: the header and footer texts are not placed.
  CPrintDialog dlg(
      FALSE,
      PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE,
      this);
  // Cancelling also returns FALSE, but only a failed print is logged.
  if (dlg.DoModal() != IDOK) return FALSE;
  if (!m_pWeb->Print(*dlg.GetDevMode())) {
    LogFailure("CQOHtmlCtrl::IEDefaultPrint() : the page could not be printed");
    return FALSE;
  }
  return TRUE;
}

BOOL CQOHtmlCtrl::IEDefaultPrintPreview(LPCSTR, LPCSTR) {
  LogFailure("CQOHtmlCtrl::IEDefaultPrintPreview() : print preview is not available");
  return FALSE;
}

// ---- Messages ----

BOOL CQOHtmlCtrl::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

// Returns true when the message is used up and the page must not get it. The order matters:
// blocked keys go to the parent first, then mouse clicks are announced, and only then do the
// message filters see what is left.
bool CQOHtmlCtrl::OnPageInput(MSG& msg) {
  const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  // Copied while the object surely exists, since the parent may destroy the control while it
  // handles the notice.
  const HWND self = m_hWnd;
  if (key && m_bNoKeyDown) {
    if (CWnd* parent = GetParent()) parent->SendMessage(msg.message, msg.wParam, msg.lParam);
    return true;
  }
  if (!key && m_bNoticeParent &&
      (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
       msg.message == WM_MBUTTONDOWN)) {
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_QOHTML_NOTICE, static_cast<WPARAM>(GetDlgCtrlID()), msg.lParam);
    // Checks the copied handle, not m_hWnd: after the notice the object itself may be gone, and no
    // member may be touched then.
    if (!::IsWindow(self)) return true;
  }
  // Unfiltered keys go to the page first.
  if (key && !m_bFilterKeyboard) return false;
  // The page's input passes the same PreTranslateMessage walk as input of our own windows.
  if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(&msg) != FALSE;
  // Without a thread object the walk is done here, from the window of the message up through its
  // parents. Windows with no permanent CWnd are passed over.
  for (HWND h = msg.hwnd; h; h = ::GetParent(h)) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    if (w && w->PreTranslateMessage(&msg)) return true;
  }
  return false;
}

void CQOHtmlCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  m_pWeb->SyncGeometry();
}

void CQOHtmlCtrl::OnPaint() {
  // What shows before the page has painted (and all the time on the blank page).
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, m_crBk);
}

// Reports the background as erased, since OnPaint fills the whole client area; erasing first would
// only add flicker.
BOOL CQOHtmlCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CQOHtmlCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (!m_bNoFocus) m_pWeb->FocusPage();
}

void CQOHtmlCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*) {
  CRect rc;
  GetClientRect(&rc);
  // A page step is nine tenths of the height, so some text stays in view: 400 pixels give 360. The
  // minimum of 1 keeps the step from becoming 0 in a tiny window.
  const int page = std::max(1, rc.Height() * 9 / 10);
  switch (nSBCode) {
    case SB_LINEUP:
      m_pWeb->ScrollBy(0, -kLineStep);
      break;
    case SB_LINEDOWN:
      m_pWeb->ScrollBy(0, kLineStep);
      break;
    case SB_PAGEUP:
      m_pWeb->ScrollBy(0, -page);
      break;
    case SB_PAGEDOWN:
      m_pWeb->ScrollBy(0, page);
      break;
    case SB_TOP:
      MoveScrollBar(0, TRUE);
      break;
    case SB_BOTTOM:
      MoveScrollBar(1, TRUE);
      break;
    default:
      break;
  }
}

BOOL CQOHtmlCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  return DoMouseWheel(nFlags, zDelta, pt);
}

BOOL CQOHtmlCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_QOHTML_LAYOUT) {
    // Geometry and options are both renewed here, and the message does not reach the base class.
    m_pWeb->SyncGeometry();
    ApplyOptions();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
