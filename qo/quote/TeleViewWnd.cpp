/*
 * Runs the life of a window that shows a pushed page: it registers for data notices, builds its
 * controls and subscribes to a page, and OnDestroy undoes this. The base class calls virtual steps
 * such as CreateView, StartData and ReloadView, which the derived classes fill in. StartData turns
 * the page code into a key and page attributes; the text then goes from ReadFixPageField through
 * SetPageText to the grid, and later notices arrive through OnMessage and OnPageNotify.
 * m_nTeleMode chooses between the grid and the HTML control, so it has to be set before ReloadView
 * lays the view out.
 */
#include "qo/quote/TeleViewWnd.h"

#include <algorithm>

#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/TextGridWnd.h"
#include "qo/quote/TelePageKey.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/CmdUI.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTextViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFixViewWnd, CTextViewWnd)
IMPLEMENT_DYNCREATE(CTeleViewWnd, CFixViewWnd)

namespace {

constexpr int kTeleBackSlot = 20;
constexpr int kTextSlot = 21;
constexpr int kFrameSlot = 70;
constexpr UINT kGridFontText = 36023;
constexpr UINT kEntryLabelText = 37001;
constexpr UINT kBadPageText = 37005;
constexpr UINT kHtmlNotAvailableText = 69002;
// The entry box is ten label characters wide, while kEntryLimit stops typing at eight.
constexpr int kEntryChars = 10;
constexpr int kEntryLimit = 8;
constexpr UINT kHtmlControlId = 6505;

}  // namespace

// ---- CTextViewWnd ----

CTextViewWnd::CTextViewWnd() = default;
CTextViewWnd::~CTextViewWnd() = default;

BOOL CTextViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~WS_BORDER;
  return CChildViewWnd::PreCreateWindow(cs);
}

// The controls exist before StartData runs. Its result is ignored on purpose of flow: a page that
// cannot be subscribed leaves the window open without a key, while a failed registration or
// CreateView fails the creation.
int CTextViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!g_pStockMgr || !g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
  if (!CreateView()) return -1;
  StartData();
  return 0;
}

// The subscription ends first, while the controls and the stock manager registration still exist;
// the base class comes last.
void CTextViewWnd::OnDestroy() {
  StopData();
  DestroyView();
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  CChildViewWnd::OnDestroy();
}

void CTextViewWnd::StopData() { m_pPageKey.reset(); }

BOOL CTextViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nID == ID_QO_KEY_F5 && nCode == CN_UPDATE_COMMAND_UI && pExtra) {
    static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
    return TRUE;
  }
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

COLORREF CTextViewWnd::SlotColor(int nSlot) {
  return GetSchemeColor(GetFrameColorTable(this), nSlot);
}

// OnEraseBkgnd does nothing, so this fill is what clears the old content before PaintView draws.
void CTextViewWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The window's backing image is the buffer: the view paints straight into it.
  dc.FillSolidRect(&client, SlotColor(kTeleBackSlot));
  PaintView(&dc);
}

BOOL CTextViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      RefreshView();
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
      // ClearData and ReloadView are virtual, so a derived view decides what is dropped and what
      // is read again.
      ClearData();
      ReloadView();
      *pResult = 0;
      return TRUE;
    default:
      return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// ---- CFixViewWnd ----

CFixViewWnd::CFixViewWnd() = default;
CFixViewWnd::~CFixViewWnd() = default;

// Any old subscription is dropped first. The new key stays in a local owner until its attributes
// are read and the page is added, so a failure deletes it and leaves m_pPageKey null. A non-null
// m_pPageKey therefore means that the page number and size belong to it.
BOOL CFixViewWnd::StartData() {
  StopData();
  CStockKey* key = nullptr;
  if (!g_pStockMgr || !g_pStockMgr->NewFixPageKey(m_strPageCode.c_str(), &key)) return FALSE;
  std::unique_ptr<CStockKey> owned(key);
  TelePageAttr attr;
  if (!ReadTelePageAttr(*owned, &attr) || !owned->AddFixPage(attr.nPage, 1)) return FALSE;
  m_nPageNumber = attr.nPage;
  m_nPageColumns = attr.nColumns;
  m_nPageRows = attr.nRows;
  m_nPageSize = attr.nSize;
  m_bTextPage = attr.bTextPage;
  m_pPageKey = std::move(owned);
  // This object keeps a reference to the key, so it must not outlive m_pPageKey.
  m_pPage = std::make_unique<CTelePageKey>(*m_pPageKey, m_nPageNumber, m_nPageSize);
  return TRUE;
}

