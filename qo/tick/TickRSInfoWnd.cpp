/*
 * Keeps a price-sorted array of named levels and paints it as a two-column list with a scroll bar
 * and a follow button. Notices and pane calls fill the array through LoadItems or patch one entry
 * through UpdateCurrentItem; UpdateScroll then picks the first row, CalcColumns the column widths,
 * and an invalidation leads to OnDraw. These steps share nLastItem, the index of the last filled
 * entry, and bFollowCurrent, which lets UpdateScroll override the user's position. Text is
 * measured by the child window below the pane, so without one there are no rows to paint.
 */
#include "qo/tick/TickRSInfoWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickRSInfoWnd, CTickChildWnd)

namespace {

constexpr int kRsSlotBackground = 20;
constexpr int kRsSlotFlat = 27;
constexpr int kRsSlotUp = 28;
constexpr int kRsSlotDown = 29;
constexpr int kRsSlotLimitUpBack = 31;
constexpr int kRsSlotLimitDownBack = 33;
constexpr int kRsSlotLimitUpText = 347;
constexpr int kRsSlotLimitDownText = 348;
constexpr int kRsSlotTitle = 115;
constexpr int kRsSlotCurrent = 117;
constexpr UINT IDS_RS_PRICE_TITLE = 39002;
constexpr UINT IDS_RS_INFO_TITLE = 39056;
constexpr UINT IDS_RS_LAST_PRICE = 39276;
constexpr UINT IDS_RS_REF_PRICE = 40008;
constexpr UINT IDS_RS_BUTTON_TIP = 43670;
constexpr UINT kRsButtonBitmap = 57;
constexpr int kRsButtonImage = 8;
constexpr int kRsSideReserve = 20;
constexpr UINT kRsTextFlags = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

COLORREF RsColor(CColorScheme* scheme, int slot) {
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

}  // namespace

CTickRSInfoWnd::CTickRSInfoWnd() = default;
CTickRSInfoWnd::~CTickRSInfoWnd() = default;

BOOL CTickRSInfoWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps this window's own painting off the button and the scroll bar; otherwise the background
  // fill in OnDraw would wipe them.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CTickRSInfoWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The tool tip has to exist before the button is added to it. Both children start with empty
  // rectangles and get their place from LayoutSideColumn on the first real resize. A return of -1
  // makes the window's creation fail.
  ctlToolTip.Create(this, 0);
  if (!btnCurrent.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this, kButtonId))
    return -1;
  btnCurrent.SetStyle(2);
  btnCurrent.SetBitmap(kRsButtonBitmap, 16, 16, kRsButtonImage, RGB(192, 192, 192));
  ToolTipAddWindowTool(&ctlToolTip, &btnCurrent, win::LoadStringText(IDS_RS_BUTTON_TIP));
  if (!wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId,
                           1, GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  return 0;
}

BOOL CTickRSInfoWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // Text requests, ANSI or Unicode, end here and are not passed to the base class.
  if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW)) {
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CTickChildWnd::OnNotify(wParam, lParam, pResult);
}

CTickChildWnd* CTickRSInfoWnd::ChildBelowPane() const {
  CWnd* below = nullptr;
  if (!FindPaneHost(&below)) return nullptr;
  // The cast gives null for a window of another class, so a caller must test the result even when
  // a pane host was found.
  return DYNAMIC_DOWNCAST(CTickChildWnd, below);
}

// ---- Geometry ----

void CTickRSInfoWnd::GetTableRect(CRect* pRect, CDC* pDC, BOOL bWhole) {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  // Room for the side column is taken only when the column lies inside the window. For a client
  // 200 wide the table ends at 179 and the column spans 181 to 197.
  if (GetModeData() && !IsFrameDispModeTwo(this)) rc.right -= kRsSideReserve;
  // bWhole keeps the title line in the rectangle; without it the top moves down one text line and
  // only the rows are left.
  if (!bWhole)
    if (CTickChildWnd* below = ChildBelowPane())
      rc.top += std::max(below->CalcTextHeight(pDC, FALSE, FALSE, TRUE), 0);
  *pRect = rc;
}

