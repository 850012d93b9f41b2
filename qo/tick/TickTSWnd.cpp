/*
 * Keeps the rows of a tick list for one symbol, merges a second list of ticks into them and ties
 * them to a scroll position. Notices, symbol changes and settings lead to InitTickIndexArray,
 * which fills m_aryRowIndex; the scroll state, the layout and the column widths are then brought
 * up to date before a repaint. m_sbInfo holds the scroll position that the drawing code turns into
 * a range of rows. A row is stored as a tick reference: an index of 0 or more in m_nTickList, or
 * the complement of an index in kExPriceTickList.
 */
#include "qo/tick/TickTSWnd.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/ZAVBaseWnd.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickTSWnd, CTickChildWnd)

namespace {

// These two strings have a double use: InitTickIndexArray recognises mark ticks by comparing their
// text with them, and DrawPriceCell shows them as labels.
constexpr UINT kTsMarkA = 39136;
constexpr UINT kTsMarkB = 39137;
constexpr UINT kTsTipNewestFirst = 39148;
constexpr UINT kTsTipOldestFirst = 39149;
constexpr UINT kTsOrderBitmap = 7656;

// The time-and-sales window starts from the bid/ask window's column layouts.
static_assert(CTickTSWnd::kLayoutCount == ZAVBaseWnd::kLayoutCount &&
              CTickTSWnd::kMaxColumns == ZAVBaseWnd::kMaxColumns);

// Decides whether a merged tick becomes a row: a time of 0, below 0, above 86400 or FIELD_NO_VALUE
// keeps it out of the list.
bool IsValidTickTime(int t) { return t != FIELD_NO_VALUE && t >= 1 && t <= 86400; }

// The symbol id at the head of a sunrise, quote or tick-list notice.
std::string TsRecordSymbol(const void* pRecord) {
  // The type passed here is fixed because only the symbol is read; the notice's own type matters
  // for its fields, not for this.
  return CDataNotice(MVS_SymbolChange, pRecord).Symbol();
}

}  // namespace

CTickTSWnd::CTickTSWnd() : m_aryColWidth(kMaxColumns, 0) {
  // Each window has its own copy of the layout tables. The copies are sized by the destination,
  // which relies on the equal dimensions asserted above.
  std::memcpy(m_aryLayoutField, ZAVBaseWnd::kLayoutFields, sizeof m_aryLayoutField);
  std::memcpy(m_aryLayoutCount, ZAVBaseWnd::kLayoutColumns, sizeof m_aryLayoutCount);
}

CTickTSWnd::~CTickTSWnd() = default;

// ---- Rules ----

// The time-and-sales lists share one layout choice by symbol type.
int CTickTSWnd::GetLayoutIndexOf(int nSymbolType) {
  return ZAVBaseWnd::GetLayoutIndex(nSymbolType);
}

BOOL CTickTSWnd::HasExPriceTicks(CStockKey* pKey) {
  // Only symbol type 16 qualifies, and then only with sub type 2, 201 to 205 or 301 to 304.
  if (!pKey || pKey->GetSymbolType() != 16) return FALSE;
  const int sub = pKey->GetSubType();
  return sub == 2 || (sub >= 201 && sub <= 205) || (sub >= 301 && sub <= 304);
}

BOOL CTickTSWnd::RequestExPriceTicks(CStockKey* pKey, BOOL bWanted) {
  // Callers pass the result of TakesExPriceTicks as bWanted, so a symbol without such ticks causes
  // no request. A null key is accepted.
  if (!bWanted || !pKey) return FALSE;
  pKey->UpdateTick(kExPriceTickList, 0, 0);
  return TRUE;
}

int CTickTSWnd::CalcColumnGap(int nWidth, int nWidthSum, int nCount) {
  // Fewer than two columns have no gap, and the division below would fail for one. For a width of
  // 300 and four columns totalling 180, the gap is 120 / 3 = 40; with a total of 290 it would be 3
  // and is raised to 10.
  if (nCount < 2) return 0;
  return std::clamp((nWidth - nWidthSum) / (nCount - 1), 10, 70);
}

