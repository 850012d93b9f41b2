/*
 * Turns the program's rights document into the menus, groups, descriptions, tick modes and page
 * numbers that the rest of the program asks for. Load, Reload and LoadFromText all end in
 * LoadDocument, which takes ownership of the parsed document and runs the loaders in a fixed
 * order, since some clear what later ones fill. A user class and a login value can select other
 * elements or add further top menus. Lookups afterwards read the stored results, except symbol
 * menus and typed addresses, which are queried from the kept document on each call. Returned menu
 * pointers belong to this object unless the call hands over a unique_ptr.
 */
#include "qo/document/MenuRights.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <pugixml.hpp>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/AppLog.h"
#include "qo/base/PageNoTable.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/DocUrl.h"
#include "qo/document/ProgramConfig.h"
#include "qo/document/UserFolders.h"
#include "qoStock/StockKey.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

// GetAddressDescription cuts an address at this marker, so that variants of an address that differ
// only after it share one description.
constexpr char kPageSuffix[] = ";PG,";
constexpr char kConfigSymbolMenu2[] =
    "/Configuration/SymbolMenu/Menu[@SymbolType='%d' and @SubType='%d']";
constexpr char kConfigSymbolMenu1[] = "/Configuration/SymbolMenu/Menu[@SymbolType='%d']";
constexpr char kUserSymbolMenu2[] = "//%s/SymbolMenu/Menu[@SymbolType='%d' and @SubType='%d']";
constexpr char kUserSymbolMenu1[] = "//%s/SymbolMenu/Menu[@SymbolType='%d']";
// Login information item that may carry more top menus, as an XML document.
constexpr int kLoginMenuItem = 11;
// Login document menus: IDs 0 to 8 are tried, gaps allowed.
constexpr int kLoginMenuTries = 9;
// The built-in entries of a symbol menu.
constexpr UINT kDefaultSymbolText = 60085;
// This array and the next are read with the same index and must keep equal length and order: text
// 47098 is the caption of type 81.
constexpr UINT kSymbolEntryTexts[] = {47096, 47097, 47098};
constexpr int kSymbolEntryTypes[] = {0, 1, 81};
constexpr int kFolderGroupFirst = 2000;
constexpr UINT kFavoriteGroupText = 43791;

bool Find(const std::map<std::string, std::string>& map, const std::string& key,
          std::string& value) {
  const auto it = map.find(key);
  if (it == map.end()) return false;
  value = it->second;
  return true;
}

// The Format helpers print into fixed buffers, and snprintf cuts longer output instead of
// overrunning. The patterns used here stay far below the limits, because a user class has at most
// 200 characters.
std::string Format(const char* format, int a) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format, a);
  return buffer;
}

std::string Format(const char* format, int a, int b) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format, a, b);
  return buffer;
}

// One overload serves patterns with one or two numbers: an unused trailing argument of snprintf is
// evaluated and ignored, so kUserSymbolMenu1 can leave b at its default.
std::string Format(const char* format, const std::string& s, int a, int b = 0) {
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), format, s.c_str(), a, b);
  return buffer;
}

// Refuses signs, blanks and the empty text. It sets no length limit, so callers check for at most
// nine digits before std::stoi: 999999999 still fits an int, while ten digits may overflow and
// throw.
bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A user class goes into an XPath expression as an element name: anything else is refused, so a
// login value cannot change what the expression selects.
bool IsElementName(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && u != '_' && u != '-' && u != '.') return false;
  }
  return true;
}

// A malformed expression makes pugixml throw. Here it is logged and becomes a null node, the same
// result as no match, and a null node can be asked for attributes or children without harm.
pugi::xml_node SelectNode(const pugi::xml_node& from, const std::string& expression) {
  try {
    return from.select_node(expression.c_str()).node();
  } catch (const pugi::xpath_exception& e) {
    QoLog().Write(QOLOG_ERROR, "CMenuRights: bad expression %s: %s", expression.c_str(), e.what());
    return {};
  }
}

// A missing attribute and an empty one give the same text. Callers for whom the difference
// matters, such as an item with an empty Text, pass pPresent.
std::string Attr(const pugi::xml_node& node, const char* name, bool* pPresent = nullptr) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (pPresent) *pPresent = static_cast<bool>(attr);
  return attr ? attr.value() : std::string();
}

// How deep popups may nest. Every level is a call here and an object that owns the next, so a
// document nested without end must not reach the stack's end: deeper popups are skipped.
constexpr int kMaxPopupDepth = 32;

