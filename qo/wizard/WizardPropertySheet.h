#pragma once
// The new-page wizard: a sheet in wizard mode whose start page chooses a pane type and whose
// option pages, one set per type, edit the settings the new pane starts with. Finish ends it
// with kFinish.
//
// The wizard's pages are not built yet: the sheet says so and ends as if cancelled.

#include <string>
#include <vector>

#include "win/Types.h"

class CPaneWnd;
class CWnd;

// The start page: the pane types to choose from, one of them preselected.
class CWizardPage {
 public:
  CWizardPage() = default;

  void SetPreselectType(int nType) { m_nPreselect = nType; }
  int GetPreselectType() const { return m_nPreselect; }

 private:
  int m_nPreselect = 0;
};

class CWizardPropertySheet {
 public:
  // The end code of Finish.
  static constexpr int kFinish = 12325;

  CWizardPropertySheet(const std::string& caption, CWnd* pParent, int nStartPage);
  CWizardPropertySheet(const CWizardPropertySheet&) = delete;
  CWizardPropertySheet& operator=(const CWizardPropertySheet&) = delete;

  void AddPage(CWizardPage* pPage);
  // The option pages of the pane type, after the start page.
  void AddTypePages(int nType);
  void SetWizardMode() { m_bWizard = TRUE; }
  void SetActivePage(int nPage) { m_nStartPage = nPage; }
  // The pane the wizard works for.
  void SetPane(CPaneWnd* pPane) { m_pPane = pPane; }

  // kFinish when the user finished; IDCANCEL otherwise.
  INT_PTR DoModal();
  // The pane type chosen on the start page.
  int GetChosenType() const { return m_nChosenType; }
  // Copies the edited settings into the pane record's settings of the type; FALSE when the
  // sheet edited none of that type.
  BOOL ApplyModeData(int nType);

 private:
  std::string m_strCaption;
  CWnd* m_pParent = nullptr;  // not owned
  int m_nStartPage = 0;
  std::vector<CWizardPage*> m_pages;
  std::vector<int> m_typePages;
  BOOL m_bWizard = FALSE;
  CPaneWnd* m_pPane = nullptr;  // not owned
  int m_nChosenType = 0;
};
