#include "qo/document/AutoPlayList.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <pugixml.hpp>

#include "qo/base/AppLog.h"
#include "qoUtil/XmlDoc.h"
#include "win/Path.h"

BOOL CAutoPlayList::GetItem(int nIndex, CAutoPlayItem* pItem) const {
  if (!pItem || nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  *pItem = m_items[static_cast<size_t>(nIndex)];
  return TRUE;
}

BOOL CAutoPlayList::RemoveItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nIndex);
  return TRUE;
}

BOOL CAutoPlayListSet::GetAt(int nIndex, CAutoPlayList** ppList) const {
  if (!ppList || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  *ppList = m_lists[static_cast<size_t>(nIndex)].get();
  return TRUE;
}

BOOL CAutoPlayListSet::Add(std::unique_ptr<CAutoPlayList> pList) {
  if (!pList) return FALSE;
  m_lists.push_back(std::move(pList));
  return TRUE;
}

int CAutoPlayListSet::IndexOfID(const std::string& id) const {
  if (id.empty()) return -1;
  for (size_t i = 0; i < m_lists.size(); ++i)
    if (m_lists[i]->m_strID == id) return static_cast<int>(i);
  return -1;
}

void CAutoPlayListSet::RemoveAll() {
  m_lists.clear();
  m_selection.clear();
}

int CAutoPlayListSet::GetSelection(int nFrame) const {
  auto it = m_selection.find(nFrame);
  return it == m_selection.end() ? -1 : it->second;
}

namespace {

// A leading decimal integer of the text (after blanks, with a sign); 0 when there is none. A
// value beyond the int range stays at its end of it.
int LeadingInt(const char* text) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text) return 0;
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

BOOL LoadAutoPlayList(CAutoPlayListSet* pSet, const std::string& folder) {
  if (!pSet) return FALSE;
  pSet->RemoveAll();
  const std::string path = folder + "\\AutoPlayList.xml";
  std::error_code ec;
  const auto size = std::filesystem::file_size(win::NativePath(path), ec);
  if (ec) return FALSE;
  if (size > kAutoPlayFileLimit) {
    QoLog().Write(QOLOG_WARNING, "LoadAutoPlayList: %s is too big to be an auto-play file",
                  path.c_str());
    return FALSE;
  }
  CXmlDoc xml;
  if (!xml.LoadFile(path)) return FALSE;
  pugi::xml_node root = xml.GetRootElement();
  if (std::string(root.name()) != "AutoPlayList") return FALSE;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    auto list = std::make_unique<CAutoPlayList>();
    list->m_strName = node.attribute("Name").value();
    list->m_strID = node.attribute("ID").value();
    // Every item is kept as the file holds it, so that the next save writes it back: the player
    // opens nothing for an empty address and moves on at once after a time of 0 or less.
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element) continue;
      list->AddItem(CAutoPlayItem(item.attribute("Name").value(), item.attribute("Url").value(),
                                  LeadingInt(item.attribute("Time").value())));
    }
    pSet->Add(std::move(list));
  }
  return TRUE;
}

CAutoPlayListSet* GetAutoPlayListSet() {
  static CAutoPlayListSet set;
  return &set;
}
