#pragma once
// Builds window menus from the menu definitions of the user's rights: every leaf the user may
// choose becomes a command item whose id comes from a command key map (the map keeps the link
// the item opens). The same pass fills the menu half of the page-number table and the companion
// program's page keys. What the pass asks of the running program (rights, symbol groups, news
// providers) comes through IMenuBuildContext, so the rules run over explicit inputs.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

class CCommandKeyMap;
class CMenu;
class CMenuRightsItem;

class IMenuBuildContext {
 public:
  virtual ~IMenuBuildContext() = default;
  // The trading model's default setting allows the trade item (string 64901).
  virtual BOOL IsTradeItemAllowed() = 0;
  virtual int GetProductMode() = 0;
  // The user is entitled to one of the comma-separated exchange ids.
  virtual BOOL IsExchangeAllowed(const std::string& exchanges) = 0;
  // A symbol group of kind 1 by name: its display name and its members (list id, name). FALSE
  // when the group does not exist.
  virtual BOOL GetSymbolGroup(const std::string& name, std::string& groupName,
                              std::vector<std::pair<std::string, std::string>>& members) = 0;
  // The news providers (code, name) of the news directory.
  virtual std::vector<std::pair<std::string, std::string>> GetNewsProviders() = 0;
  // The link format of the news provider group (menu group 5000).
  virtual void SetNewsGroupFormat(const std::string& format) = 0;
  // The store remembers the tip as the description of the key.
  virtual void RememberTip(const std::string& key, const std::string& tip) = 0;
  // A page number of the menus (0 to 499, or a reserved number).
  virtual void SetPageEntry(int nCode, const std::string& link, const std::string& title) = 0;
  // The companion program's page key of a link.
  virtual void SetCompanionKey(const std::string& key, const std::string& tag) = 0;
};

class CMenuDefBuilder {
 public:
  explicit CMenuDefBuilder(IMenuBuildContext& context) : m_context(context) {}

  // Fills the menu with the children of the definition; TRUE when something was appended.
  BOOL BuildMenuItem2(CCommandKeyMap& keyMap, const CMenuRightsItem& definition, CMenu& menu);
  // The key gets an id of the map and the menu an item with the text (ampersands doubled); a
  // non-empty tip is remembered for the key. Nothing when the map is full; the id or 0.
  UINT AppendKeyItem(CCommandKeyMap& keyMap, CMenu& menu, const std::string& key,
                     const std::string& text, const std::string& tip);

  // "%d,%s" (kind, name) of every symbol-group list put into a menu.
  const std::vector<std::string>& GetBuiltGroupKeys() const { return m_groupKeys; }
  void ClearBuiltGroupKeys() { m_groupKeys.clear(); }
  BOOL HasBuiltGroupKey(int nKind, const std::string& name) const;

  // The key under which the companion program knows a link. bMenu: the link of a menu item,
  // which holds the symbol placeholder instead of a symbol.
  static std::string MakeCompanionKey(const std::string& link, BOOL bMenu);

 private:
  void AppendGroupItems(CCommandKeyMap& keyMap, CMenu& menu, const std::string& url,
                        const std::string& groupName, BOOL& bAppended);
  BOOL AppendNewsItems(CCommandKeyMap& keyMap, CMenu& menu, const std::string& url);

  IMenuBuildContext& m_context;
  std::vector<std::string> m_groupKeys;
};