// *pFirst is the row at the top of the screen and *pLast the one at the bottom, so *pFirst is the
// larger with the newest on top. Both stay -1 when there is nothing to show.
void CTickTSWnd::CalcVisibleRange(int nRows, BOOL bLatestAtTop, BOOL bScrolling,
                                  const SCROLLINFO& si, int* pFirst, int* pLast) {
  *pFirst = *pLast = -1;
  if (nRows <= 0) return;
  if (!bScrolling) {
    *pFirst = bLatestAtTop ? nRows - 1 : 0;
    *pLast = bLatestAtTop ? 0 : nRows - 1;
    return;
  }
  // A zero mask means that no scroll position has been set yet, so no range can be derived.
  if (si.fMask == 0) return;
  const int page = static_cast<int>(si.nPage);
  // With 100 rows and a page of 10, position 0 shows rows 99 to 90 and position 90 shows 9 to 0.
  // The page - 1 term keeps a full page on screen when the position is too large. With the oldest
  // on top, position 90 shows 90 to 99.
  if (bLatestAtTop) {
    *pFirst = std::max({nRows - 1 - si.nPos, page - 1, 0});
    *pLast = std::max(*pFirst - page + 1, 0);
  } else {
    *pFirst = std::max(si.nPos, 0);
    *pLast = std::min(si.nPos + page - 1, nRows - 1);
  }
}

// nReason comes from UpdateScrollBar's callers: 1 for a new symbol, 2 fonts, 3 new or rebuilt
// ticks, 4 a resize, 5 a reload and 6 a changed order. old must be the state before the update,
// since it shows where the user was.
int CTickTSWnd::CalcScrollPos(int nReason, const SCROLLINFO& old, int nLastRow, int nVisible,
                              BOOL bLatestAtTop) {
  // The last position that still fills the page: last row 99 with 10 visible rows gives 90.
  const int maxPos = nLastRow - nVisible + 1;
  const int fresh = bLatestAtTop ? 0 : maxPos;
  // True when the old page reached the end of the old range, such as position 90, page 10 and
  // maximum 99. If row 100 then arrives, the position follows to 91 instead of staying at 90.
  const bool atEnd = old.nMax == old.nPos + static_cast<int>(old.nPage) - 1;
  const int kept = old.nPos >= maxPos ? maxPos : old.nPos;
  switch (nReason) {
    case 1:
    case 5:
      return fresh;
    case 2:
    case 3:
    case 4:
      if (old.fMask == 0) return fresh;
      return atEnd ? maxPos : kept;
    case 6:
      // After a change of order, a view that was at either end goes to the newest rows; one in the
      // middle keeps its position number, limited to the range.
      return old.nPos == 0 || atEnd ? fresh : kept;
    default:
      return old.nPos;
  }
}

// ---- Ticks ----

int CTickTSWnd::GetTickText(int nTickRef, int nField, std::string& text, int nFormat) {
  // The complement is used because index 0 has no negative: ~0 is -1 and ~5 is -6, so the sign
  // alone tells the lists apart. Without a symbol the value is 0 and text is left as it was.
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  return nTickRef >= 0
             ? key->GetTickFieldString(m_nTickList, nTickRef, nField, text, nFormat)
             : key->GetTickFieldString(kExPriceTickList, ~nTickRef, nField, text, nFormat);
}

int CTickTSWnd::GetTickValue(int nTickRef, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  return nTickRef >= 0 ? key->GetTickField(m_nTickList, nTickRef, nField)
                       : key->GetTickField(kExPriceTickList, ~nTickRef, nField);
}

BOOL CTickTSWnd::IsTickUpdated(int nTickList) {
  CStockKey* key = GetStockKey();
  return key ? key->IsTickUpdated(nTickList) : FALSE;
}

