/*
 * Turns the ticks of one list of the pane's symbol into row entries, lays out header, body, scroll
 * bar and order button around them, and repaints what changed. Market notices enter at
 * OnMVDataNotify, which either refreshes everything or hands the changed kinds to OnKindsChanged,
 * and growing lists go on from there to OnTicksAdded. The full reload paths run in a fixed order:
 * rows, layout, scroll state, column widths. Later steps read what earlier ones leave in
 * m_aryRowEntry, m_rcRows and m_sbInfo.
 */
#include "qo/tick/TickHTCTableWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/ScrollKeys.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickTSWnd.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CTickHTCTableWnd, CTickChildWnd)

namespace {

constexpr UINT kHtcOrderBitmap = 7656;
constexpr UINT kHtcTipNewestFirst = 39148;
constexpr UINT kHtcTipOldestFirst = 39149;

std::string HtcRecordSymbol(int nType, const void* pRecord) {
  return CDataNotice(nType, pRecord).Symbol();
}

}  // namespace

CTickHTCTableWnd::CTickHTCTableWnd() : m_aryColWidth(ht_table::kMaxHTColumns, 0) {}

CTickHTCTableWnd::~CTickHTCTableWnd() {
  if (m_pTtOrder && m_pTtOrder->GetSafeHwnd()) m_pTtOrder->DestroyWindow();
}

// ---- Rules ----

int CTickHTCTableWnd::GetHTType() const {
  // Without mode data the type is 0, so code that looks the type up in the table has to cope with
  // a null row.
  CTickModeData* mode = GetModeData();
  return mode ? mode->GetHTType() : 0;
}

// True means only that mode data exists. If the type has no table row, nKind keeps the caller's
// value, so callers set it to 0 first.
bool CTickHTCTableWnd::GetTickKind(int& nKind) const {
  if (!GetModeData()) return false;
  if (const ht_table::HTTypeRow* row = ht_table::HTTypeOf(GetHTType())) nKind = row->nKind;
  return true;
}

int CTickHTCTableWnd::GetColumnCount() const {
  const ht_table::HTTypeRow* row = ht_table::HTTypeOf(GetHTType());
  return row ? row->nColumns : 0;
}

int CTickHTCTableWnd::GetColumnField(int nColumn) const {
  const ht_table::HTTypeRow* row = GetModeData() ? ht_table::HTTypeOf(GetHTType()) : nullptr;
  if (!row || nColumn < 0 || nColumn >= row->nColumns) return 1;
  return row->aFields[nColumn];
}

// The stored setting survives a switch to a snapshot type; it is masked here, so such a list is
// treated as oldest first.
bool CTickHTCTableWnd::IsLatestAtTop() const {
  return m_bLatestAtTop && ht_table::IsGrowingHTType(GetHTType());
}

// Goes through the field's text, so an empty or non-numeric field reads as 0, the same as a
// missing stock key.
int CTickHTCTableWnd::GetTickInt(int nKind, int nIndex, int nField) const {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  std::string text;
  key->GetTickFieldString(nKind, nIndex, nField, text);
  return std::atoi(text.c_str());
}

// ---- Rows ----

void CTickHTCTableWnd::ReloadRows(int nKind, BOOL bClear) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const ht_table::HTTypeRow* row = nullptr;
  // Finds the table row from the kind rather than from the current type. The result of HTTypeOf is
  // dereferenced unchecked, so types 1 to 4 must all have a row.
  for (int t = 1; t <= 4; ++t)
    if (ht_table::HTTypeOf(t)->nKind == nKind) row = ht_table::HTTypeOf(t);
  if (!row) return;
  if (row->bSnapshot)
    key->UpdateNotsequenceTick(nKind);
  else
    key->UpdateTick(nKind, 0, 0);
  key->UpdateQuote();
  // Without the clear, the entries already held go into AppendRows together with the new tick
  // count; OnKindsChanged relies on this to extend a growing list.
  if (bClear) m_aryRowEntry.clear();
  const int n = key->GetTickCurrentIndex(nKind);
  ht_table::AppendRows(m_aryRowEntry, n, row->bBanded,
                       [&](int i) { return GetTickInt(nKind, i, FIELD_BAND_GROUP); });
}

