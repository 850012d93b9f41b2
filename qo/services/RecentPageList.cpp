#include "qo/services/RecentPageList.h"

#include <algorithm>

#include "qo/document/UserRegConfig.h"
#include "win/TextCase.h"

namespace {
constexpr char kSetting[] = "Setting";
}

BOOL CRecentPageList::Init(int nCapacity, const std::string& account) {
  Clear();
  nCapacity = std::clamp(nCapacity, 0, kMaxCapacity);
  m_entries.assign(static_cast<size_t>(nCapacity), std::string());
  m_strAccount = account;
  return TRUE;
}

void CRecentPageList::Clear() {
  m_entries.clear();
  m_strAccount.clear();
}

std::string CRecentPageList::GetSection(BOOL bByAccount) const {
  if (bByAccount && !m_strAccount.empty()) return m_strAccount + "-" + kSetting;
  return kSetting;
}

void CRecentPageList::Load(const CUserRegConfig& config, BOOL bByAccount) {
  const std::string section = GetSection(bByAccount);
  const int count = std::min(config.LoadInt(section, "Count", 0), GetCapacity());
  for (int i = 0; i < count; ++i) {
    std::string path = config.LoadString(section, "Recent" + std::to_string(i), "");
    if (!path.empty()) m_entries[static_cast<size_t>(i)] = path;
  }
}

void CRecentPageList::Save(CUserRegConfig& config, BOOL bByAccount) const {
  const std::string section = GetSection(bByAccount);
  int written = 0;
  for (const std::string& entry : m_entries) {
    if (entry.empty()) break;
    config.SaveString(section, "Recent" + std::to_string(written), entry);
    ++written;
  }
  config.SaveInt(section, "Count", written);
}

void CRecentPageList::AddToFront(const std::string& path) {
  if (m_entries.empty()) return;
  const std::string title = FileTitle(path);
  const size_t searchable = m_entries.size() - 1;
  size_t slot = searchable;  // no match: the last entry is dropped
  for (size_t i = 0; i < searchable; ++i) {
    if (win::EqualNoCase(FileTitle(m_entries[i]), title)) {
      slot = i;
      break;
    }
  }
  for (size_t i = slot; i > 0; --i) m_entries[i] = m_entries[i - 1];
  m_entries[0] = path;
}

std::string CRecentPageList::GetEntry(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCapacity()) return {};
  return m_entries[static_cast<size_t>(nIndex)];
}

BOOL CRecentPageList::Remove(const std::string& path) {
  if (path.empty() || IsUrlText(path)) return FALSE;
  for (int i = 0; i < GetCapacity(); ++i) {
    if (win::EqualNoCase(m_entries[static_cast<size_t>(i)], path)) {
      RemoveAt(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CRecentPageList::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCapacity()) return;
  m_entries.erase(m_entries.begin() + nIndex);
  m_entries.emplace_back();
}

int CRecentPageList::GetCount() const {
  int n = 0;
  while (n < GetCapacity() && !m_entries[static_cast<size_t>(n)].empty()) ++n;
  return n;
}

std::string CRecentPageList::FileTitle(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

BOOL CRecentPageList::IsUrlText(const std::string& text) {
  const size_t sep = text.find("://");
  return sep != std::string::npos && sep > 0;
}
