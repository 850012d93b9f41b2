#pragma once
// Two of the navigator's sources: the indicators by family (a chosen indicator goes to the
// active K-line chart as its menu command) and the user's favourite-pages folder (a chosen page
// file opens).

#include <string>

#include "qo/dockpane/VexaHelpSource.h"

class CHelpIndicatorSource : public CVexaHelpSource {
 public:
  // Families in display order (3500 is not shown).
  static constexpr int kFamilies[] = {1000, 2000, 0, 100, 200};

  CHelpIndicatorSource();
  int Fill(CVexaHelpTreeCtrl* pTree) override;
  int OnSelChanged(VexaHelpEvent& e) override;
  int OnItemExpanding(VexaHelpEvent& e) override;
  void Reset() override { m_hOpened = nullptr; }

 private:
  HTREEITEM m_hOpened = nullptr;  // the family opened last
};

class CHelpFavoriteSource : public CVexaHelpSource {
 public:
  static constexpr DWORD_PTR kFolderData = 1;
  static constexpr DWORD_PTR kFileData = 2;

  CHelpFavoriteSource();
  int Fill(CVexaHelpTreeCtrl* pTree) override;
  int OnSelChanged(VexaHelpEvent& e) override;
  int OnItemExpanding(VexaHelpEvent& e) override;

  // The favourite folder; the user's own unless a test sets one.
  std::string FavoriteFolder() const;
  void SetFolderForTest(const std::string& folder) { m_strFolder = folder; }
  // The page path of an item: the folder, the ancestors' texts and the item's, joined by "\".
  std::string ItemPath(HTREEITEM hItem) const;

 private:
  void ListFolders(const std::string& folder, HTREEITEM hParent);
  void ListFiles(const std::string& folder, HTREEITEM hParent);

  CVexaHelpTreeCtrl* m_pTree = nullptr;  // not owned
  std::string m_strFolder;
};
