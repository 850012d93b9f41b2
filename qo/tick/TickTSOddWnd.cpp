/*
 * Keeps a scrolling list of a symbol's odd-lot ticks in step with its data, its window size and
 * the user's choice between two tick lists. Data notices, resizing, font changes and list switches
 * end in much the same steps: lay out the client area, recompute the scroll state, measure the
 * columns, then repaint. m_bSimList decides which tick list, column layout and row count apply,
 * and m_bLastPinned takes the newest trade out of the rows. m_sbInfo is the window's own scroll
 * state, on which new positions are based. The tick lists must be requested from the stock key
 * before they fill, and are given up when the window is deactivated.
 */
#include "qo/tick/TickTSOddWnd.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickTSWnd.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickTSOddWnd, CTickChildWnd)

namespace {

constexpr UINT kOddTradesText = 64801;
constexpr UINT kOddMatchesText = 64816;

// The record is wrapped as a MVS_SymbolChange notice whatever its real type, because only the
// symbol is read from it.
std::string OddRecordSymbol(const void* pRecord) {
  return CDataNotice(MVS_SymbolChange, pRecord).Symbol();
}

}  // namespace

CTickTSOddWnd::CTickTSOddWnd() : m_aryColWidth(kMaxColumns, 0) {
  // One row per layout index, as GetLayoutIndex returns it: 0 for trades, 1 for trial matches. The
  // second layout has no total volume, so its seventh slot is 0 and its count below is 6. Counts
  // and table must change together.
  static constexpr int kFields[kLayoutCount][kMaxColumns] = {
      {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_ODD_PRICE_DIFF,
       FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME},
      {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_ODD_PRICE_DIFF,
       FIELD_TICK_VOLUME, 0}};
  // A raw copy, which works only while the table and m_aryLayoutField have the same element type
  // and dimensions.
  std::memcpy(m_aryLayoutField, kFields, sizeof m_aryLayoutField);
  m_aryLayoutCount[0] = 7;
  m_aryLayoutCount[1] = 6;
}

CTickTSOddWnd::~CTickTSOddWnd() = default;

// ---- Rules ----

void CTickTSOddWnd::InsertThousandsSeparators(std::string& text) {
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == '-' || text[begin] == '+')) ++begin;
  // The run of digits ends at the first other character, so decimals stay untouched.
  size_t end = begin;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // Works from right to left, so an inserted comma never shifts a place still to be handled.
  // "-1234567.89" has begin 1 and 7 digits: the first comma goes in at 5, giving "-1234,567.89",
  // the second at 2, giving "-1,234,567.89".
  for (size_t digits = end - begin; digits > 3; digits -= 3) text.insert(begin + digits - 3, ",");
}

// ---- Ticks ----

int CTickTSOddWnd::GetTickText(int nList, int nIndex, int nField, std::string& text,
                               int nFormat) {
  CStockKey* key = GetStockKey();
  return key ? key->GetTickFieldString(nList, nIndex, nField, text, nFormat) : 0;
}

int CTickTSOddWnd::GetTickValue(int nList, int nIndex, int nField) {
  CStockKey* key = GetStockKey();
  return key ? key->GetTickField(nList, nIndex, nField) : 0;
}

// Both lists are requested whichever is shown, so OnSelectList can switch without a new request.
// OnActivate(FALSE) is the counterpart that removes them.
BOOL CTickTSOddWnd::RequestOddTicks(CStockKey* pKey) {
  if (!pKey) return FALSE;
  pKey->UpdateTick(kOddTradeList, 0, 0);
  pKey->UpdateTick(kOddMatchList, 0, 0);
  return TRUE;
}

BOOL CTickTSOddWnd::IsTickUpdated(int nTickList) {
  CStockKey* key = GetStockKey();
  return key ? key->IsTickUpdated(nTickList) : FALSE;
}

int CTickTSOddWnd::GetRowCount() const {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  const int n = key->GetTickCurrentIndex(GetTickList());
  // A pinned trade is drawn in the footer and must not count as a row too: 10 trades give 9 rows.
  // The trial matches have no pinned row, so they count in full. The lower bound of 0 covers an
  // empty list while the pin is still set.
  return std::max(0, m_bLastPinned && !m_bSimList ? n - 1 : n);
}

BOOL CTickTSOddWnd::IsValidPrice(int nValue) const {
  CStockKey* key = GetStockKey();
  // For symbol type 6 with subtype 1, zero and negative prices are valid and only FIELD_NO_VALUE
  // is refused. Everything else, including having no key, needs a price above zero.
  if (key && key->GetSymbolType() == 6 && key->GetSubType() == 1) return nValue != FIELD_NO_VALUE;
  return nValue > 0 && nValue != FIELD_NO_VALUE;
}

