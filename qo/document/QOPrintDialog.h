#pragma once
// The program's print dialog: the print dialog with two orientation buttons (portrait 8431,
// landscape 8432), an all-pages button that may be disabled, orientation locked while the
// selection is printed where that is asked, and a road that makes the printer DC of the defaults
// without showing anything.

#include "win/Print.h"

constexpr UINT kPrintTemplateId = 8433;
constexpr UINT kOrientPortraitId = 8431;
constexpr UINT kOrientLandscapeId = 8432;

class CQOPrintDialog : public CPrintDialog {
  DECLARE_DYNCREATE(CQOPrintDialog)

 public:
  CQOPrintDialog(BOOL bPrintSetupOnly = FALSE, BOOL bShowDialog = TRUE, DWORD dwFlags = 0,
                 CWnd* pParentWnd = nullptr);

  // FALSE: the orientation buttons are disabled while the range is the selection.
  BOOL m_bOrientationWithSelection = TRUE;
  // 1 portrait, 2 landscape.
  int m_nOrientation = DMORIENT_PORTRAIT;
  BOOL m_bShowDialog;
  BOOL m_bAllowAllPages = TRUE;

  void SetOrientationWithSelection(BOOL bValue) { m_bOrientationWithSelection = bValue; }
  int GetOrientation() const { return m_nOrientation; }

  // With show dialog: the dialog. Without: the printer DC of the defaults, IDOK.
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void EnableOrientation(BOOL bEnable);

  CButton m_btnPortrait;
  CButton m_btnLandscape;
};
