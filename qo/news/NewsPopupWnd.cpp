/*
 * Shows one news article as an HTML page inside a floating bar. ShowArticle drives the work: it
 * places the frame on first use, makes sure the HTML control exists, builds the page from the
 * article and shows the bar. Create has to succeed before that, because the bar's window and its
 * floating frame both come from it. The HTML control is made only when the first article needs it,
 * follows the bar's size through OnSize, and is released in OnDestroy.
 */
#include "qo/news/NewsPopupWnd.h"

#include "qoUI/QOHtmlCtrl.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CNewsPopupWnd, CQoDialogBar)

namespace {

constexpr char kArticleStyle[] =
    "<style>body{margin:8px 10px;background:#FFFFFF;color:#000000;"
    "font:14px \"新細明體\",\"PMingLiU\",\"Noto Sans CJK TC\",sans-serif}"
    "h1{font-size:16px;margin:0 0 4px 0}.when{color:#606060;margin-bottom:8px}"
    "p{margin:0 0 6px 0}</style>";
// The popup's offset from its owner's top-left corner the first time.
constexpr int kFirstOffset = 80;

}  // namespace

CNewsPopupWnd::CNewsPopupWnd() = default;
CNewsPopupWnd::~CNewsPopupWnd() = default;

BOOL CNewsPopupWnd::Create(CFrameWnd* pFrame) {
  const std::string caption = win::LoadStringText(kCaptionId);
  if (!CreateFloating(pFrame, RUNTIME_CLASS(CQoDockFrame), caption.c_str(), kBarId)) return FALSE;
  m_bResizeSetsMin = TRUE;
  return TRUE;
}

void CNewsPopupWnd::Close() { ShowBar(FALSE); }

std::string CNewsPopupWnd::ArticlePage(const NewsArticle& article) {
  std::string out = "<html><head><meta charset=\"utf-8\">";
  out += kArticleStyle;
  out += "</head><body><h1>" + win::EscapeXmlAttribute(article.title) + "</h1>";
  std::string when = article.when;
  // The wide space goes in only between two non-empty parts, so a source without a time does not
  // start with a blank.
  if (!article.source.empty()) when += (when.empty() ? "" : "　") + article.source;
  out += "<div class=\"when\">" + win::EscapeXmlAttribute(when) + "</div>";
  size_t start = 0;
  // For "A\r\n\nB" the passes give "A" (its '\r' removed), an empty line that is skipped, and "B",
  // so two paragraphs. With no '\n' left, end becomes the text's size and start moves one past it,
  // which ends the loop; an empty text makes one pass and adds nothing.
  while (start <= article.text.size()) {
    size_t end = article.text.find('\n', start);
    if (end == std::string::npos) end = article.text.size();
    std::string line = article.text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out += "<p>" + win::EscapeXmlAttribute(line) + "</p>";
    start = end + 1;
  }
  out += "</body></html>";
  return out;
}

BOOL CNewsPopupWnd::EnsureBrowser() {
  // The control object can outlive its window, so both are tested.
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) return TRUE;
  if (!GetSafeHwnd()) return FALSE;
  auto browser = std::make_unique<CQOHtmlCtrl>();
  CRect client;
  GetClientRect(&client);
  if (!browser->Create(client, this, kBrowserId)) return FALSE;
  browser->Remove3DBorder();
  browser->SetContextMenu(FALSE);
  // The page's keys pass the windows' own key handling first (Escape closes the popup).
  browser->SetbFilterKeyboard(TRUE);
  // Stored only after Create worked: a failed attempt frees the new object, and the next article
  // tries again.
  m_pBrowser = std::move(browser);
  return TRUE;
}

void CNewsPopupWnd::PlaceFirstTime() {
  CMiniDockFrameWnd* frame = GetDockFrame();
  if (m_bPlaced || !frame) return;
  // Set only once a frame exists; later showings then keep the place and size the user chose.
  m_bPlaced = TRUE;
  CRect owner(0, 0, 0, 0);
  if (CWnd* ownerWnd = frame->GetOwner()) ownerWnd->GetWindowRect(&owner);
  CRect window, client;
  frame->GetWindowRect(&window);
  frame->GetClientRect(&client);
  // kFirstWidth and kFirstHeight are client sizes, so the frame's borders and caption are added.
  // If the window is 16 pixels wider than its client area, cx is 480 + 16 = 496.
  const int cx = kFirstWidth + window.Width() - client.Width();
  const int cy = kFirstHeight + window.Height() - client.Height();
  frame->SetWindowPos(nullptr, owner.left + kFirstOffset, owner.top + kFirstOffset, cx, cy,
                      SWP_NOZORDER | SWP_NOACTIVATE);
  // Read again because the resize changed the client area the bar has to fill.
  frame->GetClientRect(&client);
  MoveWindow(&client);
}

BOOL CNewsPopupWnd::ShowArticle(const NewsArticle& article) {
  if (!GetSafeHwnd()) return FALSE;
  // Comes before EnsureBrowser, which sizes a new control from the bar's client area at that
  // moment.
  PlaceFirstTime();
  if (!EnsureBrowser()) return FALSE;
  m_strShownTitle = article.title;
  m_strShownHtml = ArticlePage(article);
  m_pBrowser->SetHTML(m_strShownHtml.c_str());
  ShowBar(TRUE);
  return TRUE;
}

void CNewsPopupWnd::OnSize(UINT nType, int cx, int cy) {
  CQoDialogBar::OnSize(nType, cx, cy);
  // Minimized and empty sizes are skipped, so the control keeps its last usable size.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->MoveWindow(0, 0, cx, cy);
}

void CNewsPopupWnd::OnDestroy() {
  // The control's window goes while its parent still exists, and the object that wraps it is freed
  // after that.
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->DestroyWindow();
  m_pBrowser.reset();
  CQoDialogBar::OnDestroy();
}

BOOL CNewsPopupWnd::PreTranslateMessage(MSG* pMsg) {
  // IsChild covers windows at any depth, so the key also counts when the focus is inside the HTML
  // control. Returning TRUE keeps it from being dispatched further.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && GetSafeHwnd() &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    ShowBar(FALSE);
    return TRUE;
  }
  return CQoDialogBar::PreTranslateMessage(pMsg);
}