// m_pPage refers to the key and goes first. The page is removed under m_nPageNumber, so this has
// to run before StartData stores another number. A second call finds no key and unsubscribes
// nothing.
void CFixViewWnd::StopData() {
  m_pPage.reset();
  if (m_pPageKey) m_pPageKey->RemoveFixPage(m_nPageNumber, 1);
  CTextViewWnd::StopData();
}

// A missing subscription is tried again here. The result is TRUE even when there is still no page,
// or when the read returns nothing and the shown text stays as it was.
BOOL CFixViewWnd::ReloadView() {
  LayoutView();
  if (!m_pPageKey) StartData();
  if (!m_pPageKey || m_nPageSize < 1) return TRUE;
  std::string data;
  const int n = m_pPageKey->ReadFixPageField(m_nPageNumber, 0, m_nPageSize, data);
  if (n > 0) SetPageText(data.data(), n, 0);
  return TRUE;
}

BOOL CFixViewWnd::CreateView() {
  const std::string text = win::LoadStringText(kHtmlNotAvailableText);
  // Created hidden and with no size: LayoutView gives it its place, and the tele view shows it
  // through ShowTeleMode.
  if (!m_html.Create(text.c_str(), WS_CHILD | SS_CENTER, CRect(0, 0, 0, 0), this, kHtmlControlId))
    return FALSE;
  m_html.SetControlColors(SlotColor(kTextSlot), SlotColor(kTeleBackSlot));
  return TRUE;
}

void CFixViewWnd::DestroyView() {
  if (m_html.GetSafeHwnd()) m_html.DestroyWindow();
}

// FALSE until the control exists, which covers a size message that arrives before CreateView.
BOOL CFixViewWnd::LayoutView() {
  if (!m_html.GetSafeHwnd()) return FALSE;
  CRect client;
  GetClientRect(&client);
  m_html.MoveWindow(&client);
  return TRUE;
}

void CFixViewWnd::OnSize(UINT nType, int cx, int cy) {
  CTextViewWnd::OnSize(nType, cx, cy);
  LayoutView();
}

// ---- CTeleViewWnd ----

CTeleViewWnd::CTeleViewWnd() { m_strPageCode = kTeleBlankPage; }
CTeleViewWnd::~CTeleViewWnd() = default;

BOOL CTeleViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~WS_BORDER;
  return CFixViewWnd::PreCreateWindow(cs);
}

// The groups are loaded before the window is created. Having no key is not an error here: the view
// opens on the blank page code, and in grid mode RefreshView just invalidates and succeeds.
int CTeleViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  LoadGroups();
  if (CFixViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_pPageKey) return 0;
  return RefreshView() ? 0 : -1;
}

// The old groups are freed before the new ones are read, so after a failure the list may be
// shorter than before.
BOOL CTeleViewWnd::LoadGroups() {
  FreeGroups();
  if (BuildTeleGroups(EngineTeleGroupSource(), m_nGroupType, &m_groups)) return TRUE;
  // The groups built so far stay: codes outside them are refused.
  QoLog().Write(QOLOG_INFO, "CTeleViewWnd::LoadGroups: the page groups could not all be read");
  return FALSE;
}

// A notice about this view's group type rebuilds the groups and answers 1; other notices go to the
// page and answer 0. Neither kind reaches the base class.
BOOL CTeleViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_MV_NOTIFY) return CFixViewWnd::OnMessage(message, wParam, lParam, pResult);
  const int nType = static_cast<int>(wParam);
  const void* pRecord = reinterpret_cast<const void*>(lParam);
  if (TeleGroupChangeType(nType, pRecord) == m_nGroupType) {
    LoadGroups();
    *pResult = 1;
  } else {
    OnPageNotify(nType, pRecord);
    *pResult = 0;
  }
  return TRUE;
}

void CTeleViewWnd::OnPageNotify(int nType, const void* pRecord) {
  if (!m_nTeleMode) {
    CFixViewWnd::OnPageNotify(nType, pRecord);
    return;
  }
  // Only the subscribed page's notices change the grid; a page notice carries its change list.
  if (!pRecord || !m_pPageKey || !m_pPage) return;
  // For other notice types the bytes at that offset are not read as a change list; an empty string
  // is passed instead.
  const std::string changes =
      nType == MVS_SymbolFixPageChange ? TelePageChangeList(pRecord) : std::string();
  ApplyTelePageNotice(*m_pPage, m_pGrid.get(), nType, pRecord, changes);
}

