/*
 * Keeps the recent symbols in a CRecentFileList, whose slots hold symbol ids instead of file
 * paths. CRecentSymbols makes that list on the first Add or on Load, and Save rebuilds it through
 * Recreate before writing. Free slots are empty strings, which GetEntries leaves out.
 */
#include "qo/session/RecentSymbolList.h"

#include <new>
#include <string>

#include "feed/Fields.h"
#include "qo/base/StockMgrLink.h"

namespace {
constexpr char kRecentSection[] = "QozSymbolEntry";
constexpr char kRecentEntryFormat[] = "QozSymbol #%d";
constexpr int kRecentDisplayLength = 30;
}  // namespace

CRecentSymbolList::CRecentSymbolList()
    : CRecentFileList(1, kRecentSection, kRecentEntryFormat, kMaxEntries, kRecentDisplayLength) {}

void CRecentSymbolList::Add(LPCSTR lpszSymbol) {
  if (!lpszSymbol || std::char_traits<char>::length(lpszSymbol) > kMaxText) return;
  CRecentFileList::Add(lpszSymbol);
}

void CRecentSymbolList::ReadList() {
  CRecentFileList::ReadList();
  IStockMgrLink* hub = GetStockMgrLink();
  std::vector<std::string> kept;
  for (const std::string& id : m_arrNames) {
    // The first dot splits the id: "A.B.C" is looked up as "A" and "B.C". Without a hub no name
    // can be checked, so the id is kept.
    const size_t dot = id.find('.');
    if (dot == std::string::npos || dot == 0) continue;
    std::string name;
    if (hub && !hub->LookUpSymbolGetString(SYMQ_NAME, id.substr(0, dot), id.substr(dot + 1), name))
      continue;
    kept.push_back(id);
  }
  // The number of slots stays the same: with 50 slots and 3 ids kept, slots 0 to 2 take the ids
  // and slots 3 to 49 become empty.
  for (size_t i = 0; i < m_arrNames.size(); ++i)
    m_arrNames[i] = i < kept.size() ? kept[i] : std::string();
}

std::vector<std::string> CRecentSymbolList::GetEntries() const {
  std::vector<std::string> out;
  for (const std::string& id : m_arrNames)
    if (!id.empty()) out.push_back(id);
  return out;
}

CRecentSymbols::CRecentSymbols() = default;

CRecentSymbols::~CRecentSymbols() {
  Save();
  m_pList.reset();
}

void CRecentSymbols::Recreate() {
  // Copied out first, because the old list is freed before the new one is made.
  std::vector<std::string> entries = GetEntries();
  m_pList.reset();
  m_pList.reset(new (std::nothrow) CRecentSymbolList);
  if (!m_pList) return;
  // Added back from the last, so the newest ends up first again.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) m_pList->Add(it->c_str());
}

BOOL CRecentSymbols::Add(LPCSTR lpszSymbol) {
  if (!lpszSymbol) return FALSE;
  if (!m_pList) m_pList.reset(new (std::nothrow) CRecentSymbolList);
  if (!m_pList) return FALSE;
  m_pList->Add(lpszSymbol);
  return TRUE;
}

BOOL CRecentSymbols::Load() {
  Recreate();
  if (m_pList) m_pList->ReadList();
  return TRUE;
}

void CRecentSymbols::Save() {
  if (!m_pList) return;
  Recreate();
  if (m_pList) m_pList->WriteList();
}

void CRecentSymbols::Clear() {
  if (!m_pList) return;
  // Going from the end, a removal does not move the entries still to be removed.
  for (int i = m_pList->GetSize() - 1; i >= 0; --i) m_pList->Remove(i);
}

std::vector<std::string> CRecentSymbols::GetEntries() const {
  return m_pList ? m_pList->GetEntries() : std::vector<std::string>{};
}

CRecentSymbols* GetRecentSymbols() {
  // Made on the first call and destroyed at normal program end, when its destructor saves the
  // list.
  static CRecentSymbols recent;
  return &recent;
}