void CTickRSInfoWnd::GetSideColumnRect(CRect* pRect) {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  rc.right -= 2;
  rc.left = rc.right - 16;
  // In display mode 2 the column lies outside the window.
  if (GetModeData() && IsFrameDispModeTwo(this)) {
    // The left edge comes from the old right edge and the new right edge from the new left, so the
    // order matters. In a client 200 wide, 197 becomes 200 to 216, just past the client's edge.
    rc.left = rc.right + 3;
    rc.right = rc.left + 16;
  }
  *pRect = rc;
}

// The taller of the digit and text fonts decides, as a row uses both. Zero means there is nothing
// to measure with, and callers must test for it before dividing by the height.
int CTickRSInfoWnd::GetRowHeight(CDC* pDC) {
  CTickChildWnd* below = ChildBelowPane();
  if (!below) return 0;
  const int digit = below->CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  const int text = below->CalcTextHeight(pDC, FALSE, FALSE, TRUE);
  return std::max(std::max(digit, text), 0);
}

void CTickRSInfoWnd::LayoutSideColumn() {
  CRect column;
  GetSideColumnRect(&column);
  CRect button, bar;
  // The button takes the bottom 16 pixels first, and the bar appears only if at least 20 remain. A
  // column 35 high gets just the button; at 36 the bar gets 20. FillBackground repeats these
  // limits and has to change with them.
  if (column.Height() > 15) {
    button = CRect(column.left, column.bottom - 16, column.right, column.bottom);
    if (column.Height() - 16 > 19) bar = CRect(column.left, column.top, column.right, column.bottom - 16);
  }
  struct Placed {
    CWnd* wnd;
    CRect rc;
  } placed[] = {{&btnCurrent, button}, {&wndScrollBar, bar}};
  for (const Placed& p : placed) {
    if (!p.wnd->GetSafeHwnd()) continue;
    // A rectangle left empty above means the control does not fit, so it is hidden rather than
    // squeezed.
    if (p.rc.IsRectEmpty()) {
      p.wnd->ShowWindow(SW_HIDE);
    } else {
      p.wnd->MoveWindow(&p.rc, TRUE);
      p.wnd->ShowWindow(SW_SHOW);
    }
  }
}

// ---- Entries ----

int CTickRSInfoWnd::GetCurrentPriceItem(CStockKey* pKey, std::string& name) {
  // The returned name is also the entry's key: UpdateScroll and InfoText recognise the current
  // price's row by comparing with the same two resource strings. A zero, negative or absent last
  // price falls through to the reference price.
  name.clear();
  if (!pKey) return FIELD_NO_VALUE;
  const int32_t last = pKey->GetField(FIELD_LAST_PRICE);
  if (last > 0 && last != FIELD_NO_VALUE) {
    name = win::LoadStringText(IDS_RS_LAST_PRICE);
    return last;
  }
  const int32_t ref = pKey->GetField(FIELD_REF_PRICE);
  if (ref > 0 && ref != FIELD_NO_VALUE) {
    name = win::LoadStringText(IDS_RS_REF_PRICE);
    return ref;
  }
  return FIELD_NO_VALUE;
}

void CTickRSInfoWnd::ClearItems() {
  // LoadItems resets only nLastItem and leaves old entries behind it, so code reading the array
  // must stop at nLastItem. Here the contents are wiped too.
  for (CRSInfoItem& item : aryItem) item.Clear();
  nLastItem = -1;
}

bool CTickRSInfoWnd::CompareItems(const CRSInfoItem& a, const CRSInfoItem& b) {
  if (a.GetValue() != b.GetValue()) return a.GetValue() > b.GetValue();
  // GetName returns a copy, but both temporaries live until the end of the full expression, so the
  // two pointers stay valid during the comparison.
  return std::strcmp(a.GetName().c_str(), b.GetName().c_str()) > 0;
}

