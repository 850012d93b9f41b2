/*
 * Fills and serves the list of menu groups that CMenuRights holds several of. Each loader clears
 * the list first and then refills it from one source: a Map tree in an XML document, a provider
 * list, or a folder tree on disk. The XML loaders share CMenuModuleReader, which also passes
 * descriptions and page numbers to the owner while it reads. GetGroup hands out copies, and for
 * two group ids it asks the owner to rebuild the data before it looks anything up. A list without
 * an owner still loads, but registers nothing.
 */
#include "qo/document/MenuModuleList.h"

#include <cctype>
#include <cstdlib>

#include <pugixml.hpp>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {
constexpr UINT kNewsGroupText = 36012;
constexpr UINT kAllProvidersText = 43692;
constexpr int kNewsGroupId = 5000;
constexpr int kCompositeGroupId = 7000;
constexpr int kCompositeSource = 1000;
constexpr char kGroupLinkPrefix[] = "module://5?";
constexpr char kDefaultVersion[] = "/Configuration/SalesMenu/DefaultVersion";

// Takes the whole text or nothing: "12" gives 12, while "12a" and an empty or missing attribute
// return false. On false, value is left as it was, so callers can preset a default.
bool ReadIntAttr(const pugi::xml_node& node, const char* name, int& value) {
  const pugi::xml_attribute attr = node.attribute(name);
  if (!attr) return false;
  const std::string text = attr.value();
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || !end || *end != '\0') return false;
  value = static_cast<int>(number);
  return true;
}

// A version name of the login goes into an expression as an element name only.
bool IsVersionElementName(const std::string& text) {
  if (text.empty() || text.size() > 200) return false;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (!std::isalpha(first) && first != '_') return false;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && u != '_' && u != '-' && u != '.') return false;
  }
  return true;
}

// Cuts at the last dot, but not when that dot is the first character: "a\b.c.qop" becomes "b.c",
// while ".qop" stays ".qop" instead of turning into an empty title.
std::string FolderFileTitle(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}
}  // namespace

// The header names this struct as a friend, so it can fill the private group vector while the
// header stays free of pugixml types.
struct CMenuModuleReader {
  static void AppendGroupsOf(CMenuModuleList& list, const pugi::xml_node& parent) {
    for (const pugi::xml_node map : parent.children("Map")) {
      CMenuModuleGroup group;
      if (!ReadIntAttr(map, "ID", group.nId) || !map.attribute("Name") ||
          !ReadIntAttr(map, "Col", group.nColumns)) {
        QoLog().Write(QOLOG_INFO, "CMenuModuleList: a Map without ID, Name or Col is skipped");
        continue;
      }
      group.name = map.attribute("Name").value();
      const std::string desc = map.attribute("Desc").value();
      // The group's description is keyed by its name, while an entry's description below is keyed
      // by its link.
      if (!desc.empty() && list.m_pOwner) list.m_pOwner->RegisterDescription(group.name, desc);
      for (const pugi::xml_node node : map.children("Node")) {
        if (!node.attribute("Name") || !node.attribute("Url")) continue;
        CMenuModuleItem item;
        item.name = node.attribute("Name").value();
        item.link = node.attribute("Url").value();
        const std::string itemDesc = node.attribute("Desc").value();
        if (!itemDesc.empty() && list.m_pOwner)
          list.m_pOwner->RegisterDescription(item.link, itemDesc);
        int code = -1;
        // A Code of -1 counts as no page number, just like a missing or unreadable one; the entry
        // itself is still added.
        if (ReadIntAttr(node, "Code", code) && code != -1 && list.m_pOwner)
          list.m_pOwner->SetPageEntry(code, item.link, itemDesc);
        // The result is ignored on purpose: without a readable AccFlag the item keeps its default
        // of 0, which is shown to everyone.
        ReadIntAttr(node, "AccFlag", item.nAccessFlag);
        group.Append(item);
      }
      list.m_groups.push_back(group);
    }
  }
};

int CMenuModuleList::LoadModules(const CXmlDoc& doc) {
  // Clearing comes before the lookup, so a document without a Module element leaves an empty list
  // and not the groups of the previous document.
  Clear();
  const pugi::xml_node module =
      const_cast<CXmlDoc&>(doc).GetDocument().select_node("//Module").node();
  if (!module) return 0;
  CMenuModuleReader::AppendGroupsOf(*this, module);
  return 1;
}

int CMenuModuleList::LoadSalesMenu(const CXmlDoc& doc) {
  std::string path = kDefaultVersion;
  char buffer[1024] = {};
  // The login may name the version element to use. A name that fails the check is dropped and the
  // default path stays, so select_node gets no foreign XPath syntax, which would make it throw or
  // select something else.
  if (QOVGetUserExtraValue("", "SalesMenu", buffer, sizeof(buffer))) {
    buffer[sizeof(buffer) - 1] = '\0';
    if (IsVersionElementName(buffer)) path = std::string("/Configuration/SalesMenu/") + buffer;
  }
  Clear();
  pugi::xml_document& xml = const_cast<CXmlDoc&>(doc).GetDocument();
  pugi::xml_node version = xml.select_node(path.c_str()).node();
  // A well-formed version name may still be absent from this document; the default version is then
  // tried before the load gives up with 0.
  if (!version) version = xml.select_node(kDefaultVersion).node();
  if (!version) return 0;
  CMenuModuleReader::AppendGroupsOf(*this, version);
  return 1;
}

