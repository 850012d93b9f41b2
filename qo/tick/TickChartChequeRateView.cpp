/*
 * Runs a page with a filter pane above a deal chart and carries the filter between them as one
 * text of three parts joined by "-". The filter pane hosts either a browser page or its base form,
 * and both report through OnFilterParts, which sends the text to the parent window. The module
 * window parses it into m_filter, then tells the chart pane's descendants, which read the filter
 * back from the module. The free functions in chequerate do the browser, style, navigation and
 * print work and take the pane's state as arguments. Style text must be rebuilt before the page is
 * told to restyle.
 */
#include "qo/tick/TickChartChequeRateView.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/MemDCBuffer.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/NavHistory.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/HtmlViewWnd.h"
#include "qo/quote/TileBitBlt.h"
#include "qo/pane/PaneShared.h"
#include "qo/services/SysParam.h"
#include "win/CmdUI.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickChartChequeRateHtmlWnd, CChequeFilterForm)
IMPLEMENT_DYNCREATE(CTickChartChequeRateBaseModuleWnd, CTickChartBaseModuleWnd)

namespace {

// Index into the main frame's colour table; DrawPageArea fills the page's area with that colour.
constexpr int kCvSlotBackground = 20;

constexpr DWORD kCvHostOption = 16;
// The page's parameters before it or the stored filter sets them.
const char* const kCvPageDefaults[3] = {"10,1,30", "1,2,3,4", "1,2"};

// The inverse of SplitChartParams: commas belong inside a part and "-" only separates parts. The
// defaults join to "10,1,30-1,2,3,4-1,2", which splits back into the same three texts.
std::string CvJoin(const std::string (&parts)[3]) {
  return parts[0] + "-" + parts[1] + "-" + parts[2];
}

// Style 0 stands in when the view has no colour scheme, so callers need no null check.
int CvSchemeStyle(CWnd* pView) {
  CColorScheme* colors = pane::shared::ColorsOf(pView);
  return colors ? colors->GetStyle() : 0;
}

}  // namespace

// ---- The rate pages ----

