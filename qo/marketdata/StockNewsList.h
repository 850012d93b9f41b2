#pragma once
// The news headlines of one symbol as the quote engine returns them: the engine's stock-news
// handle of (symbol, selector, count) and a copy of each 126-byte headline record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CMVStockNewsSymbol;

inline constexpr int STOCK_NEWS_RECORD_SIZE = 126;

// Key text 1 (the symbol id) at byte 0 (20 bytes), key text 2 (the provider) at 20 (5), key
// text 3 (the date, yyyymmdd) at 25 (9), key text 4 (the time, hhmmss) at 34 (8), the 16-bit
// article number at 42 and the headline from byte 44 (82 bytes, zero-terminated within).
struct StockNewsRecord {
  char data[STOCK_NEWS_RECORD_SIZE];
};
static_assert(sizeof(StockNewsRecord) == STOCK_NEWS_RECORD_SIZE);

// One headline as the engine delivered it.
class CStockNewsItem {
 public:
  explicit CStockNewsItem(const void* record);
  virtual ~CStockNewsItem() = default;

  // The same headline: equal key texts 1 to 4, number and headline text.
  BOOL IsSame(const void* record) const;
  std::string KeyText(int n) const;
  int16_t GetNumber() const;

  StockNewsRecord m_record;
};

class CStockNewsList {
 public:
  CStockNewsList();
  virtual ~CStockNewsList();
  CStockNewsList(const CStockNewsList&) = delete;
  CStockNewsList& operator=(const CStockNewsList&) = delete;

  // FALSE (and nothing asked of the engine) unless both texts are non-empty and the count is
  // above 0; FALSE too when the engine gives no handle or no headlines.
  BOOL Setup(const char* symbol, const char* selector, int count);
  // The headlines read again through the handle; FALSE (and no items) without a handle or when
  // the engine fails.
  BOOL LoadHeadlines();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Copies the 126-byte record; FALSE for a null out or an index out of range.
  BOOL GetItem(int index, void* out) const;
  // The index of the first item that is the same headline; -1 when none.
  int FindItem(const void* record) const;
  // Same item count, each item the same as the other's at its index.
  BOOL IsSame(const CStockNewsList& other) const;
  // A headline notice of this list's query (symbol, selector and count) reloads it: TRUE.
  BOOL IsSameQuery(const void* noticeRecord);
  // The notice names the headline at the index (count, symbol, date and number).
  BOOL MatchesNotice(int index, const void* noticeRecord) const;
  // Asks the engine for the text of a headline; 0 without handle or item.
  int GetDetail(int index, int a, int b);
  // The same question, keeping the engine's text of the headline; FALSE (and an empty text)
  // when the engine has none.
  BOOL GetDetailText(int index, int a, std::string* pText);
  // Drops the engine's headlines of the handle, then Clear.
  void ClearHeadlines();
  // Frees the items and releases the handle.
  void Clear();

  const std::string& GetSymbol() const { return m_strSymbol; }
  const std::string& GetSelector() const { return m_strSelector; }

 protected:
  // One more headline at the end (how LoadHeadlines keeps what the engine delivered).
  void AppendItem(const void* record) {
    m_items.push_back(std::make_unique<CStockNewsItem>(record));
  }

 private:
  void FreeItems() { m_items.clear(); }
  // The engine's detail question; its text, when it gives one, into pText.
  int AskDetail(int index, int a, std::string* pText);

  CMVStockNewsSymbol* m_hNews = nullptr;  // the engine's, released by Clear
  std::string m_strSymbol;
  std::string m_strSelector;
  int m_nCount = 0;
  std::vector<std::unique_ptr<CStockNewsItem>> m_items;
};
