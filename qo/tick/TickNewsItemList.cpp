/*
 * Turns two kinds of source record, headlines and stock news, into one fixed item layout and keeps
 * the items in display order. The Add methods walk a source list, convert each record with
 * FromHeadline or FromStockNews and append what can be read. Every item carries its kind and its
 * index in the source list, which is not its row here once entries are skipped or lists are
 * joined. FindItem compares the news itself and not these indices, so a remembered item can be
 * found again after a rebuild.
 */
#include "qo/tick/TickNewsItemList.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/StockNewsList.h"
#include "qo/news/NewsHeadlineList.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// Where the source records keep their texts.
constexpr size_t kStockSymbolAt = 0;
constexpr size_t kStockSymbolSize = 20;
constexpr size_t kStockSourceAt = 20;
constexpr size_t kStockSourceSize = 5;
constexpr size_t kStockDateAt = 25;
constexpr size_t kStockTimeAt = 34;
constexpr size_t kStockTitleAt = 44;
// Date and time digits stand in the headline record without terminators: year in bytes 5 to 8,
// month 9 and 10, day 11 and 12, hour 14 and 15, minute 16 and 17. They are therefore cut by
// width, not by a zero.
constexpr size_t kHeadYearAt = 5;
constexpr size_t kHeadMonthAt = 9;
constexpr size_t kHeadDayAt = 11;
constexpr size_t kHeadHourAt = 14;
constexpr size_t kHeadMinuteAt = 16;
constexpr size_t kHeadTitleAt = 72;

// Reads a text that ends at a zero, at its field width or at the record's end, whichever comes
// first, so a field filled to the last byte needs no terminator.
std::string NewsTextAt(const char* data, size_t size, size_t from, size_t width) {
  if (from >= size) return {};
  const size_t n = strnlen(data + from, std::min(width, size - from));
  return std::string(data + from, n);
}

bool NewsAllDigits(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
  return true;
}

// Writes at most width - 1 bytes and no terminator: the record must have been zeroed before, and
// the byte left over ends the text. In the 81-byte title, 27 characters of three bytes (81 bytes)
// are first cut to 80; bytes 80 and 79 continue a character, so the cut moves back to 78 and 26
// whole characters stay.
void NewsPutText(NewsItemRecord* pOut, size_t at, size_t width, const std::string& text) {
  size_t n = std::min(text.size(), width - 1);
  // Cut on a character boundary of the UTF-8 text.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(pOut->data + at, text.data(), n);
}

template <typename T>
void NewsPut(NewsItemRecord* pOut, size_t at, T value) {
  // Copied bytewise because the record is a plain char array, which promises no alignment for a
  // 16-bit value.
  std::memcpy(pOut->data + at, &value, sizeof value);
}

template <typename T>
T NewsGet(const NewsItemRecord& item, size_t at) {
  T value{};
  std::memcpy(&value, item.data + at, sizeof value);
  return value;
}

// Fills the time and date fields from digits: date yyyymmdd (year may be 0), time hhmm[ss].
void NewsPutWhen(NewsItemRecord* pOut, const std::string& ymd, const std::string& hms) {
  // Both strings must have passed NewsValidDate and NewsValidTime, as substr throws when it starts
  // beyond the end. 20240305 with 0931 gives 03/05, 09:31:00 and 20240305.
  const std::string md = ymd.substr(4, 2) + "/" + ymd.substr(6, 2);
  // The date fills its five bytes completely and the time follows directly, so readers must limit
  // the date to five bytes.
  std::memcpy(pOut->data + newsitem::kDateAt, md.data(), 5);
  const std::string sec = hms.size() >= 6 ? hms.substr(4, 2) : "00";
  NewsPutText(pOut, newsitem::kTimeAt, 9, hms.substr(0, 2) + ":" + hms.substr(2, 2) + ":" + sec);
  NewsPutText(pOut, newsitem::kFullDateAt, 9, ymd);
}