namespace chequerate {

// An empty server gives an empty address, which StartPage takes as the sign to keep the form. Only
// the first mark is replaced: with server "h1" the bracketed text, brackets included, becomes "h1"
// before PrepareUrl sees the address. A template without the mark goes through unchanged.
std::string ExpandPageUrl(const std::string& templateUrl, const std::string& htmlServer) {
  if (htmlServer.empty()) return std::string();
  std::string url = templateUrl;
  const std::string mark = "[QOZ.HTMLSERVER]";
  const size_t at = url.find(mark);
  if (at != std::string::npos) url.replace(at, mark.size(), htmlServer);
  return CHtmlViewWnd::PrepareUrl(url);
}

std::string CurrentHtmlServer() {
  char host[1024] = {};
  // A failed call yields an empty string whatever the buffer holds, so "no server" has a single
  // form for the callers.
  return QOVGetHtmlHost(host, sizeof host) ? std::string(host) : std::string();
}

// The browser covers the view's whole client area. On a failed Create the half-made control is
// freed and null returned. The control is handed pExternal as a plain pointer, so the caller must
// keep that object alive as long as the browser.
std::unique_ptr<CQOHtmlCtrl> MakePageBrowser(CWnd* pView, CHtmlExternal* pExternal) {
  auto html = std::make_unique<CQOHtmlCtrl>();
  CRect rc;
  pView->GetClientRect(&rc);
  if (!html->Create(rc, pView, 1, 3, CvSchemeStyle(pView))) return nullptr;
  html->SetHtmlExternal(pExternal);
  html->Remove3DBorder();
  html->m_dwOption = kCvHostOption;
  return html;
}

// Must run before LoadPage, which passes the m_strHeader set here to Navigate. The style text goes
// to *pStyle, the string from which the page's "GetValue" call for "CSSTYPE" is answered, so it is
// ready before the page can ask.
void PreparePage(CQOHtmlCtrl* pHtml, CWnd* pView, const CFontSizeSetting& font,
                 const std::string& url, std::string* pStyle) {
  std::string headers;
  // Without the login's keys the page still loads, without them.
  CHtmlViewWnd::GetUserKey(url, headers);
  *pStyle = CHtmlViewWnd::BuildCss(pane::shared::ColorsOf(pView), &font);
  pHtml->SetScrollBarColor(CvSchemeStyle(pView));
  pHtml->Invalidate();
  CSysParam* params = GetSysParam();
  // The keyboard filter goes on only for a non-zero keyboard type; without system parameters it is
  // switched off.
  pHtml->SetbFilterKeyboard(params && params->GetKeyBoardType() != 0 ? TRUE : FALSE);
  pHtml->m_strHeader = headers;
}

void LoadPage(CQOHtmlCtrl* pHtml, const std::string& url) {
  pHtml->Navigate(url.c_str(), 0, nullptr, pHtml->m_strHeader.c_str());
  pHtml->FireEvent("OnSetCSS");
}

// The order matters: AnswerStyleCall hands out the stored style text, so it has to be new before
// "OnSetCSS" tells the page to restyle. Fired first, the event could make the page fetch the old
// colours.
void RestylePage(CQOHtmlCtrl* pHtml, CWnd* pView, const CFontSizeSetting& font,
                 std::string* pStyle) {
  *pStyle = CHtmlViewWnd::BuildCss(pane::shared::ColorsOf(pView), &font);
  pHtml->FireEvent("OnSetCSS");
  pHtml->SetScrollBarColor(CvSchemeStyle(pView));
  pHtml->Invalidate();
}

// The font setting changes even when there is no browser window; the result is then still TRUE,
// but the style text is not rebuilt. An id outside the three commands leaves changed at FALSE and
// touches nothing.
BOOL StepPageFont(CQOHtmlCtrl* pHtml, CWnd* pView, UINT nId, CFontSizeSetting* pFont,
                  std::string* pStyle) {
  BOOL changed = FALSE;
  if (nId == ID_FONT_SIZE_LARGER)
    changed = pFont->SizeUp();
  else if (nId == ID_FONT_SIZE_SMALLER)
    changed = pFont->SizeDown();
  else if (nId == ID_FONT_SIZE_RESET)
    changed = pFont->ResetSize();
  if (!changed || !pHtml || !pHtml->GetSafeHwnd()) return changed;
  CRect rc;
  pView->GetClientRect(&rc);
  pHtml->MoveWindow(0, 0, rc.Width(), rc.Height());
  *pStyle = CHtmlViewWnd::BuildCss(pane::shared::ColorsOf(pView), pFont);
  pHtml->FireEvent("OnSetCSS");
  // Posted rather than sent, so the layout runs from the message queue after this function has
  // returned.
  pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  return TRUE;
}

BOOL FocusPage(CQOHtmlCtrl* pHtml) {
  if (!pHtml || !pHtml->GetSafeHwnd()) return FALSE;
  pHtml->SetFocusToDocument();
  return TRUE;
}

BOOL ScrollPage(CQOHtmlCtrl* pHtml, UINT nSBCode) {
  if (!pHtml || !pHtml->GetSafeHwnd()) return FALSE;
  pHtml->SendMessage(WM_VSCROLL, nSBCode, 0);
  return TRUE;
}

BOOL AnswerStyleCall(const std::string& name, const std::vector<std::string>& args,
                     const std::string& style, std::string& result) {
  if (name != "GetValue" || args.empty() || args[0] != "CSSTYPE") return FALSE;
  result = style;
  return TRUE;
}

// Walks up from the view's parent to the nearest CChildViewWnd that has a document, and asks the
// main frame only when the whole chain gives none. A missing document or current record both end
// in an empty text, which SplitChartParams refuses.
std::string NavParamText(const CWnd* pView) {
  // The page's own document first: a page made in a child frame that is not active yet is not
  // the main frame's active document while it starts.
  CqoDoc* doc = nullptr;
  for (CWnd* up = pView ? pView->GetParent() : nullptr; up && !doc; up = up->GetParent())
    if (auto* view = DYNAMIC_DOWNCAST(CChildViewWnd, up)) doc = view->GetDocument();
  if (!doc)
    if (CMainFrameHost* frame = pane::shared::MainFrameOf(pView))
      doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  CNavRecord* record = doc ? doc->GetNavHistory().GetCurrent() : nullptr;
  return record ? record->GetDocUrl().GetExtra() : std::string();
}

BOOL SplitChartParams(const std::string& text, std::string (&parts)[3]) {
  if (text.empty()) return FALSE;
  // Empty pieces are dropped before the count: "5--1-2" still gives "5", "1" and "2", while "5-1"
  // gives two and is refused. The parts are written only after the count check, so a refused text
  // leaves the caller's earlier values whole.
  const std::vector<std::string> split = win::Split(text, '-', win::SplitEmpty::Drop);
  if (split.size() != 3) return FALSE;
  for (int i = 0; i < 3; ++i) parts[i] = split[static_cast<size_t>(i)];
  return TRUE;
}

// The result says whether creation may go on, and *pJoined whether there is a registration to
// undo. They differ when there is no stock manager: TRUE is returned but *pJoined is FALSE.
BOOL JoinNotices(CWnd* pView, BOOL* pJoined) {
  *pJoined = FALSE;
  if (!g_pStockMgr) return TRUE;
  if (!g_pStockMgr->AddNotifyWnd(pView->GetSafeHwnd())) return FALSE;
  *pJoined = TRUE;
  return TRUE;
}

// Removes only a registration this window made itself, as *pJoined records. Clearing the flag
// makes a second call harmless.
void LeaveNotices(CWnd* pView, BOOL* pJoined) {
  if (*pJoined && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(pView->GetSafeHwnd());
  *pJoined = FALSE;
}

BOOL UpdateFontCommand(const CFontSizeSetting& font, UINT nId, CCmdUI* pCmdUI) {
  // The range test relies on the three font command ids being consecutive, with "larger" lowest
  // and "reset" highest.
  if (!pCmdUI || nId < ID_FONT_SIZE_LARGER || nId > ID_FONT_SIZE_RESET) return FALSE;
  font.OnUpdateSizeCmd(pCmdUI);
  return TRUE;
}

BOOL ReloadPage(CQOHtmlCtrl* pHtml) {
  if (!pHtml || !pHtml->GetSafeHwnd()) return FALSE;
  // The scroll position and the stored scroll data are cleared before the refresh, so the page
  // starts again from its top.
  pHtml->MoveScrollBar(0, TRUE);
  pHtml->ClearScrollInfo();
  pHtml->Refresh();
  pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  return TRUE;
}

// TRUE means the browser page has taken the message. A colour change is taken even when the view
// has no colour scheme, in which case the page stays as it is. FALSE lets the pane fall back to
// repainting its form.
BOOL AnswerPageMessage(UINT message, CQOHtmlCtrl* pHtml, CWnd* pView,
                       const CFontSizeSetting& font, std::string* pStyle) {
  if (message == QOM_COLOR_CHANGED && pHtml && pHtml->GetSafeHwnd()) {
    if (pane::shared::ColorsOf(pView)) RestylePage(pHtml, pView, font, pStyle);
    return TRUE;
  }
  return message == QOM_RELOAD_DATA && ReloadPage(pHtml);
}

CDC* GetPageBufferDC(int cx, int cy, BOOL bForce) {
  return CMemDCBuffer::GetShared().GetDC(cx, cy, bForce);
}

namespace {

// The browser draws into no DC of ours: its area is the page's background.
void DrawPageArea(CWnd* pView, CQOHtmlCtrl* pHtml, CDC* pDC) {
  CRect rc;
  pView->GetClientRect(&rc);
  if (pHtml && pHtml->GetSafeHwnd()) {
    pHtml->GetWindowRect(&rc);
    pView->ScreenToClient(&rc);
  }
  CMainFrameHost* frame = pane::shared::MainFrameOf(pView);
  pDC->FillSolidRect(
      &rc, frame ? GetSchemeColor(frame->GetColorTable(), kCvSlotBackground) : RGB(255, 255, 255));
}

}  // namespace

// What pGetBuffer returns decides the path: with a buffer the area is drawn there and copied to
// pDC, and with null it is drawn straight into pDC. The print flag comes from the main frame's
// active view, is passed inverted as the buffer's force argument, and also goes to TileBitBlt.
void PrintPageInto(CWnd* pView, CQOHtmlCtrl* pHtml, CDC* pDC, int /*nFlag*/,
                   CDC* (*pGetBuffer)(CWnd*, int, int, BOOL)) {
  if (!pDC || !pView || !pView->GetSafeHwnd()) return;
  BOOL print = FALSE;
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(pView))
    if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
      print = view->GetPrintFlag();
  CRect rc;
  pView->GetClientRect(&rc);
  CDC* mem = pGetBuffer(pView, rc.Width(), rc.Height(), print ? FALSE : TRUE);
  if (!mem) {
    DrawPageArea(pView, pHtml, pDC);
    return;
  }
  DrawPageArea(pView, pHtml, mem);
  TileBitBlt(pDC, mem, rc, print);
}

}  // namespace chequerate