// Merges both tick lists and appends the new entries to the rows. With bClear it starts from
// nothing; otherwise the m_nTickDone and m_nExTickDone counters mark where the previous run
// stopped, so only later ticks are read. Changing the symbol or list without bClear would mix old
// indexes with new ones.
void CTickTSWnd::InitTickIndexArray(BOOL bClear) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const CAppHost* app = GetAppHost();
  const bool timed = app && app->IsLogPerformance();
  const auto start = std::chrono::steady_clock::now();

  if (bClear) {
    m_nExTickDone = m_nExTickMerged = 0;
    m_aryOriTickMergePriceIndex.clear();
    m_setMarkATick.clear();
    m_setMarkBTick.clear();
  }
  m_strMarkA = win::LoadStringText(kTsMarkA);
  m_strMarkB = win::LoadStringText(kTsMarkB);

  const int m = TakesExPriceTicks(key) ? key->GetTickCurrentIndex(kExPriceTickList) : 0;
  std::vector<std::pair<int, int>> aryTickExPriceIndex;
  // The count can be lower than at the previous run; the test keeps a negative number from being
  // turned into a huge size.
  if (m - m_nExTickDone > 0) aryTickExPriceIndex.reserve(static_cast<size_t>(m - m_nExTickDone));
  std::string text;
  for (int i = m_nExTickDone; i < m; ++i) {
    text.clear();
    // A tick's mark text, and the position the marked tick merges at.
    GetTickText(~i, FIELD_EXPRICE_KIND, text, 0);
    const int position = GetTickValue(~i, FIELD_EXPRICE_POSITION);
    // A mark tick doesn't become a row. Its position goes into a set, and the ordinary tick with
    // that index is labelled when drawn. Other ticks are merged only if they have a positive time.
    if (text == m_strMarkA)
      m_setMarkATick.insert(position);
    else if (text == m_strMarkB)
      m_setMarkBTick.insert(position);
    else if (GetTickValue(~i, FIELD_TIME) > 0)
      aryTickExPriceIndex.emplace_back(position, i);
  }
  // Sorts by position, then by index, which the backward insertion below depends on.
  std::stable_sort(aryTickExPriceIndex.begin(), aryTickExPriceIndex.end());

  if (bClear) {
    m_aryOriTickMergePriceIndex.clear();
    m_nTickDone = 0;
  }
  const int n = key->GetTickCurrentIndex(m_nTickList);
  for (int r = m_nTickDone; r < n; ++r) m_aryOriTickMergePriceIndex.push_back(r);
  // A list that shrank without a rebuild must not hand its old indexes in twice when it grows.
  m_nTickDone = std::max(n, m_nTickDone);

  // From the last pair to the first, so the targets of the earlier ones stay valid; pairs of one
  // position end up in ascending index order.
  std::vector<int> work = m_aryOriTickMergePriceIndex;
  // Example: with 0, 1, 2, 3 and the pairs (1, 0), (1, 1), (3, 2), the entries -3, -2 and -1 go in
  // at 3, 1 and 1. The result is 0, -1, -2, 1, 2, -3, 3.
  for (int i = static_cast<int>(aryTickExPriceIndex.size()) - 1; i >= 0; --i) {
    const auto& [position, index] = aryTickExPriceIndex[static_cast<size_t>(i)];
    // Positions don't count the entries merged by earlier runs, so that number is added. The wider
    // type keeps the sum from overflowing.
    const long long target = static_cast<long long>(m_nExTickMerged) + position;
    // A missing or negative position would index before the array: kept at the end as well.
    if (target > static_cast<long long>(work.size()) || target < 0) {
      work.push_back(~index);
      QoLog().Write(QOLOG_TRACE,
                    "CTickTSWnd: aryOriTickMergePriceIndex.size = %d, i = %d, "
                    "aryTickExPriceIndex[i].first = %d, aryTickExPriceIndex[i].second = %d",
                    static_cast<int>(work.size()), i, position, index);
    } else {
      work.insert(work.begin() + static_cast<std::ptrdiff_t>(target), ~index);
    }
  }
  // Raised only after the loop, so all pairs of one run are placed from the same base.
  m_nExTickMerged += static_cast<int>(aryTickExPriceIndex.size());
  m_aryOriTickMergePriceIndex = work;
  const int read = m - m_nExTickDone;
  m_nExTickDone = m;

  if (bClear) {
    m_aryPrevMergeIndex.clear();
    m_aryRowIndex.clear();
  }
  if (timed) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    QoLog().Write(QOLOG_INFO,
                  "Pane1d InitTickIndexArray, Add %d Ticks of TI_EXPRICE(Size : %d) over "
                  "elapse([%d]millisecs)!, ClearData : %s",
                  std::max(read, 0), m, static_cast<int>(ms), bClear ? "true" : "false");
  }
  // After a rebuild the previous list is empty, so every merged entry is offered to AppendRows. If
  // the merged list didn't grow, the rows stay as they are.
  if (m_aryPrevMergeIndex.size() < work.size()) {
    AppendRows(static_cast<int>(m_aryPrevMergeIndex.size()), static_cast<int>(work.size()), work);
    m_aryPrevMergeIndex = work;
  } else {
    QoLog().Write(QOLOG_TRACE,
                  "CTickTSWnd InitTickIndexArray nUpdateTickBegin = %d, nUpdateTickEnd = %d",
                  static_cast<int>(m_aryPrevMergeIndex.size()), static_cast<int>(work.size()));
  }
}

