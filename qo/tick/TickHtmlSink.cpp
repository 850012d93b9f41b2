#include "qo/tick/TickHtmlSink.h"

#include <algorithm>
#include <cstdio>

#include "feed/Messages.h"
#include "qo/base/AppHost.h"
#include "qo/base/FontSizes.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickHtmlPage.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickHtmlSink, CHtmlViewWnd)

namespace {

constexpr int kSinkSlotBackground = 20;
// The names the sink answers beside the base's.
constexpr char kKeyStyleSheet[] = "CSSTYPE";
constexpr char kKeySubMode[] = "TickSubMode";
constexpr char kEventSetCss[] = "OnSetCSS";
// The option word every host of the control sets.
constexpr DWORD kHtmlHostOption = 16;
// The title a page of the view gets once it completes outside a tick pane.
constexpr UINT kPageTitleText = 58401;
// Printer page margins, in printer pixels: kept free below and beside the page, and the top
// margin of a centred page.
constexpr int kPrintKeepVert = 400;
constexpr int kPrintKeepHorz = 300;
constexpr int kPrintTopMargin = 200;

}  // namespace

CTickHtmlSink::CTickHtmlSink() { SetUrlParam(2, kFirstUrlParam3); }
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

BOOL CTickHtmlSink::TakeModeFont() {
  ITickPaneHost* host = FindHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  if (!settings) return FALSE;
  m_fontSize.SetSize(settings->GetFontSize());
  m_fontSize.SetTextFace(settings->GetTextFontFace());
  m_fontSize.SetDigitFace(settings->GetDigitFontFace());
  return TRUE;
}

void CTickHtmlSink::ApplyFontSizes() {
  std::string style = m_strStyle;
  if (CColorScheme* colors = Colors()) colors->GetStyleSheet(style);
  m_strStyleSheet = tick_html::StyleWithFontSizes(style, *m_fontSize.GetSize());
}

void CTickHtmlSink::ShowNotice(const std::string& text) {
  ApplyFontSizes();
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->Stop();
  ShowHtml(tick_html::HtmlPage(m_strStyleSheet, tick_html::NoticeBody(text)));
}