void CTickRSInfoWnd::SortItems() {
  // nLastItem is an index, so 1 means two entries, the fewest worth sorting. The end iterator is
  // one past it, which keeps stale entries out of the sort.
  if (nLastItem >= 1)
    std::stable_sort(aryItem.begin(), aryItem.begin() + nLastItem + 1, CompareItems);
}

int CTickRSInfoWnd::FindItem(const std::string& name) const {
  for (int i = 0; i <= nLastItem; ++i)
    if (aryItem[static_cast<size_t>(i)].GetName() == name) return i;
  return -1;
}

void CTickRSInfoWnd::LoadItems() {
  nLastItem = -1;
  CStockKey* key = GetStockKey();
  if (!FindPaneHost() || !key) return;
  // Level prices arrive as decimal text, while entries hold integers scaled by the symbol's
  // decimal places.
  const double scale = std::pow(10.0, key->GetDecimalPt());
  std::vector<std::string> a;
  // The last place is kept for the current price.
  for (int i = 0; i < key->GetDBItemCount(DB_PRICE_LEVELS, std::string()); ++i) {
    // Stops at 29 levels, indexes 0 to 28, so the increment for the current price below cannot
    // pass index 29.
    if (nLastItem + 1 >= kMaxItems - 1) break;
    if (!key->GetDBItemStringArrayAt(DB_PRICE_LEVELS, i, std::string(), a) || a.size() < 2)
      continue;
    // Adding 0.5 before the cut rounds to the nearest unit: with two decimals "12.34" becomes
    // about 1234.5 and is stored as 1234. Text that is no number gives 0 and is dropped by the
    // next test.
    const int value = static_cast<int>(std::atof(a[1].c_str()) * scale + 0.5);
    if (value > 0 && value != FIELD_NO_VALUE) aryItem[static_cast<size_t>(++nLastItem)].Set(value, a[0]);
  }
  std::string name;
  const int current = GetCurrentPriceItem(key, name);
  if (current > 0 && current != FIELD_NO_VALUE)
    aryItem[static_cast<size_t>(++nLastItem)].Set(current, name);
  SortItems();
}

BOOL CTickRSInfoWnd::UpdateCurrentItem() {
  std::string name;
  const int value = GetCurrentPriceItem(GetStockKey(), name);
  // A missing symbol also ends here, because GetCurrentPriceItem answers a null key with
  // FIELD_NO_VALUE. FALSE tells the caller that nothing changed and no repaint is due.
  if (value == 0 || value == FIELD_NO_VALUE) return FALSE;
  const int found = FindItem(name);
  if (found < 0) {
    // A full list gives its last place to the current price.
    if (nLastItem + 1 < kMaxItems) ++nLastItem;
    aryItem[static_cast<size_t>(nLastItem)].Set(value, name);
  } else if (aryItem[static_cast<size_t>(found)].GetValue() != value) {
    aryItem[static_cast<size_t>(found)].SetValue(value);
  }
  // A new price may belong in another row and may need more digits. Sorting goes first because
  // CalcColumns measures entries by their position in the list.
  SortItems();
  CalcColumns();
  return TRUE;
}

std::string CTickRSInfoWnd::PriceText(CStockKey* pKey, int nValue) {
  std::string text;
  if (!pKey) return text;
  if (pKey->GetSymbolType() == 2 && nValue != FIELD_NO_VALUE) {
    char buf[48];
    // For symbol type 2 the value is divided by 100 and shown without decimals, so 12345 reads
    // "123". Different values can therefore give the same text, which DrawItemRow's comparisons
    // depend on.
    std::snprintf(buf, sizeof buf, "%.f", nValue * 0.01);
    return buf;
  }
  pKey->GetPriceString(nValue, text, 1);
  return text;
}