// Entries without a valid time are left out, so a row number is not a position in the merged list.
// Code that needs the tick must go through m_aryRowIndex.
void CTickTSWnd::AppendRows(int nBegin, int nEnd, const std::vector<int>& merged) {
  nEnd = std::min(nEnd, static_cast<int>(merged.size()));
  for (int k = std::max(nBegin, 0); k < nEnd; ++k) {
    const int ref = merged[static_cast<size_t>(k)];
    if (IsValidTickTime(GetTickValue(ref, FIELD_TIME))) m_aryRowIndex.push_back(ref);
  }
}

// ---- Rows and scrolling ----

int CTickTSWnd::GetVisibleRowCount() const {
  // Counts complete rows only: a height of 205 with rows of 20 gives 10. The test also guards the
  // division before CalcHeights has run.
  if (m_nRowHeight <= 0) return 0;
  const int v = m_rcRows.Height() / m_nRowHeight;
  return v > 0 ? v : 0;
}

BOOL CTickTSWnd::NeedsScrollBar() const {
  // Equal counts need no bar. If not even one row fits, any row at all makes the answer TRUE,
  // which is why UpdateScrollBar handles a count of 0 separately.
  return static_cast<unsigned>(GetVisibleRowCount()) < static_cast<unsigned>(GetRowCount());
}

void CTickTSWnd::GetVisibleRowRange(BOOL bScrolling, int& nFirst, int& nLast) const {
  CalcVisibleRange(GetRowCount(), m_bLatestAtTop, bScrolling, m_sbInfo, &nFirst, &nLast);
}

// m_sbInfo is the state that the rest of the class reads; the control only receives a copy.
// Scrolling therefore works from the same numbers even while the bar is hidden or not yet created.
void CTickTSWnd::SetBarInfo(const SCROLLINFO& si) {
  m_sbInfo = si;
  m_sbInfo.cbSize = sizeof(SCROLLINFO);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->SetScrollInfo(&m_sbInfo, TRUE);
}

void CTickTSWnd::UpdateScrollBar(int nReason) {
  m_nLastRow = GetRowCount() - 1;
  const int v = GetVisibleRowCount();
  const bool hasBar = m_pSbVert && m_pSbVert->GetSafeHwnd();
  if (!NeedsScrollBar()) {
    // An empty structure has a zero mask, which the other methods take to mean that there is no
    // scroll position.
    SetBarInfo(SCROLLINFO{});
    if (hasBar) m_pSbVert->ShowWindow(SW_HIDE);
    return;
  }
  // The second display mode keeps the bar hidden and the table at full width.
  const int show = GetModeData() && IsDisplayModeTwo() ? SW_HIDE : SW_SHOW;
  if (v == 0) {
    if (hasBar) m_pSbVert->ShowWindow(show);
    return;
  }
  SCROLLINFO si{};
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(m_nLastRow, 0);
  si.nPage = static_cast<UINT>(v);
  // CalcScrollPos must see the old m_sbInfo, so it is called before SetBarInfo overwrites it.
  si.nPos = CalcScrollPos(nReason, m_sbInfo, m_nLastRow, v, m_bLatestAtTop);
  SetBarInfo(si);
  if (hasBar) m_pSbVert->ShowWindow(show);
}

// Zero widths make the next measurement count as a change, so columns can become narrower after a
// new font or symbol.
void CTickTSWnd::ResetColumnWidths() { std::fill(m_aryColWidth.begin(), m_aryColWidth.end(), 0); }