// Scans the half-open tick range from nStart to nEnd and stops at the first marker, in either
// letter case. The flag is sticky: a later scan never clears it, only OnCreate does.
void CTickHTCTableWnd::ScanMarker(int nStart, int nEnd) {
  CStockKey* key = GetStockKey();
  int kind = 0;
  if (!key || !ht_table::IsGrowingHTType(GetHTType()) || !GetTickKind(kind)) return;
  std::string text;
  for (int i = nStart; i < nEnd && !m_bShowMarker; ++i) {
    text.clear();
    key->GetTickFieldString(kind, i, FIELD_EXPRICE_KIND, text);  // the marker text of a tick
    if (strcasecmp(text.c_str(), "M") == 0) m_bShowMarker = true;
  }
}

// ---- Layout and scrolling ----

void CTickHTCTableWnd::CalcHeights() {
  // Text can be measured before the window exists, in which case the DC is requested without a
  // window.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  m_nHeaderHeight = std::max(0, CalcTextHeight(&dc, FALSE, FALSE, TRUE));
  m_nRowHeight =
      std::max({0, CalcTextHeight(&dc, FALSE, TRUE, TRUE), CalcTextHeight(&dc, TRUE, TRUE, TRUE)});
}

// Counts whole rows only: a body of 105 pixels with rows of 20 gives 5. A row height still at 0
// gives 0 instead of a division by zero.
int CTickHTCTableWnd::GetVisibleRowCount() const {
  if (m_nRowHeight <= 0) return 0;
  return std::max(m_rcRows.Height() / m_nRowHeight, 0);
}

bool CTickHTCTableWnd::NeedsScrollBar() const {
  return GetVisibleRowCount() < static_cast<int>(m_aryRowEntry.size());
}

bool CTickHTCTableWnd::IsDisplayModeTwo() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame && frame->IsDisplayMode2();
}

void CTickHTCTableWnd::LayoutClient() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  LayoutControls(client.Width(), client.Height());
}

void CTickHTCTableWnd::LayoutControls(int cx, int cy) {
  if (!GetModeData()) return;
  const int type = GetHTType();
  m_rcContent = CRect(0, type == 1 ? kTitleBand : 0, cx, cy);
  // The border takes one pixel on each side. For type 2 in a 200 by 300 client the content is
  // (1,1)-(199,299), the bar covers x 183 to 199 and y 1 to 283, and the order button takes the 16
  // pixels below it.
  m_rcContent.DeflateRect(1, 1);
  const CRect& r = m_rcContent;
  const bool growing = ht_table::IsGrowingHTType(type);
  const int barBottom = growing ? std::max(r.bottom - kBarWidth, r.top) : r.bottom;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd())
    m_pSbVert->MoveWindow(r.right - kBarWidth, r.top, kBarWidth, barBottom - r.top, TRUE);
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd()) {
    if (growing) {
      m_pBtnOrder->MoveWindow(r.right - kBarWidth, barBottom, kBarWidth, kBarWidth, TRUE);
      m_pBtnOrder->ShowWindow(SW_SHOW);
    } else {
      m_pBtnOrder->MoveWindow(0, 0, 0, 0, TRUE);
      m_pBtnOrder->ShowWindow(SW_HIDE);
    }
  }
  m_rcHeader = m_rcRows = r;
  // Header and body share this edge. It is capped at the content's bottom, so a very low window
  // gets an empty body rather than an inverted rectangle.
  m_rcHeader.bottom = m_rcRows.top = std::min(r.top + m_nHeaderHeight, r.bottom);
  // NeedsScrollBar measures m_rcRows, so the body's height must be set by now. Narrowing the body
  // afterwards changes only its width and cannot alter the answer.
  const bool shown = NeedsScrollBar() && !IsDisplayModeTwo();
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  if (shown) m_rcHeader.right = m_rcRows.right = r.right - kBarWidth;
}

// m_sbInfo is kept even when there is no bar control, and scrolling works from this copy. A zeroed
// SCROLLINFO leaves fMask at 0, which makes OnVScroll do nothing.
void CTickHTCTableWnd::SetBarInfo(const SCROLLINFO& si) {
  m_sbInfo = si;
  m_sbInfo.cbSize = sizeof(SCROLLINFO);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->SetScrollInfo(&m_sbInfo, TRUE);
}

