/*
 * Runs the shared behaviour of the fixed report views by switching between a login panel and a
 * hosted report window with two optional tick panes. The main frame holds the login flag, the
 * account and the tick-pane switch; the code here changes them through small setters and then
 * calls RecalcLayout, which reads them back and shows or hides each window. Logging in, from the
 * panel or from the accounts in a page address, also announces the page to the report service
 * through OpenReportPage. Keys, menu commands and messages arrive in one place and go on to the
 * hosted window, the login panel or the focused tick pane. Font size, column layout, focused side
 * and typed symbols are kept in the registry, which has to be opened before they are read.
 */
#include "qo/trade/ReportViewBase.h"

#include <cstdio>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/ReportServerInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ReportColorTable.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/TextUtil.h"

namespace {

// The per-view values of fixed views 8 to 13 and their report-service pages.
struct ReportViewEntry {
  int nView;
  int nPage;
  const char* pszFontSize;
  const char* pszFieldLayout;
};
// The strings are registry value names, so they must stay exactly as they are: a changed spelling
// no longer finds what users have stored, and the view falls back to its defaults. A view number
// without a row has no page and no stored font size or layout.
constexpr ReportViewEntry kViews[] = {
    {8, 981, "FontSizeStkMatch", "FieldIDStkMatch"}, {9, 983, "FontSizeStkStore", "FieldIDStkStore"},
    {10, 985, "FontSizeStkFin", "FieldIDStkFin"},    {11, 891, "FontSizeFXMatch", "FieldIDFXMatch"},
    {12, 893, "FontSizeFXPOTOI", "FieldIDFXOPTOI"},  {13, 895, "FontSizeTrans", "FieldIDTrans"},
};

// The result points into the constant table, so it stays valid and is not owned by the caller.
const ReportViewEntry* FindReportView(int nView) {
  for (const ReportViewEntry& entry : kViews)
    if (entry.nView == nView) return &entry;
  return nullptr;
}

struct CodeMessage {
  int nCode;
  UINT nText;
};
// Kinds and codes are looked up separately, so one notice can give two messages, one or none.
constexpr CodeMessage kKindMessages[] = {{1, 50276}, {2, 50308}, {5, 50304}};
constexpr CodeMessage kCodeMessages[] = {{7, 50300}, {8, 50301}, {9, 50302}, {10, 57604},
                                         {12, 50303}};

// A result of 0 means that the table has no such code, so 0 cannot be used as a text id in these
// tables.
UINT FindViewMessage(const CodeMessage* table, size_t count, int code) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].nCode == code) return table[i].nText;
  return 0;
}

constexpr int kLoginNoticeCommand = 18;
constexpr int kSymbolKindAttr = 110;
constexpr int kSymbolValueAttr = 111;
constexpr int kViewColorLine = 2;
constexpr int kViewColorFocused = 3;

// Fills a fixed-width record field and cuts the text at the smallest of its length, nMax and
// nWidth - 1. With nMax 10, a 12-character account in a field wider than 10 keeps its first 10
// characters.
void CopyViewField(char* pField, size_t nWidth, const std::string& text, size_t nMax) {
  // Clearing the whole field first supplies the terminating zero and removes the rest of a longer
  // earlier text, since the record is reused for each page opening.
  std::memset(pField, 0, nWidth);
  std::memcpy(pField, text.data(), std::min({text.size(), nMax, nWidth - 1}));
}

}  // namespace

IMPLEMENT_DYNAMIC(CReportViewBase, CChildViewWnd)

CReportViewBase::CReportViewBase() { m_fontSize.SetSize(kDefaultFontSize); }

CReportViewBase::~CReportViewBase() = default;

// ---- Rules ----

int CReportViewBase::ReportPageOfView(int nView) {
  const ReportViewEntry* entry = FindReportView(nView);
  return entry ? entry->nPage : 0;
}

const char* CReportViewBase::FontSizeValueName(int nView) {
  const ReportViewEntry* entry = FindReportView(nView);
  return entry ? entry->pszFontSize : nullptr;
}

const char* CReportViewBase::FieldLayoutValueName(int nView) {
  const ReportViewEntry* entry = FindReportView(nView);
  return entry ? entry->pszFieldLayout : nullptr;
}

