/*
 * Paints two sides of broker numbers next to each other under their headers, either as a grid of
 * numbers whose names appear as tool tips or as a list of number and name. Relayout measures rows
 * and columns, places the cells, then sets the scroll bar and finally the button, each step using
 * the results of the ones before. Painting reads those cells and one scroll position shared by
 * both sides. The grid paint also records the tip cells that the tool tip methods search later. A
 * button opens a menu that switches the layout.
 */
#include "qo/tick/TickHKBrokerWnd.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"
#include "toolkit/CommandBars.h"

IMPLEMENT_DYNCREATE(CTickHKBrokerWnd, CTickBATableHKDataWnd)

namespace {

constexpr int kBrSlotBack = 20;
constexpr int kBrSlotText = 21;
constexpr int kBrSlotBidHead = 365;
constexpr int kBrSlotAskHead = 366;
constexpr int kBrBar = 16;
constexpr int kBrButton = 16;
constexpr int kBrBottomRoom = 24;
// Bytes of a name kept and of a tip shown, cut at a whole character.
constexpr size_t kBrNameMax = 259;
constexpr size_t kBrTipMax = 80;
// The layout button's picture (the index windows' button shows the same).
constexpr UINT kBrButtonBitmap = 9564;
constexpr COLORREF kBrButtonMask = RGB(127, 127, 127);

}  // namespace

CTickHKBrokerWnd::CTickHKBrokerWnd() = default;
CTickHKBrokerWnd::~CTickHKBrokerWnd() = default;

// Number of entries one grid column runs through while scrolling, which is also the index distance
// between neighbouring columns. With 50 entries, 10 rows and 4 columns it is 10 * (50 / 40) +
// min(10, 10) = 20, so the columns start at 0, 20, 40 and 60. In the list it is simply the entry
// count.
int CTickHKBrokerWnd::ColumnSpan(int m, int rows, int cols, BOOL bGrid) {
  if (!bGrid) return m;
  const int d = rows * cols;
  // Guards the division below while no row or column has been measured.
  if (d <= 0) return m;
  return rows * (m / d) + std::min(m % d, rows);
}

int CTickHKBrokerWnd::ScrollTarget(UINT nSBCode, int nTrack, int nPos, int nMin, int nMax,
                                   int nPage) {
  int pos = nPos;
  switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    // A page step is one row short of a page, so one row of the old view stays visible.
    case SB_PAGEUP: pos -= nPage - 1; break;
    case SB_PAGEDOWN: pos += nPage - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = nTrack; break;
    default: break;
  }
  // The last position still fills the page: with nMax 19 and a page of 10 it is 10. The lower
  // bound is applied last, so a page larger than the range gives nMin.
  return std::max(nMin, std::min(pos, nMax - nPage + 1));
}

// A spread text holds a lower-case s together with the sign of its side, minus for side 0 and plus
// for the other: "-1s" counts on side 0 but not on side 1.
BOOL CTickHKBrokerWnd::IsSpreadText(const std::string& text, int nSide) {
  if (text.find('s') == std::string::npos) return FALSE;
  return text.find(nSide == 0 ? '-' : '+') != std::string::npos;
}

// Returns the host's update flag, not the host. It is 0 without a host, and both paint paths then
// stop after the background.
int CTickHKBrokerWnd::GetPaneHost() {
  ITickPaneHost* host = FindPaneHost(nullptr);
  return host ? host->GetUpdateFlag() : 0;
}

int CTickHKBrokerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickBATableHKDataWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* scheme = GetScheme();
  const int style = scheme ? std::clamp(scheme->GetStyle(), 0, 2) : 0;
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | 0x300, CRect(0, 0, 0, 0), this, kScrollBarId, 1, style))
    return -1;
  // The member is set after Create has succeeded, so a failed creation leaves it null, which the
  // other methods test for.
  m_scrollBar = std::move(bar);
  auto button = std::make_unique<CQOIconButton>();
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0),
                      this, kButtonId))
    return -1;
  m_btnLayout = std::move(button);
  m_btnLayout->SetStyle(2);
  m_btnLayout->SetBitmap(kBrButtonBitmap, kBrButton, kBrButton, 0, kBrButtonMask);
  m_btnLayout->SetUseActiveIcon(TRUE);
  // Tips are kept by window handle: only a created window can have them.
  EnableToolTips(TRUE);
  return 0;
}