// ---- CTickChartChequeRateHtmlWnd ----

CTickChartChequeRateHtmlWnd::CTickChartChequeRateHtmlWnd()
    : CChequeFilterForm(chequerate::kRatePageForm) {}
CTickChartChequeRateHtmlWnd::~CTickChartChequeRateHtmlWnd() = default;

int CTickChartChequeRateHtmlWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChequeFilterForm::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSize.ResetSize();
  // A refused registration returns -1, which makes the window's creation fail.
  return chequerate::JoinNotices(this, &m_bNoticeJoined) ? 0 : -1;
}

void CTickChartChequeRateHtmlWnd::OnDestroy() {
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->DestroyWindow();
  // The browser goes first because it holds a plain pointer to m_pExternal. That member is
  // declared after m_pHtml and would be destroyed before it if both were left to the destructor.
  m_pHtml.reset();
  chequerate::LeaveNotices(this, &m_bNoticeJoined);
  CChequeFilterForm::OnDestroy();
}

void CTickChartChequeRateHtmlWnd::OnSize(UINT nType, int cx, int cy) {
  CChequeFilterForm::OnSize(nType, cx, cy);
  if (m_pHtml && m_pHtml->GetSafeHwnd() && cx > 0 && cy > 0) m_pHtml->MoveWindow(0, 0, cx, cy);
}