void CTickTSWnd::RecalcClientLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  RecalcLayout(client.Width(), client.Height());
}

void CTickTSWnd::OnTicksAdded() {
  // Both this value and the scroll state are read first, because UpdateScrollBar replaces them and
  // the test for the newest rows needs the old ones.
  const int previous = m_nLastRow;
  if (NeedsScrollBar()) {
    const SCROLLINFO si = m_sbInfo;
    const bool atNewest =
        previous == si.nPos + static_cast<int>(si.nPage) - 1 || (m_bLatestAtTop && si.nPos == 0);
    // No page size yet means that the list has only now outgrown the window, so it must be
    // repainted.
    const bool emptyBar = si.nPos == 0 && si.nPage == 0;
    UpdateScrollBar(3);
    // The bar may just have appeared, which narrows the header and rows; the widths and the
    // repaint depend on that.
    RecalcClientLayout();
    if (GetPageSplitInfo()) {
      NotifyPane(1);
      return;
    }
    const BOOL changed = UpdateColumnWidths(TRUE, TRUE);
    // Scrolled away from the newest rows: new data leave the view alone.
    if ((changed || emptyBar || atNewest) && GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
    return;
  }
  UpdateScrollBar(3);
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  UpdateColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// ---- Protocol ----

BOOL CTickTSWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the window's own painting from covering the scrollbar and the order button, which are
  // its children.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickTSWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto bar = std::make_unique<CFlatScrollbar>();
  // Each control is handed to its member only after it has been created, and a failure returns -1,
  // which stops the creation of the window.
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                   GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  m_pSbVert = std::move(bar);
  if (CStockKey* key = GetStockKey()) m_nLayout = GetLayoutIndex(key->GetSymbolType());
  // The layout done by the first OnSize needs the header and row heights.
  CalcHeights();
  auto button = std::make_unique<CQOTwoStateBtn>();
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0),
                      this, kOrderButtonId))
    return -1;
  button->InitBitmap(kTsOrderBitmap, 16, 16, 0);
  button->SetStyle(2);
  button->ShowWindow(SW_SHOW);
  m_pBtnOrder = std::move(button);
  m_pTtOrder = std::make_unique<CToolTipCtrl>();
  m_pTtOrder->Create(this, 0);
  return 0;
}

void CTickTSWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // The layout comes first because it sets the number of visible rows, which the scrollbar uses;
  // the widths come last because they measure the rows in view. A minimised or empty window keeps
  // its state and only hides the bar.
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) {
    RecalcLayout(cx, cy);
    UpdateScrollBar(4);
    UpdateColumnWidths(TRUE, TRUE);
    InvalidateRect(nullptr, TRUE);
  } else if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    m_pSbVert->ShowWindow(SW_HIDE);
  }
}