// Returns the font that was selected before, for the caller to put back. Null means that no mode
// font was available; DrawGrid and DrawList then draw nothing.
CFont* CTickHKBrokerWnd::SelectModeFont(CDC* pDC, int nIndex) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(nIndex) : nullptr;
  if (!font || !font->GetFont()) return nullptr;
  return pDC->SelectObject(font->GetFont());
}

int CTickHKBrokerWnd::SideRows(int nSide) const {
  return static_cast<int>(Numbers(nSide).size());
}

void CTickHKBrokerWnd::HeaderRects(CDC* pDC, CRect* pBid, CRect* pAsk) {
  CRect work;
  GetClientRect(&work);
  work.left += 3;
  work.top += 3;
  // A strip as wide as the button stays free at the right even without a scroll bar; a needed bar
  // takes another 16. In a client 300 wide without a bar the work area is 3 to 283, the bid header
  // 3 to 140 and the ask header 146 to 283.
  work.right -= 1 + kBrBar;
  work.bottom -= 3;
  CFont* old = SelectModeFont(pDC, 0);
  const int h = std::max(CalcTextHeight(pDC, FALSE, FALSE, FALSE), 0);
  if (old) pDC->SelectObject(old);
  // The answer depends on m_nRows and m_nCols, so these must be measured before the headers are
  // placed.
  if (NeedsScrollBar()) work.right -= kBrBar;
  const int middle = work.left + work.Width() / 2;
  *pBid = CRect(work.left, work.top, middle - 3, work.top + h);
  *pAsk = CRect(middle + 3, work.top, work.right, work.top + h);
}

void CTickHKBrokerWnd::MeasureRows(CDC* pDC) {
  m_nRowGap = 0;
  CRect client;
  GetClientRect(&client);
  CFont* old = SelectModeFont(pDC, 1);
  int a = std::max(CalcTextHeight(pDC, TRUE, FALSE, FALSE), 0);
  if (old) pDC->SelectObject(old);
  old = SelectModeFont(pDC, 0);
  const int b = std::max(CalcTextHeight(pDC, FALSE, FALSE, FALSE), 0) + client.top;
  if (old) pDC->SelectObject(old);
  // With no room for the header or no row height, m_nRows keeps its earlier value and the gap
  // stays 0. This also guards the divisions by a.
  if (client.bottom < b || a == 0) return;
  const int available = client.bottom - kBrBottomRoom - b;
  // When more than kMaxRows rows would fit, the spare height is spread evenly as a gap below the
  // rows. Rounding down keeps kMaxRows rows fitting.
  if (available / a > kMaxRows) {
    m_nRowGap = (available - kMaxRows * a) / kMaxRows;
    a += m_nRowGap;
  }
  m_nRows = std::clamp(available / a, 0, kMaxRows);
}

void CTickHKBrokerWnd::MeasureGridColumns(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  CFont* old = SelectModeFont(pDC, 1);
  const int w = pDC->GetTextExtent("0000").cx;
  if (old) pDC->SelectObject(old);
  // Half the client width is divided by the width of four digits plus 5. At a width of 300 and a
  // text of 28 that is 150 / 33 = 4 columns.
  m_nCols = std::clamp((client.Width() / 2) / (w + 5), 0, kMaxCols);
}

void CTickHKBrokerWnd::LayoutGridCells(CDC* pDC) {
  // The cell width is divided by m_nCols, so there is nothing to lay out without columns.
  if (m_nCols <= 0) return;
  CRect heads[2];
  HeaderRects(pDC, &heads[0], &heads[1]);
  CFont* old = SelectModeFont(pDC, 1);
  const int h = std::max(CalcTextHeight(pDC, TRUE, FALSE, FALSE), 0) + m_nRowGap;
  if (old) pDC->SelectObject(old);
  for (int side = 0; side < 2; ++side) {
    auto& cells = side == 0 ? m_rcBidCells : m_rcAskCells;
    const CRect& head = heads[side];
    for (int r = 0; r < kMaxRows; ++r)
      for (int c = 0; c < kMaxCols; ++c) {
        // A cell starts where its left and upper neighbours end, so the loops must run upwards.
        // The full kMaxRows by kMaxCols table is filled; painting limits itself to the rows and
        // columns that fit.
        const int left = c == 0 ? head.left : cells[r][c - 1].right;
        const int top = r == 0 ? head.bottom : cells[r - 1][c].bottom;
        cells[r][c] = CRect(left, top, left + head.Width() / m_nCols, top + h);
      }
  }
}