void CTickRSInfoWnd::CalcColumns() {
  // Zero widths remain if the symbol or the measuring window is missing; DrawTable takes a zero
  // price column as a sign to calculate again.
  nPriceColWidth = 0;
  nInfoColLeft = 0;
  CStockKey* key = GetStockKey();
  CTickChildWnd* below = ChildBelowPane();
  if (!key || !below) return;
  int widest = 0;
  if (nLastItem == 0) {
    std::string text;
    const int32_t last = key->GetField(FIELD_LAST_PRICE);
    key->GetFieldString(last > 0 && last != FIELD_NO_VALUE ? FIELD_LAST_PRICE : FIELD_REF_PRICE, text);
    // The added full stop only widens the measurement, which leaves a little air beside the
    // digits; it is not drawn.
    widest = below->CalcTextWidth(nullptr, 1, text + ".", FALSE);
  } else if (nLastItem > 0) {
    const int first = wndScrollBar.GetSafeHwnd() ? std::max(wndScrollBar.GetScrollPos(), 0) : 0;
    for (int i = first, n = 0; i < kMaxItems && n < nLastItem && i <= nLastItem; ++i, ++n) {
      const int value = aryItem[static_cast<size_t>(i)].GetValue();
      if (value <= 0) continue;
      widest = std::max(widest, below->CalcTextWidth(nullptr, 1, PriceText(key, value) + ".", FALSE));
    }
  }
  const int title = below->CalcTextWidth(nullptr, 0, win::LoadStringText(IDS_RS_PRICE_TITLE), FALSE);
  // The column is never narrower than its title. If the widest price takes 60 pixels and the title
  // 40, the column is 60 wide and the information text starts at 74.
  nPriceColWidth = std::max(widest, title);
  nInfoColLeft = nPriceColWidth + 14;
}

std::string CTickRSInfoWnd::InfoText(const CRSInfoItem& item) {
  const std::string name = item.GetName();
  // The current price's entry carries its display text as its name. Other names are keys into the
  // information data, whose second field is the text to show; an unknown key or a short record
  // gives an empty cell.
  if (name == win::LoadStringText(IDS_RS_LAST_PRICE) || name == win::LoadStringText(IDS_RS_REF_PRICE))
    return name;
  const StockInfoRecord* record = nullptr;
  if (!CStockKey::GetInfoStringArray(INFO_PRICE_LEVEL_NAMES, name, &record, nullptr, 0) || !record ||
      record->size() < 2)
    return std::string();
  return (*record)[1];
}

// ---- Scrolling ----

void CTickRSInfoWnd::ResetScrollBar() {
  if (!wndScrollBar.GetSafeHwnd()) return;
  // A zeroed structure with all flags set clears range, page and position together, so the next
  // UpdateScroll starts from the top.
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  wndScrollBar.SetScrollInfo(&si, TRUE);
}

void CTickRSInfoWnd::SetButtonPushed(BOOL bPushed) {
  // This changes only the button's look. The state that steers scrolling is bFollowCurrent, so
  // callers have to keep the two in step.
  if (btnCurrent.GetSafeHwnd()) btnCurrent.SetCheck(bPushed ? 1 : 0);
}