// The entries of a menu element, appended to pMenu; nDepth popups lie above it.
void ParseEntries(const pugi::xml_node& node, CMenuRightsItem* pMenu, const CMenuRights& rights,
                  int nDepth = 0) {
  // Counts element nodes only, so comments and text between the entries do not shift it. An
  // element that is skipped further down still uses up a number.
  int position = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const int at = position++;
    const std::string name = child.name();
    bool hasText = false;
    const std::string text = Attr(child, "Text", &hasText);
    if (name == "PopupMenu") {
      if (!hasText) {
        QoLog().Write(QOLOG_INFO, "CMenuRights: a popup without Text is skipped");
        continue;
      }
      // Popups directly in the menu are met at depth 0, so 32 levels are accepted and a popup at
      // depth 32 is dropped with everything in it.
      if (nDepth >= kMaxPopupDepth) {
        QoLog().Write(QOLOG_WARNING, "CMenuRights: popup %s nests deeper than %d and is skipped",
                      text.c_str(), kMaxPopupDepth);
        continue;
      }
      auto popup = std::make_unique<CMenuRightsItem>();
      popup->SetAttr("Text", text);
      // The popup is filled before it is handed over. Each parent owns its children, so a dropped
      // menu takes its whole tree with it.
      ParseEntries(child, popup.get(), rights, nDepth + 1);
      pMenu->AddChild(std::move(popup));
    } else if (name == "MenuItem") {
      if (!hasText) {
        QoLog().Write(QOLOG_INFO, "CMenuRights: an item without Text is skipped");
        continue;
      }
      auto item = std::make_unique<CMenuRightsItem>();
      if (text.empty()) {
        item->SetAttr("Text", "");
        item->SetAttr("Url", "");
        item->SetAttr("Desc", "");
        // Where the element stood; entries skipped before it leave it at the end.
        pMenu->AddChild(std::move(item), at);
        continue;
      }
      std::string url = Attr(child, "Url");
      // Replacements run before the scheme check, so an address that gets its scheme only through
      // a replacement is accepted.
      rights.ApplyReplacements(url);
      const size_t scheme = url.find("://");
      // Something must stand before "://": both "page" and "://page" are refused.
      if (scheme == std::string::npos || scheme == 0) {
        QoLog().Write(QOLOG_INFO, "CMenuRights: item %s has no address and is skipped",
                      text.c_str());
        continue;
      }
      item->SetAttr("Text", text);
      item->SetAttr("Url", url);
      item->SetAttr("Desc", Attr(child, "Desc"));
      const std::string code = Attr(child, "Code");
      // A Code that is not all digits is left out altogether, so GetIntAttr later answers -1 for
      // it, as it does for an absent one.
      if (IsDigits(code)) item->SetAttr("Code", code);
      const std::string tag = Attr(child, "VexaUSTag");
      if (!tag.empty()) item->SetAttr("VexaUSTag", tag);
      const std::string extType = Attr(child, "ExtType");
      // ExtParam is kept only together with a valid ExtType; alone it is dropped.
      if (IsDigits(extType)) {
        item->SetAttr("ExtType", extType);
        item->SetAttr("ExtParam", Attr(child, "ExtParam"));
      }
      pMenu->AddChild(std::move(item));
    }
  }
}

// The menus of a list ("TopMenu", "HtmlMoney1", ...) by their "ID" text: the first in document
// order of each, as a query for Menu[@ID='n'] under the list finds it. The list lies under the
// document element named root, or, for a user class, under any element of that name. One walk
// over the document instead of one query per menu, which made loading quadratic.
class CMenuIndex {
 public:
  // Collects the menus in one pass. With anyDepth false, only lists directly under the top element
  // count, and that element must be named root; otherwise the whole tree is searched for Menu
  // elements with the right parent and grandparent.
  CMenuIndex(const pugi::xml_node& document, const std::string& list, const std::string& root,
             bool anyDepth) {
    // The document node may begin with a declaration or comments, so the first real element is
    // looked for.
    pugi::xml_node top = document.root().first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) return;
    if (!anyDepth) {
      if (root != top.name()) return;
      for (const pugi::xml_node listNode : top.children(list.c_str()))
        for (const pugi::xml_node menu : listNode.children("Menu")) Take(menu);
      return;
    }
    // Every node in document order, without recursion: nesting has no bound here.
    for (pugi::xml_node node = top; node;) {
      // Near the top a node may have no grandparent. pugixml then gives a null node with an empty
      // name, which does not match the non-empty root, so no depth check is needed.
      if (node.type() == pugi::node_element && std::strcmp(node.name(), "Menu") == 0 &&
          list == node.parent().name() && root == node.parent().parent().name())
        Take(node);
      if (pugi::xml_node child = node.first_child()) {
        node = child;
        continue;
      }
      while (node != top && !node.next_sibling()) node = node.parent();
      // After the last node the climb ends at top, which closes the walk. Without this test the
      // loop would go on to whatever follows the top element.
      if (node == top) break;
      node = node.next_sibling();
    }
  }
  // Compares text and not numbers: a menu with the ID "01" is not found for 1. An unknown id gives
  // a null node, which the loading loops use as their end.
  pugi::xml_node Find(int nId) const {
    const auto it = m_menus.find(std::to_string(nId));
    return it == m_menus.end() ? pugi::xml_node() : it->second;
  }

 private:
  // emplace keeps the entry already there, so the first menu of a repeated ID wins. Menus without
  // an ID are left out.
  void Take(const pugi::xml_node& menu) {
    if (const pugi::xml_attribute id = menu.attribute("ID")) m_menus.emplace(id.value(), menu);
  }
  // The nodes are handles into the pugixml document and own nothing, so an index must not outlive
  // the document it was built from.
  std::unordered_map<std::string, pugi::xml_node> m_menus;
};

