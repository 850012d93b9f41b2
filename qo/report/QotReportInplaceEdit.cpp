// The trading grids' in-place edit (a number filter, the value following the typing) and list.

#include "qo/report/QotReportInplaceEdit.h"

#include "toolkit/ReportControl.h"

IMPLEMENT_DYNAMIC(CQotReportInplaceEdit, CXTPReportInplaceEdit)
IMPLEMENT_DYNAMIC(CQotReportInplaceList, CXTPReportInplaceList)

namespace {

constexpr UINT kBackspace = 8;
constexpr UINT kEnter = 13;
constexpr UINT kEscape = 27;

}  // namespace

CQotReportInplaceEdit::CQotReportInplaceEdit() = default;
CQotReportInplaceEdit::~CQotReportInplaceEdit() = default;

bool CQotReportInplaceEdit::AcceptsChar(UINT nChar, const std::string& strText, int nSelStart,
                                        int nSelEnd, int nDecimals) {
  const bool bDigit = nChar >= '0' && nChar <= '9';
  const bool bPoint = nChar == '.';
  const bool bControl = nChar == kBackspace || nChar == kEnter || nChar == kEscape;
  // 37 and 39 are the codes of the arrow keys, passed on as characters; 45 is '-'.
  const bool bOther = nChar == 37 || nChar == 39 || nChar == 45;
  if (!bDigit && !(bPoint && nDecimals != 0) && !bControl && !bOther) return false;
  // Keys that edit nothing themselves are never held back by the decimals.
  if (bControl) return true;
  // The text that stays when the character replaces the selection.
  std::string rest = strText;
  if (nSelStart >= 0 && nSelEnd > nSelStart && nSelEnd <= static_cast<int>(rest.size()))
    rest.erase(static_cast<size_t>(nSelStart), static_cast<size_t>(nSelEnd - nSelStart));
  const size_t nDot = rest.find('.');
  if (nDot == std::string::npos || nDecimals < 0 || nDot == 0) return true;
  return static_cast<int>(rest.size() - nDot - 1) < nDecimals;
}

void CQotReportInplaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  std::string text;
  GetWindowText(text);
  int nStart = 0, nEnd = 0;
  GetSel(nStart, nEnd);
  if (!AcceptsChar(nChar, text, nStart, nEnd, m_nDecimals)) return;
  CXTPReportInplaceEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CQotReportInplaceEdit::ValidateItem() {
  if (CXTPReportRecordItem* pItem = GetItem()) {
    XTP_REPORTRECORDITEM_ARGS args = GetItemArgs();
    pItem->OnValidateEdit(&args);
  }
}

BOOL CQotReportInplaceEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) ValidateItem();
  return CXTPReportInplaceEdit::OnChildNotify(message, wParam, lParam, pResult);
}

void CQotReportInplaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  CXTPReportControl* pControl = GetControl();
  if (!pControl || !GetItem()) return;
  ValidateItem();
  if (pNewWnd && (pNewWnd->m_hWnd == pControl->m_hWnd || pControl->IsChild(pNewWnd))) return;
  if (pControl->GetActiveItem() == GetItem()) pControl->EditItem(nullptr);
}

UINT CQotReportInplaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CQotReportInplaceList::OnMouseMove(UINT, CPoint point) {
  const int n = ItemFromPoint(point);
  if (n >= 0 && n != GetCurSel()) SetCurSel(n);
}
