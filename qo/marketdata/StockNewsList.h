#pragma once
// The news of one stock as the quote engine serves it for a date and a number of days:
// 126-byte records read through the engine's stock-news handle.

#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CMVStockNewsSymbol;

inline constexpr int STOCK_NEWS_RECORD_SIZE = 126;

// Symbol id from byte 0, date digits (yyyymmdd) from byte 25 (month 29-30, day 31-32), hour at
// 34-35, minute at 36-37, the title from byte 44 (zero-terminated within the record).
struct StockNewsRecord {
  char data[STOCK_NEWS_RECORD_SIZE];
};
static_assert(sizeof(StockNewsRecord) == STOCK_NEWS_RECORD_SIZE);

class CStockNewsList {
 public:
  CStockNewsList();
  virtual ~CStockNewsList();
  CStockNewsList(const CStockNewsList&) = delete;
  CStockNewsList& operator=(const CStockNewsList&) = delete;

  // FALSE unless both texts are non-empty and nDayCount > 0, or when the engine has no news
  // of the symbol.
  virtual BOOL Load(const char* pszSymbolId, const char* pszDate, int nDayCount);

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Copies the record at the index; FALSE out of range.
  BOOL GetItem(int nIndex, void* pOut) const;
  // The index of the entry equal to the record; -1 when none.
  int FindIndex(const void* pRecord) const;
  // Same entry count and every entry equal.
  BOOL IsSameAs(const CStockNewsList* pOther) const;
  // Releases the engine's headlines of the handle and empties the list.
  virtual void Clear();

 protected:
  std::vector<StockNewsRecord> m_items;

 private:
  void ReleaseHandle();
  std::unique_ptr<CMVStockNewsSymbol> m_pHandle;
};