// Builds one complete menu. Text is set only when the attribute exists, and an attribute that is
// present but empty is stored as such.
std::unique_ptr<CMenuRightsMenu> MakeMenu(const pugi::xml_node& node, int nIndex,
                                          const CMenuRights& rights) {
  auto menu = std::make_unique<CMenuRightsMenu>();
  menu->SetIndex(nIndex);
  menu->SetName(Attr(node, "name"));
  bool hasText = false;
  const std::string text = Attr(node, "Text", &hasText);
  if (hasText) menu->SetAttr("Text", text);
  ParseEntries(node, menu.get(), rights);
  return menu;
}

}  // namespace

// ---- CMenuRightsItem ----

std::string CMenuRightsItem::GetAttr(const std::string& name) const {
  const auto it = m_attrs.find(name);
  return it == m_attrs.end() ? std::string() : it->second;
}

// Answers -1 for a missing value, for anything but digits and for more than nine digits, so
// std::stoi cannot throw here. "0081" gives 81.
int CMenuRightsItem::GetIntAttr(const std::string& name) const {
  const auto it = m_attrs.find(name);
  if (it == m_attrs.end() || !IsDigits(it->second) || it->second.size() > 9) return -1;
  return std::stoi(it->second);
}

CMenuRightsItem* CMenuRightsItem::GetChild(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetChildCount()) return nullptr;
  return m_children[static_cast<size_t>(nIndex)].get();
}

// A position that is negative or not below the current count appends; with two children, position
// 2 appends and 1 inserts between them. The returned pointer stays valid when the vector grows, as
// only the owning pointers move and not the items.
CMenuRightsItem* CMenuRightsItem::AddChild(std::unique_ptr<CMenuRightsItem> pChild, int nPos) {
  CMenuRightsItem* child = pChild.get();
  if (nPos < 0 || nPos >= GetChildCount())
    m_children.push_back(std::move(pChild));
  else
    m_children.insert(m_children.begin() + nPos, std::move(pChild));
  return child;
}

// ---- CMenuRights ----

CMenuRights::CMenuRights() = default;
CMenuRights::~CMenuRights() = default;

// Reads into a new document and hands it over only when that worked, so a failed load leaves the
// current document and everything built from it in place.
BOOL CMenuRights::Load() {
  auto doc = std::make_unique<CXmlDoc>();
  // The installation's file, else the resource library's embedded copy.
  if (!LoadProgramConfig(*doc)) {
    QoLog().Write(QOLOG_ERROR, "CMenuRights::Load: the rights document %s cannot be read",
                  GetUserFolders()->GetProgramXmlPath().c_str());
    return FALSE;
  }
  return LoadDocument(std::move(doc));
}

// Passing FALSE makes this the light variant: the page-number entries are not cleared, and the
// command keys, folder groups and default page map stay as they are.
BOOL CMenuRights::Reload() {
  auto doc = std::make_unique<CXmlDoc>();
  if (!LoadProgramConfig(*doc)) {
    QoLog().Write(QOLOG_ERROR, "CMenuRights::Reload: the rights document cannot be read");
    return FALSE;
  }
  return LoadDocument(std::move(doc), FALSE);
}

BOOL CMenuRights::LoadFromText(const std::string& xml, BOOL bFull) {
  auto doc = std::make_unique<CXmlDoc>();
  if (!doc->LoadStringA(xml)) return FALSE;
  return LoadDocument(std::move(doc), bFull);
}

// The document is stored first because the loaders below read m_pDoc and not the parameter. It is
// kept afterwards for CreateSymbolMenu, LookupUrlItem and ReloadGroup, which query it later.
BOOL CMenuRights::LoadDocument(std::unique_ptr<CXmlDoc> pDoc, BOOL bFull) {
  m_pDoc = std::move(pDoc);
  if (bFull) {
    // The old page numbers go before the home document and the groups are read, since these set
    // new ones; clearing later would lose them.
    if (CPageNoTable* pages = GetPageNoTable()) pages->ClearRightsEntries();
    FillCommandKeys();
  }
  // LoadTopMenus has to come first: it clears both description maps, which
  // LoadConfiguredDescriptions and LoadHomeDoc then fill.
  LoadTopMenus();
  LoadConfiguredDescriptions();
  LoadTickModes();
  LoadHomeDoc();
  m_modules.LoadModules(*m_pDoc);
  m_salesMenu.LoadSalesMenu(*m_pDoc);
  if (!bFull) return TRUE;
  ReloadGroup(kFolderGroupFirst, "");
  m_defaultPageMap.Load(*m_pDoc);
  return TRUE;
}

// ---- Tick modes and the home document ----

