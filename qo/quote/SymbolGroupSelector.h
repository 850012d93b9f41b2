#pragma once
// The symbol group selector of the toolbars: two combo boxes, one of group categories (the
// symbol-list manager's groups of kinds 1 and 3) and one of the groups of the chosen category.
// So far it lists the groups; choosing one does not yet open it anywhere.

#include <string>
#include <vector>

#include "win/Types.h"

class CXTPControlComboBox;

class CSymbolGroupSelector {
 public:
  CSymbolGroupSelector() = default;
  // Keeps the combos, loads the groups of kinds 1 and 3 and fills both; 0 without combos.
  int Attach(CXTPControlComboBox* pCategory, CXTPControlComboBox* pGroup);
  // Loads one kind again; with bRefresh the combos are emptied and filled again. 0 for a kind
  // other than 1 and 3.
  int Reload(int nKind, BOOL bRefresh);
  // While suspended the combos are not refilled.
  void SuspendRefresh(BOOL bSuspend) { m_bSuspended = bSuspend; }
  BOOL IsRefreshSuspended() const { return m_bSuspended; }
  // The combos filled from the loaded groups.
  void RefreshCombos();

 private:
  struct CGroup {
    int nKind = 0;
    std::string key;
    std::string name;
  };
  void LoadKind(int nKind);

  CXTPControlComboBox* m_pCategory = nullptr;  // not owned: controls of the toolbar
  CXTPControlComboBox* m_pGroup = nullptr;     // not owned
  std::vector<CGroup> m_groups;
  BOOL m_bSuspended = FALSE;
};