void CTickHKBrokerWnd::LayoutListCells(CDC* pDC) {
  CRect heads[2];
  HeaderRects(pDC, &heads[0], &heads[1]);
  CFont* old = SelectModeFont(pDC, 1);
  const int h = std::max(CalcTextHeight(pDC, TRUE, FALSE, FALSE), 0) + m_nRowGap;
  if (old) pDC->SelectObject(old);
  for (int side = 0; side < 2; ++side) {
    auto& cells = side == 0 ? m_rcBidCells : m_rcAskCells;
    const CRect& head = heads[side];
    for (int r = 0; r < kMaxRows; ++r) {
      const int top = r == 0 ? head.bottom : cells[r - 1][0].bottom;
      // The number takes a third of the header's width and the name two thirds.
      cells[r][0] = CRect(head.left, top, head.left + head.Width() / 3, top + h);
      cells[r][1] = CRect(cells[r][0].right, top, cells[r][0].right + head.Width() * 2 / 3, top + h);
      // Clears what a grid layout may have left in these two columns.
      cells[r][2] = cells[r][3] = CRect();
    }
  }
}

BOOL CTickHKBrokerWnd::NeedsScrollBar() {
  const int rows = std::max(CountRows(0), CountRows(1));
  // Counts of 0 are raised to 1 here, which gives later calculations a usable page and column
  // count. This call then reports that no bar is needed.
  if (m_nRows == 0 || m_nCols == 0) {
    if (m_nRows == 0) m_nRows = 1;
    if (m_nCols == 0) m_nCols = 1;
    return FALSE;
  }
  // The grid holds rows times columns per side, so 10 rows and 4 columns need a bar from the 41st
  // entry on. The longer side decides for both.
  return m_nLayout == kGridLayout ? m_nRows * m_nCols < rows : m_nRows < rows;
}

int CTickHKBrokerWnd::ColumnSpan() const {
  const int m = std::max(SideRows(0), SideRows(1));
  return ColumnSpan(m, m_nRows, m_nCols, m_nLayout == kGridLayout);
}

// Returns the view to the top, so a layout, size or data change also loses the scroll position.
void CTickHKBrokerWnd::UpdateScrollBar() {
  m_nScrollPos = 0;
  if (!m_scrollBar || !m_scrollBar->GetSafeHwnd()) return;
  if (NeedsScrollBar()) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = 0;
    // nMax is inclusive, hence span - 1. With a span of 20 and 10 rows the range is 0 to 19, and
    // the last position reached is 10.
    info.nMax = std::max(ColumnSpan() - 1, 0);
    info.nPage = static_cast<UINT>(m_nRows);
    info.nPos = 0;
    m_scrollBar->SetScrollInfo(&info, TRUE);
    m_scrollBar->ShowWindow(SW_SHOW);
  } else {
    // OnDraw copies the bar's position back into m_nScrollPos, so a hidden bar has to stand at 0
    // too.
    m_scrollBar->SetScrollPos(0, FALSE);
    m_scrollBar->ShowWindow(SW_HIDE);
  }
}

void CTickHKBrokerWnd::PlaceButton() {
  if (!m_btnLayout || !m_btnLayout->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(0, 1, 1, 1);
  int right = client.right;
  // The button moves left of a visible bar, so UpdateScrollBar must have shown or hidden the bar
  // first.
  if (m_scrollBar && m_scrollBar->GetSafeHwnd() && m_scrollBar->IsWindowVisible()) right -= kBrBar;
  m_rcButton = CRect(right - kBrButton, client.top + 2, right, client.top + 2 + kBrButton);
  m_btnLayout->MoveWindow(&m_rcButton);
}

void CTickHKBrokerWnd::Relayout() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  MeasureRows(&dc);
  if (m_nLayout == kGridLayout) {
    MeasureGridColumns(&dc);
    LayoutGridCells(&dc);
  } else {
    // Set before the cells are placed, because HeaderRects asks NeedsScrollBar, which treats a
    // column count of 0 as not measured.
    m_nCols = 2;
    LayoutListCells(&dc);
  }
  UpdateScrollBar();
  PlaceButton();
}

