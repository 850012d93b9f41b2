/*
 * Fills lookup tables from configuration XML and answers queries from them. CDefaultPageMap reads
 * a parsed document into two string maps, one for symbol pages and one for special page names.
 * CPageMap picks the sections of one group id out of a layout, lets CPageMapRecord::Exchange read
 * each, and keeps the record only if that succeeds. Input that breaks the expected form stops a
 * scan or refuses a record, but entries stored before that point stay.
 */
#include "qo/document/DefaultPageMap.h"

#include <pugixml.hpp>

#include "qo/base/AppLog.h"
#include "qoUtil/XmlDoc.h"
#include "toolkit/PropExchange.h"

namespace {

constexpr char kRcFileMark[] = "[QOZ.RCFILE]\\";

pugi::xml_attribute MapAttr(const pugi::xml_node& node, const char* name) {
  return node.attribute(name);
}

}  // namespace

// ---- CDefaultPageMap ----

BOOL CDefaultPageMap::Load(const CXmlDoc& doc) {
  const pugi::xml_node root = doc.GetRootElement();
  if (!root) return FALSE;
  // A missing child gives a null node whose children() is empty, so the loop is skipped and the
  // special pages are still read; the absence shows only in the result.
  const pugi::xml_node symbolPages = root.child("DefaultPageMap");
  for (const pugi::xml_node exch : symbolPages.children()) {
    if (exch.type() != pugi::node_element || std::string(exch.name()) != "ExchID") continue;
    const pugi::xml_attribute id = MapAttr(exch, "ID");
    if (!id) {
      QoLog().Write(QOLOG_INFO, "CDefaultPageMap::Load: an ExchID without ID ends the map");
      // Leaves before the special pages are read; the symbol pages found so far remain.
      return FALSE;
    }
    // An incomplete entry ends only this exchange: its earlier symbols stay, its later ones are
    // dropped, and the next ExchID is still read. Any other node between the symbols, such as a
    // parsed text node, ends it in the same way.
    for (const pugi::xml_node symbol : exch.children()) {
      const pugi::xml_attribute st = MapAttr(symbol, "ST");
      const pugi::xml_attribute sst = MapAttr(symbol, "SST");
      const pugi::xml_attribute page = MapAttr(symbol, "MapPage");
      if (symbol.type() != pugi::node_element || std::string(symbol.name()) != "Symbol" || !st ||
          !sst || !page) {
        QoLog().Write(QOLOG_INFO, "CDefaultPageMap::Load: ExchID %s ends at an incomplete entry",
                      id.value());
        break;
      }
      // The key has the form GetMapPage expects: ID "A", ST "1" and SST "2" give "A,1,2". A
      // repeated key takes the later page.
      m_symbolPages[std::string(id.value()) + "," + st.value() + "," + sst.value()] = page.value();
    }
  }
  const pugi::xml_node special = root.child("SpPage");
  if (!special) return FALSE;
  int position = 0;
  for (const pugi::xml_node page : special.children()) {
    // Counted before the filter, so a skipped node still uses up a position: a Page after one
    // other node is stored as "1".
    const int at = position++;
    if (page.type() != pugi::node_element || std::string(page.name()) != "Page") continue;
    const pugi::xml_attribute name = MapAttr(page, "Name");
    if (!name) {
      QoLog().Write(QOLOG_INFO, "CDefaultPageMap::Load: a special page without Name ends the list");
      return FALSE;
    }
    m_specialPages[name.value()] = std::to_string(at);
  }
  // The special pages are kept, but a map without symbol pages is no complete load.
  return symbolPages ? TRUE : FALSE;
}

std::string CDefaultPageMap::GetMapPage(const std::string& key) const {
  const auto it = m_symbolPages.find(key);
  return it == m_symbolPages.end() ? std::string() : it->second;
}

BOOL CDefaultPageMap::IsSpecialPage(const std::string& address) const {
  const size_t first = address.find_first_not_of(' ');
  if (first == std::string::npos) return FALSE;
  const std::string text = address.substr(first, address.find_last_not_of(' ') - first + 1);
  const size_t at = text.find(kRcFileMark);
  if (at == std::string::npos) return FALSE;
  // sizeof counts the terminating zero, hence the minus one to land just behind the mark.
  std::string name = text.substr(at + sizeof(kRcFileMark) - 1);
  while (!name.empty() && name.back() == '\\') name.pop_back();
  const auto it = m_specialPages.find(name);
  return it != m_specialPages.end() && !it->second.empty();
}