void CTickHTCTableWnd::UpdateScrollBar(int nReason) {
  m_nLastRow = static_cast<int>(m_aryRowEntry.size()) - 1;
  const int v = GetVisibleRowCount();
  const bool hasBar = m_pSbVert && m_pSbVert->GetSafeHwnd();
  // Two cases end here. If all rows fit, the scroll state is wiped; if rows exist but the body has
  // no room for even one, the old state stays, so the position is not lost.
  if (!NeedsScrollBar() || v == 0) {
    if (!NeedsScrollBar()) SetBarInfo(SCROLLINFO{});
    if (hasBar) m_pSbVert->ShowWindow(NeedsScrollBar() && !IsDisplayModeTwo() ? SW_SHOW : SW_HIDE);
    return;
  }
  SCROLLINFO si{};
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // nMax is the last row's index, not the count. With 100 rows and 20 visible, the range is 0 to
  // 99, the page 20 and the highest position 80.
  si.nMax = std::max(m_nLastRow, 0);
  si.nPage = static_cast<UINT>(v);
  // Reason 6 keeps the view at the newest rows as the order flips; the others as the lists do.
  si.nPos = std::max(
      CTickTSWnd::CalcScrollPos(nReason, m_sbInfo, m_nLastRow, v, IsLatestAtTop() ? TRUE : FALSE),
      0);
  // The new position is derived from the previous m_sbInfo, so the state may be replaced only
  // after that calculation.
  SetBarInfo(si);
  if (hasBar) m_pSbVert->ShowWindow(IsDisplayModeTwo() ? SW_HIDE : SW_SHOW);
}

void CTickHTCTableWnd::GetVisibleRowRange(bool bNeedsScroll, int& nStart, int& nEnd) const {
  CTickTSWnd::CalcVisibleRange(static_cast<int>(m_aryRowEntry.size()), IsLatestAtTop(),
                               bNeedsScroll, m_sbInfo, &nStart, &nEnd);
}

// Depends on the body width left after the scroll bar's strip is taken off, so the layout has to
// be current.
int CTickHTCTableWnd::GetColumnGap() const {
  int sum = 0;
  for (int w : m_aryColWidth) sum += w;
  return ht_table::HTColumnGap(m_rcRows.Width(), sum, GetColumnCount());
}

// ---- Notices and refreshing ----

void CTickHTCTableWnd::Refresh() {
  int kind = 0;
  GetTickKind(kind);
  ReloadRows(kind, TRUE);
  // The layout follows the reload because the row count decides whether the bar shows, and
  // precedes UpdateScrollBar because the body's height gives the page size.
  LayoutClient();
  UpdateScrollBar(3);
  UpdateColumnWidths();
  RequestRepaint();
}

void CTickHTCTableWnd::OnKindsChanged(int nCount, const short* pKinds) {
  int kind = 0;
  if (!GetStockKey() || !GetModeData() || !GetTickKind(kind)) return;
  // A count of 0 stands for every kind, and pKinds is then not read.
  const bool named = nCount == 0 || std::find(pKinds, pKinds + nCount, kind) != pKinds + nCount;
  const int type = GetHTType();
  if (named) {
    if (ht_table::IsGrowingHTType(type)) {
      ReloadRows(kind, FALSE);
      OnTicksAdded();
    } else if (type == 1 || type == 3) {
      Refresh();
    }
  } else if (type == 1 && GetStockKey()->IsQuoteUpdated() && GetSafeHwnd()) {
    CRect band;
    GetClientRect(&band);
    band.bottom = m_rcContent.top;
    InvalidateRect(&band, TRUE);
  }
}

