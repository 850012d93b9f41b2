#include "qo/services/ColorCellListCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qoUI/MyXTColorPopup.h"

namespace {

// The values that stand for no colour of their own (the colour scheme tells them apart).
bool IsSpecialValue(int nValue) { return nValue >= -3 && nValue <= -1; }

}  // namespace

std::string CColorCellListCtrl::FormatCell(int nValue) {
  if (IsSpecialValue(nValue)) return std::to_string(nValue);
  const COLORREF c = static_cast<COLORREF>(nValue);
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

bool CColorCellListCtrl::ParseCell(const std::string& text, int& nValue) {
  if (text == "-1" || text == "-2" || text == "-3") {
    nValue = std::atoi(text.c_str());
    return true;
  }
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  const unsigned long rgb = std::strtoul(text.c_str(), nullptr, 16);
  nValue = static_cast<int>(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  return true;
}

void CColorCellListCtrl::SetCellValue(int nRow, int nColumn, int nValue) {
  SetItemText(nRow, nColumn, FormatCell(nValue).c_str());
}

BOOL CColorCellListCtrl::GetCellValue(int nRow, int nColumn, int& nValue) const {
  if (nRow < 0 || nRow >= GetItemCount()) return FALSE;
  return ParseCell(GetItemText(nRow, nColumn), nValue) ? TRUE : FALSE;
}

CMyXTColorPopup* CColorCellListCtrl::OpenCellPopup(int nRow, int nColumn) {
  if (nRow < 0 || nRow >= GetItemCount() || nColumn < kFirstColorColumn ||
      nColumn > kLastColorColumn || !m_pSource)
    return nullptr;
  int value = 0;
  if (!GetCellValue(nRow, nColumn, value)) value = -1;
  const std::vector<COLORREF>* palette = m_pSource->GetCellPalette(nColumn);
  CRect rc;
  if (!GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rc)) return nullptr;
  rc.DeflateRect(1, 1);
  ClientToScreen(&rc);
  auto* popup = new CMyXTColorPopup(TRUE);
  const COLORREF fallback = static_cast<COLORREF>(m_pSource->GetCellDefault(nRow, nColumn));
  if (!popup->Create(rc, this, QO_CPS_CUSTOMCOLORS, static_cast<COLORREF>(value), fallback,
                     palette ? static_cast<int>(palette->size()) : 0,
                     palette && !palette->empty() ? palette->data() : nullptr)) {
    delete popup;
    return nullptr;
  }
  m_nPopupRow = nRow;
  m_nPopupColumn = nColumn;
  popup->SetFocus();
  return popup;
}

void CColorCellListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CListCtrl::OnLButtonDown(nFlags, point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  if (SubItemHitTest(&hit) < 0 || hit.iItem < 0) return;
  if (hit.iSubItem >= kFirstColorColumn && hit.iSubItem <= kLastColorColumn) {
    m_nCurColumn = hit.iSubItem;
    OpenCellPopup(hit.iItem, hit.iSubItem);
  }
}

void CColorCellListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_LEFT:
      if (m_nCurColumn > kFirstColorColumn) --m_nCurColumn;
      return;
    case VK_RIGHT:
      // A list may have fewer colour columns than the three it can hold.
      if (m_nCurColumn < std::min(kLastColorColumn, GetColumnCount() - 1)) ++m_nCurColumn;
      return;
    case VK_RETURN:
    case VK_SPACE:
    case VK_F2:
      OpenCellPopup(GetSelectionMark(), m_nCurColumn);
      return;
    default:
      CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

LRESULT CColorCellListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QO_COLOR_SELENDOK || message == WM_QO_COLOR_SELENDCANCEL) {
    const int row = m_nPopupRow, column = m_nPopupColumn;
    m_nPopupRow = m_nPopupColumn = -1;
    SetFocus();
    if (message == WM_QO_COLOR_SELENDOK && row >= 0 && row < GetItemCount()) {
      SetCellValue(row, column, static_cast<int>(static_cast<COLORREF>(wParam)));
      m_nCurRow = row;
      m_nCurColumn = column;
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kCellChanged),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
    return 0;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}