bool NewsValidDate(const std::string& ymd, bool bYearNeeded) {
  // The digit test comes first so that the stoi calls below cannot throw.
  if (ymd.size() != 8 || !NewsAllDigits(ymd.data(), 8)) return false;
  const int year = std::stoi(ymd.substr(0, 4));
  const int month = std::stoi(ymd.substr(4, 2));
  const int day = std::stoi(ymd.substr(6, 2));
  return (!bYearNeeded || year > 0) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool NewsValidTime(const std::string& hms) {
  if ((hms.size() != 6 && hms.size() != 4) || !NewsAllDigits(hms.data(), hms.size())) return false;
  return std::stoi(hms.substr(0, 2)) < 24 && std::stoi(hms.substr(2, 2)) < 60;
}

}  // namespace

namespace newsitem {

std::string Title(const NewsItemRecord& item) {
  return NewsTextAt(item.data, NEWS_ITEM_RECORD_SIZE, kTitleAt, kTitleSize);
}

std::string TimeText(const NewsItemRecord& item) {
  // Bounded to five bytes, since no zero separates the date from the time. 03/05 and 09:31:00 come
  // out as 03/05 09:31.
  const std::string date(item.data + kDateAt, strnlen(item.data + kDateAt, 5));
  const std::string time = NewsTextAt(item.data, NEWS_ITEM_RECORD_SIZE, kTimeAt, 9);
  return date + " " + time.substr(0, 5);
}

int16_t Kind(const NewsItemRecord& item) { return NewsGet<int16_t>(item, kKindAt); }

int16_t SourceIndex(const NewsItemRecord& item) { return NewsGet<int16_t>(item, kIndexAt); }

// Compares bytes 20 to 121 (date, time, source, title) and then the full date, stepping over the
// flag byte at 122. Symbol, index and kind do not count. Bytes behind a text's end are compared
// too, which works because both converters zero the record first.
bool IsSameNews(const NewsItemRecord& a, const NewsItemRecord& b) {
  return std::memcmp(a.data + kDateAt, b.data + kDateAt, kFlagAt - kDateAt) == 0 &&
         std::memcmp(a.data + kFullDateAt, b.data + kFullDateAt, 9) == 0;
}

// On false the output record is left as it was. The time must be four or six bare digits, such as
// 0931 or 093105.
bool FromStockNews(const void* pRecord, int nIndex, NewsItemRecord* pOut) {
  if (!pRecord || !pOut) return false;
  const char* data = static_cast<const char*>(pRecord);
  const std::string symbol =
      NewsTextAt(data, STOCK_NEWS_RECORD_SIZE, kStockSymbolAt, kStockSymbolSize);
  const std::string date = NewsTextAt(data, STOCK_NEWS_RECORD_SIZE, kStockDateAt, 9);
  const std::string time = NewsTextAt(data, STOCK_NEWS_RECORD_SIZE, kStockTimeAt, 8);
  if (!NewsValidDate(date, true) || !NewsValidTime(time)) {
    QoLog().Write(QOLOG_WARNING,
                  "CNewsItemList: stock news %d of [%s] skipped, unreadable date [%s] time [%s]",
                  nIndex, symbol.c_str(), date.c_str(), time.c_str());
    return false;
  }
  // Zeroing has to come before the first NewsPutText, which relies on it for the terminators.
  std::memset(pOut->data, 0, sizeof pOut->data);
  NewsPutText(pOut, kSymbolAt, 20, symbol);
  NewsPutWhen(pOut, date, time);
  NewsPutText(pOut, kSourceAt, 7,
              NewsTextAt(data, STOCK_NEWS_RECORD_SIZE, kStockSourceAt, kStockSourceSize));
  NewsPutText(pOut, kTitleAt, kTitleSize,
              NewsTextAt(data, STOCK_NEWS_RECORD_SIZE, kStockTitleAt,
                         STOCK_NEWS_RECORD_SIZE - kStockTitleAt));
  NewsPut<int16_t>(pOut, kIndexAt, static_cast<int16_t>(nIndex));
  NewsPut<int16_t>(pOut, kKindAt, kKindStockNews);
  return true;
}

bool FromHeadline(const void* pRecord, int nIndex, NewsItemRecord* pOut) {
  if (!pRecord || !pOut) return false;
  const char* data = static_cast<const char*>(pRecord);
  // The record must be full length, as these fields are read without a size check. A year that is
  // not four digits becomes 0000 and the headline is still accepted; its full date then reads like
  // 00000305.
  std::string year(data + kHeadYearAt, 4);
  if (!NewsAllDigits(year.data(), 4)) year = "0000";
  const std::string date =
      year + std::string(data + kHeadMonthAt, 2) + std::string(data + kHeadDayAt, 2);
  const std::string time =
      std::string(data + kHeadHourAt, 2) + std::string(data + kHeadMinuteAt, 2);
  if (!NewsValidDate(date, false) || !NewsValidTime(time)) {
    QoLog().Write(QOLOG_WARNING, "CNewsItemList: headline %d skipped, unreadable date or time",
                  nIndex);
    return false;
  }
  std::memset(pOut->data, 0, sizeof pOut->data);
  NewsPutWhen(pOut, date, time);
  std::string title = NewsTextAt(data, NEWS_HEADLINE_RECORD_SIZE, kHeadTitleAt,
                                 NEWS_HEADLINE_RECORD_SIZE - kHeadTitleAt);
  // For an all-blank title find_last_not_of returns npos, npos + 1 wraps to 0 and the whole title
  // is erased.
  title.erase(title.find_last_not_of(' ') + 1);
  NewsPutText(pOut, kTitleAt, kTitleSize, title);
  NewsPut<int16_t>(pOut, kIndexAt, static_cast<int16_t>(nIndex));
  NewsPut<int16_t>(pOut, kKindAt, kKindHeadline);
  return true;
}

}  // namespace newsitem