// Steps through the list and wraps at its end: with pages 8, 9, 10, a current page of 8 gives 9
// and 10 gives 8. An empty list returns the current page unchanged.
int CReportViewBase::FindNextReportPage(const std::vector<int>& pages, int nCurrent) {
  if (pages.empty()) return nCurrent;
  int result = nCurrent;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == nCurrent) {
      result = i + 1 < pages.size() ? pages[i + 1] : pages.front();
      break;
    }
  // The last entry is taken as the highest page, so the list has to be in ascending order. A
  // current page that is not listed is kept while it lies within the limit: with 8, 10, 12, page 9
  // stays 9, but 13 becomes 8.
  if (pages.back() < result || result > 13) result = pages.front();
  return result;
}

// Only kind 4 depends on the value: (4, 2) is accepted and (4, 3) is not, while (5, 3) is accepted
// because the value is ignored there.
BOOL CReportViewBase::IsReportSymbolKind(int nKind, long nValue) {
  if (nKind == 4) return nValue == 1 || nValue == 2;
  return (nKind >= 1 && nKind <= 3) || (nKind >= 5 && nKind <= 12);
}

std::vector<std::string> CReportViewBase::SplitAccounts(const std::string& query) {
  return win::Split(query, ',', win::SplitEmpty::Drop);
}

// The kind's message comes before the code's. Kind 2 with code 8 gives 50308 and then 50301; an
// unknown kind or code adds nothing.
std::vector<UINT> CReportViewBase::ReportErrorMessages(int nKind, int nCode) {
  std::vector<UINT> texts;
  if (const UINT kind = FindViewMessage(kKindMessages, std::size(kKindMessages), nKind))
    texts.push_back(kind);
  if (const UINT code = FindViewMessage(kCodeMessages, std::size(kCodeMessages), nCode))
    texts.push_back(code);
  return texts;
}

BOOL CReportViewBase::ReadReportServerTexts(std::string& name, std::string& server,
                                            int nServerId) {
  // The record's server text (bid) and its second text, which the requests call the name.
  return GetReportServerInfo(server, name, nServerId, TRUE);
}

// ---- Services ----

CMainFrameHost* CReportViewBase::GetReportFrame() const {
  // The result is null when the owner is not a CMainFrameHost, so callers test it. Without a frame
  // the view counts as logged out and its tick panes as hidden.
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CReportViewBase*>(this)));
}

// The document is asked for only while the window exists. The result 0 matches no row of kViews,
// so the lookups built on it give page 0 and null names.
int CReportViewBase::GetFixedViewNumber() const {
  CqoDoc* doc = GetSafeHwnd() ? GetDocument() : nullptr;
  return doc ? doc->GetFixedViewNo() : 0;
}

BOOL CReportViewBase::IsReportLoggedIn() const {
  CMainFrameHost* frame = GetReportFrame();
  return frame && frame->IsReportLoggedIn();
}

void CReportViewBase::SetReportLoggedIn(BOOL bLoggedIn) {
  if (CMainFrameHost* frame = GetReportFrame()) frame->SetReportLoggedIn(bLoggedIn);
}

BOOL CReportViewBase::IsTickPaneShown() const {
  CMainFrameHost* frame = GetReportFrame();
  return frame && frame->GetShowTickPane();
}

void CReportViewBase::SetTickPaneShown(BOOL bShown) {
  if (CMainFrameHost* frame = GetReportFrame()) frame->SetShowTickPane(bShown);
}

// TRUE means only that a frame and a stock manager exist. The texts may still be empty, so callers
// that need them have to test them.
BOOL CReportViewBase::GetReportLoginInfo(std::string& name, std::string& server,
                                         std::string& account, std::string& password,
                                         int nServerId) {
  name.clear();
  server.clear();
  account.clear();
  password.clear();
  CMainFrameHost* frame = GetReportFrame();
  if (!frame || !g_pStockMgr) return FALSE;
  if (!ReadReportServerTexts(name, server, nServerId)) {
    // For a specific server id a failed read must not leave a server text behind, because
    // AddReportMessageRef takes an empty server as a reason not to subscribe.
    if (nServerId != 0) server.clear();
  }
  frame->GetReportAccount(account, password);
  return TRUE;
}

// The result of GetReportLoginInfo can be ignored here because that method clears all four texts
// first, so a failure shows up as an empty server or account.
BOOL CReportViewBase::AddReportMessageRef(int nServerId) {
  std::string name, server, account, password;
  GetReportLoginInfo(name, server, account, password, nServerId);
  if (server.empty() || account.empty()) return FALSE;
  return SetReportSubscription(server, account, TRUE);
}

