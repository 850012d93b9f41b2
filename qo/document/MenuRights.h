#pragma once
// The menu configuration from the user's rights: the top menus the main frame builds its menus
// from, the context menus of a symbol, the page address of each address type, the descriptions
// (titles) of page addresses, the command ids of the named commands and the replacements applied
// to menu addresses. It comes from the rights document (the program XML of the installation,
// root element "Configuration") and the user's login information. It also holds the tick modes
// of each symbol type, the home document, the HTML menus (read on demand), the default page map
// and the group page layouts (DefaultPageMap.h).
//
// The rights document is outside input: an entry without the attributes it needs is skipped,
// and a document that does not load leaves the last loaded content as it was.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/DefaultPageMap.h"
#include "qo/document/MenuModuleList.h"
#include "win/Types.h"

class CMenuRights;
class CXmlDoc;

// One menu entry: the attributes of the rights document ("Text", "Url", "Desc", "Code",
// "VexaUSTag", "ExtType", "ExtParam") and, for a popup, its child entries.
class CMenuRightsItem {
 public:
  CMenuRightsItem() = default;
  virtual ~CMenuRightsItem() = default;
  CMenuRightsItem(const CMenuRightsItem&) = delete;
  CMenuRightsItem& operator=(const CMenuRightsItem&) = delete;

  BOOL HasAttr(const std::string& name) const { return m_attrs.count(name) != 0; }
  // The attribute's text, empty when absent.
  std::string GetAttr(const std::string& name) const;
  void SetAttr(const std::string& name, const std::string& value) { m_attrs[name] = value; }

  std::string Text() const { return GetAttr("Text"); }
  std::string Url() const { return GetAttr("Url"); }
  std::string Desc() const { return GetAttr("Desc"); }
  std::string VexaUSTag() const { return GetAttr("VexaUSTag"); }
  std::string ExtParam() const { return GetAttr("ExtParam"); }
  // The integer attributes, -1 when absent.
  int Code() const { return GetIntAttr("Code"); }
  int ExtType() const { return GetIntAttr("ExtType"); }

  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  // Null out of range.
  CMenuRightsItem* GetChild(int nIndex) const;
  // Appends, or inserts before nPos (clamped to the end); the item takes the child.
  CMenuRightsItem* AddChild(std::unique_ptr<CMenuRightsItem> pChild, int nPos = -1);

 private:
  int GetIntAttr(const std::string& name) const;

  std::map<std::string, std::string> m_attrs;
  std::vector<std::unique_ptr<CMenuRightsItem>> m_children;
};

// A top menu or a symbol menu: an entry with the element's "name" and its index.
class CMenuRightsMenu : public CMenuRightsItem {
 public:
  std::string GetName() const { return m_strName; }
  void SetName(const std::string& name) { m_strName = name; }
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int nIndex) { m_nIndex = nIndex; }

 private:
  std::string m_strName;
  int m_nIndex = -1;
};

// A tick-mode entry of the rights: the modes a symbol type (and sub type) may show.
class CSymbolTickModeEntry : public CMenuRightsItem {
 public:
  int m_nSymbolType = -1;
  int m_nSubType = 0;
  std::string m_strModes;
};

// The HTML menus of the rights document ("HtmlMoney1", "HtmlMoney2") and its home addresses
// ("HomeUrl"), read only when asked for.
class CHtmlMenuSet {
 public:
  // FALSE on the first failure (no document); each list is emptied first.
  BOOL LoadHtmlMenus(CXmlDoc* pDoc, const CMenuRights& rights);
  // List 1 or 2; null out of range.
  CMenuRightsMenu* GetMenu(int nList, int nIndex) const;
  int GetMenuCount(int nList) const;
  // TRUE when the id has a non-empty address.
  BOOL GetHomeUrl(int nId, std::string& url) const;

 private:
  const std::vector<std::unique_ptr<CMenuRightsMenu>>* List(int nList) const;

  std::vector<std::unique_ptr<CMenuRightsMenu>> m_menus1;
  std::vector<std::unique_ptr<CMenuRightsMenu>> m_menus2;
  std::map<int, std::string> m_homeUrls;
};

class CMenuRights : private IMenuModuleOwner {
 public:
  CMenuRights();
  ~CMenuRights();
  CMenuRights(const CMenuRights&) = delete;
  CMenuRights& operator=(const CMenuRights&) = delete;

  // ---- Loading ----
  // Reads the rights document of the installation. FALSE when it cannot be loaded: everything
  // stays as it was.
  BOOL Load();
  // The top menus, descriptions, tick modes, home document and the module and sales-menu groups
  // again from a freshly read document.
  BOOL Reload();
  // Load from a document's text instead of the installation's file (tools and tests); bFull as
  // Load, else as Reload.
  BOOL LoadFromText(const std::string& xml, BOOL bFull = TRUE);
  // Frees the command keys and empties the replacements.
  void Clear();

  // ---- Top menus ----
  int GetTopMenuCount() const { return static_cast<int>(m_topMenus.size()); }
  // Null out of range.
  CMenuRightsMenu* GetTopMenu(int nIndex) const;

  // ---- Symbol menus ----
  // A new menu (the caller's) for a symbol: the built-in entries of address types 0, 1 and, for
  // symbol types 3, 4 and 15, 81, then the entries configured for the symbol type and sub type
  // (else for the symbol type). Null when the document configures none.
  std::unique_ptr<CMenuRightsMenu> CreateSymbolMenu(int nSymbolType, int nSubType,
                                                    const std::string& symbolId) const;