int CMenuModuleList::BuildNewsProviderGroup(
    const std::string& format, const std::vector<std::pair<std::string, std::string>>& providers) {
  Clear();
  CMenuModuleGroup group;
  group.nId = kNewsGroupId;
  group.name = win::LoadStringText(kNewsGroupText);
  // With the format "a%sb" and the code "X" the link becomes "aXb". Only the first placeholder is
  // replaced, and a format without one comes back unchanged for every provider.
  auto fill = [&format](const std::string& text) {
    // The format's one text placeholder; nothing else of it is read as a format.
    std::string out = format;
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, text);
    return out;
  };
  group.Append({win::LoadStringText(kAllProvidersText), fill(""), 0});
  // A single provider gets no entry of its own, because the entry for all providers already covers
  // it. With two providers the group has three entries.
  if (providers.size() > 1) {
    for (const auto& [code, name] : providers) group.Append({name, fill(code), 0});
  }
  m_groups.push_back(group);
  return 1;
}

int CMenuModuleList::LoadFolderTree(const std::string& folder, int nFirstId,
                                    const std::string& extension) {
  Clear();
  int next = nFirstId + 1;
  BuildFolderGroup(folder, nFirstId, next, extension);
  // The root group is always at the front, since BuildFolderGroup adds a folder's group before it
  // descends. Its title is then changed from the folder's name to the list's text, so SetText has
  // to be called before loading.
  if (!m_groups.empty()) {
    m_groups.front().name = m_strText;
    if (m_pOwner) m_pOwner->RegisterDescription(MakeGroupLink(m_groups.front().nId), m_strText);
  }
  return 1;
}

// Numbers the folders depth first through the shared nNextId. With root 2000 holding A (which
// holds A1) and B, A gets 2001, A1 gets 2002 and B gets 2003, because the call for A moves nNextId
// past its whole subtree before B reads it.
void CMenuModuleList::BuildFolderGroup(const std::string& folder, int nId, int& nNextId,
                                       const std::string& extension) {
  // The group is reached by index and not by reference: the recursive calls push more groups, and
  // the vector may move its elements when it grows.
  const size_t index = m_groups.size();
  CMenuModuleGroup group;
  group.nId = nId;
  group.name = PathFileExists(folder.c_str()) ? FolderFileTitle(folder) : std::string();
  if (m_pOwner) m_pOwner->RegisterDescription(MakeGroupLink(nId), group.name);
  m_groups.push_back(group);
  nNextId = nId + 1;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((folder + "\\*.*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    // Subfolder names are collected first and the find handle is closed before descending, so no
    // handle stays open across the recursion, however deep the tree is.
    std::vector<std::string> folders;
    do {
      const std::string name = data.cFileName;
      // "." and ".." must be left out, or the recursion would revisit the same folder or climb to
      // its parent without end.
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
        folders.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
    for (const std::string& name : folders) {
      const int child = nNextId;
      // The parent's entry is written with the child's id before the child's group exists; the
      // call that follows creates the group under that same id.
      m_groups[index].Append({name, MakeGroupLink(child), 0});
      BuildFolderGroup(folder + "\\" + name, child, nNextId, extension);
    }
  }
  // A second scan adds the page files, so they come after the subfolder entries. A folder without
  // matching files keeps the group it already has.
  find = FindFirstFile((folder + "\\*." + extension).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // The pattern also matches a folder whose name ends in the extension; the first scan has
    // already listed that one as a group.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string path = folder + "\\" + data.cFileName;
    m_groups[index].Append({FolderFileTitle(data.cFileName), path, 0});
  } while (FindNextFile(find, &data));
  FindClose(find);
}

int CMenuModuleList::GetGroup(int nId, CMenuModuleGroup& group) {
  // The rebuild may replace the groups, so it has to run before any index into m_groups is looked
  // up.
  if ((nId == kNewsGroupId || nId == kCompositeGroupId) && m_pOwner)
    m_pOwner->RebuildGroup(nId, m_strText);
  // Group 7000 is not stored: it is put together on each call from the news entries followed by
  // those of group 1000, whose name it takes. If either part is missing the other is still
  // returned, and the result is 1 even when both are.
  if (nId == kCompositeGroupId) {
    CMenuModuleGroup composite;
    CMenuModuleGroup news;
    if (m_pOwner && m_pOwner->GetNewsGroup(news)) composite.AppendAll(news);
    int index = -1;
    if (FindGroupIndex(kCompositeSource, index)) {
      composite.AppendAll(m_groups[static_cast<size_t>(index)]);
      composite.name = m_groups[static_cast<size_t>(index)].name;
    }
    group = composite;
    return 1;
  }
  int index = -1;
  if (!FindGroupIndex(nId, index)) return 0;
  group = m_groups[static_cast<size_t>(index)];
  return 1;
}

// The first group with the id wins when ids repeat. nIndex is written only on success.
int CMenuModuleList::FindGroupIndex(int nId, int& nIndex) const {
  for (size_t i = 0; i < m_groups.size(); ++i) {
    if (m_groups[i].nId == nId) {
      nIndex = static_cast<int>(i);
      return 1;
    }
  }
  return 0;
}

std::string CMenuModuleList::MakeGroupLink(int nId) {
  return kGroupLinkPrefix + std::to_string(nId);
}
