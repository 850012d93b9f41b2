#pragma once
// The navigator's list tree (source 1: a chosen list or group becomes the page's list) and
// symbol tree (source 0: lists and groups open down to their symbols; a chosen symbol goes to
// the page, a right click opens the symbol menu). Both follow the hub's list and group notices.

#include <string>

#include "qo/dockpane/SymbolListTreeModel.h"
#include "qo/dockpane/VexaHelpSource.h"

class CHelpSymbolListSource : public CVexaHelpSource, public CSymbolListTreeModel {
 public:
  // Notices of the hub: group reloads (1124 wParam 13, 14), settings changes (1134 wParam 3).
  static constexpr WPARAM kGroupsReloaded = 13;
  static constexpr WPARAM kGroupReplaced = 14;
  static constexpr WPARAM kSettingChanged = 3;
  static constexpr int kListsChanged = 4;
  static constexpr int kTreeRebuild = 18;
  // A settings-change record: the change type at byte 72, its text from byte 76.
  static constexpr size_t kChangeTypeOffset = 72;
  static constexpr size_t kChangeTextOffset = 76;

  int Fill(CVexaHelpTreeCtrl* pTree) override;
  int OnSelChanged(VexaHelpEvent& e) override;
  int OnItemExpanding(VexaHelpEvent& e) override;
  int OnDataNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) override;
  int OnAppNotify(VexaHelpEvent& e, WPARAM wParam, LPARAM lParam) override;

  void ExpandItem(CVexaHelpTreeCtrl& tree, HTREEITEM hItem) override;
  void AddListCategory6(CVexaHelpTreeCtrl& tree, HTREEITEM hParent, HTREEITEM hAfter) override;

  bool IsSymbolTree() const { return m_bSymbols; }
  // What choosing an item sends: 1537 with a symbol id, 1538 with a list; none: 0.
  struct Choice {
    UINT message = 0;
    std::string symbol;
    CListID list;
  };
  Choice ChoiceOf(CVexaHelpTreeCtrl& tree, HTREEITEM hItem);
  static std::string SymbolText(const Symbol& s) { return s.name + "(" + s.id + ")"; }

 protected:
  CHelpSymbolListSource(bool bSymbols, UINT nTabId, Images images);

 private:
  bool AcceptsGroupType(int type) const { return type == 1 || (!m_bSymbols && type == 3); }
  int FolderImage() const { return m_bSymbols ? m_images.closed : 2; }

  bool m_bSymbols;
};

class CHelpSymbolSource : public CHelpSymbolListSource {
 public:
  CHelpSymbolSource();
  int OnRClick(VexaHelpEvent& e) override;
  // What the symbol menu of a symbol item gets: "symbol|type,id" of the list or group it was
  // chosen from; empty for an item that is no symbol.
  std::string SymbolMenuText(CVexaHelpTreeCtrl& tree, HTREEITEM hItem);
};

class CHelpListSource : public CHelpSymbolListSource {
 public:
  CHelpListSource();
};
