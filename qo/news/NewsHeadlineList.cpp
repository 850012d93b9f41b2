/*
 * Keeps headline records of one fixed size and serves them by index or by content. Fill and
 * UpdateNews empty the list, while AddPushed leaves it as it is.
 */
#include "qo/news/NewsHeadlineList.h"

#include <cstring>

#include "qo/base/AppLog.h"

BOOL CNewsHeadlineList::Fill(CNewsCatalog*, const std::vector<std::string>*,
                             const std::vector<std::string>*, const std::string&,
                             const std::string&, int) {
  m_entries.clear();
  QoLog().Write(QOLOG_INFO, "CNewsHeadlineList::Fill: news headlines not available");
  return FALSE;
}

BOOL CNewsHeadlineList::AddPushed(const char*, CNewsCatalog*, const std::vector<std::string>*,
                                  const std::vector<std::string>*, const std::string&,
                                  const std::string&) {
  QoLog().Write(QOLOG_INFO, "CNewsHeadlineList::AddPushed: news headlines not available");
  return FALSE;
}

void CNewsHeadlineList::UpdateNews(const std::vector<std::string>*) {
  QoLog().Write(QOLOG_INFO, "CNewsHeadlineList::UpdateNews: news providers not available");
  m_entries.clear();
}

// The caller's buffer must hold a whole NewsHeadlineRecord; it is left untouched when FALSE is
// returned.
BOOL CNewsHeadlineList::GetHeadline(int nIndex, void* pOut) const {
  if (!pOut || nIndex < 0 || nIndex >= GetCount()) return FALSE;
  std::memcpy(pOut, &m_entries[static_cast<size_t>(nIndex)], sizeof(NewsHeadlineRecord));
  return TRUE;
}

// Compares all 156 bytes, so the argument must be a full record and even a difference in padding
// prevents a match. Among equal entries the first index is returned.
int CNewsHeadlineList::FindIndex(const void* pRecord) const {
  if (!pRecord) return -1;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (std::memcmp(&m_entries[i], pRecord, sizeof(NewsHeadlineRecord)) == 0)
      return static_cast<int>(i);
  return -1;
}

BOOL SelectNewsSymbols(CNewsHeadlineList*, const std::vector<std::string>*, CStockKey*,
                       std::vector<std::string>* pOut) {
  // Cleared even though the result is FALSE, so the caller does not go on with ids from an earlier
  // call.
  if (pOut) pOut->clear();
  QoLog().Write(QOLOG_INFO, "SelectNewsSymbols: news symbols not available");
  return FALSE;
}
