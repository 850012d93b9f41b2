/*
 * Adapts a CStockKey to ITickChartSource, so chart code can read a live key and any other source
 * through one interface. Calls are passed straight on, so readers see the key's present data
 * rather than a snapshot. The adapter borrows the key by reference, and the key must outlive it.
 */
#pragma once
// The Hong Kong intraday chart's symbol as its components read it: straight from the stock key
// (the chart keeps no data of its own).

#include <string>

#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartVolume.h"
#include "qoStock/StockKey.h"

class CHKChartKeySource : public ITickChartSource {
 public:
  explicit CHKChartKeySource(const CStockKey& key) : m_key(key) {}

  // The key's current index serves as the count: readers loop from 0 to one below it.
  int GetTickRecordCount(int kind) const override { return m_key.GetTickCurrentIndex(kind); }
  int32_t GetTickField(int kind, int index, int field) const override {
    return m_key.GetTickField(kind, index, field);
  }
  int32_t GetQuoteField(int field) const override { return m_key.GetField(field); }
  int GetSymbolType() const override { return m_key.GetSymbolType(); }
  int GetSubType() const override { return m_key.GetSubType(); }
  int GetDecimalPt() const override { return m_key.GetDecimalPt(); }
  int GetExchID() const override { return m_key.GetExchID(); }
  int32_t FindSpread(int32_t price) const override { return m_key.FindSpread(price); }
  int32_t CheckUpperPrice(int32_t price) const override { return m_key.CheckUpperPrice(price); }
  int32_t FindUpperPrice1(int32_t price) const override { return m_key.FindUpperPrice1(price); }
  int32_t FindLowerPrice1(int32_t price) const override { return m_key.FindLowerPrice1(price); }
  // Turns the key's output parameter into a return value.
  std::string GetPriceString(int32_t price) const override {
    std::string text;
    m_key.GetPriceString(price, text, 0);
    return text;
  }
  std::string GetChangeRatioText(int32_t price, int32_t ref) const override {
    return TickChangeRatioText(m_key, price, ref);
  }

 private:
  const CStockKey& m_key;
};
