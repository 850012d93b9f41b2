// Menu definitions of the user-rights document and the menus built from them: a document whose
// top menus load writes back (as the rights document states them) to one that loads the same
// menus; building every top menu gives each command item an id of the menu key map, in its
// range, that keeps the item's link, and nothing else.
// Libraries: qo_frame qo_document qoUtil platform_win
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/MenuDefBuilder.h"
#include "win/Menu.h"

namespace {

// Every answer open: all exchanges allowed, the trade item shown, no groups or providers.
class CFuzzMenuContext : public IMenuBuildContext {
 public:
  BOOL IsTradeItemAllowed() override { return TRUE; }
  int GetProductMode() override { return 1; }
  BOOL IsExchangeAllowed(const std::string&) override { return TRUE; }
  BOOL GetSymbolGroup(const std::string&, std::string&,
                      std::vector<std::pair<std::string, std::string>>&) override {
    return FALSE;
  }
  std::vector<std::pair<std::string, std::string>> GetNewsProviders() override { return {}; }
  void SetNewsGroupFormat(const std::string&) override {}
  void RememberTip(const std::string&, const std::string&) override {}
  void SetPageEntry(int, const std::string&, const std::string&) override {}
  void SetCompanionKey(const std::string&, const std::string&) override {}
};

void DescribeEntries(const CMenuRightsItem& item, std::string& out) {
  for (int i = 0; i < item.GetChildCount(); ++i) {
    const CMenuRightsItem* child = item.GetChild(i);
    out += "{" + child->Text() + "|" + child->Url() + "|" + child->Desc() + "|" +
           std::to_string(child->Code()) + "|" + child->VexaUSTag() + "|" +
           std::to_string(child->ExtType()) + "|" + child->ExtParam();
    DescribeEntries(*child, out);
    out += "}";
  }
}

std::string DescribeMenu(const CMenuRights& rights) {
  std::string out;
  for (int i = 0; i < rights.GetTopMenuCount(); ++i) {
    const CMenuRightsMenu* menu = rights.GetTopMenu(i);
    out += "<" + menu->GetName() + "|" + menu->Text() + ">";
    DescribeEntries(*menu, out);
  }
  return out;
}

// The entries as the rights document states them: popups with children, items with their
// attributes.
void WriteEntries(const CMenuRightsItem& item, pugi::xml_node node) {
  for (int i = 0; i < item.GetChildCount(); ++i) {
    const CMenuRightsItem* child = item.GetChild(i);
    // Items and separators always carry an address (empty for a separator); popups never.
    const bool popup = child->GetChildCount() > 0 || !child->HasAttr("Url");
    pugi::xml_node out = node.append_child(popup ? "PopupMenu" : "MenuItem");
    out.append_attribute("Text") = child->Text().c_str();
    for (const char* name : {"Url", "Desc", "Code", "VexaUSTag", "ExtType", "ExtParam"})
      if (child->HasAttr(name)) out.append_attribute(name) = child->GetAttr(name).c_str();
    if (popup) WriteEntries(*child, out);
  }
}

std::string WriteMenu(const CMenuRights& rights) {
  pugi::xml_document doc;
  pugi::xml_node top = doc.append_child("Configuration").append_child("TopMenu");
  for (int i = 0; i < rights.GetTopMenuCount(); ++i) {
    const CMenuRightsMenu* menu = rights.GetTopMenu(i);
    pugi::xml_node node = top.append_child("Menu");
    node.append_attribute("ID") = i;
    node.append_attribute("name") = menu->GetName().c_str();
    if (menu->HasAttr("Text")) node.append_attribute("Text") = menu->Text().c_str();
    WriteEntries(*menu, node);
  }
  struct CWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
  return writer.text;
}

// Command items of a menu: their ids, and each id's key in the map must be a link of the menu.
void CheckItems(const CMenu& menu, const CCommandKeyMap& keys, std::set<UINT>& seen) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (CMenu* sub = menu.GetSubMenu(i)) {
      CheckItems(*sub, keys, seen);
      continue;
    }
    const UINT id = menu.GetMenuItemID(i);
    if (id == 0) continue;
    QO_FUZZ_CHECK_MSG(keys.InRange(id), std::to_string(id));
    QO_FUZZ_CHECK_MSG(seen.insert(id).second, "id " + std::to_string(id) + " twice");
    const CCommandKeyMap::CEntry* entry = keys.Find(id);
    QO_FUZZ_CHECK_MSG(entry != nullptr, "no key for " + std::to_string(id));
    if (entry) QO_FUZZ_CHECK(entry->key.find("://") != std::string::npos);
  }
}

}  // namespace

QO_FUZZ_TARGET(menudef) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CMenuRights first;
  if (!first.LoadFromText(text)) return;
  const std::string written = WriteMenu(first);
  CMenuRights second;
  QO_FUZZ_CHECK_MSG(second.LoadFromText(written), "the written menus do not load:\n" + written);
  QO_FUZZ_CHECK_MSG(DescribeMenu(first) == DescribeMenu(second),
                    DescribeMenu(first) + "\nbecame\n" + DescribeMenu(second));

  CFuzzMenuContext context;
  CMenuDefBuilder builder(context);
  CCommandKeyMap keys;
  keys.SetRange(2001, 3501);
  std::set<UINT> seen;
  for (int i = 0; i < first.GetTopMenuCount(); ++i) {
    CMenu menu;
    menu.CreatePopupMenu();
    builder.BuildMenuItem2(keys, *first.GetTopMenu(i), menu);
    CheckItems(menu, keys, seen);
  }
  QO_FUZZ_CHECK_MSG(
      static_cast<int>(seen.size()) == keys.GetCount(),
      std::to_string(seen.size()) + " items, " + std::to_string(keys.GetCount()) + " keys");
}