BOOL CTeleViewWnd::CreateView() {
  m_pGrid = std::make_unique<CTextGridWnd>();
  if (!m_pGrid->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGridId)) return FALSE;
  m_pGrid->SetFontFace(win::LoadStringText(kGridFontText));
  m_pGrid->SetGridSize(kGridRows, kGridColumns);
  if (!CFixViewWnd::CreateView()) return FALSE;
  const std::string label = win::LoadStringText(kEntryLabelText);
  {
    CClientDC dc(this);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(label, &rc, DT_CALCRECT | DT_SINGLELINE);
    m_nLabelHeight = rc.Height();
    // Characters as the page counts them: Big5 bytes.
    const int length =
        std::max<int>(1, static_cast<int>(win::CodePageByteCount(label, win::CP_BIG5)));
    m_nLabelCharWidth = std::max(1, rc.Width() / length);
    if (!m_label.Create(label.c_str(), WS_CHILD | WS_VISIBLE | SS_RIGHT,
                        CRect(0, 0, rc.Width(), m_nLabelHeight), this, kLabelId))
      return FALSE;
  }
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                     CRect(0, 0, kEntryChars * m_nLabelCharWidth, m_nLabelHeight + 6), this,
                     kEntryId))
    return FALSE;
  m_edit.LimitText(kEntryLimit);
  m_label.SetControlColors(SlotColor(kTextSlot), SlotColor(kTeleBackSlot));
  // Needs the label height and the grid's window, so it follows both; LayoutView then uses the
  // sizes it stores.
  CalcNeededSize();
  LayoutView();
  return TRUE;
}

void CTeleViewWnd::DestroyView() {
  CFixViewWnd::DestroyView();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  m_pGrid.reset();
}

// Adds the margins and the entry row to the grid's present size: a 640 by 368 grid with a 16 pixel
// label needs 648 by 396. Call it again after the grid size changes.
void CTeleViewWnd::CalcNeededSize() {
  CRect grid;
  m_pGrid->GetWindowRect(&grid);
  m_nNeededWidth = grid.Width() + 8;
  m_nNeededHeight = m_nLabelHeight + grid.Height() + 12;
}

// Centres the grid, then hangs the entry box above its right edge and the label to the left of the
// box. With an 800 by 500 client, a 640 by 368 grid and a 16 pixel label, the grid starts at x =
// 76 + 4 = 80 and y = 16 + 52 + 8 = 76. In a client that is too small the left margin stops at 4,
// less the scroll position.
void CTeleViewWnd::LayoutControls() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect grid;
  m_pGrid->GetWindowRect(&grid);
  // Scrolled content stays where the bars have moved it.
  const int x = std::max(4, (client.Width() - m_nNeededWidth) / 2 + 4) -
                (m_bHScroll ? GetScrollPos(SB_HORZ) : 0);
  const int y =
      std::max(m_nLabelHeight + 8, m_nLabelHeight + (client.Height() - m_nNeededHeight) / 2 + 8) -
      (m_bVScroll ? GetScrollPos(SB_VERT) : 0);
  const CRect place(x, y, x + grid.Width(), y + grid.Height());
  m_pGrid->MoveWindow(&place);
  if (CWnd* html = GetHtmlControl()) html->MoveWindow(&place);
  CRect entry;
  m_edit.GetWindowRect(&entry);
  const CRect entryPlace(place.right - entry.Width(), place.top - 4 - entry.Height(), place.right,
                         place.top - 4);
  m_edit.MoveWindow(&entryPlace);
  CRect label;
  m_label.GetWindowRect(&label);
  m_label.MoveWindow(CRect(entryPlace.left - 6 - label.Width(), entryPlace.top, entryPlace.left - 6,
                           entryPlace.top + label.Height()));
}

// Exactly one of the two controls is left visible and enabled. The bars go back to 0, so a layout
// that follows starts from unscrolled content.
void CTeleViewWnd::ShowTeleMode(int nMode) {
  CWnd* html = GetHtmlControl();
  if (!m_pGrid || !html) return;
  m_pGrid->ShowWindow(nMode ? SW_SHOW : SW_HIDE);
  m_pGrid->EnableWindow(nMode ? TRUE : FALSE);
  html->ShowWindow(nMode ? SW_HIDE : SW_SHOW);
  html->EnableWindow(nMode ? FALSE : TRUE);
  if (m_bHScroll) SetScrollPos(SB_HORZ, 0);
  if (m_bVScroll) SetScrollPos(SB_VERT, 0);
}

