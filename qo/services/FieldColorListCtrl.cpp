#include "qo/services/FieldColorListCtrl.h"

#include <algorithm>

#include "qo/services/ColorRowDlg.h"

namespace {

constexpr int kFcFirstColorColumn = 1;
constexpr int kFcLastColorColumn = 3;

bool FcIsSpecial(int v) { return v >= -3 && v <= -1; }

}  // namespace

std::string CFieldColorListCtrl::ColorToText(COLORREF color) {
  const int v = static_cast<int>(color);
  if (FcIsSpecial(v)) return std::to_string(v);
  return CCellEditListCtrl::ColorToText(color);
}

int CFieldColorListCtrl::TextToColor(const std::string& text) {
  if (text == "-1") return -1;
  if (text == "-2") return -2;
  if (text == "-3") return -3;
  return CCellEditListCtrl::TextToColor(text);
}

BOOL CFieldColorListCtrl::GetCellColor(int nRow, int nColumn, int* pColor) {
  if (CCellEditListCtrl::GetCellColor(nRow, nColumn, pColor)) return TRUE;
  // The base refuses -1; a text it read as a special value still is the cell's value.
  if (!IsColorColumn(nColumn) || GetItemText(nRow, nColumn).empty()) return FALSE;
  return FcIsSpecial(*pColor) ? TRUE : FALSE;
}

BOOL CFieldColorListCtrl::GetCellColorChoices(int nRow, int nColumn, int* pCount, DWORD** ppColors,
                                              DWORD* pDefault) {
  if (!m_pOwnerDlg) return FALSE;
  return m_pOwnerDlg->GetCellColorChoices(nRow, nColumn, pCount, ppColors, pDefault);
}

BOOL CFieldColorListCtrl::BeginCellEdit(int nRow, int nColumn) {
  if (!IsColorColumn(nColumn) || nRow < 0 || nRow >= GetItemCount()) return FALSE;
  int count = 0;
  DWORD* colors = nullptr;
  DWORD def = static_cast<DWORD>(-1);
  if (!GetCellColorChoices(nRow, nColumn, &count, &colors, &def)) return FALSE;
  int current = -1;
  GetCellColor(nRow, nColumn, &current);
  m_nKeyColumn = nColumn;
  return OpenColorPopup(nRow, nColumn, count, colors, current, static_cast<int>(def));
}

void CFieldColorListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_LEFT:
      if (m_nKeyColumn > kFcFirstColorColumn) --m_nKeyColumn;
      return;
    case VK_RIGHT:
      if (m_nKeyColumn < std::min(kFcLastColorColumn, GetColumnCount() - 1)) ++m_nKeyColumn;
      return;
    case VK_RETURN:
    case VK_SPACE:
    case VK_F2:
      BeginCellEdit(GetSelectionMark(), m_nKeyColumn);
      return;
    default:
      CCellEditListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

UINT CFieldColorListCtrl::OnGetDlgCode() {
  UINT code = CCellEditListCtrl::OnGetDlgCode() | DLGC_WANTARROWS;
  if (GetKeyState(VK_RETURN) & 0x8000) code |= DLGC_WANTALLKEYS;
  return code;
}
