/*
 * Fills and refreshes a tree of symbol lists and symbol groups, and translates tree items back
 * into list ids, groups and symbols. Load methods copy the manager's records into caches per
 * category; group roots carry a coded category and cache index, lower items a plain index.
 * FindGroup and FindSymbol first compare texts with the caches and otherwise follow those indices,
 * which may reload the caches. Expanding goes through OnExpanding, which closes the siblings,
 * fills the item and records the path that the list category reloads reopen later.
 */
#include "qo/dockpane/SymbolListTreeModel.h"

#include <cstring>

#include "qo/dockpane/VexaHelpTreeCtrl.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Module.h"

namespace {

// The records hold fixed-size arrays that may be full to the last byte; strnlen stops at the size
// where strlen would read on.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

CQOSymbolListMgr* CSymbolListTreeModel::Mgr() const {
  // A manager set on the model takes precedence over the stock manager's; callers have to expect
  // null when neither exists.
  if (m_pMgr) return m_pMgr;
  return g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
}

std::string CSymbolListTreeModel::CategoryText(int listType) {
  return win::LoadStringText(listType == 1 ? kUserListsTextId : kTradeListsTextId);
}

// ---- Records ----

bool CSymbolListTreeModel::LoadLists(int listType) {
  CQOSymbolListMgr* mgr = Mgr();
  if (!mgr) return false;
  auto& lists = m_lists[ListCategory(listType)];
  lists.clear();
  const int count = mgr->GetQOSymbolListCount(listType);
  for (int i = 0; i < count; ++i) {
    QOSymbolListInfo info{};
    // A record that cannot be read is skipped, so later lists sit at a lower index here than in
    // the manager.
    if (!mgr->GetQOSymbolListInfo(i, &info, listType)) continue;
    lists.push_back({Field(info.szID, sizeof info.szID), Field(info.szName, sizeof info.szName)});
  }
  return !lists.empty();
}

bool CSymbolListTreeModel::ListCountChanged() const {
  CQOSymbolListMgr* mgr = Mgr();
  return mgr && mgr->GetQOSymbolListCount(1) != static_cast<int>(m_lists[0].size());
}

bool CSymbolListTreeModel::ReadGroup(int groupType, const std::string& key, Group* pOut) const {
  CQOSymbolListMgr* mgr = Mgr();
  if (!mgr) return false;
  const int count = mgr->GetGroupCount(groupType, nullptr);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (!mgr->GetGroupInfo(groupType, nullptr, i, &info)) continue;
    if (Field(info.szKey, sizeof info.szKey) != key) continue;
    HSYMGROUP handle = nullptr;
    // *pOut is written only after the handle was found, so a failed read leaves the caller's group
    // untouched.
    if (!mgr->GetGroupHandle(groupType, key, &handle, 0)) return false;
    pOut->type = groupType;
    pOut->key = pOut->fullKey = key;
    pOut->name = Field(info.szName, sizeof info.szName);
    pOut->hasLower = mgr->GetGroupCount(groupType, handle) > 0;
    return true;
  }
  return false;
}

bool CSymbolListTreeModel::LoadGroups(int groupType) {
  CQOSymbolListMgr* mgr = Mgr();
  if (!mgr) return false;
  std::vector<Group> groups;
  const int count = mgr->GetGroupCount(groupType, nullptr);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (!mgr->GetGroupInfo(groupType, nullptr, i, &info)) continue;
    Group g;
    // Groups without subgroups are dropped, so a position in m_groups may differ from the
    // manager's index.
    if (ReadGroup(groupType, Field(info.szKey, sizeof info.szKey), &g) && g.hasLower)
      groups.push_back(g);
  }
  // An empty result returns before the move, so the previous groups stay cached.
  if (groups.empty()) return false;
  m_groups[GroupCategory(groupType)] = std::move(groups);
  return true;
}

bool CSymbolListTreeModel::UpdateGroup(int groupType, const std::string& key) {
  Group g;
  if (!ReadGroup(groupType, key, &g)) return false;
  // Replaced in place, so the positions coded into the root items still point to the same groups.
  // A key that is not cached changes nothing, yet the result is true.
  for (Group& cached : m_groups[GroupCategory(groupType)])
    if (cached.key == key) cached = g;
  return true;
}