// ---- Scrolling ----

int CTickTSOddWnd::GetVisibleRowCount() const {
  if (m_nRowHeight <= 0) return 0;
  // Only whole rows count: 205 pixels at a row height of 20 give 10.
  const int v = m_rcRows.Height() / m_nRowHeight;
  return v > 0 ? v : 0;
}

// TRUE also when there are rows but no room for a single one; UpdateScrollBar handles that case by
// itself.
BOOL CTickTSOddWnd::NeedsScrollBar() const {
  return static_cast<unsigned>(GetVisibleRowCount()) < static_cast<unsigned>(GetRowCount());
}

void CTickTSOddWnd::GetVisibleRowRange(BOOL bScrolling, int& nFirst, int& nLast) const {
  CTickTSWnd::CalcVisibleRange(GetRowCount(), FALSE, bScrolling, m_sbInfo, &nFirst, &nLast);
}

// The copy in m_sbInfo is kept even when the bar has no window yet. cbSize is set here because
// callers pass structures that were only zeroed.
void CTickTSOddWnd::SetBarInfo(const SCROLLINFO& si) {
  m_sbInfo = si;
  m_sbInfo.cbSize = sizeof(SCROLLINFO);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->SetScrollInfo(&m_sbInfo, TRUE);
}

void CTickTSOddWnd::UpdateScrollBar(int nReason) {
  // Overwrites the former last row, so a caller that wants to compare with it must read it first,
  // as OnTicksAdded does.
  m_nLastRow = GetRowCount() - 1;
  const int v = GetVisibleRowCount();
  const bool hasBar = m_pSbVert && m_pSbVert->GetSafeHwnd();
  if (!NeedsScrollBar()) {
    // The zeroed state doubles as a marker: OnVScroll ignores scrolling while fMask is 0, and
    // OnTicksAdded takes zero position and page as a bar that was not in use.
    SetBarInfo(SCROLLINFO{});
    if (hasBar) m_pSbVert->ShowWindow(SW_HIDE);
    return;
  }
  const int show = GetModeData() && IsDisplayModeTwo() ? SW_HIDE : SW_SHOW;
  // With no room for a row there is no page size to set, so the stored state stays as it was.
  if (v == 0) {
    if (hasBar) m_pSbVert->ShowWindow(show);
    return;
  }
  SCROLLINFO si{};
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // The range holds row indexes, both ends included: 100 rows give nMax 99, and with a page of 10
  // the newest rows are in view at position 90.
  si.nMax = std::max(m_nLastRow, 0);
  si.nPage = static_cast<UINT>(v);
  // Oldest first only: the newest end is the largest position.
  si.nPos = std::max(CTickTSWnd::CalcScrollPos(nReason == 6 ? 0 : nReason, m_sbInfo, m_nLastRow,
                                               v, FALSE),
                     0);
  SetBarInfo(si);
  if (hasBar) m_pSbVert->ShowWindow(show);
}

void CTickTSOddWnd::ResetColumnWidths() {
  std::fill(m_aryColWidth.begin(), m_aryColWidth.end(), 0);
}

void CTickTSOddWnd::RecalcClientLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  RecalcLayout(client.Width(), client.Height());
}

