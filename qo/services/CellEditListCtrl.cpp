#include "qo/services/CellEditListCtrl.h"

#include <cstdio>

#include "qoUI/MyXTColorPopup.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

int CeHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

BOOL CCellEditListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED;
  return CListCtrl::PreCreateWindow(cs);
}

BOOL CCellEditListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult) {
  if (message == WM_DRAWITEM && lParam) {
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  if (message == WM_MEASUREITEM && lParam) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight += 4;
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CCellEditListCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
  CDC* pDC = CDC::FromHandle(dis->hDC);
  if (!pDC) return;
  const int row = static_cast<int>(dis->itemID);
  const CRect rcRow(dis->rcItem);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
  const int arrowWidth = GetSystemMetrics(SM_CXHTHUMB);
  int x = rcRow.left;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int w = GetColumnWidth(c);
    CRect cell(x, rcRow.top, x + w, rcRow.bottom);
    x += w;
    pDC->FillSolidRect(&cell, GetSysColor(row == m_nCurrentRow ? COLOR_BTNFACE : COLOR_WINDOW));
    cell.DeflateRect(4, 0);
    if (cell.IsRectEmpty()) continue;
    const std::string text = GetItemText(row, c);
    if (!IsColorColumn(c)) {
      const int fmt = GetColumnFormat(c) & LVCFMT_JUSTIFYMASK;
      const UINT align =
          fmt == LVCFMT_RIGHT ? DT_RIGHT : (fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT);
      pDC->SetBkMode(TRANSPARENT);
      pDC->DrawText(text, &cell,
                    align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      continue;
    }
    const int color = TextToColor(text);
    CRect frame = cell;
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    const CRect arrow(frame.right - arrowWidth, frame.top + 1, frame.right, frame.bottom - 1);
    const COLORREF arrowColor =
        (dis->itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
    const CPoint mid = arrow.CenterPoint();
    for (int i = 0; i < 4; ++i)
      pDC->FillSolidRect(mid.x - 4 + i, mid.y - 2 + i, 8 - 2 * i, 1, arrowColor);
    CRect swatch(frame.left, arrow.top, arrow.left, arrow.bottom);
    swatch.DeflateRect(2, 2);
    if (swatch.IsRectEmpty()) continue;
    // The special values: two halves of their two colours.
    static constexpr COLORREF kHalves[3][2] = {{RGB(255, 255, 255), RGB(0, 0, 0)},
                                               {RGB(255, 0, 0), RGB(0, 255, 0)},
                                               {RGB(0, 255, 0), RGB(255, 0, 0)}};
    if (color >= -3 && color <= -1) {
      const int half = swatch.Width() / 2;
      pDC->FillSolidRect(swatch.left, swatch.top, half, swatch.Height(), kHalves[-color - 1][0]);
      pDC->FillSolidRect(swatch.left + half, swatch.top, swatch.Width() - half, swatch.Height(),
                         kHalves[-color - 1][1]);
    } else {
      pDC->FillSolidRect(&swatch, static_cast<COLORREF>(color));
    }
    CRect outline = swatch;
    outline.InflateRect(1, 1);
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&outline, &black);
  }
}

BOOL CCellEditListCtrl::SetColorColumn(int nColumn) {
  const int count = GetColumnCount();
  if (nColumn < 0 || nColumn >= count) return FALSE;
  if (static_cast<int>(m_colorColumns.size()) < count)
    m_colorColumns.resize(static_cast<size_t>(count), 0);
  m_colorColumns[static_cast<size_t>(nColumn)] = 1;
  return TRUE;
}

BOOL CCellEditListCtrl::IsColorColumn(int nColumn) const {
  return nColumn >= 0 && nColumn < GetColumnCount() &&
                 nColumn < static_cast<int>(m_colorColumns.size()) &&
                 m_colorColumns[static_cast<size_t>(nColumn)]
             ? TRUE
             : FALSE;
}

BOOL CCellEditListCtrl::GetEditCell(int* pRow, int* pColumn) const {
  if (m_nEditRow < 0 || m_nEditColumn < 0) return FALSE;
  *pRow = m_nEditRow;
  *pColumn = m_nEditColumn;
  return TRUE;
}

BOOL CCellEditListCtrl::SetCellColor(int nRow, int nColumn, COLORREF color) {
  if (!IsColorColumn(nColumn)) return FALSE;
  return SetItemText(nRow, nColumn, ColorToText(color).c_str());
}

BOOL CCellEditListCtrl::GetCellColor(int nRow, int nColumn, int* pColor) {
  if (!IsColorColumn(nColumn)) return FALSE;
  const std::string text = GetItemText(nRow, nColumn);
  if (text.empty()) return FALSE;
  *pColor = TextToColor(text);
  return *pColor != -1 ? TRUE : FALSE;
}

BOOL CCellEditListCtrl::GetColorTable(int, int, int*, COLORREF**, int*) { return FALSE; }

std::string CCellEditListCtrl::ColorToText(COLORREF color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

int CCellEditListCtrl::TextToColor(const std::string& text) {
  if (text.size() < 6) return -1;
  auto pair = [&](size_t at) { return CeHexDigit(text[at]) * 16 + CeHexDigit(text[at + 1]); };
  return static_cast<int>(RGB(pair(0), pair(2), pair(4)));
}

BOOL CCellEditListCtrl::OpenColorPopup(int nRow, int nColumn, int nCount, const COLORREF* pColors,
                                       int nCurrent, int nDefault) {
  CRect rc;
  if (!GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rc)) return FALSE;
  rc.DeflateRect(1, 1);
  ClientToScreen(&rc);
  auto* popup = new CMyXTColorPopup(TRUE);
  m_nEditRow = nRow;
  m_nEditColumn = nColumn;
  m_nPopupRow = nRow;
  if (!popup->Create(rc, this, QO_CPS_CUSTOMCOLORS, static_cast<COLORREF>(nCurrent),
                     static_cast<COLORREF>(nDefault), nCount, pColors)) {
    delete popup;
    ResetEditCell();
    return FALSE;
  }
  m_pPopup = popup;
  popup->SetFocus();
  return TRUE;
}

BOOL CCellEditListCtrl::GetChangedCell(int* pRow, int* pColumn) const {
  if (m_nChangedRow < 0 || m_nChangedColumn < 0) return FALSE;
  *pRow = m_nChangedRow;
  *pColumn = m_nChangedColumn;
  return TRUE;
}

BOOL CCellEditListCtrl::BeginCellEdit(int nRow, int nColumn) {
  if (!IsColorColumn(nColumn)) return FALSE;
  int count = 0, def = -1;
  COLORREF* colors = nullptr;
  if (!GetColorTable(nRow, nColumn, &count, &colors, &def)) return FALSE;
  int current = -1;
  GetCellColor(nRow, nColumn, &current);
  return OpenColorPopup(nRow, nColumn, count, colors, current, def);
}

void CCellEditListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CListCtrl::OnLButtonDown(nFlags, point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  if (SubItemHitTest(&hit) < 0 || hit.iItem < 0) return;
  if (hit.iItem != m_nCurrentRow) m_nCurrentRow = hit.iItem;
  CRect cell;
  if (!IsColorColumn(hit.iSubItem) || !GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_BOUNDS, cell))
    return;
  cell.DeflateRect(1, 1);
  if (cell.PtInRect(point)) BeginCellEdit(hit.iItem, hit.iSubItem);
}

LRESULT CCellEditListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_QO_COLOR_SELENDOK && message != WM_QO_COLOR_SELENDCANCEL)
    return CListCtrl::WindowProc(message, wParam, lParam);
  const int row = m_nEditRow, column = m_nEditColumn;
  const bool chosen = message == WM_QO_COLOR_SELENDOK;
  ResetEditCell();
  if (chosen && row >= 0 && column >= 0) {
    SetCellColor(row, column, static_cast<COLORREF>(wParam));
    m_nChangedRow = row;
    m_nChangedColumn = column;
    Invalidate();
  }
  SetFocus();
  if ((chosen && row >= 0) || !chosen) {
    if (CWnd* parent = GetParent())
      parent->SendMessage(
          WM_COMMAND,
          MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), chosen ? kColorChosen : kEditCancelled),
          reinterpret_cast<LPARAM>(m_hWnd));
  }
  return 1;
}