bool CSymbolListTreeModel::LoadSubgroups(int groupType, const std::string& fullKey) {
  CQOSymbolListMgr* mgr = Mgr();
  HSYMGROUP handle = nullptr;
  if (!mgr || !mgr->GetGroupHandle(groupType, fullKey, &handle, 0)) return false;
  const int count = mgr->GetGroupCount(groupType, handle);
  if (count <= 0) return false;
  // One cache serves the whole category: loading another group's children replaces those held
  // before. The failures above leave it as it was.
  auto& subs = m_subgroups[GroupCategory(groupType)];
  subs.clear();
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    if (!mgr->GetGroupInfo(groupType, handle, i, &info)) continue;
    Group g;
    g.type = groupType;
    g.key = Field(info.szKey, sizeof info.szKey);
    // A key without a comma is relative: "B" under "A" becomes "A,B". One with a comma is taken as
    // the full key already.
    g.fullKey = g.key.find(',') == std::string::npos ? fullKey + "," + g.key : g.key;
    g.name = Field(info.szName, sizeof info.szName);
    g.hasLower = groupType == 1;
    subs.push_back(g);
  }
  return true;
}

bool CSymbolListTreeModel::LoadSymbols(const std::string& fullKey, int groupType) {
  CQOSymbolListMgr* mgr = Mgr();
  HSYMGROUP handle = nullptr;
  if (!mgr || !mgr->GetGroupHandle(groupType, fullKey, &handle, 0)) return false;
  const int count = mgr->GetGroupSymbolCount(handle);
  // An empty group returns before the clear, so the cache may still hold another group's symbols;
  // the result has to be checked.
  if (count <= 0) return false;
  auto& symbols = m_symbols[GroupCategory(groupType)];
  symbols.clear();
  for (int i = 0; i < count; ++i) {
    SymbolInfo info{};
    if (!mgr->GetGroupSymbolInfo(handle, i, &info)) continue;
    symbols.push_back({Field(info.szID, sizeof info.szID), Field(info.szName, sizeof info.szName)});
  }
  return true;
}

std::vector<CSymbolListTreeModel::Symbol> CSymbolListTreeModel::ListSymbols(
    int listType, const std::string& listId) const {
  std::vector<Symbol> out;
  CQOSymbolListMgr* mgr = Mgr();
  if (!mgr) return out;
  const int count = mgr->GetQOSymbolCount(listId, listType);
  for (int i = 0; i < count; ++i) {
    SymbolInfo info{};
    if (mgr->GetQOSymbolInfo(listId, i, &info, listType))
      out.push_back({Field(info.szID, sizeof info.szID), Field(info.szName, sizeof info.szName)});
  }
  return out;
}

// ---- Tree helpers ----

int CSymbolListTreeModel::ListCategoryOf(CTreeCtrl& tree, HTREEITEM hItem) const {
  const std::string user = CategoryText(1), trade = CategoryText(6);
  for (HTREEITEM at = hItem; at; at = tree.GetParentItem(at)) {
    if (tree.GetParentItem(at)) continue;
    const std::string text = tree.GetItemText(at);
    if (text == user) return 1;
    if (text == trade) return 6;
  }
  return 0;
}

bool CSymbolListTreeModel::RootGroup(CTreeCtrl& tree, HTREEITEM hItem, Group* pOut) const {
  HTREEITEM root = hItem;
  while (root && tree.GetParentItem(root)) root = tree.GetParentItem(root);
  if (!root) return false;
  const auto data = static_cast<uint32_t>(tree.GetItemData(root));
  const auto& groups = m_groups[RootCategory(data)];
  const int index = RootIndex(data);
  // The index may date from a longer cache, so it is checked against the present size.
  if (index < 0 || index >= static_cast<int>(groups.size())) return false;
  *pOut = groups[index];
  return true;
}

