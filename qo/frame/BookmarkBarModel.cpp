/*
 * Turns bookmark XML into m_groups, a tree of plain strings, and derives the texts shown for it.
 * Both loaders empty m_groups first and read groups only after a successful parse, so a failed
 * load leaves no groups. The text functions are static, keep no state and measure in bytes of the
 * code page that GetXmlCodePage gives.
 */
#include "qo/frame/BookmarkBarModel.h"

#include <filesystem>
#include <pugixml.hpp>

#include "qo/base/AppLog.h"
#include "qo/document/BookmarkStore.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kFirstDefaultGroupText = 62990;
constexpr size_t kTooltipLimit = 61;
constexpr size_t kTooltipCut = 60;
constexpr size_t kCaptionBytes = 16;

// The caller passes depth 0 for a group's own children. Folders at depths 0 to 7 have their
// children read; one at depth 8 is kept, but with no children.
CBookmarkEntry ReadEntry(const pugi::xml_node& node, int nDepth) {
  CBookmarkEntry entry;
  if (win::EqualNoCase(node.name(), "FOLDER")) {
    entry.bFolder = TRUE;
    entry.text = node.attribute("Name").value();
    // Folders nest a few levels at most; a deeper file is cut there.
    if (nDepth < 8) {
      for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
          entry.children.push_back(ReadEntry(child, nDepth + 1));
      }
    }
  } else {
    entry.text = node.attribute("Text").value();
    entry.url = node.attribute("Url").value();
  }
  return entry;
}

BOOL ReadGroups(const CXmlDoc& doc, std::vector<CBookmarkGroup>& groups) {
  const pugi::xml_node root = doc.GetRootElement();
  // This test comes before anything is added, so FALSE leaves groups as it was. A null root has an
  // empty name and ends here too.
  if (!win::EqualNoCase(root.name(), "BOOKMARK")) return FALSE;
  for (const pugi::xml_node group : root.children()) {
    if (group.type() != pugi::node_element) continue;
    CBookmarkGroup out;
    out.name = group.attribute("Name").value();
    for (const pugi::xml_node child : group.children()) {
      if (child.type() == pugi::node_element) out.entries.push_back(ReadEntry(child, 0));
    }
    groups.push_back(std::move(out));
  }
  return TRUE;
}

}  // namespace

BOOL CBookmarkBarModel::LoadText(const std::string& xml) {
  m_groups.clear();
  CXmlDoc doc;
  return doc.LoadStringA(xml) && ReadGroups(doc, m_groups);
}

BOOL CBookmarkBarModel::LoadFile(const std::string& path) {
  m_groups.clear();
  // The store's readers refuse a file this big, and so does the bar.
  std::error_code ec;
  // With the error code the call reports a missing file through ec instead of throwing. A size
  // equal to the limit still passes.
  const auto size = std::filesystem::file_size(win::NativePath(path), ec);
  if (ec || size > kBookmarkFileLimit) return FALSE;
  CXmlDoc doc;
  return doc.LoadFile(path) && ReadGroups(doc, m_groups);
}

void CBookmarkBarModel::MakeDefaultGroups() {
  m_groups.clear();
  for (int i = 0; i < kDefaultGroups; ++i)
    m_groups.push_back({win::LoadStringText(kFirstDefaultGroupText + i), {}});
}

// The pointer leads into m_groups and holds only until the next load or MakeDefaultGroups. Without
// groups, pChosen is left unwritten.
const CBookmarkGroup* CBookmarkBarModel::ChooseGroup(int nIndex, int* pChosen) const {
  if (m_groups.empty()) return nullptr;
  if (nIndex < 0 || nIndex >= GetGroupCount()) nIndex = 0;
  if (pChosen) *pChosen = nIndex;
  return &m_groups[static_cast<size_t>(nIndex)];
}

std::string CBookmarkBarModel::TooltipText(const std::string& text) {
  const UINT cp = GetXmlCodePage();
  // 61 bytes stay whole, while 62 are cut to at most 60.
  if (win::CodePageByteCount(text, cp) <= kTooltipLimit) return text;
  return win::CutToBytes(text, kTooltipCut, cp);
}

std::string CBookmarkBarModel::CaptionText(const std::string& text) {
  const UINT cp = GetXmlCodePage();
  const std::string tip = TooltipText(text);
  if (win::CodePageByteCount(tip, cp) <= kCaptionBytes) return tip;
  // With 15 single-byte characters before a double-byte one, the first cut gives 15 bytes and the
  // second, at 17, takes in the whole character.
  std::string cut = win::CutToBytes(tip, kCaptionBytes, cp);
  // A double-byte character straddling byte 16 stays whole.
  if (win::CodePageByteCount(cut, cp) < kCaptionBytes)
    cut = win::CutToBytes(tip, kCaptionBytes + 1, cp);
  return cut + "...";
}

std::string CBookmarkBarModel::UnescapeUrl(const std::string& url) {
  std::string out = url;
  const std::pair<const char*, const char*> escapes[] = {
      {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
  for (const auto& [from, to] : escapes) {
    const std::string f = from;
    const std::string t = to;
    // The search resumes after the replacement, so one pass never reads its own output again.
    for (size_t at = out.find(f); at != std::string::npos; at = out.find(f, at + t.size()))
      out.replace(at, f.size(), t);
  }
  return out;
}
