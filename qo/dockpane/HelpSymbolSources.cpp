/*
 * Fills a tree with list categories and group roots, loads the deeper levels when an item is
 * opened, and turns a chosen item into a message to the owner window. What an item stands for is
 * worked out from its parents, text and image, while its item data holds a position in the model's
 * vectors. One class serves both trees, and m_bSymbols decides whether lists and groups open down
 * to symbols or are themselves the choice. Notices about changed groups, lists and settings
 * refresh the tree, mostly just the part concerned.
 */
#include "qo/dockpane/HelpSymbolSources.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qo/base/Messages.h"
#include "qo/dockpane/VexaHelpTreeCtrl.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "toolkit/CommandBars.h"
#include "win/Menu.h"

namespace {

constexpr UINT kSymbolTabId = 62910;
constexpr UINT kListTabId = 62911;
constexpr int kSymbolKindField = 110;
constexpr int kSymbolSubKindField = 111;
// Symbols below a group are inserted with this image, and ChoiceOf recognises them by it, so the
// insertion and the test have to keep the same number.
constexpr int kSymbolImage = 9;

HTREEITEM ChosenItem(const VexaHelpEvent& e) { return e.pNotify ? e.pNotify->itemNew.hItem : nullptr; }

void AddSymbols(CVexaHelpTreeCtrl& tree, HTREEITEM hParent,
                const std::vector<CSymbolListTreeModel::Symbol>& symbols, int image) {
  for (size_t i = 0; i < symbols.size(); ++i) {
    HTREEITEM item = tree.InsertItem(CHelpSymbolListSource::SymbolText(symbols[i]).c_str(), image,
                                     image, hParent);
    // The item data is the position in the given vector, so it has a meaning only together with
    // that vector's order.
    if (item) tree.SetItemData(item, static_cast<DWORD_PTR>(i));
  }
}

}  // namespace

CHelpSymbolListSource::CHelpSymbolListSource(bool bSymbols, UINT nTabId, Images images)
    : CVexaHelpSource(nTabId, bSymbols ? kSymbolSource : kListSource, nTabId),
      CSymbolListTreeModel(images),
      m_bSymbols(bSymbols) {}

CHelpSymbolSource::CHelpSymbolSource() : CHelpSymbolListSource(true, kSymbolTabId, {7, 8, 9}) {}

CHelpListSource::CHelpListSource() : CHelpSymbolListSource(false, kListTabId, {0, 1, 2}) {}

int CHelpSymbolListSource::Fill(CVexaHelpTreeCtrl* pTree) {
  if (!pTree) return 0;
  if (LoadLists(1)) {
    HTREEITEM item = pTree->InsertItem(CategoryText(1).c_str(), m_images.closed, m_images.closed);
    // The empty child gives the category an expand button before its lists are in the tree.
    // ExpandItem inserts the real children.
    if (item) pTree->InsertItem("", item);
  }
  AddListCategory6(*pTree, TVI_ROOT, TVI_LAST);
  // Group roots of type 1 appear in both trees, those of type 3 just in the list tree.
  // AcceptsGroupType follows the same split for notices.
  FillRootGroups(*pTree, 1);
  if (!m_bSymbols) FillRootGroups(*pTree, 3);
  return 1;
}

void CHelpSymbolListSource::AddListCategory6(CVexaHelpTreeCtrl& tree, HTREEITEM hParent,
                                             HTREEITEM hAfter) {
  if (!LoadLists(6)) return;
  HTREEITEM item =
      tree.InsertItem(CategoryText(6).c_str(), m_images.closed, m_images.closed, hParent, hAfter);
  if (item) tree.InsertItem("", item);
}