BOOL CNewsItemList::AddHeadlines(const CNewsHeadlineList* pList) {
  if (!pList) return FALSE;
  NewsHeadlineRecord rec;
  NewsItemRecord item;
  // The source index i is stored even when earlier entries were skipped: if entry 1 is unreadable,
  // entry 2 becomes the second item but keeps index 2.
  for (int i = 0; i < pList->GetCount(); ++i)
    if (pList->GetHeadline(i, &rec) && newsitem::FromHeadline(&rec, i, &item))
      m_items.push_back(item);
  return TRUE;
}

BOOL CNewsItemList::AddStockNews(const CStockNewsList* pList) {
  if (!pList) return FALSE;
  StockNewsRecord rec;
  NewsItemRecord item;
  for (int i = 0; i < pList->GetCount(); ++i)
    if (pList->GetItem(i, &rec) && newsitem::FromStockNews(&rec, i, &item)) m_items.push_back(item);
  return TRUE;
}

BOOL CNewsItemList::InsertHeadlinesAtTop(const CNewsHeadlineList* pList, int n) {
  if (!pList) return FALSE;
  // Collected apart so that the one insert below keeps the source order, and so that the index
  // shift touches just the items held before.
  std::vector<NewsItemRecord> top;
  NewsHeadlineRecord rec;
  NewsItemRecord item;
  for (int i = 0; i < std::min(n, pList->GetCount()); ++i)
    if (pList->GetHeadline(i, &rec) && newsitem::FromHeadline(&rec, i, &item)) top.push_back(item);
  // The headlines already listed move down by the ones put in front.
  for (NewsItemRecord& old : m_items)
    if (newsitem::Kind(old) == newsitem::kKindHeadline)
      NewsPut<int16_t>(
          &old, newsitem::kIndexAt,
          static_cast<int16_t>(newsitem::SourceIndex(old) + static_cast<int>(top.size())));
  m_items.insert(m_items.begin(), top.begin(), top.end());
  return TRUE;
}

// Hands out a copy; for an index out of range the output is left untouched.
BOOL CNewsItemList::GetItem(int i, NewsItemRecord* pOut) const {
  if (!pOut || i < 0 || i >= GetCount()) return FALSE;
  *pOut = m_items[static_cast<size_t>(i)];
  return TRUE;
}

int CNewsItemList::FindItem(const NewsItemRecord& record) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (newsitem::IsSameNews(m_items[i], record)) return static_cast<int>(i);
  return -1;
}

// The list is empty on return. CTickNewsWnd::ReloadNewsSources merges the rows again afterwards.
void CNewsItemList::Refresh() {
  MVUpdateNews("");
  m_items.clear();
}
