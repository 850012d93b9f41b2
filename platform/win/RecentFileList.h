#pragma once
// The framework's recent-file list: the last texts a program opened, newest first, kept in the
// application's profile as one string value per entry (entry names made from a format with the
// entry's number). Texts are kept as given: a derived list decides what an entry is.

#include <string>
#include <vector>

#include "win/Types.h"

class CRecentFileList {
 public:
  // Entries are numbered from nStart in the profile; lpszEntryFormat holds one "%d".
  CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize,
                  int nMaxDispLen = 30);
  virtual ~CRecentFileList();
  CRecentFileList(const CRecentFileList&) = delete;
  CRecentFileList& operator=(const CRecentFileList&) = delete;

  int GetSize() const { return static_cast<int>(m_arrNames.size()); }
  // The entry text; empty for a free slot or an index out of range.
  std::string GetEntry(int nIndex) const;
  std::string operator[](int nIndex) const { return GetEntry(nIndex); }
  int GetMaxDisplayLength() const { return m_nMaxDisplayLength; }

  // Puts the text first; an equal entry (letters without case) moves up instead of repeating,
  // and the last entry falls out when the list is full.
  virtual void Add(LPCSTR lpszPathName);
  // Frees the slot and closes the gap.
  virtual void Remove(int nIndex);
  // Through the application's profile; nothing without an application object.
  virtual void ReadList();
  virtual void WriteList();

  // The profile value name of entry nIndex.
  std::string EntryName(int nIndex) const;

 protected:
  std::vector<std::string> m_arrNames;  // GetSize() slots, newest first, empty = free
  std::string m_strSectionName;
  std::string m_strEntryFormat;
  UINT m_nStart;
  int m_nMaxDisplayLength;
};