// Works only while the login flag is set and needs the account still held by the frame. A
// subscription therefore has to be ended before logging out or clearing the account.
BOOL CReportViewBase::RemoveReportMessageRef(int nServerId) {
  if (!IsReportLoggedIn()) return FALSE;
  std::string name, server, account, password;
  GetReportLoginInfo(name, server, account, password, nServerId);
  return SetReportSubscription(server, account, FALSE);
}

void CReportViewBase::GetReportFontFaces(std::string& textFace, std::string& digitFace) {
  textFace.clear();
  digitFace.clear();
  if (CSysParam* params = GetSysParam()) params->GetFontFaces(textFace, digitFace);
}

// A stored empty text counts as no layout and returns FALSE, the same as a view without a value
// name or a closed registry.
BOOL CReportViewBase::LoadReportFieldLayout(std::string& text) {
  text.clear();
  const char* name = FieldLayoutValueName(GetFixedViewNumber());
  if (!name || !m_regConfig.IsOpen()) return FALSE;
  text = m_regConfig.LoadString(kSection, name, "");
  return !text.empty();
}

void CReportViewBase::SaveReportFieldLayout(const std::string& text) {
  const char* name = FieldLayoutValueName(GetFixedViewNumber());
  if (name) m_regConfig.SaveString(kSection, name, text);
}

// The return value depends on the code alone. Kind 5 with code 99 shows 50304 but returns 1; kind
// 5 with code 7 shows two messages and returns 0.
int CReportViewBase::ShowReportError(int nKind, int nCode) {
  for (UINT text : ReportErrorMessages(nKind, nCode)) ShowMessageBoxId(this, text, 0);
  return FindViewMessage(kCodeMessages, std::size(kCodeMessages), nCode) ? 0 : 1;
}

// ---- Registry ----

void CReportViewBase::InitReportRegistry() {
  CMainFrameHost* frame = GetReportFrame();
  m_regConfig.Open(frame ? frame->GetFrameNumber() : 0);
  m_fontSize.SetSize(LoadFontSize());
}

// A stored 0, which is also what a missing value reads as, means that the user follows the system
// default. The default command stores that 0, so a later change of the system default reaches the
// view.
int CReportViewBase::LoadFontSize() const {
  CFontMgr2* fonts = GetFontMgr2();
  const int fallback = fonts ? fonts->GetSysDefaultFontSize() : kDefaultFontSize;
  const char* name = FontSizeValueName(GetFixedViewNumber());
  if (!name || !m_regConfig.IsOpen()) return fallback;
  const int size = m_regConfig.LoadInt(kSection, name, 0);
  return size == 0 ? fallback : size;
}

void CReportViewBase::LoadFocusWnd() {
  if (!m_regConfig.IsOpen()) return;
  const int side = m_regConfig.LoadInt(kSection, "FocusWnd", 0);
  // A stored 0 leaves the current side alone; 2 selects the right pane and any other value the
  // left one.
  if (side != 0) m_nFocusSide = side == 2 ? 2 : 1;
}

// Forces the side to 1 or 2, stores it at once and repaints, since the focus frame around a pane
// is drawn by this view and not by the pane.
void CReportViewBase::SetFocusSide(int nSide) {
  m_nFocusSide = nSide == 2 ? 2 : 1;
  m_regConfig.SaveInt(kSection, "FocusWnd", m_nFocusSide);
  Invalidate();
}

// ---- Creation and start ----

int CReportViewBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) {
    if (!g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
    // Records that the window really joined the notify list, so that OnDestroy takes out only what
    // was added here.
    m_bNotifyJoined = TRUE;
  }
  InitReportRegistry();
  LoadFocusWnd();
  const ReportViewIds ids = GetControlIds();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  // The children start with an empty rectangle and get their places from RecalcLayout once the
  // view is sized.
  const CRect empty;
  if (!m_loginPanel.Create(nullptr, "", style, empty, this, ids.nPanel)) return -1;
  if (!CreateReportWnd(ids)) return -1;
  if (!m_leftTick.Create(nullptr, "", style, empty, this, ids.nLeftPane)) return -1;
  if (!m_rightTick.Create(nullptr, "", style, empty, this, ids.nRightPane)) return -1;
  return 0;
}

