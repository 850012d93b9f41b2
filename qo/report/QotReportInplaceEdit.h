#pragma once
// The in-place edit and list of the trading grids. The edit takes only what a number needs
// (digits, the decimal point unless no decimals are allowed, minus, Backspace, Enter, Escape)
// and at most the allowed decimals; every change and the loss of the focus hand the text to the
// edited cell (so the cell's value follows the typing); losing the focus outside the grid ends
// the editing. The list selects the entry under the mouse as it moves.

#include "toolkit/ReportInplaceControls.h"

class CQotReportInplaceEdit : public CXTPReportInplaceEdit {
  DECLARE_DYNAMIC(CQotReportInplaceEdit)

 public:
  CQotReportInplaceEdit();
  ~CQotReportInplaceEdit() override;

  // 1 while the grid writes a spin value into the edit, so cells can tell typed text from it.
  int m_nProgrammaticChange = 0;
  // Digits allowed after the decimal point (-1: any); the cells set it when editing starts.
  int m_nDecimals = -1;

  // Whether a typed character passes the filter (with the text and selection as they are now).
  static bool AcceptsChar(UINT nChar, const std::string& strText, int nSelStart, int nSelEnd,
                          int nDecimals);

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;

 private:
  void ValidateItem();
};

class CQotReportInplaceList : public CXTPReportInplaceList {
  DECLARE_DYNAMIC(CQotReportInplaceList)

 public:
  void OnMouseMove(UINT nFlags, CPoint point) override;
};