bool CSymbolListTreeModel::FindGroup(CTreeCtrl& tree, HTREEITEM hItem, Group* pOut) {
  if (!hItem) return false;
  const std::string text = tree.GetItemText(hItem);
  HTREEITEM parent = tree.GetParentItem(hItem);
  Group root;
  if (!RootGroup(tree, hItem, &root)) return false;
  const int cat = GroupCategory(root.type);
  // A root item is looked up among the groups, a lower one among the subgroups loaded last. A
  // match here spares the reload below.
  for (const Group& g : parent ? m_subgroups[cat] : m_groups[cat])
    if (g.name == text && (parent || g.type == root.type)) {
      *pOut = g;
      return true;
    }
  // Walk down from the root group by the items' indices.
  std::vector<int> path;
  // The root is left out of the path, as its index is coded differently. An item at index 0 below
  // one at index 2 gives {2, 0}: the root's third subgroup, then that one's first.
  for (HTREEITEM at = hItem; at && tree.GetParentItem(at); at = tree.GetParentItem(at))
    path.insert(path.begin(), static_cast<int>(tree.GetItemData(at)));
  Group current = root;
  for (int index : path) {
    if (!LoadSubgroups(current.type, current.fullKey)) return false;
    const auto& subs = m_subgroups[cat];
    if (index < 0 || index >= static_cast<int>(subs.size())) return false;
    // A copy, because the next LoadSubgroups clears the vector subs refers to.
    current = subs[index];
  }
  *pOut = current;
  return true;
}

bool CSymbolListTreeModel::FindSymbol(CTreeCtrl& tree, HTREEITEM hItem, Symbol* pOut) {
  if (!hItem) return false;
  HTREEITEM parent = tree.GetParentItem(hItem);
  const std::string text = tree.GetItemText(hItem);
  Group root;
  if (!parent || !RootGroup(tree, hItem, &root)) return false;
  const int cat = GroupCategory(root.type);
  // Both text forms are accepted, so "Abc(12)" and "Abc" find the symbol named Abc with id 12.
  for (const Symbol& s : m_symbols[cat])
    if (s.name + "(" + s.id + ")" == text || s.name == text) {
      *pOut = s;
      return true;
    }
  // An item with children is a group, so its index must not be applied to the symbols.
  if (tree.ItemHasChildren(hItem)) return false;
  Group group;
  if (!FindGroup(tree, parent, &group) || !LoadSymbols(group.fullKey, group.type)) return false;
  const int index = static_cast<int>(tree.GetItemData(hItem));
  const auto& symbols = m_symbols[cat];
  if (index < 0 || index >= static_cast<int>(symbols.size())) return false;
  *pOut = symbols[index];
  return true;
}

bool CSymbolListTreeModel::GroupPair(CTreeCtrl& tree, HTREEITEM hItem, Group* pGroup,
                                     Group* pSub) {
  if (!hItem) return false;
  // A lower item pairs with its parent. A root has no parent, so it is paired with its own first
  // subgroup.
  if (HTREEITEM parent = tree.GetParentItem(hItem))
    return FindGroup(tree, parent, pGroup) && FindGroup(tree, hItem, pSub);
  Group root;
  if (!RootGroup(tree, hItem, &root) || !root.hasLower) return false;
  if (!LoadSubgroups(root.type, root.fullKey)) return false;
  const auto& subs = m_subgroups[GroupCategory(root.type)];
  if (subs.empty()) return false;
  *pGroup = root;
  *pSub = subs.front();
  return true;
}

CListID CSymbolListTreeModel::GroupListID(const Group& group, const Group& sub) {
  if (group.key.empty() || sub.key.empty()) return CListID();
  const int type = group.type == 1 ? LIST_TYPE_GROUP : group.type == 3 ? LIST_TYPE_SPECIAL : 0;
  const size_t comma = sub.key.rfind(',');
  // Just the last part of the subgroup key is used: "A" with "A,B" and "A" with "B" both give
  // "A,B".
  const std::string subKey = comma == std::string::npos ? sub.key : sub.key.substr(comma + 1);
  return CListID(type, group.key + "," + subKey);
}

CListID CSymbolListTreeModel::ListIDByName(int listType, const std::string& name) const {
  // Searches the cached lists, so LoadLists must have run; of two lists with one name the first
  // wins.
  for (const List& list : m_lists[ListCategory(listType)])
    if (list.name == name) return CListID(listType, list.id);
  return CListID();
}

bool CSymbolListTreeModel::IsInListCategory(CTreeCtrl& tree, HTREEITEM hItem,
                                            int listType) const {
  HTREEITEM parent = hItem ? tree.GetParentItem(hItem) : nullptr;
  return parent && !ListIDByName(listType, tree.GetItemText(parent)).IsEmpty();
}