void CMenuRights::LoadTickModes() {
  m_tickModes.clear();
  const pugi::xml_node root = m_pDoc->GetDocument();
  const std::string userClass = GetUserClass();
  pugi::xml_node list;
  if (!userClass.empty()) list = SelectNode(root, "//" + userClass + "/SymbolTickMode");
  // The lists are not merged. A SymbolTickMode element of the user class replaces the common one
  // completely, even if it holds no usable entry.
  if (!list) list = SelectNode(root, "/Configuration/SymbolTickMode");
  for (const pugi::xml_node mode : list.children("TickMode")) {
    bool hasType = false;
    const std::string type = Attr(mode, "SymbolType", &hasType);
    int children = 0;
    for (pugi::xml_node child = mode.first_child(); child; child = child.next_sibling()) ++children;
    // An entry needs a numeric SymbolType and exactly one child node, whose value is the list of
    // extra modes. Anything else is skipped without a message.
    if (!hasType || children != 1 || !IsDigits(type) || type.size() > 9) continue;
    auto entry = std::make_unique<CSymbolTickModeEntry>();
    entry->m_nSymbolType = std::stoi(type);
    const std::string subType = Attr(mode, "SubType");
    // A missing or unreadable SubType becomes 0 and does not drop the entry.
    entry->m_nSubType = IsDigits(subType) && subType.size() <= 9 ? std::stoi(subType) : 0;
    // Modes 1, 2 and 3 always lead the text, so a configured "4,5" is stored as "1,2,3,4,5".
    entry->m_strModes = std::string("1,2,3,") + mode.first_child().value();
    m_tickModes.push_back(std::move(entry));
  }
}

// Prefers the entry with both types and falls back to the first one of the symbol type, whatever
// its sub type. With entries (3,0) and (3,5), a query for (3,7) gets the modes of (3,0). If no
// entries are loaded, modes is not touched; otherwise it is cleared first, so it is empty on
// FALSE.
BOOL CMenuRights::GetTickModes(int nSymbolType, int nSubType, std::string& modes) const {
  if (m_tickModes.empty()) return FALSE;
  modes.clear();
  const CSymbolTickModeEntry* found = nullptr;
  for (const auto& entry : m_tickModes) {
    if (entry->m_nSymbolType == nSymbolType && entry->m_nSubType == nSubType) {
      found = entry.get();
      break;
    }
  }
  if (!found) {
    for (const auto& entry : m_tickModes) {
      if (entry->m_nSymbolType == nSymbolType) {
        found = entry.get();
        break;
      }
    }
  }
  if (found) modes = found->m_strModes;
  return modes.empty() ? FALSE : TRUE;
}

BOOL CMenuRights::GetDefaultTickModes(std::string& modes) {
  modes = "1,2,3";
  return TRUE;
}

void CMenuRights::LoadHomeDoc() {
  m_strHomeDoc.clear();
  const pugi::xml_node home = SelectNode(m_pDoc->GetDocument(), "//HomeDoc");
  bool hasModule = false;
  const std::string address = Attr(home, "HomeDocModule", &hasModule);
  if (!home || !hasModule) return;
  m_strHomeDoc = address;
  const std::string desc = Attr(home, "Desc");
  AddAddressDescription(address, desc);
  const std::string code = Attr(home, "Code");
  const bool negative = code.size() > 1 && code[0] == '-' && IsDigits(code.substr(1));
  // The address and its description are already stored at this point. A missing, negative or
  // overlong Code only means that the home document gets no page number.
  if (negative || !IsDigits(code) || code.size() > 9) return;
  if (CPageNoTable* pages = GetPageNoTable()) pages->SetEntry(std::stoi(code), address, desc);
}

// ---- Address types ----

int CMenuRights::GetUrlTypeForSymbol(const std::string& symbolId, int nMode, int nSymbolType,
                                     int nFlag) const {
  // nMode is also the fallback: it comes back unchanged when the symbol table or the exchange is
  // not available, when the kind is needed but unknown, when the mode is neither 0 nor 1, and when
  // no rule fits.
  IStockMgrLink* link = GetStockMgrLink();
  long market = 0;
  if (!link || !link->GetSymbolTableMgr() ||
      !link->LookUpSymbolValue(SYMQ_EXCHANGE, symbolId, "", market))
    return nMode;
  // -1 asks for the symbol's own kind; any other value is taken as given and saves the lookup.
  if (nSymbolType == -1) {
    long type = -1;
    if (!link->LookUpSymbolValue(SYMQ_KIND, symbolId, "", type)) return nMode;
    nSymbolType = static_cast<int>(type);
  }
  if (nMode != 0 && nMode != 1) return nMode;
  const int t = nSymbolType;
  const bool flag = nFlag != 0;
  // Each rule: its page type for mode 0 and for mode 1 (-1: the mode itself).
  auto pick = [nMode](int mode0, int mode1) {
    const int value = nMode == 0 ? mode0 : mode1;
    return value < 0 ? nMode : value;
  };
  switch (market) {
    case 1:
      // Type 3 depends on the flag here, so the combined test must come before the plain one. In
      // mode 1, type 3 with a flag gives 86 and without one 82.
      if (t == 2 || t == 4 || (t == 3 && flag)) return pick(77, 86);
      if (t == 3) return pick(80, 82);
      return pick(76, 82);
    case 2:
      if (t == 12) return pick(68, 69);
      break;
    case 6:
      if (t == 15) return pick(78, -1);
      break;
    case 7:
      if (t == 16) return pick(63, 83);
      if (t == 4) return pick(80, -1);
      break;
    case 8:
    case 9: {
      // Markets 8 and 9 follow the same rules with different numbers, so they share the branch and
      // pick by this flag.
      const bool eight = market == 8;
      if (t == 16) return eight ? pick(67, 85) : pick(65, 84);
      if (t == 15) return eight ? pick(66, 87) : pick(64, 88);
      // This test is for exactly 1 and not for any non-zero flag: market 8, type 4 and mode 0 give
      // 80 with nFlag 1, but 66 with nFlag 2.
      if (t == 4) return pick(nFlag == 1 ? 80 : (eight ? 66 : 64), eight ? 87 : 88);
      if (t == 3 && flag) return pick(-1, eight ? 87 : 88);
      break;
    }
    case 10:
      if (t == 16) return pick(74, 75);
      break;
    case 11:
      if (t == 16) return pick(70, 71);
      break;
    case 12:
      if (t == 16) return pick(72, 73);
      break;
    default:
      break;
  }
  return nMode;
}