void CReportViewBase::OnDestroy() {
  // The window has to leave the notify list while its handle still exists, that is, before the
  // base class finishes the destruction.
  if (m_bNotifyJoined && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  m_bNotifyJoined = FALSE;
  // The hosted report window is not in this list; a derived view that creates one looks after it.
  // The handle test covers children that were never made because OnCreate stopped early.
  for (CWnd* child : {static_cast<CWnd*>(&m_leftTick), static_cast<CWnd*>(&m_rightTick),
                      static_cast<CWnd*>(&m_loginPanel)})
    if (child->GetSafeHwnd()) child->DestroyWindow();
  CChildViewWnd::OnDestroy();
}

// Describes the page by the texts of server id 0 and the user's name. It reads the account from
// the frame, so after a login the account has to be set before this call.
void CReportViewBase::OpenReportPage() {
  std::string name, server, account, password;
  if (!GetReportLoginInfo(name, server, account, password, 0)) return;
  // The login texts come as a set, but the page record has no use for the password, so the local
  // copy is dropped at once.
  password.clear();
  CLoginInfo* login = GetLoginInfo();
  CopyViewField(m_openPage.szName, sizeof m_openPage.szName, name, 10);
  CopyViewField(m_openPage.szServer, sizeof m_openPage.szServer, server, 10);
  CopyViewField(m_openPage.szAccount, sizeof m_openPage.szAccount, account, 10);
  CopyViewField(m_openPage.szUserID, sizeof m_openPage.szUserID, login ? login->Name() : "", 20);
  m_openPage.nPage = ReportPageOfView(GetFixedViewNumber());
  // A refusal is only logged; the view carries on and shows its windows as usual.
  if (!KELOpenPage(&m_openPage)) QoLog().Write(QOLOG_ERROR, "KELOpenPage Fail! \n");
}

void CReportViewBase::StartTickPanes() {
  if (m_leftTick.GetSafeHwnd()) m_leftTick.SetNeedUpdate();
  if (m_rightTick.GetSafeHwnd()) m_rightTick.SetNeedUpdate();
}

void CReportViewBase::InitView() {
  OpenReportPage();
  // This opens the registry that the reads below depend on, and it loads the font size again for
  // the view number known at this point.
  InitReportRegistry();
  LoadFocusWnd();
  // The stored symbols are set before StartTickPanes, so that the first update of each pane
  // already asks for its stored symbol. An empty value keeps the pane's default symbol.
  const std::string left = m_regConfig.LoadString(kSection, "LFocusSymbol", "");
  const std::string right = m_regConfig.LoadString(kSection, "RFocusSymbol", "");
  if (!left.empty() && m_leftTick.GetSafeHwnd())
    m_leftTick.GetTickModeData()->SetSymbolID(left, TRUE, TRUE);
  if (!right.empty() && m_rightTick.GetSafeHwnd())
    m_rightTick.GetTickModeData()->SetSymbolID(right, TRUE, TRUE);
  m_loginPanel.SetCaption(GetViewCaption());
  if (IsReportLoggedIn())
    StartTickPanes();
  else if (m_loginPanel.GetSafeHwnd())
    m_loginPanel.PostMessage(QOM_REPORT_PANEL_FOCUS, 0, 0);
  RecalcLayout();
}

BOOL CReportViewBase::LoginFromPageAddress() {
  CqoDoc* doc = GetSafeHwnd() ? GetDocument() : nullptr;
  if (!doc) return FALSE;
  CDocUrl url = doc->GetUrl();
  const std::string query = url.GetQuery();
  // The accounts are taken out of the document's address, leaving type and path, so that a second
  // call on the same address finds no query and does not log in again. The local copies of the
  // address and query are still used below.
  if (!query.empty()) {
    CDocUrl bare;
    bare.SetFromParts(url.GetType(), url.GetPath(), "");
    doc->SetUrl(bare);
  }
  m_accounts = SplitAccounts(query);
  if (m_accounts.empty()) return FALSE;
  // This also clears the frame's account, so it has to come before SetReportAccount. The first
  // account of the list becomes the current one: "A1,,B2" gives the accounts A1 and B2 and selects
  // A1.
  ClearLoginPanel(TRUE);
  if (CMainFrameHost* frame = GetReportFrame()) frame->SetReportAccount(m_accounts.front(), "");
  // The flag is set before the layout, because RecalcLayout would otherwise show the login panel
  // again.
  SetReportLoggedIn(TRUE);
  StartTickPanes();
  RecalcLayout();
  OpenReportPage();
  return TRUE;
}

// Unlike a login from the page address, this also starts the hosted window and takes the focus.
// The flag has to be set before RecalcLayout, which chooses between panel and report by it.
LRESULT CReportViewBase::OnLoginDone() {
  StartReportWnd();
  StartTickPanes();
  SetReportLoggedIn(TRUE);
  RecalcLayout();
  OpenReportPage();
  SetFocus();
  return 0;
}

void CReportViewBase::LogoutReport() {
  // With the flag cleared first, RecalcLayout brings up the login panel, which is then visible
  // when the posted focus message reaches it.
  SetReportLoggedIn(FALSE);
  RecalcLayout();
  ResetLoginPanel();
}

// ---- Panel operations ----

void CReportViewBase::ClearLoginPanel(BOOL bAll) {
  if (bAll)
    m_loginPanel.ClearInputsAndAccount();
  else
    m_loginPanel.ClearInputs();
}

void CReportViewBase::ResetLoginPanel() {
  m_loginPanel.SetCaption(GetViewCaption());
  if (m_loginPanel.GetSafeHwnd()) m_loginPanel.PostMessage(QOM_REPORT_PANEL_FOCUS, 0, 0);
}

void CReportViewBase::ReloadReport() {
  if (CWnd* report = GetReportWnd())
    if (report->GetSafeHwnd()) report->PostMessage(QOM_RELOAD_DATA, 0, 0);
}

// ---- Layout and painting ----

void CReportViewBase::RecalcLayout() {
  // Shows exactly one of two states, panel or report, from the frame's flags. It keeps no state of
  // its own beyond the pane rectangles, so it can be called after any change.
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CWnd* report = GetReportWnd();
  // A hosted window that is not yet created is treated as none, so the layout can run during
  // creation.
  if (report && !report->GetSafeHwnd()) report = nullptr;
  if (IsReportLoggedIn()) {
    m_loginPanel.ShowWindow(SW_HIDE);
    // The rectangles are emptied first and filled again only by LayoutTickPanes, so OnPaint draws
    // no frames around panes that are hidden or have no room.
    m_rcLeftTick.SetRectEmpty();
    m_rcRightTick.SetRectEmpty();
    if (IsTickPaneShown()) {
      m_leftTick.ShowWindow(SW_SHOW);
      m_rightTick.ShowWindow(SW_SHOW);
      // The report gets the upper half, rounded down: a client height of 401 gives it 200 and
      // leaves 201 for the panes.
      const CRect hosted(0, 0, client.Width(), client.Height() / 2);
      if (report) {
        report->ShowWindow(SW_SHOW);
        report->MoveWindow(&hosted);
      }
      LayoutTickPanes(client, hosted);
    } else {
      m_leftTick.ShowWindow(SW_HIDE);
      m_rightTick.ShowWindow(SW_HIDE);
      if (report) {
        report->ShowWindow(SW_SHOW);
        report->MoveWindow(&client);
      }
    }
  } else {
    m_loginPanel.MoveWindow(&client);
    m_loginPanel.ShowWindow(SW_SHOW);
    if (report) report->ShowWindow(SW_HIDE);
    m_leftTick.ShowWindow(SW_HIDE);
    m_rightTick.ShowWindow(SW_HIDE);
  }
}

// Splits the lower part between the panes and takes one pixel off each edge for the frames. For a
// client of 801 by 400 with the report ending at 200, the left pane is (1, 201, 399, 399) and the
// right one (401, 201, 800, 399).
void CReportViewBase::LayoutTickPanes(const CRect& client, const CRect& hosted) {
  if (client.IsRectEmpty() || hosted.IsRectEmpty()) return;
  const int half = client.Width() / 2;
  CRect left(client.left, hosted.bottom, half, client.bottom);
  CRect right(half, hosted.bottom, client.right, client.bottom);
  left.DeflateRect(1, 1);
  right.DeflateRect(1, 1);
  m_rcLeftTick = left;
  m_rcRightTick = right;
  m_leftTick.MoveWindow(&left);
  m_rightTick.MoveWindow(&right);
}

void CReportViewBase::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  RecalcLayout();
  Invalidate();
}

