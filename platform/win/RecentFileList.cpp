/*
 * Keeps a fixed number of text slots, newest first, and moves them to and from the application's
 * profile. Add and Remove change only memory; nothing is stored until WriteList runs. ReadList and
 * WriteList both name entries through EntryName, so what one writes the other finds.
 */
#include "win/RecentFileList.h"

#include <algorithm>

#include "win/TextCase.h"
#include "win/WinApp.h"

// A negative size gives no slots, and Add then does nothing.
CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(static_cast<size_t>(std::max(0, nSize))),
      m_strSectionName(lpszSection ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat ? lpszEntryFormat : ""),
      m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen) {}

CRecentFileList::~CRecentFileList() = default;

std::string CRecentFileList::GetEntry(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return {};
  return m_arrNames[static_cast<size_t>(nIndex)];
}

// With nStart 1 and the format "File%d", index 0 becomes "File1". A format without "%d" gets the
// number appended.
std::string CRecentFileList::EntryName(int nIndex) const {
  // The format comes from the program, never from outside: only its "%d" is filled in.
  std::string name = m_strEntryFormat;
  const size_t at = name.find("%d");
  const std::string number = std::to_string(static_cast<long long>(nIndex) + m_nStart);
  if (at == std::string::npos) return name + number;
  return name.replace(at, 2, number);
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  if (!lpszPathName || m_arrNames.empty()) return;
  // Copied first, since the pointer may refer to a slot that the shift below overwrites.
  const std::string text = lpszPathName;
  size_t i = 0;
  // Adding "B" to a, b, c stops at 1 and gives B, a, c.
  for (; i + 1 < m_arrNames.size(); ++i)
    if (win::EqualNoCase(m_arrNames[i], text)) break;
  // i is the equal entry, or the last slot: everything above it moves down one.
  for (; i > 0; --i) m_arrNames[i] = m_arrNames[i - 1];
  m_arrNames[0] = text;
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  m_arrNames.erase(m_arrNames.begin() + nIndex);
  // Restores the slot count, which GetSize reports.
  m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // A missing entry reads as empty, freeing its slot.
  for (int i = 0; i < GetSize(); ++i)
    m_arrNames[static_cast<size_t>(i)] =
        app->GetProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), "");
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // The section holds exactly the current entries.
  app->WriteProfileString(m_strSectionName.c_str(), nullptr, nullptr);
  for (int i = 0; i < GetSize(); ++i) {
    const std::string& name = m_arrNames[static_cast<size_t>(i)];
    if (!name.empty())
      app->WriteProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), name.c_str());
  }
}