// ---- HTML menus ----

BOOL CMenuRights::LoadHtmlMenus() { return m_htmlMenus.LoadHtmlMenus(m_pDoc.get(), *this); }

// The three containers are cleared before the document is checked, so a call without a document
// leaves empty lists. That destroys the menus handed out earlier by GetMenu. Addresses go through
// the replacements that rights holds at this time, so LoadTopMenus should have run before.
BOOL CHtmlMenuSet::LoadHtmlMenus(CXmlDoc* pDoc, const CMenuRights& rights) {
  m_homeUrls.clear();
  m_menus1.clear();
  m_menus2.clear();
  if (!pDoc) return FALSE;
  const pugi::xml_node root = pDoc->GetDocument();
  // Without a HomeUrl element SelectNode gives a null node, whose children are an empty range.
  for (const pugi::xml_node home : SelectNode(root, "/Configuration/HomeUrl").children()) {
    bool hasId = false;
    bool hasUrl = false;
    const std::string id = Attr(home, "ID", &hasId);
    const std::string url = Attr(home, "Url", &hasUrl);
    if (hasId && hasUrl && IsDigits(id) && id.size() <= 9) m_homeUrls[std::stoi(id)] = url;
  }
  const std::pair<const char*, std::vector<std::unique_ptr<CMenuRightsMenu>>*> lists[] = {
      {"HtmlMoney1", &m_menus1}, {"HtmlMoney2", &m_menus2}};
  for (const auto& [list, menus] : lists) {
    const CMenuIndex index(root, list, "Configuration", false);
    // Menus are numbered from 0 without gaps, and the first missing ID ends the list: with 0, 1
    // and 3 only two menus are loaded. This keeps the position in the vector equal to the ID,
    // which GetMenu relies on.
    for (int id = 0;; ++id) {
      const pugi::xml_node node = index.Find(id);
      if (!node) break;
      menus->push_back(MakeMenu(node, id, rights));
    }
  }
  return TRUE;
}

// Lists are numbered 1 and 2. Any other number gives null, which GetMenu and GetMenuCount turn
// into null and 0.
const std::vector<std::unique_ptr<CMenuRightsMenu>>* CHtmlMenuSet::List(int nList) const {
  return nList == 1 ? &m_menus1 : nList == 2 ? &m_menus2 : nullptr;
}

CMenuRightsMenu* CHtmlMenuSet::GetMenu(int nList, int nIndex) const {
  const auto* list = List(nList);
  if (!list || nIndex < 0 || nIndex >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(nIndex)].get();
}

int CHtmlMenuSet::GetMenuCount(int nList) const {
  const auto* list = List(nList);
  return list ? static_cast<int>(list->size()) : 0;
}

// A home address stored as empty counts as missing. url is written only on TRUE, so a caller's
// default survives.
BOOL CHtmlMenuSet::GetHomeUrl(int nId, std::string& url) const {
  const auto it = m_homeUrls.find(nId);
  if (it == m_homeUrls.end() || it->second.empty()) return FALSE;
  url = it->second;
  return TRUE;
}

// ---- Menu groups ----

// 2000-4999 serve the page-folder tree and 5000-5999 the news providers, not the favourites
// folder and the account list: the main frame's news menu and the navigation views read these
// ids as such, and would lose their entries otherwise.
CMenuModuleList* CMenuRights::GetGroupForId(int nId) {
  // Group 7000 goes to the module list because its GetGroup puts it together from its own group
  // 1000 and the news entries. Ids outside all the ranges have no list.
  if ((nId >= 0 && nId <= 1499) || (nId >= 1507 && nId <= 1999) || nId == 7000) return &m_modules;
  if (nId >= 1500 && nId <= 1506) return &m_salesMenu;
  if (nId >= 2000 && nId <= 4999) return &m_folders;
  if (nId >= 5000 && nId <= 5999) return &m_news;
  return nullptr;
}

BOOL CMenuRights::GetGroup(int nId, CMenuModuleGroup& group) {
  CMenuModuleList* list = GetGroupForId(nId);
  return list && list->GetGroup(nId, group);
}

