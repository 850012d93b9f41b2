#pragma once
// The navigator's help contents (source 4): the web help page hands its menu as XML text
// ("Menu" with "PopupMenu" folders and "MenuItem" entries) and the code of its own entry. The
// tree shows the menu, selects the page's entry, and a chosen entry's help path goes to the
// active web view.

#include <map>
#include <string>

#include "qo/dockpane/VexaHelpSource.h"

class CHelpMenuSource : public CVexaHelpSource {
 public:
  static constexpr LPARAM kNoCode = -1;

  CHelpMenuSource();
  void AttachTree(CVexaHelpTreeCtrl* pTree) override { m_pTree = pTree; }
  int Fill(CVexaHelpTreeCtrl* pTree) override;
  int OnSelChanged(VexaHelpEvent& e) override;
  int OnItemExpanded(VexaHelpEvent& e) override;
  bool SetParam(int nType, const std::string& text) override;
  void Reset() override;

  // The code of an entry: its digits, else -1.
  static LPARAM ParseCode(const std::string& text);
  const std::string& GetCurrentUrl() const { return m_strCurrentUrl; }
  const std::string& GetCurrentCode() const { return m_strCurrentCode; }
  const std::map<int, std::string>& GetUrlByCode() const { return m_urlByCode; }
  HTREEITEM FindItemByCode(const std::string& code) const;

 private:
  bool Rebuild();
  bool SelectCurrentCode();
  bool MenuHasEntries() const;
  void ClearTree();

  std::string m_strCurrentUrl;
  std::string m_strCurrentCode;
  std::string m_strMenu;
  std::map<int, std::string> m_urlByCode;
  std::map<std::string, HTREEITEM> m_itemByCode;
  CVexaHelpTreeCtrl* m_pTree = nullptr;  // not owned
  bool m_bSelecting = false;
};