void CTickTSWnd::OnSymbolChanged() {
  ResetColumnWidths();
  if (CStockKey* key = GetStockKey()) {
    // The layout must match the new symbol before any widths are measured, since it decides which
    // fields are columns.
    m_nLayout = GetLayoutIndex(key->GetSymbolType());
    RequestExPriceTicks(key, TakesExPriceTicks(key));
  }
  InitTickIndexArray(TRUE);
  RecalcClientLayout();
  m_nLastRow = -1;
  // Reason 1 goes to the newest rows instead of keeping the position of the previous symbol.
  UpdateScrollBar(1);
  UpdateColumnWidths(TRUE, TRUE);
  if (GetScheme() && m_pSbVert && m_pSbVert->GetSafeHwnd())
    m_pSbVert->ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSWnd::RebuildOnNotice() {
  CStockKey* key = GetStockKey();
  RequestExPriceTicks(key, TakesExPriceTicks(key));
  // Remembered so that a later MVS_SymbolChange repaints only if the reference price really
  // differs.
  m_lRefPrice = key ? key->GetField(FIELD_REF_PRICE) : m_lRefPrice;
  InitTickIndexArray(TRUE);
  m_nLastRow = -1;
  UpdateScrollBar(3);
  UpdateColumnWidths(TRUE, TRUE);
  RecalcClientLayout();
  RequestRepaint();
}

void CTickTSWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CStockKey* key = GetStockKey();
  if (!key) {
    RequestRepaint();
    return;
  }
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (bCurrent) RebuildOnNotice();
      return;
    case MVS_Sunrise:
      if (pRecord) {
        const std::string symbol = TsRecordSymbol(pRecord);
        if (symbol == id || symbol == readId) RebuildOnNotice();
      }
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (!pRecord) return;
      const std::string symbol = TsRecordSymbol(pRecord);
      // The read id takes precedence over the plain id if there is one, and case is ignored. If
      // both are empty, the notice is accepted.
      const std::string& current = readId.empty() ? id : readId;
      if (!current.empty() && strcasecmp(symbol.c_str(), current.c_str()) != 0) return;
      const CDataNotice notice(nType, pRecord);
      // A notice without a field list doesn't say what changed, so it counts as a change.
      // Otherwise one of the two tick lists must be named.
      bool changed = notice.FieldCount() == 0;
      for (int i = 0; i < notice.FieldCount(); ++i) {
        const int list = notice.FieldAt(i);
        if (list == kExPriceTickList && TakesExPriceTicks(key)) {
          RequestExPriceTicks(key, TRUE);
          changed = true;
        } else if (list == m_nTickList) {
          changed = true;
        }
      }
      if (nType == MVS_SymbolChange) {
        const int32_t ref = key->GetField(FIELD_REF_PRICE);
        // Type 6 with sub type 1 accepts 0 and negative reference prices; for the others, only a
        // positive one is valid.
        const bool valid =
            key->GetSymbolType() == 6 && key->GetSubType() == 1 ? ref != FIELD_NO_VALUE : ref > 0;
        if (valid && ref != m_lRefPrice) {
          m_lRefPrice = ref;
          if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
        }
        // The limits choose the colours of prices already on screen, so a change needs a repaint
        // even without new ticks.
        if (key->GetField(FIELD_UPPER_LIMIT) != m_lLimitUp ||
            key->GetField(FIELD_LOWER_LIMIT) != m_lLimitDown) {
          m_lLimitUp = key->GetField(FIELD_UPPER_LIMIT);
          m_lLimitDown = key->GetField(FIELD_LOWER_LIMIT);
          if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
        }
      }
      if (changed) {
        InitTickIndexArray(FALSE);
        OnTicksAdded();
      }
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!pRecord) return;
      const std::string symbol = TsRecordSymbol(pRecord);
      if (strcasecmp(symbol.c_str(), id.c_str()) != 0 &&
          strcasecmp(symbol.c_str(), readId.c_str()) != 0)
        return;
      const int list = CDataNotice(nType, pRecord).FieldAt(0);
      if (list == kExPriceTickList && TakesExPriceTicks(key))
        RequestExPriceTicks(key, TRUE);
      else if (list != m_nTickList)
        return;
      // The list itself has changed, so stored indexes may no longer fit and everything is
      // rebuilt, unlike the appending done for new ticks.
      InitTickIndexArray(TRUE);
      RecalcClientLayout();
      UpdateScrollBar(3);
      UpdateColumnWidths(TRUE, TRUE);
      RequestRepaint();
      return;
    }
    default:
      return;
  }
}