BOOL CMenuRights::ReloadGroup(int nId, const std::string& text) {
  // The same reading of the two id ranges as GetGroupForId.
  if (nId >= 2000 && nId <= 4999) {
    // The text must be set before the tree is loaded, since LoadFolderTree gives it to the first
    // group as its title. The text argument is not used for this range, and nId becomes the number
    // of the root folder's group.
    m_folders.SetText(win::LoadStringText(kFavoriteGroupText));
    return m_folders.LoadFolderTree(GetUserFolders()->GetPageFolder(), nId, "qop");
  }
  if (nId >= 5000 && nId <= 5999) {
    // The hub's news store serves no providers yet.
    return m_news.BuildNewsProviderGroup(text, {});
  }
  if (nId >= 0 && nId < 2000) {
    // These ids read from the stored document, so nothing can be reloaded before the first
    // successful load. The id only chooses the list; that list is then reread as a whole.
    if (!m_pDoc) return FALSE;
    if (nId >= 1500 && nId <= 1505) return m_salesMenu.LoadSalesMenu(*m_pDoc);
    return m_modules.LoadModules(*m_pDoc);
  }
  return FALSE;
}

// Follows the first entry of a sales-menu group that links to another existing group, and appends
// the numbers of that group's entries. ids is not cleared. FALSE means that the group is missing
// or empty, so TRUE alone does not promise that ids were added.
BOOL CMenuRights::CollectModuleIds(std::vector<UINT>& ids, int nGroupId) {
  CMenuModuleGroup group;
  if (!m_salesMenu.GetGroup(nGroupId, group) || group.entries.empty()) return FALSE;
  for (const CMenuModuleItem& entry : group.entries) {
    if (entry.link.empty()) continue;
    CDocUrl url;
    if (!url.Parse(entry.link)) continue;
    const std::string query = url.GetQuery();
    char* end = nullptr;
    const long linked = std::strtol(query.c_str(), &end, 10);
    CMenuModuleGroup target;
    // Only a link to another group counts: an entry naming its own group is no step.
    if (query.empty() || !end || *end != '\0' || linked == nGroupId ||
        !m_salesMenu.GetGroup(static_cast<int>(linked), target))
      continue;
    for (const CMenuModuleItem& item : target.entries) {
      if (item.link.empty()) continue;
      CDocUrl itemUrl;
      const std::string path = itemUrl.Parse(item.link) ? itemUrl.GetPath() : item.link;
      // A link that does not parse as an address is read as plain text, so an entry may also hold
      // the bare number.
      ids.push_back(static_cast<UINT>(std::strtoul(path.c_str(), nullptr, 10)));
    }
    // Stops after the first linked group; later links in the same group are not followed.
    return TRUE;
  }
  // The group has entries but none links on: no related modules.
  return TRUE;
}

void CMenuRights::SetPageEntry(int nCode, const std::string& link, const std::string& name) {
  if (CPageNoTable* pages = GetPageNoTable()) pages->SetEntry(nCode, link, name);
}

BOOL CMenuRights::GetNewsGroup(CMenuModuleGroup& group) {
  int index = -1;
  // Checked first because GetGroup may have the owner rebuild group 5000. A list that has not been
  // built answers FALSE here without setting off that work.
  if (!m_news.FindGroupIndex(5000, index)) return FALSE;
  return m_news.GetGroup(5000, group);
}

// Drops only the command keys and the address replacements. The document, the menus, the groups
// and the descriptions stay.
void CMenuRights::Clear() {
  m_commandKeys.clear();
  m_replacements.clear();
}

// Assigns the whole map, so repeated full loads neither add up nor leave old keys behind.
// LookupCommandKey compares these names with case.
void CMenuRights::FillCommandKeys() {
  m_commandKeys = {{"sz_MAP_Favorite_Main", 6432},
                   {"sz_Map_SymbolMgr", 6410},
                   {"sz_Map_TitleMgr", 6411},
                   {"sz_Map_SymbolColor", 6419},
                   {"sz_Map_FieldColor", 6420},
                   {"sz_Map_RiseFallColor", 6421},
                   {"sz_Map_AlertSet", 6412},
                   {"sz_Map_AlertHist", 6413},
                   {"sz_Map_Notice", 6414},
                   {"sz_Map_NetWork", 6415},
                   {"sz_Map_SysUser", 6416},
                   {"sz_Map_SysColor1", 6401},
                   {"sz_Map_SysColor2", 6402},
                   {"sz_MAP_CLOUDSYMBOLLISTSETTING", 26091},
                   {"sz_Map_SysColor3", 6403},
                   {"sz_Map_SysColor4", 6404},
                   {"sz_Map_SysColor5", 6405},
                   {"sz_Map_SysColor6", 6406},
                   {"sz_MAP_Report_Main", 6470},
                   {"sz_MAP_Plugin", 9472},
                   {"sz_MAP_TradeSetting", 6423},
                   {"sz_Map_ActiveReport", 1911},
                   {"sz_Map_GroupOrder", 11070},
                   {"sz_Map_SetMainAcct", 1937},
                   {"sz_Map_STKHOLDING", 6270},
                   {"sz_Map_TFXOI", 6271},
                   {"sz_MAP_OrderEntry", 6272},
                   {"sz_Map_NewsEmbed", 26078}};
}

// An empty result stands for no user class, and callers then use the common configuration. That
// covers a missing value, an empty one and a name that could not stand as an element name in an
// expression.
std::string CMenuRights::GetUserClass() const {
  char buffer[1024] = {};
  if (!QOVGetUserExtraValue("", "FullMenuKey", buffer, sizeof(buffer))) return {};
  buffer[sizeof(buffer) - 1] = '\0';
  const std::string userClass = buffer;
  if (userClass.empty()) return {};
  if (!IsElementName(userClass)) {
    QoLog().Write(QOLOG_INFO, "CMenuRights: the user class is not an element name");
    return {};
  }
  return userClass;
}

