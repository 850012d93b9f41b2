/*
 * Shows a symbol's text block as a styled HTML page in a browser control that fills the window.
 * ShowContent drives it: it puts up the empty page, asks GetStockKey for the symbol, lets ReadBody
 * check the right and fetch the block, and wraps the result with the style text. Page texts reach
 * the control through ShowPage, which also remembers the last one. In this class GetStockKey
 * answers null, so only a derived class that overrides it gets past the empty page.
 */
#include "qo/news/BaseAttrHtmlWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/base/FontSizes.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CBaseAttrDAHtmlCtrl, CQOHtmlCtrl)
IMPLEMENT_DYNCREATE(CBaseAttrHtmlWnd, CWnd)

namespace {

constexpr int kAttrSlotBackground = 20;
constexpr char kAttrEmptyBody[] = "<body></body>";

}  // namespace

// SB_LINEUP is 0, so the answer for other keys has to be negative; ScrollByKey tests for that.
int AttrPageScrollCode(UINT nVirtKey) {
  switch (nVirtKey) {
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_UP:
      return SB_LINEUP;
    case VK_DOWN:
      return SB_LINEDOWN;
    default:
      return -1;
  }
}

// The click is only reported here and then goes on to the base class. Under a parent of another
// class the downcast gives null and nothing is reported.
BOOL CBaseAttrDAHtmlCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_LBUTTONDOWN)
    if (auto* page = DYNAMIC_DOWNCAST(CBaseAttrHtmlWnd, GetParent())) page->OnPageClicked();
  return CQOHtmlCtrl::PreTranslateMessage(pMsg);
}

CBaseAttrHtmlWnd::CBaseAttrHtmlWnd() = default;
CBaseAttrHtmlWnd::~CBaseAttrHtmlWnd() = default;

// TRUE ends the handling of a left click before it is dispatched.
BOOL CBaseAttrHtmlWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_LBUTTONDOWN) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

// The attribute view that holds the page is not part of the program yet: a plain page has no
// symbol of its own.
CStockKey* CBaseAttrHtmlWnd::GetStockKey() { return nullptr; }

int CBaseAttrHtmlWnd::GetFontSize() { return GetDefaultFontSize(); }

CColorScheme* CBaseAttrHtmlWnd::GetPageColors() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame ? frame->GetColorTable() : nullptr;
}

// The style sheet carries three placeholders for sizes, the outer two one step below and above the
// normal size. Without a colour table the text stays empty and the replacements find nothing.
std::string CBaseAttrHtmlWnd::BuildStyleText() {
  std::string style;
  if (CColorScheme* colors = GetPageColors()) colors->GetStyleSheet(style);
  const int size = GetFontSize();
  ReplaceText(&style, "[FONTSIZE_SMALL]", std::to_string(StepFontSize(size, -1)));
  ReplaceText(&style, "[FONTSIZE_NORMAL]", std::to_string(size));
  ReplaceText(&style, "[FONTSIZE_LARGE]", std::to_string(StepFontSize(size, 1)));
  return style;
}

// The list is compared entry by entry, not searched as text: "1, 27" matches after trimming, while
// "127" does not. Missing rights or modes count as not served.
BOOL CBaseAttrHtmlWnd::IsServedSymbol(int nSymbolType, int nSubType) {
  CMenuRights* rights = GetMenuRights();
  std::string modes;
  if (!rights || !rights->GetTickModes(nSymbolType, nSubType, modes)) return FALSE;
  for (const std::string& part : win::Split(modes, ','))
    if (win::Trim(part) == std::to_string(kAttrPageMode)) return TRUE;
  return FALSE;
}

// Without the right the result is FALSE but the body holds the notice, so ShowContent tests the
// body and not the result.
BOOL CBaseAttrHtmlWnd::ReadBody(CStockKey* pKey, std::string& body) {
  body.clear();
  if (!pKey) return FALSE;
  if (!IsServedSymbol(pKey->GetSymbolType(), pKey->GetSubType())) {
    body = "<body><P class=\"t10\">" + win::EscapeXmlAttribute(win::LoadStringText(kNoRightText)) +
           "</P></body>";
    return FALSE;
  }
  // The update is asked for before the read, which takes whatever the key holds at that moment.
  pKey->UpdateDBData(m_nDBType, std::string());
  // The block is the engine's own HTML of the page: shown as markup.
  return pKey->GetDBBlockData(m_nDBType, body, std::string()) > 0 ? TRUE : FALSE;
}

void CBaseAttrHtmlWnd::ShowPage(const std::string& html) {
  m_strShown = html;
  PutPageText(html);
}