void CTickTSWnd::OnFontChanged() {
  ResetColumnWidths();
  // The heights come before the layout, which places the rows below the header, and before the
  // scrollbar, which counts rows by their height.
  CalcHeights();
  RecalcClientLayout();
  UpdateScrollBar(2);
  UpdateColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSWnd::OnColorChanged() {
  if (!GetScheme()) return;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSWnd::ApplyOrderSetting() {
  const std::string tip =
      win::LoadStringText(m_bLatestAtTop ? kTsTipNewestFirst : kTsTipOldestFirst);
  if (m_pBtnOrder && m_pBtnOrder->GetSafeHwnd()) {
    // The button is unchecked with the newest on top and checked with the oldest on top.
    m_pBtnOrder->SetCheck(m_bLatestAtTop ? 0 : 1);
    // Adding the button again replaces its text.
    ToolTipAddWindowTool(m_pTtOrder.get(), m_pBtnOrder.get(), tip);
  }
}

void CTickTSWnd::OnActivate(BOOL bShown) {
  if (!FindParentPane(nullptr)) return;
  if (CTickModeData* settings = GetModeData()) {
    // The order is taken from the settings before OnSymbolChanged runs, because the scroll
    // position and visible range depend on it.
    m_bLatestAtTop = settings->GetLatestAtTop() ? TRUE : FALSE;
    ApplyOrderSetting();
  }
  ResetColumnWidths();
  CalcHeights();
  if (bShown) OnSymbolChanged();
}

void CTickTSWnd::OnDataReload() {
  ResetColumnWidths();
  RecalcClientLayout();
  UpdateScrollBar(5);
  UpdateColumnWidths(TRUE, TRUE);
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Draws at once through a client context instead of waiting for a paint message.
  DrawList(&dc, &client);
}

void CTickTSWnd::OnToggleOrder() {
  CWnd* pane = FindParentPane(nullptr);
  if (!pane) return;
  if (CTickModeData* settings = GetModeData()) {
    settings->SetLatestAtTop(settings->GetLatestAtTop() ? 0 : 1);
    // Read back from the settings, so the window shows the value that was actually stored. It must
    // be set before UpdateScrollBar, which uses the new order.
    m_bLatestAtTop = settings->GetLatestAtTop() ? TRUE : FALSE;
    ApplyOrderSetting();
    // The row order is saved with the page.
    MarkPageModifiedFrom(pane);
  }
  UpdateScrollBar(6);
  UpdateColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

BOOL CTickTSWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kOrderCommand) {
    OnToggleOrder();
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

void CTickTSWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const SCROLLINFO si = m_sbInfo;
  if (si.fMask == 0) return;
  const int pos = ScrolledListPos(si, nSBCode, nPos, m_pSbVert.get());
  if (pos == si.nPos) return;
  SCROLLINFO moved = si;
  moved.nPos = pos;
  SetBarInfo(moved);
  // Other rows may need wider columns. The header then moves as well, so the whole window is
  // repainted; otherwise redrawing the rows is enough.
  if (UpdateColumnWidths(TRUE, TRUE)) {
    InvalidateRect(nullptr, TRUE);
    return;
  }
  // Only the rows move.
  CClientDC dc(this);
  DrawList(&dc, &m_rcRows);
}

void CTickTSWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  SendKeyAsVScroll(this, nChar, m_pSbVert.get());
}

void CTickTSWnd::ScrollToTick(int nTickRef) {
  if (MoveToTick(nTickRef)) RedrawScrolledRows();
}

// Changes only the scroll state and leaves drawing to the caller. FALSE means no scroll range, a
// tick that isn't a row, or a position that is already right.
BOOL CTickTSWnd::MoveToTick(int nTickRef) {
  const SCROLLINFO si = m_sbInfo;
  if (si.fMask == 0) return FALSE;
  const auto it = std::find(m_aryRowIndex.begin(), m_aryRowIndex.end(), nTickRef);
  if (it == m_aryRowIndex.end()) return FALSE;
  const int k = static_cast<int>(it - m_aryRowIndex.begin());
  const int page = static_cast<int>(si.nPage);
  int pos = 0;
  if (m_bLatestAtTop) {
    // With a maximum of 99, a page of 10 and k = 50, the position is 99 - 50 - 10 + 1 = 40, which
    // shows rows 59 to 50. For k = 95 the result would be -5 and becomes 0.
    pos = std::max(si.nMax - k - page + 1, 0);  // row k at the bottom
  } else {
    pos = k;  // row k at the top
    // Near the end a row can't reach the top without leaving empty space: k = 95 is limited to
    // position 90.
    if (pos >= si.nMax - page + 1) pos = si.nMax - page + 1;
  }
  if (pos == si.nPos) return FALSE;
  SCROLLINFO moved = si;
  moved.nPos = pos;
  SetBarInfo(moved);
  return TRUE;
}

void CTickTSWnd::RedrawScrolledRows() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  if (UpdateColumnWidths(TRUE, TRUE)) {
    CRect client;
    GetClientRect(&client);
    DrawList(&dc, &client);
  } else {
    DrawList(&dc, &m_rcRows);
  }
}

BOOL CTickTSWnd::IsDisplayModeTwo() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // A window without such a main frame counts as not being in this mode, so its scrollbar is shown
  // when needed.
  return frame && frame->IsDisplayMode2();
}
