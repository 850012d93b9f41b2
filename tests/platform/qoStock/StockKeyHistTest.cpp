// The key's copy of an engine history: read again only as far as the engine's serials say the
// bars changed, and never stale.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qoStock/StockKey.h"
#include "server/MVObj2/MVSymbol.h"

namespace {

// The removal test spells this value out in the call text "add 8", so the two must change
// together.
constexpr int kHistDaily = 8;
constexpr int kHistFiveMinutes = 3;

// The field order is the order of the value index that GetHistDataBefore answers, 0 for date to 6
// for volume. That makes seven reads for a whole bar, the factor 7 in the expected counts.
struct HistBar {
  int date, hhmm, open, high, low, close, volume;
};

// What a history service holds for one symbol; the test moves it and reads the key's counts.
struct HistService {
  std::map<int, std::vector<HistBar>> bars;
  std::map<int, std::pair<int, int>> serials;  // refill, change
  bool keepsSerials = true;
  int barReads = 0;  // values read through GetHistDataBefore
  std::vector<std::string> calls;
  std::function<void()> onFirstRead;  // runs once, inside the next bar read

  int lastSerial = 0;
  // Moves the change serial only. The refill serial stays, which tells the key that its older bars
  // still hold.
  void Append(int freq, HistBar bar) {
    bars[freq].push_back(bar);
    serials[freq].second = ++lastSerial;
  }
  void SetNewestClose(int freq, int close) {
    bars[freq].back().close = close;
    serials[freq].second = ++lastSerial;
  }
  // Moves both serials, the change serial last: on a fresh service they become 1 and 2. A key that
  // compares only bar counts would miss a refill of equal length.
  void Refill(int freq, std::vector<HistBar> with) {
    bars[freq] = std::move(with);
    const int refill = ++lastSerial;
    serials[freq] = {refill, ++lastSerial};
  }
};

// The engine's handle over the service; the key owns it and deletes it.
class CServiceSymbol : public CMVSymbol {
 public:
  // The base gets null pointers because the history calls below answer from the service instead of
  // an engine.
  explicit CServiceSymbol(std::shared_ptr<HistService> service)
      : CMVSymbol(nullptr, nullptr, nullptr), m_service(std::move(service)) {}

  HRESULT AddHistData(int nFreq) override {
    m_service->calls.push_back("add " + std::to_string(nFreq));
    return S_OK;
  }
  HRESULT RemoveHistData(int nFreq) override {
    m_service->calls.push_back("remove " + std::to_string(nFreq));
    return S_OK;
  }
  HRESULT GetHistDataCount(const char*, int nFreq, int* pnOutput) override {
    *pnOutput = static_cast<int>(m_service->bars[nFreq].size());
    return S_OK;
  }
  // Position l counts back from the newest bar, while the vector is oldest first: with 5 bars, l =
  // 0 is element 4 and l = 4 is element 0. A position or value index out of range succeeds with 0.
  HRESULT GetHistDataBefore(const char*, int nFreq, int l, int m, int, int, int, int,
                            int* pnOutput) override {
    // The exchange empties the hook before running it, so it fires once. It must run before the
    // bars are looked up, so that this same read already sees what the hook put there.
    if (m_service->onFirstRead) std::exchange(m_service->onFirstRead, nullptr)();
    // Counted before the range check, so a read past the end also shows up in the exact counts the
    // tests expect.
    ++m_service->barReads;
    const auto& bars = m_service->bars[nFreq];
    const int n = static_cast<int>(bars.size());
    *pnOutput = 0;
    if (l < 0 || l >= n) return S_OK;
    const HistBar& b = bars[static_cast<size_t>(n - 1 - l)];
    const int values[] = {b.date, b.hhmm, b.open, b.high, b.low, b.close, b.volume};
    if (m >= 0 && m < 7) *pnOutput = values[m];
    return S_OK;
  }
  HRESULT GetHistAckDate(int nFreq, int* pnOutput) override {
    const auto& bars = m_service->bars[nFreq];
    *pnOutput = bars.empty() ? 0 : bars.back().date;
    return S_OK;
  }
  // Fails when the service keeps no serials or has none for this frequency. Looking up with find
  // avoids creating a pair of zeros that would pass for real serials.
  HRESULT GetHistSerial(int nFreq, int* pnRefill, int* pnChange) override {
    auto it = m_service->serials.find(nFreq);
    if (!m_service->keepsSerials || it == m_service->serials.end()) return E_FAIL;
    *pnRefill = it->second.first;
    *pnChange = it->second.second;
    return S_OK;
  }