void CMenuRights::LoadTopMenus() {
  m_topMenus.clear();
  ClearDescriptions();
  const pugi::xml_node root = m_pDoc->GetDocument();
  std::string userClass = GetUserClass();
  // Captures userClass by reference, and the fallback below depends on it: once userClass is
  // cleared, the same lambda searches the common menus, both for this document and for the
  // login's.
  auto index = [&userClass](const pugi::xml_node& document) {
    return userClass.empty() ? CMenuIndex(document, "TopMenu", "Configuration", false)
                             : CMenuIndex(document, "TopMenu", userClass, true);
  };
  CMenuIndex menus = index(root);
  // Menu 0 decides whether the class has menus of its own. If it is missing, all top menus come
  // from the common configuration, even if the class has others.
  if (!userClass.empty() && !menus.Find(0)) {
    userClass.clear();
    menus = index(root);
  }
  for (int id = 0;; ++id) {
    const pugi::xml_node node = menus.Find(id);
    if (!node) break;
    m_topMenus.push_back(MakeMenu(node, id, *this));
  }

  // More top menus may come with the login; the replacements apply to their addresses.
  char buffer[1024] = {};
  if (!QOVGetUserInfo(kLoginMenuItem, buffer, "")) return;
  buffer[sizeof(buffer) - 1] = '\0';
  CXmlDoc login;
  // Without a readable login document the function ends here, and the replacements stay as they
  // were.
  if (!buffer[0] || !login.LoadStringA(buffer)) return;
  m_replacements.clear();
  // The replacements are taken from the rights document and not from the login's. They must be in
  // place before the login menus are built, because ParseEntries applies them while reading.
  if (const pugi::xml_node replace = SelectNode(root, "//ReplaceMenu")) {
    for (const pugi::xml_node child : replace.children()) {
      bool hasText = false;
      bool hasUrl = false;
      const std::string text = Attr(child, "Text", &hasText);
      const std::string url = Attr(child, "Url", &hasUrl);
      // An empty Text must not get into the map: find would match it at every position and the
      // loop in ApplyReplacements would not end.
      if (hasText && hasUrl && !text.empty()) m_replacements[text] = url;
    }
  }
  const int next = GetTopMenuCount();
  const CMenuIndex loginMenus = index(login.GetDocument());
  for (int id = 0; id < kLoginMenuTries; ++id) {
    const pugi::xml_node node = loginMenus.Find(id);
    if (node) m_topMenus.push_back(MakeMenu(node, next, *this));
  }
}

void CMenuRights::LoadConfiguredDescriptions() {
  m_configured.clear();
  const pugi::xml_node urls = SelectNode(m_pDoc->GetDocument(), "//Urls");
  for (const pugi::xml_node item : urls.children("Item")) {
    bool hasUrl = false;
    bool hasDesc = false;
    const std::string url = Attr(item, "Url", &hasUrl);
    const std::string desc = Attr(item, "Desc", &hasDesc);
    CDocUrl parsed;
    // The key is the path of the parsed address and not its full text; LookupUrlItem stores its
    // descriptions by path as well. When two items share a path, the later one wins.
    if (hasUrl && hasDesc && parsed.Parse(url) && !parsed.GetPath().empty())
      m_configured[parsed.GetPath()] = desc;
  }
}

// The menu belongs to this object and is destroyed by the next LoadTopMenus, so callers should not
// keep the pointer across a reload.
CMenuRightsMenu* CMenuRights::GetTopMenu(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetTopMenuCount()) return nullptr;
  return m_topMenus[static_cast<size_t>(nIndex)].get();
}

