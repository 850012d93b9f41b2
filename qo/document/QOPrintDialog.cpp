/*
 * Shows the framework's print dialog with two added orientation radio buttons, or skips it and
 * just makes the printer DC of the defaults. The orientation is held twice, in m_nOrientation and
 * in m_devMode.dmOrientation: OnInitDialog reads it from the latter, and button clicks and OnOK
 * write it back there. OnInitDialog and OnCommand lock the buttons through EnableOrientation while
 * the selection is the print range, unless m_bOrientationWithSelection allows them.
 */
#include "qo/document/QOPrintDialog.h"

#include "win/Controls.h"

IMPLEMENT_DYNCREATE(CQOPrintDialog, CPrintDialog)

CQOPrintDialog::CQOPrintDialog(BOOL bPrintSetupOnly, BOOL bShowDialog, DWORD dwFlags,
                               CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd), m_bShowDialog(bShowDialog) {}

INT_PTR CQOPrintDialog::DoModal() {
  if (m_bShowDialog) return CPrintDialog::DoModal();
  GetDefaults();
  return CreatePrinterDC() ? IDOK : IDCANCEL;
}

BOOL CQOPrintDialog::OnInitDialog() {
  CPrintDialog::OnInitDialog();
  CRect portrait(140, 68, 200, 78), landscape(140, 80, 200, 90);
  // The rectangles are in dialog units; this turns them into pixels for the dialog's font.
  MapDialogRect(&portrait);
  MapDialogRect(&landscape);
  const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
  m_btnPortrait.Create("直印", radio | WS_GROUP | WS_TABSTOP, portrait, this, kOrientPortraitId);
  m_btnLandscape.Create("橫印", radio, landscape, this, kOrientLandscapeId);
  if (m_devMode.dmOrientation == DMORIENT_PORTRAIT) {
    m_nOrientation = DMORIENT_PORTRAIT;
    CheckRadioButton(kOrientPortraitId, kOrientLandscapeId, kOrientPortraitId);
  } else {
    // A value other than portrait, 0 included, counts as landscape and is written back so that
    // settings and buttons agree.
    m_nOrientation = DMORIENT_LANDSCAPE;
    m_devMode.dmOrientation = DMORIENT_LANDSCAPE;
    CheckRadioButton(kOrientPortraitId, kOrientLandscapeId, kOrientLandscapeId);
  }
  if (CWnd* all = GetDlgItem(kPrintRangeAll)) all->EnableWindow(m_bAllowAllPages);
  if (IsDlgButtonChecked(kPrintRangeSelection) && !m_bOrientationWithSelection)
    EnableOrientation(FALSE);
  return TRUE;
}

void CQOPrintDialog::EnableOrientation(BOOL bEnable) {
  m_btnPortrait.EnableWindow(bEnable);
  m_btnLandscape.EnableWindow(bEnable);
}

BOOL CQOPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == kOrientPortraitId || id == kOrientLandscapeId) {
      m_nOrientation = id == kOrientPortraitId ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
      m_devMode.dmOrientation = static_cast<SHORT>(m_nOrientation);
      return TRUE;
    }
    // Unlike an orientation click, a range click still goes on to the base class.
    if (id >= kPrintRangeAll && id <= kPrintRangePages)
      EnableOrientation(!(id == kPrintRangeSelection && !m_bOrientationWithSelection));
  }
  return CPrintDialog::OnCommand(wParam, lParam);
}

void CQOPrintDialog::OnOK() {
  m_devMode.dmOrientation = static_cast<SHORT>(m_nOrientation);
  CPrintDialog::OnOK();
}