// Tells the level by position: a root item with a category's text is a category, a child of such a
// root is a list, and anything else is looked up as a group.
void CHelpSymbolListSource::ExpandItem(CVexaHelpTreeCtrl& tree, HTREEITEM hItem) {
  tree.SetImages(hItem, m_images.open);
  const std::string text = tree.GetItemText(hItem);
  HTREEITEM parent = tree.GetParentItem(hItem);
  for (int listType : {1, 6}) {
    // Requiring a root item keeps a list or group that happens to bear a category's name from
    // being opened as the category.
    if (!parent && text == CategoryText(listType)) {
      LoadLists(listType);
      const auto& lists = Lists(listType);
      for (size_t i = 0; i < lists.size(); ++i) {
        HTREEITEM item = tree.InsertItem(lists[i].name.c_str(), FolderImage(), FolderImage(), hItem);
        if (!item) continue;
        tree.SetItemData(item, static_cast<DWORD_PTR>(i));
        // Lists of type 1 get the expand button unchecked; those of type 6 get it after a check
        // that they hold symbols.
        if (listType == 1 || ListHasSymbols(listType, static_cast<int>(i)))
          tree.InsertItem("", item);
      }
      return;
    }
    if (parent && !tree.GetParentItem(parent) && tree.GetItemText(parent) == CategoryText(listType)) {
      // A list: its symbols in the symbol tree; in the list tree a list opens to nothing.
      if (m_bSymbols) {
        const CListID list = ListIDByName(listType, text);
        if (!list.IsEmpty()) AddSymbols(tree, hItem, ListSymbols(listType, list.GetID()), m_images.leaf);
      }
      return;
    }
  }
  Group group;
  if (!FindGroup(tree, hItem, &group)) return;
  // Subgroups come first, and symbols are loaded when there are none to load, so a group shows one
  // kind of child at a time.
  if (LoadSubgroups(group.type, group.fullKey)) {
    const auto& subs = Subgroups(group.type);
    for (size_t i = 0; i < subs.size(); ++i) {
      HTREEITEM item = tree.InsertItem(subs[i].name.c_str(), FolderImage(), FolderImage(), hItem);
      if (!item) continue;
      tree.SetItemData(item, static_cast<DWORD_PTR>(i));
      // In the list tree a subgroup of type 3 gets an expand button even without a lower level; in
      // the symbol tree hasLower alone decides.
      if (m_bSymbols ? subs[i].hasLower : subs[i].hasLower || subs[i].type == 3)
        tree.InsertItem("", item);
    }
    return;
  }
  if (m_bSymbols && LoadSymbols(group.fullKey, group.type))
    AddSymbols(tree, hItem, Symbols(group.type), kSymbolImage);
}

int CHelpSymbolListSource::OnItemExpanding(VexaHelpEvent& e) {
  if (e.pTree && e.pNotify) OnExpanding(*e.pTree, ChosenItem(e), e.pNotify->action);
  return 1;
}

// Returns message 0 for whatever chooses nothing: root items, lists and groups in the symbol tree,
// and failed lookups. A message is set together with the symbol id or list that goes with it.
CHelpSymbolListSource::Choice CHelpSymbolListSource::ChoiceOf(CVexaHelpTreeCtrl& tree,
                                                              HTREEITEM hItem) {
  Choice choice;
  if (!hItem || !tree.GetParentItem(hItem)) return choice;
  if (const int listType = ListCategoryOf(tree, hItem)) {
    // Inside a category an item is either a symbol of a list or the list itself; the list is a
    // choice in the list tree alone.
    if (IsInListCategory(tree, hItem, listType)) {
      choice.symbol = ListSymbolID(tree, hItem, listType);
      if (!choice.symbol.empty()) choice.message = QOM_SYMBOL_TEXT;
    } else if (!m_bSymbols) {
      choice.list = ListIDByName(listType, tree.GetItemText(hItem));
      if (!choice.list.IsEmpty()) choice.message = QOM_SYMBOL_LIST;
    }
    return choice;
  }
  // An item passes this test just in the symbol tree and with the symbol image. The rest are
  // treated as groups, which give a list in the list tree and nothing in the symbol tree.
  if (tree.ItemImage(hItem) != kSymbolImage || !m_bSymbols) {
    Group group, sub;
    if (!GroupPair(tree, hItem, &group, &sub)) return choice;
    if (!m_bSymbols) {
      choice.list = GroupListID(group, sub);
      if (!choice.list.IsEmpty()) choice.message = QOM_SYMBOL_LIST;
    }
    return choice;
  }
  Symbol symbol;
  if (FindSymbol(tree, hItem, &symbol)) {
    choice.symbol = symbol.id;
    choice.message = QOM_SYMBOL_TEXT;
  }
  return choice;
}

int CHelpSymbolListSource::OnSelChanged(VexaHelpEvent& e) {
  HTREEITEM item = ChosenItem(e);
  if (!item || !e.pTree || !e.pOwner) return 0;
  // The message carries a pointer into this local. SendMessage returns after the receiver is done,
  // so the pointer holds during the call; a posted message would find it dangling.
  Choice choice = ChoiceOf(*e.pTree, item);
  if (choice.message == QOM_SYMBOL_TEXT)
    e.pOwner->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(choice.symbol.c_str()), 0);
  else if (choice.message == QOM_SYMBOL_LIST)
    e.pOwner->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&choice.list), 0);
  return 1;
}

