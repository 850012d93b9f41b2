#pragma once
// A list of news headlines bound to the hub's news cage: 156-byte headline records filled from
// the cage's providers through a catalogue, symbol ids and a date range, plus headlines pushed
// by the engine. The cage serves no providers yet, so a fill finds nothing (logged) and the
// list stays empty.

#include <string>
#include <vector>

#include "win/Types.h"

class CNewsCatalog;
class CStockKey;

inline constexpr int NEWS_HEADLINE_RECORD_SIZE = 156;

// One headline as the cage keeps it: month at bytes 9-10, day 11-12, hour 14-15, minute 16-17,
// the title from byte 72 (blank-padded, zero-terminated within the record).
struct NewsHeadlineRecord {
  char data[NEWS_HEADLINE_RECORD_SIZE];
};
static_assert(sizeof(NewsHeadlineRecord) == NEWS_HEADLINE_RECORD_SIZE);

class CNewsHeadlineList {
 public:
  CNewsHeadlineList() = default;
  virtual ~CNewsHeadlineList() = default;
  CNewsHeadlineList(const CNewsHeadlineList&) = delete;
  CNewsHeadlineList& operator=(const CNewsHeadlineList&) = delete;

  // Rebuilds the entries: at most nMaxCount (-1: all) headlines of the ids that pass the
  // catalogue's filters. FALSE when the news source has none to give.
  virtual BOOL Fill(CNewsCatalog* pCatalog, const std::vector<std::string>* pIds,
                    const std::vector<std::string>* pIds2, const std::string& begin,
                    const std::string& end, int nMaxCount);
  // Adds the pushed headline of the key when it passes the filters; TRUE when added.
  virtual BOOL AddPushed(const char* pszKey, CNewsCatalog* pCatalog,
                         const std::vector<std::string>* pIds,
                         const std::vector<std::string>* pIds2, const std::string& begin,
                         const std::string& end);
  // Asks the engine for fresh news (all providers for null) and empties the entries.
  virtual void UpdateNews(const std::vector<std::string>* pSymbols);

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // Copies the record at the index; FALSE out of range.
  BOOL GetHeadline(int nIndex, void* pOut) const;
  // The index of the entry equal to the record; -1 when none.
  int FindIndex(const void* pRecord) const;

 protected:
  std::vector<NewsHeadlineRecord> m_entries;
};

// The news symbol ids of the key that pass the news filter, sorted, into pOut; FALSE when there
// are none. The cage has no news symbols yet, so there are none.
BOOL SelectNewsSymbols(CNewsHeadlineList* pList, const std::vector<std::string>* pSymbols,
                       CStockKey* pKey, std::vector<std::string>* pOut);