 private:
  std::shared_ptr<HistService> m_service;
};

// Dates are made by plain addition, so a run has to stay inside one month. HistDays(20261201, 5,
// 100) gives 20261201 to 20261205 with closes 100 to 104.
std::vector<HistBar> HistDays(int first, int count, int close) {
  std::vector<HistBar> bars;
  for (int i = 0; i < count; ++i)
    bars.push_back({first + i, 0, close + i, close + i + 5, close + i - 5, close + i, 1000 + i});
  return bars;
}

// The whole history as the key hands it out, against what the service holds.
void ExpectSameBars(CStockKey& key, HistService& service, int freq) {
  std::vector<QOHistData> out;
  const auto& bars = service.bars[freq];
  // Date -1 starts at the newest bar, and the count is far above what the tests hold, so the whole
  // history comes back, oldest first. A mismatch leaves only this helper, before out is indexed;
  // the calling test goes on.
  ASSERT_EQ(key.GetNewHistData(freq, -1, 0, 100000, 0, out, 1, 0), static_cast<int>(bars.size()));
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE("bar " + std::to_string(i));
    const HistBar& b = bars[i];
    EXPECT_EQ(out[i].nDate, b.date);
    // The service keeps hhmm and the key hands out hhmmss: 905 becomes 90500.
    EXPECT_EQ(out[i].nTime, b.hhmm * 100);
    EXPECT_EQ(out[i].nOpen, b.open);
    EXPECT_EQ(out[i].nHigh, b.high);
    EXPECT_EQ(out[i].nLow, b.low);
    EXPECT_EQ(out[i].nClose, b.close);
    EXPECT_EQ(out[i].dVolume, b.volume);
    EXPECT_EQ(out[i].nSeq, static_cast<int>(i));
    EXPECT_EQ(out[i].nCalDate, 0);
  }
}

class StockKeyHistCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    m_service->Refill(kHistDaily, HistDays(20261201, 5, 100));
    m_key.Attach(new CServiceSymbol(m_service));
    ExpectSameBars(m_key, *m_service, kHistDaily);
    ASSERT_EQ(m_service->barReads, 5 * 7) << "the first read takes every bar";
    // Cleared so that each test counts only the reads it causes itself.
    m_service->barReads = 0;
  }
  std::shared_ptr<HistService> m_service = std::make_shared<HistService>();
  CStockKey m_key{"2330.TW", 1, 0};
};

// The cases run in order on one key and one service, each starting from the bars the previous one
// left. The 5 bars grow to 6 and then 8, which is why the first refill has 8 bars to match the
// count. An append costs one bar more than it adds, because the former newest bar may have changed
// too.
TEST_F(StockKeyHistCopy, ReadsOnlyWhatTheSerialsSayChanged) {
  struct Case {
    const char* what;
    std::function<void(HistService&)> change;
    int barsRead;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](HistService&) {}, 0},
      {"the newest bar changed", [](HistService& s) { s.SetNewestClose(kHistDaily, 321); }, 1},
      {"a bar appended",
       [](HistService& s) {
         s.Append(kHistDaily, {20261206, 0, 7, 9, 6, 8, 55});
       },
       2},
      {"two bars appended and the newest changed",
       [](HistService& s) {
         // Set without touching the serials; the appends that follow move the change serial. The
         // new high is seen only if the key reads the former newest bar again.
         s.bars[kHistDaily].back().high = 999;
         s.Append(kHistDaily, {20261207, 0, 1, 2, 1, 2, 3});
         s.Append(kHistDaily, {20261208, 0, 4, 5, 4, 5, 6});
       },
       3},
      {"a refill with other bars of the same count",
       [](HistService& s) { s.Refill(kHistDaily, HistDays(20251101, 8, 500)); }, 8},
      {"a refill with fewer bars",
       [](HistService& s) { s.Refill(kHistDaily, HistDays(20240101, 3, 40)); }, 3},
      {"a refill with more bars",
       [](HistService& s) { s.Refill(kHistDaily, HistDays(20240101, 6, 40)); }, 6},
      {"emptied", [](HistService& s) { s.Refill(kHistDaily, {}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*m_service);
    m_service->barReads = 0;
    ExpectSameBars(m_key, *m_service, kHistDaily);
    EXPECT_EQ(m_service->barReads, c.barsRead * 7);
  }
}

