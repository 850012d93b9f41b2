/*
 * Collects pages and pane types for the new-page wizard, but DoModal shows no window and returns
 * IDCANCEL, so callers take their cancel path.
 */
#include "qo/wizard/WizardPropertySheet.h"

#include "qo/base/AppLog.h"
#include "win/MessageBox.h"

CWizardPropertySheet::CWizardPropertySheet(const std::string& caption, CWnd* pParent,
                                           int nStartPage)
    : m_strCaption(caption), m_pParent(pParent), m_nStartPage(nStartPage) {}

void CWizardPropertySheet::AddPage(CWizardPage* pPage) {
  // Null is ignored; only the pointer is stored, and the sheet never deletes it.
  if (pPage) m_pages.push_back(pPage);
}

void CWizardPropertySheet::AddTypePages(int nType) { m_typePages.push_back(nType); }

INT_PTR CWizardPropertySheet::DoModal() {
  QoLog().Write(QOLOG_INFO, "CWizardPropertySheet::DoModal - the new-page wizard is not available");
  return IDCANCEL;
}

BOOL CWizardPropertySheet::ApplyModeData(int) {
  // No page has edited any settings.
  return FALSE;
}
