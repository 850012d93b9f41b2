#pragma once
// The toolbars' symbol-list picker: two drop-downs, a list family (the user's lists, the lists
// of kind 6, or a symbol group) and one list of that family (a list, or a subgroup of the
// group). It loads what the symbol list library offers, fills both drop-downs, follows the
// active pane's list, and turns the choice into the list id the main frame sends to the view.

#include <string>
#include <vector>

#include "qoSymbol/SymbolRecords.h"
#include "win/Types.h"

class CListID;
class CQOSymbolListMgr;
class CXTPControlComboBox;

class CSymbolListSelector {
 public:
  // Item data of the family drop-down's first two items; a group item holds its record's address.
  static constexpr DWORD_PTR kUserListsItem = 1;
  static constexpr DWORD_PTR kKind6ListsItem = 6;

  CSymbolListSelector() = default;
  CSymbolListSelector(const CSymbolListSelector&) = delete;
  CSymbolListSelector& operator=(const CSymbolListSelector&) = delete;

  // Keeps both drop-downs, loads the groups of types 1 and 3 and both kinds of lists, and fills
  // the families for no pane type.
  BOOL Init(CXTPControlComboBox* pFamily, CXTPControlComboBox* pList);
  // The families a pane type offers (1, 5, 8, 10, 11, 12, 16: user lists, kind-6 lists, groups
  // of type 1; 4, the quote list: also the groups of type 3; others: none).
  void FillFamilies(int nPaneType);
  // The family drop-down's choice: the list drop-down refilled for it when the family changed,
  // the list drop-down is empty or bForce is set; its first item selected.
  BOOL OnFamilyChanged(CXTPControlComboBox* pCombo, BOOL bForce);
  // FALSE when the index is not below the item count.
  BOOL SelectFamily(int nIndex);
  BOOL SelectList(int nIndex);
  // The current choice as a list id.
  void GetListID(CListID* pOut) const;
  // Both drop-downs show the pane's list (none: no selection).
  void SyncToPane(int nPaneType, const CListID* pPaneList);
  // The top-level groups of type 1 or 3 again; with bKeep the same list stays chosen.
  BOOL ReloadGroups(int nGroupType, BOOL bKeep);
  // Without bKeep: the subgroups of that group again (FALSE without a handle). With bKeep, only
  // when the current choice is a list of that group: the list drop-down refilled, the same
  // subgroup chosen again.
  BOOL LoadSubgroups(int nGroupType, const std::string& groupId, BOOL bKeep);
  BOOL ReloadUserLists(BOOL bKeep);
  BOOL ReloadKind6Lists(BOOL bKeep);

  // The library in use: the hub's unless one was set (tests).
  void SetListMgr(CQOSymbolListMgr* pMgr) { m_pListMgr = pMgr; }
  CQOSymbolListMgr* GetListMgr() const;
  CXTPControlComboBox* GetFamilyCombo() const { return m_pFamily; }
  CXTPControlComboBox* GetListCombo() const { return m_pList; }
  int GetPaneType() const { return m_nPaneType; }
  int GetLastFamily() const { return m_nLastFamily; }

 private:
  BOOL HasKind6Lists() const;
  void AddGroupFamilies(int nGroupType);
  BOOL ReloadLists(int nKind, std::vector<QOSymbolListInfo>& lists, BOOL bKeep);
  void FillListCombo();
  void ClearCombo(CXTPControlComboBox* pCombo);
  // The group record of a family item; null for the list items.
  const GroupInfo* FamilyGroup(int nIndex) const;
  std::vector<GroupInfo>& Subgroups(int nGroupType);
  // Selects the list whose key matches (ignoring case), -1 when none.
  void SelectListByKey(const std::vector<QOSymbolListInfo>& lists, const std::string& key);

  CXTPControlComboBox* m_pFamily = nullptr;  // not owned: controls of the toolbar
  CXTPControlComboBox* m_pList = nullptr;    // not owned
  std::vector<GroupInfo> m_groups1;
  std::vector<GroupInfo> m_groups3;
  std::vector<GroupInfo> m_subgroups1;
  std::vector<GroupInfo> m_subgroups3;
  std::vector<QOSymbolListInfo> m_userLists;
  std::vector<QOSymbolListInfo> m_kind6Lists;
  int m_nLastFamily = -1;
  int m_nPaneType = 0;
  CQOSymbolListMgr* m_pListMgr = nullptr;  // not owned; null: the hub's
};