// Serials are kept for each frequency, so a change in the five-minute bars must cost the daily
// copy nothing and its own copy one bar, 7 values.
TEST_F(StockKeyHistCopy, FrequenciesAreReadApart) {
  m_service->Refill(kHistFiveMinutes,
                    {{20261205, 905, 1, 2, 1, 2, 10}, {20261205, 910, 2, 3, 2, 3, 11}});
  ExpectSameBars(m_key, *m_service, kHistFiveMinutes);
  m_service->barReads = 0;
  m_service->SetNewestClose(kHistFiveMinutes, 4);
  ExpectSameBars(m_key, *m_service, kHistDaily);
  EXPECT_EQ(m_service->barReads, 0) << "the daily bars did not change";
  ExpectSameBars(m_key, *m_service, kHistFiveMinutes);
  EXPECT_EQ(m_service->barReads, 7);
}

TEST_F(StockKeyHistCopy, ARemovedFrequencyAddedAgainIsReadInFull) {
  m_key.RemoveHistDataType(kHistDaily);
  // The service numbers its serials afresh for the new subscription: the old ones come back.
  const auto serials = m_service->serials[kHistDaily];
  // Same count and same serials as before the removal, so nothing but a dropped copy can make the
  // key read these bars.
  m_service->bars[kHistDaily] = HistDays(20230301, 5, 70);
  m_service->serials[kHistDaily] = serials;
  m_service->calls.clear();
  ExpectSameBars(m_key, *m_service, kHistDaily);
  EXPECT_EQ(m_service->barReads, 5 * 7);
  EXPECT_EQ(m_service->calls, std::vector<std::string>{"add 8"});
}

TEST_F(StockKeyHistCopy, AChangeWhileTheBarsAreReadIsTakenTheNextTime) {
  m_service->SetNewestClose(kHistDaily, 200);
  // The service refills after the key read the serials, before it read the bars' first value.
  m_service->onFirstRead = [s = m_service.get()] {
    s->Refill(kHistDaily, HistDays(20200101, 5, 900));
  };
  std::vector<QOHistData> out;
  // The result goes unchecked, as it may mix bars from before and after the refill. What counts is
  // that the key keeps the serials it read first, so the next read finds them outdated.
  m_key.GetNewHistData(kHistDaily, -1, 0, 100, 0, out, 1, 0);
  ExpectSameBars(m_key, *m_service, kHistDaily);
}

TEST_F(StockKeyHistCopy, WithoutSerialsEveryReadTakesEveryBar) {
  m_service->keepsSerials = false;
  for (int round = 0; round < 2; ++round) {
    m_service->barReads = 0;
    // The low differs in each round, 11 and then 12, so a copy kept from the round before would
    // fail the comparison.
    m_service->bars[kHistDaily][2].low = 11 + round;  // an older bar: a service without serials
    ExpectSameBars(m_key, *m_service, kHistDaily);
    EXPECT_EQ(m_service->barReads, 5 * 7);
  }
}

TEST_F(StockKeyHistCopy, AnotherSymbolsHandleReadsItsOwnBars) {
  auto other = std::make_shared<HistService>();
  // The same serials as the first symbol's: they are the handle's, not the key's.
  other->bars[kHistDaily] = HistDays(20220101, 4, 10);
  other->serials = m_service->serials;
  m_key.Attach(new CServiceSymbol(other));
  ExpectSameBars(m_key, *other, kHistDaily);
  // Four bars of seven values: equal serials under a new handle must not save any read.
  EXPECT_EQ(other->barReads, 4 * 7);
}

}  // namespace