std::string CSymbolListTreeModel::ListSymbolID(CTreeCtrl& tree, HTREEITEM hItem,
                                               int listType) const {
  HTREEITEM parent = hItem ? tree.GetParentItem(hItem) : nullptr;
  if (!parent) return std::string();
  const CListID list = ListIDByName(listType, tree.GetItemText(parent));
  if (list.IsEmpty()) return std::string();
  const std::vector<Symbol> symbols = ListSymbols(listType, list.GetID());
  // A negative index becomes a huge size_t and fails the range check below.
  const auto index = static_cast<size_t>(tree.GetItemData(hItem));
  return index < symbols.size() ? symbols[index].id : std::string();
}

bool CSymbolListTreeModel::ListHasSymbols(int listType, int index) const {
  const auto& lists = m_lists[ListCategory(listType)];
  if (index < 0 || index >= static_cast<int>(lists.size())) return false;
  return !ListSymbols(listType, lists[index].id).empty();
}

void CSymbolListTreeModel::CollapseSiblings(CVexaHelpTreeCtrl& tree, HTREEITEM hItem) {
  HTREEITEM parent = tree.GetParentItem(hItem);
  for (HTREEITEM sib = tree.GetChildItem(parent ? parent : TVI_ROOT); sib;
       sib = tree.GetNextSiblingItem(sib)) {
    // hItem itself is among the siblings and is reset too. The reset deletes the children, so a
    // placeholder child goes in to keep the item expandable.
    if (!tree.ItemHasChildren(sib)) continue;
    tree.SetImages(sib, m_images.closed);
    tree.CollapseReset(sib);
    tree.InsertItem("", sib);
  }
}

void CSymbolListTreeModel::RecordOpenPath(CTreeCtrl& tree, HTREEITEM hItem) {
  m_openPath.clear();
  // push_front turns the climb around, so the path starts with the root's text, as ReopenPath
  // needs it.
  for (HTREEITEM at = hItem; at; at = tree.GetParentItem(at))
    m_openPath.push_front(tree.GetItemText(at));
}

void CSymbolListTreeModel::FillRootGroups(CTreeCtrl& tree, int groupType, HTREEITEM hAfter) {
  if (!LoadGroups(groupType)) return;
  const int cat = GroupCategory(groupType);
  const auto& groups = m_groups[cat];
  for (size_t j = 0; j < groups.size(); ++j) {
    HTREEITEM item = tree.InsertItem(groups[j].name.c_str(), m_images.closed, m_images.closed,
                                     TVI_ROOT, hAfter);
    if (!item) continue;
    tree.SetItemData(item, EncodeRoot(static_cast<int>(j), cat));
    if (groups[j].hasLower) tree.InsertItem("", item);
    // Inserting each item at TVI_FIRST would reverse the groups, so the next one follows the last
    // inserted. TVI_LAST keeps the order by itself.
    if (hAfter != TVI_LAST) hAfter = item;
  }
}

HTREEITEM CSymbolListTreeModel::FindRootByText(CTreeCtrl& tree, const std::string& text) const {
  for (HTREEITEM at = tree.GetRootItem(); at; at = tree.GetNextSiblingItem(at))
    if (tree.GetItemText(at) == text) return at;
  return nullptr;
}

void CSymbolListTreeModel::ReloadRootGroups(CTreeCtrl& tree, int groupType) {
  if (groupType != 1 && groupType != 3) return;
  // Loaded before the old items go: when this fails, the tree stays as it is.
  if (!LoadGroups(groupType)) return;
  const int cat = GroupCategory(groupType);
  tree.SetRedraw(FALSE);
  for (HTREEITEM at = tree.GetRootItem(); at;) {
    HTREEITEM next = tree.GetNextSiblingItem(at);
    if (RootCategory(static_cast<uint32_t>(tree.GetItemData(at))) == cat) tree.DeleteItem(at);
    at = next;
  }
  HTREEITEM first = tree.GetRootItem();
  // Category 0 goes to the front when a category 1 group heads the remaining roots; otherwise the
  // groups go to the end.
  const bool before = cat == 0 && first &&
                      RootCategory(static_cast<uint32_t>(tree.GetItemData(first))) == 1;
  FillRootGroups(tree, groupType, before ? TVI_FIRST : TVI_LAST);
  tree.SetRedraw(TRUE);
  tree.Invalidate();
}