void CReportViewBase::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = GetFrameColorTable(this);
  // The whole background has to be filled here, because OnEraseBkgnd reports it as done without
  // drawing.
  dc.FillSolidRect(&client, GetSchemeColor(scheme, 20));
  if (!IsReportLoggedIn() || !IsTickPaneShown()) return;
  CReportColorTable colors;
  if (CMainFrameHost* frame = GetReportFrame()) colors.SetStyle(frame->GetMatchColorSet());
  CPen pen(PS_SOLID, 2, colors.GetColor(kViewColorLine));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(client.left, client.Height() / 2);
  dc.LineTo(client.right, client.Height() / 2);
  // The old pen goes back before the local pen is destroyed, as GDI cannot delete a pen that is
  // still selected.
  dc.SelectObject(old);
  CBrush line(colors.GetColor(kViewColorLine));
  CBrush focused(colors.GetColor(kViewColorFocused));
  for (int side = 1; side <= 2; ++side) {
    CRect frame = GetTickFrame(side);
    if (frame.IsRectEmpty()) continue;
    // Undoes the one-pixel deflation of LayoutTickPanes, so the frame lies in the gap around the
    // pane and is not covered by it.
    frame.InflateRect(1, 1);
    dc.FrameRect(&frame, side == m_nFocusSide ? &focused : &line);
  }
}