BOOL CTeleViewWnd::LayoutView() {
  if (!m_pGrid || !GetHtmlControl()) return FALSE;
  ShowTeleMode(m_nTeleMode);
  if (!m_nTeleMode) return CFixViewWnd::LayoutView();
  // A page without rows or columns leaves the grid at its current size.
  if (m_nPageRows > 0 && m_nPageColumns > 0) {
    m_pGrid->SetGridSize(m_nPageRows, m_nPageColumns);
    CalcNeededSize();
  }
  LayoutControls();
  return TRUE;
}

void CTeleViewWnd::OnSize(UINT nType, int cx, int cy) {
  // A minimized or tiny window keeps its last layout and bars.
  if (nType == SIZE_MINIMIZED || cx < 5 || cy < 5) return;
  // Skips CFixViewWnd::OnSize: its virtual LayoutView would end up in ShowTeleMode and
  // SetGridSize, resetting the scroll position and clearing the grid on each resize.
  CTextViewWnd::OnSize(nType, cx, cy);
  LayoutControls();
  const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
  const int cyBar = GetSystemMetrics(SM_CYHSCROLL);
  // The client area as if no bar were shown. The style says which bars show now: showing one
  // sends this message again before the flags below are stored.
  const DWORD style = GetStyle();
  // With a 17 pixel vertical bar showing, a client width of 783 counts as 800, so the decision
  // does not depend on the bars already there.
  const int width = cx + ((style & WS_VSCROLL) ? cxBar : 0);
  const int height = cy + ((style & WS_HSCROLL) ? cyBar : 0);
  const TeleScrollBars need =
      ComputeTeleScrollBars(width, height, m_nNeededWidth, m_nNeededHeight, cxBar, cyBar);
  struct Bar {
    int nBar;
    BOOL bShow;
    int nNeeded;
    int nPage;
  };
  const Bar bars[] = {{SB_HORZ, need.bHorz, m_nNeededWidth, need.nHorzPage},
                      {SB_VERT, need.bVert, m_nNeededHeight, need.nVertPage}};
  for (const Bar& b : bars) {
    ShowScrollBar(b.nBar, b.bShow);
    EnableScrollBarCtrl(b.nBar, b.bShow);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    if (b.bShow) {
      // The position is not set here; Windows pulls it back if it lies beyond the new range and
      // page.
      si.fMask = SIF_RANGE | SIF_PAGE;
      si.nMax = b.nNeeded;
      si.nPage = static_cast<UINT>(std::max(0, b.nPage));
    } else {
      // A hidden bar keeps no offset. Its range stays: one that could scroll (a page of exactly
      // the needed room) would show the bar again.
      si.fMask = SIF_POS;
    }
    SetScrollInfo(b.nBar, &si, TRUE);
  }
  // Stored before the last layout, which subtracts a bar's position only when its flag is set.
  m_bHScroll = need.bHorz;
  m_bVScroll = need.bVert;
  // A position the new page cut back moves the content with it.
  LayoutControls();
}

// Asks TeleScrollPosition for the new position and shifts the window's content, child controls
// included, by the difference. Going from 40 to 60 scrolls by -20, so the content moves left or
// up. With a range of 648 and a page of 500 the scroll limit is 149, and the last position used is
// 148.
void CTeleViewWnd::ScrollPage(int nBar, UINT nSBCode, int nThumb, int nPage) {
  const int p = GetScrollPos(nBar);
  // The last position that still fills the page; the thumb reaches one past it.
  const int limit = GetScrollLimit(nBar) - 1;
  // The limit can be -1 when the bar cannot scroll. std::clamp needs an upper bound that is not
  // below the lower one, and the result is raised to 0 for the same reason.
  int next =
      TeleScrollPosition(nSBCode, p, limit, nPage, std::clamp(nThumb, 0, std::max(0, limit)));
  next = std::max(next, 0);
  if (next == p) return;
  SetScrollPos(nBar, next);
  if (nBar == SB_HORZ)
    ScrollWindow(p - next, 0);
  else
    ScrollWindow(0, p - next);
}

void CTeleViewWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  ScrollPage(SB_HORZ, nSBCode, static_cast<int>(nPos), m_nNeededWidth);
  CFixViewWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTeleViewWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  ScrollPage(SB_VERT, nSBCode, static_cast<int>(nPos), m_nNeededHeight);
  CFixViewWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CTeleViewWnd::RefreshView() {
  if (m_nTeleMode) {
    Invalidate();
    return TRUE;
  }
  return CFixViewWnd::RefreshView();
}

BOOL CTeleViewWnd::ReloadView() {
  // The blank page (no key) shows an empty grid, not the page shown before.
  if (!m_pPageKey && m_pGrid && m_pGrid->GetSafeHwnd()) {
    m_pGrid->ResetLines();
    m_pGrid->Invalidate();
  }
  // The base lays the grid out before it writes the page: a layout after it would clear it.
  CFixViewWnd::ReloadView();
  // The frame around the grid is drawn by this window, so it has to be repainted when the grid has
  // moved or changed size.
  Invalidate();
  return TRUE;
}

// Draws a two pixel frame just outside the grid, as two nested rectangles: a grid from x = 80 to
// 720 gets lines around 79 to 721 and 78 to 722. Nothing is drawn while the HTML control is shown.
void CTeleViewWnd::PaintView(CDC* pDC) {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_nTeleMode) return;
  CRect rc;
  m_pGrid->GetWindowRect(&rc);
  ScreenToClient(&rc);
  const COLORREF frame = SlotColor(kFrameSlot);
  for (int i = 0; i < 2; ++i) {
    rc.InflateRect(1, 1);
    pDC->Draw3dRect(&rc, frame, frame);
  }
}

// In grid mode the text is written from offset 0, the start of the page, and nFlag is not used.
void CTeleViewWnd::SetPageText(const char* pData, int nLength, int nFlag) {
  if (m_nTeleMode)
    PutPageText(m_pGrid.get(), 0, pData, nLength);
  else
    CFixViewWnd::SetPageText(pData, nLength, nFlag);
}

// A refused code shows the message and leaves the current page and subscription untouched. The
// current code again returns TRUE without a reload. TRUE means that the code was accepted, not
// that its page could be subscribed.
BOOL CTeleViewWnd::GoToPage(const std::string& text) {
  const bool blank = text == kTeleBlankPage;
  std::string code;
  if (!ValidatePageCode(text, m_strMarket, m_groups, &code)) {
    ShowMessageBox(this, win::LoadStringText(kBadPageText).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (code == m_strPageCode) return TRUE;
  // Must precede StartData, which makes the key from this member.
  m_strPageCode = code;
  StopData();
  if (blank) {
    m_nTeleMode = 1;
  } else {
    StartData();
    // Without a key the mode stays as it was, since m_bTextPage would still describe an earlier
    // page.
    if (m_pPageKey) m_nTeleMode = m_bTextPage ? 1 : 0;
  }
  InitView();
  ReloadView();
  return TRUE;
}

void CTeleViewWnd::FocusPageEdit() {
  if (m_edit.GetSafeHwnd()) m_edit.SetFocus();
}

// The view does not keep the focus itself, so typing goes straight to the page number.
void CTeleViewWnd::OnSetFocus(CWnd* pOldWnd) {
  CFixViewWnd::OnSetFocus(pOldWnd);
  FocusPageEdit();
}

void CTeleViewWnd::OnPageEnter() {
  std::string text;
  m_edit.GetWindowText(text);
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t");
  // " 101 " becomes "101". An entry of blanks alone is ignored without a message.
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  if (!text.empty()) GoToPage(text);
}

BOOL CTeleViewWnd::PreTranslateMessage(MSG* pMsg) {
  // The controls hand their keys over as WM_KEYDOWN: Enter in the entry goes to the page (once,
  // and nowhere else); a key typed elsewhere in the view moves the focus to the entry first.
  const HWND edit = m_edit.GetSafeHwnd();
  if (edit && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR)) {
    const bool enter =
        pMsg->message == WM_KEYDOWN ? pMsg->wParam == VK_RETURN : pMsg->wParam == '\r';
    if (::GetFocus() != edit) {
      if (pMsg->message == WM_CHAR || !enter) FocusPageEdit();
    } else if (enter) {
      // The WM_CHAR that follows the same Enter is swallowed too, but only the WM_KEYDOWN loads
      // the page; acting on both would run it twice.
      if (pMsg->message == WM_KEYDOWN) OnPageEnter();
      return TRUE;
    }
  }
  // Not the child view's: typed characters stay with the page entry, not the symbol box.
  return CWnd::PreTranslateMessage(pMsg);
}
