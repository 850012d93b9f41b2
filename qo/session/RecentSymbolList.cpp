#include "qo/session/RecentSymbolList.h"

#include <algorithm>
#include <string>

#include "win/TextCase.h"
#include "win/WinApp.h"

namespace {
constexpr char kRecentSection[] = "QozSymbolEntry";

std::string RecentEntryName(int index) { return "QozSymbol #" + std::to_string(index + 1); }
}  // namespace

void CRecentSymbolList::Add(const std::string& symbol) {
  if (symbol.empty()) return;
  auto same = [&](const std::string& s) { return win::EqualNoCase(s, symbol); };
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), same), m_entries.end());
  m_entries.insert(m_entries.begin(), symbol);
  if (m_entries.size() > static_cast<size_t>(kMaxEntries)) m_entries.resize(kMaxEntries);
}

void CRecentSymbolList::Load() {
  m_entries.clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < kMaxEntries; ++i) {
    std::string s = app->GetProfileString(kRecentSection, RecentEntryName(i).c_str(), "");
    if (!s.empty()) m_entries.push_back(s);
  }
}

void CRecentSymbolList::Save() const {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // The section holds exactly the current list.
  app->WriteProfileString(kRecentSection, nullptr, nullptr);
  for (size_t i = 0; i < m_entries.size(); ++i)
    app->WriteProfileString(kRecentSection, RecentEntryName(static_cast<int>(i)).c_str(),
                            m_entries[i].c_str());
}

CRecentSymbolList* GetRecentSymbolList() {
  static CRecentSymbolList list;
  return &list;
}
