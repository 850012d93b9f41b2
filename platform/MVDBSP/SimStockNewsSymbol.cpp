/*
 * Serves a stock's simulated headlines and article texts through a reference-counted object. The
 * factory validates its arguments and fixes the symbol, end date and day count; each headline read
 * then generates the list from these and the market's seed, and packs it into fixed-width records.
 * Article reads use the same seed and symbol, so a headline's date and number lead back to its
 * text.
 */
#include "MVDBSP/SimStockNewsSymbol.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MVSim/SimMarket.h"
#include "MVSim/SimStockNews.h"

namespace {

constexpr size_t kRecordSize = 126;

// Copies at most width - 1 bytes and writes no terminator: the record must already be zero-filled.
// A field of width 5 holds up to 4 bytes of text.
void PutText(char* record, size_t offset, size_t width, const std::string& text) {
  size_t n = std::min(text.size(), width - 1);
  // Cut on a character boundary of the UTF-8 text.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(record + offset, text.data(), n);
}

class CSimStockNewsSymbol final : public IDBStockNewsSymbol {
 public:
  CSimStockNewsSymbol(std::shared_ptr<mvsim::CSimMarket> market, mvsim::SimSymbol symbol, int date,
                      int days)
      : m_market(std::move(market)), m_symbol(std::move(symbol)), m_date(date), m_days(days) {}

  int AddRef() override { return ++m_refs; }
  // The count is kept in a local because the members are gone after the delete.
  int Release() override {
    const int left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  // The returned block stays valid until the next call that finds headlines, or until the object
  // is deleted.
  int GetHeadline(const char*, void** ppRecords, SHORT* pnCount) override {
    if (!ppRecords || !pnCount) return 0;
    *ppRecords = nullptr;
    *pnCount = 0;
    const std::vector<mvsim::SimNewsHeadline> headlines =
        mvsim::StockNewsHeadlines(m_market->Settings().seed, m_symbol, m_date, m_days);
    // No news is a success with a null block and a count of 0.
    if (headlines.empty()) return 1;
    // The count goes out as a SHORT, so headlines past the first 32767 are dropped.
    const size_t n = std::min<size_t>(headlines.size(), 32767);
    // The block stays this object's: the engine copies it out.
    m_block.assign(n * kRecordSize, '\0');
    char* block = m_block.data();
    for (size_t i = 0; i < n; ++i) {
      const mvsim::SimNewsHeadline& h = headlines[i];
      char* r = block + i * kRecordSize;
      PutText(r, 0, 20, m_symbol.id);
      PutText(r, 20, 5, h.provider);
      PutText(r, 25, 9, std::to_string(h.date));
      char time[8];
      // Zero-padded to six digits: 93005 becomes "093005".
      std::snprintf(time, sizeof time, "%06d", h.time);
      PutText(r, 34, 8, time);
      const int16_t number = static_cast<int16_t>(h.number);
      std::memcpy(r + 42, &number, sizeof number);
      PutText(r, 44, 82, h.title);
    }
    *ppRecords = block;
    *pnCount = static_cast<SHORT>(n);
    return 1;
  }

  // a: the provider, b: the date, c: the article number.
  int GetDetail(const char*, int, int b, int c, int, void** ppText) override {
    const std::string article = mvsim::StockNewsArticle(m_market->Settings().seed, m_symbol, b, c);
    if (article.empty()) return 0;
    // A null ppText only asks whether the article exists.
    if (ppText) {
      // The extra zeroed byte terminates the text. This copy is separate from m_block, so later
      // headline reads leave it alone.
      auto* text = static_cast<char*>(std::calloc(article.size() + 1, 1));
      if (!text) return 0;
      std::memcpy(text, article.data(), article.size());
      *ppText = text;
    }
    return 1;
  }

  int ClearHeadline(const char*) override { return 1; }

 private:
  ~CSimStockNewsSymbol() override = default;

  std::shared_ptr<mvsim::CSimMarket> m_market;
  mvsim::SimSymbol m_symbol;
  int m_date;
  int m_days;
  std::atomic<int> m_refs{0};
  std::vector<char> m_block;  // the last headlines handed out
};

}  // namespace

IDBStockNewsSymbol* NewSimStockNewsSymbol(std::shared_ptr<mvsim::CSimMarket> market,
                                          const char* symbolId, const char* date, int days) {
  if (!market || !symbolId || !date || days < 1) return nullptr;
  const mvsim::SimSymbol* symbol = market->Master().Find(symbolId);
  const int ymd = std::atoi(date);
  // A non-digit shortens what atoi reads: "2024011x" gives 2024011, which falls below the lower
  // bound and is refused.
  if (!symbol || std::strlen(date) != 8 || ymd < 19000101) return nullptr;
  return new CSimStockNewsSymbol(std::move(market), *symbol, ymd, days);
}