int CHelpSymbolListSource::OnDataNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) {
  if (!e.pTree || !lParam) return 1;
  int16_t type = 0;
  // The record starts with a 16-bit group type, with the key directly behind it. Copying the bytes
  // makes no demand on the record's alignment.
  std::memcpy(&type, reinterpret_cast<const void*>(lParam), sizeof type);
  if (!AcceptsGroupType(type)) return 1;
  if (wParam == kGroupsReloaded) ReloadRootGroups(*e.pTree, type);
  if (wParam == kGroupReplaced) {
    const char* key = reinterpret_cast<const char*>(lParam) + sizeof type;
    // strnlen stops at the field's size, so a key that fills the whole field without a terminating
    // zero is still read within bounds.
    ReplaceRootGroup(*e.pTree, type, std::string(key, strnlen(key, sizeof GroupInfo::szKey)));
  }
  return 1;
}

int CHelpSymbolListSource::OnAppNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) {
  if (!e.pTree) return 1;
  if (wParam == kSettingChanged && lParam) {
    const auto* record = reinterpret_cast<const char*>(lParam);
    int32_t change = 0;
    std::memcpy(&change, record + kChangeTypeOffset, sizeof change);
    if (change == kListsChanged) {
      ReloadListCategory1(*e.pTree, m_images.closed, m_images.closed);
    } else if (change == kTreeRebuild) {
      const char* text = record + kChangeTextOffset;
      // A text that does not start with a digit is answered with 0, unlike the other paths, which
      // answer 1.
      if (*text < '0' || *text > '9') return 0;
      // The number 2 asks for a full rebuild; "12" reads as 12 and changes nothing. Fill appends
      // to what is there, so it runs only after the old items were deleted.
      if (std::atoi(text) == 2 && e.pTree->DeleteAllItems()) Fill(e.pTree);
    }
  } else if (wParam == 8 || wParam == 9) {
    ReloadListCategory6(*e.pTree);
  }
  return 1;
}

std::string CHelpSymbolSource::SymbolMenuText(CVexaHelpTreeCtrl& tree, HTREEITEM hItem) {
  const Choice choice = ChoiceOf(tree, hItem);
  // For example, symbol "2330" chosen from a list of type 1 with id "5" gives "2330|1,5".
  if (choice.message != QOM_SYMBOL_TEXT) return std::string();
  // The list the symbol was chosen from: its own list, or the group it belongs to.
  CListID list;
  HTREEITEM parent = tree.GetParentItem(hItem);
  // Below a list category the parent item is the list, so its name leads to the list's id.
  // Elsewhere the parent is a group, and the list is built from the group pair.
  if (const int listType = ListCategoryOf(tree, hItem)) {
    list = ListIDByName(listType, tree.GetItemText(parent));
  } else {
    Group group, sub;
    if (parent && GroupPair(tree, parent, &group, &sub)) list = GroupListID(group, sub);
  }
  return choice.symbol + "|" + std::to_string(list.GetType()) + "," + list.GetID();
}

// Works on the selected item, not on the one under the cursor. Items with children are no symbols
// and open no menu.
int CHelpSymbolSource::OnRClick(VexaHelpEvent& e) {
  CVexaHelpTreeCtrl* tree = e.pTree;
  HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
  CMainFrameHost* frame = e.pOwner ? pane::shared::MainFrameOf(e.pOwner) : nullptr;
  if (!item || tree->ItemHasChildren(item) || !frame) return 1;
  const std::string text = SymbolMenuText(*tree, item);
  if (text.empty()) return 1;
  frame->SetCommandText(text);
  // The id is the part before the first bar, as SymbolMenuText put it together.
  const std::string symbol = text.substr(0, text.find('|'));
  long kind = 0, subKind = 0;
  if (!g_pStockMgr || !g_pStockMgr->LookUpSymbolValue(kSymbolKindField, symbol, "", kind) ||
      !g_pStockMgr->LookUpSymbolValue(kSymbolSubKindField, symbol, "", subKind))
    return 1;
  // The frame hands over a new menu, and the pointer deletes it on return, after TrackPopupMenu
  // has finished with it.
  const std::unique_ptr<CMenu> menu(
      frame->BuildSymbolMenu(static_cast<int>(kind), static_cast<int>(subKind), symbol));
  if (!menu) return 1;
  POINT pt{};
  ::GetCursorPos(&pt);
  CXTPCommandBars::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, pt.x, pt.y,
                                  GetOwnerMainFrame(e.pOwner));
  return 1;
}
