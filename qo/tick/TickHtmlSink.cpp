#include "qo/tick/TickHtmlSink.h"

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "feed/Messages.h"
#include "qo/base/FontSizes.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/news/HtmlViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickHtmlPage.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CTickHtmlSink, CWnd)

namespace {

constexpr int kSinkSlotBackground = 20;
// The names the pages call the host with, and the keys the sink answers.
constexpr char kCallGetValue[] = "GetValue";
constexpr char kCallSetPageValue[] = "SetPageValue";
constexpr char kCallGetPageValue[] = "GetPageValue";
constexpr char kKeyStyleSheet[] = "CSSTYPE";
constexpr char kKeySubMode[] = "TickSubMode";
constexpr char kEventSetCss[] = "OnSetCSS";

}  // namespace

CTickHtmlSink::CTickHtmlSink() = default;
CTickHtmlSink::~CTickHtmlSink() = default;

void CTickHtmlSink::SetNoFocus() { SetBrowserNoFocus(TRUE); }

void CTickHtmlSink::SetBrowserNoFocus(BOOL bNoFocus) {
  m_bNoFocus = bNoFocus ? TRUE : FALSE;
  if (m_pBrowser) m_pBrowser->SetNoFocus(m_bNoFocus);
}

BOOL CTickHtmlSink::IsNoFocus() const { return m_pBrowser ? m_pBrowser->GetNoFocus() : m_bNoFocus; }

ITickPaneHost* CTickHtmlSink::FindHost() const {
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
    if (auto* host = dynamic_cast<ITickPaneHost*>(wnd)) return host;
  return nullptr;
}

CColorScheme* CTickHtmlSink::Colors() const {
  ITickPaneHost* host = FindHost();
  return host ? host->GetPaneColorScheme() : nullptr;
}

int CTickHtmlSink::FontSize() const {
  ITickPaneHost* host = FindHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  return settings ? settings->GetFontSize() : GetDefaultFontSize();
}

void CTickHtmlSink::ApplyFontSizes() {
  std::string style = m_strStyle;
  if (CColorScheme* colors = Colors()) colors->GetStyleSheet(style);
  m_strStyleSheet = tick_html::StyleWithFontSizes(style, FontSize());
}

void CTickHtmlSink::ShowNotice(const std::string& text) {
  ApplyFontSizes();
  ShowHtml(tick_html::HtmlPage(m_strStyleSheet, tick_html::NoticeBody(text)));
}

void CTickHtmlSink::Restyle() {
  if (m_strShownAddress.empty()) {
    LoadPage();
    return;
  }
  ApplyFontSizes();
  if (!m_pBrowser) return;
  if (CColorScheme* colors = Colors()) {
    m_pBrowser->SetScrollBarColor(colors->GetStyle());
    m_pBrowser->SetBkColor(colors->GetColor(kSinkSlotBackground));
  }
  m_pBrowser->FireEvent(kEventSetCss);
  m_pBrowser->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  m_pBrowser->Invalidate();
}

BOOL CTickHtmlSink::OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                                   std::string& result) {
  result.clear();
  ITickPaneHost* host = FindHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  if (name == kCallGetValue && !args.empty() && args[0] == kKeyStyleSheet) {
    result = m_strStyleSheet;
    return TRUE;
  }
  if (name == kCallSetPageValue && args.size() >= 2 && args[0] == kKeySubMode) {
    if (settings) settings->SetHtmlSetting(args[1]);
    return TRUE;
  }
  if (name == kCallGetPageValue && !args.empty() && args[0] == kKeySubMode) {
    if (settings) result = settings->GetHtmlSetting();
    return TRUE;
  }
  return FALSE;
}

void CTickHtmlSink::LoadPage() {
  if (!GetSafeHwnd()) return;
  ITickPaneHost* host = FindHost();
  CStockKey* key = host ? host->GetStockKey() : nullptr;
  tick_html::InfoPageInput in;
  in.hasKey = key != nullptr;
  in.pageKind = m_nPageKind;
  std::string id;
  if (key) {
    key->GetID(id);
    key->GetReadID(in.readId);
    in.symbolType = key->GetSymbolType();
    in.subType = key->GetSubType();
    in.marketSymbol = win::LoadStringText(tick_html::kMarketSymbolText);
    if (CMenuRights* rights = GetMenuRights())
      if (!rights->LookupUrlItem(kUrlItemType, in.templ)) in.templ.clear();
    int kind = 0;
    IStockMgrService* service = pane::shared::Service();
    in.known = service && service->LookUpSymbolGetInt(SYMQ_KIND, id, std::string(), kind);
  }
  const tick_html::InfoPageChoice choice = tick_html::ChooseInfoPage(in);
  if (choice.address.empty()) {
    ShowNotice(choice.noticeText ? win::LoadStringText(choice.noticeText) : std::string());
    return;
  }
  std::string address = choice.address;
  if (CAppHost* app = GetAppHost()) address = app->ExpandPlaceholders(address, &in.readId);
  // Without the login's keys the page loads without them.
  m_strHeaders.clear();
  CHtmlViewWnd::GetUserKey(address, m_strHeaders);
  ApplyFontSizes();
  ShowAddress(address);
}