// FALSE leads InitView to the form, so the form is hidden only once a browser really exists. A
// later call reuses the browser and only prepares and loads the page again.
BOOL CTickChartChequeRateHtmlWnd::StartPage() {
  const std::string url = BuildPageUrl(chequerate::CurrentHtmlServer());
  if (url.empty() || !GetSafeHwnd()) return FALSE;
  if (!m_pHtml) {
    m_pExternal = std::make_unique<chequerate::CParamsExternal<CTickChartChequeRateHtmlWnd, &CTickChartChequeRateHtmlWnd::OnFilterParts>>(this);
    m_pHtml = chequerate::MakePageBrowser(this, m_pExternal.get());
    if (!m_pHtml) return FALSE;
    ShowForm(FALSE);
  }
  m_strUrl = url;
  chequerate::PreparePage(m_pHtml.get(), this, m_fontSize, m_strUrl, &m_strStyle);
  // The defaults go in before the navigation record is read, so its three parts can replace them,
  // and a record without them still leaves a complete filter to send. Parts kept from an earlier
  // start are not overwritten.
  if (m_parts[0].empty())
    for (int i = 0; i < 3; ++i) m_parts[i] = kCvPageDefaults[i];
  RestoreChartParams();
  chequerate::LoadPage(m_pHtml.get(), m_strUrl);
  return TRUE;
}

BOOL CTickChartChequeRateHtmlWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Without a browser the font commands go on to the form's own handling. With one they count as
  // handled even when the size did not change.
  if (m_pHtml && lParam == 0 && id >= ID_FONT_SIZE_LARGER && id <= ID_FONT_SIZE_RESET) {
    chequerate::StepPageFont(m_pHtml.get(), this, id, &m_fontSize, &m_strStyle);
    return TRUE;
  }
  return CChequeFilterForm::OnCommand(wParam, lParam);
}

BOOL CTickChartChequeRateHtmlWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The notification code has to be tested first: pExtra is a CCmdUI only for
  // CN_UPDATE_COMMAND_UI, and the short-circuit keeps the cast from running for other codes.
  if (nCode == CN_UPDATE_COMMAND_UI &&
      chequerate::UpdateFontCommand(m_fontSize, nID, static_cast<CCmdUI*>(pExtra)))
    return TRUE;
  return CChequeFilterForm::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTickChartChequeRateHtmlWnd::OnSetFocus(CWnd* pOldWnd) {
  if (!chequerate::FocusPage(m_pHtml.get())) CChequeFilterForm::OnSetFocus(pOldWnd);
}

void CTickChartChequeRateHtmlWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!chequerate::ScrollPage(m_pHtml.get(), nSBCode))
    CChequeFilterForm::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTickChartChequeRateHtmlWnd::OnPageReadsParams(std::string& out) {
  GetFilterText(out);
  // The layout request is posted because this runs inside the page's own call; it is handled after
  // the call has returned with the filter text.
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
}

void CTickChartChequeRateHtmlWnd::SendFilter(const std::string& text) {
  // lParam carries the address of the caller's string, often a temporary. This works because
  // SendMessage returns only after the parent has handled it; a posted message would arrive with
  // the string already gone.
  if (CWnd* parent = GetParent())
    parent->SendMessage(QOM_CHEQUE_FILTER, 0, reinterpret_cast<LPARAM>(&text));
}

// When the record does not hold three parts, both m_parts and the filter shown stay as they were.
BOOL CTickChartChequeRateHtmlWnd::TakeNavParams() {
  if (!chequerate::SplitChartParams(chequerate::NavParamText(this), m_parts)) return FALSE;
  ShowFilter(CvJoin(m_parts));
  return TRUE;
}

BOOL CTickChartChequeRateHtmlWnd::RestoreChartParams() {
  const BOOL taken = TakeNavParams();
  SendFilter(CvJoin(m_parts));
  return taken;
}

// Three sources are tried in turn: the web page, which sends its filter from within StartPage,
// then the navigation record, then the form's current choices. Form choices that fail CheckParts
// are neither kept nor sent, so the parent gets no first filter.
void CTickChartChequeRateHtmlWnd::InitView() {
  if (StartPage()) return;
  if (TakeNavParams()) {
    SendFilter(CvJoin(m_parts));
    return;
  }
  // The form's own first filter, as a web page reports its filter when it has loaded.
  std::string terms, classes, subClasses;
  ReadForm(&terms, &classes, &subClasses);
  if (CheckParts(terms, classes, subClasses) != 0) return;
  m_parts[0] = terms;
  m_parts[1] = classes;
  m_parts[2] = subClasses;
  SendFilter(CvJoin(m_parts));
}

// The common entry for the page's "SetChartParams" call and the form's report. CheckParts returns
// 0 for good parts; another value goes to Complain, and both the parent and m_parts keep the
// previous filter.
BOOL CTickChartChequeRateHtmlWnd::OnFilterParts(const std::string& terms,
                                                const std::string& classes,
                                                const std::string& subClasses) {
  if (const unsigned complaint = CheckParts(terms, classes, subClasses)) {
    Complain(complaint);
    return FALSE;
  }
  SendFilter(terms + "-" + classes + "-" + subClasses);
  SetChartParams(terms, classes, subClasses);
  return TRUE;
}

void CTickChartChequeRateHtmlWnd::SetChartParams(const std::string& a, const std::string& b,
                                                 const std::string& c) {
  m_parts[0] = a;
  m_parts[1] = b;
  m_parts[2] = c;
}

void CTickChartChequeRateHtmlWnd::SetTradeDate(const std::string& text) {
  if (!m_pHtml || !m_pHtml->GetSafeHwnd()) return;
  m_pHtml->FireEvent("chgTradeDateChange", {text});
  m_pHtml->Invalidate();
}

void CTickChartChequeRateHtmlWnd::GetFilterText(std::string& out) const {
  // One empty part is enough to withhold the text, as SplitChartParams would find fewer than three
  // parts in it. Callers that need an empty result must clear out themselves.
  if (m_parts[0].empty() || m_parts[1].empty() || m_parts[2].empty()) return;
  out = CvJoin(m_parts);
}

CDC* CTickChartChequeRateHtmlWnd::GetBufferDC(int nWidth, int nHeight, BOOL bFlag) {
  return chequerate::GetPageBufferDC(nWidth, nHeight, bFlag);
}