// ---- Keys, mouse and typed symbols ----

void CReportViewBase::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  if (!IsReportLoggedIn() && m_loginPanel.GetSafeHwnd())
    m_loginPanel.PostMessage(QOM_REPORT_PANEL_FOCUS, 0, 0);
}

void CReportViewBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB) {
    SetFocusSide(m_nFocusSide == 1 ? 2 : 1);
  } else if (nChar >= VK_PRIOR && nChar <= VK_DOWN) {
    // VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the four arrows. MAKELPARAM
    // puts the repeat count and flags back into the layout of the original message.
    if (CWnd* report = GetReportWnd())
      if (report->GetSafeHwnd())
        report->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
  }
  CChildViewWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Only the direction counts: a delta of 120 and one of 360 both scroll a single line.
BOOL CReportViewBase::OnMouseWheel(UINT, short zDelta, CPoint) {
  CWnd* report = GetReportWnd();
  if (report && report->GetSafeHwnd() && zDelta != 0)
    report->SendMessage(WM_VSCROLL, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return TRUE;
}

BOOL CReportViewBase::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_CHAR) {
    switch (pMsg->wParam) {
      case '*':
        // The report is reset first because RemoveReportMessageRef needs both the account, which
        // ClearLoginPanel(TRUE) drops, and the login flag, which LogoutReport clears.
        ResetReportWindow();
        ClearLoginPanel(TRUE);
        LogoutReport();
        return TRUE;
      case '/':
        ToggleTickPanes();
        return TRUE;
      case '+':
        // Sent as a command so that the login test in OnCommand applies to the key as well.
        SendMessage(WM_COMMAND, kNextPageCommand, 0);
        return TRUE;
      case '-':
        SendMessage(WM_COMMAND, kNextModeCommand, 0);
        return TRUE;
      default:
        break;
    }
  }
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

// Both lookups must succeed, even for kinds whose value IsReportSymbolKind ignores.
BOOL CReportViewBase::AcceptReportSymbol(const std::string& symbol) {
  if (!g_pStockMgr) return FALSE;
  IStockMgrService* service = g_pStockMgr->GetService();
  int kind = 0;
  long value = 0;
  if (!service->LookUpSymbolGetInt(kSymbolKindAttr, symbol, "", kind)) return FALSE;
  if (!service->LookUpSymbolGetValue(kSymbolValueAttr, symbol, "", value)) return FALSE;
  return IsReportSymbolKind(kind, value);
}

// wParam carries a pointer to the text. A symbol that is refused changes nothing: neither the
// registry, the frame's last symbol nor a pane.
LRESULT CReportViewBase::OnSymbolText(WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(wParam);
  if (!text || !*text || !IsReportLoggedIn()) return 0;
  CMainFrameHost* frame = GetReportFrame();
  if (!frame) return 0;
  const std::string symbol = text;
  if (!AcceptReportSymbol(symbol)) return 0;
  // The symbol is stored for the focused side even while the panes are hidden, so that pane starts
  // with it the next time the view is initialised.
  m_regConfig.SaveString(kSection, m_nFocusSide == 1 ? "LFocusSymbol" : "RFocusSymbol", symbol);
  frame->SetLastReportSymbol(symbol);
  ShowSymbol(symbol, lParam);
  return 0;
}

void CReportViewBase::ShowSymbol(const std::string& symbol, LPARAM lExtra) {
  // Testing one pane is enough, since RecalcLayout shows and hides both together.
  if (m_rightTick.GetSafeHwnd() && m_rightTick.IsWindowVisible()) {
    CWnd& pane = m_nFocusSide == 1 ? static_cast<CWnd&>(m_leftTick) : m_rightTick;
    // This has to be sent and not posted: the pane gets a pointer into the caller's string, which
    // may be gone by the time a posted message is handled.
    pane.SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), lExtra);
    return;
  }
  if (CMainFrameHost* frame = GetReportFrame()) frame->ShowSymbolOnPage(0, 0, symbol);
}