// Builds a new menu that the caller owns, or returns null when no element fits the symbol type.
// The element for both type and sub type is tried first, then the one for the type alone.
std::unique_ptr<CMenuRightsMenu> CMenuRights::CreateSymbolMenu(int nSymbolType, int nSubType,
                                                               const std::string& symbolId) const {
  if (!m_pDoc) return nullptr;
  long market = 0;
  if (IStockMgrLink* link = GetStockMgrLink()) {
    if (!link->LookUpSymbolValue(SYMQ_EXCHANGE, symbolId, "", market)) market = 0;
  }
  if (win::EqualNoCase(symbolId, win::LoadStringText(kDefaultSymbolText))) nSubType = 0;
  const pugi::xml_node root = m_pDoc->GetDocument();
  std::string e1 = Format(kConfigSymbolMenu2, nSymbolType, nSubType);
  std::string e2 = Format(kConfigSymbolMenu1, nSymbolType);
  // Market 0 means that the exchange could not be found. The user class is then not consulted and
  // the common menus apply.
  const std::string userClass = market != 0 ? GetUserClass() : std::string();
  // Symbol type 1 serves as the probe: a class that defines a menu for it is taken to have a full
  // set. Both queries then go to the class alone, so a type missing there gives no menu, even if
  // the common configuration has one.
  if (!userClass.empty() && SelectNode(root, Format(kUserSymbolMenu1, userClass, 1))) {
    e1 = Format(kUserSymbolMenu2, userClass, nSymbolType, nSubType);
    e2 = Format(kUserSymbolMenu1, userClass, nSymbolType);
  }
  pugi::xml_node node = SelectNode(root, e1);
  if (!node) node = SelectNode(root, e2);
  if (!node) return nullptr;

  auto menu = std::make_unique<CMenuRightsMenu>();
  menu->SetName(Attr(node, "name"));
  // LookupUrlItem is not const, because it also stores the description it finds. That is the only
  // change made through this pointer.
  auto* self = const_cast<CMenuRights*>(this);
  for (size_t i = 0; i < std::size(kSymbolEntryTypes); ++i) {
    const int type = kSymbolEntryTypes[i];
    // The entry of type 81 is offered for symbol types 3, 4 and 15 only.
    if (type == 81 && nSymbolType != 3 && nSymbolType != 4 && nSymbolType != 15) continue;
    std::string url;
    const std::string caption = win::LoadStringText(kSymbolEntryTexts[i]);
    if (!self->LookupUrlItem(type, url) || url.empty() || caption.empty()) continue;
    // This address has a text slot for the symbol's V1 value. Without that value the entry is left
    // out, as its link would be incomplete.
    if (type == 81) {
      std::string v1;
      CStaticKey key;
      if (!key.GetExtAttrField(symbolId, 10, "V1", v1) || v1.empty()) continue;
      url = FormatMenuLink(url, v1);
    }
    auto entry = std::make_unique<CMenuRightsItem>();
    entry->SetAttr("Text", caption);
    entry->SetAttr("Desc", caption);
    entry->SetAttr("Url", url);
    menu->AddChild(std::move(entry));
  }
  ParseEntries(node, menu.get(), *this);
  return menu;
}

// Type 81 selects the first "//Urls/Item[@Type='81']" in the document. As a side effect the item's
// description is stored under the path of its address, so GetAddressDescription can find it later.
// url is written only on TRUE.
BOOL CMenuRights::LookupUrlItem(int nType, std::string& url) {
  if (!m_pDoc) return FALSE;
  const pugi::xml_node item =
      SelectNode(m_pDoc->GetDocument(), Format("//Urls/Item[@Type='%d']", nType));
  bool hasUrl = false;
  const std::string text = Attr(item, "Url", &hasUrl);
  if (!item || !hasUrl) return FALSE;
  url = text;
  const std::string desc = Attr(item, "Desc");
  CDocUrl parsed;
  if (!desc.empty() && parsed.Parse(url)) AddAddressDescription(parsed.GetPath(), desc);
  return TRUE;
}

BOOL CMenuRights::LookupCommandKey(const std::string& key, int& nId) const {
  if (key.empty()) return FALSE;
  const auto it = m_commandKeys.find(key);
  if (it == m_commandKeys.end()) return FALSE;
  nId = it->second;
  return TRUE;
}

// TRUE means that replacements exist and the address is not empty, not that the text changed. Each
// pair works on the result of the pair before it.
BOOL CMenuRights::ApplyReplacements(std::string& address) const {
  if (m_replacements.empty() || address.empty()) return FALSE;
  for (const auto& [from, to] : m_replacements) {
    // The search goes on behind the inserted text. With "a" replaced by "aa", "a/b" becomes "aa/b"
    // and the search resumes at position 2; starting again at the front would never end.
    for (size_t at = address.find(from); at != std::string::npos;
         at = address.find(from, at + to.size()))
      address.replace(at, from.size(), to);
  }
  return TRUE;
}

// Cuts the page suffix first: "page?;PG,3" and "page;PG,3" both look up "page". Learned
// descriptions win over configured ones.
BOOL CMenuRights::GetAddressDescription(const std::string& address,
                                        std::string& description) const {
  std::string key = address;
  if (const size_t at = address.find(std::string("?") + kPageSuffix); at != std::string::npos)
    key = address.substr(0, at);
  else if (const size_t pg = address.find(kPageSuffix); pg != std::string::npos)
    key = address.substr(0, pg);
  if (Find(m_learned, key, description) || Find(m_configured, key, description)) return TRUE;
  // Last try without the parameters: "page;k=1;PG,3" is looked up as "page;k=1" and then as
  // "page". This step asks the learned descriptions only.
  if (const size_t semi = key.find(';'); semi != std::string::npos)
    return Find(m_learned, key.substr(0, semi), description) ? TRUE : FALSE;
  return FALSE;
}

// An empty description is ignored, so it cannot overwrite one learned earlier; a non-empty one
// replaces it.
void CMenuRights::AddAddressDescription(const std::string& key, const std::string& description) {
  if (!key.empty() && !description.empty()) m_learned[key] = description;
}

void CMenuRights::SetConfiguredDescription(const std::string& path,
                                           const std::string& description) {
  if (!path.empty()) m_configured[path] = description;
}

void CMenuRights::ClearDescriptions() {
  m_learned.clear();
  m_configured.clear();
}

// The one shared object is created on the first call and lives until the program ends; callers
// must not delete it. Creating it loads no document, so Load has to be called separately.
CMenuRights* GetMenuRights() {
  static CMenuRights rights;
  return &rights;
}

std::string FormatMenuLink(const std::string& format, const std::string& text) {
  return FillFirstTextSlot(format, text);
}
