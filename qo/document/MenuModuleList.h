#pragma once
// Lists of menu groups: each group is a titled list of entries that open a page, a web address
// or another group ("module://5?" and the group id). The menu configuration (CMenuRights) owns
// four: the module groups of the user-rights document, the groups of the customer's sales-menu
// version, the news provider group and a tree of groups built from the user's page folders.
// Groups and entries are values: readers get copies.

#include <string>
#include <vector>

#include "win/Types.h"

class CXmlDoc;

struct CMenuModuleItem {
  std::string name;
  std::string link;
  // A bit mask; 0 is shown to everyone.
  int nAccessFlag = 0;
};

struct CMenuModuleGroup {
  int nId = 0;
  int nColumns = 2;
  std::string name;
  std::vector<CMenuModuleItem> entries;

  void Append(const CMenuModuleItem& item) { entries.push_back(item); }
  void AppendAll(const CMenuModuleGroup& other) {
    entries.insert(entries.end(), other.entries.begin(), other.entries.end());
  }
  // Null out of range.
  const CMenuModuleItem* GetEntry(int n) const {
    return n >= 0 && n < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(n)]
                                                          : nullptr;
  }
};

// What the lists ask of their owner and of the program while they fill.
class IMenuModuleOwner {
 public:
  // The description of a key (a group name, an entry link, a group link).
  virtual void RegisterDescription(const std::string& key, const std::string& description) = 0;
  // A page number of an entry.
  virtual void SetPageEntry(int nCode, const std::string& link, const std::string& name) = 0;
  // Group 5000 of the news provider list, for the composite group 7000; FALSE without one.
  virtual BOOL GetNewsGroup(CMenuModuleGroup& group) = 0;
  // The owner rebuilds the group of that id (5000: the news providers with the text as format).
  virtual void RebuildGroup(int nId, const std::string& text) = 0;

 protected:
  ~IMenuModuleOwner() = default;
};

class CMenuModuleList {
 public:
  explicit CMenuModuleList(IMenuModuleOwner* pOwner = nullptr) : m_pOwner(pOwner) {}

  // The module groups ("Map" children of the first "Module" element); 1 when it was found.
  int LoadModules(const CXmlDoc& doc);
  // The groups of the customer's sales-menu version (the login's "SalesMenu", else the default
  // version); 1 when a version element was found.
  int LoadSalesMenu(const CXmlDoc& doc);
  // The one group 5000: all providers first, then one entry per provider (code, name).
  int BuildNewsProviderGroup(const std::string& format,
                             const std::vector<std::pair<std::string, std::string>>& providers);
  // One group per folder of the tree below the folder, from the first id on; 0 only when the
  // root folder holds a page file that gives no entry.
  int LoadFolderTree(const std::string& folder, int nFirstId, const std::string& extension);

  // 1 with a copy of the group; 7000 is the news provider entries and those of group 1000.
  int GetGroup(int nId, CMenuModuleGroup& group);
  int FindGroupIndex(int nId, int& nIndex) const;
  static std::string MakeGroupLink(int nId);

  int GetCount() const { return static_cast<int>(m_groups.size()); }
  const std::string& GetText() const { return m_strText; }
  void SetText(const std::string& text) { m_strText = text; }
  void Clear() { m_groups.clear(); }

 private:
  friend struct CMenuModuleReader;
  void BuildFolderGroup(const std::string& folder, int nId, int& nNextId,
                        const std::string& extension);

  IMenuModuleOwner* m_pOwner;  // not owned
  std::vector<CMenuModuleGroup> m_groups;
  std::string m_strText;
};