void CTickHtmlSink::ShowAddress(const std::string& address) {
  m_strShownAddress = address;
  m_strShownHtml.clear();
  if (m_pBrowser) m_pBrowser->Navigate(address.c_str(), 0, nullptr, m_strHeaders.c_str());
}

void CTickHtmlSink::ShowHtml(const std::string& html) {
  m_strShownAddress.clear();
  m_strShownHtml = html;
  if (!m_pBrowser) return;
  if (CColorScheme* colors = Colors()) m_pBrowser->SetScrollBarColor(colors->GetStyle());
  m_pBrowser->SetHTML(html.c_str());
}

BOOL CTickHtmlSink::PreTranslateMessage(MSG* pMsg) {
  // A character the tick pane claims (its tab key) does not reach the page.
  if (pMsg && pMsg->message == WM_CHAR) {
    ITickPaneHost* host = FindHost();
    auto* pane = host ? DYNAMIC_DOWNCAST(CPaneWnd, host->GetHostWnd()) : nullptr;
    return pane && pane->WantsKeyMessage(pMsg) ? TRUE : FALSE;
  }
  if (pMsg && m_pBrowser && pMsg->hwnd == m_pBrowser->GetSafeHwnd() &&
      (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONUP)) {
    if (pMsg->message == WM_RBUTTONUP)
      if (CWnd* parent = GetParent()) {
        POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::ClientToScreen(pMsg->hwnd, &pt);
        parent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(parent->GetSafeHwnd()),
                            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
      }
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CTickHtmlSink::DrawPage(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int scale = nScale > 0 ? nScale : 1;
  rc.right *= scale;
  rc.bottom *= scale;
  CColorScheme* colors = Colors();
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kSinkSlotBackground) : RGB(0, 0, 0));
}

int CTickHtmlSink::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto browser = std::make_unique<CQOHtmlCtrl>();
  CColorScheme* colors = Colors();
  CRect client;
  GetClientRect(&client);
  if (!browser->Create(client, this, kBrowserId, 3, colors ? colors->GetStyle() : 0)) return -1;
  browser->Remove3DBorder();
  browser->SetContextMenu(FALSE);
  browser->SetNoticeParent(TRUE);
  browser->SetNoFocus(m_bNoFocus);
  browser->SetHtmlExternal(this);
  // Between two pages the view shows the pane's background, not a white flash.
  browser->SetBkColor(colors ? colors->GetColor(kSinkSlotBackground) : RGB(0, 0, 0));
  m_pBrowser = std::move(browser);
  return 0;
}

void CTickHtmlSink::OnDestroy() {
  if (m_pBrowser) m_pBrowser->SetHtmlExternal(nullptr);
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->DestroyWindow();
  m_pBrowser.reset();
  CWnd::OnDestroy();
}

void CTickHtmlSink::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->MoveWindow(0, 0, cx, cy);
}

void CTickHtmlSink::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (m_pBrowser && m_pBrowser->GetSafeHwnd())
    m_pBrowser->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
}

void CTickHtmlSink::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  ITickPaneHost* host = FindHost();
  if (CWnd* pane = host ? host->GetHostWnd() : nullptr)
    pane->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

BOOL CTickHtmlSink::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  ITickPaneHost* host = FindHost();
  CWnd* pane = host ? host->GetHostWnd() : nullptr;
  if (!pane) return FALSE;
  pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)),
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
  return TRUE;
}

void CTickHtmlSink::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (!m_pBrowser || !m_pBrowser->GetSafeHwnd()) return;
  ITickPaneHost* host = FindHost();
  if (CWnd* pane = host ? host->GetHostWnd() : nullptr) pane->SetFocus();
}

BOOL CTickHtmlSink::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CColorScheme* colors = Colors();
  pDC->FillSolidRect(&rc, colors ? colors->GetColor(kSinkSlotBackground) : RGB(0, 0, 0));
  return TRUE;
}

// The shown page takes the scheme's style block again.
LRESULT CTickHtmlSink::OnSchemeChanged(WPARAM, LPARAM) {
  Restyle();
  return 0;
}

// The shown page takes the font sizes of the pane's settings.
void CTickHtmlSink::ApplyModeFont() { Restyle(); }

BOOL CTickHtmlSink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_SYMBOL_TEXT:
    case QOM_RELOAD_DATA:
      // The page is made again for the symbol of now.
      LoadPage();
      *pResult = 0;
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = OnSchemeChanged(wParam, lParam);
      return TRUE;
    case QOM_FONT_CHANGED:
      ApplyModeFont();
      *pResult = 0;
      return TRUE;
    case WM_MV_NOTIFY:
      // The pages take no data items from the engine here.
      *pResult = 0;
      return TRUE;
    case WM_QOHTML_NOTICE:
      // A click in the page: the window the sink is lent to makes its pane's frame active.
      if (CWnd* parent = GetParent()) *pResult = parent->SendMessage(message, wParam, lParam);
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