void CTickTSOddWnd::OnTicksAdded() {
  // Must be read before UpdateScrollBar, which replaces m_nLastRow with the new last row.
  const int previous = m_nLastRow;
  if (NeedsScrollBar()) {
    const SCROLLINFO si = m_sbInfo;
    // Judged by the state before the new ticks. With last row 99 and a page of 10, position 90
    // gives 99 and is at the newest end; position 50 gives 59 and is not.
    const bool atNewest = previous == si.nPos + static_cast<int>(si.nPage) - 1;
    const bool emptyBar = si.nPos == 0 && si.nPage == 0;
    UpdateScrollBar(3);
    RecalcClientLayout();
    // With page split info the pane is notified instead, and this window neither measures its
    // columns nor invalidates itself here.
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
  // The footer may have come or gone with the newest trade.
  RecalcClientLayout();
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  UpdateColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

// ---- Protocol ----

BOOL CTickTSOddWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps painting of the list from running over the scroll bar and the radio buttons, which are
  // child windows.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickTSOddWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  MakeBrushes();
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1,
                   GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  // The member is set only once creation has succeeded; on failure the local pointer frees the
  // object and -1 aborts creating the window.
  m_pSbVert = std::move(bar);
  m_nLayout = GetLayoutIndex();
  CalcHeights();
  const UINT ids[2] = {kTradesButtonId, kMatchesButtonId};
  const UINT texts[2] = {kOddTradesText, kOddMatchesText};
  for (int i = 0; i < 2; ++i) {
    auto button = std::make_unique<CButton>();
    // WS_GROUP on the first button only puts both in one group, so checking one clears the other.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    if (!button->Create(win::LoadStringText(texts[i]).c_str(), style, CRect(0, 0, 0, 0), this,
                        ids[i]))
      return -1;
    m_pBtnList[i] = std::move(button);
  }
  CTickModeData* settings = GetModeData();
  m_bSimList = settings && settings->GetOddTSSimulate() ? TRUE : FALSE;
  // Asked again because the layout index follows m_bSimList, which has just been restored from the
  // settings.
  m_nLayout = GetLayoutIndex();
  m_pBtnList[0]->SetCheck(m_bSimList ? BST_UNCHECKED : BST_CHECKED);
  m_pBtnList[1]->SetCheck(m_bSimList ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

void CTickTSOddWnd::MakeBrushes() {
  if (!GetScheme()) return;
  // Replaced on each call, since the scheme's colour may have changed; the white brush never
  // changes and is made once.
  m_pBrBack = std::make_unique<CBrush>(GetSchemeColor(GetScheme(), 20));
  if (!m_pBrWhite) m_pBrWhite = std::make_unique<CBrush>(RGB(255, 255, 255));
}

HBRUSH CTickTSOddWnd::OnCtlColor(CDC* pDC, HWND hControl) {
  const bool ours = (m_pBtnList[0] && hControl == m_pBtnList[0]->GetSafeHwnd()) ||
                    (m_pBtnList[1] && hControl == m_pBtnList[1]->GetSafeHwnd());
  if (ours && GetScheme() && m_pBrBack && pDC) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSchemeColor(GetScheme(), 22));
    // The system uses the brush after this returns, so it has to stay owned by the window and not
    // be a local.
    return *m_pBrBack;
  }
  return m_pBrWhite ? static_cast<HBRUSH>(*m_pBrWhite) : nullptr;
}

BOOL CTickTSOddWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Windows sends WM_CTLCOLORSTATIC for radio buttons too. wParam is the device context and lParam
  // the control's window handle.
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    *pResult = reinterpret_cast<LRESULT>(OnCtlColor(dc, reinterpret_cast<HWND>(lParam)));
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

void CTickTSOddWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) {
    // The layout goes first, because the visible row count comes from the height of m_rcRows.
    RecalcLayout(cx, cy);
    UpdateScrollBar(4);
    UpdateColumnWidths(TRUE, TRUE);
    InvalidateRect(nullptr, TRUE);
  } else if (m_pSbVert && m_pSbVert->GetSafeHwnd()) {
    m_pSbVert->ShowWindow(SW_HIDE);
  }
}

void CTickTSOddWnd::OnSymbolChanged() {
  ResetColumnWidths();
  // The pin belongs to the former symbol; left set, it would take a row off the new one's list.
  m_bLastPinned = FALSE;
  m_nLayout = GetLayoutIndex();
  RequestOddTicks(GetStockKey());
  if (!GetScheme()) return;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Wipes the former symbol's rows at once, without waiting for the next paint.
    dc.FillSolidRect(&client, GetSchemeColor(GetScheme(), 20));
  }
  RecalcClientLayout();
  m_nLastRow = -1;
  UpdateScrollBar(1);
  UpdateColumnWidths(TRUE, TRUE);
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSOddWnd::Rebuild() {
  CStockKey* key = GetStockKey();
  m_bLastPinned = FALSE;
  RequestOddTicks(key);
  if (key) m_lOddRefPrice = key->GetField(FIELD_ODD_REF_PRICE);
  m_nLastRow = -1;
  UpdateScrollBar(3);
  UpdateColumnWidths(TRUE, TRUE);
  RecalcClientLayout();
  RequestRepaint();
}

void CTickTSOddWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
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
      // Exchange-wide notices carry no symbol check here; bCurrent alone decides.
      if (bCurrent) Rebuild();
      return;
    case MVS_Sunrise:
      if (pRecord) {
        const std::string symbol = OddRecordSymbol(pRecord);
        if (symbol == id || symbol == readId) Rebuild();
      }
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (!pRecord) return;
      const std::string symbol = OddRecordSymbol(pRecord);
      // The read ID has precedence over the ID when there is one. The comparison ignores case,
      // unlike the one for MVS_Sunrise.
      const std::string& current = readId.empty() ? id : readId;
      if (!current.empty() && strcasecmp(symbol.c_str(), current.c_str()) != 0) return;
      const CDataNotice notice(nType, pRecord);
      // A notice without a field list counts as a change. Otherwise it must name the list on show:
      // one naming only 59 adds nothing while trades (58) are shown.
      bool changed = notice.FieldCount() == 0;
      for (int i = 0; i < notice.FieldCount(); ++i)
        if (notice.FieldAt(i) == GetTickList()) changed = true;
      if (nType == MVS_SymbolChange) {
        // The next layout pins the newest trade again when it still is the after-hours one.
        m_bLastPinned = FALSE;
        const int32_t ref = key->GetField(FIELD_ODD_REF_PRICE);
        // An invalid reference price is ignored and the last good one kept, whereas the limits
        // below are taken over whatever their value.
        if (IsValidPrice(ref) && ref != m_lOddRefPrice) {
          m_lOddRefPrice = ref;
          if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
        }
        if (key->GetField(FIELD_ODD_UPPER_LIMIT) != m_lOddLimitUp ||
            key->GetField(FIELD_ODD_LOWER_LIMIT) != m_lOddLimitDown) {
          m_lOddLimitUp = key->GetField(FIELD_ODD_UPPER_LIMIT);
          m_lOddLimitDown = key->GetField(FIELD_ODD_LOWER_LIMIT);
          if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
        }
      }
      if (changed) OnTicksAdded();
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!pRecord) return;
      const std::string symbol = OddRecordSymbol(pRecord);
      // Either ID is enough here. The lists are then requested anew and everything is laid out
      // again.
      if (strcasecmp(symbol.c_str(), id.c_str()) != 0 &&
          strcasecmp(symbol.c_str(), readId.c_str()) != 0)
        return;
      RequestOddTicks(key);
      m_bLastPinned = FALSE;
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

void CTickTSOddWnd::OnFontChanged() {
  ResetColumnWidths();
  CalcHeights();
  RecalcClientLayout();
  UpdateScrollBar(2);
  UpdateColumnWidths(TRUE, TRUE);
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSOddWnd::OnColorChanged() {
  if (!GetScheme()) return;
  if (m_pSbVert && m_pSbVert->GetSafeHwnd()) m_pSbVert->ColorSetChange(GetScheme()->GetStyle());
  // The brushes are renewed before the buttons are invalidated, because OnCtlColor hands out
  // m_pBrBack when they repaint.
  MakeBrushes();
  for (auto& button : m_pBtnList)
    if (button && button->GetSafeHwnd()) button->Invalidate();
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickTSOddWnd::OnActivate(BOOL bShown) {
  ResetColumnWidths();
  CalcHeights();
  if (bShown) {
    OnSymbolChanged();
    return;
  }
  if (CStockKey* key = GetStockKey()) {
    key->RemoveTickID(kOddTradeList);
    key->RemoveTickID(kOddMatchList);
  }
}

void CTickTSOddWnd::OnDataReload() {
  ResetColumnWidths();
  RecalcClientLayout();
  UpdateScrollBar(5);
  UpdateColumnWidths(TRUE, TRUE);
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Draws straight away through a client device context instead of invalidating.
  DrawList(&dc, &client);
}

void CTickTSOddWnd::OnSelectList(UINT nId) {
  // Set before anything else, since the tick list, row count and layout index all depend on it.
  m_bSimList = nId == kMatchesButtonId ? TRUE : FALSE;
  if (CTickModeData* settings = GetModeData()) settings->SetOddTSSimulate(m_bSimList != FALSE);
  m_nLayout = GetLayoutIndex();
  if (CWnd* pane = FindParentPane(nullptr)) {
    // Takes the focus off the clicked radio button. Without a parent pane the choice is stored but
    // nothing is redrawn.
    pane->SetFocus();
    OnDataReload();
  }
}

BOOL CTickTSOddWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Other notifications from the two buttons are swallowed as well; only a click switches the
  // list.
  if (id == kTradesButtonId || id == kMatchesButtonId) {
    if (HIWORD(wParam) == BN_CLICKED) OnSelectList(id);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

void CTickTSOddWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const SCROLLINFO si = m_sbInfo;
  if (si.fMask == 0) return;
  const int pos = ScrolledListPos(si, nSBCode, nPos, m_pSbVert.get());
  if (pos == si.nPos) return;
  SCROLLINFO moved = si;
  moved.nPos = pos;
  SetBarInfo(moved);
  // Changed widths move the titles and cells alike, so the whole window is repainted; otherwise
  // drawing the row area is enough.
  if (UpdateColumnWidths(TRUE, TRUE)) {
    InvalidateRect(nullptr, TRUE);
    return;
  }
  CClientDC dc(this);
  DrawList(&dc, &m_rcRows);
}

void CTickTSOddWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  SendKeyAsVScroll(this, nChar, m_pSbVert.get());
}

BOOL CTickTSOddWnd::IsDisplayModeTwo() {
  // The cast gives null when there is no frame or it is of another class, and the answer is then
  // FALSE.
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame && frame->IsDisplayMode2();
}