void CTickHKBrokerWnd::SetLayout(int nLayout) {
  // A value other than kGridLayout selects the list.
  m_nLayout = nLayout == kGridLayout ? kGridLayout : kListLayout;
  // The tip cells are the last grid paint's: another layout puts other texts under them.
  m_arrTipCells.clear();
  Relayout();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickHKBrokerWnd::OnSize(UINT nType, int cx, int cy) {
  CTickBATableHKDataWnd::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(0, 1, 1, 1);
  // The bar is moved even while hidden, so that it stands in the right place when UpdateScrollBar
  // shows it.
  if (m_scrollBar && m_scrollBar->GetSafeHwnd())
    m_scrollBar->MoveWindow(client.right - kBrBar, client.top, kBrBar, client.Height());
  Relayout();
}

void CTickHKBrokerWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CTickHKBrokerWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (m_scrollBar && m_scrollBar->GetSafeHwnd()) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    m_scrollBar->GetScrollInfo(&info, SIF_ALL);
    // nPos matters for the two thumb codes; the other codes start from the position kept here.
    const int pos = ScrollTarget(nSBCode, static_cast<int>(nPos), m_nScrollPos, info.nMin,
                                 info.nMax, static_cast<int>(info.nPage));
    if (pos != m_nScrollPos) {
      m_nScrollPos = pos;
      // The bar must get the new position as well, since OnDraw reads it back from there and would
      // otherwise undo the scroll.
      m_scrollBar->SetScrollPos(pos, TRUE);
    }
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickHKBrokerWnd::OnSymbolChanged() {
  m_nScrollPos = 0;
  if (m_scrollBar && m_scrollBar->GetSafeHwnd()) m_scrollBar->SetScrollPos(0, FALSE);
  CTickBATableHKDataWnd::OnSymbolChanged();
  m_arrTipCells.clear();  // the old symbol's names
  UpdateScrollBar();
  PlaceButton();
  // Paints at once instead of waiting for the message queue, provided that some part of the window
  // is invalid.
  if (GetSafeHwnd()) UpdateWindow();
}

void CTickHKBrokerWnd::OnFontChanged() {
  Relayout();
}

void CTickHKBrokerWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (scheme && m_scrollBar && m_scrollBar->GetSafeHwnd()) {
    m_scrollBar->ColorSetChange(scheme->GetStyle());
    m_scrollBar->Invalidate(TRUE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickHKBrokerWnd::OnDataReload() {
  UpdateScrollBar();
  PlaceButton();
  CTickBATableHKDataWnd::OnDataReload();
}

BOOL CTickHKBrokerWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kButtonId) {
    OnLayoutButton();
    return TRUE;
  }
  // OnLayoutButton gets its choice as a return value; this branch serves the same ids when they
  // arrive as commands.
  if (id == kCmdGrid || id == kCmdList) {
    SetLayout(id == kCmdGrid ? kGridLayout : kListLayout);
    return TRUE;
  }
  return CTickBATableHKDataWnd::OnCommand(wParam, lParam);
}

void CTickHKBrokerWnd::OnLayoutButton() {
  CMenu menu;
  if (!menu.LoadMenu(kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  popup->CheckMenuItem(kCmdGrid, MF_BYCOMMAND | (m_nLayout == kGridLayout ? MF_CHECKED : 0));
  popup->CheckMenuItem(kCmdList, MF_BYCOMMAND | (m_nLayout == kListLayout ? MF_CHECKED : 0));
  CPoint at(m_rcButton.left, m_rcButton.top);
  ClientToScreen(&at);
  // The window may go while the menu is open (a page closed under it): the handle tells.
  const HWND self = GetSafeHwnd();
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(popup, TPM_RETURNCMD | 2, at.x, at.y, this);
  menu.DestroyMenu();
  if (!::IsWindow(self)) return;
  // Touches the window's parents, so it has to come after the check that the window still exists.
  if (CWnd* pane = GetParentTickPane()) pane->SetFocus();
  if (chosen == kCmdGrid || chosen == kCmdList) SetLayout(chosen == kCmdGrid ? kGridLayout : kListLayout);
}

void CTickHKBrokerWnd::DrawHeaders(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  CRect heads[2];
  HeaderRects(pDC, &heads[0], &heads[1]);
  CFont* old = SelectModeFont(pDC, 0);
  pDC->SetTextColor(GetSchemeColor(scheme, kBrSlotText));
  const int mode = pDC->SetBkMode(TRANSPARENT);
  for (int side = 0; side < 2; ++side) {
    pDC->FillSolidRect(&heads[side], GetSchemeColor(scheme, side == 0 ? kBrSlotBidHead : kBrSlotAskHead));
    pDC->DrawText(win::LoadStringText(side == 0 ? kBidHeader : kAskHeader), &heads[side],
                  DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}

void CTickHKBrokerWnd::DrawGrid(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  pDC->SetBkColor(GetSchemeColor(scheme, kBrSlotBack));
  CFont* old = SelectModeFont(pDC, 1);
  // A null result means no font was selected, so there is none to restore on this way out.
  if (!old) return;
  // Covers a paint that comes before a layout has filled the cells.
  if (m_rcBidCells[0][0].IsRectEmpty()) LayoutGridCells(pDC);
  m_arrTipCells.clear();
  if (SideRows(0) == 0 && SideRows(1) == 0) {
    pDC->SelectObject(old);
    return;
  }
  // The span comes from the longer side, so both sides scroll and break into columns at the same
  // indexes.
  const int span = ColumnSpan();
  const int mode = pDC->SetBkMode(TRANSPARENT);
  int cell = 0;
  for (int side = 0; side < 2; ++side) {
    const auto& numbers = Numbers(side);
    const auto& names = Names(side);
    auto& cells = side == 0 ? m_rcBidCells : m_rcAskCells;
    for (int c = 0; c < std::min(m_nCols, kMaxCols); ++c)
      for (int r = 0; r < std::min(m_nRows, kMaxRows); ++r) {
        // With a span of 20 and a scroll position of 3, row 2 of column 1 shows entry 20 + 3 + 2 =
        // 25.
        const int index = span * c + m_nScrollPos + r;
        if (index >= static_cast<int>(numbers.size())) break;
        const std::string& text = numbers[static_cast<size_t>(index)];
        const bool spread = text.find('s') != std::string::npos;
        pDC->SetTextColor(GetSchemeColor(
            scheme, spread ? (side == 0 ? kBrSlotBidHead : kBrSlotAskHead) : kBrSlotText));
        CRect rc = cells[r][c];
        pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        // The names may be fewer than the numbers, hence the bounds test; entries without a name
        // get no tip.
        if (static_cast<size_t>(index) < names.size() && !names[static_cast<size_t>(index)].empty()) {
          BrokerTipCell tip;
          tip.rc = rc;
          tip.nCell = cell;
          tip.nSide = side;
          tip.nBroker = std::atoi(text.c_str());
          const std::string& name = names[static_cast<size_t>(index)];
          tip.strName = name.substr(0, win::Utf8PrefixLength(name, kBrNameMax));
          m_arrTipCells.push_back(tip);
        }
        // Counts drawn cells across both sides, named or not, so a tip id stands for one cell of
        // this paint.
        ++cell;
      }
  }
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

void CTickHKBrokerWnd::DrawList(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  pDC->SetBkColor(GetSchemeColor(scheme, kBrSlotBack));
  CFont* old = SelectModeFont(pDC, 1);
  if (!old) return;
  if (m_rcBidCells[0][0].IsRectEmpty()) LayoutListCells(pDC);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  for (int side = 0; side < 2; ++side) {
    const auto& numbers = Numbers(side);
    const auto& names = Names(side);
    auto& cells = side == 0 ? m_rcBidCells : m_rcAskCells;
    for (int r = 0; r < std::min(m_nRows, kMaxRows); ++r) {
      const int index = r + m_nScrollPos;
      if (index >= static_cast<int>(numbers.size())) break;
      const std::string& text = numbers[static_cast<size_t>(index)];
      const bool spread = text.find('s') != std::string::npos;
      CRect number = cells[r][0];
      CRect name = cells[r][1];
      pDC->SetTextColor(GetSchemeColor(
          scheme, spread ? (side == 0 ? kBrSlotBidHead : kBrSlotAskHead) : kBrSlotText));
      // The fonts alternate within a row, 1 for the number and 0 for the name. The results are
      // ignored because old already holds the font to restore at the end.
      SelectModeFont(pDC, 1);
      pDC->DrawText(text, &number, format);
      // A spread row has no name column.
      if (spread) continue;
      pDC->SetTextColor(GetSchemeColor(scheme, kBrSlotText));
      SelectModeFont(pDC, 0);
      if (static_cast<size_t>(index) < names.size())
        pDC->DrawText(names[static_cast<size_t>(index)], &name, format);
    }
  }
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

void CTickHKBrokerWnd::PaintModule(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  DrawHeaders(pDC);
  if (m_nLayout == kGridLayout)
    DrawGrid(pDC);
  else
    DrawList(pDC);
  DrawModuleFrame(pDC, client);
}

void CTickHKBrokerWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  // Accepts a paint DC and nothing else; drawing to another DC goes through FillBackground.
  if (!pDC || !scheme || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without a buffer the same drawing goes straight to the window, and the copy at the end is
  // skipped.
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) clip = client;
  target->FillSolidRect(&clip, GetSchemeColor(scheme, kBrSlotBack));
  if (GetPaneHost() && GetModeData()) {
    // The bar holds the valid position. It is read before the row change is handled, because
    // UpdateScrollBar then resets both to 0.
    if (m_scrollBar && m_scrollBar->GetSafeHwnd()) m_nScrollPos = std::max(m_scrollBar->GetScrollPos(), 0);
    if (m_rowsChanged) {
      UpdateScrollBar();
      PlaceButton();
      m_rowsChanged = 0;
    }
    PaintModule(target);
  }
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickHKBrokerWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kBrSlotBack));
  if (!GetPaneHost() || !GetModeData()) return;
  PaintModule(pDC);
  if (m_btnLayout && m_btnLayout->GetSafeHwnd()) {
    // The button and the bar are child windows, so PaintModule does not draw them. Each prints
    // itself at its own origin, and the viewport is shifted there and back. Viewport origins are
    // in device units, so the factor scales the client position: a left of 267 with a factor of 2
    // shifts by 534.
    const CPoint at(nOffsetFactor * m_rcButton.left, nOffsetFactor * m_rcButton.top);
    const CPoint old = pDC->SetViewportOrg(pDC->GetViewportOrg() + at);
    m_btnLayout->Printing(pDC, kBrButtonBitmap, kBrButton, kBrButton, 0);
    pDC->SetViewportOrg(old);
  }
  if (m_scrollBar && m_scrollBar->GetSafeHwnd() && m_scrollBar->IsWindowVisible()) {
    CRect bar;
    m_scrollBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    pDC->OffsetViewportOrg(nOffsetFactor * bar.left, nOffsetFactor * bar.top);
    m_scrollBar->Printing(pDC);
    pDC->OffsetViewportOrg(-nOffsetFactor * bar.left, -nOffsetFactor * bar.top);
  }
}

INT_PTR CTickHKBrokerWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The list shows the names itself; only the grid's numbers have tips.
  if (m_nLayout != kGridLayout) return -1;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return -1;
  for (const BrokerTipCell& tip : m_arrTipCells) {
    if (!tip.rc.PtInRect(point)) continue;
    if (pTI) {
      pTI->hwnd = GetSafeHwnd();
      // The cell number serves as tip id. The text is left to a callback, so the tool tip asks for
      // it through OnNotify, which passes the id to TipText. A result of -1 means no tip at this
      // point.
      pTI->uId = static_cast<UINT_PTR>(tip.nCell);
      pTI->rect = tip.rc;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return tip.nCell;
  }
  return -1;
}

// Spread texts and unknown ids give an empty string. The latter can occur when a repaint has
// replaced the tip cells since the hit test.
std::string CTickHKBrokerWnd::TipText(INT_PTR nId) const {
  for (const BrokerTipCell& tip : m_arrTipCells)
    if (tip.nCell == nId)
      return IsSpreadText(tip.strName, tip.nSide)
                 ? std::string()
                 : tip.strName.substr(0, win::Utf8PrefixLength(tip.strName, kBrTipMax));
  return std::string();
}

BOOL CTickHKBrokerWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Tool tips may ask in the ANSI or the Unicode form, so both codes are answered here; other
  // notifications go to the base class.
  if (!hdr || (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW))
    return CTickBATableHKDataWnd::OnNotify(wParam, lParam, pResult);
  m_tipText.Answer(hdr, TipText(static_cast<INT_PTR>(win::GetToolTipRequestId(hdr))), pResult);
  return TRUE;
}
