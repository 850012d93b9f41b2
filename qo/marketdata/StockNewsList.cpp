#include "qo/marketdata/StockNewsList.h"

#include <cstdlib>
#include <cstring>

#include "qo/marketdata/MarketDataDetail.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// Offsets and widths of the key texts 1 to 4 and the headline of a record.
struct TextField {
  size_t offset;
  size_t width;
};
constexpr TextField kKeyText[] = {{0, 20}, {20, 5}, {25, 9}, {34, 8}};
constexpr TextField kHeadline{44, 82};
constexpr size_t kNumberOffset = 42;

// A headline notice: the symbol at byte 0, the selector (or a headline's date) at 20, the
// count at 32, a headline's number at 48.
constexpr TextField kNoticeSymbol{0, 20};
constexpr TextField kNoticeText{20, 12};
constexpr size_t kNoticeCount = 32;
constexpr size_t kNoticeNumber = 48;

std::string TextAt(const void* record, const TextField& f) {
  const char* p = static_cast<const char*>(record) + f.offset;
  return std::string(p, strnlen(p, f.width));
}

template <typename T>
T ValueAt(const void* record, size_t offset) {
  T value{};
  std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
  return value;
}

}  // namespace

using marketdata::detail::AppID;

CStockNewsItem::CStockNewsItem(const void* record) {
  std::memcpy(m_record.data, record, sizeof m_record.data);
}

std::string CStockNewsItem::KeyText(int n) const {
  return n >= 1 && n <= 4 ? TextAt(m_record.data, kKeyText[n - 1]) : std::string();
}

int16_t CStockNewsItem::GetNumber() const { return ValueAt<int16_t>(m_record.data, kNumberOffset); }

BOOL CStockNewsItem::IsSame(const void* record) const {
  if (!record) return FALSE;
  for (const TextField& f : kKeyText)
    if (TextAt(m_record.data, f) != TextAt(record, f)) return FALSE;
  return TextAt(m_record.data, kHeadline) == TextAt(record, kHeadline) &&
         GetNumber() == ValueAt<int16_t>(record, kNumberOffset);
}

CStockNewsList::CStockNewsList() = default;

CStockNewsList::~CStockNewsList() { Clear(); }

BOOL CStockNewsList::Setup(const char* symbol, const char* selector, int count) {
  if (!symbol || !*symbol || !selector || !*selector || count <= 0) {
    Clear();
    return FALSE;
  }
  Clear();
  m_strSymbol = symbol;
  m_strSelector = selector;
  m_nCount = count;
  m_hNews = MVGetStockNewsSymbol(symbol, selector, count);
  if (m_hNews && LoadHeadlines()) return TRUE;
  Clear();
  return FALSE;
}

BOOL CStockNewsList::LoadHeadlines() {
  if (!m_hNews) return FALSE;
  FreeItems();
  void* records = nullptr;
  int n = 0;
  if (!MVGetStockNewsHeadline(m_hNews, &records, &n, AppID().c_str())) {
    std::free(records);
    return FALSE;
  }
  if (n > 0 && !records) return FALSE;
  for (int i = 0; i < n; ++i)
    AppendItem(static_cast<const char*>(records) + i * STOCK_NEWS_RECORD_SIZE);
  std::free(records);
  return TRUE;
}

BOOL CStockNewsList::GetItem(int index, void* out) const {
  if (!out || index < 0 || index >= GetCount() || !m_items[static_cast<size_t>(index)])
    return FALSE;
  std::memcpy(out, m_items[static_cast<size_t>(index)]->m_record.data, STOCK_NEWS_RECORD_SIZE);
  return TRUE;
}

int CStockNewsList::FindItem(const void* record) const {
  if (!record) return -1;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (!m_items[i]) return -1;
    if (m_items[i]->IsSame(record)) return static_cast<int>(i);
  }
  return -1;
}

BOOL CStockNewsList::IsSame(const CStockNewsList& other) const {
  if (other.GetCount() != GetCount()) return FALSE;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!m_items[i] || !other.m_items[i] || !m_items[i]->IsSame(other.m_items[i]->m_record.data))
      return FALSE;
  return TRUE;
}

BOOL CStockNewsList::IsSameQuery(const void* noticeRecord) {
  if (!noticeRecord || TextAt(noticeRecord, kNoticeSymbol) != m_strSymbol ||
      TextAt(noticeRecord, kNoticeText) != m_strSelector ||
      ValueAt<int32_t>(noticeRecord, kNoticeCount) != m_nCount)
    return FALSE;
  LoadHeadlines();
  return TRUE;
}

BOOL CStockNewsList::MatchesNotice(int index, const void* noticeRecord) const {
  if (!noticeRecord || index < 0 || index >= GetCount() || !m_items[static_cast<size_t>(index)])
    return FALSE;
  const CStockNewsItem& item = *m_items[static_cast<size_t>(index)];
  return ValueAt<int32_t>(noticeRecord, kNoticeCount) == m_nCount &&
         item.KeyText(1) == TextAt(noticeRecord, kNoticeSymbol) &&
         item.KeyText(3) == TextAt(noticeRecord, kNoticeText) &&
         item.GetNumber() == ValueAt<int16_t>(noticeRecord, kNoticeNumber);
}

int CStockNewsList::GetDetail(int index, int a, int b) {
  // The engine has no place for b, which therefore goes nowhere.
  (void)b;
  std::string text;
  return AskDetail(index, a, &text);
}

BOOL CStockNewsList::GetDetailText(int index, int a, std::string* pText) {
  if (pText) pText->clear();
  std::string text;
  if (!AskDetail(index, a, &text) || text.empty()) return FALSE;
  if (pText) *pText = std::move(text);
  return TRUE;
}

int CStockNewsList::AskDetail(int index, int a, std::string* pText) {
  if (!m_hNews || index < 0 || index >= GetCount() || !m_items[static_cast<size_t>(index)])
    return 0;
  const CStockNewsItem& item = *m_items[static_cast<size_t>(index)];
  // The engine takes the provider and the date as their numbers and, after the headline's
  // number, one value of the caller's: a.
  void* text = nullptr;
  const int result = MVGetStockNewsDetail(m_hNews, std::atoi(item.KeyText(2).c_str()),
                                          std::atoi(item.KeyText(3).c_str()), item.GetNumber(), a,
                                          &text, AppID().c_str());
  if (result && text) *pText = static_cast<const char*>(text);
  std::free(text);
  return result;
}

void CStockNewsList::ClearHeadlines() {
  if (m_hNews) MVClearStockNewsHeadline(m_hNews, nullptr);
  Clear();
}

void CStockNewsList::Clear() {
  FreeItems();
  if (m_hNews) MVReleaseStockNewsSymbol(m_hNews);
  m_hNews = nullptr;
  m_nCount = 0;
}