// Recomputes range, page and position from the present rows and returns TRUE when it chose a new
// position. Among the reasons, only 2 to 5 pull a list the user has scrolled back to its end; the
// follow button's 1 and the reload's 6 do not.
BOOL CTickRSInfoWnd::UpdateScroll(int nReason) {
  if (!wndScrollBar.GetSafeHwnd()) return FALSE;
  CRect rows;
  GetTableRect(&rows, nullptr, FALSE);
  // A window without room for rows gets an empty, disabled bar, and the old position is given up.
  if (rows.Height() <= 0) {
    ResetScrollBar();
    wndScrollBar.EnableWindow(FALSE);
    return FALSE;
  }
  const int height = GetRowHeight(nullptr);
  const int visible = height > 0 ? rows.Height() / height : 0;
  const BOOL needed = nLastItem >= 0 && visible < nLastItem + 1;
  int cur = FindItem(win::LoadStringText(IDS_RS_LAST_PRICE));
  if (cur < 0) cur = FindItem(win::LoadStringText(IDS_RS_REF_PRICE));
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  wndScrollBar.GetScrollInfo(&si, SIF_ALL);
  int pos = si.nPos;
  BOOL moved = FALSE;
  if (bFollowCurrent && cur != -1) {
    // Puts the current row in the middle: with row 12 and 9 visible rows the top is 8, so rows 8
    // to 16 show.
    const int top = std::max(cur - visible / 2, 0);
    if (top != pos) {
      // Stops at the last full page: with last index 20 and 9 visible rows, a wanted top of 15
      // becomes 12. The result can be negative when all rows fit, but then the bar is not needed
      // and its position is set to 0.
      pos = std::min(top, nLastItem - visible + 1);
      moved = TRUE;
    }
  } else if (nReason >= 2 && nReason <= 5) {
    if (nLastItem == 0) pos = 0;
    // Avoids blank rows under a list that became shorter or a view that grew. At position 10 with
    // 9 visible rows and last index 15, the top moves back to 7.
    if (nLastItem < pos + visible - 1) {
      pos = std::max(nLastItem - visible + 1, 0);
      moved = TRUE;
    }
  }
  SCROLLINFO set{};
  set.cbSize = sizeof set;
  set.fMask = SIF_ALL;
  // When every row fits, the structure stays zeroed, which also returns the position to the top.
  if (needed) {
    set.nMin = 0;
    set.nMax = std::max(nLastItem, 0);
    set.nPage = static_cast<UINT>(visible);
    set.nPos = std::clamp(pos, 0, std::max(nLastItem, 0));
  }
  wndScrollBar.SetScrollInfo(&set, TRUE);
  wndScrollBar.EnableWindow(needed);
  return moved;
}

void CTickRSInfoWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  if (wndScrollBar.GetScrollInfo(&si, SIF_ALL)) {
    const int pos = ScrolledListPos(si, nSBCode, nPos, &wndScrollBar);
    if (pos != si.nPos) {
      wndScrollBar.SetScrollPos(pos, TRUE);
      CRect table;
      GetTableRect(&table, nullptr, TRUE);
      InvalidateRect(&table, FALSE);
      // Paints at once, so the rows keep up with the thumb while it is dragged.
      UpdateWindow();
    }
  }
  // Even a scroll message that moves nothing ends following. Were the flag left on, the next price
  // update would pull the list back to the current row.
  if (bFollowCurrent) {
    bFollowCurrent = FALSE;
    SetButtonPushed(FALSE);
  }
}

void CTickRSInfoWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendKeyAsVScroll(this, nChar, &wndScrollBar);
}

BOOL CTickRSInfoWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kButtonId) {
    OnFollowCurrent();
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

void CTickRSInfoWnd::OnFollowCurrent() {
  // The flag has to be set before UpdateScroll, which reads it to centre the row. A click on a
  // button already pushed centres again and does not release it.
  bFollowCurrent = TRUE;
  if (UpdateScroll(1)) {
    CRect rows;
    GetTableRect(&rows, nullptr, FALSE);
    InvalidateRect(&rows, FALSE);
  }
  SetButtonPushed(bFollowCurrent);
  // Hands the keyboard focus back to the pane, since the click may have left it on the button.
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
}

// ---- The pane's calls ----

void CTickRSInfoWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // An empty size would make UpdateScroll reset the bar, so minimizing the window would lose the
  // user's position.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutSideColumn();
  UpdateScroll(5);
}

