#pragma once
// What the navigator's list tree and symbol tree share: the user lists (list type 1) and the
// trading accounts' lists (type 6) under two category items, and the symbol groups (group
// types 1 and 3) of the symbol-list manager, filled level by level as items open. Top-level
// group items carry their index in bits 0-30 and their group category in bit 31; lower items
// carry their index in the array they were filled from. The path of the item opened last is
// kept so that a reload can open it again.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolRecords.h"
#include "toolkit/TreeCtrl.h"

class CQOSymbolListMgr;
class CVexaHelpTreeCtrl;

class CSymbolListTreeModel {
 public:
  static constexpr UINT kUserListsTextId = 46001;
  static constexpr UINT kTradeListsTextId = 46004;
  static constexpr uint32_t kCategoryBit = 0x80000000u;

  struct Images {
    int open;
    int closed;
    int leaf;
  };
  // A group record with the full key the manager finds it by ("group,sub" below the top) and
  // whether it has a lower level.
  struct Group {
    int type = 0;
    std::string key;
    std::string fullKey;
    std::string name;
    bool hasLower = false;
  };
  struct Symbol {
    std::string id;
    std::string name;
  };
  struct List {
    std::string id;
    std::string name;
  };

  explicit CSymbolListTreeModel(Images images) : m_images(images) {}
  virtual ~CSymbolListTreeModel() = default;

  // The manager; the hub's unless a test sets one.
  CQOSymbolListMgr* Mgr() const;
  void SetMgrForTest(CQOSymbolListMgr* pMgr) { m_pMgr = pMgr; }

  static int ListCategory(int listType) { return listType == 1 ? 0 : 1; }
  static int GroupCategory(int groupType) { return groupType == 1 ? 0 : 1; }
  static uint32_t EncodeRoot(int index, int category) {
    return (static_cast<uint32_t>(index) & ~kCategoryBit) | (category ? kCategoryBit : 0u);
  }
  static int RootIndex(uint32_t data) { return static_cast<int>(data & ~kCategoryBit); }
  static int RootCategory(uint32_t data) { return (data & kCategoryBit) ? 1 : 0; }

  bool LoadLists(int listType);
  bool ListCountChanged() const;
  bool LoadGroups(int groupType);
  bool UpdateGroup(int groupType, const std::string& key);
  bool LoadSubgroups(int groupType, const std::string& fullKey);
  bool LoadSymbols(const std::string& fullKey, int groupType);
  // The symbols of a list (by its id), for list items.
  std::vector<Symbol> ListSymbols(int listType, const std::string& listId) const;

  const std::vector<List>& Lists(int listType) const { return m_lists[ListCategory(listType)]; }
  const std::vector<Group>& Groups(int groupType) const {
    return m_groups[GroupCategory(groupType)];
  }
  const std::vector<Group>& Subgroups(int groupType) const {
    return m_subgroups[GroupCategory(groupType)];
  }
  const std::vector<Symbol>& Symbols(int groupType) const {
    return m_symbols[GroupCategory(groupType)];
  }
  const std::deque<std::string>& OpenPath() const { return m_openPath; }

  // ---- Tree helpers ----
  static std::string CategoryText(int listType);
  // The list type of the category an item is under (it or an ancestor has its text); 0: none.
  int ListCategoryOf(CTreeCtrl& tree, HTREEITEM hItem) const;
  bool RootGroup(CTreeCtrl& tree, HTREEITEM hItem, Group* pOut) const;
  bool FindGroup(CTreeCtrl& tree, HTREEITEM hItem, Group* pOut);
  bool FindSymbol(CTreeCtrl& tree, HTREEITEM hItem, Symbol* pOut);
  // {parent's group, item's group}; false when either is missing.
  bool GroupPair(CTreeCtrl& tree, HTREEITEM hItem, Group* pGroup, Group* pSub);
  static CListID GroupListID(const Group& group, const Group& sub);
  CListID ListIDByName(int listType, const std::string& name) const;
  bool IsInListCategory(CTreeCtrl& tree, HTREEITEM hItem, int listType) const;
  std::string ListSymbolID(CTreeCtrl& tree, HTREEITEM hItem, int listType) const;
  bool ListHasSymbols(int listType, int index) const;
  void CollapseSiblings(CVexaHelpTreeCtrl& tree, HTREEITEM hItem);
  void RecordOpenPath(CTreeCtrl& tree, HTREEITEM hItem);
  void FillRootGroups(CTreeCtrl& tree, int groupType, HTREEITEM hAfter = TVI_LAST);
  void ReloadRootGroups(CTreeCtrl& tree, int groupType);
  void ReplaceRootGroup(CTreeCtrl& tree, int groupType, const std::string& key);
  void ReloadListCategory1(CVexaHelpTreeCtrl& tree, int nImage, int nSelectedImage);
  void ReloadListCategory6(CVexaHelpTreeCtrl& tree);
  // The opening step of an item-expanding notice.
  void OnExpanding(CVexaHelpTreeCtrl& tree, HTREEITEM hItem, UINT nAction);

  virtual void ExpandItem(CVexaHelpTreeCtrl& tree, HTREEITEM hItem) = 0;
  virtual void AddListCategory6(CVexaHelpTreeCtrl& tree, HTREEITEM hParent, HTREEITEM hAfter) = 0;

 protected:
  HTREEITEM FindRootByText(CTreeCtrl& tree, const std::string& text) const;
  void ReopenPath(CVexaHelpTreeCtrl& tree, HTREEITEM hCategory);
  bool ReadGroup(int groupType, const std::string& key, Group* pOut) const;

  Images m_images;

 private:
  CQOSymbolListMgr* m_pMgr = nullptr;  // not owned
  std::array<std::vector<List>, 2> m_lists;
  std::array<std::vector<Group>, 2> m_groups;
  std::array<std::vector<Group>, 2> m_subgroups;
  std::array<std::vector<Symbol>, 2> m_symbols;
  std::deque<std::string> m_openPath;
};