  // ---- Addresses, commands, replacements ----
  // The "Url" of "//Urls/Item[@Type='n']"; its "Desc" is learned as the description of its path.
  // FALSE when there is none or no document was loaded.
  BOOL LookupUrlItem(int nType, std::string& url);
  // The command id of a command name ("sz_Map_TitleMgr" ...); FALSE for an empty or unknown name.
  BOOL LookupCommandKey(const std::string& key, int& nId) const;
  // Every replacement key in the text replaced by its value; TRUE when there are replacements and
  // the text is not empty.
  BOOL ApplyReplacements(std::string& address) const;

  // ---- Menu groups ----
  // The list of groups serving a group id: the module groups for 0 to 1499, 1507 to 1999 and
  // 7000; the sales-menu groups for 1500 to 1506; the page folders for 2000 to 4999; the news
  // providers for 5000 to 5999. Null for any other id.
  CMenuModuleList* GetGroupForId(int nId);
  // A copy of the group of that id; FALSE when there is none.
  BOOL GetGroup(int nId, CMenuModuleGroup& group);
  // The group of that id again: page folders, news providers (the text as link format), or the
  // module and sales-menu groups from the rights document. FALSE for ids it does not handle.
  BOOL ReloadGroup(int nId, const std::string& text);
  // The module numbers behind a group of the sales-menu list (the fill-report toolbar's buttons):
  // the first entry linking to another group gives that group's entries' paths as numbers.
  // FALSE when the group is not in the list or has no entries.
  BOOL CollectModuleIds(std::vector<UINT>& ids, int nGroupId);

  // ---- Tick modes, home document, address types, page maps, HTML menus ----
  // The mode list of the first entry matching type and sub type, else the first matching the
  // type; FALSE (text untouched) without entries, else TRUE when the text found is not empty.
  BOOL GetTickModes(int nSymbolType, int nSubType, std::string& modes) const;
  // Always TRUE: "1,2,3".
  static BOOL GetDefaultTickModes(std::string& modes);
  void SetHomeDoc(const std::string& address) { m_strHomeDoc = address; }
  std::string GetHomeDoc() const { return m_strHomeDoc; }
  // The address type LookupUrlItem takes for a symbol's page (mode 0) or its second page
  // (mode 1), by the symbol's market and type; the mode when no rule fits. A symbol type of -1
  // is looked up.
  int GetUrlTypeForSymbol(const std::string& symbolId, int nMode, int nSymbolType, int nFlag) const;
  CDefaultPageMap& GetDefaultPageMap() { return m_defaultPageMap; }
  CPageMap& GetPageMap() { return m_pageMap; }
  // Reads the HTML menus from the loaded rights document; FALSE without one.
  BOOL LoadHtmlMenus();
  CHtmlMenuSet& GetHtmlMenus() { return m_htmlMenus; }

  // ---- Descriptions ----
  // The description of a page address: looked up without a ";PG," page suffix, first among the
  // learned descriptions, then the configured ones, then (learned) without the part from the
  // first ';'. FALSE when none is found.
  BOOL GetAddressDescription(const std::string& address, std::string& description) const;
  // Stores the pair among the learned descriptions when both texts are not empty.
  void AddAddressDescription(const std::string& key, const std::string& description);
  // The description of an address path, as the rights document's address list gives it.
  void SetConfiguredDescription(const std::string& path, const std::string& description);
  void ClearDescriptions();

 private:
  // bFull: the whole load; else the parts a reload renews (menus, descriptions, tick modes,
  // home document, module and sales-menu groups).
  BOOL LoadDocument(std::unique_ptr<CXmlDoc> pDoc, BOOL bFull = TRUE);
  void LoadTickModes();
  void LoadHomeDoc();
  void FillCommandKeys();
  void LoadTopMenus();
  void LoadConfiguredDescriptions();
  // The user class of the login ("FullMenuKey"), empty when none or not an element name.
  std::string GetUserClass() const;

  std::unique_ptr<CXmlDoc> m_pDoc;
  std::vector<std::unique_ptr<CMenuRightsMenu>> m_topMenus;
  std::map<std::string, std::string> m_learned;
  std::map<std::string, std::string> m_configured;
  std::map<std::string, int> m_commandKeys;
  std::map<std::string, std::string> m_replacements;
  CMenuModuleList m_modules{this};
  CMenuModuleList m_salesMenu{this};
  CMenuModuleList m_folders{this};
  CMenuModuleList m_news{this};
  std::vector<std::unique_ptr<CSymbolTickModeEntry>> m_tickModes;
  std::string m_strHomeDoc;
  CPageMap m_pageMap;
  CDefaultPageMap m_defaultPageMap;
  CHtmlMenuSet m_htmlMenus;

  void RegisterDescription(const std::string& key, const std::string& description) override {
    AddAddressDescription(key, description);
  }
  void SetPageEntry(int nCode, const std::string& link, const std::string& name) override;
  BOOL GetNewsGroup(CMenuModuleGroup& group) override;
  void RebuildGroup(int nId, const std::string& text) override { ReloadGroup(nId, text); }
};

// The program-wide menu configuration.
CMenuRights* GetMenuRights();

// A link of the rights document used as a format with one text: the first "%s" becomes the text
// and "%%" a percent sign. Nothing else of the link is read as a format, so a link cannot make
// the program read arguments it was not given.
std::string FormatMenuLink(const std::string& format, const std::string& text);