void CTickRSInfoWnd::OnSymbolChanged() {
  // The old symbol's position and entries go first, so nothing of them survives if the new symbol
  // has no data. LoadItems takes the rows available now; a later MVS_DBDataChange runs it again.
  // UpdateScroll comes before CalcColumns, which measures from the scroll position.
  ResetScrollBar();
  ClearItems();
  if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_PRICE_LEVELS, std::string());
  CStockKey::AddInfoData(INFO_PRICE_LEVEL_NAMES);
  bFollowCurrent = TRUE;
  SetButtonPushed(TRUE);
  LoadItems();
  UpdateScroll(2);
  CalcColumns();
  if (GetScheme() && wndScrollBar.GetSafeHwnd()) wndScrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) Invalidate();
}

void CTickRSInfoWnd::OnDataReload() {
  ResetScrollBar();
  ClearItems();
  if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_PRICE_LEVELS, std::string());
  CStockKey::AddInfoData(INFO_PRICE_LEVEL_NAMES);
  LoadItems();
  // Unlike a symbol change, a reload keeps the user's choice between following and free scrolling.
  // A list that is not following still returns to the top, because the bar was reset above.
  SetButtonPushed(bFollowCurrent);
  UpdateScroll(6);
  CalcColumns();
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
}

void CTickRSInfoWnd::OnFontChanged() {
  // The font sets both the row height, and so the number of visible rows, and the width of the
  // price column.
  UpdateScroll(3);
  CalcColumns();
  if (GetSafeHwnd()) Invalidate();
}

void CTickRSInfoWnd::OnColorChanged() {
  if (GetScheme() && wndScrollBar.GetSafeHwnd()) wndScrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) Invalidate();
}

void CTickRSInfoWnd::OnActivate(BOOL bShown) {
  // Showing the window counts as a new symbol, so entries are loaded afresh and following is
  // switched on again, whatever the user had scrolled to.
  if (bShown) OnSymbolChanged();
}

BOOL CTickRSInfoWnd::IsNoticeForSymbol(const void* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return FALSE;
  const CDataNotice notice(MVS_Sunrise, pRecord);
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  // A symbol can be named by its own id or by its read id, and either match is enough.
  return notice.NamesSymbol(id, true) || notice.NamesSymbol(readId, true);
}

void CTickRSInfoWnd::RepaintRect(const CRect* pRect) {
  CTickChildWnd* below = ChildBelowPane();
  // On this path the given rectangle is not used; the pane is told to update instead.
  if (below && below->GetPageSplitInfo()) {
    below->NotifyPane(1);
    return;
  }
  if (GetSafeHwnd()) InvalidateRect(pRect, FALSE);
}

void CTickRSInfoWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (!bCurrent || !FindPaneHost()) return;
  CStockKey* key = GetStockKey();
  CRect rows;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!key) return;
      // The entries on screen stay as they are here; they are rebuilt when MVS_DBDataChange
      // arrives.
      key->UpdateDBData(DB_PRICE_LEVELS, std::string());
      CStockKey::AddInfoData(INFO_PRICE_LEVEL_NAMES);
      return;
    case MVS_Sunrise:
      if (!IsNoticeForSymbol(pRecord)) return;
      // Starts the list over as for a new symbol: entries are reloaded and following is switched
      // back on, even if the user had scrolled away.
      ResetScrollBar();
      ClearItems();
      if (key) key->UpdateDBData(DB_PRICE_LEVELS, std::string());
      LoadItems();
      bFollowCurrent = TRUE;
      SetButtonPushed(TRUE);
      CalcColumns();
      UpdateScroll(2);
      RepaintRect(nullptr);
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      // UpdateCurrentItem changes the list, so it must stay the last operand: the tests before it
      // keep another symbol's tick from touching this one's entries. Without a usable price
      // nothing is repainted.
      if (!key || !IsNoticeForSymbol(pRecord) || !UpdateCurrentItem()) return;
      UpdateScroll(4);
      GetTableRect(&rows, nullptr, FALSE);
      RepaintRect(&rows);
      return;
    case MVS_DBDataChange:
      if (!IsNoticeForSymbol(pRecord)) return;
      // Rebuilds the entries in place and leaves bFollowCurrent alone, so a user who scrolled away
      // is not pulled back.
      LoadItems();
      CalcColumns();
      UpdateScroll(4);
      GetTableRect(&rows, nullptr, FALSE);
      RepaintRect(&rows);
      return;
    case MVS_InfoDataChange:
      // Names are looked up by InfoText during painting and are not stored with the entries, so a
      // repaint alone shows the new text.
      RepaintRect(nullptr);
      return;
    default:
      return;
  }
}