void CTickHtmlSink::Restyle() {
  if (m_strShownAddress.empty()) {
    InitView();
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

// ---- The page ----

BOOL CTickHtmlSink::IsPageAvailable() {
  std::string id;
  if (!GetActiveSymbol(id)) return FALSE;
  IStockMgrService* service = pane::shared::Service();
  int flag = 0;
  if (service) service->GetSymbolExchAuth(id, &flag);
  return flag != 0;
}

void CTickHtmlSink::InitView() {
  if (!GetSafeHwnd() || !m_pBrowser || !m_pBrowser->GetSafeHwnd()) return;
  m_bTickHosted = TRUE;
  ITickPaneHost* host = FindHost();
  auto* pane = host ? DYNAMIC_DOWNCAST(CPaneWnd, host->GetHostWnd()) : nullptr;
  m_strSymbolId.clear();
  if (pane) pane->GetSymbolText(&m_strSymbolId);
  TakeModeFont();
  CStockKey* key = host ? host->GetStockKey() : nullptr;
  tick_html::InfoPageInput in;
  in.hasKey = key != nullptr;
  in.pageKind = m_nPageKind;
  if (key) {
    key->GetReadID(in.readId);
    if (!in.readId.empty()) m_strSymbolId = in.readId;
    in.symbolType = key->GetSymbolType();
    in.subType = key->GetSubType();
    in.marketSymbol = win::LoadStringText(tick_html::kMarketSymbolText);
    if (CMenuRights* rights = GetMenuRights())
      if (!rights->LookupUrlItem(kUrlItemType, in.templ)) in.templ.clear();
    in.known = IsPageAvailable() != FALSE;
  }
  const tick_html::InfoPageChoice choice = tick_html::ChooseInfoPage(in);
  if (choice.address.empty()) {
    ShowNotice(choice.noticeText ? win::LoadStringText(choice.noticeText) : std::string());
    return;
  }
  std::string address = choice.address;
  if (CAppHost* app = GetAppHost()) address = app->ExpandPlaceholders(address, &m_strSymbolId);
  const bool market = in.readId == in.marketSymbol;
  SetViewUrl(address, in.templ, std::to_string(m_nPageKind),
             std::to_string(market ? -1 : in.symbolType), std::to_string(market ? -1 : in.subType));
  // Without the login's keys the page loads without them.
  m_strHeaders.clear();
  CHtmlViewWnd::GetUserKey(address, m_strHeaders);
  ApplyFontSizes();
  ShowAddress(address);
}

void CTickHtmlSink::ShowAddress(const std::string& address) {
  m_strShownAddress = address;
  m_strShownHtml.clear();
  if (!m_pBrowser) return;
  // The empty page in the pane's style first: the old page does not linger while the new loads.
  m_pBrowser->SetHTML(tick_html::HtmlPage(m_strStyleSheet, "<body></body>").c_str());
  m_pBrowser->Navigate(address.c_str(), 0, nullptr, m_strHeaders.c_str());
}

void CTickHtmlSink::ShowHtml(const std::string& html) {
  m_strShownAddress.clear();
  m_strShownHtml = html;
  if (!m_pBrowser) return;
  if (CColorScheme* colors = Colors()) m_pBrowser->SetScrollBarColor(colors->GetStyle());
  m_pBrowser->SetHTML(html.c_str());
}

int CTickHtmlSink::GetActiveSymbol(std::string& text) {
  text = m_strSymbolId;
  return text.empty() ? FALSE : TRUE;
}

void CTickHtmlSink::ResizeBrowser(int cx, int cy) {
  if (GetSafeHwnd() && m_pBrowser && m_pBrowser->GetSafeHwnd())
    m_pBrowser->MoveWindow(0, 0, cx, cy);
}

void CTickHtmlSink::ShowSymbol(const std::string& /*symbol*/) { InitView(); }

BOOL CTickHtmlSink::RetargetDocument(const std::string& url, BOOL, BOOL) {
  if (GetUrlTemplate().empty()) return FALSE;
  ForgetUrlTemplate();
  SetViewUrl(url);
  if (CqoDoc* doc = GetDocument()) {
    doc->SetTitleText(win::LoadStringText(kHtmlRetargetTitleText));
    CDocUrl parsed;
    if (parsed.Parse(url)) doc->SetUrl(parsed);
    doc->UpdateTitle();
  }
  return TRUE;
}

// ---- The page's calls ----

void CTickHtmlSink::OnUrlTitleChange(const std::string& url, const std::string& title) {
  if (!m_bTickHosted) CHtmlViewWnd::OnUrlTitleChange(url, title);
}

void CTickHtmlSink::SetPageInfo(const std::string& area, const std::string& symbol,
                                const std::string& mode) {
  SetPageParams(area, symbol, mode);
}

void CTickHtmlSink::GetBrowserSize(std::string& out) {
  if (m_bTickHosted) {
    out.clear();
    return;
  }
  CHtmlViewWnd::GetBrowserSize(out);
}

void CTickHtmlSink::GetValue(const std::string& name, const std::string& arg, std::string& out) {
  if (name == kKeyStyleSheet) {
    out = m_strStyleSheet;
    return;
  }
  CHtmlViewWnd::GetValue(name, arg, out);
}

BOOL CTickHtmlSink::SetPageValue(const std::string& name, const std::string& value) {
  if (name != kKeySubMode) return CHtmlViewWnd::SetPageValue(name, value);
  ITickPaneHost* host = FindHost();
  if (CTickModeData* settings = host ? host->GetTickModeData() : nullptr)
    settings->SetHtmlSetting(value);
  return TRUE;
}

BOOL CTickHtmlSink::GetPageValue(const std::string& name, std::string& out) {
  if (name != kKeySubMode) return CHtmlViewWnd::GetPageValue(name, out);
  ITickPaneHost* host = FindHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  out = settings ? settings->GetHtmlSetting() : std::string();
  return TRUE;
}

void CTickHtmlSink::OnDocumentComplete(LPCSTR /*lpszUrl*/) {
  if (m_bTickHosted) return;
  if (CqoDoc* doc = GetDocument()) {
    std::string title = win::LoadStringText(kPageTitleText);
    const std::string& symbol = GetPageParam(1);
    if (!symbol.empty()) {
      char text[256];
      std::snprintf(text, sizeof text, "%s(%s)", title.c_str(),
                    symbol.substr(0, symbol.find('.')).c_str());
      title = text;
    }
    doc->SetTitleText(title);
  }
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) m_pBrowser->SetFocusToDocument();
}

// ---- Restyling and reloading ----

LRESULT CTickHtmlSink::OnSchemeChanged(WPARAM, LPARAM) {
  LoadSchemeBlock(Colors());
  Restyle();
  return 0;
}

LRESULT CTickHtmlSink::OnReload(WPARAM, LPARAM) {
  RemoveHtmlDataSubscriptions();
  if (m_strShownAddress.empty()) {
    InitView();
  } else if (m_pBrowser && m_pBrowser->GetSafeHwnd()) {
    m_pBrowser->Refresh();
  }
  return 0;
}

void CTickHtmlSink::ApplyModeFont() {
  if (!m_pBrowser || !m_pBrowser->GetSafeHwnd() || !TakeModeFont()) return;
  CRect client;
  GetClientRect(&client);
  ResizeBrowser(client.Width(), client.Height());
  Restyle();
}

int CTickHtmlSink::OnFontCommand(UINT nID) {
  BOOL changed = FALSE;
  switch (nID) {
    case pane::shared::kFontLarger:
      changed = m_fontSize.SizeUp();
      break;
    case pane::shared::kFontSmaller:
      changed = m_fontSize.SizeDown();
      break;
    case pane::shared::kFontDefault:
      changed = m_fontSize.ResetSize();
      break;
    default:
      return 0;
  }
  if (!changed) return 0;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  ResizeBrowser(client.Width(), client.Height());
  ApplyFontSizes();
  if (!m_strShownAddress.empty()) {
    if (m_pBrowser) m_pBrowser->FireEvent(kEventSetCss);
  } else {
    ShowNotice(win::LoadStringText(tick_html::kNoPageText));
  }
  return 1;
}

// ---- Drawing and printing ----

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

CTickHtmlSink::CPrintFit CTickHtmlSink::FitPrintPage(int nHorzRes, int nVertRes, int nWidth,
                                                     int nHeight, int nKind) {
  CPrintFit fit;
  if (nWidth <= 0 || nHeight <= 0) return fit;
  // The side that fills the paper first decides (h / w > v / t, without rounding).
  const bool tall = static_cast<long long>(nHorzRes) * nHeight >
                    static_cast<long long>(nVertRes) * nWidth;
  fit.nScale = std::max(1, tall ? (nVertRes - kPrintKeepVert) / nHeight
                                : (nHorzRes - kPrintKeepHorz) / nWidth);
  if (nKind == 1 || nKind == 2) {
    fit.x = (nHorzRes - nWidth * fit.nScale) / 2;
    fit.y = kPrintTopMargin;
  }
  return fit;
}

void CTickHtmlSink::PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* /*pInfo*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int t = client.Height();
  if (w <= 0 || t <= 0) return;
  const CPrintFit fit = FitPrintPage(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES), w,
                                     t, nScope);
  if (nOrientation) {
    const int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->RestoreDC(saved);
  }
  const int oldMode = pDC->SetMapMode(MM_ISOTROPIC);
  const CSize oldWindow = pDC->SetWindowExt(w, t);
  const CSize oldViewport = pDC->SetViewportExt(w * fit.nScale, t * fit.nScale);
  pDC->OffsetViewportOrg(fit.x, fit.y);
  DrawPage(pDC, fit.nScale);
  pDC->OffsetViewportOrg(-fit.x, -fit.y);
  pDC->SetViewportExt(oldViewport);
  pDC->SetWindowExt(oldWindow);
  pDC->SetMapMode(oldMode);
}

// ---- Window ----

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
  // Typed characters are the pane's, not the frame's symbol input: the child view's
  // translation is left out.
  return CWnd::PreTranslateMessage(pMsg);
}

int CTickHtmlSink::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CHtmlViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto browser = std::make_unique<CQOHtmlCtrl>();
  CColorScheme* colors = Colors();
  if (!browser->Create(CRect(0, 0, 0, 0), this, kBrowserId, 3, colors ? colors->GetStyle() : 0))
    return -1;
  browser->SetHtmlExternal(this);
  browser->Set3DBorder(FALSE);
  browser->Remove3DBorder();
  browser->SetContextMenu(FALSE);
  browser->SetNoticeParent(TRUE);
  browser->SetNoFocus(m_bNoFocus);
  // Between two pages the view shows the pane's background, not a white flash.
  browser->SetBkColor(colors ? colors->GetColor(kSinkSlotBackground) : RGB(0, 0, 0));
  browser->m_dwOption = kHtmlHostOption;
  m_pBrowser = std::move(browser);
  m_pHtml = m_pBrowser.get();
  m_fontSize.ResetSize();
  return 0;
}

void CTickHtmlSink::OnDestroy() {
  if (m_pBrowser && m_pBrowser->GetSafeHwnd()) {
    m_pBrowser->SetHtmlExternal(nullptr);
    m_pBrowser->ShowWindow(SW_HIDE);
    m_pBrowser->ReturnHandler();
    m_pBrowser->DestroyWindow();
  }
  m_pHtml = nullptr;
  m_pBrowser.reset();
  RemoveHtmlDataSubscriptions();
  // The base's browser hand-back is for a borrowed control; this one is gone already.
  CChildViewWnd::OnDestroy();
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
  if (!m_bTickHosted) {
    m_pBrowser->SetFocusToDocument();
    return;
  }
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

void CTickHtmlSink::OnPaint() {
  CPaintDC dc(this);
  OnEraseBkgnd(&dc);
}

BOOL CTickHtmlSink::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= pane::shared::kFontLarger && id <= pane::shared::kFontDefault) {
    OnFontCommand(id);
    return TRUE;
  }
  return CHtmlViewWnd::OnCommand(wParam, lParam);
}

BOOL CTickHtmlSink::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_SYMBOL_TEXT: {
      // The page is made again for the symbol of now.
      RemoveHtmlDataSubscriptions();
      const auto* text = reinterpret_cast<const char*>(wParam);
      ShowSymbol(text ? text : "");
      *pResult = 0;
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      *pResult = OnReload(wParam, lParam);
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = OnSchemeChanged(wParam, lParam);
      return TRUE;
    case QOM_FONT_CHANGED:
      ApplyModeFont();
      *pResult = 0;
      return TRUE;
    case WM_QOHTML_NOTICE:
      // A click in the page: the window the sink is lent to makes its pane's frame active.
      if (CWnd* parent = GetParent()) *pResult = parent->SendMessage(message, wParam, lParam);
      return TRUE;
    default:
      return CHtmlViewWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