// ---- CPageMapRecord ----

BOOL CPageMapRecord::Exchange(CXTPPropExchange* pPX) {
  if (!pPX) return FALSE;
  DWORD value = 0;
  PX_DWord(pPX, "ID", value, 0);
  m_nID = static_cast<int>(value);
  PX_DWord(pPX, "HtmlMode", value, 0);
  m_bHtmlMode = value == 1;
  PX_DWord(pPX, "ViewCount", value, 0);
  m_nViewCount = static_cast<int>(value);
  PX_DWord(pPX, "PreCreate", value, 0);
  m_bPreCreate = value == 1;
  PX_DWord(pPX, "InitView", value, static_cast<DWORD>(-1));
  m_nInitView = static_cast<int>(value);
  PX_Point(pPX, "OrderView", m_ptOrderView, CPoint(-1, -1));
  PX_Point(pPX, "QueryView", m_ptQueryView, CPoint(-1, -1));
  PX_Point(pPX, "PreOrderView", m_ptPreOrderView, CPoint(-1, -1));
  PX_Point(pPX, "MatchView", m_ptMatchView, CPoint(-1, -1));
  PX_Point(pPX, "OrderBucket", m_ptOrderBucket, CPoint(-1, -1));
  m_views.clear();
  m_descriptions.clear();
  // The count is read unsigned and cast, so a huge value can turn negative; both ends are checked
  // before the loop trusts it.
  if (m_nViewCount < 0 || m_nViewCount > CPageMap::kMaxViews) {
    QoLog().Write(QOLOG_ERROR, "CPageMapRecord::Exchange: %d views is no layout", m_nViewCount);
    return FALSE;
  }
  for (int i = 0; i < m_nViewCount; ++i) {
    const std::string name = "View-" + std::to_string(i);
    std::unique_ptr<CXTPPropExchange> view(pPX->GetSection(name.c_str()));
    auto* node = dynamic_cast<CXTPPropExchangeXMLNode*>(view.get());
    // A view without a section still adds an entry to both lists, so index i means the same view
    // in each and their length equals m_nViewCount.
    m_views.push_back(node ? node->GetSectionXML() : std::string());
    std::string description;
    PX_String(view.get(), "Description", description, "Unkown");
    if (!view) description = "Unkown";
    m_descriptions.push_back(description);
  }
  return TRUE;
}

std::string CPageMapRecord::GetItemA(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_views.size())) return {};
  return m_views[static_cast<size_t>(nIndex)];
}

std::string CPageMapRecord::GetItemB(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_descriptions.size())) return {};
  return m_descriptions[static_cast<size_t>(nIndex)];
}

// ---- CPageMap ----

CPageMapRecord* CPageMap::Find(int nKey) const {
  const auto it = m_records.find(nKey);
  return it == m_records.end() ? nullptr : it->second.get();
}

BOOL CPageMap::AddRecord(CXTPPropExchange* pLayout, int nKey) {
  if (!pLayout) return FALSE;
  // Erased before the search, so a layout without this group leaves the key without a record. TRUE
  // therefore says only that a layout was given; use Find to see whether a record exists.
  m_records.erase(nKey);
  pLayout->SetLoading(TRUE);
  for (auto& section : pLayout->GetSections("GroupDoc")) {
    section->SetCompactMode(TRUE);
    DWORD id = 0;
    PX_DWord(section.get(), "ID", id, 0);
    if (static_cast<int>(id) != nKey) continue;
    auto record = std::make_unique<CPageMapRecord>();
    // A section that is refused adds nothing, and a good one of the same ID read earlier in this
    // layout stays.
    if (!record->Exchange(section.get())) continue;
    m_records[record->m_nID] = std::move(record);
  }
  return TRUE;
}

BOOL CPageMap::LoadRecordXml(const std::string& xml, int nKey) {
  if (xml.empty()) return FALSE;
  CXTPPropExchangeXMLNode layout(TRUE, "ZWConfig");
  // Text that does not load returns before AddRecord, so the existing record of the key survives.
  if (!layout.LoadFromString(xml)) return FALSE;
  return AddRecord(&layout, nKey);
}