void CTickChartChequeRateHtmlWnd::PrintInto(CDC* pDC, int nFlag) {
  // The form's controls do not print; its area keeps the page's background.
  chequerate::PrintPageInto(this, m_pHtml.get(), pDC, nFlag, [](CWnd* w, int cx, int cy, BOOL f) {
    // The lambda captures nothing because PrintPageInto takes a plain function pointer. The cast
    // holds since the window passed in is this one, and the call still reaches an override of the
    // virtual GetBufferDC.
    return static_cast<CTickChartChequeRateHtmlWnd*>(w)->GetBufferDC(cx, cy, f);
  });
}

BOOL CTickChartChequeRateHtmlWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT* pResult) {
  // The result tells the two cases apart: 0 when the browser page took the message, 1 when only
  // the form was repainted.
  if (chequerate::AnswerPageMessage(message, m_pHtml.get(), this, m_fontSize, &m_strStyle)) {
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_COLOR_CHANGED || message == QOM_RELOAD_DATA) {
    Invalidate();
    *pResult = 1;
    return TRUE;
  }
  return CChequeFilterForm::OnMessage(message, wParam, lParam, pResult);
}

// ---- CTickChartChequeRateBaseModuleWnd ----

CTickChartChequeRateBaseModuleWnd::CTickChartChequeRateBaseModuleWnd() {
  // The module and its chart pane must carry the same kind, so both are set here before either
  // window exists.
  m_nModuleKind = kTickModuleChequeRate;
  m_chartPane.SetModuleKind(kTickModuleChequeRate);
}

CTickChartChequeRateBaseModuleWnd::~CTickChartChequeRateBaseModuleWnd() = default;

int CTickChartChequeRateBaseModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChartBaseModuleWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Created with an empty rectangle; the pane gets its real size from LayoutChildren.
  if (!m_filterPane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
    return -1;
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::OnDestroy() {
  // Both panes are members, not heap objects, so only their windows are destroyed here, while the
  // parent window still exists.
  if (m_chartPane.GetSafeHwnd()) m_chartPane.DestroyWindow();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.DestroyWindow();
  CTickChartBaseModuleWnd::OnDestroy();
}

void CTickChartChequeRateBaseModuleWnd::InitView() {
  CTickChartBaseModuleWnd::InitView();
  // The pane sends its first filter during this call, so OnFilterText can run before InitView has
  // finished. The base class's part therefore comes first.
  if (m_filterPane.GetSafeHwnd()) m_filterPane.InitView();
  if (CTickModeData* settings = GetPaneSettings()) settings->SetShowTitle(0);
  LayoutChildren();
}

void CTickChartChequeRateBaseModuleWnd::LayoutChildren() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  const int h = rc.Height();
  if (m_filterPane.GetSafeHwnd()) m_filterPane.MoveWindow(0, 0, rc.Width(), h / 3, TRUE);
  // The chart takes what the integer division leaves over, so the panes meet without a gap: a
  // height of 100 gives the filter 33 and the chart 67.
  if (m_chartPane.GetSafeHwnd()) m_chartPane.MoveWindow(0, h / 3, rc.Width(), h - h / 3, TRUE);
}

void CTickChartChequeRateBaseModuleWnd::OnSize(UINT nType, int cx, int cy) {
  // Calls CChildViewWnd's handler directly, not that of the immediate base class; LayoutChildren
  // then places both panes.
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutChildren();
}

LRESULT CTickChartChequeRateBaseModuleWnd::OnFilterText(const std::string* pText) {
  if (!pText || pText->empty()) return 0;
  // The filter is parsed before the chart is looked for, so one that arrives while the chart has
  // no window is still kept in m_filter.
  if (!m_filter.Parse(*pText)) return 0;
  if (!m_chartPane.GetSafeHwnd()) return 0;
  CToolMgr* mgr = m_chartPane.GetToolMgr();
  auto* tool = DYNAMIC_DOWNCAST(CToolPaneBase, m_chartPane.GetToolChild());
  // An active tool is dropped out of its drag, activated again and put on the last bar before the
  // chart's windows hear of the new filter.
  if (mgr && tool && mgr->IsToolActiveOn(tool)) {
    tool->CancelToolDrag();
    tool->ActivateTool();
    tool->SetCursorAtLastBar(TRUE);
  }
  // Sent with lParam 0: the receivers get no text and read the filter from this module, which is
  // why m_filter must be up to date by now. The filter pane is not below the chart pane, so the
  // message does not come back to it.
  m_chartPane.SendMessageToDescendants(QOM_CHEQUE_FILTER, 0, 0, TRUE);
  m_chartPane.RepaintLayoutChild();
  return 0;
}