// ---- Painting ----

CFont* CTickRSInfoWnd::TableFont(int nIndex) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(nIndex) : nullptr;
  return font ? font->GetFont() : nullptr;
}

void CTickRSInfoWnd::DrawItemRow(CDC* pDC, const CRect& row, int nIndex, int nPrevValue, int nRef) {
  CStockKey* key = GetStockKey();
  CColorScheme* scheme = GetScheme();
  if (!key || !scheme) return;
  const CRSInfoItem& item = aryItem[static_cast<size_t>(nIndex)];
  const int value = item.GetValue();
  std::string v = PriceText(key, value);
  const std::string p = PriceText(key, nPrevValue);
  const std::string r = PriceText(key, nRef);
  std::string c;
  const int32_t last = key->GetField(FIELD_LAST_PRICE);
  const int currentField = last > 0 && last != FIELD_NO_VALUE ? FIELD_LAST_PRICE : FIELD_REF_PRICE;
  // The current price must be formatted the same way as the row's price, because the two are
  // compared as text below.
  if (key->GetSymbolType() == 2)
    c = PriceText(key, key->GetField(currentField));
  else
    key->GetFieldString(currentField, c);
  int back = kRsSlotBackground, text = kRsSlotFlat;
  // The order of these tests sets the priority. A price whose text equals the row above is left
  // blank, so levels at one price show it once. The current price's colour wins over the limit
  // colours, and those win over up and down against the reference.
  if (v == p) {
    v.clear();
  } else if (c == v) {
    text = kRsSlotCurrent;
  } else if (value == key->GetField(FIELD_UPPER_LIMIT)) {
    back = kRsSlotLimitUpBack, text = kRsSlotLimitUpText;
  } else if (value == key->GetField(FIELD_LOWER_LIMIT)) {
    back = kRsSlotLimitDownBack, text = kRsSlotLimitDownText;
  } else if (value == 0 || value == FIELD_NO_VALUE) {
    v = "--";
  } else if (nRef > 0 && nRef != FIELD_NO_VALUE && r != v) {
    if (value > nRef) text = kRsSlotUp;
    if (value < nRef) text = kRsSlotDown;
  }
  const COLORREF oldBack = pDC->SetBkColor(scheme->GetColor(back));
  const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(text));
  // The background colour chosen above shows behind the text only in opaque mode.
  const int oldMode = pDC->SetBkMode(OPAQUE);
  CFont* old = nullptr;
  // Only this first selection saves the caller's font. The later switch to the text font would
  // return the digit font, which must not be the one restored.
  if (CFont* digit = TableFont(1)) old = pDC->SelectObject(digit);
  CRect priceCell(row.left, row.top, std::min(row.left + nPriceColWidth, row.right), row.bottom);
  pDC->DrawText(v, &priceCell, DT_RIGHT | kRsTextFlags);
  if (CFont* font = TableFont(0)) pDC->SelectObject(font);
  pDC->SetBkColor(scheme->GetColor(kRsSlotBackground));
  pDC->SetTextColor(scheme->GetColor(kRsSlotFlat));
  CRect infoCell(row.left + nInfoColLeft, row.top, row.right, row.bottom);
  if (infoCell.left < infoCell.right) pDC->DrawText(InfoText(item), &infoCell, DT_LEFT | kRsTextFlags);
  if (old) pDC->SelectObject(old);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CTickRSInfoWnd::DrawTable(CDC* pDC, const RECT& clip) {
  CRect table;
  GetTableRect(&table, pDC, TRUE);
  CRect hit;
  if (!hit.IntersectRect(&table, &clip)) return;
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CTickChildWnd* below = ChildBelowPane();
  CColorScheme* scheme = GetScheme();
  // Both fonts are required here, so DrawItemRow can count on them when it selects and restores.
  if (!key || !mode || !below || !scheme || !TableFont(0) || !TableFont(1)) return;
  const int titleHeight = std::max(below->CalcTextHeight(pDC, FALSE, FALSE, TRUE), 0);
  const CRect band(table.left, table.top, table.right, table.top + titleHeight);
  if (nPriceColWidth == 0) CalcColumns();
  if (hit.IntersectRect(&band, &clip)) {
    CFont* old = pDC->SelectObject(TableFont(0));
    const COLORREF oldBack = pDC->SetBkColor(scheme->GetColor(kRsSlotBackground));
    const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(kRsSlotTitle));
    CRect price(band.left, band.top, std::min(band.left + nPriceColWidth, band.right), band.bottom);
    pDC->DrawText(win::LoadStringText(IDS_RS_PRICE_TITLE), &price, DT_RIGHT | kRsTextFlags);
    CRect info(band.left + nInfoColLeft, band.top, band.right, band.bottom);
    if (info.left < info.right)
      pDC->DrawText(win::LoadStringText(IDS_RS_INFO_TITLE), &info, DT_LEFT | kRsTextFlags);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    pDC->SelectObject(old);
  }
  const int height = GetRowHeight(pDC);
  if (height <= 0) return;
  CRect rows(table.left, band.bottom, table.right, table.bottom);
  const int first = wndScrollBar.GetSafeHwnd() ? std::max(wndScrollBar.GetScrollPos(), 0) : 0;
  // Only whole rows are painted; a strip lower than one row at the bottom keeps the background.
  const int visible = rows.Height() / height;
  const int ref = key->GetField(FIELD_REF_PRICE);
  int prev = FIELD_NO_VALUE;
  for (int i = 0; i < visible; ++i) {
    const int index = first + i;
    if (index > nLastItem) break;
    const CRect row(rows.left, rows.top + i * height, rows.right, rows.top + (i + 1) * height);
    if (hit.IntersectRect(&row, &clip)) DrawItemRow(pDC, row, index, prev, ref);
    // Rows outside the clip count too, so a partial repaint blanks the same cells as a whole one.
    prev = aryItem[static_cast<size_t>(index)].GetValue();
  }
}