void CSymbolListTreeModel::ReplaceRootGroup(CTreeCtrl& tree, int groupType,
                                            const std::string& key) {
  if (groupType != 1 && groupType != 3) return;
  const int cat = GroupCategory(groupType);
  tree.SetRedraw(FALSE);
  HTREEITEM found = nullptr;
  int index = -1;
  for (HTREEITEM at = tree.GetRootItem(); at && !found; at = tree.GetNextSiblingItem(at)) {
    const auto data = static_cast<uint32_t>(tree.GetItemData(at));
    const auto& groups = m_groups[cat];
    if (RootCategory(data) != cat || RootIndex(data) >= static_cast<int>(groups.size())) continue;
    if (groups[RootIndex(data)].key == key) found = at, index = RootIndex(data);
  }
  // UpdateGroup stands first so the cache is refreshed even if no root item was found.
  if (UpdateGroup(groupType, key) && found) {
    const Group& g = m_groups[cat][index];
    tree.SetItemText(found, g.name.c_str());
    tree.SetItemData(found, EncodeRoot(index, cat));
    if (HTREEITEM child = tree.GetChildItem(found)) tree.DeleteItem(child);
    if (g.hasLower) tree.InsertItem("", found);
  }
  tree.SetRedraw(TRUE);
  tree.Invalidate();
}

void CSymbolListTreeModel::ReopenPath(CVexaHelpTreeCtrl& tree, HTREEITEM hCategory) {
  // A copy, because OnExpanding below records a new path in m_openPath while this loop runs.
  const std::deque<std::string> path = m_openPath;
  HTREEITEM current = hCategory;
  for (const std::string& text : path) {
    HTREEITEM next = nullptr;
    // The first text is normally the category itself; later ones are sought among the children
    // that the step before has just filled in.
    if (current && tree.GetItemText(current) == text) {
      next = current;
    } else {
      for (HTREEITEM c = current ? tree.GetChildItem(current) : nullptr; c;
           c = tree.GetNextSiblingItem(c))
        if (tree.GetItemText(c) == text) {
          next = c;
          break;
        }
    }
    // An item that no longer exists ends the walk; the levels above it stay open.
    if (!next) break;
    OnExpanding(tree, next, TVE_EXPAND);
    tree.Expand(next, TVE_EXPAND);
    current = next;
  }
}

void CSymbolListTreeModel::ReloadListCategory1(CVexaHelpTreeCtrl& tree, int nImage,
                                               int nSelectedImage) {
  tree.SetRedraw(FALSE);
  HTREEITEM category = FindRootByText(tree, CategoryText(1));
  // With an unchanged count the root item is kept and just refilled. Otherwise it is made anew,
  // and with no lists left it disappears.
  if (ListCountChanged()) {
    if (category) tree.DeleteItem(category);
    category = nullptr;
    if (LoadLists(1)) {
      category = tree.InsertItem(CategoryText(1).c_str(), nImage, nSelectedImage, TVI_ROOT,
                                 TVI_FIRST);
      if (category) tree.InsertItem("", category);
    }
  }
  if (category) {
    tree.CollapseReset(category);
    tree.InsertItem("", category);
    ReopenPath(tree, category);
  }
  tree.SetRedraw(TRUE);
  tree.Invalidate();
}

void CSymbolListTreeModel::ReloadListCategory6(CVexaHelpTreeCtrl& tree) {
  if (HTREEITEM category = FindRootByText(tree, CategoryText(6))) {
    tree.CollapseReset(category);
    tree.InsertItem("", category);
    ReopenPath(tree, category);
    return;
  }
  // Without a category item one is asked for, right behind the user lists if these head the tree,
  // else at the front.
  HTREEITEM first = tree.GetRootItem();
  AddListCategory6(tree, TVI_ROOT,
                   first && tree.GetItemText(first) == CategoryText(1) ? first : TVI_FIRST);
}

void CSymbolListTreeModel::OnExpanding(CVexaHelpTreeCtrl& tree, HTREEITEM hItem, UINT nAction) {
  if (!hItem) return;
  if (nAction != TVE_EXPAND) return;
  tree.SetRedraw(FALSE);
  // Closing the siblings first leaves at most one open branch on this level. CollapseReset then
  // removes the item's old children or placeholder, so that ExpandItem does not add to them.
  CollapseSiblings(tree, hItem);
  tree.CollapseReset(hItem);
  ExpandItem(tree, hItem);
  RecordOpenPath(tree, hItem);
  tree.SetRedraw(TRUE);
  tree.Invalidate();
}