void CTickChartChequeRateBaseModuleWnd::GetFilterText(std::string& out) {
  if (m_filterPane.GetSafeHwnd()) m_filterPane.GetFilterText(out);
}

void CTickChartChequeRateBaseModuleWnd::GetStateText(std::string& text) {
  // Cleared first because GetFilterText leaves its argument alone when the filter is incomplete;
  // otherwise the caller's old text would pass for the current state.
  text.clear();
  if (m_chartPane.GetSafeHwnd()) GetFilterText(text);
}

void CTickChartChequeRateBaseModuleWnd::PrintPage(CDC* pDC, int nPrintKind, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  // Here the height decides when the page is relatively wider.
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  const tickmodule::PrintFit fit =
      tickmodule::FitPrint(horz, vert, rc.Width(), rc.Height(), nPrintKind, 400, 300, 200);
  pDC->SetMapMode(MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent must be set before the viewport extent. One client pixel
  // then maps to nScale device units: at scale 4, a client area of 800 by 600 covers 3200 by 2400.
  pDC->SetWindowExt(rc.Width(), rc.Height());
  pDC->SetViewportExt(fit.nScale * rc.Width(), fit.nScale * rc.Height());
  pDC->OffsetViewportOrg(fit.dx, fit.dy);
  auto printChild = [&](CWnd& child, const std::function<void()>& print) {
    if (!child.GetSafeHwnd()) return;
    CRect at;
    child.GetWindowRect(&at);
    ScreenToClient(&at);
    // Moves the origin to the child's place so it can draw from its own 0,0: at scale 4, a chart
    // starting 200 pixels down shifts by 800. The same amount is taken off afterwards, so the next
    // child starts from the page origin.
    pDC->OffsetViewportOrg(at.left * fit.nScale, at.top * fit.nScale);
    print();
    pDC->OffsetViewportOrg(-at.left * fit.nScale, -at.top * fit.nScale);
  };
  printChild(m_filterPane, [&] { m_filterPane.PrintInto(pDC, fit.nScale); });
  printChild(m_chartPane, [&] { m_chartPane.PrintDraw(pDC, fit.nScale); });
  pDC->OffsetViewportOrg(-fit.dx, -fit.dy);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                  LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_RELOAD_DATA:
      if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(message, 0, 0);
      if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(message, 0, 0);
      *pResult = 1;
      return TRUE;
    case QOM_CHEQUE_FILTER:
      *pResult = OnFilterText(reinterpret_cast<const std::string*>(lParam));
      return TRUE;
    default:
      break;
  }
  return CTickChartBaseModuleWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickChartChequeRateBaseModuleWnd::OnFontCommand(UINT nID) {
  // The zero lParam marks a command that comes from no control; the filter pane's OnCommand
  // accepts the font ids only in that form.
  if (m_chartPane.GetSafeHwnd()) m_chartPane.SendMessage(WM_COMMAND, nID, 0);
  if (m_filterPane.GetSafeHwnd()) m_filterPane.SendMessage(WM_COMMAND, nID, 0);
  LayoutChildren();
}

BOOL CTickChartChequeRateBaseModuleWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (lParam == 0 && id >= ID_FONT_SIZE_LARGER && id <= ID_FONT_SIZE_RESET) {
    OnFontCommand(id);
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCommand(wParam, lParam);
}

BOOL CTickChartChequeRateBaseModuleWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                 void* pHandlerInfo) {
  // The main frame's font commands come routed here, not as WM_COMMAND: both panes take them.
  if (nCode == CN_COMMAND && nID >= ID_FONT_SIZE_LARGER && nID <= ID_FONT_SIZE_RESET) {
    OnFontCommand(nID);
    return TRUE;
  }
  return CTickChartBaseModuleWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