void CBaseAttrHtmlWnd::PutPageText(const std::string& html) {
  if (m_html.GetSafeHwnd()) m_html.SetHTML(html.c_str(), TRUE, nullptr);
}

void CBaseAttrHtmlWnd::ApplyControlOptions() {
  if (!m_html.GetSafeHwnd()) return;
  m_html.SetNoFocus(TRUE);
  m_html.SetNoKeyDown(TRUE);
  m_html.SetContextMenu(FALSE);
  m_html.Set3DBorder(TRUE);
  m_html.SetMustHaveScroll(TRUE, TRUE);
  m_html.UseHostUIHander(TRUE);
  if (CColorScheme* colors = GetPageColors()) m_html.SetScrollBarColor(colors->GetStyle());
}

void CBaseAttrHtmlWnd::Reload() {
  ApplyControlOptions();
  ShowContent();
}

void CBaseAttrHtmlWnd::ShowEmpty() {
  if (!m_html.GetSafeHwnd()) return;
  if (CColorScheme* colors = GetPageColors()) m_html.SetScrollBarColor(colors->GetStyle());
  std::string page;
  BuildHtmlPage(BuildStyleText(), kAttrEmptyBody, &page);
  ShowPage(page);
}

void CBaseAttrHtmlWnd::ShowContent() {
  if (!m_html.GetSafeHwnd()) return;
  // The empty page goes up first, so the previous text does not stay when there is no symbol or no
  // body yet.
  ShowEmpty();
  CStockKey* key = GetStockKey();
  if (!key) return;
  std::string body;
  ReadBody(key, body);
  if (body.empty()) return;
  std::string page;
  BuildHtmlPage(BuildStyleText(), body, &page);
  ShowPage(page);
  if (CColorScheme* colors = GetPageColors()) m_html.SetScrollBarColor(colors->GetStyle());
}

void CBaseAttrHtmlWnd::Repaint() {
  ShowContent();
  if (GetSafeHwnd()) Invalidate();
}

// The block is released without asking for it again; the next ShowContent does that through
// ReadBody.
void CBaseAttrHtmlWnd::OnHostReload() {
  ReleaseData();
  ShowEmpty();
  if (GetSafeHwnd()) Invalidate();
}

void CBaseAttrHtmlWnd::ReleaseData() {
  if (CStockKey* key = GetStockKey()) key->ReleaseDBData(m_nDBType, std::string());
}

void CBaseAttrHtmlWnd::ScrollByKey(UINT nVirtKey) {
  if (!m_html.GetSafeHwnd()) return;
  const int code = AttrPageScrollCode(nVirtKey);
  if (code < 0) return;
  m_html.SendMessage(WM_VSCROLL, static_cast<WPARAM>(code), 0);
}

// Position and size are both multiplied: a page at (10, 20) of 100 by 50 at scale 2 fills (20, 40)
// to (220, 140). A scale of 0 or less counts as 1.
void CBaseAttrHtmlWnd::PrintTo(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int scale = nScale > 0 ? nScale : 1;
  CRect place;
  GetWindowRect(&place);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&place);
  CRect out(place.left * scale, place.top * scale, place.left * scale + rc.Width() * scale,
            place.top * scale + rc.Height() * scale);
  CColorScheme* colors = GetPageColors();
  pDC->FillSolidRect(&out, colors ? colors->GetColor(kAttrSlotBackground) : RGB(0, 0, 0));
}

int CBaseAttrHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* colors = GetPageColors();
  // A page without its control shows nothing; the window itself still stands.
  if (!m_html.Create(CRect(0, 0, 0, 0), this, kControlId, 3, colors ? colors->GetStyle() : 0,
                     WS_CHILD | WS_VISIBLE))
    return 0;
  m_html.Remove3DBorder();
  m_html.SetContextMenu(FALSE);
  m_html.SetSelection(FALSE);
  m_html.Navigate("about:blank");
  ShowPage("<html><head>" + BuildStyleText() + "</head><body></body></html>");
  ShowWindow(SW_SHOW);
  return 0;
}

void CBaseAttrHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_html.GetSafeHwnd()) m_html.MoveWindow(0, 0, cx, cy);
  Invalidate();
}

void CBaseAttrHtmlWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = GetPageColors();
  dc.FillSolidRect(&rc, colors ? colors->GetColor(kAttrSlotBackground) : RGB(0, 0, 0));
}

// The focus is handed straight to the parent, so key presses arrive there and scrolling has to
// come in through ScrollByKey.
void CBaseAttrHtmlWnd::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (CWnd* parent = GetParent()) parent->SetFocus();
}