// The base view offers no active symbol, whichever pane has the focus.
int CReportViewBase::GetActiveSymbol(std::string& text) {
  text.clear();
  return FALSE;
}

// ---- Commands ----

void CReportViewBase::ToggleTickPanes() {
  // The switch may be changed while logged out; RecalcLayout then keeps the panes hidden and the
  // new setting shows after the next login.
  SetTickPaneShown(!IsTickPaneShown());
  RecalcLayout();
  Invalidate();
}

void CReportViewBase::OnFontCommand(UINT nID) {
  const char* name = FontSizeValueName(GetFixedViewNumber());
  if (nID == kFontDefault) {
    CFontMgr2* fonts = GetFontMgr2();
    m_fontSize.SetSize(fonts ? fonts->GetSysDefaultFontSize() : kDefaultFontSize);
    ForwardFontCommand(nID);
    if (name) m_regConfig.SaveInt(kSection, name, 0);
    return;
  }
  // At the end of the size range nothing changes, so the hosted windows are not told. The size is
  // stored in either case, which also replaces a stored 0 by a fixed size.
  const BOOL changed = nID == kFontLarger ? m_fontSize.SizeUp() : m_fontSize.SizeDown();
  if (changed) ForwardFontCommand(nID);
  if (name) m_regConfig.SaveInt(kSection, name, *m_fontSize.GetSize());
}

void CReportViewBase::ShowNextReportPage() {
  CqoDoc* doc = GetSafeHwnd() ? GetDocument() : nullptr;
  CMainFrameHost* frame = GetReportFrame();
  if (!doc || !frame) return;
  // The path of the address is the page number. With path "9" and pages 8, 9, 10 the link opened
  // is the document's scheme followed by "://10".
  const int current = std::atoi(doc->GetUrlPath().c_str());
  std::vector<int> pages;
  frame->GetReportPageList(pages);
  const int next = FindNextReportPage(pages, current);
  char address[64];
  std::snprintf(address, sizeof address, "%s://%d",
                GetUrlSchemeName(doc->GetDocKind()).c_str(), next);
  frame->OpenLink(address, 0);
}

// While logged in this logs out, ending the report before the flag is cleared. While logged out it
// empties the panel and the frame's account and then opens the link the frame supplies, if there
// is one.
void CReportViewBase::OnAccountCommand() {
  if (IsReportLoggedIn()) {
    ResetReportWindow();
    ResetLoginPanel();
    ClearLoginPanel(FALSE);
    LogoutReport();
    return;
  }
  ResetLoginPanel();
  ClearLoginPanel(FALSE);
  CMainFrameHost* frame = GetReportFrame();
  if (!frame) return;
  frame->SetReportAccount("", "");
  std::string link;
  if (frame->GetChangePasswordUrl(link) && !link.empty()) frame->OpenLink(link, 0);
}

BOOL CReportViewBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Font, page and mode commands are consumed even when logged out, so they do not reach the base
  // class; they simply have no effect.
  const BOOL loggedIn = IsReportLoggedIn();
  switch (id) {
    case kFontLarger:
    case kFontSmaller:
    case kFontDefault:
      if (loggedIn) OnFontCommand(id);
      return TRUE;
    case kNextPageCommand:
      if (loggedIn) ShowNextReportPage();
      return TRUE;
    case kNextModeCommand:
      if (loggedIn) NextReportMode();
      return TRUE;
    case kTickPaneCommand:
      ToggleTickPanes();
      return TRUE;
    case kAccountCommand:
      OnAccountCommand();
      return TRUE;
    // The menu ids are sent again as the matching direct commands, for example 7121 as 6205, so
    // each action has one place that carries it out.
    case kMenuNextPage:
      SendMessage(WM_COMMAND, kNextPageCommand, 0);
      return TRUE;
    case kMenuNextMode:
      SendMessage(WM_COMMAND, kNextModeCommand, 0);
      return TRUE;
    case kMenuTickPane:
      SendMessage(WM_COMMAND, kTickPaneCommand, 0);
      return TRUE;
    default:
      break;
  }
  return CChildViewWnd::OnCommand(wParam, lParam);
}

