/*
 * Turns one configuration text into smaller standalone XML texts. The Get methods fetch the
 * connector's text through AreaConfig and hand it to the Cut method of the same part. Each cut
 * parses its own document, finds the part by element name, copies it into a fresh output document,
 * drops or wraps what it must and prints the result. No state is kept between calls, and a text
 * that does not parse or lacks the part gives an empty string.
 */
#include "qoTrade/LayoutBuilder.h"

#include <cstdlib>
#include <sstream>

#include <pugixml.hpp>

#include "NXProxy2/NXProxy2.h"

namespace {

constexpr int kAreaConfigText = 0;
constexpr int kTradeBookGroup = 513;

BOOL LoadConfig(const std::string& text, pugi::xml_document& doc) {
  if (text.empty()) return FALSE;
  return doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)
             ? TRUE
             : FALSE;
}

// The element of that name: the root itself or a child of the root.
pugi::xml_node FindPart(const pugi::xml_document& doc, const char* name) {
  // A configuration whose root is already the wanted part is accepted as well as one that wraps
  // it; deeper levels are not searched.
  pugi::xml_node root = doc.document_element();
  if (!root) return {};
  if (std::string(root.name()) == name) return root;
  return root.child(name);
}

// An element kept for the flags: no "type", or a "type" sharing a bit with them.
bool Serves(const pugi::xml_node& node, int nFlags) {
  pugi::xml_attribute type = node.attribute("type");
  // An empty "type" counts as none. Otherwise the value is read as decimal bits: "6" stays for
  // flags 4 (6 & 4 = 4) and goes for flags 1 (6 & 1 = 0). A "type" of 0 shares no bit with any
  // flags.
  if (!type || !*type.value()) return true;
  return (std::strtol(type.value(), nullptr, 10) & nFlags) != 0;
}

void CutMenuItems(pugi::xml_node node, int nFlags) {
  for (pugi::xml_node child = node.first_child(); child;) {
    // The next sibling is taken first, because removing the child ends its links. A removed
    // element takes its whole subtree along, whatever types its children have.
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element) {
      if (!Serves(child, nFlags))
        node.remove_child(child);
      else
        CutMenuItems(child, nFlags);
    }
    child = next;
  }
}

std::string Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

std::string AreaConfig() {
  std::string text;
  NXPGetConfigText(kAreaConfigText, text);
  return text;
}

}  // namespace

std::string CLayoutBuilder::CutLayout(const std::string& config, int nFlags) {
  pugi::xml_document doc;
  if (!LoadConfig(config, doc)) return std::string();
  pugi::xml_node docs = FindPart(doc, "GroupDocs");
  if (!docs) return std::string();
  pugi::xml_document out;
  pugi::xml_node root = out.append_copy(docs);
  // Only the direct "GroupDoc" children are tested against the flags; everything inside a kept
  // group is copied as it stands.
  for (pugi::xml_node group = root.child("GroupDoc"); group;) {
    pugi::xml_node next = group.next_sibling("GroupDoc");
    if (!Serves(group, nFlags)) root.remove_child(group);
    group = next;
  }
  return Text(out);
}

std::string CLayoutBuilder::CutMenu(const std::string& config, int nFlags) {
  pugi::xml_document doc;
  if (!LoadConfig(config, doc)) return std::string();
  pugi::xml_node menu2007 = FindPart(doc, "TradeMenu2007");
  pugi::xml_node menu = FindPart(doc, "TradeMenu");
  if (!menu2007 && !menu) return std::string();
  // The menu document's root is "TradeMenu"; the command-bar form sits inside it.
  pugi::xml_document out;
  // Without a "TradeMenu" part an empty root of that name is made, so the output has the same root
  // either way.
  pugi::xml_node root = menu ? out.append_copy(menu) : out.append_child("TradeMenu");
  if (menu2007) root.append_copy(menu2007);
  // The cut runs after both menus are joined, so one pass covers both. The root is not tested
  // itself, but the copied "TradeMenu2007" is its child and is.
  CutMenuItems(root, nFlags);
  return Text(out);
}

std::string CLayoutBuilder::CutTradeBook(const std::string& config) {
  pugi::xml_document doc;
  if (!LoadConfig(config, doc)) return std::string();
  pugi::xml_node docs = FindPart(doc, "GroupDocs");
  // The ID is compared as text, so it must read exactly "513"; the first match is taken.
  pugi::xml_node book =
      docs ? docs.find_child_by_attribute("GroupDoc", "ID", std::to_string(kTradeBookGroup).c_str())
           : pugi::xml_node();
  if (!book) return std::string();
  pugi::xml_document out;
  out.append_child("XTConfig").append_copy(book);
  return Text(out);
}

std::string CLayoutBuilder::GetLayoutXML(int nFlags, const std::string&) {
  return CutLayout(AreaConfig(), nFlags);
}

std::string CLayoutBuilder::GetMenuXML(int nFlags, const std::string&) {
  return CutMenu(AreaConfig(), nFlags);
}

std::string CLayoutBuilder::GetTradeBookXML(const std::string&) {
  return CutTradeBook(AreaConfig());
}