void CTickRSInfoWnd::OnDraw(CDC* pDC) {
  ITickPaneHost* host = FindPaneHost();
  // Accepts only a paint DC; drawing into other DCs goes through FillBackground.
  if (!host || !pDC || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without a buffer the same drawing goes straight to the window, and the copy at the end is
  // skipped.
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, RsColor(GetScheme(), kRsSlotBackground));
  // While the host's update flag is off, only the background is painted.
  if (host->GetUpdateFlag()) DrawTable(target, clip);
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickRSInfoWnd::FillBackground(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, RsColor(GetScheme(), kRsSlotBackground));
  DrawTable(pDC, client);
  CRect column;
  GetSideColumnRect(&column);
  if (column.Height() <= 15) return;
  const CRect button(column.left, column.bottom - 16, column.right, column.bottom);
  // The button and the bar are child windows, so they are drawn here by shifting the origin to
  // their corner. Viewport offsets are in device units, hence the scale: a left edge of 181 at
  // scale 4 shifts by 724. The old origin is restored before the next shift, or the offsets would
  // add up.
  CPoint old = pDC->OffsetViewportOrg(button.left * nScale, button.top * nScale);
  btnCurrent.Printing(pDC, kRsButtonBitmap, 16, 16, kRsButtonImage);
  pDC->SetViewportOrg(old);
  if (column.Height() - 16 >= 20 && wndScrollBar.GetSafeHwnd()) {
    old = pDC->OffsetViewportOrg(column.left * nScale, column.top * nScale);
    wndScrollBar.Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}