BOOL CReportViewBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    const BOOL loggedIn = IsReportLoggedIn();
    switch (nID) {
      case kFontLarger:
      case kFontSmaller:
      case kFontDefault:
      case kMenuNextPage:
        ui->Enable(loggedIn);
        return TRUE;
      case kMenuTickPane:
        ui->Enable(loggedIn);
        ui->SetCheck(IsTickPaneShown() ? 1 : 0);
        return TRUE;
      case kMenuNextMode: {
        const int view = GetFixedViewNumber();
        CMainFrameHost* frame = GetReportFrame();
        const BOOL sales1 = frame && frame->GetSalesMenuKind() == 1;
        // Next mode is offered in view 8, and in view 12 unless the sales menu kind is 1. This
        // governs the menu item only: OnCommand tests nothing but the login.
        ui->Enable(loggedIn && (view == 8 || (view == 12 && !sales1)));
        return TRUE;
      }
      default:
        break;
    }
  }
  // Routed commands are handed to OnCommand with the bare id, so they run the same code as
  // WM_COMMAND messages.
  if (nCode == CN_COMMAND &&
      (nID == kFontLarger || nID == kFontSmaller || nID == kFontDefault ||
       nID == kNextPageCommand || nID == kNextModeCommand || nID == kTickPaneCommand ||
       nID == kAccountCommand || (nID >= kMenuNextPage && nID <= kMenuTickPane)))
    return OnCommand(nID, 0);
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Messages ----

LRESULT CReportViewBase::OnReportNoticeLoggedIn(WPARAM wParam, LPARAM lParam) {
  if (CWnd* report = GetReportWnd())
    if (report->GetSafeHwnd()) report->SendMessage(QOM_KEL_NOTIFY, wParam, lParam);
  return 0;
}

// Returns 1 only for a notice with the expected command whose text is a number followed by a word.
// "2 abc" reloads the report, "5 abc" is accepted without a reload, and "2" alone returns 0.
LRESULT CReportViewBase::OnAppNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam != static_cast<WPARAM>(QOV_NOTIFY_COMMAND) || !lParam) return 0;
  const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
  if (record->nCommand != kLoginNoticeCommand) return 0;
  // The extra byte guarantees a terminating zero even when the record's text fills its whole
  // field.
  char text[sizeof record->szText + 1] = {};
  std::memcpy(text, record->szText, sizeof record->szText);
  int number = 0;
  // The word is as large as the text it is read from, so the unbounded %s cannot run past its end.
  char word[sizeof text] = {};
  if (std::sscanf(text, "%d %s", &number, word) != 2) return 0;
  if (number == 2 || number == 3) ReloadReport();
  return 1;
}

BOOL CReportViewBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      // The tick panes follow the quotes of their symbols as the report window does.
      for (CWnd* pane : {static_cast<CWnd*>(&m_leftTick), static_cast<CWnd*>(&m_rightTick)})
        if (pane->GetSafeHwnd() && pane->IsWindowVisible()) pane->SendMessage(message, wParam, lParam);
      // The hosted window gets the quote message too, after the visible panes.
      [[fallthrough]];
    case NXM_NOTIFY_MESSAGE:
    case QOM_MSGSVC_NOTIFY:
      if (CWnd* report = GetReportWnd())
        if (report->GetSafeHwnd()) report->SendMessage(message, wParam, lParam);
      *pResult = 1;
      return TRUE;
    case QOM_KEL_NOTIFY:
      // Before the login the report service's notices belong to the login panel; afterwards they
      // go to the hosted window.
      if (IsReportLoggedIn())
        *pResult = OnReportNoticeLoggedIn(wParam, lParam);
      else
        *pResult = m_loginPanel.GetSafeHwnd() ? m_loginPanel.SendMessage(message, wParam, lParam)
                                              : 0;
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = OnAppNotice(wParam, lParam);
      return TRUE;
    case QOM_REPORT_LOGIN_DONE:
      *pResult = OnLoginDone();
      return TRUE;
    case QOM_REPORT_TICK_CLICK:
      SetFocus();
      // wParam is the side of the clicked pane, 1 for the left; any other value selects the right
      // one.
      SetFocusSide(wParam == 1 ? 1 : 2);
      *pResult = 0;
      return TRUE;
    case QOM_SYMBOL_TEXT:
      *pResult = OnSymbolText(wParam, lParam);
      return TRUE;
    case QOM_MATCH_COLORS:
      // A repaint is enough here, as OnPaint reads the frame's colour set each time it draws the
      // lines.
      Invalidate();
      *pResult = 1;
      return TRUE;
    default:
      break;
  }
  return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
}