void CTickHTCTableWnd::OnTicksAdded() {
  // Saved first because UpdateScrollBar overwrites m_nLastRow. Until that call, m_nLastRow and
  // m_sbInfo still describe the list before the new ticks, while m_aryRowEntry already holds them.
  const int before = m_nLastRow;
  const bool top = IsLatestAtTop();
  if (NeedsScrollBar()) {
    const SCROLLINFO si = m_sbInfo;
    // Tells whether the view was following the newest rows. With 100 old rows and a page of 20,
    // position 80 gives 80 + 20 == 99 + 1 and counts as pinned; at position 50 the visible rows do
    // not change and the body is not invalidated.
    const bool pinned =
        si.nPos + static_cast<int>(si.nPage) == m_nLastRow + 1 || (top && si.nPos == 0);
    // A zero page and position mean the list has just outgrown the body. The bar now takes part of
    // the width, so the whole window is redrawn.
    const bool fresh = si.nPage == 0 && si.nPos == 0;
    UpdateScrollBar(3);
    LayoutClient();
    if (GetPageSplitInfo()) {
      NotifyPane(1);
      return;
    }
    if (!GetSafeHwnd()) return;
    if (UpdateColumnWidths() || fresh) {
      InvalidateRect(nullptr, TRUE);
    } else if (pinned) {
      // The rows move under a view that follows the newest ones. The body is drawn whole rather
      // than scrolled: a band's outline would stay drawn across the rows a scroll keeps.
      InvalidateRect(&m_rcRows, TRUE);
    }
    return;
  }
  UpdateScrollBar(3);
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  if (!GetSafeHwnd()) return;
  if (UpdateColumnWidths()) {
    InvalidateRect(nullptr, TRUE);
  } else {
    CRect body = m_rcRows;
    // With the oldest row on top, rows above the former last one keep their place. If that row had
    // index 4 and rows are 20 high, drawing starts 80 pixels down and includes that row again.
    // With the newest on top every row shifts, so the whole body is redrawn.
    if (!top && before >= 0) body.top = std::min(body.bottom, body.top + before * m_nRowHeight);
    InvalidateRect(&body, TRUE);
  }
}

void CTickHTCTableWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // The two exchange notices are handled without looking at the record; all others need one.
  if (!pRecord && nType != MVS_ExchChange && nType != MVS_ExchSymbolChage) return;
  std::string current;
  if (CStockKey* key = GetStockKey()) {
    key->GetReadID(current);
    if (current.empty()) key->GetID(current);
  }
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (bCurrent) Refresh();
      return;
    case MVS_Sunrise:
    case MVS_SymbolTickListChange:
      if (!current.empty() && HtcRecordSymbol(nType, pRecord) == current) Refresh();
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (current.empty() || HtcRecordSymbol(nType, pRecord) != current) return;
      const CDataNotice notice(nType, pRecord);
      std::vector<short> kinds;
      for (int i = 0; i < notice.FieldCount(); ++i)
        kinds.push_back(static_cast<short>(notice.FieldAt(i)));
      // A notice without fields gives a count of 0, which OnKindsChanged takes as all kinds.
      const int count = static_cast<int>(kinds.size());
      OnKindsChanged(count, kinds.data());
      return;
    }
    default:
      return;
  }
}

