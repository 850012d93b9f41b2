#pragma once
// The rows of the tick pane's news list: provider headlines and the engine's stock news merged
// into one list of 176-byte item records, headlines first. Each item remembers where it came
// from (its kind and its index in its source list), so that opening a row reaches the source.
// It lives with the tick pane's news window because the stock news is the market-data hub's,
// which lies above the news classes.

#include <cstdint>
#include <string>
#include <vector>

#include "win/Types.h"

class CNewsHeadlineList;
class CStockNewsList;

inline constexpr int NEWS_ITEM_RECORD_SIZE = 176;

// Symbol id at byte 0 (20 bytes), date "mm/dd" at 20 (5), time "hh:mm:ss" at 25 (9), source at
// 34 (7), title at 41 (81, zero-terminated within), a flag byte at 122, the date as yyyymmdd
// from 123 (9), the 16-bit index in the source list at 170 and the 16-bit kind at 172 (0 a
// headline, 1 stock news).
struct NewsItemRecord {
  char data[NEWS_ITEM_RECORD_SIZE];
};
static_assert(sizeof(NewsItemRecord) == NEWS_ITEM_RECORD_SIZE);

namespace newsitem {
inline constexpr size_t kSymbolAt = 0;
inline constexpr size_t kDateAt = 20;
inline constexpr size_t kTimeAt = 25;
inline constexpr size_t kSourceAt = 34;
inline constexpr size_t kTitleAt = 41;
inline constexpr size_t kTitleSize = 81;
inline constexpr size_t kFlagAt = 122;
inline constexpr size_t kFullDateAt = 123;
inline constexpr size_t kIndexAt = 170;
inline constexpr size_t kKindAt = 172;
inline constexpr int16_t kKindHeadline = 0;
inline constexpr int16_t kKindStockNews = 1;

std::string Title(const NewsItemRecord& item);
// "mm/dd hh:mm" for the list's time column.
std::string TimeText(const NewsItemRecord& item);
int16_t Kind(const NewsItemRecord& item);
int16_t SourceIndex(const NewsItemRecord& item);
// The same news: equal date, time, source and title.
bool IsSameNews(const NewsItemRecord& a, const NewsItemRecord& b);
// The item of a 126-byte stock news record; false (and logged) when its date or time does not
// read as one.
bool FromStockNews(const void* pRecord, int nIndex, NewsItemRecord* pOut);
// The item of a 156-byte headline record; false when its month, day or time do not read.
bool FromHeadline(const void* pRecord, int nIndex, NewsItemRecord* pOut);
}  // namespace newsitem

class CNewsItemList {
 public:
  CNewsItemList() = default;
  virtual ~CNewsItemList() = default;
  CNewsItemList(const CNewsItemList&) = delete;
  CNewsItemList& operator=(const CNewsItemList&) = delete;

  // Appends every readable entry of the list; FALSE without a list. Unreadable entries are
  // left out with a log line.
  BOOL AddHeadlines(const CNewsHeadlineList* pList);
  BOOL AddStockNews(const CStockNewsList* pList);
  // The first n entries of the headline list in front of the items, in order.
  BOOL InsertHeadlinesAtTop(const CNewsHeadlineList* pList, int n);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL GetItem(int i, NewsItemRecord* pOut) const;
  // Index of the item that is the same news; -1 when none.
  int FindItem(const NewsItemRecord& record) const;
  // Asks the engine for fresh news of every symbol, then empties the list.
  void Refresh();

 private:
  std::vector<NewsItemRecord> m_items;
};