void CTickHTCTableWnd::OnSymbolChanged() {
  std::fill(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
  // ReloadRows returns before its own clear when there is no stock key, so the old symbol's rows
  // have to be dropped here.
  m_aryRowEntry.clear();
  int kind = 0;
  if (GetTickKind(kind)) ReloadRows(kind, TRUE);
  LayoutClient();
  UpdateScrollBar(1);
  UpdateColumnWidths();
  if (GetModeData() && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    GetPaneBufferDC(client.Width(), client.Height(), 0);
  }
  if (GetScheme() && m_pSbVert && m_pSbVert->GetSafeHwnd())
    m_pSbVert->ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickHTCTableWnd::OnFontChanged() {
  std::fill(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
  m_aryRowEntry.clear();
  // Must come before the reload: layout and page size are computed from these heights.
  CalcHeights();
  ReloadAndLayout();
}

void CTickHTCTableWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (!scheme || scheme->GetStyle() < 0) return;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ColorSetChange(scheme->GetStyle());
  m_pBrBack = std::make_unique<CBrush>(GetSchemeColor(scheme, 20));
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickHTCTableWnd::OnActivate(BOOL bShown) {
  if (!bShown) return;
  // The order is synced first because the scroll position depends on it, and the heights are
  // measured before OnSymbolChanged lays the window out.
  SyncLatestAtTop(FALSE, FALSE);
  std::fill(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
  m_aryRowEntry.clear();
  CalcHeights();
  OnColorChanged();
  OnSymbolChanged();
}

void CTickHTCTableWnd::OnDataReload() { ReloadAndLayout(); }

// Same sequence as Refresh, but with scroll reason 2 and a direct invalidation of the window.
void CTickHTCTableWnd::ReloadAndLayout() {
  int kind = 0;
  GetTickKind(kind);
  ReloadRows(kind, TRUE);
  LayoutClient();
  UpdateScrollBar(2);
  UpdateColumnWidths();
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// ---- Order ----

void CTickHTCTableWnd::SyncLatestAtTop(BOOL bToggle, BOOL bNotify) {
  CWnd* pane = FindParentPane(nullptr);
  CTickModeData* mode = GetModeData();
  if (!pane || !mode) return;
  // The mode data owns the setting: a toggle is written there, then read back into m_bLatestAtTop.
  // Without a pane or mode data neither changes.
  if (bToggle) mode->SetLatestAtTop(mode->GetLatestAtTop() ? 0 : 1);
  m_bLatestAtTop = mode->GetLatestAtTop() != 0;
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd()) {
    // The check is inverted: checked means oldest first.
    m_pBtnOrder->SetCheck(m_bLatestAtTop ? 0 : 1);
    if (m_pTtOrder && m_pTtOrder->GetSafeHwnd()) {
      const std::string tip =
          win::LoadStringText(m_bLatestAtTop ? kHtcTipNewestFirst : kHtcTipOldestFirst);
      // The tool is removed and added again so that the tip's text follows the new order.
      m_pTtOrder->DelTool(m_pBtnOrder.get());
      m_pTtOrder->AddTool(m_pBtnOrder.get(), tip.c_str());
    }
  }
  // OnActivate syncs without notifying, so merely showing the window does not mark the page as
  // modified.
  if (!bNotify) return;
  // The row order is saved with the page.
  MarkPageModifiedFrom(pane);
}

void CTickHTCTableWnd::OnToggleOrder() {
  if (!ht_table::IsGrowingHTType(GetHTType())) return;
  SyncLatestAtTop(TRUE, TRUE);
  // The rows are not reloaded. The order enters through IsLatestAtTop when the position and
  // visible range are computed, so the sync has to come first.
  UpdateScrollBar(6);
  UpdateColumnWidths();
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

BOOL CTickHTCTableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kOrderButtonId) {
    OnToggleOrder();
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

HBRUSH CTickHTCTableWnd::OnCtlColor(CDC* pDC) {
  if (pDC) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
  }
  // The brush stays owned by m_pBrBack; whoever receives the handle must not delete it.
  return m_pBrBack ? static_cast<HBRUSH>(*m_pBrBack) : nullptr;
}

BOOL CTickHTCTableWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The WM_CTLCOLOR messages have consecutive numbers, so one range test covers them all; wParam
  // carries the control's HDC.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    *pResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam))));
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Window ----

int CTickHTCTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from here or from any step below makes the window's creation fail. Each control
  // moves into its member only once created, except the tool tip, which is created in place.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                   GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  m_pSbVert = std::move(bar);
  m_pBrBack = std::make_unique<CBrush>(GetSchemeColor(GetScheme(), 20));
  auto button = std::make_unique<CQOTwoStateBtn>();
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0),
                      this, kOrderButtonId))
    return -1;
  button->InitBitmap(kHtcOrderBitmap, 16, 16, 0);
  button->SetStyle(2);
  button->ShowWindow(SW_SHOW);
  m_pBtnOrder = std::move(button);
  m_bShowMarker = false;
  m_pTtOrder = std::make_unique<CToolTipCtrl>();
  if (!m_pTtOrder->Create(this, 0)) return -1;
  CalcHeights();
  return 0;
}

void CTickHTCTableWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its last layout and scroll state and only hides the bar.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) {
    LayoutControls(cx, cy);
    UpdateScrollBar(4);
    UpdateColumnWidths();
    GetPaneBufferDC(cx, cy, 0);
    InvalidateRect(nullptr, TRUE);
  } else if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    m_pSbVert->ShowWindow(SW_HIDE);
  }
}

void CTickHTCTableWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  SendKeyAsVScroll(this, nChar, m_pSbVert.get());
}

void CTickHTCTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const SCROLLINFO si = m_sbInfo;
  if (si.fMask == 0) return;
  const int pos = ScrolledListPos(si, nSBCode, nPos, m_pSbVert.get());
  if (pos == si.nPos) return;
  // Range and page are carried over, so only the position changes.
  SCROLLINFO moved = si;
  moved.nPos = pos;
  SetBarInfo(moved);
  // Changed widths shift the header too, so everything is redrawn. Otherwise only the body is
  // drawn, at once and without waiting for a paint message.
  if (UpdateColumnWidths()) {
    InvalidateRect(nullptr, TRUE);
    return;
  }
  CClientDC dc(this);
  DrawContent(&dc, m_rcRows);
}
